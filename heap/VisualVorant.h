#pragma once

#include "HeapNode.h"
#include "PictureGeometry.h"

#include <QString>
#include <functional>
#include <vector>

class CDC;
struct CRect;
struct CSize;
struct PictureLayout;

// The binomial heap engine: two root lists, the primitives that change them,
// the steppers that run an operation one visible step at a time, and the
// picture of both lists.
//
// Ownership: the engine owns every node reachable from m_head and m_second.
// Assign the lists through ReplaceList so that replaced nodes are released and
// no remembered step position is left pointing at them; the destructor
// releases whatever both lists still hold. Direct assignment to the public
// heads stays possible for code that manages the nodes itself (tests).
class CVisualVorant {
public:
    CVisualVorant() = default;
    CVisualVorant(const CVisualVorant&) = delete;
    CVisualVorant& operator=(const CVisualVorant&) = delete;
    virtual ~CVisualVorant();

    HeapNode* m_second = nullptr; // second root list: inserted node, other heap, or cut children
    HeapNode* m_head = nullptr;   // main root list, the heap shown

    // --- nodes and random heaps ---------------------------------------------
    // A node of no list with ordinary colours and the next id.
    HeapNode* CreateNode(int degree, int key);
    // The heap that inserting `keys` one by one, in order, into an empty heap
    // gives: each key a one-node heap merged into the heap and linked until no
    // two roots share a degree (equal keys follow LinkPair's rule). Returns its
    // root list, owned by the caller until stored with ReplaceList. Leaves both
    // lists and the step state as they were.
    HeapNode* KeysHeap(const std::vector<int>& keys);
    // Nodes in a root list, all trees whole.
    static int NodeCount(const HeapNode* list);
    // A binomial tree of order k with random keys in -99..99, keys drawn depth
    // first; on equal keys the subtree built second becomes the root.
    HeapNode* RandomTree(int k);
    // A root list of exactly `count` nodes (0..16), lowest order at the head.
    HeapNode* RandomHeap(int count);
    static int LogBase(int base, int x);
    // Picture columns that the main list needs: 1, 1, 2, 4, 8 per tree of order 0..4.
    int SlotCount() const;

    // Releases every node of the list in `slot` (m_head or m_second): all its
    // trees, whole. Forgets (nulls) any remembered step position on a released
    // node, then stores `replacement` in `slot`. Storing the list already there
    // releases nothing.
    void ReplaceList(HeapNode*& slot, HeapNode* replacement);

    // Finishes the list work of an abandoned operation without drawing: a
    // rising key rises to its place (a delete's marked node rises to the root
    // and is removed with its children becoming the second list), merges
    // the second list into the main list, then links until no two roots share a
    // degree. Leaves a valid heap of all nodes (but a deleted one), an empty
    // second list, no scan or rise marks and the link cursor and the scan at
    // the head; a delete stands at its links.
    void Consolidate();

    // --- root-list primitives (none of them draws or changes a colour) --------
    // The first root from the head with the smallest key; null for an empty list.
    HeapNode* FindMinRoot() const;
    // Takes that root out of the main list and releases it; its children, from
    // order 0 up, become the second list (releasing any second list still
    // there). No remembered position is left on the released root.
    void CutMinRoot();
    // Moves every tree of the second list into the main list, each in front of
    // the first root not of lower degree; the second list ends empty.
    void MergeRootLists();
    // reset: the link cursor goes to the head; returns false. Otherwise links at
    // most one pair of neighbouring equal-degree roots, from the cursor on, and
    // returns true once no such pair is left (after the last link, or at once).
    bool LinkStep(bool reset);
    // Hangs the root `tree` below `root` as its child of highest degree.
    void LinkTrees(HeapNode* tree, HeapNode* root);

    // --- operation steppers (reset: false and nothing drawn; otherwise one step,
    // one drawing, true with the step that finishes the operation) -------------
    // Each drawing stepper is its Reset or Advance function below followed by
    // one drawing of the plan the advance names, so a copy of the engine
    // stepped by Advance alone goes through exactly the same lists and states.
    // One step of the scan for the minimum root, without drawing: the blue
    // outline moves to the next root, the red fill to it if its key is smaller.
    // True once the scan has passed the last root. reset: clears both marks and
    // starts the scan at the head; returns false.
    bool MinScanStep(bool reset);
    bool StepFindMin(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize);
    bool StepDeleteMin(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize);
    bool StepUnion(bool reset, CDC& dc, const CRect& frame, const CSize& frameSize);

    // The steppers' list work without a picture: one step, and which drawing
    // call the drawing stepper makes after it.
    struct Advanced {
        bool finished = false;
        Picture::Plan plan;
    };
    Advanced AdvanceFindMin();
    Advanced AdvanceDeleteMin();
    Advanced AdvanceUnion();
    // The steppers' reset (their reset: true call).
    void ResetFindMin();
    void ResetDeleteMin();
    void ResetUnion();

