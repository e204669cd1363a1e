/*
 * Flattens an engine's nodes into an array where indices stand for pointers, and builds new nodes
 * from it. Capture lets Add list both root lists in m_sources; a node's place there is its index,
 * and IndexOf translates every link and remembered position into it. RestoreInto goes the other
 * way, from index to new node, so shape and stepper positions come back together.
 */
#include "HeapSnapshot.h"

#include <algorithm>
#include <cassert>

// A linear search, so Capture takes time quadratic in the number of nodes. Null becomes -1, which
// RestoreInto turns back into null.
int HeapSnapshot::IndexOf(const HeapNode* node) const
{
    if (node == nullptr)
        return -1;
    const auto at = std::find(m_sources.begin(), m_sources.end(), node);
    assert(at != m_sources.end() && "a remembered position outside both lists");
    return at == m_sources.end() ? -1 : int(at - m_sources.begin());
}

std::vector<int> HeapSnapshot::DegreesFrom(int root) const
{
    std::vector<int> degrees;
    // Follows next from the given root, so a list that is absent (-1) gives an empty vector.
    for (int i = root; i >= 0; i = m_nodes[std::size_t(i)].next)
        degrees.push_back(m_nodes[std::size_t(i)].degree);
    return degrees;
}

// Records `node`, its subtree and the siblings after it along next (roots) or
// prev (children, towards lower order).
void HeapSnapshot::Add(const HeapNode* node)
{
    // A node's child pointer leads to the sibling of highest degree, so the others are reached
    // through prev: under a root of degree 3 the visit goes 2, 1, 0. Roots are entered at the
    // list's head and followed by next.
    for (; node != nullptr; node = node->parent != nullptr ? node->prev : node->next) {
        m_sources.push_back(node);
        Add(node->child);
    }
}

HeapSnapshot HeapSnapshot::Capture(const CVisualVorant& heap)
{
    HeapSnapshot s;
    s.Add(heap.m_head);
    s.Add(heap.m_second);
    s.m_nodes.reserve(s.m_sources.size());
    // Both lists must be fully recorded before this loop, because a node's links may point to
    // nodes recorded after it.
    for (const HeapNode* n : s.m_sources) {
        s.m_nodes.push_back({n->id, n->key, n->degree, n->fillColor, n->penColor, n->penWidth,
                             n->minusInfinity, s.IndexOf(n->next), s.IndexOf(n->prev), s.IndexOf(n->child),
                             s.IndexOf(n->parent)});
    }
    s.m_head = s.IndexOf(heap.m_head);
    s.m_second = s.IndexOf(heap.m_second);
    s.m_linkCursor = s.IndexOf(heap.m_linkCursor);
    s.m_linkCursorSet = heap.m_linkCursorSet;
    s.m_scanMin = s.IndexOf(heap.m_scanMin);
    s.m_scanNode = s.IndexOf(heap.m_scanNode);
    s.m_scanSet = heap.m_scanSet;
    s.m_unionState = heap.m_unionState;
    s.m_deleteMinState = heap.m_deleteMinState;
    s.m_rising = s.IndexOf(heap.m_rising);
    s.m_deleteState = heap.m_deleteState;
    // The defaulted comparison covers this vector too: addresses left in it would make snapshots
    // of equal heaps differ.
    s.m_sources.clear();
    return s;
}

void HeapSnapshot::RestoreInto(CVisualVorant& heap) const
{
    heap.ReplaceList(heap.m_head, nullptr);
    heap.ReplaceList(heap.m_second, nullptr);

    // All nodes are made first and linked in a second pass, since an index may refer to a node
    // further on in the array.
    std::vector<HeapNode*> made(m_nodes.size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& n = m_nodes[i];
        // The values go in by position, in HeapNode's field order. Several neighbours share a
        // type, so a reordered field could still compile and land in the wrong place.
        made[i] = new HeapNode{n.degree,  n.key,   n.fill,  n.pen,      nullptr,
                               nullptr,   nullptr, nullptr, n.penWidth, n.id, n.minusInfinity};
    }
    const auto at = [&](int index) { return index < 0 ? nullptr : made[std::size_t(index)]; };
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        made[i]->next = at(m_nodes[i].next);
        made[i]->prev = at(m_nodes[i].prev);
        made[i]->child = at(m_nodes[i].child);
        made[i]->parent = at(m_nodes[i].parent);
    }
    // From here the new nodes belong to the heap's lists; the vector held only their addresses and
    // frees nothing.
    heap.m_head = at(m_head);
    heap.m_second = at(m_second);
    heap.m_linkCursor = at(m_linkCursor);
    heap.m_linkCursorSet = m_linkCursorSet;
    heap.m_scanMin = at(m_scanMin);
    heap.m_scanNode = at(m_scanNode);
    heap.m_scanSet = m_scanSet;
    heap.m_unionState = m_unionState;
    heap.m_deleteMinState = m_deleteMinState;
    heap.m_rising = at(m_rising);
    heap.m_deleteState = m_deleteState;
}
