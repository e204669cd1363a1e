// One frame of a transition against one still picture of the same heap, both
// copied through the same drawing surface as the main window copies them:
// the largest picture, a union of 16 nodes in two lists. A frame of the
// merge (every box on the move) and of the union's start (the old heap
// fading out, then the new one fading in: every box translucent).
// Run interleaved (--benchmark_enable_random_interleaving) and compare the
// medians.
#include "tests/support/DrawnRun.h"
#include "heap/LayoutTween.h"
#include "heap/OperationRun.h"
#include "heap/PicturePainter.h"
#include "heap/VisualVorant.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr CRect Frame{12, 12, 12 + 920, 12 + 473};

struct Union16 {
    QImage client{960, 520, QImage::Format_RGB32};
    CDC dc{&client};
    CVisualVorant heap;
    OperationRun run{heap};
    PictureLayout atStart;  // before the union: the heap shown
    PictureLayout twoLists; // the union's first picture: 16 nodes in two lists
    PictureLayout merged;   // after its first step

    Union16()
    {
        CVisualVorant::Seed(7);
        heap.ReplaceList(heap.m_head, heap.RandomHeap(16));
        atStart = LayOut(heap, {true, Picture::WideGap});
        OperationInput input;
        input.count = 16;
        StartDrawn(run, Operation::Union, {dc, Frame, Frame.Size()}, input);
        twoLists = LayOut(heap, run.CurrentPlan());
        StepDrawn(run, {dc, Frame, Frame.Size()});
        merged = LayOut(heap, run.CurrentPlan());
    }

    // What the window does for a frame: compose at the interior's size, copy.
    void Show(const PictureLayout& layout)
    {
        QImage image = dc.CreateCompatibleBitmap(Frame.Width() - 2, Frame.Height() - 2);
        ComposeInto(image, layout);
        dc.BitBlt(Frame.left + 1, Frame.top + 1, image);
        benchmark::DoNotOptimize(client.constBits());
    }
};

// The still picture of two lists, laid out and drawn as a step draws it.
void BM_StillTwoLists(benchmark::State& state)
{
    Union16 u;
    for (auto _ : state)
        u.Show(LayOut(u.heap, {true, Picture::WideGap}));
}
BENCHMARK(BM_StillTwoLists)->Unit(benchmark::kMicrosecond);

// A frame halfway through the merge of the two lists.
void BM_FrameMerge(benchmark::State& state)
{
    Union16 u;
    const LayoutTween tween(u.twoLists, u.merged);
    for (auto _ : state)
        u.Show(tween.At(0.5));
}
BENCHMARK(BM_FrameMerge)->Unit(benchmark::kMicrosecond);

// A frame of the union's start, the old heap fading out (a quarter of the
// way) or the two new lists fading in (three quarters): every box translucent.
void BM_FrameCrossFade(benchmark::State& state)
{
    Union16 u;
    const LayoutTween tween(u.atStart, u.twoLists);
    const double t = state.range(0) / 100.0;
    for (auto _ : state)
        u.Show(tween.At(t));
}
BENCHMARK(BM_FrameCrossFade)->Arg(25)->Arg(75)->Unit(benchmark::kMicrosecond);

} // namespace
