#pragma once

#include "heap/VisualVorant.h"

#include <QString>

// Checks the shape rules of a binomial heap (links both ways, parents, binomial
// shapes and child order, degrees along the root list, heap order) on one root
// list. Returns an empty string when all hold, otherwise a description of the
// first violation found. `strict`: degrees must strictly increase along the
// roots (no operation under way); otherwise they must never decrease.
QString CheckRootList(const HeapNode* head, bool strict);
