/*
 * Blends two layouts of a heap into the frames between them. The constructor does the matching
 * once: boxes by node id, lines by the ids at their ends, both kept as indices into the two stored
 * layouts. At then builds a frame in two passes, first the elements that leave, taken from the old
 * layout, then those that stay or arrive, taken from the new one. Boxes and the line ends tied to
 * them get their places from the same BoxOnPath, so lines stay attached to moving boxes.
 */
#include "LayoutTween.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace {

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

// The index of the first of `layout`'s lines with the same ends, or -1.
int FindSegment(const PictureLayout& layout, const Segment& like)
{
    for (std::size_t i = 0; i < layout.segments.size(); ++i) {
        if (SameEnds(layout.segments[i], like))
            return int(i);
    }
    return -1;
}

// The index of the box Find gives for `id` in `layout`, or -1.
int IndexOf(const PictureLayout& layout, int id)
{
    const NodeBox* box = layout.Find(id);
    return box != nullptr ? int(box - layout.boxes.data()) : -1;
}

// The element's index in `elements`, of which it is one.
template <class T> std::size_t IndexIn(const std::vector<T>& elements, const T& element)
{
    // Counts by address, so `element` has to be a reference into the vector itself; for a copy the
    // difference would mean nothing.
    return std::size_t(&element - elements.data());
}

PictureLayout Detached(PictureLayout layout)
{
    // Boxes are matched by id, so the tween needs no node pointers and keeps none that a later
    // change to the heap could leave dangling.
    for (NodeBox& box : layout.boxes)
        box.node = nullptr;
    return layout;
}

} // namespace

LayoutTween::LayoutTween(PictureLayout before, PictureLayout after)
    : m_before(Detached(std::move(before))), m_after(Detached(std::move(after)))
{
    // An id in both layouts is pushed twice here and reduced to one entry by the sort and unique
    // below. Old ids 1, 2 and new ids 2, 3, in that order, end as {1, 0, -1}, {2, 1, 0}, {3, -1,
    // 1}. Indices, unlike pointers, stay right when the tween is copied or moved.
    for (const PictureLayout* layout : {&m_before, &m_after}) {
        for (const NodeBox& box : layout->boxes)
            m_ids.push_back({box.id, -1, -1});
    }
    auto byId = [](const Matched& a, const Matched& b) { return a.id < b.id; };
    std::sort(m_ids.begin(), m_ids.end(), byId);
    m_ids.erase(std::unique(m_ids.begin(), m_ids.end(),
                            [](const Matched& a, const Matched& b) { return a.id == b.id; }),
                m_ids.end());
    for (Matched& matched : m_ids) {
        matched.before = IndexOf(m_before, matched.id);
        matched.after = IndexOf(m_after, matched.id);
    }
    for (const Segment& segment : m_before.segments)
        m_segmentAfter.push_back(FindSegment(m_after, segment));
    for (const Segment& segment : m_after.segments)
        m_segmentBefore.push_back(FindSegment(m_before, segment));
}

LayoutTween::Boxes LayoutTween::BoxesOf(int id) const
{
    // The binary search relies on the constructor having sorted m_ids.
    const auto at = std::lower_bound(m_ids.begin(), m_ids.end(), id,
                                     [](const Matched& m, int key) { return m.id < key; });
    if (at == m_ids.end() || at->id != id)
        return {nullptr, nullptr};
    return {at->before < 0 ? nullptr : &m_before.boxes[std::size_t(at->before)],
            at->after < 0 ? nullptr : &m_after.boxes[std::size_t(at->after)]};
}

double LayoutTween::Eased(double t)
{
    static const QEasingCurve curve(QEasingCurve::InOutCubic);
    // The clamp lets At pass 2t and 2t - 1 as they come: outside 0..1 they count as 0 or 1.
    return curve.valueForProgress(std::clamp(t, 0.0, 1.0));
}

QRect LayoutTween::BoxOnPath(const QRect& from, const QRect& to, double e)
{
    return QRect(Lerp(from.topLeft(), to.topLeft(), e), to.size());
}

QPoint LayoutTween::Carried(QPoint point, int id, const PictureLayout& own, double e) const
{
    const auto [before, after] = BoxesOf(id);
    if (id == 0 || before == nullptr || after == nullptr)
        return point; // the list's start, or a box that stays where it is
    // `own` is told apart by address, so it must be m_before or m_after itself. For a box going
    // from x = 10 to x = 50, the corner is at 20 when e = 0.25: an old line end at 15 moves to 25,
    // and a new one at 55 also to 25.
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
    // At t = 0.25, e is 0.0625, out 0.5 and in 0; at t = 0.75, e is 0.9375, out 0 and in 0.5. At t
    // = 0.5 both out and in are 0, so that frame holds only what the two pictures share.
    const double out = 1 - Eased(2 * t);
    const double in = Eased(2 * t - 1);
    PictureLayout frame;
    frame.boxes.reserve(m_before.boxes.size() + m_after.boxes.size());
    frame.segments.reserve(m_before.segments.size() + m_after.segments.size());

    // What leaves, under everything else.
    ForEachInPaintOrder(
        m_before,
        [&](const NodeBox& box) {
            if (BoxesOf(box.id).after != nullptr)
                return;
            if (out == 0)
                return;
            NodeBox faded = box;
            faded.opacity = box.opacity * out;
            frame.Add(faded);
        },
        [&](const Segment& segment) {
            if (out == 0 || m_segmentAfter[IndexIn(m_before.segments, segment)] >= 0)
                return;
            Segment faded = segment;
            faded.from = Carried(segment.from, segment.fromId, m_before, e);
            faded.to = Carried(segment.to, segment.toId, m_before, e);
            faded.opacity = segment.opacity * out;
            frame.Add(faded);
        });

    // What stays or arrives, in the new picture's order.
    ForEachInPaintOrder(
        m_after,
        [&](const NodeBox& box) {
            const NodeBox* old = BoxesOf(box.id).before;
            if (old == nullptr) {
                if (in == 0)
                    return;
                NodeBox faded = box;
                faded.opacity = box.opacity * in;
                frame.Add(faded);
                return;
            }
            // The look switches at the midpoint, opacity included; only the place is blended, and
            // BoxOnPath gives the new size from the start.
            NodeBox moving = t < 0.5 ? *old : box;
            moving.box = BoxOnPath(old->box, box.box, e);
            frame.Add(moving);
        },
        [&](const Segment& segment) {
            Segment moving = segment;
            if (const int index = m_segmentBefore[IndexIn(m_after.segments, segment)]; index >= 0) {
                const Segment* old = &m_before.segments[std::size_t(index)];
                // Each end rides on its box, its place on the box blended
                // from the old picture's to the new one's.
                auto end = [&](QPoint from, QPoint to, int id) {
                    const auto [a, b] = BoxesOf(id);
                    if (id == 0 || a == nullptr || b == nullptr)
                        return Lerp(from, to, e);
                    // The box's corner and the end's offset from it are rounded separately: with
                    // offsets 5 before and 15 after, at e = 0.5 the end is 10 from wherever the
                    // box stands.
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
