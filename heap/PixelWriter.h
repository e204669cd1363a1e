#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <vector>

class QPainter;

// Solid rectangles written straight into the pixels of the image a painter
// draws on, giving exactly the pixels the painter's own fill gives there.
// A picture is hundreds of small rectangles (box outlines, fills, the runs of
// a line, a key's glyph runs), and the painter's cost per rectangle is many
// times the cost of its pixels.
//
// It writes only where the result is known to be the painter's: opaque
// colours into an image of 32-bit pixels that owns its buffer, drawn with no
// transformation, no clipping and plain source-over. At full opacity the
// pixels are simply replaced; at a lower opacity (a fading element of a
// transition) they are blended with the painter's own arithmetic, which
// tst_picturescale checks pixel for pixel at every opacity the painter tells
// apart. Everything else (a translucent colour, an SVG or a clipped painter)
// is left to the painter: Fill then returns false.
class PixelWriter {
public:
    explicit PixelWriter(QPainter& painter);

    // The opacity the painter now draws with (its own opacity is set by the
    // caller).
    void SetOpacity(double opacity);
    // Device pixels [left, right) x [top, bottom) in `color` at the current
    // opacity, clipped to the image. False when the painter must draw them.
    bool Fill(int left, int top, int right, int bottom, const QColor& color);
    // Whether opaque colours are written here now, at any opacity (Fill of
    // one returns true).
    bool Writes() const { return m_bits != nullptr; }
    // Pixels [left, right) of row `y` in the opaque `pixel` at the current
    // opacity, clipped to the image; only while Writes(). For the many short
    // runs of a key's glyphs.
    void Row(int y, int left, int right, QRgb pixel)
    {
        if (y < 0 || y >= m_height)
            return;
        left = std::max(left, 0);
        right = std::min(right, m_width);
        auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
        if (m_level == kOpaque) {
            for (int x = left; x < right; ++x)
                row[x] = pixel;
        } else if (m_level > 0) {
            const QRgb source = FadedNow(pixel);
            for (int x = left; x < right; ++x)
                row[x] = Over(source, row[x]);
        }
    }

    // The painter's opacity steps: it tells apart opacities only in steps of
    // 1/256, rounded down.
    static constexpr int kOpaque = 256;
    static int Level(double opacity);
    // An opaque colour at opacity level / 256, premultiplied, as the painter
    // fills with it.
    static QRgb Faded(QRgb color, int level);
    // A premultiplied source over a destination pixel.
    static QRgb Over(QRgb source, QRgb destination)
    {
        const uint rest = 255 - qAlpha(source);
        auto times = [rest](uint channel) {
            const uint t = channel * rest;
            return (t + (t >> 8) + 0x80) >> 8;
        };
        return qRgba(qRed(source) + times(qRed(destination)), qGreen(source) + times(qGreen(destination)),
                     qBlue(source) + times(qBlue(destination)), qAlpha(source) + times(qAlpha(destination)));
    }

private:
    // Cuts the rectangle to the image; false when nothing is left.
    bool ClipToImage(int& left, int& top, int& right, int& bottom) const
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, m_width);
        bottom = std::min(bottom, m_height);
        return left < right && top < bottom;
    }
    void Write(int left, int top, int right, int bottom, QRgb pixel);
    void Blend(int left, int top, int right, int bottom, QRgb source);
    // Faded(color, m_level), remembered for the last colour: a fading key's
    // glyph runs are many rows of one colour.
    QRgb FadedNow(QRgb color)
    {
        if (color != m_fadedColor || m_level != m_fadedLevel) {
            m_fadedColor = color;
            m_fadedLevel = m_level;
            m_faded = Faded(color, m_level);
        }
        return m_faded;
    }

    // The painter's buffer (null when the painter draws everything).
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_level = kOpaque;
    // The last row Blend found under a fill, and what it made of it.
    std::vector<QRgb> m_under;
    std::vector<QRgb> m_over;
    QRgb m_fadedColor = 0;
    int m_fadedLevel = -1;
    QRgb m_faded = 0;
};
