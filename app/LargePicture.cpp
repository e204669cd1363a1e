/*
 * Keeps the rectangle the large picture must show, hands it to the window and redraws when the
 * picture's place changes. SetOn and a new operation or heap choose it afresh; other events and
 * repaints only unite it with what is shown, so it does not shrink in between. Follow and Prepare
 * both go through Apply, which skips an unchanged rectangle.
 */
#include "LargePicture.h"

#include "framework/ClientDC.h"
#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"
#include "res/Resources.h"

#include <QSettings>

namespace {
const char* const kLargeKey = "window/largePicture";
} // namespace

LargePicture::LargePicture(CDialog& window, const OperationRun& run, CRect frame,
                           std::function<PictureLayout()> shown)
    : m_window(window), m_run(run), m_frame(frame), m_shown(std::move(shown))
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
    // Bounds at (10, 10) of 100 by 50 become (5, 5) of 110 by 60. A null rectangle stays null, so
    // uniting it adds nothing.
    return bounds.isNull() ? QRect() : bounds.adjusted(-Margin, -Margin, Margin, Margin);
}

QRect LargePicture::Chosen() const
{
    // The margin around the frames' union is the union of their margins.
    return Extent(m_shown()) | Extent(m_run.Timeline().Bounds());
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
    // A null extent tells the window that the mode is off.
    m_extent = on ? Chosen() : QRect();
    m_window.SetPictureExtent(m_extent);
    Draw();
}

void LargePicture::Follow(const OperationRun&, const StepNews& news)
{
    if (!m_on || news.event == StepNews::Event::Refused)
        return;
    const bool anew =
        news.event == StepNews::Event::Started || news.event == StepNews::Event::HeapReplaced;
    Apply(anew ? Chosen() : m_extent | Extent(m_shown()), true);
}

void LargePicture::Prepare(const PictureLayout& layout)
{
    // The window is about to draw by itself, so drawing here would be double work.
    if (m_on)
        Apply(m_extent | Extent(layout), false);
}

void LargePicture::Apply(const QRect& extent, bool draw)
{
    if (extent == m_extent)
        return;
    // Taken before the new extent is set: a wider extent may still give the same scale and offset.
    const PicturePlacement before = m_window.Picture();
    m_extent = extent;
    m_window.SetPictureExtent(extent);
    if (draw && m_window.Picture() != before)
        Draw();
}

void LargePicture::Draw()
{
    // Composed as the engine composes its pictures, at the new place.
    if (!m_window.ClientSurfaceDrawn())
        return;
    CClientDC dc(&m_window);
    // One pixel is left free on each side of the frame, matching the offset of 1 in BitBlt.
    QImage image = dc.CreateCompatibleBitmap(m_frame.Width() - 2, m_frame.Height() - 2);
    if (image.isNull())
        return;
    const PicturePlacement picture = dc.Picture();
    ComposeInto(image, m_shown(), picture.scale, picture.offset);
    dc.BitBlt(m_frame.left + 1, m_frame.top + 1, image);
}
