#include "heap/HeapNotation.h"
#include "heap/PictureProbe.h"
#include "heap/PictureGeometry.h"
#include "heap/VisualVorant.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>

// The heap picture, pixel for pixel: where boxes and lines land, how a
// marked node looks, and that every call repaints exactly the frame's
// interior. Positions are those of the layout's worked examples.

namespace {

enum class Call { Heap, Both };

// A drawn scene: the lists, how they are drawn, and every box and line the
// picture must hold (boxes by their top-left pixel, lines from start to end).
struct Scene {
    QString head;
    QString second;
    Call call;
    int gap;
    QList<QPoint> boxes;
    QList<QLine> lines;
};

QList<QRect> BoxRects(const QList<QPoint>& topLefts)
{
    QList<QRect> rects;
    for (const QPoint& p : topLefts)
        rects << BoxRect(p);
    return rects;
}

// Draws into a fresh probe; the engine owns the nodes and releases them.
std::unique_ptr<PictureProbe> Draw(const QString& head, const QString& second, Call call,
                                   int gap = 57)
{
    auto probe = std::make_unique<PictureProbe>();
    CVisualVorant heap;
    heap.m_head = MakeList(heap, head);
    heap.m_second = MakeList(heap, second);
    if (call == Call::Heap)
        probe->DrawHeap(heap, gap);
    else
        probe->DrawBothHeaps(heap);
    return probe;
}

HeapNode* ChildOfOrder(HeapNode* node, int order)
{
    HeapNode* child = node->child;
    while (child != nullptr && child->degree != order)
        child = child->prev;
    return child;
}

} // namespace

Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(Call)

class TestPicture : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void widths_data();
    void widths();
    void everyHeapSizeFits_data();
    void everyHeapSizeFits();
    void lineEndsBeforeItsEndPoint_data();
    void lineEndsBeforeItsEndPoint();
    void markedNode_data();
    void markedNode();
    void keysAreCentredAtTheTopOfTheirBoxes();
    void secondListIsTheMainLayoutLower_data();
    void secondListIsTheMainLayoutLower();
    void emptyListsLeaveTheInteriorWhite_data();
    void emptyListsLeaveTheInteriorWhite();
    void frameBorderIsNeverPainted_data();
    void frameBorderIsNeverPainted();
};

