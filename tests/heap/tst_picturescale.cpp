#include "heap/BoxFinder.h"
#include "heap/HeapNotation.h"
#include "heap/PictureLayout.h"
#include "heap/PicturePainter.h"
#include "heap/PictureProbe.h"
#include "heap/PixelWriter.h"
#include "heap/VisualVorant.h"

#include <QPainter>
#include <QTest>

#include <cmath>
#include <set>

// The picture composed at a device scale factor: at scale 1 exactly what the
// frame shows, at any scale every box edge on the scaled pixel edge, lines
// and outlines enlarged as whole blocks at a whole scale, keys laid out anew
// at the scaled size.

namespace {

const QSize Interior(PictureProbe::FrameWidth - 2, PictureProbe::FrameHeight - 2);

// A random state: both lists random, one node with the minimum's fill and
// one (possibly the same) under the scan's 2-pixel outline.
void RandomState(CVisualVorant& heap, unsigned seed)
{
    CVisualVorant::Seed(seed);
    heap.ReplaceList(heap.m_head, heap.RandomHeap(1 + CVisualVorant::Rand() % 16));
    heap.ReplaceList(heap.m_second, heap.RandomHeap(CVisualVorant::Rand() % 16));
    const std::vector<HeapNode*> nodes = AllNodes(heap.m_head);
    HeapNode* minimum = nodes[std::size_t(CVisualVorant::Rand()) % nodes.size()];
    minimum->fillColor = Colors::MinimumFill;
    HeapNode* scanned = nodes[std::size_t(CVisualVorant::Rand()) % nodes.size()];
    scanned->penColor = Colors::ScanPen;
    scanned->penWidth = Colors::ScanPenWidth;
}

// The colours an unsmoothed picture can hold.
bool OnlyPictureColours(const QImage& image)
{
    const std::set<QRgb> allowed = {
        PictureProbe::Rgb(Colors::OrdinaryFill), PictureProbe::Rgb(Colors::MinimumFill),
        PictureProbe::Rgb(Colors::OrdinaryPen), PictureProbe::Rgb(Colors::ScanPen),
        PictureProbe::Rgb(Colors::Background)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!allowed.count(image.pixel(x, y) | 0xFF000000))
                return false;
        }
    }
    return true;
}

// The device rectangle of the logical pixels [left, right) x [top, bottom).
QRect Scaled(int left, int top, int right, int bottom, double scale)
{
    return QRect(QPoint(ScaledEdge(left, scale), ScaledEdge(top, scale)),
                 QPoint(ScaledEdge(right, scale) - 1, ScaledEdge(bottom, scale) - 1));
}

// A pixel of a box's fill whose row and column cross no key: near the
// bottom-left corner.
QPoint InsideBox(const NodeBox& box, double scale)
{
    return {ScaledEdge(box.box.left() + 3, scale), ScaledEdge(box.box.top() + 17, scale)};
}

QImage Doubled(const QImage& image)
{
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The black pixels' bounds.
QRect InkOf(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000) == PictureProbe::Rgb(Colors::OrdinaryPen))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Every pixel is black or `fill`.
bool OnlyInkOn(const QImage& image, QRgb fill)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000;
            if (p != fill && p != PictureProbe::Rgb(Colors::OrdinaryPen))
                return false;
        }
    }
    return true;
}

void Blank(QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            image.setPixel(x, y, qRgb(0, 255, 0));
    }
}

} // namespace

Q_DECLARE_METATYPE(Picture::Plan)

class TestPictureScale : public QObject {
    Q_OBJECT

private slots:
    void scaleOneIsTheFramePicture_data();
    void scaleOneIsTheFramePicture();
    void boxEdgesLandOnScaledEdges_data();
    void boxEdgesLandOnScaledEdges();
    void doubleScaleEnlargesAllButKeys();
    void fadedElements();
    void writtenPixelsArePaintedPixels_data();
    void writtenPixelsArePaintedPixels();
    void clippedPainterKeepsOutside();
    void blendedFillsArePaintedFills_data();
    void blendedFillsArePaintedFills();
};

