#pragma once

#include "Colors.h"

// One node of a binomial tree. Field order is part of the contract.
//  - In a root list `next`/`prev` link the roots (degrees never decreasing along
//    `next`); in a child list they link siblings, `next` towards higher degree.
//  - `child` is the child of highest degree; `parent` is null for a root.
//  - `id` names the node for its whole life, across steps and across a restore
//    of a saved state (which makes new nodes with the saved ids): 1, 2, ... in
//    the order the engine created them; 0 for a node made outside the engine.
//    A rising key (decrease-key, delete of a node) exchanges places with its
//    parent's key as the textbook does; the id, the mark and the colours go
//    with the key, so an id names one key's journey through the tree.
//  - `minusInfinity`: the delete of this node made its key smaller than every
//    key. A mark of its own, not a key value: `key` keeps the node's key.
struct HeapNode {
    int degree;
    int key;
    COLORREF fillColor;
    COLORREF penColor;
    HeapNode* next;
    HeapNode* prev;
    HeapNode* child;
    HeapNode* parent;
    int penWidth;
    int id = 0;
    bool minusInfinity = false;
};
