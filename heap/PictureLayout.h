#pragma once

#include "Colors.h"
#include "HeapNode.h"
#include "PictureGeometry.h"

#include <QPoint>
#include <QRect>
#include <vector>

class CVisualVorant;

// Where everything of one picture stands: the one place that turns root lists
// into box positions. Drawing, hit-testing, SVG export and transitions all
// read a PictureLayout instead of walking the trees themselves.
//
// Coordinates are the picture's logical pixels: (0, 0) is the first pixel of
// the frame's interior, x to the right, y down. At scale 1 a logical pixel is
// one image pixel.

// One node's box. `box` holds exactly the box's pixels: left and top
// inclusive, and the drawing's exclusive right and bottom are
// box.left() + box.width() and box.top() + box.height() (always
// Picture::BoxWidth x Picture::BoxHeight in a computed layout). The outline
// is `penWidth` pixels in `pen`, centred on the box's edge (see
// PicturePainter.h), the inside `fill`, the key written near the top.
// `opacity` (0..1) fades the box and its key; a computed layout has 1.
// `node` is the node the box was computed from, valid only as long as the
// heap is left as it was; `id` stays meaningful across steps.
struct NodeBox {
    int id = 0;
    int key = 0;
    COLORREF fill = Colors::OrdinaryFill;
    COLORREF pen = Colors::OrdinaryPen;
    int penWidth = Colors::OrdinaryPenWidth;
    QRect box;
    const HeapNode* node = nullptr;
    double opacity = 1;
    // The delete's mark: the box shows "−∞" instead of its key.
    bool minusInfinity = false;
};

// A 1-pixel line in the ordinary pen from `from` to `to`, `to` left out (it
// usually lies on a box's outline). Root-row pieces run from the previous
// root's box (or the list's start) to a root; tree lines from a parent's
// bottom middle to the middle of a child's top edge. fromId/toId name the
// nodes the ends belong to (0: the list's start), so a transition can keep a
// line attached to moving boxes.
struct Segment {
    QPoint from;
    QPoint to;
    int fromId = 0;
    int toId = 0;
    double opacity = 1;
    int boxesBefore = 0; // paint order: see PictureLayout
};

// Everything of a picture in paint order. Elements painted later cover
// earlier ones where they meet (a line's first pixel covers a 2-pixel
// outline's ring, a box covers the end of a line drawn before it), so the
// order is part of the picture: the segments with boxesBefore == i are
// painted, in their order, after boxes[0..i-1] and before boxes[i]; the
// segments with boxesBefore == boxes.size() come last. `segments` is sorted
// by boxesBefore.
struct PictureLayout {
    std::vector<NodeBox> boxes;
    std::vector<Segment> segments;

    void Add(const NodeBox& box) { boxes.push_back(box); }
    // Appends the segment to be painted after every box added so far.
    void Add(Segment segment)
    {
        segment.boxesBefore = int(boxes.size());
        segments.push_back(segment);
    }
    // The box with this id; null when no box has it.
    const NodeBox* Find(int id) const;
    // The smallest rectangle holding every box and segment (a 2-pixel
    // outline's ring included); null for an empty layout.
    QRect Bounds() const;
};

// Calls onSegment(segment) and onBox(box) for every element, in paint order.
template <class OnBox, class OnSegment>
void ForEachInPaintOrder(const PictureLayout& layout, OnBox&& onBox, OnSegment&& onSegment)
{
    std::size_t s = 0;
    for (std::size_t b = 0; b <= layout.boxes.size(); ++b) {
        for (; s < layout.segments.size() && layout.segments[s].boxesBefore <= int(b); ++s)
            onSegment(layout.segments[s]);
        if (b < layout.boxes.size())
            onBox(layout.boxes[b]);
    }
}

// Appends the picture of one root list whose first column starts at `origin`
// (the top of the root row at origin.y()), columns `gap` pixels apart: the
// root-row line's pieces and every tree, as DrawHeap paints them.
void LayOutList(PictureLayout& layout, const HeapNode* list, QPoint origin, int gap);

// The picture a drawing call makes of the engine's lists: the main list at
// (MainOriginX, MainOriginY) and plan.gap, and with plan.bothLists the second
// list below it at (SecondOriginX, SecondOriginY), both at the wide gap (the
// plan's gap is then not used, as DrawBothHeaps takes none).
PictureLayout LayOut(const CVisualVorant& heap, Picture::Plan plan);

// A device pixel edge for a logical pixel edge at a scale: round(x * scale),
// halves away from zero. A logical rectangle [l, r) becomes the device pixels
// [ScaledEdge(l), ScaledEdge(r)); shared elements therefore meet exactly at
// any scale, and scale 1 and 2 give x and 2x.
int ScaledEdge(int logical, double scale);