void TestPictureScale::scaleOneIsTheFramePicture_data()
{
    QTest::addColumn<Picture::Plan>("plan");
    QTest::newRow("main list, wide gap") << Picture::Plan{false, Picture::WideGap};
    QTest::newRow("main list, narrow gap") << Picture::Plan{false, Picture::NarrowGap};
    QTest::newRow("both lists") << Picture::Plan{true, Picture::WideGap};
}

// Forty random states with marks, each drawn into a frame by the engine and
// composed at scale 1 from its layout: the same pixels, the same size.
void TestPictureScale::scaleOneIsTheFramePicture()
{
    QFETCH(Picture::Plan, plan);
    CVisualVorant heap;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomState(heap, seed);
        PictureProbe probe;
        if (plan.bothLists)
            probe.DrawBothHeaps(heap);
        else
            probe.DrawHeap(heap, plan.gap);
        const QImage composed = ComposePicture(LayOut(heap, plan), Interior, 1);
        QCOMPARE(composed.devicePixelRatio(), 1.0);
        const QString diff = PictureProbe::Compare(composed, probe.Picture());
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(diff)));
    }
}

void TestPictureScale::boxEdgesLandOnScaledEdges_data()
{
    QTest::addColumn<double>("scale");
    for (double scale : {0.5, 0.75, 11.0 / 12, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0})
        QTest::addRow("scale %g", scale) << scale;
}

// Every box found by its colours in the scaled picture has its rectangle on
// the scaled edges of its layout rectangle, and each line of its outline is
// LineWidth(scale) device pixels wide (a 2-pixel outline's ring included, at
// a whole scale the scaled edges of the outline's logical pixels), the image is round(interior *
// scale) pixels at that device pixel ratio, and nothing is smoothed.
void TestPictureScale::boxEdgesLandOnScaledEdges()
{
    QFETCH(double, scale);
    CVisualVorant heap;
    heap.m_head = MakeList(heap, "0:-7 1:2 2:40 3:-99");
    heap.m_second = MakeList(heap, "0:1 1:3 2:5 3:8");
    HeapNode* marked = heap.m_head->next;
    marked->fillColor = Colors::MinimumFill;
    marked->penColor = Colors::ScanPen;
    marked->penWidth = Colors::ScanPenWidth;
    const PictureLayout layout = LayOut(heap, {true, Picture::WideGap});

    const QImage image = ComposePicture(layout, Interior, scale);
    QCOMPARE(image.size(),
             QSize(qRound(Interior.width() * scale), qRound(Interior.height() * scale)));
    QCOMPARE(image.devicePixelRatio(), scale);
    QVERIFY(OnlyPictureColours(image));

    QCOMPARE(int(layout.boxes.size()), 30);
    for (const NodeBox& box : layout.boxes) {
        const int out = box.penWidth / 2;
        const int in = (box.penWidth - 1) / 2;
        const int l = box.box.left();
        const int t = box.box.top();
        const int r = l + box.box.width();
        const int b = t + box.box.height();
        const FoundBox found = FindBox(image, InsideBox(box, scale), PictureProbe::Rgb(box.fill),
                                       PictureProbe::Rgb(box.pen));
        const int w = LineWidth(scale);
        const QRect edges = Scaled(l, t, r, b, scale);
        QCOMPARE(found.fill,
                 edges.adjusted((1 + in) * w, (1 + in) * w, -(1 + in) * w, -(1 + in) * w));
        QCOMPARE(found.outline, edges.adjusted(-out * w, -out * w, out * w, out * w));
        if (scale == std::round(scale)) {
            QCOMPARE(found.fill, Scaled(l + 1 + in, t + 1 + in, r - 1 - in, b - 1 - in, scale));
            QCOMPARE(found.outline, Scaled(l - out, t - out, r + out, b + out, scale));
        }
    }
}

