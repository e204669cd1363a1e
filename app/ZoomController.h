#pragma once

#include "framework/ZoomFit.h"

#include <QKeySequence>
#include <QObject>
#include <functional>

class CDialog;

// The zoom of the main window: steps in and out, back to zoom 1, full screen,
// and the zoom the window starts with.
//
// Every zoom is checked against the screen the window is on: its available
// geometry with the window's decorations (the whole screen in full screen).
// A step that would not fit is not taken. The zoom chosen by the user
// (ZoomIn, ZoomOut, ZoomReset) is remembered in the settings (organisation and
// application "vorant", key "window/zoom"); full screen is not remembered.
// ZoomIn, ZoomOut and ZoomReset in full screen change the zoom inside the
// screen and are remembered for the window too.
//
// Under X11 (any platform where a window places itself) the whole window
// stays inside the screen's available geometry: at every zoom step, when
// shown and when leaving full screen it keeps its centre where it was as far
// as the screen allows and is moved inside otherwise. A Wayland client
// cannot place itself: there the window is only sized.
class ZoomController : public QObject {
    Q_OBJECT
public:
    explicit ZoomController(CDialog* window);

    // The remembered zoom, reduced where the window would not fit the screen
    // (Zoom::Fit); zoom 1 where nothing is remembered and the window fits.
    // The remembered value itself is kept for a larger screen. Called before
    // the window is first shown.
    void ApplyStartZoom();

    // A step that is not taken says why through the refusal note: the zoom
    // is already the largest (or smallest) step, or the window at the next
    // step would not fit the screen.
    void ZoomIn();
    void ZoomOut();
    void SetRefusalNote(std::function<void(const QString&)> note) { m_refused = std::move(note); }
    // Zoom 1, or the largest zoom below it that fits.
    void ZoomReset();
    // Into full screen at the largest zoom (up to Zoom::Largest) that fits the
    // whole screen; again: back to the window and the zoom it had. The window
    // menu's IDM_FULL_SCREEN item is checked while in full screen.
    void ToggleFullScreen();
    bool IsFullScreen() const;
    // Suspended (the lecture view, which places the window itself): ZoomIn,
    // ZoomOut, ZoomReset and ToggleFullScreen do nothing, their keys included.
    void SetSuspended(bool suspended) { m_suspended = suspended; }
    bool Suspended() const { return m_suspended; }

    // Ctrl++, Ctrl+=, Ctrl+-, Ctrl+0 and F11 as window shortcuts, for a
    // window whose menu does not carry the zoom items.
    void BindKeys();
    // Ctrl+= alone (the key of Ctrl++ without Shift on most layouts), for a
    // window whose menu items Res::IDM_ZOOM_IN, IDM_ZOOM_OUT, IDM_ZOOM_RESET
    // and IDM_FULL_SCREEN run ZoomIn, ZoomOut, ZoomReset and ToggleFullScreen
    // and so carry the other keys (binding them twice would make both silent).
    void BindAliasKeys();

    // Where the window has to fit now.
    Zoom::Area CurrentArea() const;
    // Whether the window at its zoom lies inside CurrentArea(); after
    // ApplyStartZoom, false only where even the smallest readable zoom
    // overhangs the screen.
    bool FitsScreen() const;

    static double RememberedZoom(); // 1 when none or not a usable zoom
    static void Remember(double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Zoom::SizeAt SizeAt() const;
    // The centre of the window's frame now.
    QPoint Centre() const;
    // Moves the window (frame included) inside the available geometry,
    // centred on `centre` where there is room.
    void KeepOnScreen(QPoint centre);
    void Bind(const QKeySequence& keys, void (ZoomController::*action)());
    void Apply(double zoom);

    CDialog* m_window;
    void Refuse(const QString& why) const;

    double m_windowZoom = 1.0; // the zoom outside full screen
    bool m_suspended = false;
    std::function<void(const QString&)> m_refused;
};
