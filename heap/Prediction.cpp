/*
 * Turns the recorded timeline of a running operation into quiz questions, grades the answers and
 * words the results. Questions() looks at the last record and the next one, calls one builder per
 * question kind and gathers what applies; PredictNext() hands out the first. The builders read the
 * right answer from later frames, restoring a frame into a local heap where its lists are needed,
 * while the candidates come from the heap as it stands now. Node ids tie the two together, so an
 * id must name the same node in every frame. PracticeText then reads the filled Prediction and
 * never consults the run.
 */
#include "Prediction.h"

#include "BinaryForm.h"
#include "HeapSnapshot.h"
#include "VisualVorant.h"

#include <algorithm>

// For Shape this is false for every id, since its candidates stay empty.
bool Prediction::IsCandidate(int id) const
{
    return std::find(candidates.begin(), candidates.end(), id) != candidates.end();
}

int Prediction::Choices() const
{
    switch (kind) {
    case Kind::None:
    case Kind::Shape: return 0;
    case Kind::Pair: return 2;
    // Any kind without a case of its own takes one node, so a new kind that needs another number
    // must be listed above.
    default: return 1;
    }
}

// Grades by node id, so picking a different node with an equal key is wrong. Shape is the
// exception: its answer is the typed number, compared with rightKey.
bool Prediction::IsRight(const std::vector<int>& answer) const
{
    const auto rightOne = [this](int id) { return std::find(right.begin(), right.end(), id) != right.end(); };
    switch (kind) {
    case Kind::None: return false;
    case Kind::Shape: return answer.size() == 1 && answer.front() == rightKey;
    case Kind::Pair:
        // The two ids must differ, or choosing one right root twice would pass: with right = {4,
        // 9}, {9, 4} is accepted and {4, 4} is not.
        return answer.size() == 2 && answer[0] != answer[1] && rightOne(answer[0]) && rightOne(answer[1]);
    default: return answer.size() == 1 && rightOne(answer.front());
    }
}

