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

} // namespace

Prediction PredictNext(const OperationRun& run)
{
    if (!run.Running())
        return {};
    const Operation operation = run.CurrentOperation();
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
    }
    return {};
}

QString PracticeText::Verdict(const Prediction& prediction, int chosenKey, bool right)
{
    if (right)
        return tr("Верно.");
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
