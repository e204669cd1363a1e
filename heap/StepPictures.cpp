/*
 * Turns an operation's timeline into self-contained pictures with sentences, records and costs.
 * Each entry point ends in PicturesOf, which copies the frames out; they differ in whether they
 * take the run's own timeline or simulate a fresh one. HandoutPictures falls back to NextPictures,
 * which simulates only when nothing is running and then puts the shared random state back.
 */
#include "StepPictures.h"

#include "Narrator.h"

OperationPictures PicturesOf(const OperationTimeline& timeline, const CVisualVorant& heap)
{
    OperationPictures pictures;
    pictures.outcome = timeline.Outcome();
    pictures.operation = timeline.CurrentOperation();
    pictures.heading = timeline.Heading();
    if (pictures.Refused()) {
        // The window keeps showing the heap as it was: both lists, the wide gap.
        PictureLayout shown = LayOut(heap, Picture::Plan{true, Picture::WideGap});
        // The layout outlives this call, while the heap's nodes may be deleted by a later step.
        for (NodeBox& box : shown.boxes)
            box.node = nullptr;
        // Taken before `shown` is moved into the step below.
        pictures.bounds = shown.Bounds();
        const HeapSnapshot state = HeapSnapshot::Capture(heap);
        StepCounts counts;
        counts.trees = int(state.RootDegrees().size() + state.SecondDegrees().size());
        pictures.treesBefore = counts.trees;
        pictures.steps.push_back({std::move(shown), Narrator::Refusal(pictures.outcome), {}, counts});
        return pictures;
    }
    // Frame 0 is the start, so three steps give four pictures.
    for (int step = 0; step <= timeline.Total(); ++step)
        pictures.steps.push_back(
            {timeline.Frame(step).layout, timeline.Sentence(step), timeline.Frame(step).record,
             timeline.Counts(step)});
    pictures.treesBefore = timeline.TreesBefore();
    pictures.result = timeline.Result();
    pictures.bounds = timeline.Bounds();
    return pictures;
}

OperationPictures RunToEnd(const CVisualVorant& heap, Operation operation, const OperationInput& input)
{
    return PicturesOf(OperationTimeline::Simulate(heap, operation, input), heap);
}

OperationPictures HandoutPictures(const OperationRun& run, Operation selected, const OperationInput& input)
{
    // A finished operation is no longer running but still has its timeline, so it is printed
    // rather than `selected`.
    if (!run.Timeline().Empty())
        return PicturesOf(run.Timeline(), run.Heap());
    return NextPictures(run, selected, input);
}

OperationPictures NextPictures(const OperationRun& run, Operation selected, const OperationInput& input)
{
    if (run.Running())
        return PicturesOf(run.Timeline(), run.Heap());
    // Only the start draws random numbers; the window's own start must draw
    // the same ones later.
    const unsigned randState = CVisualVorant::RandState();
    OperationPictures pictures = RunToEnd(run.Heap(), selected, input);
    CVisualVorant::Seed(randState);
    return pictures;
}