// At scale 2 the picture is the scale-1 picture with every pixel a 2 x 2
// block, lines and outlines included, except inside the boxes: there the keys
// are laid out in the 24-pixel font, about twice as tall, black on the fill
// and not the blocky copy of the 12-pixel keys.
void TestPictureScale::doubleScaleEnlargesAllButKeys()
{
    CVisualVorant heap;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RandomState(heap, seed);
        const PictureLayout layout = LayOut(heap, {true, Picture::WideGap});
        const QImage single = ComposePicture(layout, Interior, 1);
        QImage twice = ComposePicture(layout, Interior, 2);
        twice.setDevicePixelRatio(1);
        QImage blocks = Doubled(single);

        for (const NodeBox& box : layout.boxes) {
            const int in = (box.penWidth - 1) / 2;
            const QRect fill = box.box.adjusted(1 + in, 1 + in, -1 - in, -1 - in);
            const QRect scaled(fill.topLeft() * 2, fill.size() * 2);
            const QImage key = twice.copy(scaled);
            QVERIFY(key != blocks.copy(scaled));
            QVERIFY2(OnlyInkOn(key, PictureProbe::Rgb(box.fill)), "a smoothed or stray key pixel");
            const QRect ink = InkOf(key);
            const QRect singleInk = InkOf(single.copy(fill));
            QVERIFY(!singleInk.isNull());
            QVERIFY2(qAbs(ink.height() - 2 * singleInk.height()) <= 2,
                     qPrintable(QStringLiteral("key %1: %2 and %3 pixels tall")
                                    .arg(box.key)
                                    .arg(ink.height())
                                    .arg(singleInk.height())));
            Blank(twice, scaled);
            Blank(blocks, scaled);
        }
        const QString diff = PictureProbe::Compare(twice, blocks);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(diff)));
    }
}

// A box or line at opacity 0 leaves the background as it is, at 0.5 it is
// half its colour over white; at 1 it is the unfaded picture.
void TestPictureScale::fadedElements()
{
    CVisualVorant heap;
    heap.m_head = MakeList(heap, "0:5 1:7");
    PictureLayout layout = LayOut(heap, {false, Picture::WideGap});
    const QImage plain = ComposePicture(layout, Interior, 1);
    QCOMPARE(int(layout.boxes.size()), 3);
    QCOMPARE(int(layout.segments.size()), 3); // two root-row pieces, one tree line
    const NodeBox& root = layout.boxes[1];
    const QPoint inside = InsideBox(root, 1);
    const QPoint onLine = (layout.segments[2].from + layout.segments[2].to) / 2;

    layout.boxes[1].opacity = 0;
    layout.segments[2].opacity = 0;
    QImage faded = ComposePicture(layout, Interior, 1);
    QCOMPARE(faded.pixel(inside), PictureProbe::Rgb(Colors::Background));
    QCOMPARE(faded.pixel(onLine), PictureProbe::Rgb(Colors::Background));
    QCOMPARE(faded.pixel(layout.boxes[0].box.center()), plain.pixel(layout.boxes[0].box.center()));

    layout.boxes[1].opacity = 0.5;
    layout.segments[2].opacity = 0.5;
    faded = ComposePicture(layout, Interior, 1);
    QVERIFY(Close(faded.pixel(inside), qRgb(212, 212, 212), 2));
    QVERIFY(Close(faded.pixel(onLine), qRgb(127, 127, 127), 2));
}

// Opaque elements composed into an image of its own are written into its
// pixels; through a clipped painter the same layout is painted by the painter
// alone. Both must give the same picture: heaps of random shapes and colours,
// with the widest keys and a faded group, at the scales the window and the
// export use. Boxes moved onto their neighbours (as in a transition's frame)
// make faded boxes, keys and lines lie over each other and over opaque ones.
void TestPictureScale::writtenPixelsArePaintedPixels_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("fade"); // the faded elements' opacity; 1: nothing fades
    QTest::addColumn<bool>("narrow"); // boxes too narrow for their keys: keys cut to the box
    QTest::addColumn<bool>("overlap"); // every other box moved onto its neighbour
    const double scales[] = {0.5, 11.0 / 12, 1, 1.25, 1.5, 2, 3};
    // Opacities a transition's easing gives: between the painter's 1/256
    // steps, just below one, just above nothing.
    const double fades[] = {1, 0.5, 0.3137, 0.999, 0.002};
    for (unsigned seed : {1u, 5u, 9u}) {
        for (double scale : scales) {
            for (double fade : fades) {
                QTest::addRow("seed %u scale %.3f fade %g", seed, scale, fade)
                    << seed << scale << fade << false << false;
            }
        }
    }
    for (double scale : {1.0, 1.5, 2.0})
        QTest::addRow("narrow boxes scale %.1f", scale) << 3u << scale << 1.0 << true << false;
    QTest::addRow("narrow faded boxes") << 3u << 1.5 << 0.61 << true << false;
    for (unsigned seed : {2u, 6u}) {
        for (double scale : {1.0, 1.5, 2.0}) {
            for (double fade : {0.5, 0.3137}) {
                QTest::addRow("overlapping seed %u scale %.1f fade %g", seed, scale, fade)
                    << seed << scale << fade << false << true;
            }
        }
    }
}

