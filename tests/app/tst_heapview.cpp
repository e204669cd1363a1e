// The one view of the picture as a user sees it: marks painted over the
// picture by their order and gone when removed, the frame's mouse only while
// some owner wants it, marks on the boxes at every zoom and with the large
// picture, both lists after a platform repaint, one composition per change,
// no mark left behind when a feature ends, and no step past the last frame.
//
// Run also with QT_SCALE_FACTOR=2 (tst_heapview_ratio2): the marks are painted
// in device pixels.

#include "MainWindowFixture.h"

#include "app/AlgorithmPanel.h"
#include "app/LargePicture.h"
#include "app/NodeActions.h"
#include "app/PracticeMode.h"
#include "dialogs/AlgorithmWindow.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/PicturePainter.h"

#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

struct ViewWindow : MainWindow {
    QWidget* frame = dlg->GetDlgItem(Res::IDC_FRAME);

    ViewWindow() { QTRY_VERIFY(!View().Image().isNull()); }

    void SetHeap(const QString& notation) const
    {
        Heap().ReplaceList(Heap().m_head, MakeList(Heap(), notation));
        dlg->SendPaint();
    }
    void Start(Operation operation) const
    {
        SelectOperation(int(operation));
        Click(Res::IDC_START);
    }
    // The view as the screen shows it, one pixel a device pixel: the picture,
    // the strip a zoom leaves over, and the marks.
    QImage OnScreen() const
    {
        QImage image = View().grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
    // The composed picture alone, one pixel a device pixel.
    QImage Picture() const
    {
        QImage image = View().Image().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
    // What the view would show for `layout` where it places the picture.
    QImage Composed(const PictureLayout& layout) const
    {
        QImage image = View().Image();
        image.detach();
        const PicturePlacement at = View().Placement();
        ComposeInto(image, layout, at.scale, at.offset);
        return image;
    }
    // Both lists at the wide gap, as a repaint draws them.
    QImage Both() const { return Composed(LayOut(Heap(), Picture::Plan{true, Picture::WideGap})); }
    // The screen shows the picture and nothing over it.
    bool ShowsPictureAlone() const
    {
        const QImage picture = Picture();
        return OnScreen().copy(QRect(QPoint(), picture.size())) == picture;
    }
};

// A layer filling a rectangle of the picture's device pixels.
HeapView::Layer Fill(QRect rect, QColor color)
{
    return [rect, color](QPainter& painter, double) { painter.fillRect(rect, color); };
}

} // namespace

class TestHeapView : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.remove(QStringLiteral("window/largePicture"));
        settings.remove(QStringLiteral("practice"));
        settings.remove(QStringLiteral("algorithm/open"));
    }
    void marksInOrderAndMouseOwners();
    void markOnTheBoxes_data();
    void markOnTheBoxes();
    void repaintShowsBothLists_data();
    void repaintShowsBothLists();
    void composedOncePerChange();
    void newHeapEndsTheInBetweenPicture();
    void noLayerLeftBehind_data();
    void noLayerLeftBehind();
    void noStepPastTheEnd();
};

