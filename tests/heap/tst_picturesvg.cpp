#include "heap/BoxFinder.h"
#include "heap/HeapNotation.h"
#include "heap/PictureLayout.h"
#include "heap/PicturePainter.h"
#include "heap/PictureProbe.h"
#include "heap/PictureSvg.h"
#include "heap/VisualVorant.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

// The picture as SVG: shapes where the pixel picture has them, in the same
// colours, with the keys as text.

namespace {

const QSize Interior(PictureProbe::FrameWidth - 2, PictureProbe::FrameHeight - 2);

QImage Render(const QByteArray& svg, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta); // anything the document leaves unpainted shows
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// A pixel of a box's fill whose row and column cross no key.
QPoint InsideBox(const NodeBox& box)
{
    return box.box.topLeft() + QPoint(3, 17);
}

} // namespace

class TestPictureSvg : public QObject {
    Q_OBJECT

private slots:
    void sameBoxesAsThePixelPicture_data();
    void sameBoxesAsThePixelPicture();
};

void TestPictureSvg::sameBoxesAsThePixelPicture_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("bothLists");
    QTest::newRow("order 4 and a second list") << "4:-50"
                                               << "0:1 1:2 2:30 3:-4" << true;
    QTest::newRow("main list, narrow gap") << "0:1 0:2 1:3 2:5 3:9"
                                           << "-" << false;
    QTest::newRow("empty") << "-"
                           << "-" << true;
}

// Rendered back at its own size, the document shows every box with the fill
// and outline rectangles the pixel picture has (a marked node's 2-pixel
// outline included), and white everywhere away from the boxes and lines; it
// is the interior's size and holds every key as a text element.
void TestPictureSvg::sameBoxesAsThePixelPicture()
{
    QFETCH(QString, head);
    QFETCH(QString, second);
    QFETCH(bool, bothLists);
    CVisualVorant heap;
    heap.m_head = MakeList(heap, head);
    heap.m_second = MakeList(heap, second);
    if (heap.m_head != nullptr) {
        heap.m_head->fillColor = Colors::MinimumFill;
        heap.m_head->penColor = Colors::ScanPen;
        heap.m_head->penWidth = Colors::ScanPenWidth;
    }
    const PictureLayout layout = LayOut(heap, {bothLists, bothLists ? 57 : 44});
    const QByteArray svg = PictureSvg(layout, Interior, QStringLiteral("Binomial heap"));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), Interior);
    QCOMPARE(renderer.viewBox(), QRect(QPoint(), Interior));

    const QString text = QString::fromUtf8(svg);
    QCOMPARE(int(text.count(QStringLiteral("<text"))), int(layout.boxes.size()));
    for (const NodeBox& box : layout.boxes) {
        const QRegularExpression key(
            QStringLiteral("<text[^>]*>\\s*%1\\s*</text>")
                .arg(QRegularExpression::escape(CVisualVorant::KeyText(box.key))));
        QVERIFY2(text.contains(key), qPrintable(CVisualVorant::KeyText(box.key)));
    }

    const QImage pixels = ComposePicture(layout, Interior, 1);
    const QImage rendered = Render(svg, Interior);
    constexpr int tolerance = 48;
    for (const NodeBox& box : layout.boxes) {
        const QRgb fill = PictureProbe::Rgb(box.fill);
        const QRgb pen = PictureProbe::Rgb(box.pen);
        const FoundBox expected = FindBox(pixels, InsideBox(box), fill, pen);
        const FoundBox found = FindBox(rendered, InsideBox(box), fill, pen, tolerance);
        QCOMPARE(found.fill, expected.fill);
        QCOMPARE(found.outline, expected.outline);
        QVERIFY(Close(rendered.pixel(box.box.center() + QPoint(0, 6)), fill, tolerance));
    }

    // Away from the drawn elements (a pixel's margin for smoothing) all white.
    const QRect drawn = layout.Bounds().adjusted(-1, -1, 1, 1);
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            if (!drawn.contains(x, y) && rendered.pixel(x, y) != qRgb(255, 255, 255))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) is not white").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestPictureSvg)
#include "tst_picturesvg.moc"