namespace {

// Appends without clearing, so calls for the main and then the second list give one sequence in
// that order. Children are not visited.
void AddRoots(std::vector<int>& ids, const HeapNode* list)
{
    for (const HeapNode* root = list; root != nullptr; root = root->next)
        ids.push_back(root->id);
}

// Depth-first search: the loop walks the siblings and the recursion goes down into each one's
// children. A null list yields null, which also ends the recursion at the leaves.
const HeapNode* Find(const HeapNode* list, int id)
{
    for (const HeapNode* node = list; node != nullptr; node = node->next) {
        if (node->id == id)
            return node;
        if (const HeapNode* below = Find(node->child, id))
            return below;
    }
    return nullptr;
}

// The 0 for an absent node looks like a real key 0, so callers pass ids already known to be in
// this heap.
int KeyOf(const CVisualVorant& heap, int id)
{
    const HeapNode* node = NodeInLists(heap, id);
    return node != nullptr ? node->key : 0;
}

// Minimum, NewMinimum: `minId` is the root the program takes for the minimum.
Prediction MinimumQuestion(Prediction::Kind kind, const CVisualVorant& heap, int minId)
{
    Prediction prediction;
    AddRoots(prediction.candidates, heap.m_head);
    // The new minimum may be one of the removed root's children, which wait in the second list
    // after the cut.
    if (kind == Prediction::Kind::NewMinimum)
        AddRoots(prediction.candidates, heap.m_second);
    // With a single root there is nothing to choose, and a minimum that is not a root of the
    // present picture could not be clicked. This check also guarantees that KeyOf finds minId
    // below.
    if (prediction.candidates.size() < 2 || !prediction.IsCandidate(minId))
        return {};
    prediction.kind = kind;
    prediction.right.push_back(minId);
    prediction.rightKey = KeyOf(heap, minId);
    // The count includes the minimum itself, so a tie needs two. Roots with keys 3, 7, 3 give same
    // = 2 and tie = true, yet right still holds the one id passed in.
    int same = 0;
    for (int id : prediction.candidates)
        same += KeyOf(heap, id) == prediction.rightKey ? 1 : 0;
    prediction.tie = same > 1;
    return prediction;
}

// The scan's answer: the root its end record names.
Prediction ScanQuestion(const OperationRun& run)
{
    const OperationTimeline& timeline = run.Timeline();
    // Looks ahead from the step after the current one and settles on the first ScanEnd. A timeline
    // without one, or an end record without a node, yields no question.
    for (int step = run.StepIndex() + 1; step <= timeline.Total(); ++step) {
        const StepRecord& record = timeline.Frame(step).record;
        if (record.kind == StepRecord::Kind::ScanEnd)
            return record.hasNode ? MinimumQuestion(Prediction::Kind::Minimum, run.Heap(), record.nodeId)
                                  : Prediction{};
    }
    return {};
}

// The minimum of the heap as the operation leaves it, by the engine's own rule.
Prediction NewMinimumQuestion(const OperationRun& run)
{
    // The last frame goes into a separate heap, so the run's own heap stays as displayed. Just the
    // id of the minimum found there is carried over, to be matched against the current roots.
    CVisualVorant end;
    run.Timeline().Frame(run.Timeline().Total()).state.RestoreInto(end);
    const HeapNode* min = end.FindMinRoot();
    if (min == nullptr)
        return {};
    return MinimumQuestion(Prediction::Kind::NewMinimum, run.Heap(), min->id);
}

// rightKey starts at 0 and serves as the counter of the final roots: three trees at the end make
// it 3. The node count is kept for the verdict, which describes the heap's form from it.
Prediction ShapeQuestion(const OperationRun& run)
{
    CVisualVorant end;
    run.Timeline().Frame(run.Timeline().Total()).state.RestoreInto(end);
    Prediction prediction;
    prediction.kind = Prediction::Kind::Shape;
    for (const HeapNode* root = end.m_head; root != nullptr; root = root->next)
        ++prediction.rightKey;
    prediction.nodes = CVisualVorant::NodeCount(end.m_head);
    return prediction;
}

// Offers every root of the main list, though two are right, so that finding the pair is the task.
Prediction PairQuestion(const CVisualVorant& heap, const StepRecord& link)
{
    Prediction prediction;
    prediction.kind = Prediction::Kind::Pair;
    prediction.link = link;
    AddRoots(prediction.candidates, heap.m_head);
    prediction.right = {link.topId, link.belowId};
    return prediction;
}

Prediction TopQuestion(const CVisualVorant& heap, const StepRecord& link)
{
    Prediction prediction;
    prediction.kind = Prediction::Kind::Top;
    prediction.link = link;
    prediction.rightKey = link.topKey;
    // Walks the list instead of pushing topId and belowId, so the candidates stand in list order
    // and not with the answer first.
    for (const HeapNode* root = heap.m_head; root != nullptr; root = root->next) {
        if (root->id == link.topId || root->id == link.belowId)
            prediction.candidates.push_back(root->id);
    }
    prediction.right.push_back(link.topId);
    return prediction;
}

// Which tree of each pair of one degree the merge puts first: read from the
// order of the main list in the merge's frame.
Prediction MergeQuestion(const OperationRun& run)
{
    const CVisualVorant& heap = run.Heap();
    CVisualVorant merged;
    // The next frame must exist; Questions() calls this after seeing that the next record is a
    // Merge.
    run.Timeline().Frame(run.StepIndex() + 1).state.RestoreInto(merged);
    std::vector<int> order;
    AddRoots(order, merged.m_head);
    // Gives the index of an id in the merged list; the smaller index stands first.
    const auto place = [&order](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };

    Prediction prediction;
    AddRoots(prediction.candidates, heap.m_head);
    AddRoots(prediction.candidates, heap.m_second);
    // The question names one degree: the smallest both lists hold, the pair
    // the merge meets first.
    const HeapNode* pairFirst = nullptr;
    for (const HeapNode* second = heap.m_second; second != nullptr; second = second->next) {
        for (const HeapNode* main = heap.m_head; main != nullptr; main = main->next) {
            // A later match replaces the pair just when its degree is strictly smaller, so the
            // result does not depend on the order of either list. If both lists hold degrees 1 and
            // 3, the pair of degree 1 wins whichever is met first.
            if (main->degree != second->degree || (pairFirst != nullptr && main->degree >= pairFirst->degree))
                continue;
            // Set together with pairFirst, so both describe the same pair. If the second list's
            // tree is at place 0 and the main one at place 1, secondFirst is true and the second
            // tree is the answer.
            prediction.secondFirst = place(second->id) < place(main->id);
            pairFirst = prediction.secondFirst ? second : main;
        }
    }
    // No shared degree means the merge makes no such choice; the candidates gathered so far are
    // dropped.
    if (pairFirst == nullptr)
        return {};
    prediction.degree = pairFirst->degree;
    prediction.rightKey = pairFirst->key;
    prediction.right.push_back(pairFirst->id);
    prediction.kind = Prediction::Kind::Merge;
    return prediction;
}

// Where the rising key of the run's first picture stops: as many places up
// as the timeline has exchanges before the rise ends.
Prediction StopQuestion(const OperationRun& run)
{
    const HeapNode* rising = run.Heap().Rising();
    // A key already at a root cannot rise, so there is nothing to ask.
    if (rising == nullptr || rising->parent == nullptr)
        return {};
    int exchanges = 0;
    // Counts from frame 1, which fits because the question is asked while the Start record is the
    // last one.
    for (int step = 1; step <= run.Timeline().Total(); ++step) {
        const StepRecord& record = run.Timeline().Frame(step).record;
        // Counted before the end check, because the exchange that ends the rise moves the key as
        // well.
        if (record.kind == StepRecord::Kind::Exchange)
            ++exchanges;
        if (RiseEnded(record))
            break;
    }
    Prediction prediction;
    prediction.kind = Prediction::Kind::Stop;
    const HeapNode* stop = rising;
    // Collects the whole path to the root, past the stop too, so the path does not give the answer
    // away. With 2 exchanges the stop is set when the third node is added, the grandparent; with 0
    // it is the rising node itself.
    for (const HeapNode* node = rising; node != nullptr; node = node->parent) {
        prediction.candidates.push_back(node->id);
        if (int(prediction.candidates.size()) == exchanges + 1)
            stop = node;
    }
    prediction.right.push_back(stop->id);
    // The key now at that place, before the rise moves any keys; the verdict uses it to name the
    // place.
    prediction.rightKey = stop->key;
    return prediction;
}

// Builders signal "nothing to ask" with Kind::None, and dropping it here keeps such entries out of
// the list.
void Keep(std::vector<Prediction>& questions, Prediction prediction)
{
    if (prediction.kind != Prediction::Kind::None)
        questions.push_back(std::move(prediction));
}

} // namespace

