// What stepping an operation costs beyond its pictures. Each operation runs
// from its start to its finishing step on its largest heap, drawing every step
// into a frame of the main window's size ("stepped"); beside it the same
// pictures are drawn alone, from copies of the heap as each step left it
// ("pictures"). Both build a fresh engine with the same heap every iteration,
// so that cost is in both. Goal: stepped within 1.1 times pictures.
//
// A second pair prices what the window adds to every step: the step with its
// record and sentence read from the timeline ("explained") beside the
// engine's drawing stepper alone ("bare"). Goal: within 1.1 times.
//
// A fourth pair prices one step of decrease-key (an exchange of a key with
// its parent's) beside one link step of delete-minimum, both on a heap of 15
// nodes, each as ">>" takes it: drawn, with its sentence. Goal: the
// exchange within 1.1 times the link.
//
// A third pair prices Ok: the start with its whole timeline ("ok") beside
// the start as it was before timelines ("ok_before": the start and its
// picture, the step total found by stepping a copy to the end, one snapshot
// for the way back). Goal: within 1.5 times.
//
// JumpOverStep prices a jump to a step far away beside one ">>", each with
// the picture the window's view composes after it (a new image of the frame
// interior of the main window, 1083 x 507, the frame's layout painted into
// it): in every iteration one GoTo from the first frame to the last and one
// Step from the frame before the last to the last (so both compose the same
// picture), timed one right after the other in alternating order; the
// counter "ratio" is the median of jump / step over the iterations and the
// time is the jump's and the step's together. Goal: at most 1.2.
//
// RulerJumpOverStep prices the same in a real main window (offscreen, shown
// and painted), with a step ruler placed in it as the lecture view places
// it: the ruler's request for the last frame (frameRequested to
// CVorantDlg::JumpTo) from the first picture, beside ">>" from the frame
// before the last; each with everything the window does for it (the
// features following the run, the strip, the log, the ruler) and its
// painting, until no event is left. Interleaved as JumpOverStep; goal: a
// median ratio of at most 1.2.
#include "app/StepRuler.h"
#include "app/VorantDlg.h"
#include "res/Resources.h"
#include "tests/support/DrawnRun.h"
#include "heap/HeapSnapshot.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"
#include "heap/OperationProtocol.h"
#include "heap/PicturePainter.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr Operation FindMin = Operation::FindMin;
constexpr Operation DeleteMin = Operation::DeleteMin;
constexpr Operation Insert = Operation::Insert;
constexpr Operation Union = Operation::Union;

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};
constexpr unsigned heapSeed = 20240607;

// An engine with an operation started on a heap of `count` nodes (the
// union's two heaps together hold `count`), as the window starts it.
struct Started {
    std::unique_ptr<CVisualVorant> heap = std::make_unique<CVisualVorant>();
    std::unique_ptr<OperationRun> run = std::make_unique<OperationRun>(*heap);

    Started(Operation operation, int count, CDC& dc)
    {
        CVisualVorant::Seed(heapSeed);
        if (operation != Union)
            heap->ReplaceList(heap->m_head, heap->RandomHeap(count));
        OperationInput input;
        input.count = count;
        StartDrawn(*run, operation, {dc, frame, frameSize}, input);
    }
};

// One step's picture: the heap as the step left it and how the step drew it.
struct StepPicture {
    std::unique_ptr<CVisualVorant> heap;
    Picture::Plan plan;
};