void TestPicture::layout_data()
{
    QTest::addColumn<Scene>("scene");

    QTest::newRow("orders 0 1 2 3, gap 57")
        << Scene{"0:1 1:2 2:4 3:8", "-", Call::Heap, 57,
                 {{57, 5}, {171, 5}, {171, 45}, {399, 5}, {285, 45}, {285, 85}, {399, 45},
                  {855, 5}, {627, 45}, {513, 85}, {513, 125}, {627, 85}, {741, 45}, {741, 85},
                  {855, 45}},
                 {{10, 15, 57, 15}, {114, 15, 171, 15}, {228, 15, 399, 15}, {456, 15, 855, 15},
                  {199, 25, 199, 45},
                  {427, 25, 427, 45}, {427, 25, 313, 45}, {313, 65, 313, 85},
                  {883, 25, 883, 45}, {883, 25, 769, 45}, {883, 25, 655, 45},
                  {655, 65, 655, 85}, {655, 65, 541, 85}, {541, 105, 541, 125},
                  {769, 65, 769, 85}}};

    QTest::newRow("order 4 alone, gap 57")
        << Scene{"4:1", "-", Call::Heap, 57,
                 {{855, 5}, {399, 45}, {171, 85}, {57, 125}, {57, 165}, {171, 125}, {285, 85},
                  {285, 125}, {399, 85}, {627, 45}, {513, 85}, {513, 125}, {627, 85},
                  {741, 45}, {741, 85}, {855, 45}},
                 {{10, 15, 855, 15},
                  {883, 25, 883, 45}, {883, 25, 769, 45}, {883, 25, 655, 45}, {883, 25, 427, 45},
                  {427, 65, 427, 85}, {427, 65, 313, 85}, {427, 65, 199, 85},
                  {199, 105, 199, 125}, {199, 105, 85, 125}, {85, 145, 85, 165},
                  {313, 105, 313, 125},
                  {655, 65, 655, 85}, {655, 65, 541, 85}, {541, 105, 541, 125},
                  {769, 65, 769, 85}}};

    QTest::newRow("orders 0 0 1 2 3, gap 44")
        << Scene{"0:1 0:2 1:3 2:5 3:9", "-", Call::Heap, 44,
                 {{44, 5}, {145, 5}, {246, 5}, {246, 45}, {448, 5}, {347, 45}, {347, 85},
                  {448, 45}, {852, 5}, {650, 45}, {549, 85}, {549, 125}, {650, 85}, {751, 45},
                  {751, 85}, {852, 45}},
                 {{10, 15, 44, 15}, {101, 15, 145, 15}, {202, 15, 246, 15}, {303, 15, 448, 15},
                  {505, 15, 852, 15},
                  {274, 25, 274, 45},
                  {476, 25, 476, 45}, {476, 25, 375, 45}, {375, 65, 375, 85},
                  {880, 25, 880, 45}, {880, 25, 779, 45}, {880, 25, 678, 45},
                  {678, 65, 678, 85}, {678, 65, 577, 85}, {577, 105, 577, 125},
                  {779, 65, 779, 85}}};

    QTest::newRow("single node, gap 57")
        << Scene{"0:5", "-", Call::Heap, 57, {{57, 5}}, {{10, 15, 57, 15}}};
    QTest::newRow("single node, gap 44")
        << Scene{"0:5", "-", Call::Heap, 44, {{44, 5}}, {{10, 15, 44, 15}}};
    QTest::newRow("single node in the second list")
        << Scene{"-", "0:5", Call::Both, 57, {{57, 205}}, {{10, 215, 57, 215}}};
}

// Every box and line where the layout puts it, and nothing anywhere else.
void TestPicture::layout()
{
    QFETCH(Scene, scene);
    const auto probe = Draw(scene.head, scene.second, scene.call, scene.gap);

    for (const QPoint& box : scene.boxes) {
        const QString check = probe->CheckBox(box);
        QVERIFY2(check.isEmpty(), qPrintable(check));
        QVERIFY2(!probe->KeyBounds(box).isNull(), "a box without its key");
    }
    for (const QLine& line : scene.lines) {
        const QString check = probe->CheckLine(line.p1(), line.p2());
        QVERIFY2(check.isEmpty(), qPrintable(check));
    }
    const QString stray = probe->CheckInkOnly(BoxRects(scene.boxes), scene.lines);
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
}

void TestPicture::widths_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("right"); // rightmost pixel drawn
    QTest::addColumn<int>("bottom"); // lowest pixel drawn

    QTest::newRow("single node, gap 57") << "0:1" << 57 << 113 << 24;
    QTest::newRow("single node, gap 44") << "0:1" << 44 << 100 << 24;
    QTest::newRow("orders 0 1 2 3, gap 57") << "0:1 1:1 2:1 3:1" << 57 << 911 << 144;
    QTest::newRow("order 4, gap 57") << "4:1" << 57 << 911 << 184;
    QTest::newRow("orders 0 0 1 2 3, gap 44") << "0:1 0:1 1:1 2:1 3:1" << 44 << 908 << 144;
    // Wider than the interior: cut off at its last column.
    QTest::newRow("orders 0 0 1 2 3, gap 57") << "0:1 0:1 1:1 2:1 3:1" << 57 << 917 << 144;
    QTest::newRow("orders 0 1 2 3 4, gap 44") << "0:1 1:1 2:1 3:1 4:1" << 44 << 917 << 184;
}

