#include "Dialog.h"

#include "App.h"
#include "DataExchange.h"
#include "DialogBuilder.h"
#include "DialogTemplate.h"
#include "Menu.h"
#include "res/Resources.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimerEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// CustomizeWindowHint switches off the platform's default title bar set, so just the parts listed
// here appear: no minimise, maximise or help button.
constexpr Qt::WindowFlags DialogWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

CDialog::CDialog(int templateId, QWidget* parent)
    : CDialog(FindDialogTemplate(templateId), parent)
{
    // Set again after the delegated constructor, which stores 0 when the lookup found no template,
    // so TemplateId() still reports the id that was asked for.
    m_templateId = templateId;
}

// A null template is accepted here: Create then does nothing and DoModal returns -1.
CDialog::CDialog(const DialogTemplate* dialogTemplate, QWidget* parent)
    : QDialog(parent, DialogWindowFlags), m_templateId(dialogTemplate ? dialogTemplate->id : 0),
      m_template(dialogTemplate), m_systemMenu(std::make_unique<CMenu>())
{
    // The handler keeps the shortcut actions in step with the menu's items, so code that appends
    // or greys an item need not call SyncMenuShortcuts itself.
    m_systemMenu->SetChangedHandler([this] { SyncMenuShortcuts(); });
    // Window shortcuts come before the focused control sees the key, so an
    // edit box cannot take them as text.
    auto* windowMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(windowMenu, &QShortcut::activated, this,
            [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
    // Desktops that keep Alt+Space for themselves leave these keys to the window.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* menuKey = new QShortcut(keys, this);
        connect(menuKey, &QShortcut::activated, this, [this] { ShowSystemMenuAtFocus(); });
    }
    // Goes through SendSysCommand like the close box and the menu's Close, so a handler or an
    // override for SC_CLOSE sees all three.
    auto* close = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(close, &QShortcut::activated, this, [this] { SendSysCommand(SC_CLOSE); });
}

// Defined here, where Menu.h is included, because the unique_ptr needs the complete CMenu to
// delete it and the header only declares the class.
CDialog::~CDialog() = default;

// --- creation -----------------------------------------------------------------

void CDialog::AddBuiltControl(const ControlTemplate& control, QWidget* widget)
{
    // Files one control for every later lookup. m_controls and m_controlTemplates must grow
    // together, since Relayout pairs them by index. When an id occurs twice, GetDlgItem finds the
    // first control, yet a click on the second still dispatches under the shared id.
    const int id = control.id;
    m_controls.push_back(widget);
    m_controlTemplates.push_back(control);
    if (id != IDC_STATIC && !m_items.contains(id))
        m_items.insert(id, widget);
    if (!m_frame && control.kind == ControlKind::BlackFrame)
        m_frame = static_cast<BlackFrame*>(widget);
    // The first default push button wins; later ones leave m_defId alone.
    if (control.kind == ControlKind::DefPushButton && m_defId == 0)
        m_defId = id;

    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, id] { DispatchClicked(id); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated fires on the user's choice only, not on setCurrentIndex, so filling or
        // preselecting a box from code runs no handler.
        connect(combo, &QComboBox::activated, this, [this, id] { DispatchSelChange(id); });
        // The filter is what lets eventFilter swallow the wheel here, and below what reports an
        // edit box losing the focus.
        combo->installEventFilter(this);
    } else if (qobject_cast<QLineEdit*>(widget)) {
        widget->installEventFilter(this);
    }
}

void CDialog::AddControls(const std::vector<ControlTemplate>& controls)
{
    const DialogBuilder builder;
    for (const ControlTemplate& control : controls) {
        QWidget* widget = builder.BuildControl(control, this);
        // BuildControl works at zoom 1 and from the client's corner; a window already zoomed or in
        // full screen needs the control moved to where Relayout would put it.
        if (m_zoom != 1.0 || !m_contentOrigin.isNull())
            DialogBuilder::AtZoom(m_zoom).Place(control, widget, m_contentOrigin);
        // Qt leaves a child hidden when it is added to a parent that is already visible, so it
        // must be shown explicitly.
        widget->show();
        AddBuiltControl(control, widget);
    }
}

