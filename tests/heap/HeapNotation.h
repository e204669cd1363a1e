#pragma once

#include "heap/VisualVorant.h"

#include <QString>
#include <QStringList>
#include <vector>

// Root lists written compactly, for test tables.
//
// A list is its trees from the head, separated by blanks; a tree is
// "degree:key", the key of its root. The other nodes of a tree get the keys
// key + 1, key + 2, ... in depth-first order (children from the highest order
// down), so every tree is in heap order. "-" is the empty list.
//
//   "0:5 1:-3 3:7"   a 0-tree with key 5, a 1-tree rooted at -3, a 3-tree rooted at 7
//
// Nodes come from the engine's CreateNode and are linked exactly as the engine
// links them (child = highest order, prev towards order 0).
HeapNode* MakeList(CVisualVorant& heap, const QString& notation);
HeapNode* MakeTree(CVisualVorant& heap, int degree, int rootKey);

// The degrees of a root list from the head, as "0 1 3" ("-" when empty).
QString Degrees(const HeapNode* head);
// The root keys of a root list from the head, as "5 -3 7" ("-" when empty).
QString RootKeys(const HeapNode* head);
// Every key of a list, sorted ascending.
std::vector<int> AllKeys(const HeapNode* head);
// Every key of both lists of an engine, sorted ascending.
std::vector<int> KeysOfBoth(const CVisualVorant& heap);
int CountNodes(const HeapNode* head);
// Every node of a list, roots and all nodes below them, roots in list order
// each followed by its tree.
std::vector<HeapNode*> AllNodes(HeapNode* head);
// The i-th root from the head (0-based), or null.
HeapNode* RootAt(HeapNode* head, int index);
