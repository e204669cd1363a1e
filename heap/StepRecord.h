#pragma once

#include "Operation.h"

// What one call of the operation protocol did (the start of an operation or
// one step), in terms a narrator can put into words and later features can
// follow. Keys are the nodes' keys; ids are the nodes' stable ids (HeapNode::id),
// 0 where the field does not apply.
struct StepRecord {
    enum class Kind {
        // The operation's first picture (step 0). FindMin/DeleteMin: `key` and
        // `nodeId` are the first root's, marked as the minimum so far
        // (`hasNode` false on an empty heap). Insert: `key` is the node to be
        // inserted. Union: `mainNodes` and `secondNodes` are the two heaps' sizes.
        // DecreaseKey: the node `nodeId` took the key `key` instead of `oldKey`.
        // Delete: the node `key` (`nodeId`) is marked minus infinity
        // (`infinite`). Both: `hasParent`, `parentKey` as for Exchange.
        Start,
        // The scan moved its outline to the next root `key` (`nodeId`); `minKey`
        // was the minimum before this step; `newMinimum` when the root became it.
        ScanMove,
        // The scan passed the last root. `hasNode`: a minimum exists, its key
        // `key` and id `nodeId`. For FindMin the operation ends here.
        ScanEnd,
        // The minimum root `key` was removed; its `subtrees` children (0..4)
        // became the second list.
        Cut,
        // The second list's `secondTrees` trees were merged into the main list
        // by degree.
        Merge,
        // Two trees of degree `degree` were linked: root `topKey` (`topId`) stays
        // on top, `belowKey` (`belowId`) is hung below it; `tie` when the keys
        // are equal (the tree nearer the end stays on top). Before the link the
        // link cursor moved on past `movedOn` roots whose next root differs in
        // degree; `firstStays`: the first root of the pair stayed on top (its key
        // was the smaller); `skippedFirst`: the cursor stood on the second of three trees
        // of one degree (the previous link left it there), so the first of
        // them was skipped; `threeAfter`: the link left three trees of degree
        // `degree` + 1 side by side, and the cursor moved past the first.
        Link,
        // A link step found no two roots of equal degree: nothing was linked.
        NoLink,
        // Decrease-key, delete: the rising key `key` (`nodeId`; `infinite` for
        // a delete's mark) was below its parent's key `topKey` (`topId`); the
        // two keys exchanged places, the parent's key one row down. After it
        // the rising key's parent is `parentKey` (`hasParent`; none at a root).
        Exchange,
        // Decrease-key: the rising key `key` (`nodeId`) is not below its
        // parent's `parentKey` (`hasParent`; none at a root): nothing moved,
        // the heap order holds.
        OrderHolds,
        // Delete: the marked node is a root; delete-minimum's scan starts, the
        // first root `key` (`nodeId`, `infinite`) the minimum so far.
        ScanStart,
    };

    Kind kind = Kind::Start;
    Operation operation = Operation::FindMin;
    int step = 0;          // 0 for Start, then 1, 2, ...
    bool finished = false; // this call finished the operation

    bool hasNode = false;
    int key = 0;
    int nodeId = 0;
    int minKey = 0;
    bool newMinimum = false;
    int subtrees = 0;
    int secondTrees = 0;
    int degree = 0;
    int topKey = 0;
    int topId = 0;
    int belowKey = 0;
    int belowId = 0;
    bool tie = false;
    int movedOn = 0;
    bool firstStays = false;
    bool skippedFirst = false;
    bool threeAfter = false;
    int oldKey = 0;
    bool infinite = false;    // the node named by key/nodeId carries the delete's mark
    bool minInfinite = false; // the scan's minimum so far (minKey) carries it
    bool hasParent = false;
    int parentKey = 0;
    int mainNodes = 0;   // nodes in the main list after the call
    int secondNodes = 0; // nodes in the second list after the call
    int mainTrees = 0;   // roots of the main list after the call

    friend bool operator==(const StepRecord&, const StepRecord&) = default;
};
