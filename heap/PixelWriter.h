#pragma once

#include <QColor>
#include <QImage>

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
    bool Writes() const { return m_image && m_opaque; }

private:
    void Write(int left, int top, int right, int bottom, QRgb pixel);

    QImage* m_image = nullptr;
    bool m_opaque = true;
};
