#pragma once

#include "PictureLayout.h"

// The pictures between two pictures of the same heap: the layout before a
// step and the layout after it, blended by node identity (NodeBox::id; keys
// and addresses play no part).
//
// At time t (0..1, linear in time; the motion eases in and out):
//  - a node in both layouts stands on the straight path from its old box to
//    its new one, at the fraction Eased(t) of the way (top-left corner
//    rounded to whole pixels); its key, fill and outline are the old ones
//    before t = 0.5 and the new ones from t = 0.5 on;
//  - a node only before stays in its old box and fades out in the first
//    half (opacity 1 - Eased(2t)); a node only after stands in its new box
//    and fades in in the second half (opacity Eased(2t - 1)): the old look
//    goes and the new one comes at the midpoint, and a frame never holds
//    both, so a cross-fade costs no more than the larger picture;
//  - a line in both layouts (the same fromId and toId) moves both its ends
//    from their old to their new places by Eased(t); a line only before
//    fades out and one only after fades in with the nodes, their ends
//    carried along with the boxes they belong to.
// Elements faded to nothing are left out.
// Everything that leaves is painted first, under the rest; the remainder is
// painted in the after-layout's order. At(0) is exactly `before` and At(1)
// exactly `after` (node pointers cleared), so composing them gives the two
// pictures pixel for pixel.
class LayoutTween {
public:
    LayoutTween() = default;
    LayoutTween(PictureLayout before, PictureLayout after);

    PictureLayout At(double t) const;

    const PictureLayout& Before() const { return m_before; }
    const PictureLayout& After() const { return m_after; }

    // The fraction of the way travelled at time t: ease in and out
    // (QEasingCurve::InOutCubic), 0 at 0, 0.5 at 0.5, 1 at 1; t is clamped.
    static double Eased(double t);
    // Where a box travelling from `from` to `to` stands at the fraction `e`
    // of the way: the top-left corner rounded to whole pixels, the size kept.
    static QRect BoxOnPath(const QRect& from, const QRect& to, double e);

private:
    // Moves `point`, which belongs to the node `id` standing at `from` in
    // `own`, along with that node's box at the fraction `e`.
    QPoint Carried(QPoint point, int id, const PictureLayout& own, double e) const;
    // Node `id`'s box in each layout (null where it has none): what Find
    // gives, looked up in the ids matched once.
    struct Boxes {
        const NodeBox* before;
        const NodeBox* after;
    };
    Boxes BoxesOf(int id) const;

    PictureLayout m_before;
    PictureLayout m_after;
    // The two layouts matched once, since every frame asks the same: each
    // node id (sorted) with its box's index in either layout, and for each
    // line the index of the same line in the other layout (-1: none).
    struct Matched {
        int id;
        int before;
        int after;
    };
    std::vector<Matched> m_ids;
    std::vector<int> m_segmentAfter;  // for each of m_before.segments
    std::vector<int> m_segmentBefore; // for each of m_after.segments
};
