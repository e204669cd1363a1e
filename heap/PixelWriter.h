#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>

class QPainter;

// Solid rectangles written straight into the pixels of the image a painter
// draws on, giving exactly the pixels the painter's own fill gives there.
// A picture is hundreds of small rectangles (box outlines, fills, the runs of
// a line, a key's glyph runs), and the painter's cost per rectangle is many
// times the cost of its pixels.
//
// It writes only where the result is known to be the painter's: opaque
// colours at full opacity, into an image of 32-bit pixels that owns its
// buffer, drawn with no transformation, no clipping and plain source-over;
// the pixels are then simply replaced. Everything else (a fading element of
// a transition, an SVG or a clipped painter) is left to the painter: Fill
// then returns false.
class PixelWriter {
public:
    explicit PixelWriter(QPainter& painter);

    // The opacity the painter now draws with (its own opacity is set by the
    // caller).
    void SetOpacity(double opacity);
    // Device pixels [left, right) x [top, bottom) in `color` at the current
    // opacity, clipped to the image. False when the painter must draw them.
    bool Fill(int left, int top, int right, int bottom, const QColor& color);
    // Whether opaque colours are written here now (Fill of one returns true).
    bool Writes() const { return m_bits != nullptr && m_opaque; }
    // Pixels [left, right) of row `y` in the opaque `pixel`, clipped to the
    // image; only while Writes(). For the many short runs of a key's glyphs.
    void Row(int y, int left, int right, QRgb pixel)
    {
        if (y < 0 || y >= m_height)
            return;
        left = std::max(left, 0);
        right = std::min(right, m_width);
        auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
        for (int x = left; x < right; ++x)
            row[x] = pixel;
    }

private:
    void Write(int left, int top, int right, int bottom, QRgb pixel);

    // The painter's buffer (null when the painter draws everything).
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = true;
};
