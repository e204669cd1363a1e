#pragma once

#include "VisualVorant.h"

#include <vector>

// A copy of an engine's whole state: both root lists (every node's id, key,
// degree, colours and links) and the steppers' remembered positions and
// states. It holds no pointer into the engine, so it stays valid whatever
// happens to the nodes it was taken from.
class HeapSnapshot {
public:
    static HeapSnapshot Capture(const CVisualVorant& heap);

    // Replaces both lists of `heap` with new nodes equal to the saved ones
    // (same ids, keys, colours and shape) and restores the step state, so that
    // the steppers continue exactly as they would have from the saved moment.
    void RestoreInto(CVisualVorant& heap) const;

    int NodeCount() const { return int(m_nodes.size()); }
    // The degrees of the main list's roots and of the second list's, in list
    // order (left to right in the picture).
    std::vector<int> RootDegrees() const { return DegreesFrom(m_head); }
    std::vector<int> SecondDegrees() const { return DegreesFrom(m_second); }
    friend bool operator==(const HeapSnapshot&, const HeapSnapshot&) = default;

private:
    struct Node {
        int id = 0;
        int key = 0;
        int degree = 0;
        COLORREF fill = 0;
        COLORREF pen = 0;
        int penWidth = 0;
        bool minusInfinity = false;
        // Indices into m_nodes, -1 for none.
        int next = -1;
        int prev = -1;
        int child = -1;
        int parent = -1;
        friend bool operator==(const Node&, const Node&) = default;
    };

    int IndexOf(const HeapNode* node) const;
    std::vector<int> DegreesFrom(int root) const;
    void Add(const HeapNode* node);

    std::vector<Node> m_nodes;
    std::vector<const HeapNode*> m_sources; // only while capturing
    int m_head = -1;
    int m_second = -1;
    int m_linkCursor = -1;
    bool m_linkCursorSet = false;
    int m_scanMin = -1;
    int m_scanNode = -1;
    bool m_scanSet = false;
    int m_unionState = 1;
    int m_deleteMinState = 1;
    int m_rising = -1;
    int m_deleteState = 1;
};
