#include "StepPictures.h"

#include "HeapSnapshot.h"
#include "Narrator.h"
#include "StepHistory.h"

#include <QImage>

namespace {

// The layout kept apart from the nodes it was computed from.
PictureLayout Detached(PictureLayout layout)
{
    for (NodeBox& box : layout.boxes)
        box.node = nullptr;
    return layout;
}

// The picture the run's current state shows.
PictureLayout CurrentLayout(const OperationRun& run)
{
    return Detached(LayOut(run.Heap(), run.CurrentPlan()));
}

} // namespace

OperationPictures RunStartedToEnd(OperationRun& run)
{
    OperationPictures pictures;
    pictures.operation = run.CurrentOperation();
    pictures.heading = Narrator::Heading(run.CurrentOperation(), Narrator::Keys(run.Heap().m_head));

    // An image without pixels: the steppers skip composing their pictures.
    QImage none;
    CDC dc(&none);
    const PictureTarget nowhere{dc, {}, {}};

    std::vector<StepRecord> records{run.LastRecord()};
    pictures.steps.push_back({CurrentLayout(run), {}});
    bool finished = !run.Running();
    while (!finished) {
        finished = run.Step(nowhere);
        records.push_back(run.LastRecord());
        pictures.steps.push_back({CurrentLayout(run), {}});
    }
    run.Finish();

    const int total = int(records.size()) - 1;
    for (std::size_t i = 0; i < records.size(); ++i)
        pictures.steps[i].sentence = Narrator::StepPrefix(int(i), total) + Narrator::Sentence(records[i]);
    pictures.result = Narrator::Result(pictures.operation, run.Heap());
    return pictures;
}

OperationPictures RunToEnd(OperationRun& run, Operation operation, const OperationInput& input)
{
    QImage none;
    CDC dc(&none);
    const OperationRun::Outcome outcome = run.Start(operation, {dc, {}, {}}, input);
    if (outcome == OperationRun::Outcome::Started)
        return RunStartedToEnd(run);

    OperationPictures refused;
    refused.outcome = outcome;
    refused.operation = operation;
    refused.heading = Narrator::Heading(operation, Narrator::Keys(run.Heap().m_head));
    // The window keeps showing the heap as it was: both lists, the wide gap.
    refused.steps.push_back({Detached(LayOut(run.Heap(), Picture::Plan{true, Picture::WideGap})),
                             Narrator::Refusal(outcome)});
    return refused;
}

OperationPictures PicturesOnCopy(const CVisualVorant& heap, const OperationRun& run,
                                 const StepHistory& history, Operation selected,
                                 const OperationInput& input)
{
    CVisualVorant copy;
    OperationRun copyRun(copy);
    if (const StepHistory::Entry* first = history.First(); run.Running() && first != nullptr) {
        first->state.RestoreInto(copy);
        copyRun.Resume(first->operation, 0, true, first->record);
        return RunStartedToEnd(copyRun);
    }
    HeapSnapshot::Capture(heap).RestoreInto(copy);
    const unsigned randState = CVisualVorant::RandState();
    OperationPictures pictures = RunToEnd(copyRun, selected, input);
    CVisualVorant::Seed(randState);
    return pictures;
}
