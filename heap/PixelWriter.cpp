#include "PixelWriter.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

bool Plain(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

PixelWriter::PixelWriter(QPainter& painter)
{
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    // The painter detached the image when it began (a shared or read-only
    // buffer was copied then); a copy made since would share the buffer
    // again, and writing would detach the image from the painter's buffer.
    if (!Plain(image->format()) || !image->isDetached() || painter.hasClipping() ||
        !painter.deviceTransform().isIdentity() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    m_bits = image->bits(); // already the painter's own: nothing is copied
    m_stride = image->bytesPerLine();
    m_width = image->width();
    m_height = image->height();
    SetOpacity(painter.opacity());
}

void PixelWriter::SetOpacity(double opacity)
{
    m_level = Level(opacity);
}

int PixelWriter::Level(double opacity)
{
    return std::clamp(int(opacity * kOpaque), 0, kOpaque);
}

QRgb PixelWriter::Faded(QRgb color, int level)
{
    // The painter scales the colour's 16-bit alpha by the level, premultiplies
    // in 16 bits and rounds each channel to 8 bits.
    const uint alpha = (65535u * uint(level)) >> 8;
    auto to8 = [](uint x) { return (x + 128 - ((x + 128) >> 8)) >> 8; };
    auto premultiplied = [&](uint channel) {
        const quint64 x = quint64(channel * 257u) * alpha;
        return to8(uint((x + (x >> 16) + 0x8000u) >> 16));
    };
    return qRgba(premultiplied(qRed(color)), premultiplied(qGreen(color)), premultiplied(qBlue(color)),
                 to8(alpha));
}

bool PixelWriter::Fill(int left, int top, int right, int bottom, const QColor& color)
{
    if (!Writes() || color.alpha() != 255)
        return false;
    if (m_level == kOpaque)
        Write(left, top, right, bottom, color.rgba());
    else if (m_level > 0)
        Blend(left, top, right, bottom, FadedNow(color.rgba()));
    return true;
}

namespace {

// The blend of `source` over the pixels of a fill, worked out anew only when
// the pixel under it differs from the last one's.
class OverRun {
public:
    explicit OverRun(QRgb source) : m_source(source), m_blended(PixelWriter::Over(source, m_under)) {}
    QRgb operator()(QRgb pixel)
    {
        if (pixel != m_under) {
            m_under = pixel;
            m_blended = PixelWriter::Over(m_source, pixel);
        }
        return m_blended;
    }

private:
    QRgb m_source;
    QRgb m_under = 0;
    QRgb m_blended;
};

} // namespace

void PixelWriter::Blend(int left, int top, int right, int bottom, QRgb source)
{
    if (!ClipToImage(left, top, right, bottom))
        return;
    const int width = right - left;
    // Under a box lies mostly one colour, and row after row the same pixels:
    // a row's blend is worked out once per colour under it, and a row lying
    // over the same pixels as the last one blended takes that one's result.
    OverRun over(source);
    if (width < 16) {
        // A line's run or an outline's side: a few pixels a row.
        uchar* line = m_bits + top * m_stride;
        for (int y = top; y < bottom; ++y, line += m_stride) {
            QRgb* row = reinterpret_cast<QRgb*>(line) + left;
            for (int x = 0; x < width; ++x)
                row[x] = over(row[x]);
        }
        return;
    }
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    m_under.resize(std::size_t(width));
    m_over.resize(std::size_t(width));
    QRgb* const firstUnder = m_under.data();
    QRgb* const firstOver = m_over.data();
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride) + left;
        if (y > top && std::memcmp(row, firstUnder, bytes) == 0) {
            std::memcpy(row, firstOver, bytes);
            continue;
        }
        for (int x = 0; x < width; ++x) {
            firstUnder[x] = row[x];
            row[x] = firstOver[x] = over(row[x]);
        }
    }
}

void PixelWriter::Write(int left, int top, int right, int bottom, QRgb pixel)
{
    if (!ClipToImage(left, top, right, bottom))
        return;
    const int width = right - left;
    auto* first = reinterpret_cast<QRgb*>(m_bits + top * m_stride) + left;
    if (width < 16) {
        // A line's run or an outline's side: a few pixels a row.
        for (int y = top; y < bottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride) + left;
            for (int x = 0; x < width; ++x)
                row[x] = pixel;
        }
        return;
    }
    std::fill(first, first + width, pixel);
    // Later rows copy the first: the library's copy moves many pixels a step.
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(reinterpret_cast<QRgb*>(m_bits + y * m_stride) + left, first, bytes);
}
