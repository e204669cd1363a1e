/*
 * Sets the zoom of a window with regard to the screen it is on. The zoom commands choose a new
 * zoom and pass it to Apply, which resizes the window, keeps it on screen and stores the zoom in
 * the settings. Entering full screen picks a zoom of its own, while m_windowZoom holds the one to
 * return to. The event filter checks the window's place again when it is shown. While m_suspended
 * is set, the commands do nothing.
 */
#include "ZoomController.h"

#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "res/Resources.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QShortcut>

namespace {

const char* const kZoomKey = "window/zoom";

// The window system's frame before the window has one to measure: a title
// bar and thin borders.
constexpr QMargins kAssumedDecorations(4, 30, 4, 4);

// A zoom as the strip names it: "150 %".
QString Percent(double zoom)
{
    // Rounding hides binary fractions: 1.1 * 100 is slightly above 110 and still shows as 110.
    return ZoomController::tr("%1 %").arg(qRound(zoom * 100));
}

} // namespace

ZoomController::ZoomController(CDialog* window) : QObject(window), m_window(window)
{
    m_window->installEventFilter(this);
}

bool ZoomController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        KeepOnScreen(Centre());
    return QObject::eventFilter(watched, event);
}

QPoint ZoomController::Centre() const
{
    const QRect frame = m_window->frameGeometry();
    // QRect::center() is not used because it counts to the last pixel: for a frame at x 0 and 100
    // wide it gives 49, this gives 50.
    return frame.topLeft() + QPoint(frame.width() / 2, frame.height() / 2);
}

void ZoomController::KeepOnScreen(QPoint centre)
{
    // Wayland does not let a client position its own top-level windows, so a move would be
    // pointless there.
    if (m_window->IsFullScreen() ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const Zoom::Area area = CurrentArea();
    if (area.geometry.isEmpty())
        return;
    // The frame the window has now (none, without a window manager); before
    // the window is shown, the decorations the fitting assumed.
    const QSize size = m_window->isVisible() ? m_window->frameGeometry().size()
                                             : m_window->size().grownBy(area.decorations);
    const QPoint at = Zoom::KeptInside(centre, size, area.geometry);
    // move() places the frame's top-left corner of a top-level window.
    if (at != m_window->frameGeometry().topLeft())
        m_window->move(at);
}

Zoom::SizeAt ZoomController::SizeAt() const
{
    // Captures the window, not this controller; the function may be called as long as the window
    // lives.
    return [window = m_window](double zoom) { return window->ClientSizeAt(zoom); };
}

Zoom::Area ZoomController::CurrentArea() const
{
    Zoom::Area area;
    const QScreen* screen = m_window->screen();
    if (!screen)
        return area;
    area.devicePixelRatio = screen->devicePixelRatio();
    if (m_window->IsFullScreen()) {
        area.geometry = screen->geometry();
        return area;
    }
    area.geometry = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // Each margin is the distance between frame and client edges: a frame starting at (100, 100)
    // around a client area at (104, 130) gives left 4 and top 30. Equal rectangles mean no frame
    // has been reported yet, so the assumed one is used.
    area.decorations = m_window->isVisible() && frame != client
                           ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                      frame.right() - client.right(),
                                      frame.bottom() - client.bottom())
                           : kAssumedDecorations;
    return area;
}

bool ZoomController::FitsScreen() const
{
    return Zoom::Fits(CurrentArea(), SizeAt(), m_window->ZoomFactor());
}

double ZoomController::RememberedZoom()
{
    QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    bool ok = false;
    const double zoom = settings.value(kZoomKey, 1.0).toDouble(&ok);
    // The settings can be edited by hand: text that is no number, zero, a negative value, NaN or a
    // zoom above the largest all fall back to 1.0.
    return ok && zoom > 0.0 && zoom <= Zoom::Largest ? zoom : 1.0;
}

void ZoomController::Remember(double zoom)
{
    QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    settings.setValue(kZoomKey, zoom);
}

