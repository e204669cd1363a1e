/*
 * Plays lesson scenes on an engine and turns heaps into lesson descriptions and back. For a scene,
 * ShowSceneHeap puts its heap in place, PrepareScene checks the operation against that heap and
 * fills a SceneStart, and PlayToEnd runs it to the last step. The order matters, because
 * PrepareScene judges whatever `m_head` holds at that moment. CheckLesson goes through these three
 * steps scene by scene on an engine of its own, so a lesson's heap errors show up without touching
 * another engine's heaps.
 */
#include "LessonPlay.h"

#include "Keys.h"
#include "Narrator.h"
#include "VisualVorant.h"

#include <QCoreApplication>

namespace {

// The context has to stay "Lesson", the same as in the QT_TRANSLATE_NOOP marks below, or the
// lookup misses the translations collected under it.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Lesson", text);
}

// Copies a subtree by recursion, following `child` and then `prev`, which is the order Build
// expects back. Only keys and shape are kept, not node ids.
LessonTree Describe(const HeapNode* node)
{
    LessonTree tree;
    tree.key = node->key;
    for (const HeapNode* child = node->child; child != nullptr; child = child->prev)
        tree.children.push_back(Describe(child));
    return tree;
}

// The engine's nodes for `tree`, linked as the engine links them: `child`
// the child of highest degree, `prev` towards degree 0.
HeapNode* Build(CVisualVorant& engine, const LessonTree& tree)
{
    // The degree is taken from the number of children, so the tree must already be a valid
    // binomial tree; nothing is checked here.
    HeapNode* root = engine.CreateNode(int(tree.children.size()), tree.key);
    HeapNode* higher = nullptr;
    for (const LessonTree& sub : tree.children) {
        HeapNode* child = Build(engine, sub);
        child->parent = root;
        if (higher == nullptr) {
            root->child = child;
        } else {
            // Siblings arrive from the highest degree down, so `prev` leads to the lower one. For
            // 1(3(8) 5), node 1 gets `child` 3, then 3's `prev` is 5 and 5's `next` is 3.
            higher->prev = child;
            child->next = higher;
        }
        higher = child;
    }
    return root;
}

HeapNode* BuildList(CVisualVorant& engine, const std::vector<LessonTree>& trees)
{
    HeapNode* head = nullptr;
    HeapNode* last = nullptr;
    for (const LessonTree& tree : trees) {
        HeapNode* root = Build(engine, tree);
        if (last == nullptr) {
            head = root;
        } else {
            // Roots run the other way from children: the list is given from the head, so each
            // later tree hangs on `next`.
            last->next = root;
            root->prev = last;
        }
        last = root;
    }
    return head;
}

} // namespace

// An empty list gives Form::Trees with no trees, not Form::None, which would mean going on from
// the previous scene's heap.
LessonHeap DescribeHeap(const HeapNode* list)
{
    LessonHeap heap;
    heap.form = LessonHeap::Form::Trees;
    for (const HeapNode* root = list; root != nullptr; root = root->next)
        heap.trees.push_back(Describe(root));
    return heap;
}

HeapNode* MakeHeap(CVisualVorant& engine, const LessonHeap& named)
{
    switch (named.form) {
    case LessonHeap::Form::None:
        return nullptr;
    case LessonHeap::Form::Keys:
        return engine.KeysHeap(named.keys);
    case LessonHeap::Form::Trees:
        return BuildList(engine, named.trees);
    case LessonHeap::Form::Random:
        // Seeding right before the draw makes the same seed and count give the same heap each
        // time. The generator is shared by all engines, so later draws go on from this seed.
        CVisualVorant::Seed(named.seed);
        return engine.RandomHeap(named.count);
    }
    return nullptr;
}

// As many nodes as the first heap, cut to what still fits: with a limit of 16, 5 gives 5, 12 gives
// 4 and 16 gives 0.
int RandomSecondCount(int firstCount)
{
    return std::max(0, std::min(firstCount, kMaxNodes - firstCount));
}