// The main list is searched first and the second as a fallback, at any depth, not just among the
// roots.
const HeapNode* NodeInLists(const CVisualVorant& heap, int id)
{
    const HeapNode* node = Find(heap.m_head, id);
    return node != nullptr ? node : Find(heap.m_second, id);
}

bool RiseEnded(const StepRecord& record)
{
    // Both flags are read for these two kinds alone, so a finished record of another kind does not
    // count as the end of a rise.
    const bool rise = record.kind == StepRecord::Kind::Exchange || record.kind == StepRecord::Kind::OrderHolds;
    return rise && (record.finished || !record.hasParent);
}

std::vector<Prediction> Questions(const OperationRun& run)
{
    std::vector<Prediction> questions;
    if (!run.Running())
        return questions;
    // What the next step does is the timeline's next frame.
    const StepRecord* next = run.Timeline().Next(run.StepIndex());
    if (next == nullptr)
        return questions;
    const Operation operation = run.CurrentOperation();
    // These ask about the operation as a whole, so they come once, at its start. Delete-minimum
    // can get two here, Shape before Minimum.
    if (run.LastRecord().kind == StepRecord::Kind::Start) {
        if (operation == Operation::Insert || operation == Operation::DeleteMin || operation == Operation::Union)
            Keep(questions, ShapeQuestion(run));
        if (operation == Operation::FindMin || operation == Operation::DeleteMin)
            Keep(questions, ScanQuestion(run));
        if (operation == Operation::DecreaseKey || operation == Operation::Delete)
            Keep(questions, StopQuestion(run));
    }
    // Tested apart from the Start block, so a union whose first step is the merge can be asked
    // Shape and then Merge at the same point.
    if (next->kind == StepRecord::Kind::Merge)
        Keep(questions, MergeQuestion(run));
    // Pair has to come before Top, because the text of Top names the keys of both roots and would
    // answer Pair.
    if (next->kind == StepRecord::Kind::Link) {
        Keep(questions, PairQuestion(run.Heap(), *next));
        Keep(questions, TopQuestion(run.Heap(), *next));
    }
    // Asked on the cut's own picture, where the old minimum is gone: before
    // the cut it would still stand among the roots, marked as the minimum.
    if (operation == Operation::DeleteMin && run.LastRecord().kind == StepRecord::Kind::Cut)
        Keep(questions, NewMinimumQuestion(run));
    return questions;
}

