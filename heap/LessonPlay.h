#pragma once

#include "LessonFile.h"
#include "OperationProtocol.h"

#include <optional>

class CVisualVorant;
struct HeapNode;

// A lesson's scenes on the engine: the heaps they name, and what starting a
// scene's operation takes. The checks that need a heap (a `node` that no node
// has, a `to` not smaller than that node's key) are made here, against the
// heap the scene starts from.

// The root list `list` written tree by tree (Form::Trees), so that
// MakeHeap(engine, DescribeHeap(list)) makes the same heap again.
LessonHeap DescribeHeap(const HeapNode* list);

// Makes the heap `named` describes with the engine's nodes (Random seeds the
// engine's random source with named.seed first). Null for Form::None. The
// engine's lists are not changed: the caller puts the list in place.
HeapNode* MakeHeap(CVisualVorant& engine, const LessonHeap& named);

// The nodes of the random second heap of a union whose scene names none (as
// --keys without --second): min(k, 16 - k) for a first heap of k nodes.
int RandomSecondCount(int firstCount);

// Puts the heap `scene` names in the engine's main list (and empties the
// second list); a scene without a heap (Form::None) leaves the engine as it
// is, so the scene goes on from the heap the one before it ended with.
void ShowSceneHeap(CVisualVorant& engine, const LessonScene& scene);

// What starting a scene's operation on the heap the engine shows takes.
struct SceneStart {
    std::optional<Operation> operation; // none: the scene shows its heap only
    OperationInput input;
};

// Checks `scene` against the heap `engine` shows and says how to start its
// operation there (the node's id for `node`, the second heap, the key to
// insert). An error names the line of the `node` or `to` at fault (the
// operation's line for a union or insertion beyond 16 nodes, the scene's
// for an empty heap). A second heap written tree by tree or at random (or,
// when the scene names none, a random heap of RandomSecondCount nodes) is put
// in the engine's second list here, and input.listsAsTheyStand is set; a
// second heap of keys goes in input.secondKeys. `start` is reset first; with
// an error nothing else changes.
std::optional<LessonError> PrepareScene(CVisualVorant& engine, const LessonScene& scene,
                                        SceneStart& start);

// Starts `start`'s operation on `engine` and runs it to its end without
// pictures, as the window ends it (the scan's marks and the rise cleared):
// the heap the next scene goes on from. Nothing for a scene without an
// operation. A refused start changes nothing and gives its outcome.
StartOutcome PlayToEnd(CVisualVorant& engine, const SceneStart& start);

// Plays every scene to its end on an engine of its own (a scene without a heap
// goes on from the heap the one before it ended with): the first error of a
// check that needs a heap, if any. A lesson that passes opens and runs to its
// end. The process-wide random source is left as it was found.
std::optional<LessonError> CheckLesson(const Lesson& lesson);