// The picture starts with the first root's stub at (10, 15) and ends where the
// last box ends.
void TestPicture::widths()
{
    QFETCH(QString, list);
    QFETCH(int, gap);
    QFETCH(int, right);
    QFETCH(int, bottom);
    const auto probe = Draw(list, "-", Call::Heap, gap);
    QCOMPARE(probe->InkBounds(), QRect(QPoint(10, 5), QPoint(right, bottom)));
}

void TestPicture::everyHeapSizeFits_data()
{
    QTest::addColumn<int>("count");
    for (int count = 1; count <= 16; ++count)
        QTest::addRow("%d nodes", count) << count;
}

// Random heaps of every size a heap can have: the picture is exactly as wide
// as the columns the engine counts and as deep as its highest tree.
void TestPicture::everyHeapSizeFits()
{
    QFETCH(int, count);
    CVisualVorant::Seed(unsigned(count));
    CVisualVorant heap;
    heap.m_head = heap.RandomHeap(count);
    int highest = 0;
    for (const HeapNode* root = heap.m_head; root != nullptr; root = root->next)
        highest = std::max(highest, root->degree);

    PictureProbe probe;
    probe.DrawHeap(heap, 57);
    QCOMPARE(probe.InkBounds(),
             QRect(QPoint(10, 5), QPoint(114 * heap.SlotCount() - 1, 5 + 40 * highest + 19)));
}

void TestPicture::lineEndsBeforeItsEndPoint_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<int>("childOrder");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    QTest::newRow("straight down") << "1:5" << 0 << QPoint(85, 25) << QPoint(85, 45);
    QTest::newRow("one column left") << "2:5" << 1 << QPoint(199, 25) << QPoint(85, 45);
    QTest::newRow("four columns left") << "4:5" << 3 << QPoint(883, 25) << QPoint(427, 45);
}

// A child with a blue outline shows where the line from its parent stops:
// the line, drawn after the child, ends one pixel before the middle of the
// child's top edge, which stays blue.
void TestPicture::lineEndsBeforeItsEndPoint()
{
    QFETCH(QString, tree);
    QFETCH(int, childOrder);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    CVisualVorant heap;
    heap.m_head = MakeList(heap, tree);
    HeapNode* child = ChildOfOrder(heap.m_head, childOrder);
    QVERIFY(child != nullptr);
    child->penColor = Colors::ScanPen;

    PictureProbe probe;
    probe.DrawHeap(heap, 57);
    const QString line = probe.CheckLine(from, to);
    QVERIFY2(line.isEmpty(), qPrintable(line));
    QCOMPARE(probe.At(from - QPoint(0, 1)), PictureProbe::Rgb(Colors::OrdinaryPen)); // parent's edge
    QCOMPARE(probe.At(to), PictureProbe::Rgb(Colors::ScanPen));
}

void TestPicture::markedNode_data()
{
    QTest::addColumn<COLORREF>("fill");
    QTest::addColumn<COLORREF>("pen");
    QTest::addColumn<int>("penWidth");

    QTest::newRow("minimum under the scan") << Colors::MinimumFill << Colors::ScanPen << 2;
    QTest::newRow("minimum only") << Colors::MinimumFill << Colors::OrdinaryPen << 1;
    QTest::newRow("under the scan only") << Colors::OrdinaryFill << Colors::ScanPen << 2;
}

