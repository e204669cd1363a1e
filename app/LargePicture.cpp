/*
 * Keeps the rectangle of the picture that has to fit and hands it to the view whenever it changes.
 * A new operation, a new heap or switching the mode picks it afresh through Chosen; otherwise
 * Follow and Prepare only enlarge it by union, so what fitted before still fits. A null rectangle
 * returns the view to its normal scale.
 */
#include "LargePicture.h"

#include "HeapView.h"

#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/OperationRun.h"
#include "res/Resources.h"

#include <QSettings>

namespace {
const char* const kLargeKey = "window/largePicture";
} // namespace

LargePicture::LargePicture(CDialog& window, HeapView& view, const OperationRun& run)
    : m_window(window), m_view(view), m_run(run)
{
}

bool LargePicture::Remembered()
{
    const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    return settings.value(kLargeKey, false).toBool();
}

QRect LargePicture::Extent(const PictureLayout& layout)
{
    return Extent(layout.Bounds());
}

QRect LargePicture::Extent(const QRect& bounds)
{
    // With Margin 5, bounds at (10, 10) of 20 by 20 give (5, 5) of 30 by 30. A null result adds
    // nothing to a union.
    return bounds.isNull() ? QRect() : bounds.adjusted(-Margin, -Margin, Margin, Margin);
}

QRect LargePicture::Chosen() const
{
    // The margin around the frames' union is the union of their margins.
    return Extent(m_view.Shown()) | Extent(m_run.Timeline().Bounds());
}

void LargePicture::SetOn(bool on)
{
    m_on = on;
    {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.setValue(kLargeKey, on);
    }
    if (CMenu* menu = m_window.GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_LARGE_PICTURE, on);
    // Switched off while held, Magnified() is still true, so the extent is chosen anew rather than
    // cleared.
    m_extent = Magnified() ? Chosen() : QRect();
    m_view.SetPictureExtent(m_extent);
}

void LargePicture::Hold(bool held)
{
    // With the mode on the picture is magnified already and stays as it is.
    if (held == m_held || m_on) {
        m_held = held;
        return;
    }
    m_held = held;
    Apply(held ? Chosen() : QRect());
}

void LargePicture::Follow(const OperationRun&, const StepNews& news)
{
    if (!Magnified() || news.event == StepNews::Event::Refused)
        return;
    const bool anew =
        news.event == StepNews::Event::Started || news.event == StepNews::Event::HeapReplaced;
    Apply(anew ? Chosen() : m_extent | Extent(m_view.Shown()));
}

void LargePicture::Prepare(const PictureLayout& layout)
{
    if (Magnified())
        Apply(m_extent | Extent(layout));
}

void LargePicture::Apply(const QRect& extent)
{
    m_extent = extent;
    m_view.SetPictureExtent(extent);
}
