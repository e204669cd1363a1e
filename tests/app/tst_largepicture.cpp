// The large picture (window menu): the heap as large as the frame allows, at
// one scale and place through an operation, with everything that reads the
// picture (drawing, transitions, clicks, copies) at that scale; off, the
// window is as it always was.
//
// Run on the screen VORANT_TEST_SCREEN names (1920x1080 when unset) at the
// device pixel ratio QT_SCALE_FACTOR names.

#include "MainWindowFixture.h"
#include "support/OffscreenScreen.h"
#include "support/TestSettings.h"

#include "app/AlgorithmPanel.h"
#include "app/LargePicture.h"
#include "app/PictureActions.h"
#include "app/PracticeMode.h"
#include "app/Transitions.h"
#include "app/ZoomController.h"
#include "heap/PicturePainter.h"
#include "heap/VariableLabels.h"

#include <QClipboard>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

constexpr QSize kScreen(1920, 1080);

struct LargeWindow : MainWindow {
    explicit LargeWindow(bool fullScreen = false)
    {
        if (fullScreen)
            dlg->Zoom().ToggleFullScreen();
        QTRY_VERIFY(!dlg->View().Image().isNull());
    }
    // A random heap of `nodes` nodes, as "Случайная" makes it.
    void RandomHeap(int nodes) const
    {
        CVisualVorant::Seed(unsigned(nodes));
        Type(Res::IDC_COUNT, QString::number(nodes));
        Click(Res::IDC_RANDOM);
    }
    void SetLarge(bool on) const
    {
        if (dlg->Large()->On() != on)
            dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        QCOMPARE(dlg->Large()->On(), on);
    }
    // Both lists at the wide gap: the picture shown with no operation under
    // way and after a repaint.
    PictureLayout Both() const { return LayOut(Heap(), {true, Picture::WideGap}); }
    // The surface as the engine would compose `layout` where the window
    // places the picture.
    QImage Composed(const PictureLayout& layout) const
    {
        QImage image = dlg->View().Image();
        image.detach();
        const PicturePlacement at = dlg->View().Placement();
        ComposeInto(image, layout, at.scale, at.offset);
        return image;
    }
    // The device pixels a logical rectangle of the picture covers.
    QRect Device(const QRect& logical) const
    {
        const PicturePlacement at = dlg->View().Placement();
        return QRect(QPoint(ScaledEdge(logical.left(), at.scale),
                            ScaledEdge(logical.top(), at.scale)),
                     QPoint(ScaledEdge(logical.left() + logical.width(), at.scale) - 1,
                            ScaledEdge(logical.top() + logical.height(), at.scale) - 1))
            .translated(at.offset);
    }
    // The picture composed as the window composes it with the large picture off.
    QImage Plain(const PictureLayout& layout) const
    {
        return ComposePicture(layout, QSize(FrameSize().cx - 2, FrameSize().cy - 2),
                              dlg->View().Scale());
    }
    // The chosen rectangle stands in the middle of the frame: as much room
    // left as right, above as below (a device pixel apart at most).
    QString Centred() const
    {
        const QRect chosen = Device(dlg->View().PictureExtent());
        const QRect surface = dlg->View().Image().rect();
        const int horizontal = (chosen.left() - surface.left()) - (surface.right() - chosen.right());
        const int vertical = (chosen.top() - surface.top()) - (surface.bottom() - chosen.bottom());
        if (qAbs(horizontal) <= 1 && qAbs(vertical) <= 1)
            return {};
        QString text;
        QDebug(&text) << "chosen" << chosen << "off the middle of" << surface;
        return text;
    }
    QString Fits(const PictureLayout& layout) const
    {
        if (layout.boxes.empty() && layout.segments.empty())
            return {}; // an empty heap
        const QRect device = Device(layout.Bounds());
        if (dlg->View().Image().rect().contains(device))
            return {};
        QString text;
        QDebug(&text) << "picture at" << device << "outside the surface"
                      << dlg->View().Image().rect();
        return text;
    }
};

QString PlacementText(const PicturePlacement& p)
{
    return QStringLiteral("scale %1 offset %2,%3").arg(p.scale).arg(p.offset.x()).arg(p.offset.y());
}

} // namespace

class TestLargePicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void oneScaleThroughAnOperation_data();
    void oneScaleThroughAnOperation();
    void offChangesNothing();
    void clicksAnswerAtTheScale_data();
    void clicksAnswerAtTheScale();
    void copyAndSaveHaveTheScale();
    void transitionsAtTheScale();
    void repaintMakesRoom_data();
    void repaintMakesRoom();
    void labelsClearOfBoxesAndKeys_data();
    void labelsClearOfBoxesAndKeys();
};