// The middle root of three, marked, against the same list unmarked: only its
// box changes. A 2-pixel outline covers the incoming line's last pixel and is
// itself crossed by the lines drawn after it.
void TestPicture::markedNode()
{
    QFETCH(COLORREF, fill);
    QFETCH(COLORREF, pen);
    QFETCH(int, penWidth);
    const QString list = QStringLiteral("0:4 1:2 2:9");
    const QPoint box(171, 5);

    const auto plain = Draw(list, "-", Call::Heap);

    CVisualVorant heap;
    heap.m_head = MakeList(heap, list);
    HeapNode* marked = heap.m_head->next;
    marked->fillColor = fill;
    marked->penColor = pen;
    marked->penWidth = penWidth;
    PictureProbe probe;
    probe.DrawHeap(heap, 57);

    const QList<QPoint> crossings = {{228, 15}, {199, 25}}; // next root's line, line to the child
    const QString check = probe.CheckBox(box, fill, pen, penWidth, crossings);
    QVERIFY2(check.isEmpty(), qPrintable(check));
    for (const QPoint& p : crossings)
        QCOMPARE(probe.At(p), PictureProbe::Rgb(Colors::OrdinaryPen));
    QCOMPARE(probe.KeyBounds(box), plain->KeyBounds(box));

    const QRect ring = BoxRect(box).adjusted(-1, -1, 1, 1);
    const QString rest = PictureProbe::Compare(probe.Picture(), plain->Picture(), ring);
    QVERIFY2(rest.isEmpty(), qPrintable(rest));
}

// Every key reads as centred, top-aligned text in its clip rectangle, which
// starts 2 pixels below the box's top: pixel for pixel what Qt's own text
// layout gives in the key font, black and without smoothing, and well inside
// the box.
void TestPicture::keysAreCentredAtTheTopOfTheirBoxes()
{
    QFont font(QString::fromLatin1(Picture::KeyFontFamily));
    font.setPixelSize(Picture::KeyFontPixels);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);

    // Sixteen keys a picture: eight single nodes in each list.
    PictureProbe probe;
    QImage expected(BoxRect({}).size(), QImage::Format_RGB32);
    for (int first = -99; first <= 99; first += 16) {
        QStringList lists[2];
        for (int key = first; key < first + 16 && key <= 99; ++key)
            lists[(key - first) / 8] << QStringLiteral("0:%1").arg(key);
        CVisualVorant heap;
        heap.m_head = MakeList(heap, lists[0].join(QLatin1Char(' ')));
        heap.m_second = MakeList(heap, lists[1].join(QLatin1Char(' ')));
        probe.DrawBothHeaps(heap);
        const QImage picture = probe.Picture();

        for (int key = first; key < first + 16 && key <= 99; ++key) {
            const int i = key - first;
            const QPoint box(57 + 114 * (i % 8), 5 + 200 * (i / 8));
            const QRect inside = BoxRect(box).adjusted(1, 1, -1, -1);

            // The reference: the box's fill with the key drawn by Qt's layout.
            expected.fill(ToQColor(Colors::OrdinaryFill));
            QPainter painter(&expected);
            painter.translate(-box);
            painter.setFont(font);
            painter.setPen(ToQColor(Colors::OrdinaryPen));
            painter.drawText(QRect(box + QPoint(0, 2), QSize(57, 38)),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             QString::number(key));
            painter.end();

            const QString diff = PictureProbe::Compare(picture.copy(inside),
                                                       expected.copy(inside.translated(-box)));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("key %1: %2").arg(key).arg(diff)));
            QVERIFY(inside.adjusted(2, 2, -2, -2).contains(probe.KeyBounds(box)));
        }
    }
}

void TestPicture::secondListIsTheMainLayoutLower_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("second");

    QTest::newRow("second list alone") << "-" << "0:1 1:2 2:3 3:4";
    QTest::newRow("both at their fullest") << "4:-50" << "0:1 1:2 2:3 3:4";
    QTest::newRow("small lists") << "0:5 2:-3" << "0:7";
    QTest::newRow("no second list") << "1:2 3:0" << "-";
}

