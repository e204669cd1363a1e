#pragma once

#include "Operation.h"
#include "PictureGeometry.h"
#include "StepRecord.h"

#include <optional>
#include <vector>

class CVisualVorant;
struct HeapNode;

// The operation protocol's list work, without pictures: how an operation
// starts on an engine, what one step does, and the record that says so.
// OperationRun (the live engine, with its pictures) and OperationTimeline (a
// copy, stepped to the end once per operation) are both made of these
// functions, so the two cannot tell different stories.

// What an operation starts from besides the heap shown.
struct OperationInput {
    int count = 10;                         // Union: nodes of the two new random heaps together
    std::optional<int> insertKey;           // Insert: this key instead of a random one
    std::optional<std::vector<int>> secondKeys; // Union: unite the heap shown with these keys'
                                            // heap instead of two new random heaps
    // Insert, Union: unite the two lists as they stand, making no new heap
    // (a caller put the second list in place itself).
    bool listsAsTheyStand = false;
    // DecreaseKey, Delete: the node's id (HeapNode::id) in the main list.
    int nodeId = 0;
    // DecreaseKey: the node's new key, kMinKey .. its key - 1.
    std::optional<int> newKey;
};

enum class StartOutcome {
    Started,
    RefusedEmpty, // delete-minimum of an empty heap
    RefusedFull,  // insert into a heap of 16 nodes
    RefusedNode,  // decrease-key or delete: no such node, or no smaller key in range
};

// One call of the protocol: what it did and which picture shows the result.
struct ProtocolCall {
    StartOutcome outcome = StartOutcome::Started;
    StepRecord record;
    Picture::Plan plan;
};

// Starts `operation` on `heap`: a refused operation changes nothing.
// Random numbers are drawn in the window's order: for a union the main
// heap's keys, then the second heap's; for an insert the new node's key.
ProtocolCall StartOperation(CVisualVorant& heap, Operation operation, const OperationInput& input);

// What a step's record is made of that the step itself changes: noted on
// the engine just before the step.
struct StepWitness {
    std::vector<const HeapNode*> roots; // the main list's roots
    int minKeyBefore = 0;               // the scan's minimum so far
    bool minInfiniteBefore = false;
    int secondTrees = 0;
    int minRootKey = 0;
    int minRootId = 0;
    std::vector<int> degrees; // the main list's roots' degrees
    int cursor = -1;          // the link cursor's index among `roots`; -1 when off the list
    bool minRootInfinite = false;
    // The rising node (decrease-key, delete) and its parent before the step.
    const HeapNode* rising = nullptr;
    int risingKey = 0;
    int risingId = 0;
    bool risingInfinite = false;
    int parentKey = 0;
    int parentId = 0;
    enum class Phase { Scan, Cut, Merge, Link, Rise, ScanStart } phase = Phase::Scan;
};
StepWitness Witness(const CVisualVorant& heap, Operation operation);

// The record of step `step` (1, 2, ...) of `operation`, from what was noted
// before it and the engine after it.
StepRecord Describe(const StepWitness& before, const CVisualVorant& after, Operation operation,
                    int step, bool finished);

// One step of `operation` without a picture: the engine's own list work
// (CVisualVorant::Advance*), its record and the plan of the picture the
// drawing stepper would draw.
ProtocolCall AdvanceOperation(CVisualVorant& heap, Operation operation, int step);