void TestLargePicture::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), TestScreenSize(kScreen));
}

void TestLargePicture::init()
{
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
}

void TestLargePicture::oneScaleThroughAnOperation_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("operation");
    for (int nodes : {1, 4, 8, 16}) {
        for (bool fullScreen : {false, true}) {
            const QByteArray where = fullScreen ? "full screen" : "zoom 1";
            QTest::addRow("%d nodes, %s, delete-min", nodes, where.constData())
                << nodes << fullScreen << int(Operation::DeleteMin);
            QTest::addRow("%d nodes, %s, union", nodes, where.constData())
                << nodes << fullScreen << int(Operation::Union);
        }
    }
}

// From Ok to the end, and back to the start, the picture keeps the scale
// and place chosen at Ok, every picture of the operation fits the frame, and
// the surface holds the step's picture composed there. Heaps of up to 8
// nodes in full screen have keys at least twice their zoom-1 size.
void TestLargePicture::oneScaleThroughAnOperation()
{
    QFETCH(int, nodes);
    QFETCH(bool, fullScreen);
    QFETCH(int, operation);
    LargeWindow w(fullScreen);
    w.SetLarge(true);
    w.RandomHeap(nodes);
    const double surface = w.dlg->View().Scale();
    // No operation: the heap shown decides, not the heap before it.
    QCOMPARE(w.dlg->View().PictureExtent(), LargePicture::Extent(w.Both()));
    QVERIFY(w.dlg->View().Placement().scale > surface);
    QVERIFY2(w.Fits(w.Both()).isEmpty(), qPrintable(w.Fits(w.Both())));
    QCOMPARE(w.dlg->View().Image(), w.Composed(w.Both()));

    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
    const PicturePlacement chosen = w.dlg->View().Placement();
    QVERIFY2(chosen.scale >= surface, qPrintable(PlacementText(chosen)));
    if (nodes <= 8)
        QVERIFY2(chosen.scale > surface, qPrintable(PlacementText(chosen)));
    if (nodes <= 8 && fullScreen && TestScreenSize(kScreen) == kScreen) {
        const int zoom1 = KeyFont(w.dlg->devicePixelRatioF()).pixelSize();
        QVERIFY2(KeyFont(chosen.scale).pixelSize() >= 2 * zoom1,
                 qPrintable(QStringLiteral("keys %1 px, at zoom 1 %2 px")
                                .arg(KeyFont(chosen.scale).pixelSize())
                                .arg(zoom1)));
    }
    for (const TimelineFrame& frame : w.Run().Timeline().Frames())
        QVERIFY2(w.Fits(frame.layout).isEmpty(), qPrintable(w.Fits(frame.layout)));
    if (chosen.scale > surface)
        QVERIFY2(w.Centred().isEmpty(), qPrintable(w.Centred()));

    int steps = 0;
    for (;;) {
        QCOMPARE(w.dlg->View().Placement(), chosen);
        QCOMPARE(w.dlg->View().Image(), w.Composed(w.Run().Pictured()));
        if (!w.Button(Res::IDC_STEP)->isEnabled())
            break;
        w.Click(Res::IDC_STEP);
        ++steps;
    }
    QVERIFY(steps > 0);
    w.dlg->SendSysCommand(Res::IDM_TO_START);
    QCOMPARE(w.dlg->View().Placement(), chosen);
    QCOMPARE(w.dlg->View().Image(), w.Composed(w.Run().Pictured()));
}

// Off (the default), the window places the picture as it always has; on
// and off again, the picture is back pixel for pixel. The choice is
// remembered for the next window.
void TestLargePicture::offChangesNothing()
{
    {
        LargeWindow w;
        QVERIFY(!w.dlg->Large()->On());
        QCOMPARE(w.dlg->View().Placement(), (PicturePlacement{w.dlg->View().Scale(), {}}));
        w.RandomHeap(4);
        const QImage before = w.dlg->View().Image();
        QCOMPARE(before, w.Plain(w.Both()));
        w.SetLarge(true);
        QVERIFY(w.dlg->View().Image() != before);
        w.SetLarge(false);
        QCOMPARE(w.dlg->View().Placement(), (PicturePlacement{w.dlg->View().Scale(), {}}));
        QCOMPARE(w.dlg->View().Image(), before);
        w.SelectOperation(int(Operation::DeleteMin));
        w.Click(Res::IDC_START);
        QCOMPARE(w.dlg->View().Image(), w.Composed(w.Run().Pictured()));
        w.SetLarge(true);
    }
    LargeWindow next;
    QVERIFY(next.dlg->Large()->On());
    QVERIFY(next.dlg->View().Placement().scale > next.dlg->View().Scale());
    QCOMPARE(next.dlg->View().Image(), next.Composed(next.Both()));
}

