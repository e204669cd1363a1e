#include "HitTest.h"

#include "PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace {

QRect HitArea(const NodeBox& node)
{
    const int outside = std::max(1, node.penWidth) / 2;
    return node.box.adjusted(-outside, -outside, outside, outside);
}

// The x with ScaledEdge(x) <= device < ScaledEdge(x + 1).
int LogicalCoordinate(int device, double scale)
{
    int x = int(std::floor((device + 0.5) / scale));
    while (ScaledEdge(x, scale) > device)
        --x;
    while (ScaledEdge(x + 1, scale) <= device)
        ++x;
    return x;
}

} // namespace

int NodeAt(const PictureLayout& layout, QPoint at)
{
    for (auto node = layout.boxes.rbegin(); node != layout.boxes.rend(); ++node) {
        if (node->opacity > 0 && HitArea(*node).contains(at))
            return node->id;
    }
    return 0;
}

QPoint LogicalPixel(QPoint devicePixel, double scale)
{
    return {LogicalCoordinate(devicePixel.x(), scale), LogicalCoordinate(devicePixel.y(), scale)};
}

int NodeAtDevicePixel(const PictureLayout& layout, QPoint devicePixel, double scale)
{
    if (!(scale > 0))
        return 0;
    // The pixels the painter gives each box at this scale: an outline is
    // LineWidth device pixels a line, more than its logical pixels' share
    // at some scales.
    for (auto node = layout.boxes.rbegin(); node != layout.boxes.rend(); ++node) {
        if (node->opacity > 0 && PaintedBox(*node, scale).contains(devicePixel))
            return node->id;
    }
    return 0;
}
