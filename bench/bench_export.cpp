// The export of a 16-node delete-minimum (PNG only) against encoding the same
// pictures as PNG alone: running the operation, composing the pictures,
// writing the files and the page, and moving them into place should cost
// little beyond the encoding itself (goal: at most 1.2 times). Run the two
// interleaved and compare their medians:
//   bench_export --benchmark_enable_random_interleaving=true --benchmark_repetitions=15
//                --benchmark_report_aggregates_only=true
#include "app/CommandLine.h"
#include "app/StepExport.h"
#include "heap/PicturePainter.h"
#include "heap/StepPictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr unsigned kSeed = 7;
constexpr int kCount = 16;

LaunchOptions DeleteMinimumOf16(const QString& dir)
{
    LaunchOptions launch;
    launch.seed = kSeed;
    launch.count = kCount;
    ExportJob job;
    job.dir = dir;
    job.operation = Operation::DeleteMin;
    job.force = true;
    launch.exportJob = job;
    return launch;
}

void BM_Export(benchmark::State& state)
{
    QTemporaryDir root;
    const LaunchOptions launch = DeleteMinimumOf16(root.filePath(QStringLiteral("out")));
    for (auto _ : state) {
        const ExportOutcome outcome = RunExport(launch);
        if (outcome.exitCode != 0)
            state.SkipWithError(qPrintable(outcome.message));
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// The same pictures, composed beforehand, encoded as PNG into memory.
void BM_EncodeAlone(benchmark::State& state)
{
    CVisualVorant::Seed(kSeed);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.RandomHeap(kCount));
    const OperationPictures pictures = RunToEnd(heap, Operation::DeleteMin, {});
    std::vector<QImage> images;
    for (const StepPicture& step : pictures.steps) {
        images.push_back(ComposePicture(step.layout, FrameInterior(), 1));
        images.back().setDevicePixelRatio(1);
    }
    for (auto _ : state) {
        for (const QImage& image : images) {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.write(image);
            benchmark::DoNotOptimize(buffer.data().size());
        }
    }
    state.counters["pictures"] = double(images.size());
}
BENCHMARK(BM_EncodeAlone)->Unit(benchmark::kMillisecond);

} // namespace