// On success `start` holds the operation and its input, or no operation for a scene that only
// shows its heap. A union may also fill `engine.m_second`, so this is more than a check.
std::optional<LessonError> PrepareScene(CVisualVorant& engine, const LessonScene& scene,
                                        SceneStart& start)
{
    start = {};
    const int shown = CVisualVorant::NodeCount(engine.m_head);
    // Tested before the operation, so a scene that merely shows an empty heap is refused too.
    if (shown == 0)
        return LessonError{scene.line, Tr(QT_TRANSLATE_NOOP("Lesson", "предыдущая сцена оставила пустую кучу: задайте сцене "
                                          "«keys», «heap» или «seed» и «count»"))};
    if (!scene.operation)
        return std::nullopt;
    const Operation operation = *scene.operation;
    OperationInput& input = start.input;
    switch (operation) {
    case Operation::FindMin:
    case Operation::DeleteMin:
        break;
    case Operation::Insert:
        if (shown == kMaxNodes)
            return LessonError{scene.operationLine,
                               Tr(QT_TRANSLATE_NOOP("Lesson", "вставка в кучу из %1 узлов дала бы %2: в куче не больше %1 узлов"))
                                   .arg(kMaxNodes)
                                   .arg(kMaxNodes + 1)};
        input.insertKey = scene.insert;
        break;
    case Operation::Union: {
        const int second = scene.second.form == LessonHeap::Form::None ? RandomSecondCount(shown)
                                                                        : LessonNodeCount(scene.second);
        if (shown + second > kMaxNodes)
            return LessonError{scene.operationLine,
                               Tr(QT_TRANSLATE_NOOP("Lesson", "в объединении %1 + %2 = %3 узлов, а можно не больше %4"))
                                   .arg(shown)
                                   .arg(second)
                                   .arg(shown + second)
                                   .arg(kMaxNodes)};
        // Keys travel in the input, while any other form is built into `m_second` now and flagged
        // to be used as it stands.
        if (scene.second.form == LessonHeap::Form::Keys) {
            input.secondKeys = scene.second.keys;
        } else {
            engine.ReplaceList(engine.m_second, scene.second.form == LessonHeap::Form::None
                                                    ? engine.RandomHeap(second)
                                                    : MakeHeap(engine, scene.second));
            input.listsAsTheyStand = true;
        }
        break;
    }
    case Operation::DecreaseKey:
    case Operation::Delete: {
        const HeapNode* node = scene.node ? engine.NodeWithKey(*scene.node) : nullptr;
        // A scene without `node` ends here as well, so `node` is not null below.
        if (node == nullptr)
            return LessonError{scene.nodeLine, Tr(QT_TRANSLATE_NOOP("Lesson", "«node» %1: в куче нет узла с этим ключом (ключи: %2)"))
                                                   .arg(scene.node.value_or(0))
                                                   .arg(FormatKeys(Narrator::Keys(engine.m_head)))};
        input.nodeId = node->id;
        if (operation == Operation::DecreaseKey) {
            // An equal key is refused: for a node with key 5, 4 passes and 5 does not.
            if (!scene.to || *scene.to >= node->key || *scene.to < kMinKey)
                return LessonError{scene.toLine, Tr(QT_TRANSLATE_NOOP("Lesson", "«to» %1 не меньше ключа узла %2: ключ можно только "
                                                    "уменьшить"))
                                                     .arg(scene.to.value_or(0))
                                                     .arg(node->key)};
            input.newKey = scene.to;
        }
        break;
    }
    }
    // Set last, so after an error `start` names no operation and PlayToEnd would do nothing with
    // it.
    start.operation = operation;
    return std::nullopt;
}

// A start without an operation counts as started and leaves the engine alone. If the operation is
// refused, its outcome is returned before any step is taken.
StartOutcome PlayToEnd(CVisualVorant& engine, const SceneStart& start)
{
    if (!start.operation)
        return StartOutcome::Started;
    const Operation operation = *start.operation;
    const ProtocolCall call = StartOperation(engine, operation, start.input);
    if (call.outcome != StartOutcome::Started)
        return call.outcome;
    bool finished = false;
    // Steps count from 1, and the engine's own record says which one was the last.
    for (int step = 1; !finished; ++step)
        finished = AdvanceOperation(engine, operation, step).record.finished;
    engine.MinScanStep(true);
    engine.EndRise();
    return StartOutcome::Started;
}

void ShowSceneHeap(CVisualVorant& engine, const LessonScene& scene)
{
    // Keeps both lists, so the scene goes on from the heap the previous one ended with.
    if (scene.heap.form == LessonHeap::Form::None)
        return;
    engine.ReplaceList(engine.m_second, nullptr);
    engine.ReplaceList(engine.m_head, MakeHeap(engine, scene.heap));
}

std::optional<LessonError> CheckLesson(const Lesson& lesson)
{
    // The window's random numbers are not the check's business.
    const unsigned randomState = CVisualVorant::RandState();
    // One engine serves all scenes, since a scene that names no heap needs the result of the one
    // before.
    CVisualVorant engine;
    std::optional<LessonError> error;
    for (const LessonScene& scene : lesson.scenes) {
        ShowSceneHeap(engine, scene);
        SceneStart start;
        error = PrepareScene(engine, scene, start);
        if (!error && PlayToEnd(engine, start) != StartOutcome::Started)
            error = LessonError{scene.operationLine, Tr(QT_TRANSLATE_NOOP("Lesson", "операцию сцены не начать на её куче"))};
        // Stops at the first error, as later scenes may build on this one's result. Leaving by
        // `break` rather than `return` lets the random state be put back below.
        if (error)
            break;
    }
    CVisualVorant::Seed(randomState);
    return error;
}
