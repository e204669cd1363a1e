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
    m_group.run = false;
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
    if (!Writes())
        return false;
    if (color.alpha() != 255) {
        // The painter fills it: its pixels are no longer known.
        if (m_tracking && ClipToImage(left, top, right, bottom))
            Remember(left, top, right, bottom, false, 0);
        return false;
    }
    if (m_tracking) {
        if (!ClipToImage(left, top, right, bottom))
            return true;
        const QRgb pixel = color.rgba();
        if (m_group.run && pixel == m_group.pixel && m_group.Holds(left, top, right, bottom)) {
            Write(left, top, right, bottom, m_group.written); // a fading line's run
            return true;
        }
        Piece(left, top, right, bottom, pixel);
    } else if (m_level == kOpaque) {
        Write(left, top, right, bottom, color.rgba());
    } else if (m_level > 0) {
        Blend(left, top, right, bottom, FadedNow(color.rgba()));
    }
    return true;
}

void PixelWriter::FadedRow(int y, int left, int right, QRgb pixel)
{
    if (m_tracking && !(m_group.pieces == Pieces::Many && m_group.Holds(left, y, right, y + 1))) {
        Piece(left, y, right, y + 1, pixel);
        return;
    }
    auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
    if (m_level == kOpaque) {
        std::fill(row + left, row + right, pixel);
    } else if (m_level > 0 && m_group.known) {
        m_group.run = true;
        m_group.pixel = pixel;
        m_group.written = OverNow(pixel, m_group.under);
        std::fill(row + left, row + right, m_group.written);
    } else if (m_level > 0) {
        // Glyph runs are a few pixels each: one blend per pixel.
        const QRgb source = FadedNow(pixel);
        for (int x = left; x < right; ++x)
            row[x] = Over(source, row[x]);
    }
}

void PixelWriter::KnowGround(QRgb ground)
{
    if (!Writes())
        return;
    m_tracking = true;
    m_ground = ground;
    // A frame's writer starts with room for a small picture's rectangles.
    m_count = 0;
    if (m_capacity == 0)
        Grow(64);
    m_meeting.clear();
    m_meeting.reserve(64);
}

void PixelWriter::Grow(std::size_t capacity)
{
    // Left uninitialised: the new room is written before it is read.
    auto painted = std::make_unique_for_overwrite<Painted[]>(capacity);
    auto blocks = std::make_unique_for_overwrite<Painted[]>(capacity / kBlock);
    std::copy(m_painted.get(), m_painted.get() + m_count, painted.get());
    std::copy(m_blocks.get(), m_blocks.get() + (m_count + kBlock - 1) / kBlock, blocks.get());
    m_painted = std::move(painted);
    m_blocks = std::move(blocks);
    m_capacity = capacity;
}

void PixelWriter::Remember(int left, int top, int right, int bottom, bool uniform, QRgb colour)
{
    const Painted painted{left, top, right, bottom, colour, uniform};
    if (m_count == m_capacity)
        Grow(2 * m_capacity);
    if (m_count % kBlock == 0) {
        m_blocks[m_count / kBlock] = painted;
    } else {
        Painted& block = m_blocks[m_count / kBlock];
        block.left = std::min(block.left, left);
        block.top = std::min(block.top, top);
        block.right = std::max(block.right, right);
        block.bottom = std::max(block.bottom, bottom);
    }
    m_painted[m_count++] = painted;
}

void PixelWriter::OpenGroup(int left, int top, int right, int bottom, Pieces pieces)
{
    m_group = Group();
    m_group.open = true;
    m_group.pieces = pieces;
    if (!ClipToImage(left, top, right, bottom))
        return; // holds no piece: any piece is painted as if alone
    m_group.left = left;
    m_group.top = top;
    m_group.right = right;
    m_group.bottom = bottom;
    if (m_level == 0)
        return; // nothing is painted
    if (m_level < kOpaque) {
        // The rectangles under the group, latest first. When the latest holds
        // it whole in one colour, or none is there, the group's ground is
        // known; else each piece looks among them.
        m_meeting.clear();
        ForEachMeeting(left, top, right, bottom, [&](int i) {
            const Painted& painted = m_painted[std::size_t(i)];
            if (m_meeting.empty() && painted.uniform && painted.Holds(left, top, right, bottom)) {
                m_group.known = true;
                m_group.under = painted.colour;
                return false;
            }
            m_meeting.push_back(i);
            return true;
        });
        if (m_meeting.empty() && !m_group.known) {
            m_group.known = true;
            m_group.under = m_ground;
        }
    }
    if (pieces == Pieces::Many)
        Remember(left, top, right, bottom, false, 0);
}

bool PixelWriter::KnownUnder(int left, int top, int right, int bottom, QRgb& colour) const
{
    int latest = -1;
    ForEachMeeting(left, top, right, bottom, [&](int i) {
        latest = i;
        return false;
    });
    if (latest < 0) {
        colour = m_ground;
        return true;
    }
    return m_painted[std::size_t(latest)].Tells(left, top, right, bottom, colour);
}

bool PixelWriter::KnownUnderGroup(int left, int top, int right, int bottom, QRgb& colour) const
{
    for (int i : m_meeting) {
        const Painted& painted = m_painted[std::size_t(i)];
        if (painted.Meets(left, top, right, bottom))
            return painted.Tells(left, top, right, bottom, colour);
    }
    colour = m_ground;
    return true;
}

void PixelWriter::Piece(int left, int top, int right, int bottom, QRgb pixel)
{
    if (m_level == 0)
        return; // nothing painted, nothing to remember
    const bool grouped = m_group.Holds(left, top, right, bottom);
    bool known = false;
    QRgb under = 0;
    if (m_level < kOpaque) {
        if (grouped && m_group.known) {
            known = true;
            under = m_group.under;
        } else if (grouped) {
            known = KnownUnderGroup(left, top, right, bottom, under);
        } else {
            known = KnownUnder(left, top, right, bottom, under);
        }
    }
    QRgb result = pixel;
    if (m_level == kOpaque) {
        Write(left, top, right, bottom, pixel);
    } else if (known) {
        result = OverNow(pixel, under);
        Write(left, top, right, bottom, result);
        if (grouped && m_group.known && m_group.pieces == Pieces::Many) {
            m_group.run = true;
            m_group.pixel = pixel;
            m_group.written = result;
        }
    } else {
        Blend(left, top, right, bottom, FadedNow(pixel));
    }
    if (!(grouped && m_group.pieces == Pieces::Many))
        Remember(left, top, right, bottom, m_level == kOpaque || known, result);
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