// DrawBothHeaps is DrawHeap of the main list at the wide gap above row 200,
// and below it the second list exactly as it would look in the main position,
// 200 pixels lower. DrawHeap itself leaves the second list out.
void TestPicture::secondListIsTheMainLayoutLower()
{
    QFETCH(QString, head);
    QFETCH(QString, second);
    const int w = PictureProbe::FrameWidth - 2;
    const int h = PictureProbe::FrameHeight - 2;

    const QImage both = Draw(head, second, Call::Both)->Picture();
    const QImage mainOnly = Draw(head, second, Call::Heap)->Picture();
    const QImage secondOnTop = Draw(second, "-", Call::Heap)->Picture();

    QString diff = PictureProbe::Compare(both.copy(0, 0, w, 200), mainOnly.copy(0, 0, w, 200));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    diff = PictureProbe::Compare(both.copy(0, 200, w, h - 200), secondOnTop.copy(0, 0, w, h - 200));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    const auto white = Draw("-", "-", Call::Heap)->Picture();
    diff = PictureProbe::Compare(mainOnly.copy(0, 200, w, h - 200), white.copy(0, 200, w, h - 200));
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestPicture::emptyListsLeaveTheInteriorWhite_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("second");
    QTest::newRow("DrawHeap, second list held") << Call::Heap << "0:1";
    QTest::newRow("DrawBothHeaps, both empty") << Call::Both << "-";
}

// After a full picture, drawing empty lists clears the whole interior.
void TestPicture::emptyListsLeaveTheInteriorWhite()
{
    QFETCH(Call, call);
    QFETCH(QString, second);

    PictureProbe probe;
    CVisualVorant heap;
    heap.m_head = MakeList(heap, "4:1");
    heap.m_second = MakeList(heap, "0:1 1:2 2:3 3:4");
    probe.DrawBothHeaps(heap);
    QVERIFY(!probe.InkBounds().isNull());

    heap.ReplaceList(heap.m_head, nullptr);
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    if (call == Call::Heap)
        probe.DrawHeap(heap, 57);
    else
        probe.DrawBothHeaps(heap);
    QVERIFY(probe.InkBounds().isNull());
    QCOMPARE(probe.At(0, 0), PictureProbe::Rgb(Colors::Background));
    QCOMPARE(probe.At(917, 470), PictureProbe::Rgb(Colors::Background));
}

void TestPicture::frameBorderIsNeverPainted_data()
{
    QTest::addColumn<QPoint>("frameAt");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<Call>("call");

    QTest::newRow("inside the client, too wide a list") << QPoint(16, 24) << QSize(960, 520)
                                                        << Call::Heap;
    QTest::newRow("inside the client, both lists") << QPoint(16, 24) << QSize(960, 520)
                                                   << Call::Both;
    QTest::newRow("frame filling the client") << QPoint(0, 0) << QSize(920, 473) << Call::Both;
    QTest::newRow("frame beyond the client's corner") << QPoint(60, 70) << QSize(960, 520)
                                                      << Call::Heap;
}

// The image covers exactly the frame's interior: the border ring and
// everything else in the client keep their colour, whatever the lists.
void TestPicture::frameBorderIsNeverPainted()
{
    QFETCH(QPoint, frameAt);
    QFETCH(QSize, client);
    QFETCH(Call, call);

    PictureProbe probe(PictureProbe::FrameAt(frameAt.x(), frameAt.y()), client);
    CVisualVorant heap;
    heap.m_head = MakeList(heap, "0:1 0:2 1:3 2:5 3:9"); // 1026 pixels wide at gap 57
    heap.m_second = MakeList(heap, "0:1 1:2 2:3 3:4");
    if (call == Call::Heap)
        probe.DrawHeap(heap, 57);
    else
        probe.DrawBothHeaps(heap);

    const QString outside = probe.CheckOutsideInterior(probe.Prefill());
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    // The interior's corners that the client shows are the picture's white.
    for (const QPoint corner : {QPoint(0, 0), QPoint(917, 0), QPoint(0, 470), QPoint(917, 470)}) {
        if (QRect(QPoint(), client).contains(frameAt + QPoint(1, 1) + corner))
            QCOMPARE(probe.At(corner), PictureProbe::Rgb(Colors::Background));
    }
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