void TestPictureScale::writtenPixelsArePaintedPixels()
{
    QFETCH(unsigned, seed);
    QFETCH(double, scale);
    QFETCH(double, fade);
    QFETCH(bool, narrow);
    QFETCH(bool, overlap);
    CVisualVorant heap;
    RandomState(heap, seed);
    // The widest keys the heap holds, and negative ones.
    int i = 0;
    const int keys[] = {-99, -88, 88, -8, 0, 77};
    for (HeapNode* node : AllNodes(heap.m_head))
        node->key = keys[i++ % 6];
    PictureLayout layout = LayOut(heap, {true, Picture::WideGap});
    if (narrow) {
        for (NodeBox& box : layout.boxes)
            box.box.setWidth(6);
    }
    if (overlap) {
        for (std::size_t k = 1; k < layout.boxes.size(); k += 2) {
            const QRect& before = layout.boxes[k - 1].box;
            layout.boxes[k].box.moveTopLeft(before.topLeft() + QPoint(before.width() / 2 - int(k % 5),
                                                                      before.height() / 3 + int(k % 3)));
        }
    }
    if (fade < 1) {
        for (std::size_t k = 0; k < layout.boxes.size(); k += 3)
            layout.boxes[k].opacity = fade;
        for (std::size_t k = 0; k < layout.segments.size(); k += 2)
            layout.segments[k].opacity = fade / 2;
    }
    const QImage written = ComposePicture(layout, Interior, scale);

    QImage painted(written.size(), written.format());
    painted.fill(PictureProbe::Rgb(Colors::Background));
    {
        QPainter painter(&painted);
        painter.setClipRect(painted.rect()); // a clip: the painter draws every pixel itself
        PaintLayout(painter, layout, scale);
    }
    painted.setDevicePixelRatio(written.devicePixelRatio());
    QCOMPARE(written, painted);
}

// A painter clipped to part of its image draws the picture there alone.
void TestPictureScale::clippedPainterKeepsOutside()
{
    CVisualVorant heap;
    RandomState(heap, 4);
    const PictureLayout layout = LayOut(heap, {true, Picture::WideGap});
    const QImage whole = ComposePicture(layout, Interior, 1);
    // Cut through the middle of the drawing.
    QRect drawn;
    for (const NodeBox& box : layout.boxes)
        drawn |= box.box;
    const QRect kept(0, 0, drawn.center().x(), whole.height());
    const QRgb background = PictureProbe::Rgb(Colors::Background);
    QImage clipped(whole.size(), whole.format());
    clipped.fill(background);
    {
        QPainter painter(&clipped);
        painter.setClipRect(kept);
        PaintLayout(painter, layout, 1);
    }
    QCOMPARE(clipped.copy(kept), whole.copy(kept));
    const QImage outside = clipped.copy(QRect(kept.width(), 0, whole.width() - kept.width(),
                                              whole.height()));
    QImage blank(outside.size(), outside.format());
    blank.fill(background);
    QVERIFY(whole.copy(outside.rect().translated(kept.width(), 0)) != blank); // there was ink
    QCOMPARE(outside, blank);
}

void TestPictureScale::blendedFillsArePaintedFills_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
}

