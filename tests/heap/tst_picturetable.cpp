#include "heap/HeapNotation.h"
#include "heap/PictureLayout.h"
#include "heap/PicturePainter.h"
#include "heap/PictureProbe.h"
#include "heap/VisualVorant.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

// Nothing of the picture is lost at any scale: for heaps of every shape the
// window shows, in every colour a node takes, at the zooms the window offers
// times the device pixel ratios of common screens, each list stays one
// connected drawing, every outline a closed ring, every line joined to its
// boxes, every key inside its box at the scaled size, and no colour appears
// that scale 1 does not have.

namespace {

const QSize Interior(PictureProbe::FrameWidth - 2, PictureProbe::FrameHeight - 2);

QRgb Rgb(COLORREF c)
{
    return PictureProbe::Rgb(c);
}

const QRgb Black = Rgb(Colors::OrdinaryPen);
const QRgb Blue = Rgb(Colors::ScanPen);
const QRgb White = Rgb(Colors::Background);
const QRgb Grey = Rgb(Colors::OrdinaryFill);
const QRgb Red = Rgb(Colors::MinimumFill);

bool IsPen(QRgb p)
{
    p |= 0xFF000000;
    return p == Black || p == Blue;
}

bool IsPictureColour(QRgb p)
{
    p |= 0xFF000000;
    return IsPen(p) || p == Grey || p == Red || p == White;
}

// The device rectangle of a box's logical rectangle at a scale.
QRect DeviceBox(const NodeBox& box, double scale)
{
    const QRect& r = box.box;
    return QRect(QPoint(ScaledEdge(r.left(), scale), ScaledEdge(r.top(), scale)),
                 QPoint(ScaledEdge(r.left() + r.width(), scale) - 1,
                        ScaledEdge(r.top() + r.height(), scale) - 1));
}

// The layout painted at `scale` into the device pixels of `window` alone:
// the same pixels ComposePicture gives there, without the whole image.
QImage PaintWindow(const PictureLayout& layout, double scale, const QRect& window)
{
    QImage image(window.size(), QImage::Format_RGB32);
    image.fill(White);
    QPainter painter(&image);
    painter.translate(-window.topLeft());
    PaintLayout(painter, layout, scale);
    return image;
}

// Heaps of `count` nodes in both lists, nodes in every colour state in turn:
// ordinary, the minimum's fill, the scan's 2-pixel outline, both.
void Colour(HeapNode* list, int first)
{
    int i = first;
    for (HeapNode* node : AllNodes(list)) {
        const int state = i++ % 4;
        if (state == 1 || state == 3)
            node->fillColor = Colors::MinimumFill;
        if (state >= 2) {
            node->penColor = Colors::ScanPen;
            node->penWidth = Colors::ScanPenWidth;
        }
    }
}

QString Notation(int count)
{
    // Negative and two-digit keys: the widest texts a box holds.
    QStringList trees;
    int key = -99;
    for (int degree = 0; degree < 5; ++degree) {
        if (count & (1 << degree)) {
            trees << QStringLiteral("%1:%2").arg(degree).arg(key);
            key += 40;
        }
    }
    return trees.join(QLatin1Char(' '));
}

// 8-connected components of the pixels marked in `mask` (width x height).
int Components(std::vector<char> mask, int width, int height)
{
    int components = 0;
    std::vector<int> stack;
    for (int start = 0; start < int(mask.size()); ++start) {
        if (!mask[std::size_t(start)])
            continue;
        ++components;
        mask[std::size_t(start)] = 0;
        stack.push_back(start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width;
            const int y = at / width;
            for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                    const int n = ny * width + nx;
                    if (mask[std::size_t(n)]) {
                        mask[std::size_t(n)] = 0;
                        stack.push_back(n);
                    }
                }
            }
        }
    }
    return components;
}

// The non-background pixels of an image, as a set of points offset by `at`.
std::vector<QPoint> Ink(const QImage& image, QPoint at)
{
    std::vector<QPoint> ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000) != White)
                ink.push_back(QPoint(x, y) + at);
        }
    }
    return ink;
}