void TestLargePicture::clicksAnswerAtTheScale_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("zoom 1") << false;
    QTest::newRow("full screen") << true;
}

// A question's click lands on the node drawn at the large scale: a click on
// each root's middle answers with that root, a click just beside the
// picture (where a zoom-1 box would be) answers nothing.
void TestLargePicture::clicksAnswerAtTheScale()
{
    QFETCH(bool, fullScreen);
    LargeWindow w(fullScreen);
    w.SetLarge(true);
    w.RandomHeap(7);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    auto* mode = w.dlg->findChild<PracticeMode*>();
    w.SelectOperation(int(Operation::FindMin));
    w.Click(Res::IDC_START);
    QCOMPARE(mode->Pending().kind, Prediction::Kind::Minimum);
    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    const auto at = [&](QPoint device) {
        const QPointF inFrame = QPointF(device) / frame->devicePixelRatioF() + QPointF(1.5, 1.5);
        return frame->mapTo(w.dlg.get(), inFrame.toPoint());
    };
    const PictureLayout layout = mode->Layout();
    // Where a root's box stands at zoom 1 the large picture shows none.
    const QRect plain = layout.boxes.front().box;
    const QPoint zoom1(ScaledEdge(plain.center().x(), w.dlg->View().Scale()),
                       ScaledEdge(plain.center().y(), w.dlg->View().Scale()));
    QTest::mouseClick(w.dlg->windowHandle(), Qt::LeftButton, {}, at(zoom1));
    QCOMPARE(mode->Asked(), 0);
    const int right = [&] {
        for (int id : mode->Pending().candidates)
            if (mode->Pending().IsRight(id))
                return id;
        return 0;
    }();
    QTest::mouseClick(w.dlg->windowHandle(), Qt::LeftButton, {},
                      at(w.Device(layout.Find(right)->box).center()));
    QCOMPARE(mode->Asked(), 1);
    QCOMPARE(mode->RightAnswers(), 1);
}

// The copied picture is the frame's interior as shown, the large picture;
// a PNG saved at another scale places the picture as the window would at
// that scale.
void TestLargePicture::copyAndSaveHaveTheScale()
{
    LargeWindow w;
    w.SetLarge(true);
    w.RandomHeap(8);
    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QImage surface = w.dlg->View().Image().convertToFormat(QImage::Format_RGB32);
    surface.setDevicePixelRatio(1);
    copied.setDevicePixelRatio(1);
    QCOMPARE(copied, surface);
    QImage plain = w.Plain(w.Both());
    plain.setDevicePixelRatio(1);
    QVERIFY(surface != plain);

    const double other = w.dlg->View().Scale() * 2;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.png"));
    QCOMPARE(w.dlg->Pictures().WritePicture(path, other), QString());
    const QSize interior(w.FrameSize().cx - 2, w.FrameSize().cy - 2);
    QImage expected(ScaledEdge(interior.width(), other), ScaledEdge(interior.height(), other),
                    QImage::Format_RGB32);
    const PicturePlacement at = w.dlg->View().PictureAt(other);
    QCOMPARE(at.scale, w.dlg->View().Placement().scale * 2);
    ComposeInto(expected, w.Both(), at.scale, at.offset);
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), expected);
}

// A transition's frames are composed at the large picture's place: the ink
// in the middle of one stays within the operation's pictures, magnified.
void TestLargePicture::transitionsAtTheScale()
{
    LargeWindow w;
    w.SetLarge(true);
    w.RandomHeap(8);
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.Click(Res::IDC_STEP);
    QVERIFY(w.dlg->SmoothTransitions()->Running());
    QRect reach;
    for (const TimelineFrame& frame : w.Run().Timeline().Frames())
        reach |= w.Device(frame.layout.Bounds());
    const QImage surface = w.dlg->View().Image();
    QRect ink;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if ((surface.pixel(x, y) | 0xFF000000) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(reach.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                  .arg(ink.x()).arg(ink.y())
                                                  .arg(ink.width()).arg(ink.height())));
    QVERIFY(ink.width() > reach.width() / 2);
}

void TestLargePicture::repaintMakesRoom_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("operation");
    QTest::newRow("union of 16") << 16 << int(Operation::Union);
    // 15 + 1 is drawn at the narrow gap, the repaint at the wide one.
    QTest::newRow("insert into 15") << 15 << int(Operation::Insert);
}

