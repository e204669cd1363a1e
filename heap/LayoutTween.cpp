/*
 * Builds the frame shown at time t between two layouts, pairing boxes by id and lines by the ids
 * of their two ends. At goes through the old layout first, adding only what has no partner in the
 * new one, then through the new layout for everything that stays or arrives. One eased fraction
 * drives all movement; two more, each confined to half of the time, drive the fading.
 */
#include "LayoutTween.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero: from 10 to 15 at 0.5 is 12.5, which gives
// 13.
int Lerp(int from, int to, double e)
{
    return int(std::lround(from + (to - from) * e));
}

QPoint Lerp(QPoint from, QPoint to, double e)
{
    return {Lerp(from.x(), to.x(), e), Lerp(from.y(), to.y(), e)};
}

bool SameEnds(const Segment& a, const Segment& b)
{
    return a.fromId == b.fromId && a.toId == b.toId;
}

const Segment* FindSegment(const PictureLayout& layout, const Segment& like)
{
    for (const Segment& segment : layout.segments) {
        if (SameEnds(segment, like))
            return &segment;
    }
    return nullptr;
}

// Works on its own copy, so the caller's layout keeps its node pointers, while the frames built
// from the stored one cannot lead to a node that is gone.
PictureLayout Detached(PictureLayout layout)
{
    for (NodeBox& box : layout.boxes)
        box.node = nullptr;
    return layout;
}

} // namespace

LayoutTween::LayoutTween(PictureLayout before, PictureLayout after)
    : m_before(Detached(std::move(before))), m_after(Detached(std::move(after)))
{
}

double LayoutTween::Eased(double t)
{
    // The clamp matters inside At, which passes 2t and 2t - 1: these leave 0..1 for half of the
    // time, and the clamp holds each fade at its end value.
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

QRect LayoutTween::BoxOnPath(const QRect& from, const QRect& to, double e)
{
    // Only the corner is blended. The size is the target's from the first frame on.
    return QRect(Lerp(from.topLeft(), to.topLeft(), e), to.size());
}

QPoint LayoutTween::Carried(QPoint point, int id, const PictureLayout& own, double e) const
{
    const NodeBox* before = m_before.Find(id);
    const NodeBox* after = m_after.Find(id);
    if (id == 0 || before == nullptr || after == nullptr)
        return point; // the list's start, or a box that stays where it is
    // The picture is told by address, so own must be m_before or m_after itself; a copy would
    // count as the new one. The point keeps its offset from its box: with a box going from x 0 to
    // 100 and e 0.5, an old point at 10 and a new one at 110 both come to 60.
    const NodeBox* mine = &own == &m_before ? before : after;
    return point + BoxOnPath(before->box, after->box, e).topLeft() - mine->box.topLeft();
}

PictureLayout LayoutTween::At(double t) const
{
    if (t <= 0)
        return m_before;
    if (t >= 1)
        return m_after;
    const double e = Eased(t);
    // The fades do not overlap: at t = 0.25 out is 0.5 and in is 0, at t = 0.75 out is 0 and in is
    // 0.5, and at the midpoint both are 0.
    const double out = 1 - Eased(2 * t);
    const double in = Eased(2 * t - 1);
    PictureLayout frame;

    // What leaves, under everything else.
    ForEachInPaintOrder(
        m_before,
        [&](const NodeBox& box) {
            // A box found in both layouts is left to the second pass, so it is added once.
            if (m_after.Find(box.id) != nullptr)
                return;
            if (out == 0)
                return;
            NodeBox faded = box;
            faded.opacity = box.opacity * out;
            frame.Add(faded);
        },
        [&](const Segment& segment) {
            if (out == 0 || FindSegment(m_after, segment) != nullptr)
                return;
            Segment faded = segment;
            // A vanishing line may join boxes that stay and move, so its ends follow them while it
            // fades.
            faded.from = Carried(segment.from, segment.fromId, m_before, e);
            faded.to = Carried(segment.to, segment.toId, m_before, e);
            faded.opacity = segment.opacity * out;
            frame.Add(faded);
        });

    // What stays or arrives, in the new picture's order.
    ForEachInPaintOrder(
        m_after,
        [&](const NodeBox& box) {
            const NodeBox* old = m_before.Find(box.id);
            if (old == nullptr) {
                if (in == 0)
                    return;
                NodeBox faded = box;
                faded.opacity = box.opacity * in;
                frame.Add(faded);
                return;
            }
            // The look is taken whole from one picture and switches at the midpoint; only the
            // position is blended.
            NodeBox moving = t < 0.5 ? *old : box;
            moving.box = BoxOnPath(old->box, box.box, e);
            frame.Add(moving);
        },
        [&](const Segment& segment) {
            // Starts from the new segment, so only the ends and the opacity set below differ from
            // the new picture.
            Segment moving = segment;
            if (const Segment* old = FindSegment(m_before, segment)) {
                // Each end rides on its box, its place on the box blended
                // from the old picture's to the new one's.
                auto end = [&](QPoint from, QPoint to, int id) {
                    const NodeBox* a = m_before.Find(id);
                    const NodeBox* b = m_after.Find(id);
                    if (id == 0 || a == nullptr || b == nullptr)
                        return Lerp(from, to, e);
                    // The box's corner and the end's offset from it are blended separately. If the
                    // box goes from x 0 to 100 and the end from 10 to 120, the offsets are 10 and
                    // 20, and at 0.5 the end stands at 50 + 15 = 65.
                    return BoxOnPath(a->box, b->box, e).topLeft() +
                           Lerp(from - a->box.topLeft(), to - b->box.topLeft(), e);
                };
                moving.from = end(old->from, segment.from, segment.fromId);
                moving.to = end(old->to, segment.to, segment.toId);
                moving.opacity = old->opacity + (segment.opacity - old->opacity) * e;
            } else {
                if (in == 0)
                    return;
                moving.from = Carried(segment.from, segment.fromId, m_after, e);
                moving.to = Carried(segment.to, segment.toId, m_after, e);
                moving.opacity = segment.opacity * in;
            }
            frame.Add(moving);
        });
    return frame;
}