void CDialog::Create()
{
    if (m_created || !m_template)
        return;
    m_created = true;

    const DialogBuilder builder;
    for (const BuiltControl& built : builder.Build(*m_template, this))
        AddBuiltControl(*built.control, built.widget);

    // The surface is made when first asked for and left unfilled: the frame
    // shows the background until the first drawing, which covers the whole
    // interior.
    if (m_frame) {
        m_clientOrigin = m_frame->pos() + QPoint(1, 1);
        m_clientSize = m_frame->size() - QSize(2, 2);
    }

    for (const ComboInit& init : m_template->initData) {
        if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(init.controlId))) {
            for (const QString& item : init.strings)
                combo->addItem(DialogBuilder::Translate(item));
            // Adding strings selects nothing; the dialog selects an item itself.
            combo->setCurrentIndex(-1);
        }
    }

    if (OnInitDialog()) {
        // The first tab stop that can take the focus gets it.
        for (QWidget* widget : m_controls) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    if (m_zoom != 1.0)
        Relayout();
}

void CDialog::setVisible(bool visible)
{
    if (visible) {
        if (!m_created) {
            // Cleared first so that the test after Create can only see an EndDialog made by
            // OnInitDialog; in that case the window is not shown at all.
            m_ended = false;
            Create();
            if (m_ended) // EndDialog from OnInitDialog
                return;
        }
        // Reopens the notifications that the previous EndDialog blocked, for a window that is
        // shown again.
        m_ended = false;
    }
    QDialog::setVisible(visible);
}

void CDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The native window exists only once the dialog is being shown, so its filter and screen
    // connection cannot be set up in the constructor. The flag keeps later shows from connecting
    // twice.
    if (!m_watchingWindow && windowHandle()) {
        windowHandle()->installEventFilter(this);
        connect(windowHandle(), &QWindow::screenChanged, this, [this] {
            WatchScreen();
            ScreenChanged();
        });
        WatchScreen();
        m_watchingWindow = true;
    }
    // Shown for the first time, the window knows its screen's ratio.
    ScreenChanged();
}

// The steps depend on each other: the owner is settled first because it supplies the zoom, Create
// comes before centring because centring needs the final size, and an EndDialog inside
// OnInitDialog returns its result without entering the event loop.
int CDialog::DoModal()
{
    m_ended = false;
    m_result = 0;
    if (!m_template)
        return -1;

    QWidget* owner = parentWidget();
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->MainWindow();
    if (owner)
        owner = owner->window();
    // A dialog cannot be owned by itself or by one of its own children; it then opens without an
    // owner.
    if (owner == this || (owner && isAncestorOf(owner)))
        owner = nullptr;
    // The owner's zoom is taken over only while this dialog is unbuilt and has no zoom of its own,
    // so an earlier SetZoom call with another value wins.
    if (const auto* ownerDialog = qobject_cast<const CDialog*>(owner);
        ownerDialog && !m_created && m_zoom == 1.0)
        m_zoom = ownerDialog->ZoomFactor();
    // The window flags are passed along because setParent with a parent alone would reset them and
    // turn the dialog into an embedded child.
    if (owner && owner != parentWidget())
        setParent(owner, windowFlags());

    Create();
    if (m_ended) // EndDialog from OnInitDialog
        return m_result;

    if (owner)
        AfxCenterWindow(this, owner);
    const QPointer<QWidget> guardedOwner(owner);
    exec();
    if (guardedOwner && guardedOwner->isVisible())
        guardedOwner->activateWindow();
    return m_result;
}

// The one place where the dialog ends. On a window that is not visible it only records the result,
// which DoModal and setVisible check after Create. QDialog::done is called with its class name
// because the overridden done leads back here and would recurse.
void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    setResult(result);
    if (isVisible())
        QDialog::done(result);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

void CDialog::done(int result)
{
    EndDialog(result);
}

// --- controls -------------------------------------------------------------------

