/*
 * Turns the values of one reusable 0-to-1 animation into in-between pictures for the view. Follow
 * decides what an event does, Moved prepares the tween before anything is drawn from it, and Show
 * gives the view either a composed layout or nothing, which hands the picture back to the frame
 * itself.
 */
#include "Transitions.h"

#include "HeapView.h"

#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/OperationRun.h"
#include "res/Resources.h"

#include <algorithm>

Transitions::Transitions(CDialog& window, HeapView& view,
                         std::function<std::optional<int>()> autoPeriod)
    : m_window(window), m_view(view), m_autoPeriod(std::move(autoPeriod))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &m_window,
                     [this](const QVariant& value) {
                         // Values reported while the animation is not running are dropped, so they
                         // cannot bring an in-between picture back.
                         if (m_animation.state() == QAbstractAnimation::Running)
                             Show(value.toDouble());
                     });
    QObject::connect(&m_animation, &QAbstractAnimation::finished, &m_window,
                     [this] { Show(1); });
}

Transitions::~Transitions()
{
    // The signals are cut first, so that stopping cannot call Show during destruction.
    m_animation.disconnect();
    m_animation.stop();
}

void Transitions::SetEnabled(bool on)
{
    Finish();
    m_enabled = on;
    if (CMenu* menu = m_window.GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_TRANSITIONS, on);
}

bool Transitions::Running() const
{
    return m_animation.state() == QAbstractAnimation::Running;
}

double Transitions::Time() const
{
    return Running() ? m_animation.currentValue().toDouble() : 1.0;
}

int Transitions::Duration() const
{
    const std::optional<int> period = m_autoPeriod ? m_autoPeriod() : std::nullopt;
    // A period of 150 gives 150 ms, 2000 is cut to 400, and 0 makes Moved skip the motion.
    return period ? std::clamp(*period, 0, kDuration) : kDuration;
}

void Transitions::Finish()
{
    if (!Running())
        return;
    // Stopping midway emits no finished signal, so the last picture has to be shown here.
    m_animation.stop();
    Show(1);
}

void Transitions::Follow(const OperationRun& run, const StepNews& news)
{
    switch (news.event) {
    case StepNews::Event::Started:
    case StepNews::Event::Stepped:
    case StepNews::Event::SteppedBack:
        // Without an earlier picture, as after a jump over several frames, there is nothing to
        // move from.
        if (news.before != nullptr)
            Moved(*news.before, run.Pictured());
        else
            Stop();
        break;
    case StepNews::Event::HeapReplaced:
        // A new heap is no step: it is shown at once.
        Stop();
        break;
    case StepNews::Event::Refused:
        break;
    }
}

void Transitions::Moved(const PictureLayout& before, const PictureLayout& now)
{
    // A running transition is cut short by the new one, whose first frame
    // is its last picture.
    Stop();
    const int duration = Duration();
    if (m_enabled && duration > 0) {
        m_tween = LayoutTween(before, now);
        m_animation.setDuration(duration);
        // Show reads m_tween, so this must follow its assignment; the motion's first picture then
        // does not wait for a tick.
        Show(0);
        m_animation.start();
    }
}

void Transitions::Stop()
{
    m_animation.stop();
    m_view.ShowInBetween(std::nullopt);
}

void Transitions::Show(double t)
{
    // The last picture is the new frame's own: the view shows it as it
    // shows every frame.
    if (t >= 1)
        m_view.ShowInBetween(std::nullopt);
    else
        m_view.ShowInBetween(m_tween.At(t));
}
