/*
 * Finds the rectangle a layout covers at a given placement, widens it by a margin and paints just
 * that part into an image. Each step builds on the one before, and a null rectangle from an empty
 * layout is passed along to the end. Vector output has its own path in unscaled units.
 */
#include "PictureCrop.h"

#include "heap/PicturePainter.h"

#include <algorithm>

namespace PictureCrop {
namespace {

// At least one pixel, so a small scale cannot round the margin away.
int MarginAt(double scale)
{
    return std::max(1, ScaledEdge(Margin, scale));
}

} // namespace

QRect PaintedBounds(const PictureLayout& layout, PicturePlacement at)
{
    QRect bounds;
    for (const NodeBox& box : layout.boxes)
        bounds |= PaintedBox(box, at.scale);
    // A line is LineWidth device pixels thick from its scaled points on; its
    // left-out end pixel is counted too, as it lies on a box's outline.
    const int width = LineWidth(at.scale);
    for (const Segment& segment : layout.segments) {
        const QPoint from(ScaledEdge(segment.from.x(), at.scale), ScaledEdge(segment.from.y(), at.scale));
        const QPoint to(ScaledEdge(segment.to.x(), at.scale), ScaledEdge(segment.to.y(), at.scale));
        // QRect includes both corner points, so width - 1 is added: a line from (10, 20) to (10,
        // 40) at width 2 covers columns 10 to 11.
        bounds |= QRect(from, to).normalized().adjusted(0, 0, width - 1, width - 1);
    }
    return bounds.isNull() ? bounds : bounds.translated(at.offset);
}

QRect DeviceArea(const PictureLayout& layout, PicturePlacement at)
{
    const QRect painted = PaintedBounds(layout, at);
    if (painted.isNull())
        return {};
    const int margin = MarginAt(at.scale);
    return painted.adjusted(-margin, -margin, margin, margin);
}

QImage Compose(const PictureLayout& layout, PicturePlacement at)
{
    const QRect area = DeviceArea(layout, at);
    if (area.isNull())
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Moves the area's corner to the image's origin: offset (100, 50) with an area starting at
    // (94, 44) paints at (6, 6).
    ComposeInto(image, layout, at.scale, at.offset - area.topLeft());
    return image;
}

QRect LogicalArea(const PictureLayout& layout)
{
    const QRect bounds = layout.Bounds();
    return bounds.isNull() ? bounds : bounds.adjusted(-Margin, -Margin, Margin, Margin);
}

} // namespace PictureCrop