void ZoomController::ApplyStartZoom()
{
    // The fitted zoom is not stored, so a start on a small screen leaves the user's remembered
    // zoom as it was.
    const double zoom = Zoom::Fit(CurrentArea(), SizeAt(), RememberedZoom());
    m_windowZoom = zoom;
    m_window->SetZoom(zoom);
}

void ZoomController::Apply(double zoom)
{
    if (zoom == m_window->ZoomFactor())
        return;
    if (m_window->IsFullScreen()) {
        m_window->SetFullScreen(true, zoom);
    } else {
        // Taken before SetZoom, since the resize changes the frame and the old centre could no
        // longer be measured.
        const QPoint centre = Centre();
        m_window->SetZoom(zoom);
        if (m_window->isVisible())
            KeepOnScreen(centre);
    }
    m_windowZoom = zoom;
    Remember(zoom);
}

void ZoomController::Refuse(const QString& why) const
{
    if (m_refused)
        m_refused(why);
}

void ZoomController::ZoomIn()
{
    if (m_suspended)
        return;
    const double zoom = m_window->ZoomFactor();
    const double next = Zoom::NextStep(zoom);
    // An unchanged value from NextStep means there is no larger step. This message names the
    // current zoom, the next one the zoom that was turned down.
    if (next == zoom)
        Refuse(tr("Крупнее нельзя: масштаб %1 — наибольший.").arg(Percent(zoom)));
    else if (!Zoom::Fits(CurrentArea(), SizeAt(), next))
        Refuse(tr("Крупнее нельзя: при масштабе %1 окно не поместится на экране.").arg(Percent(next)));
    else
        Apply(next);
}

void ZoomController::ZoomOut()
{
    if (m_suspended)
        return;
    const double zoom = m_window->ZoomFactor();
    const double previous = Zoom::PreviousStep(zoom);
    if (previous == zoom)
        Refuse(tr("Мельче нельзя: масштаб %1 — наименьший.").arg(Percent(zoom)));
    else
        Apply(previous);
}

void ZoomController::ZoomReset()
{
    if (m_suspended)
        return;
    Apply(Zoom::Fit(CurrentArea(), SizeAt(), 1.0));
}

bool ZoomController::IsFullScreen() const
{
    return m_window->IsFullScreen();
}

void ZoomController::ToggleFullScreen()
{
    if (m_suspended)
        return;
    if (m_window->IsFullScreen()) {
        m_window->SetFullScreen(false, m_windowZoom);
        KeepOnScreen(Centre());
    } else {
        // Saved before SetFullScreen replaces the window's zoom factor; leaving full screen
        // restores this value.
        m_windowZoom = m_window->ZoomFactor();
        Zoom::Area screen = CurrentArea();
        // The window is not full screen yet, so CurrentArea left out the space of task bars and
        // counted a frame. Both are corrected here, to fit the zoom to the whole screen.
        if (const QScreen* where = m_window->screen())
            screen.geometry = where->geometry();
        screen.decorations = {};
        m_window->SetFullScreen(true, Zoom::Fit(screen, SizeAt(), Zoom::Largest));
    }
    if (CMenu* menu = m_window->GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_FULL_SCREEN, m_window->IsFullScreen());
}

void ZoomController::Bind(const QKeySequence& keys, void (ZoomController::*action)())
{
    // The window owns the shortcut. Bind each key sequence only once: with two shortcuts for the
    // same keys Qt reports them as ambiguous and does not emit activated.
    auto* shortcut = new QShortcut(keys, m_window);
    connect(shortcut, &QShortcut::activated, this, action);
}

void ZoomController::BindKeys()
{
    BindAliasKeys();
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Plus), &ZoomController::ZoomIn);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), &ZoomController::ZoomOut);
    Bind(QKeySequence(Qt::CTRL | Qt::Key_0), &ZoomController::ZoomReset);
    Bind(QKeySequence(Qt::Key_F11), &ZoomController::ToggleFullScreen);
}

void ZoomController::BindAliasKeys()
{
    // On many keyboards plus is Shift and the equals key, so this makes zooming in work without
    // Shift.
    Bind(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ZoomController::ZoomIn);
}