// Builds the full list on each call and keeps the front, so the order in Questions() decides which
// question wins.
Prediction PredictNext(const OperationRun& run)
{
    std::vector<Prediction> questions = Questions(run);
    return questions.empty() ? Prediction{} : questions.front();
}

namespace {

// Node keys in the sentences are formatted here, while tree counts and degrees go in as plain
// numbers.
QString Key(int key)
{
    return CVisualVorant::KeyText(key);
}

} // namespace

QString PracticeText::Question(const Prediction& prediction, const QString& typed)
{
    switch (prediction.kind) {
    case Prediction::Kind::None: break;
    case Prediction::Kind::Minimum:
        return tr("Щёлкните корень с минимальным ключом (из равных — ближайший к началу списка).");
    case Prediction::Kind::Pair:
        return tr("Щёлкните два корня, которые свяжутся следующими (из трёх одной степени — второй и третий).");
    case Prediction::Kind::Top:
        // firstStays sets the order of the two keys, so the winner is not always named first. With
        // top 3, below 5 and firstStays false, the text reads 5 and then 3.
        return tr("Какой из корней %1 и %2 останется сверху (при равных ключах — ближайший к концу списка)?")
            .arg(Key(prediction.link.firstStays ? prediction.link.topKey : prediction.link.belowKey),
                 Key(prediction.link.firstStays ? prediction.link.belowKey : prediction.link.topKey));
    case Prediction::Kind::Merge:
        return tr("Щёлкните из двух деревьев степени %1 то, которое встанет первым после слияния.")
            .arg(prediction.degree);
    case Prediction::Kind::Shape:
        return tr("Сколько деревьев будет в куче в конце операции? Наберите число и нажмите Enter: %1")
            .arg(typed);
    case Prediction::Kind::NewMinimum:
        return tr("Щёлкните корень, который станет новым минимумом (из равных — ближайший к началу списка "
                  "в конце операции).");
    case Prediction::Kind::Stop: return tr("Щёлкните узел, на месте которого остановится поднимающийся ключ.");
    }
    return {};
}

