// The export of a 16-node delete-minimum (PNG only) against encoding the same
// pictures as PNG alone: running the operation, composing the pictures,
// writing the files and the page, and moving them into place should cost
// little beyond the encoding itself (goal: at most 1.2 times). Run the two
// interleaved and compare their medians. BM_PdfOverPng sets the handout's
// PDF against the PNG pictures of the same operation (goal: at most 2 times),
// both sides timed in every iteration and its median ratio reported:
//   bench_export --benchmark_enable_random_interleaving=true --benchmark_repetitions=15
//                --benchmark_report_aggregates_only=true
//
// BM_PlayerAgainstPng: writing the player page (player.html, every step's SVG
// and text inlined) of the same operation against writing its pictures as
// PNG files (composed and encoded), from the same pictures, the two sides
// timed in turns in every iteration (which goes first alternates); reports
// each side's median and the median of their ratio, player / PNG (goal: at
// most 2).
#include "app/CommandLine.h"
#include "app/PlayerPage.h"
#include "app/HandoutPdf.h"
#include "app/StepExport.h"
#include "heap/PicturePainter.h"
#include "heap/StepPictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

OperationPictures DeleteMinimumPictures()
{
    CVisualVorant::Seed(kSeed);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.RandomHeap(kCount));
    return RunToEnd(heap, Operation::DeleteMin, {});
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_PlayerAgainstPng(benchmark::State& state)
{
    const OperationPictures pictures = DeleteMinimumPictures();
    const QSize interior = FrameInterior();
    QTemporaryDir dir;
    const auto player = [&] {
        return WriteFile(dir.filePath(PlayerPage::kFileName), PlayerPage::Html(pictures, interior));
    };
    const auto png = [&] {
        bool written = true;
        for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
            QImage image = ComposePicture(pictures.steps[i].layout, interior, 1);
            image.setDevicePixelRatio(1);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "png").write(image);
            written = WriteFile(dir.filePath(StepFileName(int(i), QStringLiteral("png"))), buffer.data()) &&
                      written;
        }
        return written;
    };
    using Clock = std::chrono::steady_clock;
    const auto timed = [](const auto& side, double* ms) {
        const Clock::time_point start = Clock::now();
        const bool written = side();
        *ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return written;
    };
    std::vector<double> players, pngs, ratios;
    bool playerFirst = true;
    for (auto _ : state) {
        double p = 0;
        double q = 0;
        const bool written = playerFirst ? timed(player, &p) && timed(png, &q)
                                         : timed(png, &q) && timed(player, &p);
        if (!written) {
            state.SkipWithError("a file could not be written");
            break;
        }
        playerFirst = !playerFirst;
        players.push_back(p);
        pngs.push_back(q);
        ratios.push_back(p / q);
    }
    state.counters["player_ms"] = Median(players);
    state.counters["png_ms"] = Median(pngs);
    state.counters["median_ratio"] = Median(ratios);
    state.counters["steps"] = double(pictures.steps.size());
}
BENCHMARK(BM_PlayerAgainstPng)->Unit(benchmark::kMillisecond)->MinTime(2);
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
