// The export of a 16-node delete-minimum (PNG only) against encoding the same
// pictures as PNG alone: running the operation, composing the pictures,
// writing the files and the page, and moving them into place should cost
// little beyond the encoding itself (goal: at most 1.2 times). Run the two
// interleaved and compare their medians. BM_PdfOverPng sets the handout's
// PDF against the PNG pictures of the same operation (goal: at most 2 times),
// both sides timed in every iteration and its median ratio reported:
//   bench_export --benchmark_enable_random_interleaving=true --benchmark_repetitions=15
//                --benchmark_report_aggregates_only=true
#include "app/CommandLine.h"
#include "app/HandoutPdf.h"
#include "app/StepExport.h"
#include "heap/PicturePainter.h"
#include "heap/StepPictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The bytes of every step's PNG picture, composed and encoded, as the export
// writes them.
qsizetype PngPictures(const OperationPictures& pictures, QSize interior)
{
    qsizetype bytes = 0;
    for (const StepPicture& step : pictures.steps) {
        QImage image = ComposePicture(step.layout, interior, 1);
        image.setDevicePixelRatio(1);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(image);
        bytes += buffer.data().size();
    }
    return bytes;
}

// handout.pdf of a 16-node delete-minimum against its PNG pictures: each
// iteration makes both (which first alternates), the PDF's time is the
// benchmark's, and `ratio` is the median of PDF / PNG over the iterations.
void BM_PdfOverPng(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CVisualVorant::Seed(kSeed);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.RandomHeap(kCount));
    const OperationPictures pictures = RunToEnd(heap, Operation::DeleteMin, {});
    const QSize interior = FrameInterior();
    std::vector<double> ratios;
    bool pdfFirst = true;
    for (auto _ : state) {
        double pdf = 0;
        double png = 0;
        for (int side = 0; side < 2; ++side) {
            const bool isPdf = (side == 0) == pdfFirst;
            const Clock::time_point start = Clock::now();
            if (isPdf)
                benchmark::DoNotOptimize(HandoutPdf(pictures, {interior, kSeed}).size());
            else
                benchmark::DoNotOptimize(PngPictures(pictures, interior));
            (isPdf ? pdf : png) = std::chrono::duration<double>(Clock::now() - start).count();
        }
        pdfFirst = !pdfFirst;
        ratios.push_back(pdf / png);
        state.SetIterationTime(pdf);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["pictures"] = double(pictures.steps.size());
}
BENCHMARK(BM_PdfOverPng)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
