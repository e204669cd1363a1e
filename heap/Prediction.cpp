#include "Prediction.h"

#include "VisualVorant.h"

#include <algorithm>

bool Prediction::IsCandidate(int id) const
{
    return std::find(candidates.begin(), candidates.end(), id) != candidates.end();
}

bool Prediction::IsRight(int id) const
{
    return std::find(right.begin(), right.end(), id) != right.end();
}

namespace {

Prediction MinimumQuestion(const HeapNode* roots)
{
    Prediction prediction;
    const HeapNode* min = roots;
    for (const HeapNode* root = roots; root != nullptr; root = root->next) {
        prediction.candidates.push_back(root->id);
        if (root->key < min->key)
            min = root;
    }
    if (prediction.candidates.size() < 2)
        return {};
    prediction.kind = Prediction::Kind::Minimum;
    prediction.rightKey = min->key;
    for (const HeapNode* root = roots; root != nullptr; root = root->next) {
        if (root->key == min->key)
            prediction.right.push_back(root->id);
    }
    return prediction;
}

Prediction LinkQuestion(const HeapNode* roots, const StepRecord& link)
{
    Prediction prediction;
    prediction.kind = Prediction::Kind::Link;
    prediction.link = link;
    prediction.rightKey = link.topKey;
    for (const HeapNode* root = roots; root != nullptr; root = root->next) {
        if (root->id == link.topId || root->id == link.belowId)
            prediction.candidates.push_back(root->id);
    }
    prediction.right.push_back(link.topId);
    if (link.tie)
        prediction.right.push_back(link.belowId);
    return prediction;
}

// Where the rising key of the run's first picture stops: as many places up
// as the timeline has exchanges before the rise ends.
Prediction StopQuestion(const OperationRun& run)
{
    const HeapNode* rising = run.Heap().Rising();
    if (rising == nullptr || rising->parent == nullptr)
        return {};
    int exchanges = 0;
    for (int step = 1; step <= run.Timeline().Total(); ++step) {
        const StepRecord& record = run.Timeline().Frame(step).record;
        if (record.kind == StepRecord::Kind::Exchange)
            ++exchanges;
        if (RiseEnded(record))
            break;
    }
    Prediction prediction;
    prediction.kind = Prediction::Kind::Stop;
    const HeapNode* stop = rising;
    for (const HeapNode* node = rising; node != nullptr; node = node->parent) {
        prediction.candidates.push_back(node->id);
        if (int(prediction.candidates.size()) == exchanges + 1)
            stop = node;
    }
    prediction.right.push_back(stop->id);
    prediction.rightKey = stop->key;
    return prediction;
}

} // namespace

bool RiseEnded(const StepRecord& record)
{
    const bool rise = record.kind == StepRecord::Kind::Exchange || record.kind == StepRecord::Kind::OrderHolds;
    return rise && (record.finished || !record.hasParent);
}

Prediction PredictNext(const OperationRun& run)
{
    if (!run.Running())
        return {};
    const Operation operation = run.CurrentOperation();
    const bool rises = operation == Operation::DecreaseKey || operation == Operation::Delete;
    if (rises && run.LastRecord().kind == StepRecord::Kind::Start)
        return StopQuestion(run);
    const bool scans = operation == Operation::FindMin || operation == Operation::DeleteMin;
    if (scans && run.LastRecord().kind == StepRecord::Kind::Start)
        return MinimumQuestion(run.Heap().m_head);

    // What the next step does is the timeline's next frame.
    const StepRecord* next = run.Timeline().Next(run.StepIndex());
    if (next != nullptr && next->kind == StepRecord::Kind::Link)
        return LinkQuestion(run.Heap().m_head, *next);
    return {};
}

QString PracticeText::Question(Prediction::Kind kind)
{
    switch (kind) {
    case Prediction::Kind::None: break;
    case Prediction::Kind::Minimum: return tr("Щёлкните корень с минимальным ключом.");
    case Prediction::Kind::Link: return tr("Какой корень останется сверху?");
    case Prediction::Kind::Stop: return tr("Щёлкните узел, на месте которого остановится поднимающийся ключ.");
    }
    return {};
}

QString PracticeText::Verdict(const Prediction& prediction, int chosenKey, bool right)
{
    if (right)
        return tr("Верно.");
    if (prediction.kind == Prediction::Kind::Stop)
        return tr("Нет: ключ остановился на месте узла %1, а не %2.")
            .arg(CVisualVorant::KeyText(prediction.rightKey), CVisualVorant::KeyText(chosenKey));
    if (prediction.kind == Prediction::Kind::Minimum)
        return tr("Нет: минимум — %1, а не %2.").arg(CVisualVorant::KeyText(prediction.rightKey), CVisualVorant::KeyText(chosenKey));
    return tr("Нет: %1 больше %2, сверху остаётся %2.")
        .arg(CVisualVorant::KeyText(chosenKey), CVisualVorant::KeyText(prediction.rightKey));
}

QString PracticeText::Score(int right, int asked)
{
    return tr("Верно %1 из %2.").arg(right).arg(asked);
}

QString PracticeText::Switched(bool on)
{
    return on ? tr("Режим угадывания включён: перед каждым выбором алгоритма щёлкните узел "
                   "или выберите его стрелками и Enter.")
              : tr("Режим угадывания выключен.");
}