// Whether a pixel of `ink` is, or is next to, a non-background pixel of
// `image`, whose top-left pixel is at `at`.
bool Touch(const std::vector<QPoint>& ink, const QImage& image, QPoint at)
{
    for (const QPoint& p : ink) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint q = p + QPoint(dx, dy) - at;
                if (image.rect().contains(q) && (image.pixel(q) | 0xFF000000) != White)
                    return true;
            }
        }
    }
    return false;
}

// The black pixels' height inside a rectangle of an image.
int InkHeight(const QImage& image, const QRect& area)
{
    int top = -1;
    int bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) | 0xFF000000) == Black) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class TestPictureTable : public QObject {
    Q_OBJECT

private slots:
    void nothingIsLost_data();
    void nothingIsLost();
};

void TestPictureTable::nothingIsLost_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("ratio");
    for (int count : {1, 2, 7, 15, 16}) {
        for (double zoom : {0.5, 0.75, 11.0 / 12, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0}) {
            for (double ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%d nodes, zoom %.3g, ratio %g", count, zoom, ratio)
                    << count << zoom << ratio;
        }
    }
}

void TestPictureTable::nothingIsLost()
{
    QFETCH(int, count);
    QFETCH(double, zoom);
    QFETCH(double, ratio);
    // The window's surface has zoom x ratio device pixels per logical pixel.
    const double scale = zoom * ratio;
    const int line = LineWidth(scale);

    CVisualVorant heap;
    heap.m_head = MakeList(heap, Notation(count));
    heap.m_second = MakeList(heap, Notation(17 - count));
    Colour(heap.m_head, count);
    Colour(heap.m_second, count + 1);
    const PictureLayout layout = LayOut(heap, {true, Picture::WideGap});
    const QImage image = ComposePicture(layout, Interior, scale);
    const int width = image.width();
    const int height = image.height();

    // No blended colour, and nothing but pen colours on each box's edge.
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (!(IsPictureColour(pixels[x])))
                QFAIL(qPrintable(QStringLiteral("a blended pixel at %1,%2").arg(x).arg(y)));
    }
    for (const NodeBox& box : layout.boxes) {
        const QRect r = DeviceBox(box, scale);
        for (int x = r.left(); x <= r.right(); ++x) {
            if (!(IsPen(image.pixel(x, r.top())) && IsPen(image.pixel(x, r.bottom()))))
                QFAIL(
                    qPrintable(QStringLiteral("key %1: outline open at x %2").arg(box.key).arg(x)));
        }
        for (int y = r.top(); y <= r.bottom(); ++y) {
            if (!(IsPen(image.pixel(r.left(), y)) && IsPen(image.pixel(r.right(), y))))
                QFAIL(
                    qPrintable(QStringLiteral("key %1: outline open at y %2").arg(box.key).arg(y)));
        }
    }

    // Each list: its outlines and lines are one 8-connected shape. The keys
    // inside the boxes are left out (a box's inside is not part of it).
    std::vector<char> mask(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            mask[std::size_t(y) * std::size_t(width) + std::size_t(x)] = IsPen(pixels[x]);
    }
    for (const NodeBox& box : layout.boxes) {
        const QRect inside = DeviceBox(box, scale).adjusted(1, 1, -1, -1);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(mask.begin() + y * width + inside.left(), inside.width(), 0);
    }
    const int split = ScaledEdge(Picture::SecondOriginY - 10, scale) * width;
    QCOMPARE(
        Components(std::vector<char>(mask.begin(), mask.begin() + split), width, split / width), 1);
    QCOMPARE(Components(std::vector<char>(mask.begin() + split, mask.end()), width,
                        height - split / width),
             1);

    // Every line: one shape of its own, touching the boxes at both its ends
    // (the list's start has none), and across a straight line `line` pixels.
    for (const Segment& segment : layout.segments) {
        const QRect logical = QRect(segment.from, segment.to).normalized();
        const QRect window(
            QPoint(ScaledEdge(logical.left() - 2, scale), ScaledEdge(logical.top() - 2, scale)),
            QPoint(ScaledEdge(logical.right() + 3, scale),
                   ScaledEdge(logical.bottom() + 3, scale)));
        PictureLayout alone;
        alone.segments.push_back(segment);
        alone.segments.back().boxesBefore = 0;
        const QImage drawn = PaintWindow(alone, scale, window);
        const std::vector<QPoint> ink = Ink(drawn, window.topLeft());
        QVERIFY(!ink.empty());
        std::vector<char> lineMask(std::size_t(drawn.width() * drawn.height()), 0);
        for (const QPoint& p : ink)
            lineMask[std::size_t((p.y() - window.top()) * drawn.width() + p.x() - window.left())] =
                1;
        QCOMPARE(Components(lineMask, drawn.width(), drawn.height()), 1);
        for (int id : {segment.fromId, segment.toId}) {
            if (id == 0)
                continue;
            PictureLayout box;
            box.Add(*layout.Find(id));
            const QRect boxWindow =
                DeviceBox(box.boxes[0], scale).adjusted(-2 * line, -2 * line, 2 * line, 2 * line);
            if (!(Touch(ink, PaintWindow(box, scale, boxWindow), boxWindow.topLeft())))
                QFAIL(qPrintable(QStringLiteral("the line from %1,%2 to %3,%4 misses node %5")
                                     .arg(segment.from.x())
                                     .arg(segment.from.y())
                                     .arg(segment.to.x())
                                     .arg(segment.to.y())
                                     .arg(id)));
        }
        if (segment.from.y() == segment.to.y() || segment.from.x() == segment.to.x()) {
            const bool across = segment.from.y() == segment.to.y();
            const int middle =
                across
                    ? (ScaledEdge(segment.from.x(), scale) + ScaledEdge(segment.to.x(), scale)) / 2
                    : (ScaledEdge(segment.from.y(), scale) + ScaledEdge(segment.to.y(), scale)) / 2;
            const long thick = std::count_if(ink.begin(), ink.end(), [&](const QPoint& p) {
                return (across ? p.x() : p.y()) == middle;
            });
            QCOMPARE(int(thick), line);
        }
    }

    // The keys: every pixel a key changes lies inside its box's fill, and a
    // key's digits are as tall as the scaled font makes them.
    PictureLayout eights = layout;
    for (NodeBox& box : eights.boxes)
        box.key = 88;
    const QImage other = ComposePicture(eights, Interior, scale);
    const QImage single = ComposePicture(eights, Interior, 1);
    std::vector<QRect> fills;
    for (const NodeBox& box : layout.boxes) {
        const int in = (1 + (box.penWidth - 1) / 2) * line;
        fills.push_back(DeviceBox(box, scale).adjusted(in, in, -in, -in));
    }
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (a[x] == b[x])
                continue;
            if (std::none_of(fills.begin(), fills.end(),
                             [&](const QRect& fill) { return fill.contains(x, y); }))
                QFAIL(qPrintable(
                    QStringLiteral("a key's pixel outside its box at %1,%2").arg(x).arg(y)));
        }
    }
    for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
        const NodeBox& box = layout.boxes[i];
        const int in = 1 + (box.penWidth - 1) / 2;
        const int unscaled = InkHeight(single, box.box.adjusted(in, in, -in, -in));
        const int scaled = InkHeight(other, fills[i]);
        const double expected = unscaled * scale;
        if (!(std::abs(scaled - expected) <= std::max(2.0, 0.15 * expected)))
            QFAIL(qPrintable(QStringLiteral("key %1: %2 pixels tall, %3 expected")
                                 .arg(box.key)
                                 .arg(scaled)
                                 .arg(expected)));
    }
}

QTEST_MAIN(TestPictureTable)
#include "tst_picturetable.moc"
