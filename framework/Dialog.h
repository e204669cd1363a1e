#pragma once

#include "Dc.h"
#include "Geometry.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class BlackFrame;
class CDataExchange;
class CMenu;
class QAction;
class QMenu;
class QPainter;
class QPushButton;
struct ControlTemplate;
struct DialogTemplate;

// System commands of the window menu, as the platform numbers them.
inline constexpr unsigned SC_CLOSE = 0xF060;

// A dialog built from a template, with the framework's defaults:
// - OK (id 1 or the Enter key on the default button) runs OnOK, which closes with
//   result 1 after a successful save exchange; Esc, the close box and the window
//   menu's Close run OnCancel, which closes with result 2 without an exchange.
//   Nothing else closes the window: QDialog's accept/reject/done lead to
//   OnOK/OnCancel/EndDialog.
// - Enter presses the focused push button, else the default push button (when
//   it is enabled), else sends OK. F1 does nothing.
// - Opened by DoModal, the window is centred over its owner: the parent given,
//   else the application's active modal window, else its main window.
// - Handlers connected with OnClicked/OnKillFocus/OnSelChange are not run while a
//   data exchange (its message box included) is in progress, nor once EndDialog
//   has closed the window; such notifications are dropped, not queued.
// - The client area has a drawing surface (see CClientDC). Its pixels show inside
//   the template's black frame; whenever the platform asks the frame to repaint
//   (show, expose, restore), OnPaint runs first. A repaint caused by the dialog's
//   own drawing does not run OnPaint, so a handler's picture is never replaced
//   behind its back.
// - Zoom: the window is built at zoom 1 and may be laid out again at any zoom
//   (SetZoom): the dialog font at DialogFont(zoom), every control placed from
//   the template with the zoomed base units, icons and bitmaps scaled, the
//   window's fixed size the template's at that zoom. The drawing surface keeps
//   its logical size and origin of zoom 1 (a handler's frame rectangle stays
//   valid at every zoom) and gains resolution instead (SurfaceScale device
//   pixels per logical pixel), so that the frame shows it pixel for pixel in
//   its zoomed interior. At zoom 1 nothing differs from a
//   window that was never zoomed. DoModal opens a window at the zoom of its
//   owner when the owner is a CDialog.
class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    // A dialog from a template that is not among the application's resources
    // (tests); the template must outlive the dialog.
    explicit CDialog(const DialogTemplate* dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    int TemplateId() const { return m_templateId; }

    // Builds the controls from the template (once), adds the combo boxes'
    // initialisation strings and runs OnInitDialog. DoModal and the first show
    // call it; tests may too.
    void Create();
    bool IsCreated() const { return m_created; }

    // Runs the window modally; returns the EndDialog result (1 or 2), or -1 when
    // the window cannot be created (no such template).
    int DoModal();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const;
    // The control's rectangle in client coordinates, right and bottom exclusive.
    CRect GetDlgItemRect(int id) const;
    // Makes button `id` the default push button; the others lose that role.
    void SetDefID(int id);
    int GetDefID() const { return m_defId; }
    // Adds controls beyond the template's, built and placed by the same rules
    // (dialog units, the dialog font) and handled like the template's own: after
    // Create, typically from OnInitDialog. They come after the template's
    // controls in Controls() and in the tab order.
    void AddControls(const std::vector<ControlTemplate>& controls);

    // The controls in template order (statics included).
    const std::vector<QWidget*>& Controls() const { return m_controls; }

    // Runs DoDataExchange in one direction; false when the save direction failed.
    bool UpdateData(bool saveAndValidate = true);
    bool InDataExchange() const { return m_exchangeDepth > 0; }

    // Window timers: at most one per id; SetTimer on a running id restarts it.
    // A period of 0 asks for the shortest period the platform offers. Ticks arrive
    // as OnTimer calls, also while another modal window of the application is open.
    void SetTimer(int id, int periodMs);
    void KillTimer(int id);
    bool IsTimerRunning(int id) const;
    int TimerPeriod(int id) const; // -1 when not running

    // The window menu (Alt+Space, the Menu key, Shift+F10, or a right click on
    // the window's empty area): the window commands that apply here (Close,
    // Alt+F4), then the items appended to this CMenu. revert = true drops the
    // appended items and returns null.
    // Every command item of the CMenu (submenus included) whose text names keys
    // after "\t" answers those keys as a shortcut while the window is active,
    // also with the menu closed; a greyed item's keys do nothing. A focused edit
    // box keeps the keys it uses itself (Ctrl+A, Ctrl+Left, Home...): those
    // reach the edit box, never the command.
    CMenu* GetSystemMenu(bool revert = false);
    // The popup as it would open now; each action's data() is its command id.
    // The caller owns it.
    QMenu* BuildSystemMenu(QWidget* parent = nullptr);
    // Sends a system command as the window menu does.
    void SendSysCommand(unsigned id, long param = 0);
    // The action that carries command `id`'s shortcut; null when the item has
    // none (tests).
    QAction* MenuShortcut(unsigned id) const;
    // True when OnMenuCommand connected a handler to the command.
    bool HasMenuCommand(unsigned id) const { return m_menuCommands.contains(id); }

    void SetIcon(const QIcon& icon, bool big);

    // The client area's pixels; see CClientDC.
    // The pixels shown inside the black frame: the frame's interior only (a null
    // image when the template has no frame), at ClientSurfaceOrigin in client
    // coordinates. Drawing elsewhere in the client area shows nowhere.
    // Made when first asked for (a null image before Create).
    QImage* ClientSurface();
    QPoint ClientSurfaceOrigin() const { return m_clientOrigin; }
    // False until something has been drawn on the surface: until then the frame
    // shows the window's background.
    bool ClientSurfaceDrawn() const { return m_clientDrawn; }
    // Called by CClientDC after a BitBlt replaced `rect` of the surface.
    void SurfaceChanged(const QRect& rect);
    // Runs OnPaint as the platform's paint message would (the frame is then redrawn).
    void SendPaint();
    // --- zoom -------------------------------------------------------------
    double ZoomFactor() const { return m_zoom; }
    // Lays the controls out again at `zoom` (> 0) and resizes the window to the
    // template's size at that zoom; the surface is made anew at its new scale
    // and, when the window is shown, OnPaint draws it. Before Create only the
    // zoom is stored: Create builds at zoom 1, runs OnInitDialog, then zooms.
    void SetZoom(double zoom);
    // The client size the window has at `zoom` (not in full screen), without
    // laying anything out.
    QSize ClientSizeAt(double zoom) const;
    // Device pixels per logical pixel of the drawing surface: the window's
    // device pixel ratio times 1 at zoom 1, else times the largest scale at
    // which the zoom-1 interior fits the frame's zoomed interior (close to the
    // zoom: the base units follow the zoomed font's metrics). So a
    // high-density screen gets the picture drawn at its resolution, as a
    // zoom does, never an enlarged one. A move to a screen of another ratio,
    // or a new ratio of the same screen (its density changed, or found at the
    // platform's next repaint of the frame), makes the surface anew and runs
    // OnPaint.
    qreal SurfaceScale() const;
    // Full screen: the window covers its screen and the controls, laid out at
    // `zoom`, stand centred in it; leaving it lays out at `zoom` with the fixed
    // size again, where the window stood before. The caller picks a zoom whose
    // layout fits the screen.
    void SetFullScreen(bool fullScreen, double zoom);
    bool IsFullScreen() const { return m_fullScreen; }
    // Where the controls' layout starts in the client area: (0, 0) unless the
    // window is full screen.
    QPoint ContentOrigin() const { return m_contentOrigin; }

    // The picture in words for assistive technology: becomes the black frame's
    // accessible description, announced to screen readers by a
    // DescriptionChanged event. Nothing happens when the text is unchanged, or
    // when there is no frame (a template without one, or before Create).
    void SetFrameDescription(const QString& description);
    QString FrameDescription() const;

    void setVisible(bool visible) override;

protected:
    virtual bool OnInitDialog(); // loads the controls from the members: UpdateData(false)
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnPaint() {}
    virtual void OnTimer(int id);
    // Runs the handler OnMenuCommand connected to `id`; else Close ends with
    // result 2; other commands do nothing.
    virtual void OnSysCommand(unsigned id, long param);

    // The message map: connects a control's notification to a handler (one
    // handler per control and notification). May be called before Create.
    void OnClicked(int id, std::function<void()> handler);
    void OnKillFocus(int id, std::function<void()> handler);
    void OnSelChange(int id, std::function<void()> handler);
    // A window menu command's handler (one per command), run by OnSysCommand.
    void OnMenuCommand(unsigned id, std::function<void()> handler);

    void keyPressEvent(QKeyEvent* event) override;
    // A focused control that is being disabled leaves the focus with the
    // window itself, no control focused (as the platform's dialog manager
    // does): Enter then presses the default button, never the next control.
    // Tab and Shift+Tab go on from the disabled control's place in the tab
    // order.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // QDialog's own paths lead to the framework's commands.
    void accept() override;
    void reject() override;
    void done(int result) override;

private:
    friend class BlackFrame;
    void FramePaintEvent();
    void FramePaintRequested();
    void ShowSystemMenu(const QPoint& globalPos);
    // Opens the menu at the focused control's bottom-left corner, or at the
    // window's top-left corner when no control of the window has the focus.
    void ShowSystemMenuAtFocus();
    // Makes the shortcut actions match the window menu's items.
    void SyncMenuShortcuts();
    void AddBuiltControl(const ControlTemplate& control, QWidget* widget);
    void DispatchClicked(int id);
    void DispatchSelChange(int id);
    void DispatchKillFocus(int id);
    bool NotificationsBlocked() const;
    void PressDefaultButton();
    void Relayout();
    // Makes the surface anew when its scale no longer matches; true when it did.
    bool ResetSurface();
    // Follows the ratio of the screen the window is on now.
    void WatchScreen();
    // Makes the surface anew and draws it when the window's ratio changed.
    void ScreenChanged();

    int m_templateId;
    const DialogTemplate* m_template = nullptr;
    bool m_created = false;
    bool m_ended = false;
    int m_result = 0;
    int m_exchangeDepth = 0;
    int m_defId = 0;
    bool m_selfRepaintPending = false;
    bool m_inPlatformPaint = false;
    QHash<int, QWidget*> m_items;
    std::vector<QWidget*> m_controls;
    std::vector<ControlTemplate> m_controlTemplates; // parallel to m_controls
    BlackFrame* m_frame = nullptr;
    QImage m_client;
    QPoint m_clientOrigin;
    QSize m_clientSize; // the surface's logical size: the frame's interior at zoom 1
    double m_zoom = 1.0;
    bool m_fullScreen = false;
    QPoint m_contentOrigin;
    QPoint m_normalPos; // where the window stood before full screen
    bool m_clientDrawn = false;
    bool m_surfaceUsed = false;
    std::unique_ptr<CMenu> m_systemMenu;
    std::map<unsigned, QAction*> m_menuShortcuts;
    QHash<unsigned, std::function<void()>> m_menuCommands;
    QHash<int, std::function<void()>> m_clicked;
    QHash<int, std::function<void()>> m_killFocus;
    QHash<int, std::function<void()>> m_selChange;
    struct Timer {
        int qtId = 0;
        int period = 0;
    };
    std::map<int, Timer> m_timers;
    bool m_watchingWindow = false;
    // The control that lost the focus by being disabled, while the window
    // holds the focus itself.
    QPointer<QWidget> m_focusPlace;
    std::vector<QMetaObject::Connection> m_screenConnections;
};