// Marks are painted over the picture by their order, not by the order they
// were added; removing one shows what lies below. The frame, a static, takes
// the mouse only while some owner wants it, owners told apart by address.
void TestHeapView::marksInOrderAndMouseOwners()
{
    ViewWindow w;
    HeapView& view = w.View();
    const QPoint at(12, 12);
    const QRgb picture = w.Picture().pixel(at);
    QTRY_COMPARE(w.OnScreen().pixel(at), picture);
    const int layers = view.LayerCount();

    const int top = view.AddLayer(20, Fill(QRect(10, 10, 6, 6), Qt::blue));
    const int below = view.AddLayer(10, Fill(QRect(10, 10, 6, 6), Qt::red));
    QCOMPARE(view.LayerCount(), layers + 2);
    QTRY_COMPARE(w.OnScreen().pixel(at), qRgb(0, 0, 255));
    view.RemoveLayer(top);
    QTRY_COMPARE(w.OnScreen().pixel(at), qRgb(255, 0, 0));
    view.RemoveLayer(below);
    QTRY_COMPARE(w.OnScreen().pixel(at), picture);
    QCOMPARE(view.LayerCount(), layers);
    view.RemoveLayer(below); // a second time: nothing
    QCOMPARE(view.LayerCount(), layers);

    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    const int question = 0;
    const int choice = 0;
    view.SetWantsMouse(&question, true);
    QVERIFY(!w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    view.SetWantsMouse(&question, true); // the same owner twice counts once
    view.SetWantsMouse(&choice, true);
    view.SetWantsMouse(&question, false);
    QVERIFY(!w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(view.TakesMouse());
    view.SetWantsMouse(&choice, false);
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(!view.TakesMouse());
}

void TestHeapView::markOnTheBoxes_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("large");
    for (double zoom : {1.0, 1.5, 2.0}) {
        QTest::addRow("zoom %g", zoom) << zoom << false;
        QTest::addRow("zoom %g, large picture", zoom) << zoom << true;
    }
}

// A mark painted on a node's box lands on the device pixels the box shows,
// and the node under the middle of a box is that node; the strip a zoomed
// interior leaves over shows the picture's background.
void TestHeapView::markOnTheBoxes()
{
    QFETCH(double, zoom);
    QFETCH(bool, large);
    ViewWindow w;
    w.dlg->SetZoom(zoom);
    w.SetHeap("0:9 1:4 3:-2");
    if (large) {
        w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        QVERIFY(w.View().Placement().scale > w.View().Scale());
        QVERIFY(!w.View().Placement().offset.isNull());
    }
    HeapView& view = w.View();
    const PictureLayout shown = view.Shown();
    QVERIFY(shown.boxes.size() >= 3);

    // The strip beyond the picture, in the background's colour.
    QTRY_VERIFY(w.ShowsPictureAlone());
    const QImage picture = w.Picture();
    const QImage screen = w.OnScreen();
    const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
    int strip = 0;
    int other = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (x >= picture.width() || y >= picture.height()) {
                ++strip;
                other += screen.pixel(x, y) != background;
            }
    QVERIFY2(other == 0, qPrintable(QStringLiteral("%1 of %2 strip pixels").arg(other).arg(strip)));

    const QRgb mark = qRgb(255, 0, 255);
    const int layer = view.AddLayer(5, [&shown, mark](QPainter& painter, double scale) {
        for (const NodeBox& box : shown.boxes)
            painter.fillRect(PaintedBox(box, scale), QColor(mark));
    });
    const PicturePlacement at = view.Placement();
    const double ratio = view.devicePixelRatioF();
    QTRY_COMPARE(w.OnScreen().pixel(PaintedBox(shown.boxes.front(), at.scale).center() + at.offset),
                 mark);
    const QImage marked = w.OnScreen();
    for (const NodeBox& box : shown.boxes) {
        const QRect device = PaintedBox(box, at.scale).translated(at.offset);
        const QString where = QStringLiteral("node %1 at %2,%3 %4x%5")
                                  .arg(box.id)
                                  .arg(device.x())
                                  .arg(device.y())
                                  .arg(device.width())
                                  .arg(device.height());
        // Each corner of the box marked, the pixel beyond each side not.
        for (QPoint inside : {device.topLeft(), device.bottomRight()})
            QVERIFY2(marked.pixel(inside) == mark, qPrintable(where));
        for (QPoint outside : {device.topLeft() - QPoint(1, 0), device.topLeft() - QPoint(0, 1),
                               device.bottomRight() + QPoint(1, 0), device.bottomRight() + QPoint(0, 1)})
            if (marked.rect().contains(outside))
                QVERIFY2(marked.pixel(outside) != mark, qPrintable(where));
        // The frame point over the middle of the box names the node.
        const QPointF centre = QPointF(view.pos()) + (QPointF(device.center()) + QPointF(0.5, 0.5)) / ratio;
        QVERIFY2(view.NodeAt(centre) == box.id, qPrintable(where));
    }
    QCOMPARE(view.NodeAt(QPointF(view.pos()) + QPointF(1, 1)), 0);
    view.RemoveLayer(layer);
    QTRY_VERIFY(w.ShowsPictureAlone());
}

void TestHeapView::repaintShowsBothLists_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("paint message") << "paint";
    QTest::newRow("hidden and shown") << "show";
}

// A platform repaint during an operation shows both lists at the wide gap,
// and the run says so; the next ">>" shows that frame's picture again.
void TestHeapView::repaintShowsBothLists()
{
    QFETCH(QString, way);
    ViewWindow w;
    // A second list the minimum scan's frames leave out of their picture.
    w.Heap().ReplaceList(w.Heap().m_second, MakeList(w.Heap(), "0:30 1:20"));
    w.SetHeap("0:9 1:4 3:-2");
    w.Start(Operation::FindMin);
    w.Click(Res::IDC_STEP);
    QVERIFY(w.Run().RemainingSteps() > 1);
    QTRY_COMPARE(w.Interior(), w.Composed(w.Run().Pictured()));
    QVERIFY2(w.Interior() != w.Both(), "the frame shows both lists already");

    if (way == "paint") {
        w.dlg->SendPaint();
    } else {
        w.dlg->hide();
        w.dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    }
    QTRY_COMPARE(w.Interior(), w.Both());
    QCOMPARE(w.Composed(w.Run().Shown()), w.Both());
    if (w.View().Scale() == 1.0)
        QCOMPARE(w.Interior(), w.ExpectedBoth());
    QTRY_VERIFY(w.ShowsPictureAlone());

    const int step = w.Run().StepIndex();
    w.Click(Res::IDC_STEP);
    QCOMPARE(w.Run().StepIndex(), step + 1);
    QCOMPARE(w.Composed(w.Run().Shown()), w.Composed(w.Run().Pictured()));
    QTRY_COMPARE(w.Interior(), w.Composed(w.Run().Pictured()));
    QTRY_VERIFY(w.ShowsPictureAlone());
}

