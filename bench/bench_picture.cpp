// The cost of one full picture against the bare cost of getting an image of
// the frame's interior onto the window: filling it and copying it through the
// same drawing surface. Once at the frame's own pixels, once at a device
// scale factor of 2 (an image four times as large).
#include "app/LargePicture.h"
#include "app/LectureLayout.h"
#include "app/LectureView.h"
#include "framework/Dc.h"
#include "framework/Geometry.h"
#include "heap/PictureLayout.h"
#include "heap/PicturePainter.h"
#include "heap/VisualVorant.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The main window's frame: 920 x 473 pixels, an interior of 918 x 471.
constexpr CRect Frame{12, 12, 12 + 920, 12 + 473};
constexpr int ClientWidth = 960;
constexpr int ClientHeight = 520;

QImage ClientArea(int scale = 1)
{
    QImage client(ClientWidth * scale, ClientHeight * scale, QImage::Format_RGB32);
    client.fill(Qt::lightGray);
    return client;
}

// Fill and copy only: what any picture costs at least.
void BM_FillAndCopy(benchmark::State& state)
{
    QImage client = ClientArea();
    CDC dc(&client);
    const CSize size = Frame.Size();
    for (auto _ : state) {
        QImage image = dc.CreateCompatibleBitmap(size.cx - 2, size.cy - 2);
        image.fill(ToQColor(Colors::Background));
        dc.BitBlt(Frame.left + 1, Frame.top + 1, image);
        benchmark::DoNotOptimize(client.constBits());
    }
}
BENCHMARK(BM_FillAndCopy)->Unit(benchmark::kMicrosecond);

// The fullest picture: a heap of 16 nodes with a second list of 15 below it.
void BM_DrawBothHeaps(benchmark::State& state)
{
    QImage client = ClientArea();
    CDC dc(&client);
    CVisualVorant heap;
    CVisualVorant::Seed(7);
    heap.m_head = heap.RandomHeap(16);
    heap.m_second = heap.RandomHeap(15);
    const CSize size = Frame.Size();
    for (auto _ : state) {
        heap.DrawBothHeaps(dc, Frame, size);
        benchmark::DoNotOptimize(client.constBits());
    }
}
BENCHMARK(BM_DrawBothHeaps)->Unit(benchmark::kMicrosecond);

// Fill and copy only, of the interior at scale 2.
void BM_FillAndCopyScale2(benchmark::State& state)
{
    QImage client = ClientArea(2);
    CDC dc(&client);
    const CSize size = Frame.Size();
    for (auto _ : state) {
        QImage image = dc.CreateCompatibleBitmap(2 * (size.cx - 2), 2 * (size.cy - 2));
        image.fill(ToQColor(Colors::Background));
        dc.BitBlt(2 * (Frame.left + 1), 2 * (Frame.top + 1), image);
        benchmark::DoNotOptimize(client.constBits());
    }
}
BENCHMARK(BM_FillAndCopyScale2)->Unit(benchmark::kMicrosecond);

// The fullest picture at scale 2: laid out, composed with the keys in the
// doubled font, and copied the same way.
void BM_BothHeapsScale2(benchmark::State& state)
{
    QImage client = ClientArea(2);
    CDC dc(&client);
    CVisualVorant heap;
    CVisualVorant::Seed(7);
    heap.m_head = heap.RandomHeap(16);
    heap.m_second = heap.RandomHeap(15);
    const CSize size = Frame.Size();
    const QSize interior(size.cx - 2, size.cy - 2);
    for (auto _ : state) {
        QImage image =
            ComposePicture(LayOut(heap, {true, Picture::WideGap}), interior, 2, client.format());
        image.setDevicePixelRatio(1); // BitBlt copies pixels; a ratio of 2 would halve the copy
        dc.BitBlt(2 * (Frame.left + 1), 2 * (Frame.top + 1), image);
        benchmark::DoNotOptimize(client.constBits());
    }
}
BENCHMARK(BM_BothHeapsScale2)->Unit(benchmark::kMicrosecond);

