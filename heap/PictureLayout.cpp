#include "PictureLayout.h"

#include "VisualVorant.h"

#include <algorithm>
#include <cmath>

namespace {

NodeBox BoxOf(const HeapNode* node, int left, int top)
{
    NodeBox box;
    box.id = node->id;
    box.key = node->key;
    box.fill = node->fillColor;
    box.pen = node->penColor;
    box.penWidth = node->penWidth;
    box.box = QRect(left, top, Picture::BoxWidth, Picture::BoxHeight);
    box.node = node;
    box.minusInfinity = node->minusInfinity;
    return box;
}

// The id of the child of the given order (its degree); 0 when there is none.
int ChildId(const HeapNode* node, int order)
{
    for (const HeapNode* child = node->child; child != nullptr; child = child->prev) {
        if (child->degree == order)
            return child->id;
    }
    return 0;
}

// A node's box, then its subtree (the children's boxes, then the lines from
// the node down to them), then, for a child, its lower siblings to the right.
// `x` is the column the list puts the node in, `y` its row's top.
void LayTree(PictureLayout& layout, int x, int y, const HeapNode* node, int gap)
{
    const int column = Picture::ColumnWidth(gap);

    // A child of order 3 or more stands further left than its place in the
    // child list suggests, making room for the subtrees of its lower siblings.
    // Roots stand where the list puts them.
    const int shift = node->parent != nullptr ? column * Picture::ShiftColumns(node->degree) : 0;
    const int left = x - shift + gap;
    layout.Add(BoxOf(node, left, y));

    if (node->child != nullptr) {
        LayTree(layout, x - shift - column * (node->degree - 1), y + Picture::RowPitch, node->child,
                gap);
        const QPoint start(left + Picture::BoxWidth / 2, y + Picture::BoxHeight);
        for (int order = 0; order < node->degree; ++order) {
            Segment line;
            line.from = start;
            line.to = QPoint(start.x() - column * Picture::ChildColumnsLeft(order),
                             y + Picture::RowPitch);
            line.fromId = node->id;
            line.toId = ChildId(node, order);
            layout.Add(line);
        }
    }

    if (node->parent != nullptr && node->prev != nullptr)
        LayTree(layout, x + column, y, node->prev, gap);
}

} // namespace

const NodeBox* PictureLayout::Find(int id) const
{
    for (const NodeBox& box : boxes) {
        if (box.id == id)
            return &box;
    }
    return nullptr;
}

QRect PictureLayout::Bounds() const
{
    QRect bounds;
    for (const NodeBox& box : boxes) {
        const int outside = std::max(1, box.penWidth) / 2;
        bounds |= box.box.adjusted(-outside, -outside, outside, outside);
    }
    for (const Segment& segment : segments)
        bounds |= QRect(segment.from, segment.to).normalized();
    return bounds;
}

void LayOutList(PictureLayout& layout, const HeapNode* list, QPoint origin, int gap)
{
    const int column = Picture::ColumnWidth(gap);
    const int lineY = origin.y() + Picture::RootLineY;
    int x = origin.x();
    for (const HeapNode* root = list; root != nullptr; root = root->next) {
        const int columns = Picture::TreeColumns(root->degree);
        const int rootColumn = x + column * (columns - 1);
        Segment piece;
        piece.from = QPoint(root->prev != nullptr ? x : x + Picture::FirstStub, lineY);
        piece.to = QPoint(rootColumn + gap, lineY);
        piece.fromId = root->prev != nullptr ? root->prev->id : 0;
        piece.toId = root->id;
        layout.Add(piece);
        LayTree(layout, rootColumn, origin.y(), root, gap);
        x += column * columns;
    }
}

PictureLayout LayOut(const CVisualVorant& heap, Picture::Plan plan)
{
    PictureLayout layout;
    if (plan.bothLists) {
        LayOutList(layout, heap.m_head, {Picture::MainOriginX, Picture::MainOriginY},
                   Picture::WideGap);
        LayOutList(layout, heap.m_second, {Picture::SecondOriginX, Picture::SecondOriginY},
                   Picture::WideGap);
    } else {
        LayOutList(layout, heap.m_head, {Picture::MainOriginX, Picture::MainOriginY}, plan.gap);
    }
    return layout;
}

int ScaledEdge(int logical, double scale)
{
    if (scale == 1)
        return logical; // the window's own scale: no rounding to pay for
    return int(std::lround(logical * scale));
}
