#pragma once

#include "heap/PictureGeometry.h"
#include "heap/PictureLayout.h"

#include <QImage>
#include <QRect>

// The drawing's own part of a picture, for "Только рисунок": copy and save
// then give the boxes, lines and keys with a margin of background around
// them instead of the whole frame.
//
// Everything follows the layout (PictureLayout) and the placement the whole
// picture has at the scale it is made at (HeapView::PictureAt), so the
// cropped picture is, pixel for pixel, the part of the whole one around the
// drawing: the same window zoom, device pixel ratio and magnification. Where
// the margin (or a drawing wider than the frame) passes the frame's edge,
// the picture goes on in the background colour rather than being cut.
namespace PictureCrop {

// Background around the drawing on every side, in the picture's logical
// pixels (scaled with the picture).
inline constexpr int Margin = 6;

// The device pixels the layout paints when placed at `at`: every box with
// its outline's ring (PaintedBox), every line at its drawn width. Keys are
// written inside their boxes. Null for an empty layout.
QRect PaintedBounds(const PictureLayout& layout, PicturePlacement at);

// PaintedBounds with the margin at at.scale on every side; null for an empty
// layout.
QRect DeviceArea(const PictureLayout& layout, PicturePlacement at);

// The layout painted as placed at `at` and cut to DeviceArea, at device pixel
// ratio 1. A null image for an empty layout or when there is no memory.
QImage Compose(const PictureLayout& layout, PicturePlacement at);

// For a vector picture (SVG, one unit a logical pixel): the layout's bounds
// with the margin; null for an empty layout.
QRect LogicalArea(const PictureLayout& layout);

} // namespace PictureCrop
