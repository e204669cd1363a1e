#pragma once

#include <QPoint>

// Where a picture stands on an image or a screen: logical pixel edge x of the
// picture lands on device pixel edge round(x * scale) + offset.x (y alike).
// A view's own scale and no offset, unless the view magnifies its picture
// (HeapView::SetPictureExtent).
struct PicturePlacement {
    double scale = 1;
    QPoint offset; // device pixels
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};

// The picture's pixel geometry. Boxes stand on a grid of columns: each column is
// `gap` blank pixels followed by a box, and rows are a fixed pitch apart.
namespace Picture {
inline constexpr int WideGap = 57;     // the usual blank space in front of a box
inline constexpr int NarrowGap = 44;   // for the nine-column list of a 15 + 1 insertion
inline constexpr int NarrowColumns = 9;
inline constexpr int BoxWidth = 57;
inline constexpr int BoxHeight = 20;
inline constexpr int RowPitch = 40;
inline constexpr int TextTop = 2;      // key text starts this far below the box's top
inline constexpr int TextBottom = 40;  // bottom of the key text's clip rectangle, from the box's top
inline constexpr int RootLineY = 10;   // root-row line, below the top of the root row
inline constexpr int FirstStub = 10;   // the first root's line starts this far right of the origin
inline constexpr int MainOriginX = 0;
inline constexpr int MainOriginY = 5;
inline constexpr int SecondOriginX = 0;
inline constexpr int SecondOriginY = 205;
// Keys are written in this face at this size in pixels, in one colour without
// smoothing or kerning: three characters fill about a third of a box.
inline constexpr const char* KeyFontFamily = "Liberation Sans";
inline constexpr int KeyFontPixels = 12;

constexpr int ColumnWidth(int gap) { return gap + BoxWidth; }
// Columns a tree of the given order takes: 1, 1, 2, 4, 8 for orders 0 to 4.
constexpr int TreeColumns(int degree) { return degree <= 0 ? 1 : 1 << (degree - 1); }
// How far left of its parent's column a child of the given order stands:
// 0, 1, 2, 4 columns for orders 0 to 3, so the children's subtrees fill the
// columns at and left of the parent's without overlapping.
constexpr int ChildColumnsLeft(int order) { return order <= 2 ? order : 4; }
// How far left a non-root node of the given order moves from the column its
// parent's child list gives it, together with its subtree: 1 column for order
// 3, 2 for order 4, none below.
constexpr int ShiftColumns(int degree) { return degree >= 3 ? degree - 2 : 0; }

// Which drawing call a picture comes from: the main list alone at `gap`
// (DrawHeap), or both lists at the wide gap (DrawBothHeaps).
struct Plan {
    bool bothLists = false;
    int gap = WideGap;
    friend bool operator==(const Plan&, const Plan&) = default;
};
} // namespace Picture
