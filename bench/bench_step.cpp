// One ">>" as the main window takes it, on each operation's largest heap
// (delete-minimum and find-minimum on 16 nodes, an insert into 15, the union
// of 8 and 8), in the main window's picture frame at zoom 1 (interior 1083 x
// 507). Each iteration starts the operation (not timed) and times all of its
// steps; the time reported is that time over the step count: one ">>".
// The same cases build on the tree before the step became a cursor move,
// where ">>" stepped the live engine with its drawing stepper onto the
// window's surface: only the line in Forward differs, so the two can be
// compared process by process (the goal: a ">>" at most 1.05 times the
// one before).
#include "framework/Dc.h"
#include "framework/Geometry.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"
#include "heap/VisualVorant.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The main window's picture frame in its client area, at zoom 1.
[[maybe_unused]] const CRect frame{12, 72, 1097, 581};
const CSize frameSize{1085, 509};
const QSize clientSize{1109, 609};
const QSize interior{frameSize.cx - 2, frameSize.cy - 2};
constexpr unsigned heapSeed = 20240607;

// The frame's picture composed as the window's view composes it: a new image
// of the interior's size, the current frame's layout painted into it.
[[maybe_unused]] bool Composed(bool finished, const OperationRun& run)
{
    QImage image(interior, QImage::Format_RGB32);
    ComposeInto(image, run.Pictured(), 1);
    benchmark::DoNotOptimize(image.constBits());
    return finished;
}

// One ">>": the step as the window takes it, its picture in the frame.
bool Forward(OperationRun& run, [[maybe_unused]] CDC& dc)
{
    return Composed(run.Step(), run);
}

// Starts `operation` on its heap of `count` nodes (the union's two heaps
// together hold `count`), as the window starts it.
bool StartOn(CVisualVorant& heap, OperationRun& run, Operation operation, int count)
{
    CVisualVorant::Seed(heapSeed);
    if (operation != Operation::Union)
        heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
    OperationInput input;
    input.count = count;
    return run.Start(operation, input) == OperationRun::Outcome::Started;
}

void BM_Step(benchmark::State& state, Operation operation, int count)
{
    QImage client(clientSize, QImage::Format_RGB32);
    client.fill(Qt::white);
    CDC dc(&client);
    CVisualVorant heap;
    OperationRun run(heap);
    int steps = 0;
    for (auto _ : state) {
        if (!StartOn(heap, run, operation, count)) {
            state.SkipWithError("the operation did not start");
            return;
        }
        steps = 0;
        const auto start = Clock::now();
        for (bool finished = false; !finished;) {
            finished = Forward(run, dc);
            ++steps;
        }
        benchmark::DoNotOptimize(client.constBits());
        const auto end = Clock::now();
        run.Finish();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / steps);
    }
    state.counters["steps"] = steps;
}

BENCHMARK_CAPTURE(BM_Step, delete_min_16, Operation::DeleteMin, 16)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Step, insert_into_15, Operation::Insert, 15)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Step, union_of_16, Operation::Union, 16)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Step, find_min_16, Operation::FindMin, 16)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