// Runs the operation once and keeps a copy of the heap after every step,
// with the drawing the steppers make of it.
std::vector<StepPicture> PicturesOf(Operation operation, int count)
{
    QImage scratch(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&scratch);
    Started started(operation, count, dc);
    std::vector<StepPicture> pictures;
    bool finished = false;
    while (!finished) {
        finished = StepDrawn(*started.run, {dc, frame, frameSize});
        StepPicture picture{std::make_unique<CVisualVorant>(), started.run->CurrentPlan()};
        HeapSnapshot::Capture(*started.heap).RestoreInto(*picture.heap);
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void Stepped(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    int steps = 0;
    for (auto _ : state) {
        Started started(operation, count, dc);
        steps = 0;
        bool finished = false;
        while (!finished) {
            finished = StepDrawn(*started.run, {dc, frame, frameSize});
            ++steps;
        }
        started.run->Finish();
    }
    state.counters["pictures"] = steps;
}

void PicturesAlone(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    const std::vector<StepPicture> pictures = PicturesOf(operation, count);
    for (auto _ : state) {
        // The same fresh engine as the stepped run builds, so its cost is in both.
        Started started(operation, count, dc);
        benchmark::DoNotOptimize(started.heap.get());
        for (const StepPicture& picture : pictures) {
            if (picture.plan.bothLists)
                picture.heap->DrawBothHeaps(dc, frame, frameSize);
            else
                picture.heap->DrawHeap(dc, frame, frameSize, picture.plan.gap);
        }
    }
    state.counters["pictures"] = double(pictures.size());
}

// The steps with what the window shows of each: the record and the
// numbered sentence, read from the timeline.
void Explained(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    for (auto _ : state) {
        Started started(operation, count, dc);
        bool finished = false;
        while (!finished) {
            finished = StepDrawn(*started.run, {dc, frame, frameSize});
            const QString sentence = started.run->Timeline().Sentence(started.run->StepIndex());
            benchmark::DoNotOptimize(sentence.size());
        }
        started.run->Finish();
    }
}

// The same steps by the engine's drawing steppers alone, each with the
// sentence of a record made on the spot, as the window stepped before timelines.
void Bare(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    for (auto _ : state) {
        Started started(operation, count, dc);
        CVisualVorant& heap = *started.heap;
        const int total = started.run->Timeline().Total();
        bool finished = false;
        for (int step = 1; !finished; ++step) {
            const StepWitness before = Witness(heap, operation);
            switch (operation) {
            case FindMin: finished = heap.StepFindMin(false, dc, frame, frameSize); break;
            case DeleteMin: finished = heap.StepDeleteMin(false, dc, frame, frameSize); break;
            case Insert:
            case Union: finished = heap.StepUnion(false, dc, frame, frameSize); break;
            default: break; // not measured here
            }
            const QString sentence = Narrator::StepPrefix(step, total) +
                                     Narrator::Sentence(Describe(before, heap, operation, step, finished));
            benchmark::DoNotOptimize(sentence.size());
        }
        heap.MinScanStep(true);
    }
}

// A fresh engine with the heap an operation starts on.
std::unique_ptr<CVisualVorant> StartHeap(Operation operation, int count)
{
    auto heap = std::make_unique<CVisualVorant>();
    CVisualVorant::Seed(heapSeed);
    if (operation != Union)
        heap->ReplaceList(heap->m_head, heap->RandomHeap(count));
    return heap;
}

// Ok: the start, its picture and the whole timeline.
void Ok(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    OperationInput input;
    input.count = count;
    for (auto _ : state) {
        std::unique_ptr<CVisualVorant> heap = StartHeap(operation, count);
        OperationRun run(*heap);
        StartDrawn(run, operation, {dc, frame, frameSize}, input);
        benchmark::DoNotOptimize(run.Timeline().Total());
    }
}

// Ok as it was before timelines: the start and its picture, the step total
// by stepping a copy of the engine to the end, one snapshot for the way back.
void OkBefore(benchmark::State& state, Operation operation, int count)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    OperationInput input;
    input.count = count;
    for (auto _ : state) {
        std::unique_ptr<CVisualVorant> heap = StartHeap(operation, count);
        const ProtocolCall start = StartOperation(*heap, operation, input);
        heap->Draw(dc, frame, frameSize, start.plan);
        CVisualVorant copy;
        HeapSnapshot::Capture(*heap).RestoreInto(copy);
        int total = 0;
        for (bool finished = false; !finished;)
            finished = AdvanceOperation(copy, operation, ++total).record.finished;
        const HeapSnapshot first = HeapSnapshot::Capture(*heap);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(first.NodeCount());
    }
}

// One step of a running operation, the first whose record is of `kind`:
// the run goes back to the frame before it (not timed), then the step is
// taken, drawn, and its sentence read, as the window does.
void OneStep(benchmark::State& state, Operation operation, StepRecord::Kind kind)
{
    QImage client(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&client);
    const PictureTarget target{dc, frame, frameSize};
    CVisualVorant heap;
    OperationRun run(heap);
    CVisualVorant::Seed(heapSeed);
    OperationInput input;
    if (operation == Operation::DecreaseKey) {
        // The same 15 nodes' picture as the delete-minimum's.
        heap.ReplaceList(heap.m_head, heap.RandomHeap(15));
        // The deepest node of the largest tree, whose key rises three rows to its root.
        HeapNode* node = heap.m_head;
        while (node->next != nullptr)
            node = node->next;
        while (node->child != nullptr)
            node = node->child;
        input.nodeId = node->id;
        input.newKey = -99;
    } else {
        heap.ReplaceList(heap.m_head, heap.RandomHeap(15));
    }
    if (StartDrawn(run, operation, target, input) != StartOutcome::Started) {
        state.SkipWithError("the operation did not start");
        return;
    }
    int before = 0;
    while (before < run.Timeline().Total() && run.Timeline().Next(before)->kind != kind)
        ++before;
    if (before == run.Timeline().Total()) {
        state.SkipWithError("no such step");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        GoToDrawn(run, before, target);
        state.ResumeTiming();
        StepDrawn(run, target);
        const QString sentence = run.Timeline().Sentence(run.StepIndex());
        benchmark::DoNotOptimize(sentence.size());
    }
}

// The frame's picture as the window's view composes it after a move.
void ComposeShown(const OperationRun& run)
{
    QImage image(QSize(1083, 507), QImage::Format_RGB32);
    ComposeInto(image, run.Pictured(), 1);
    benchmark::DoNotOptimize(image.constBits());
}

void JumpOverStep(benchmark::State& state, Operation operation, int count)
{
    using Clock = std::chrono::steady_clock;
    CVisualVorant heap;
    OperationRun run(heap);
    CVisualVorant::Seed(heapSeed);
    if (operation != Union)
        heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
    OperationInput input;
    input.count = count;
    if (run.Start(operation, input) != StartOutcome::Started || run.Timeline().Total() < 2) {
        state.SkipWithError("the operation did not start");
        return;
    }
    const int last = run.Timeline().Total();
    std::vector<double> ratios;
    bool jumpFirst = true;
    for (auto _ : state) {
        double jump = 0;
        double step = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == jumpFirst) {
                run.GoTo(0);
                const auto start = Clock::now();
                run.GoTo(last);
                ComposeShown(run);
                jump = std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                run.GoTo(last - 1);
                const auto start = Clock::now();
                benchmark::DoNotOptimize(run.Step());
                ComposeShown(run);
                step = std::chrono::duration<double>(Clock::now() - start).count();
            }
        }
        jumpFirst = !jumpFirst;
        if (step > 0)
            ratios.push_back(jump / step);
    }
    state.counters["frames"] = last;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
}