// The window's own path on a screen of device pixel ratio 1 or 2 (the
// argument): the surface has that ratio, DrawBothHeaps composes at the
// surface's scale and copies. Each iteration times the picture and, right
// before it, the fill and copy of an image of the same size on the same
// surface, so both see the same machine state; the counter "ratio" is the
// median of picture / fill-and-copy over the iterations (the goal is at
// most 1.5).
void BM_PictureOverFillAndCopy(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const int ratio = int(state.range(0));
    QImage client = ClientArea(ratio);
    client.setDevicePixelRatio(ratio);
    CDC dc(&client);
    CVisualVorant heap;
    CVisualVorant::Seed(7);
    heap.m_head = heap.RandomHeap(16);
    heap.m_second = heap.RandomHeap(15);
    const CSize size = Frame.Size();
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        QImage image = dc.CreateCompatibleBitmap(size.cx - 2, size.cy - 2);
        image.fill(ToQColor(Colors::Background));
        dc.BitBlt(Frame.left + 1, Frame.top + 1, image);
        benchmark::DoNotOptimize(client.constBits());
        const auto filled = Clock::now();
        heap.DrawBothHeaps(dc, Frame, size);
        benchmark::DoNotOptimize(client.constBits());
        const auto drawn = Clock::now();
        const double fill = std::chrono::duration<double>(filled - start).count();
        const double picture = std::chrono::duration<double>(drawn - filled).count();
        if (fill > 0)
            ratios.push_back(picture / fill);
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
}
BENCHMARK(BM_PictureOverFillAndCopy)->ArgName("ratio")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The lecture view's picture on a 3840 x 2160 screen (1920 x 1080 at device
// pixel ratio 2): the fullest heap magnified into the frame LectureLayout
// gives it, composed at the screen's pixels and painted onto a surface of
// the whole screen, as the view paints it. Each iteration times, right
// before it, the fill of an image of the same size and its copy onto the
// same surface; the counter "ratio" is the median of picture / fill and
// copy (the goal is at most 1.5).
void BM_LecturePictureOverFillAndCopy(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr double ratio = 2;
    const QSize screen(1920, 1080);
    const LectureLayout layout = LectureLayout::For(screen, ratio, LectureView::TemplateControls(), false);
    const QSize interior = layout.picture.size() - QSize(2, 2);

    CVisualVorant heap;
    CVisualVorant::Seed(7);
    heap.m_head = heap.RandomHeap(16);
    heap.m_second = heap.RandomHeap(15);
    const PictureLayout picture = LayOut(heap, {true, Picture::WideGap});
    // The view's magnification of the picture's extent into the interior, centred.
    const QRect extent = LargePicture::Extent(picture);
    const double magnification = std::min({(interior.width() - 2.0) / extent.width(),
                                           (interior.height() - 2.0) / extent.height(), 4.0});
    const double scale = ratio * magnification;
    const QSize device = (QSizeF(interior) * ratio).toSize();
    const QPoint offset((device.width() - int(extent.width() * scale)) / 2 - int(extent.left() * scale),
                        (device.height() - int(extent.height() * scale)) / 2 - int(extent.top() * scale));

    QImage surface((QSizeF(screen) * ratio).toSize(), QImage::Format_RGB32);
    surface.fill(Qt::lightGray);
    const QPoint at = layout.picture.topLeft() * ratio + QPoint(2, 2);
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            QImage image(device, QImage::Format_RGB32);
            image.fill(ToQColor(Colors::Background));
            QPainter painter(&surface);
            painter.drawImage(at, image);
        }
        benchmark::DoNotOptimize(surface.constBits());
        const auto filled = Clock::now();
        {
            QImage image(device, QImage::Format_RGB32);
            ComposeInto(image, picture, scale, offset);
            QPainter painter(&surface);
            painter.drawImage(at, image);
        }
        benchmark::DoNotOptimize(surface.constBits());
        const auto drawn = Clock::now();
        const double fill = std::chrono::duration<double>(filled - start).count();
        const double drawing = std::chrono::duration<double>(drawn - filled).count();
        if (fill > 0)
            ratios.push_back(drawing / fill);
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        state.counters["ratio"] = ratios[ratios.size() / 2];
    }
    state.counters["magnification"] = magnification;
}
BENCHMARK(BM_LecturePictureOverFillAndCopy)->Unit(benchmark::kMicrosecond);

} // namespace
