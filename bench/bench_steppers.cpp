// What stepping an operation costs beyond its pictures. Each operation runs
// from its start to its finishing step on its largest heap, drawing every step
// into a frame of the main window's size ("stepped"); beside it the same
// pictures are drawn alone, from copies of the heap as each step left it
// ("pictures"). Both build a fresh engine with the same heap every iteration,
// so that cost is in both. Goal: stepped within 1.1 times pictures.
#include "heap/PictureGeometry.h"
#include "heap/VisualVorant.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

enum Operation { FindMin, DeleteMin, Insert, Union };

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};
constexpr unsigned heapSeed = 20240607;

// The engine as the main window leaves it at the start of an operation on a
// heap of `count` nodes (the union's two heaps together hold `count`).
std::unique_ptr<CVisualVorant> Started(Operation operation, int count, CDC& dc)
{
    auto heap = std::make_unique<CVisualVorant>();
    CVisualVorant::Seed(heapSeed);
    const auto markHead = [&] {
        heap->m_head->fillColor = Colors::MinimumFill;
        heap->m_head->penColor = Colors::ScanPen;
        heap->m_head->penWidth = Colors::ScanPenWidth;
    };
    switch (operation) {
    case FindMin:
        heap->ReplaceList(heap->m_head, heap->RandomHeap(count));
        heap->MinScanStep(true);
        markHead();
        break;
    case DeleteMin:
        heap->ReplaceList(heap->m_head, heap->RandomHeap(count));
        heap->StepDeleteMin(true, dc, frame, frameSize);
        markHead();
        break;
    case Insert:
        heap->ReplaceList(heap->m_head, heap->RandomHeap(count));
        heap->ReplaceList(heap->m_second, heap->RandomHeap(1));
        heap->StepUnion(true, dc, frame, frameSize);
        break;
    case Union:
        heap->ReplaceList(heap->m_head, heap->RandomHeap(count - count / 2));
        heap->ReplaceList(heap->m_second, heap->RandomHeap(count / 2));
        heap->StepUnion(true, dc, frame, frameSize);
        break;
    }
    return heap;
}

bool Step(CVisualVorant& heap, Operation operation, CDC& dc)
{
    switch (operation) {
    case FindMin:
        return heap.StepFindMin(false, dc, frame, frameSize);
    case DeleteMin:
        return heap.StepDeleteMin(false, dc, frame, frameSize);
    default:
        return heap.StepUnion(false, dc, frame, frameSize);
    }
}

HeapNode* CloneTree(CVisualVorant& into, const HeapNode* node, HeapNode* parent)
{
    HeapNode* copy = into.CreateNode(node->degree, node->key);
    copy->fillColor = node->fillColor;
    copy->penColor = node->penColor;
    copy->penWidth = node->penWidth;
    copy->parent = parent;
    const HeapNode* child = node->child;
    while (child != nullptr && child->prev != nullptr)
        child = child->prev;
    HeapNode* lower = nullptr;
    for (; child != nullptr; child = child->next) {
        HeapNode* childCopy = CloneTree(into, child, copy);
        childCopy->prev = lower;
        if (lower != nullptr)
            lower->next = childCopy;
        lower = childCopy;
    }
    copy->child = lower;
    return copy;
}

HeapNode* CloneList(CVisualVorant& into, const HeapNode* head)
{
    HeapNode* first = nullptr;
    HeapNode* last = nullptr;
    for (; head != nullptr; head = head->next) {
        HeapNode* copy = CloneTree(into, head, nullptr);
        copy->prev = last;
        if (last != nullptr)
            last->next = copy;
        else
            first = copy;
        last = copy;
    }
    return first;
}

// One step's picture: the heap as the step left it and how the step drew it.
struct StepPicture {
    std::unique_ptr<CVisualVorant> heap;
    bool both;
    int gap;
};

// Runs the operation once and keeps a copy of the heap after every step,
// with the drawing the steppers make of it.
std::vector<StepPicture> PicturesOf(Operation operation, int count)
{
    QImage scratch(frame.right + 10, frame.bottom + 10, QImage::Format_RGB32);
    CDC dc(&scratch);
    std::unique_ptr<CVisualVorant> heap = Started(operation, count, dc);
    std::vector<StepPicture> pictures;
    bool finished = false;
    while (!finished) {
        const bool cutStep = operation == DeleteMin && heap->DeleteMinState() == 2;
        finished = Step(*heap, operation, dc);
        StepPicture picture{std::make_unique<CVisualVorant>(), cutStep, Picture::WideGap};
        if ((operation == Insert || operation == Union) &&
            heap->SlotCount() == Picture::NarrowColumns)
            picture.gap = Picture::NarrowGap;
        picture.heap->ReplaceList(picture.heap->m_head, CloneList(*picture.heap, heap->m_head));
        picture.heap->ReplaceList(picture.heap->m_second,
                                  CloneList(*picture.heap, heap->m_second));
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
        std::unique_ptr<CVisualVorant> heap = Started(operation, count, dc);
        steps = 0;
        bool finished = false;
        while (!finished) {
            finished = Step(*heap, operation, dc);
            ++steps;
        }
        heap->MinScanStep(true);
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
        std::unique_ptr<CVisualVorant> heap = Started(operation, count, dc);
        benchmark::DoNotOptimize(heap.get());
        for (const StepPicture& picture : pictures) {
            if (picture.both)
                picture.heap->DrawBothHeaps(dc, frame, frameSize);
            else
                picture.heap->DrawHeap(dc, frame, frameSize, picture.gap);
        }
    }
    state.counters["pictures"] = double(pictures.size());
}

} // namespace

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
