#pragma once

#include "Operation.h"

#include <QString>
#include <optional>
#include <vector>

// A textbook heap: keys that, inserted one by one into an empty heap
// (CVisualVorant::KeysHeap), give a heap on which `operation` shows something
// worth seeing.
struct HeapExample {
    QString name;                               // short, for a menu; translated
    Operation operation = Operation::FindMin;   // the operation it is made for
    std::vector<int> heapKeys;                  // the heap shown: 1..16 keys
    std::optional<std::vector<int>> secondKeys; // Union: the heap united with it;
                                                // both together at most 16 keys
};

// The examples in menu order, names in the current language. Keys are within
// kMinKey..kMaxKey and distinct within each example, so every minimum is unique.
std::vector<HeapExample> HeapExamples();