// One ">>" is one change: the picture read again and again and the view
// repainted compose it once.
void TestHeapView::composedOncePerChange()
{
    ViewWindow w;
    w.SetHeap("0:9 1:4 3:-2");
    w.Start(Operation::DeleteMin);
    (void)w.Interior();
    QTRY_VERIFY(w.ShowsPictureAlone());
    QSignalSpy composed(&w.View(), &HeapView::composed);

    w.Click(Res::IDC_STEP);
    const QImage first = w.Interior();
    QCOMPARE(w.Interior(), first);
    w.View().repaint();
    QTRY_VERIFY(w.ShowsPictureAlone());
    QCOMPARE(composed.count(), 1);
    QCOMPARE(first, w.Composed(w.Run().Pictured()));
}

// A new heap while a transition runs is shown at once: the in-between
// picture goes, the view shows both lists of the new heap.
void TestHeapView::newHeapEndsTheInBetweenPicture()
{
    ViewWindow w;
    w.SetHeap("0:9 1:4 3:-2");
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    w.Start(Operation::FindMin);
    w.Click(Res::IDC_STEP);
    QVERIFY(w.View().InBetween());
    w.Click(Res::IDC_RANDOM);
    QVERIFY(!w.View().InBetween());
    QCOMPARE(w.Interior(), w.Both());
    QTRY_VERIFY(w.ShowsPictureAlone());
}

void TestHeapView::noLayerLeftBehind_data()
{
    QTest::addColumn<QString>("feature");
    QTest::newRow("practice mode") << "practice";
    QTest::newRow("node choice") << "choice";
    QTest::newRow("algorithm window") << "algorithm";
}

// A feature that ends takes its mark away: as many layers as before, no mark
// pixel on the screen, the frame transparent for the mouse again.
void TestHeapView::noLayerLeftBehind()
{
    QFETCH(QString, feature);
    ViewWindow w;
    w.SetHeap("0:9 1:4 3:-2");
    QTRY_VERIFY(w.ShowsPictureAlone());
    const int layers = w.View().LayerCount();

    if (feature == "practice") {
        w.dlg->SendSysCommand(Res::IDM_PRACTICE);
        w.Start(Operation::DeleteMin);
        QVERIFY(MainWindow::PracticeOf(*w.dlg).On());
        QVERIFY(w.View().TakesMouse());
    } else if (feature == "choice") {
        w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
        QVERIFY(w.dlg->findChild<NodeActions*>()->Choosing());
        // The focus box shows.
        QTRY_VERIFY(!w.ShowsPictureAlone());
    } else {
        w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
        QTRY_VERIFY(w.Algorithm().Open());
        w.Start(Operation::DeleteMin);
        // The variable labels show.
        QTRY_VERIFY(!w.ShowsPictureAlone());
    }
    QVERIFY(w.View().LayerCount() > layers);

    if (feature == "practice") {
        w.dlg->SendSysCommand(Res::IDM_PRACTICE);
        QVERIFY(!MainWindow::PracticeOf(*w.dlg).On());
    } else if (feature == "choice") {
        QTest::keyClick(w.frame, Qt::Key_Escape);
        QVERIFY(!w.dlg->findChild<NodeActions*>()->Choosing());
    } else {
        w.Algorithm().Window()->close();
        QTRY_VERIFY(!w.Algorithm().Open());
    }
    QCOMPARE(w.View().LayerCount(), layers);
    QTRY_VERIFY(w.ShowsPictureAlone());
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Every ">>" makes the engine that frame's snapshot; at the last frame ">>" is
// disabled, and a step asked for there keeps the last frame.
void TestHeapView::noStepPastTheEnd()
{
    ViewWindow w;
    w.SetHeap("0:9 1:4 3:-2");
    w.Start(Operation::DeleteMin);
    const OperationRun& run = w.Run();
    const int total = run.Timeline().Total();
    QVERIFY(total > 2);
    for (int step = 1; step < total; ++step) {
        QVERIFY(w.Button(Res::IDC_STEP)->isEnabled());
        w.Click(Res::IDC_STEP);
        QCOMPARE(run.StepIndex(), step);
        QVERIFY2(HeapSnapshot::Capture(w.Heap()) == run.Timeline().Frame(step).state,
                 qPrintable(QString::number(step)));
    }
    w.Click(Res::IDC_STEP);
    QCOMPARE(run.StepIndex(), total);
    QVERIFY(!w.Button(Res::IDC_STEP)->isEnabled());
    const QImage last = w.Interior();

    // Asked to step at the last frame, the cursor stays there.
    OperationRun& cursor = const_cast<OperationRun&>(run);
    cursor.GoTo(total);
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == run.Timeline().Frame(total).state);
    QVERIFY(cursor.Step());
    QCOMPARE(run.StepIndex(), total);
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == run.Timeline().Frame(total).state);
    w.View().Refresh();
    QCOMPARE(w.Interior(), last);
}

QTEST_MAIN(TestHeapView)
#include "tst_heapview.moc"