    // --- decrease-key and delete of one node (no drawing) --------------------
    // The picture's walk of the main list: roots from the head, each root
    // followed by its tree depth first, children from the highest order down
    // (left to right in the picture). The first node with this key / id on
    // that walk; null when none has it.
    HeapNode* NodeWithKey(int key) const;
    HeapNode* NodeWithId(int id) const;
    // The heap's key order with the delete's mark: a node marked minus
    // infinity is below every node without the mark; otherwise by key.
    static bool KeyBelow(const HeapNode* a, const HeapNode* b);
    // The first picture of decrease-key: `node` (of the main list) takes the
    // smaller `key` and the rising mark. Forgets any earlier rise.
    void StartDecreaseKey(HeapNode* node, int key);
    // The first picture of delete: `node` (of the main list) is marked minus
    // infinity and rises; the delete-minimum steps follow once it is a root.
    void StartDelete(HeapNode* node);
    // One exchange of the rising key with its parent's, when the parent's key
    // is strictly above it (KeyBelow): the two nodes exchange key, id, mark
    // and colours, and the rise goes on from the parent's place. Returns true
    // when it exchanged; false, changing nothing, when the order holds there
    // (no parent, or the parent's key not above).
    bool RiseStep();
    // True when the rising key's order with its parent holds (or none rises).
    bool RiseDone() const;
    // Decrease-key's step: one exchange; finished once the order holds (a step
    // that finds it holding at once finishes without exchanging).
    Advanced AdvanceDecreaseKey();
    // Delete's step: an exchange while the marked node has a parent; then the
    // scan's start at the first root; then AdvanceDeleteMin's steps.
    Advanced AdvanceDelete();
    // The window's end of an operation: clears the rising mark (the scan's
    // marks are MinScanStep(true)'s).
    void EndRise();
    // The node the rise stands at (null when none rises).
    HeapNode* Rising() const { return m_rising; }
    // Delete's phase: 1 rise, 2 the scan's start next, 3 delete-minimum's steps.
    int DeleteState() const { return m_deleteState; }

    // --- picture ------------------------------------------------------------
    // Both calls paint LayOut(*this, plan) (PictureLayout.h) at scale 1; the
    // same layout gives the picture at other scales, as SVG and hit-testing.
    // Composes m_head alone (origin 0, 5) off-screen and copies the image into
    // the frame's interior, (left + 1, top + 1) to (right - 2, bottom - 2).
    void DrawHeap(CDC& dc, const CRect& frame, const CSize& frameSize, int gap);
    // The same with m_second below it (origin 0, 205), both at the wide gap.
    void DrawBothHeaps(CDC& dc, const CRect& frame, const CSize& frameSize);
    // DrawHeap at plan.gap, or DrawBothHeaps with plan.bothLists.
    void Draw(CDC& dc, const CRect& frame, const CSize& frameSize, Picture::Plan plan);
    static QString KeyText(int key);

    // --- step state, readable for tests and the invariant checker ------------
    HeapNode* LinkCursor() const { return m_linkCursor; }
    HeapNode* ScanMin() const { return m_scanMin; }
    HeapNode* ScanNode() const { return m_scanNode; }
    int UnionState() const { return m_unionState; }
    int DeleteMinState() const { return m_deleteMinState; }

    // The random source: 0..32767, like the C runtime's rand. Seeded once by the
    // main window; tests seed it for repeatable heaps.
    static void Seed(unsigned seed);
    static int Rand();
    // The source's whole state: Seed(RandState()) later draws the same
    // numbers again from there.
    static unsigned RandState();

private:
    friend class HeapSnapshot; // saves and restores the step state with the lists

    void ComposeAndCopy(CDC& dc, const CRect& frame, const CSize& frameSize,
                        const PictureLayout& layout);
    // A drawing stepper: the reset, or the advance and one drawing of its plan.
    bool DrawnStep(bool reset, void (CVisualVorant::*resetStep)(), Advanced (CVisualVorant::*advance)(),
                   CDC& dc, const CRect& frame, const CSize& frameSize);
    HeapNode* LinkPair(HeapNode* first);
    void ReleaseTree(HeapNode* node);
    void Forget(HeapNode* node);

    // Step state: one copy per engine (the application has exactly one engine).
    // The first LinkStep/MinScanStep call of the engine's life starts them at m_head.
    HeapNode* m_linkCursor = nullptr;
    bool m_linkCursorSet = false;
    HeapNode* m_scanMin = nullptr;
    HeapNode* m_scanNode = nullptr;
    bool m_scanSet = false;
    int m_unionState = 1;
    int m_deleteMinState = 1;
    HeapNode* m_rising = nullptr;
    int m_deleteState = 1;
    int m_nextId = 1;
};
