#pragma once

#include "Colors.h"

// One node of a binomial tree. Field order is part of the contract.
//  - In a root list `next`/`prev` link the roots (degrees never decreasing along
//    `next`); in a child list they link siblings, `next` towards higher degree.
//  - `child` is the child of highest degree; `parent` is null for a root.
//  - `id` names the node for its whole life, across steps and across a restore
//    of a saved state (which makes new nodes with the saved ids): 1, 2, ... in
//    the order the engine created them; 0 for a node made outside the engine.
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
};