QString PracticeText::Verdict(const Prediction& prediction, const std::vector<int>& keys, bool right)
{
    // The first key stands for the reader's choice, or 0 when there is none. Pair does not use it
    // and names the right roots instead.
    const int chosen = keys.empty() ? 0 : keys.front();
    const QString yes = tr("Верно");
    const QString no = tr("Нет");
    const QString lead = right ? yes : no;
    switch (prediction.kind) {
    case Prediction::Kind::None: break;
    case Prediction::Kind::Minimum:
    case Prediction::Kind::NewMinimum: {
        const bool isNew = prediction.kind == Prediction::Kind::NewMinimum;
        // Ties come before the right or wrong wording: a wrong pick may have the same key as the
        // minimum, and "3, not 3" would explain nothing. The sentence gives the list-order rule
        // instead.
        if (prediction.tie)
            return (isNew ? tr("%1: ключ %2 будет у нескольких корней, минимум — первый из них от начала списка.")
                          : tr("%1: ключ %2 у нескольких корней, просмотр оставляет первый от начала списка."))
                .arg(lead, Key(prediction.rightKey));
        if (right)
            return (isNew ? tr("Верно: новый минимум — %1.") : tr("Верно: минимум — %1.")).arg(Key(prediction.rightKey));
        return (isNew ? tr("Нет: новый минимум — %1, а не %2.") : tr("Нет: минимум — %1, а не %2."))
            .arg(Key(prediction.rightKey), Key(chosen));
    }
    case Prediction::Kind::Pair: {
        const StepRecord& link = prediction.link;
        // The rule depends on how the step came about: if it skipped the first of three equal
        // degrees, the sentence names that degree; otherwise it gives the plain rule of
        // neighbouring roots.
        const QString rule = link.skippedFirst
                                 ? tr("из трёх корней степени %1 подряд связываются второй и третий").arg(link.degree)
                                 : tr("связываются первые от курсора соседние корни одной степени");
        if (right)
            return tr("Верно: %1.").arg(rule);
        return tr("Нет: %1, %2 и %3.")
            .arg(rule, Key(link.firstStays ? link.topKey : link.belowKey),
                 Key(link.firstStays ? link.belowKey : link.topKey));
    }
    case Prediction::Kind::Top:
        // With equal keys "smaller stays on top" does not decide, so the position rule is given
        // for right and wrong answers alike.
        if (prediction.link.tie)
            return tr("%1: ключи равны, сверху остаётся корень, что ближе к концу списка.").arg(lead);
        if (right)
            return tr("Верно: сверху остаётся меньший ключ, %1.").arg(Key(prediction.rightKey));
        // The wrong choice here is the other root of the pair, whose key is larger as there is no
        // tie. The marker %2 occurs twice and both take the same key.
        return tr("Нет: %1 больше %2, сверху остаётся %2.").arg(Key(chosen), Key(prediction.rightKey));
    case Prediction::Kind::Merge: {
        const QString rule = prediction.secondFirst
                                 ? tr("из двух деревьев одной степени первым встаёт дерево второго списка")
                                 : tr("из двух деревьев одной степени первым встаёт дерево основного списка");
        if (right)
            return tr("Верно: %1.").arg(rule);
        return tr("Нет: %1, здесь — %2.").arg(rule, Key(prediction.rightKey));
    }
    case Prediction::Kind::Shape:
        if (right)
            return tr("Верно: %1.").arg(BinaryForm::Describe(prediction.nodes));
        // Each chained arg() fills the lowest marker left, so the calls must keep this order: the
        // true count, the typed number, the description.
        return tr("Нет: %1, а не %2; %3.")
            .arg(prediction.rightKey)
            .arg(chosen)
            .arg(BinaryForm::Describe(prediction.nodes));
    case Prediction::Kind::Stop:
        if (right)
            return tr("Верно: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла %1.")
                .arg(Key(prediction.rightKey));
        return tr("Нет: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла %1, а не %2.")
            .arg(Key(prediction.rightKey), Key(chosen));
    }
    return {};
}

QString PracticeText::Answer(const Prediction& prediction, const std::vector<int>& keys)
{
    std::vector<QString> texts;
    // For Shape the single entry is a typed count, not a node key, so it bypasses the key
    // formatting.
    for (int key : keys)
        texts.push_back(prediction.kind == Prediction::Kind::Shape ? QString::number(key) : Key(key));
    if (texts.size() == 2)
        return tr("Ответ: %1 и %2.").arg(texts[0], texts[1]);
    // Anything but two entries shows the first alone, and an empty answer leaves the place blank.
    return tr("Ответ: %1.").arg(texts.empty() ? QString() : texts.front());
}

QString PracticeText::Score(int right, int asked)
{
    return tr("Верно %1 из %2.").arg(right).arg(asked);
}

QString PracticeText::KindName(Prediction::Kind kind)
{
    switch (kind) {
    case Prediction::Kind::None: break;
    case Prediction::Kind::Minimum: return tr("Минимум");
    case Prediction::Kind::Pair: return tr("Какая пара свяжется");
    case Prediction::Kind::Top: return tr("Какой корень останется сверху");
    case Prediction::Kind::Merge: return tr("Порядок при слиянии");
    case Prediction::Kind::Shape: return tr("Число деревьев в конце");
    case Prediction::Kind::NewMinimum: return tr("Новый минимум");
    case Prediction::Kind::Stop: return tr("Где остановится ключ");
    }
    return {};
}

QString PracticeText::KindScore(Prediction::Kind kind, int right, int asked)
{
    // The name must be filled in first, since it belongs to %1; the two numbers follow.
    return tr("%1: %2 из %3").arg(KindName(kind)).arg(right).arg(asked);
}

QString PracticeText::SeeLog()
{
    // The leading space lets the text be appended directly to a shortened line.
    return tr(" (целиком — в журнале, Ctrl+L)");
}

QString PracticeText::Switched(bool on)
{
    return on ? tr("Самопроверка включена: перед каждым выбором алгоритма щёлкните узел "
                   "или выберите его стрелками и Enter.")
              : tr("Самопроверка выключена.");
}
