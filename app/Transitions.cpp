#include "Transitions.h"

#include "framework/ClientDC.h"
#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/PicturePainter.h"
#include "res/Resources.h"

#include <algorithm>

Transitions::Transitions(CDialog& window, const CRect& frame, const CSize& frameSize,
                         std::function<std::optional<int>()> autoPeriod)
    : m_window(window), m_frame(frame), m_frameSize(frameSize), m_autoPeriod(std::move(autoPeriod))
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    QObject::connect(&m_animation, &QVariantAnimation::valueChanged, &m_window,
                     [this](const QVariant& value) {
                         if (m_animation.state() == QAbstractAnimation::Running)
                             Show(value.toDouble());
                     });
    QObject::connect(&m_animation, &QAbstractAnimation::finished, &m_window,
                     [this] { Show(1); });
}

Transitions::~Transitions()
{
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
    return period ? std::clamp(*period, 0, kDuration) : kDuration;
}

void Transitions::Finish()
{
    if (!Running())
        return;
    m_animation.stop();
    Show(1);
}

bool Transitions::Repaint()
{
    if (!Running())
        return false;
    Show(Time());
    return true;
}

void Transitions::Follow(const OperationRun& run, const StepNews& news)
{
    switch (news.event) {
    case StepNews::Event::Started:
    case StepNews::Event::Stepped:
    case StepNews::Event::SteppedBack:
        if (news.before != nullptr)
            Moved(*news.before, run.Pictured());
        else
            m_animation.stop();
        break;
    case StepNews::Event::HeapReplaced:
        // A new heap is no step: it is shown at once.
        m_animation.stop();
        break;
    case StepNews::Event::Refused:
        break;
    }
}

void Transitions::Moved(const PictureLayout& before, const PictureLayout& now)
{
    // The window has drawn the new picture already: a running transition is
    // cut short by the new one, whose first frame is its last picture.
    m_animation.stop();
    const int duration = Duration();
    if (m_enabled && duration > 0 && !m_window.ClientSurface()->isNull()) {
        m_tween = LayoutTween(before, now);
        m_animation.setDuration(duration);
        Show(0);
        m_animation.start();
    }
}

void Transitions::Show(double t)
{
    const int width = m_frameSize.cx - 2;
    const int height = m_frameSize.cy - 2;
    if (width <= 0 || height <= 0)
        return;
    // A new image each frame (the surface shares the last one), placed as the
    // window places its picture (the surface's scale, a magnification): drawn at its resolution, never enlarged. Composed as
    // the engine composes its pictures.
    CClientDC dc(&m_window);
    QImage image = dc.CreateCompatibleBitmap(width, height);
    if (image.isNull())
        return;
    const PicturePlacement picture = dc.Picture();
    ComposeInto(image, m_tween.At(t), picture.scale, picture.offset);
    dc.BitBlt(m_frame.left + 1, m_frame.top + 1, image);
}