// Runs of 1 to 15 pixels (a line's, an outline's side), which PixelWriter
// blends pixel by pixel, side by side across the image.
template <class FillRun> void NarrowRuns(int width, int height, FillRun&& fill)
{
    int run = 1;
    for (int x = 0; x < width; x += run, run = run % 15 + 1)
        fill(QRect(x, 0, std::min(run, width - x), height));
}

// A fading fill written by PixelWriter is the painter's fill, pixel for
// pixel: the picture's colours and a few others, at every opacity the
// painter tells apart and between its steps, over every value of every
// channel, filled whole and in narrow runs. A change in the painter's
// arithmetic shows here first.
void TestPictureScale::blendedFillsArePaintedFills()
{
    QFETCH(QImage::Format, format);
    const QRgb colours[] = {PictureProbe::Rgb(Colors::OrdinaryPen), PictureProbe::Rgb(Colors::Background),
                            PictureProbe::Rgb(Colors::MinimumFill), PictureProbe::Rgb(Colors::ScanPen),
                            PictureProbe::Rgb(Colors::RisingFill), PictureProbe::Rgb(Colors::MinusInfinityFill),
                            qRgb(0x60, 0xcd, 0x0d), qRgb(1, 254, 128)};
    QImage under(256, 2, format);
    for (int x = 0; x < 256; ++x) {
        under.setPixel(x, 0, qRgb(x, (x * 5) & 255, 255 - x));
        under.setPixel(x, 1, qRgb((x * 7) & 255, x, (x * 3) & 255));
    }
    for (QRgb colour : colours) {
        for (int step = 0; step <= 2 * PixelWriter::kOpaque; ++step) {
            const double opacity = step / (2.0 * PixelWriter::kOpaque);
            QImage written = under.copy();
            {
                QPainter painter(&written);
                PixelWriter writer(painter);
                writer.SetOpacity(opacity);
                QVERIFY(writer.Fill(0, 0, 256, 2, QColor(colour)));
            }
            QImage painted = under.copy();
            {
                QPainter painter(&painted);
                painter.setClipRect(painted.rect());
                painter.setOpacity(opacity);
                painter.fillRect(painted.rect(), QColor(colour));
            }
            QVERIFY2(written == painted,
                     qPrintable(QStringLiteral("colour %1 opacity %2").arg(colour, 8, 16).arg(opacity)));

            // The narrow runs over the same rows and a third, in which every
            // third pixel is what this fill makes of the pixel two before it:
            // a blend remembered for another pixel than the one under it shows.
            QImage trap(256, 3, format);
            for (int x = 0; x < 256; ++x) {
                trap.setPixel(x, 0, under.pixel(x, 0));
                trap.setPixel(x, 1, under.pixel(x, 1));
                trap.setPixel(x, 2, qRgb((x * 11) & 255, (x * 13) & 255, x));
            }
            {
                QImage blended = trap.copy(0, 2, 256, 1);
                QPainter painter(&blended);
                painter.setClipRect(blended.rect());
                painter.setOpacity(opacity);
                painter.fillRect(blended.rect(), QColor(colour));
                painter.end();
                for (int x = 2; x < 256; x += 3)
                    trap.setPixel(x, 2, blended.pixel(x - 2, 0));
            }
            QImage narrowWritten = trap.copy();
            {
                QPainter painter(&narrowWritten);
                PixelWriter writer(painter);
                writer.SetOpacity(opacity);
                NarrowRuns(256, 3, [&](const QRect& r) {
                    writer.Fill(r.left(), r.top(), r.left() + r.width(), r.top() + r.height(),
                                QColor(colour));
                });
            }
            QImage narrowPainted = trap.copy();
            {
                QPainter painter(&narrowPainted);
                painter.setClipRect(narrowPainted.rect());
                painter.setOpacity(opacity);
                NarrowRuns(256, 3, [&](const QRect& r) { painter.fillRect(r, QColor(colour)); });
            }
            QVERIFY2(narrowWritten == narrowPainted,
                     qPrintable(QStringLiteral("narrow runs, colour %1 opacity %2")
                                    .arg(colour, 8, 16)
                                    .arg(opacity)));
        }
    }
}

QTEST_MAIN(TestPictureScale)
#include "tst_picturescale.moc"
