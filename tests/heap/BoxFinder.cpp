/*
 * Measures a box in an image by colour alone. Four straight runs over the fill colour from a start
 * pixel give the fill rectangle; four more over the pen colour, begun one pixel past its edges,
 * give the outline.
 */
#include "BoxFinder.h"

#include <cstdlib>

bool Close(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

namespace {

// How many steps from `start` along `step` stay close to `color`.
int Run(const QImage& image, QPoint start, QPoint step, QRgb color, int tolerance)
{
    int n = 0;
    for (QPoint p = start; image.valid(p) && Close(image.pixel(p), color, tolerance); p += step)
        ++n;
    return n;
}

} // namespace

FoundBox FindBox(const QImage& image, QPoint inside, QRgb fill, QRgb pen, int tolerance)
{
    FoundBox found;
    // A start pixel off the image or of another colour yields two null rectangles.
    if (!image.valid(inside) || !Close(image.pixel(inside), fill, tolerance))
        return found;
    // Run counts the start pixel too, so 5 matching pixels mean the edge lies 4 away.
    const int left = Run(image, inside, {-1, 0}, fill, tolerance) - 1;
    const int right = Run(image, inside, {1, 0}, fill, tolerance) - 1;
    const int up = Run(image, inside, {0, -1}, fill, tolerance) - 1;
    const int down = Run(image, inside, {0, 1}, fill, tolerance) - 1;
    found.fill = QRect(QPoint(inside.x() - left, inside.y() - up),
                       QPoint(inside.x() + right, inside.y() + down));
    const QRect& f = found.fill;
    // A side with no pen pixels has a run of 0 and stays on the fill's edge.
    found.outline = f.adjusted(-Run(image, {f.left() - 1, inside.y()}, {-1, 0}, pen, tolerance),
                               -Run(image, {inside.x(), f.top() - 1}, {0, -1}, pen, tolerance),
                               Run(image, {f.right() + 1, inside.y()}, {1, 0}, pen, tolerance),
                               Run(image, {inside.x(), f.bottom() + 1}, {0, 1}, pen, tolerance));
    return found;
}
