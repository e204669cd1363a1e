#pragma once

#include "heap/VisualVorant.h"

#include <QString>

// Checks the shape rules of a binomial heap on one root list and returns an
// empty string when all hold, otherwise a description of the first violation:
//  - links both ways: the head's prev is null, every next/prev pair is mutual;
//  - parents: roots have none, every child points at its parent;
//  - binomial shape: a node of degree k has children of degrees k-1 .. 0, its
//    `child` the highest, `prev` leading down to degree 0 (prev null there),
//    the highest child's next null, and so 2^k nodes in its tree;
//  - root degrees never decrease along next; `strict`: they strictly increase
//    (no operation under way);
//  - heap order: no key below its parent's;
//  - no degree above `maxDegree`;
//  - no node reached twice (so no cycles, and no node shared between trees).
QString CheckRootList(const HeapNode* head, bool strict, int maxDegree = 4);

// Checks the colour marks of both lists: only roots of the main list carry a
// mark; a fill is grey or red, an outline black width 1 or blue width 2; at
// most one root is red and at most one has the blue outline.
QString CheckMarks(const CVisualVorant& heap);

// Checks that every remembered step position (link cursor, scan minimum, scan
// node) is null or a node that one of the two lists still holds.
QString CheckPositions(const CVisualVorant& heap);