QWidget* CDialog::GetDlgItem(int id) const
{
    return id == IDC_STATIC ? nullptr : m_items.value(id, nullptr);
}

CRect CDialog::GetDlgItemRect(int id) const
{
    const QWidget* widget = GetDlgItem(id);
    if (!widget)
        return {};
    // Adds the width itself because QRect::right() is inclusive: left 10 and width 50 give 60
    // here, where right() would say 59.
    const QRect r = widget->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// An id without a control takes the default look from every push button but is still stored, and
// PressDefaultButton then dispatches that id as a command.
void CDialog::SetDefID(int id)
{
    m_defId = id;
    for (QWidget* widget : m_controls) {
        if (auto* button = qobject_cast<QPushButton*>(widget))
            button->setDefault(widget == GetDlgItem(id));
    }
}

// --- data exchange --------------------------------------------------------------

bool CDialog::UpdateData(bool saveAndValidate)
{
    // A counter rather than a flag, so that an exchange nested in another does not unblock the
    // notifications when the inner one finishes.
    ++m_exchangeDepth;
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    --m_exchangeDepth;
    return !exchange.Failed();
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// A failed save leaves the dialog open. An override that skips this base version has to call
// EndDialog itself.
void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// --- notifications --------------------------------------------------------------

void CDialog::OnClicked(int id, std::function<void()> handler)
{
    // insert replaces an earlier handler for the same id, so the last registration counts.
    m_clicked.insert(id, std::move(handler));
}

void CDialog::OnKillFocus(int id, std::function<void()> handler)
{
    m_killFocus.insert(id, std::move(handler));
}

void CDialog::OnSelChange(int id, std::function<void()> handler)
{
    m_selChange.insert(id, std::move(handler));
}

bool CDialog::NotificationsBlocked() const
{
    return InDataExchange() || m_ended;
}

// A connected handler replaces the built-in behaviour: with one on IDOK, OnOK runs only if that
// handler calls it.
void CDialog::DispatchClicked(int id)
{
    if (NotificationsBlocked())
        return;
    if (const auto it = m_clicked.constFind(id); it != m_clicked.cend()) {
        // Runs a copy, since the handler may register another one for the same id, which would
        // destroy the function while it is executing. The other dispatchers do the same.
        const std::function<void()> handler = it.value();
        handler();
    } else if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void CDialog::DispatchSelChange(int id)
{
    if (NotificationsBlocked())
        return;
    if (const auto it = m_selChange.constFind(id); it != m_selChange.cend()) {
        const std::function<void()> handler = it.value();
        handler();
    }
}

void CDialog::DispatchKillFocus(int id)
{
    if (NotificationsBlocked())
        return;
    if (const auto it = m_killFocus.constFind(id); it != m_killFocus.cend()) {
        const std::function<void()> handler = it.value();
        handler();
    }
}

bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        // The platform shows (again) what the window holds: as with a paint
        // message, the picture is drawn anew by OnPaint.
        if (event->type() == QEvent::Expose && windowHandle()->isExposed() && m_frame) {
            // Forgets a pending repaint of the dialog's own, so that the paint requested here runs
            // OnPaint.
            m_selfRepaintPending = false;
            m_frame->update();
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        if (event->type() == QEvent::DevicePixelRatioChange)
            ScreenChanged();
#endif
        return QDialog::eventFilter(watched, event);
    }

    switch (event->type()) {
    case QEvent::FocusOut: {
        // A popup (a menu, a combo box's list) borrows the keyboard without
        // taking the focus away.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break;
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            // Looks the id up from the widget. An edit box with the static id, or a later one
            // sharing an id, is not in m_items and reports no focus loss.
            const int id = m_items.key(edit, IDC_STATIC);
            if (id != IDC_STATIC) {
                // Read before the handler runs, when the focus has already moved. If the whole
                // window was deactivated, this is still the edit box itself, and the event is
                // passed on below rather than swallowed.
                const QWidget* next = window()->focusWidget();
                DispatchKillFocus(id);
                // A refused box took the focus back and selected its text (its
                // window may become active again only later): the focus change
                // this event announced is over, and the edit's own focus-out
                // would drop the selection the user is to retype.
                if (next != edit && window()->focusWidget() == edit)
                    return true;
            }
        }
        break;
    }
    case QEvent::Wheel:
        // A closed combo box that does not have the focus ignores the wheel.
        if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !combo->hasFocus())
            return true;
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// --- keyboard and window commands -------------------------------------------------

void CDialog::PressDefaultButton()
{
    // As the platform's dialog manager: the default button's command when it
    // is enabled, nothing when it is disabled, OK when there is no default.
    if (m_defId == 0) {
        DispatchClicked(IDOK);
        return;
    }
    QWidget* widget = GetDlgItem(m_defId);
    if (widget && !widget->isEnabled())
        return;
    // click() emits the signal that AddBuiltControl connected, so the command arrives at
    // DispatchClicked either way; the direct call serves a default id that is no push button or
    // has no control.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        button->click();
    else
        DispatchClicked(m_defId);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    // Ignoring the keypad modifier makes the numeric pad's Enter count like the main one.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int key = event->key();

    if (modifiers == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape:
            OnCancel();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Reached only when the focused control did not take the key: a
            // focused push button presses itself.
            PressDefaultButton();
            return;
        case Qt::Key_F1:
            return;
        default:
            break;
        }
    }
    // Skips QDialog::keyPressEvent on purpose: it has its own handling of Esc and Enter, which
    // would bypass m_defId.
    QWidget::keyPressEvent(event);
}

bool CDialog::focusNextPrevChild(bool next)
{
    QWidget* focus = focusWidget();
    if (focus && focus != this && !focus->isEnabled() && isAncestorOf(focus)) {
        m_focusPlace = focus;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (focus == this && m_focusPlace) {
        QWidget* const place = m_focusPlace;
        m_focusPlace = nullptr;
        for (QWidget* widget = next ? place->nextInFocusChain() : place->previousInFocusChain();
             widget && widget != place;
             widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
            if (widget != this && isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
                widget->isEnabled() && widget->isVisibleTo(this)) {
                widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    return QDialog::focusNextPrevChild(next);
}

// Whether the window closes is decided by the command: when OnCancel or an SC_CLOSE handler does
// not call EndDialog, the ignored event leaves it open.
void CDialog::closeEvent(QCloseEvent* event)
{
    if (!isVisible()) {
        event->accept();
        return;
    }
    // The close box is the window menu's Close; the window closes only through
    // EndDialog, which hides it.
    event->ignore();
    SendSysCommand(SC_CLOSE);
}

// Keyboard requests are left to the shortcuts made in the constructor, and a click on a child
// control belongs to that control.
void CDialog::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Mouse || childAt(event->pos()) != nullptr) {
        event->ignore();
        return;
    }
    event->accept();
    ShowSystemMenu(event->globalPos());
}

CMenu* CDialog::GetSystemMenu(bool revert)
{
    if (revert) {
        m_systemMenu->RemoveAll();
        return nullptr;
    }
    return m_systemMenu.get();
}

QMenu* CDialog::BuildSystemMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setFont(DialogFont(m_zoom));
    QAction* close = menu->addAction(LoadResourceString(Res::IDS_CLOSE));
    // The command id travels in the action's data; ShowSystemMenu reads it back to learn what was
    // chosen and sends nothing for an action without data.
    close->setData(SC_CLOSE);
    m_systemMenu->AddTo(menu);
    return menu;
}

void CDialog::ShowSystemMenu(const QPoint& globalPos)
{
    std::unique_ptr<QMenu> menu(BuildSystemMenu(this));
    QAction* chosen = menu->exec(globalPos);
    if (!chosen || !chosen->data().isValid())
        return;
    // The id is read before the menu is destroyed, because the chosen action goes with it. The
    // menu goes before the command runs, so a command that closes the dialog or changes the items
    // finds no popup left.
    const unsigned id = chosen->data().toUInt();
    menu.reset();
    SendSysCommand(id, 0);
}

void CDialog::ShowSystemMenuAtFocus()
{
    QWidget* focus = focusWidget();
    if (focus && focus != this && focus->isVisible() && isAncestorOf(focus))
        ShowSystemMenu(focus->mapToGlobal(QPoint(0, focus->height())));
    else
        ShowSystemMenu(mapToGlobal(QPoint(0, 0)));
}

void CDialog::SendSysCommand(unsigned id, long param)
{
    OnSysCommand(id, param);
}

void CDialog::OnMenuCommand(unsigned id, std::function<void()> handler)
{
    m_menuCommands.insert(id, std::move(handler));
}

// Handlers are looked up by the full id, so one for SC_CLOSE replaces the default closing. The
// fallback ignores the low four bits: 0xF063 & 0xFFF0 is 0xF060 and closes as well.
void CDialog::OnSysCommand(unsigned id, long)
{
    if (const auto it = m_menuCommands.constFind(id); it != m_menuCommands.cend()) {
        const std::function<void()> handler = it.value();
        handler();
    } else if ((id & 0xFFF0) == SC_CLOSE) {
        OnCancel();
    }
}

QAction* CDialog::MenuShortcut(unsigned id) const
{
    const auto it = m_menuShortcuts.find(id);
    return it == m_menuShortcuts.end() ? nullptr : it->second;
}

// Works in two passes over the wanted set: actions whose command is gone or no longer names keys
// are deleted, then the rest are created or updated. A surviving action keeps its connection and
// just receives new keys and a new enabled state.
void CDialog::SyncMenuShortcuts()
{
    struct Wanted {
        QKeySequence keys;
        bool enabled = true;
    };
    std::map<unsigned, Wanted> wanted;
    m_systemMenu->ForEachCommand([&wanted](const CMenu::Item& item, bool enabled) {
        const QKeySequence keys = item.Shortcut();
        // try_emplace keeps the first item when an id occurs more than once in the menu.
        if (!keys.isEmpty())
            wanted.try_emplace(item.id, Wanted{keys, enabled});
    });

    for (auto it = m_menuShortcuts.begin(); it != m_menuShortcuts.end();) {
        if (wanted.count(it->first) == 0) {
            delete it->second;
            it = m_menuShortcuts.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, want] : wanted) {
        // The lookup inserts a null pointer for a new id, and the reference lets the block below
        // fill that entry in place.
        QAction*& action = m_menuShortcuts[id];
        if (!action) {
            // Window-wide: the focused control is asked first (ShortcutOverride),
            // so an edit box keeps its own bindings.
            action = new QAction(this);
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
            connect(action, &QAction::triggered, this, [this, id = id] { SendSysCommand(id); });
        }
        action->setShortcut(want.keys);
        action->setEnabled(want.enabled);
    }
}

void CDialog::SetIcon(const QIcon& icon, bool)
{
    setWindowIcon(icon);
}

// --- timers -------------------------------------------------------------------

void CDialog::SetTimer(int id, int periodMs)
{
    // The old timer goes first, so one id cannot tick twice. Negative periods count as 0. If the
    // platform refuses the new timer (id 0), nothing is recorded and IsTimerRunning says false.
    KillTimer(id);
    const int qtId = startTimer(std::max(periodMs, 0));
    if (qtId != 0)
        m_timers[id] = {qtId, std::max(periodMs, 0)};
}

void CDialog::KillTimer(int id)
{
    const auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    killTimer(it->second.qtId);
    m_timers.erase(it);
}

bool CDialog::IsTimerRunning(int id) const
{
    return m_timers.count(id) != 0;
}

int CDialog::TimerPeriod(int id) const
{
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? -1 : it->second.period;
}

void CDialog::timerEvent(QTimerEvent* event)
{
    for (const auto& [id, timer] : m_timers) {
        if (timer.qtId == event->timerId()) {
            OnTimer(id);
            // Leaves the loop at once: OnTimer may set or kill timers, which changes the map being
            // walked.
            return;
        }
    }
    QDialog::timerEvent(event);
}

void CDialog::OnTimer(int) {}

// --- drawing surface ------------------------------------------------------------

QImage* CDialog::ClientSurface()
{
    if (!m_surfaceUsed && m_frame) {
        m_surfaceUsed = true;
        ResetSurface();
    }
    return &m_client;
}

void CDialog::SurfaceChanged(const QRect& rect)
{
    // Recorded even when nothing can be shown yet, so that a later change of scale knows there was
    // a picture to redraw.
    m_clientDrawn = true;
    // Inside OnPaint run for a paint of the frame, that paint shows the pixels.
    if (m_inPlatformPaint || !m_frame || !m_frame->isVisible())
        return;
    if (m_zoom != 1.0 || !m_contentOrigin.isNull()) {
        // Client rectangles are those of zoom 1: the frame shows the surface
        // stretched, so it is redrawn whole.
        m_selfRepaintPending = true;
        m_frame->update();
        return;
    }
    // The rectangle comes in client coordinates, while update wants the frame's own: with the
    // frame at (10, 20), client point (15, 30) becomes (5, 10).
    const QRect shown = rect.intersected(m_frame->geometry());
    if (shown.isEmpty())
        return;
    m_selfRepaintPending = true;
    m_frame->update(shown.translated(-m_frame->pos()));
}

void CDialog::FramePaintRequested()
{
    // The former value is restored instead of false, so a SendPaint called within OnPaint does not
    // end the outer paint's state early.
    const bool outer = m_inPlatformPaint;
    m_inPlatformPaint = true;
    OnPaint();
    m_inPlatformPaint = outer;
}

// Called by the frame when it paints. The flag covers one paint: if set, the surface already holds
// the picture and OnPaint is skipped. A surface just made anew holds no picture, so it overrides
// the flag.
void CDialog::FramePaintEvent()
{
    // The ratio may have changed on the same screen (the desktop's scale):
    // the platform then repaints the window, and the surface is made anew at
    // the new ratio and drawn before it is shown.
    if (m_created && ResetSurface())
        m_selfRepaintPending = false;
    if (!m_selfRepaintPending)
        FramePaintRequested();
    m_selfRepaintPending = false;
}

// OnPaint runs here even if the frame is hidden; the flag then makes the following update show the
// result without running it again.
void CDialog::SendPaint()
{
    FramePaintRequested();
    if (m_frame && m_frame->isVisible()) {
        m_selfRepaintPending = true;
        m_frame->update();
    }
}

// --- zoom -------------------------------------------------------------------------

QSize CDialog::ClientSizeAt(double zoom) const
{
    return m_template ? DialogBuilder::AtZoom(zoom).ClientSize(*m_template) : QSize();
}

qreal CDialog::SurfaceScale() const
{
    if (!m_frame || m_clientSize.isEmpty())
        return 1.0;
    if (m_zoom == 1.0)
        return devicePixelRatioF();
    // The base units grow with the font's metrics, not exactly with the zoom:
    // the largest uniform scale at which the zoom-1 interior fits the zoomed one.
    const QSize interior = m_frame->size() - QSize(2, 2);
    // For a zoom 1 interior of 200 by 100 and a zoomed one of 306 by 148 the ratios are 1.53 and
    // 1.48. The smaller is taken so neither side overflows, and a device ratio of 2 makes it 2.96.
    const double scale = std::min(double(interior.width()) / m_clientSize.width(),
                                  double(interior.height()) / m_clientSize.height());
    return scale * devicePixelRatioF();
}

void CDialog::SetZoom(double zoom)
{
    // Rejects zero, negative values and NaN alike; the current zoom stays.
    if (!(zoom > 0.0))
        return;
    m_zoom = zoom;
    if (m_created)
        Relayout();
}

// A zoom of 0 or less keeps the current one. Without a change of mode this is only a new layout.
void CDialog::SetFullScreen(bool fullScreen, double zoom)
{
    if (zoom > 0.0)
        m_zoom = zoom;
    if (fullScreen == m_fullScreen) {
        if (m_created)
            Relayout();
        return;
    }
    m_fullScreen = fullScreen;
    if (fullScreen) {
        // Saved before the geometry changes. The size limits are lifted next, because the fixed
        // size set by Relayout would keep the window from growing to the screen.
        m_normalPos = pos();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // Without a window manager nothing acts on the full-screen state: the
        // window takes the screen's geometry itself.
        if (const QScreen* where = screen())
            setGeometry(where->geometry());
        showFullScreen();
        if (m_created)
            Relayout();
    } else {
        showNormal();
        if (m_created)
            Relayout();
        // Comes last, after Relayout has fixed the normal size again, so the window returns to its
        // old place at its final size.
        move(m_normalPos);
    }
}

void CDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Only full screen needs this, to centre the controls anew. Otherwise Relayout sets the
    // window's size itself, and reacting here would call it again from within.
    if (m_fullScreen && m_created)
        Relayout();
}

// Requires a template, which m_created guarantees at each call. In full screen the window keeps
// its size and the content is centred: 1920 wide with content of 1200 starts at 360, and content
// larger than the window starts at 0.
void CDialog::Relayout()
{
    const DialogBuilder builder = DialogBuilder::AtZoom(m_zoom);
    const QSize content = builder.ClientSize(*m_template);
    QPoint origin;
    if (m_fullScreen)
        origin = QPoint(std::max(0, (width() - content.width()) / 2),
                        std::max(0, (height() - content.height()) / 2));
    else
        setFixedSize(content);
    setFont(builder.Font());
    for (std::size_t i = 0; i < m_controls.size(); ++i)
        builder.Place(m_controlTemplates[i], m_controls[i], origin);
    m_contentOrigin = origin;

    // Remembered first because ResetSurface clears the flag. A flag that went from true to false
    // means the picture was lost with the old surface and must be drawn again; a surface that had
    // no picture stays undrawn.
    const bool redraw = m_clientDrawn;
    ResetSurface();
    if (redraw && m_clientDrawn == false && isVisible())
        SendPaint();
}

bool CDialog::ResetSurface()
{
    // A window whose picture is a widget of its own never draws on the
    // surface: it is made when first asked for.
    if (!m_frame || !m_surfaceUsed)
        return false;
    const qreal scale = SurfaceScale();
    if (m_client.devicePixelRatio() == scale && !m_client.isNull())
        return false;
    if (scale == 1.0) {
        m_client = QImage(m_clientSize, QImage::Format_RGB32);
    } else {
        m_client = QImage((QSizeF(m_clientSize) * scale).toSize(), QImage::Format_RGB32);
        m_client.setDevicePixelRatio(scale);
    }
    m_clientDrawn = false;
    return true;
}

void CDialog::WatchScreen()
{
    // Drops the previous screen's connections first, or a screen the window has left would go on
    // triggering ScreenChanged.
    for (const QMetaObject::Connection& connection : m_screenConnections)
        disconnect(connection);
    m_screenConnections.clear();
    QScreen* where = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!where)
        return;
    // Qt 6.4 tells of a new ratio on the same screen only through the
    // screen's density (and the repaint that follows, see FramePaintEvent).
    m_screenConnections = {
        connect(where, &QScreen::logicalDotsPerInchChanged, this, [this] { ScreenChanged(); }),
        connect(where, &QScreen::physicalDotsPerInchChanged, this, [this] { ScreenChanged(); }),
        connect(where, &QScreen::geometryChanged, this, [this] { ScreenChanged(); }),
    };
}

void CDialog::ScreenChanged()
{
    if (!m_created)
        return;
    // Another device pixel ratio: the surface is made anew at it and drawn.
    const bool drawn = m_clientDrawn;
    if (ResetSurface() && drawn && isVisible())
        SendPaint();
}

// --- accessibility ----------------------------------------------------------------

void CDialog::SetFrameDescription(const QString& description)
{
    if (!m_frame || m_frame->accessibleDescription() == description)
        return;
    // Announces the change itself (a DescriptionChanged accessibility event),
    // on every call: hence the check above, so a repaint repeats nothing.
    m_frame->setAccessibleDescription(description);
}

QString CDialog::FrameDescription() const
{
    return m_frame ? m_frame->accessibleDescription() : QString();
}
