#pragma once

#include "PictureLayout.h"

#include <QPoint>

// Which node a point of the picture shows, read from the same PictureLayout
// the picture is painted from.
//
// A node's hit area is every pixel its box paints: the box's rectangle and,
// for an outline wider than 1 pixel, the part of the outline outside it (a
// 2-pixel outline's ring), so whatever shows a node's outline or fill names
// that node. Keys lie inside their boxes. Lines, the gaps between boxes and
// empty space name no node, as do boxes with opacity 0. Where boxes overlap
// (only in a transition's in-between layout) the one painted last, on top,
// wins.

// The id of the node whose hit area holds the logical pixel `at` (frame
// interior coordinates, at scale 1 the image pixel); 0 for none.
int NodeAt(const PictureLayout& layout, QPoint at);

// The same for a device pixel of a picture painted at `scale` (an image from
// ComposePicture, counted in its pixels rather than its logical ones): the
// node whose box paints that device pixel (PaintedBox), so that at any scale
// whatever shows a node's outline or fill names that node.
int NodeAtDevicePixel(const PictureLayout& layout, QPoint devicePixel, double scale);

// The logical pixel whose block [ScaledEdge(x), ScaledEdge(x + 1)) holds the
// device pixel, on each axis.
QPoint LogicalPixel(QPoint devicePixel, double scale);
