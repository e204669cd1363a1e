#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// A box as found in an image, by colour alone: the picture's own pixels
// rather than the layout that put them there.
struct FoundBox {
    QRect fill;    // the pixels in the fill colour around the start point
    QRect outline; // the fill grown by the pixels in the pen colour around it
};

// Scans from `inside`, a pixel of the box's fill, left and right along its
// row and up and down along its column: the fill ends where a pixel is no
// longer close to `fill`, the outline where the pixels after it are no longer
// close to `pen`. Close: every channel within `tolerance`. Pick a start point
// whose row and column cross no key text.
FoundBox FindBox(const QImage& image, QPoint inside, QRgb fill, QRgb pen, int tolerance = 0);

bool Close(QRgb a, QRgb b, int tolerance);