// The main window with `operation` started on a random heap of `count`
// nodes, and a step ruler over its frame that asks the window for frames.
struct RulerWindow {
    CVorantDlg dlg;
    StepRuler* ruler = nullptr;

    RulerWindow(Operation operation, int count)
    {
        dlg.Create();
        dlg.show();
        ruler = new StepRuler(&dlg);
        const CRect frame = dlg.FrameRect();
        ruler->setGeometry(frame.left + 10, frame.top + 10, frame.Width() - 20, ruler->sizeHint().height());
        ruler->show();
        QObject::connect(ruler, &StepRuler::frameRequested, &dlg, &CVorantDlg::JumpTo);
        ruler->Attach(dlg.Run());
        CVisualVorant::Seed(heapSeed);
        dlg.Heap().ReplaceList(dlg.Heap().m_head, dlg.Heap().RandomHeap(count));
        auto* combo = qobject_cast<QComboBox*>(dlg.GetDlgItem(Res::IDC_OPERATION));
        combo->setCurrentIndex(int(operation));
        emit combo->activated(int(operation));
        qobject_cast<QPushButton*>(dlg.GetDlgItem(Res::IDC_START))->click();
        Settle();
    }
    // Every event the change left, the painting included.
    static void Settle() { QApplication::processEvents(); }
};

void RulerJumpOverStep(benchmark::State& state, Operation operation, int count)
{
    using Clock = std::chrono::steady_clock;
    RulerWindow w(operation, count);
    const OperationRun& run = w.dlg.Run();
    if (!run.Running() || run.CurrentOperation() != operation || run.Timeline().Total() < 2) {
        state.SkipWithError("the operation did not start");
        return;
    }
    QPushButton* step = qobject_cast<QPushButton*>(w.dlg.GetDlgItem(Res::IDC_STEP));
    const int last = run.Timeline().Total();
    std::vector<double> ratios;
    bool jumpFirst = true;
    for (auto _ : state) {
        double jumpTime = 0;
        double stepTime = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == jumpFirst) {
                w.dlg.JumpTo(0);
                RulerWindow::Settle();
                const auto start = Clock::now();
                w.ruler->Request(last);
                RulerWindow::Settle();
                jumpTime = std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                w.dlg.JumpTo(last - 1);
                RulerWindow::Settle();
                const auto start = Clock::now();
                step->click();
                RulerWindow::Settle();
                stepTime = std::chrono::duration<double>(Clock::now() - start).count();
            }
            if (run.StepIndex() != last) {
                state.SkipWithError("the last frame was not reached");
                return;
            }
        }
        jumpFirst = !jumpFirst;
        if (stepTime > 0)
            ratios.push_back(jumpTime / stepTime);
    }
    state.counters["frames"] = last;
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
}

} // namespace

BENCHMARK_CAPTURE(RulerJumpOverStep, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RulerJumpOverStep, delete_min_16, DeleteMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JumpOverStep, delete_min_16, DeleteMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JumpOverStep, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneStep, decrease_key_exchange_15, Operation::DecreaseKey, StepRecord::Kind::Exchange)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OneStep, delete_min_link_15, DeleteMin, StepRecord::Kind::Link)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, find_min_15, FindMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, find_min_15, FindMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, find_min_16, FindMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, find_min_16, FindMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, delete_min_16, DeleteMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, delete_min_16, DeleteMin, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, insert_into_15, Insert, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, insert_into_15, Insert, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Stepped, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PicturesAlone, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Explained, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Explained, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Bare, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Bare, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ok, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OkBefore, delete_min_15, DeleteMin, 15)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Ok, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OkBefore, union_of_16, Union, 16)->Unit(benchmark::kMicrosecond);