// A repaint in the middle of an operation draws both lists at the wide gap,
// which may be wider than every step's picture: the picture makes room for
// them (nothing cut) and keeps that place for the rest of the operation.
void TestLargePicture::repaintMakesRoom()
{
    QFETCH(int, nodes);
    QFETCH(int, operation);
    LargeWindow w;
    w.SetLarge(true);
    w.RandomHeap(nodes);
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        w.Click(Res::IDC_STEP);
        w.dlg->SendPaint();
        const PictureLayout both = w.Both();
        QVERIFY2(w.Fits(both).isEmpty(), qPrintable(w.Fits(both)));
        QCOMPARE(w.dlg->View().Image(), w.Composed(both));
        const PicturePlacement repainted = w.dlg->View().Placement();
        if (w.Button(Res::IDC_STEP)->isEnabled()) {
            w.Click(Res::IDC_STEP);
            QCOMPARE(w.dlg->View().Placement(), repainted);
        }
    }
}

void TestLargePicture::labelsClearOfBoxesAndKeys_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("operation");
    const struct {
        const char* name;
        Operation operation;
    } operations[] = {{"find-min", Operation::FindMin},
                      {"delete-min", Operation::DeleteMin},
                      {"insert", Operation::Insert},
                      {"union", Operation::Union}};
    for (int nodes : {4, 11, 15}) {
        for (bool fullScreen : {false, true}) {
            for (const auto& op : operations)
                QTest::addRow("%d nodes, %s, %s", nodes, fullScreen ? "full screen" : "zoom 1", op.name)
                    << nodes << fullScreen << int(op.operation);
        }
    }
}

// The algorithm window's labels at the large picture's scale and place:
// through every step of an operation no label touches a box (its outline's
// ring and its key included), each stands inside the frame, and on the
// screen the labels' ink is where they are and never inside a box.
void TestLargePicture::labelsClearOfBoxesAndKeys()
{
    QFETCH(int, nodes);
    QFETCH(bool, fullScreen);
    QFETCH(int, operation);
    LargeWindow w(fullScreen);
    w.SetLarge(true);
    w.RandomHeap(nodes);
    w.SelectOperation(operation);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    w.Click(Res::IDC_START);
    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    const QRgb ink = VariableLabelColor().rgb();
    int labelled = 0;
    for (;;) {
        // The frame's paint comes first: it may be a repaint of both lists,
        // which widens the picture (LargePicture::Prepare) and is what the
        // labels then stand beside.
        const QImage screen = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const PicturePlacement at = w.dlg->View().Placement();
        QVERIFY(at.scale > w.dlg->View().Scale());
        const PictureLayout shown = w.Shown();
        const std::vector<VariableLabel> labels = w.Algorithm().Labels(at.scale);
        labelled += int(labels.size());
        const QString where = QStringLiteral("step %1").arg(w.Run().StepIndex());
        for (const VariableLabel& label : labels) {
            QVERIFY2(w.dlg->View().Image().rect().contains(label.device.translated(at.offset)),
                     qPrintable(where + QStringLiteral(": ") + label.text));
            for (const NodeBox& box : shown.boxes)
                QVERIFY2(!label.device.intersects(PaintedBox(box, at.scale)),
                         qPrintable(QStringLiteral("%1: %2 over %3").arg(where, label.text).arg(box.key)));
        }
        // On the screen the frame's interior starts one logical pixel in.
        const QPoint origin = at.offset + QPoint(1, 1) * qRound(frame->devicePixelRatioF());
        const auto inkIn = [&](const QRect& device) {
            const QRect r = device.translated(origin).intersected(screen.rect());
            for (int y = r.top(); y <= r.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
                for (int x = r.left(); x <= r.right(); ++x)
                    if (line[x] == ink)
                        return true;
            }
            return false;
        };
        for (const VariableLabel& label : labels)
            QVERIFY2(inkIn(label.device), qPrintable(where + QStringLiteral(": no ink for ") + label.text));
        for (const NodeBox& box : shown.boxes)
            QVERIFY2(!inkIn(PaintedBox(box, at.scale)),
                     qPrintable(QStringLiteral("%1: ink in the box of %2").arg(where).arg(box.key)));
        if (!w.Button(Res::IDC_STEP)->isEnabled())
            break;
        w.Click(Res::IDC_STEP);
    }
    QVERIFY(labelled > 0);
}

int main(int argc, char** argv)
{
    QTemporaryFile config;
    ConfigureOffscreenScreen(config, kScreen);
    KeepSettingsApart();
    QApplication app(argc, argv);
    TestLargePicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_largepicture.moc"
