// The step ruler placed in the main window as the lecture view places it
// (under the picture, frameRequested to JumpTo, following the run and the
// practice mode): clicks, drags and keys reach their picture, the marks'
// shapes, tooltips and accessible value, nothing beyond the current picture
// in the practice mode, and no marks without an operation.

#include "MainWindowFixture.h"
#include "app/PracticeMode.h"
#include "app/StepRuler.h"
#include "heap/HeapNotation.h"
#include "heap/Narrator.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

namespace {

// The main window with a ruler over the top of its frame, connected as the
// lecture view connects it, and delete-minimum running on a fixed heap of
// 11 nodes (8 steps: the scan, its end, the cut, the merge, three links).
struct RulerWindow : MainWindow {
    StepRuler* ruler = new StepRuler(dlg.get());

    explicit RulerWindow(int fontPixels = 0)
    {
        if (fontPixels > 0) {
            QFont font = ruler->font();
            font.setPixelSize(fontPixels);
            ruler->setFont(font);
        }
        const CRect frame = Frame();
        ruler->setGeometry(frame.left + 10, frame.top + 10, frame.Width() - 20, ruler->sizeHint().height());
        ruler->show();
        ruler->raise();
        QObject::connect(ruler, &StepRuler::frameRequested, dlg.get(), &CVorantDlg::JumpTo);
        QObject::connect(&PracticeOf(*dlg), &PracticeMode::Switched, ruler, &StepRuler::SetPracticeOn);
        ruler->Attach(Run());
        Heap().ReplaceList(Heap().m_head, MakeList(Heap(), QStringLiteral("0:9 1:4 3:-2")));
        SelectOperation(int(Operation::DeleteMin));
        Click(Res::IDC_START);
    }

    int Step() const { return Run().StepIndex(); }
    int Total() const { return Run().Timeline().Total(); }
    // Where mark `frame` is, in the window.
    QPoint At(int frame) const { return ruler->mapTo(dlg.get(), ruler->MarkCenter(frame).toPoint()); }
    void ClickMark(int frame) const { QTest::mouseClick(Window(), Qt::LeftButton, {}, At(frame)); }
    void Practice(bool on)
    {
        if (PracticeOf(*dlg).On() != on)
            Key(Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(ruler->PracticeOn(), on);
    }
    // The first frame after `from` whose step is of `kind`.
    int FrameOf(StepRecord::Kind kind, int from = 1) const
    {
        for (int frame = from; frame <= Total(); ++frame)
            if (Run().Timeline().Frame(frame).record.kind == kind)
                return frame;
        return -1;
    }
};

// The ruler as painted, with its background (the colour of its corner).
struct Painted {
    QImage image;
    double ratio;
    QRgb background;

    explicit Painted(StepRuler* ruler)
        : image(ruler->grab().toImage()), ratio(image.devicePixelRatio()), background(image.pixel(0, 0))
    {
    }
    // Whether the point (in the ruler's coordinates) is painted over.
    bool Inked(QPointF at) const
    {
        const QPoint pixel = (at * ratio).toPoint();
        const QRgb c = image.pixel(std::clamp(pixel.x(), 0, image.width() - 1),
                                   std::clamp(pixel.y(), 0, image.height() - 1));
        return std::abs(qGray(c) - qGray(background)) > 60 ||
               std::abs(qRed(c) - qRed(background)) + std::abs(qBlue(c) - qBlue(background)) > 120;
    }
    // The painted pixels at or right of x (ruler coordinates).
    int InkedFrom(double x) const
    {
        int inked = 0;
        for (int py = 0; py < image.height(); ++py)
            for (int px = int(std::ceil(x * ratio)); px < image.width(); ++px)
                inked += image.pixel(px, py) != background;
        return inked;
    }
    // How far the mark at `center` reaches up from its middle.
    double ReachUp(QPointF center) const
    {
        double up = 0;
        while (up < center.y() && Inked(center - QPointF(0, up + 0.5 / ratio)))
            up += 0.5 / ratio;
        return up;
    }
};

} // namespace

class TestStepRuler : public QObject {
    Q_OBJECT

private slots:
    void init() { CVisualVorant::Seed(4242); }
    void clickShowsItsPicture_data();
    void clickShowsItsPicture();
    void dragFollowsThePointer();
    void keysMoveFromTheCurrentPicture_data();
    void keysMoveFromTheCurrentPicture();
    void tabReachesTheRuler();
    void unansweredRequestsMoveNothing();
    void tooltipIsTheStepsSentence_data();
    void tooltipIsTheStepsSentence();
    void accessibleNameAndValue();
    void marksSpanTheRuler();
    void marksShowTheStepsKind_data();
    void marksShowTheStepsKind();
    void practiceEndsTheRulerAtTheCurrentPicture();
    void noMarksWithoutFrames();
};

void TestStepRuler::clickShowsItsPicture_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("the first, from the middle") << 4 << 0;
    QTest::newRow("the next") << 0 << 1;
    QTest::newRow("far ahead") << 0 << 5;
    QTest::newRow("the last ends it") << 2 << 8;
    QTest::newRow("one back") << 6 << 5;
    QTest::newRow("back from the end") << 8 << 3;
}

void TestStepRuler::clickShowsItsPicture()
{
    QFETCH(int, from);
    QFETCH(int, to);
    RulerWindow w;
    QCOMPARE(w.Total(), 8);
    w.dlg->JumpTo(from);
    QCOMPARE(w.ruler->value(), from);
    w.ClickMark(to);
    QCOMPARE(w.Step(), to);
    QCOMPARE(w.ruler->value(), to);
    QCOMPARE(w.Run().Running(), to < w.Total());
    QCOMPARE(w.ruler->MarkCount(), 9);
}

void TestStepRuler::dragFollowsThePointer()
{
    RulerWindow w;
    QTest::mousePress(w.Window(), Qt::LeftButton, {}, w.At(1));
    QCOMPARE(w.Step(), 1);
    QTest::mouseMove(w.Window(), w.At(4));
    QCOMPARE(w.Step(), 4);
    // Past the last mark: the last picture.
    QTest::mouseMove(w.Window(), w.At(8) + QPoint(200, 0));
    QCOMPARE(w.Step(), 8);
    QTest::mouseMove(w.Window(), w.At(2));
    QCOMPARE(w.Step(), 2);
    QTest::mouseRelease(w.Window(), Qt::LeftButton, {}, w.At(2));
    // A move without the button goes nowhere.
    QTest::mouseMove(w.Window(), w.At(6));
    QCOMPARE(w.Step(), 2);
}

void TestStepRuler::keysMoveFromTheCurrentPicture_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Right") << 2 << int(Qt::Key_Right) << 3;
    QTest::newRow("Left") << 2 << int(Qt::Key_Left) << 1;
    QTest::newRow("Left at the first") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Right at the last") << 8 << int(Qt::Key_Right) << 8;
    QTest::newRow("Home") << 5 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 2 << int(Qt::Key_End) << 8;
    QTest::newRow("PageUp") << 1 << int(Qt::Key_PageUp) << 6;
    QTest::newRow("PageDown") << 7 << int(Qt::Key_PageDown) << 2;
    QTest::newRow("PageUp near the end") << 6 << int(Qt::Key_PageUp) << 8;
}

void TestStepRuler::keysMoveFromTheCurrentPicture()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    RulerWindow w;
    w.dlg->JumpTo(from);
    w.ruler->setFocus(Qt::TabFocusReason);
    QVERIFY(w.ruler->hasFocus());
    w.Key(Qt::Key(key));
    QCOMPARE(w.Step(), to);
    QCOMPARE(w.ruler->value(), to);
}

void TestStepRuler::tabReachesTheRuler()
{
    RulerWindow w;
    for (int press = 0; press < 20 && !w.ruler->hasFocus(); ++press)
        w.Key(Qt::Key_Tab);
    QVERIFY(w.ruler->hasFocus());
    w.Key(Qt::Key_Right);
    QCOMPARE(w.Step(), 1);
}

// The ruler shows where the run is, not where it was asked to go: a request
// nobody answers leaves it on the current picture.
void TestStepRuler::unansweredRequestsMoveNothing()
{
    RulerWindow w;
    w.dlg->JumpTo(2);
    QObject::disconnect(w.ruler, &StepRuler::frameRequested, w.dlg.get(), &CVorantDlg::JumpTo);
    QSignalSpy requests(w.ruler, &StepRuler::frameRequested);
    w.ruler->setFocus(Qt::TabFocusReason);
    w.Key(Qt::Key_Right);
    w.Key(Qt::Key_End);
    w.ClickMark(6);
    QCOMPARE(w.Step(), 2);
    QCOMPARE(w.ruler->value(), 2);
    QCOMPARE(w.ruler->sliderPosition(), 2);
    QCOMPARE(requests.count(), 3);
    QCOMPARE(requests.at(0).at(0).toInt(), 3);
    QCOMPARE(requests.at(1).at(0).toInt(), 8);
    QCOMPARE(requests.at(2).at(0).toInt(), 6);
}

void TestStepRuler::tooltipIsTheStepsSentence_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("practice");
    QTest::newRow("the first picture") << 0 << false;
    QTest::newRow("a link") << 6 << false;
    QTest::newRow("the last") << 8 << false;
    QTest::newRow("practice: no total") << 2 << true;
}

void TestStepRuler::tooltipIsTheStepsSentence()
{
    QFETCH(int, frame);
    QFETCH(bool, practice);
    RulerWindow w;
    if (practice) {
        w.dlg->JumpTo(4);
        w.Practice(true);
    }
    const OperationTimeline& timeline = w.Run().Timeline();
    const QString expected = practice ? Narrator::StepPrefixWithoutTotal(frame) +
                                            Narrator::Sentence(timeline.Frame(frame).record)
                                      : timeline.Sentence(frame);
    QTest::mouseMove(w.Window(), w.At(frame) + QPoint(1, 1));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    if (practice)
        QVERIFY2(!QToolTip::text().contains(QStringLiteral(" из ")), qPrintable(QToolTip::text()));
    else
        QVERIFY(QToolTip::text().startsWith(frame == 0 ? QStringLiteral("Начальная картина (всего шагов: 8).")
                                                        : QStringLiteral("Шаг %1 из 8.").arg(frame)));
    QToolTip::hideText();
}

void TestStepRuler::accessibleNameAndValue()
{
    RulerWindow w;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w.ruler);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Slider);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Шаги операции"));
    QAccessibleValueInterface* value = iface->valueInterface();
    QVERIFY(value);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Начальная картина (всего шагов: 8)"));
    w.ClickMark(3);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Шаг 3 из 8"));
    QCOMPARE(value->currentValue().toInt(), 3);
    QCOMPARE(value->maximumValue().toInt(), 8);
    // A screen reader setting the value goes there as a click does.
    value->setCurrentValue(6);
    QCOMPARE(w.Step(), 6);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Шаг 6 из 8"));

    // The practice mode withholds the total, the maximum included.
    w.ClickMark(3);
    w.Practice(true);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Шаг 3"));
    QCOMPARE(value->maximumValue().toInt(), 3);
    value->setCurrentValue(7);
    QCOMPARE(w.Step(), 3);
    w.Practice(false);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Шаг 3 из 8"));
}

// The first mark stands at the ruler's left end and the last at its right,
// painted there; in the practice mode the spacing no longer follows the
// total, which an operation of another length shows.
void TestStepRuler::marksSpanTheRuler()
{
    RulerWindow w;
    const Painted painted(w.ruler);
    const double end = w.ruler->MarkCenter(w.Total()).x();
    const double first = w.ruler->MarkCenter(0).x();
    QVERIFY2(w.ruler->width() - end <= first + 1, qPrintable(QStringLiteral("%1 of %2").arg(end).arg(w.ruler->width())));
    QVERIFY(painted.Inked(w.ruler->MarkCenter(w.Total())));
    w.dlg->JumpTo(2);
    w.Practice(true);
    const double pitch = w.ruler->MarkCenter(1).x() - w.ruler->MarkCenter(0).x();
    w.Practice(false);
    // A find-minimum of the same heap has fewer steps: spread wider apart,
    // but in the practice mode spaced as before.
    w.Heap().ReplaceList(w.Heap().m_head, MakeList(w.Heap(), QStringLiteral("0:9 1:4 3:-2")));
    w.Click(Res::IDC_RANDOM); // ends the operation
    w.Heap().ReplaceList(w.Heap().m_head, MakeList(w.Heap(), QStringLiteral("0:9 1:4 3:-2")));
    w.SelectOperation(int(Operation::FindMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.Total() < 8);
    QVERIFY(w.ruler->MarkCenter(1).x() - w.ruler->MarkCenter(0).x() > pitch);
    w.dlg->JumpTo(2);
    w.Practice(true);
    QCOMPARE(w.ruler->MarkCenter(1).x() - w.ruler->MarkCenter(0).x(), pitch);
}

void TestStepRuler::marksShowTheStepsKind_data()
{
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("window font") << 0;
    QTest::newRow("projector font") << 30;
}

void TestStepRuler::marksShowTheStepsKind()
{
    QFETCH(int, fontPixels);
    RulerWindow w(fontPixels);
    const int scan = w.FrameOf(StepRecord::Kind::ScanMove);
    const int cut = w.FrameOf(StepRecord::Kind::Cut);
    const int merge = w.FrameOf(StepRecord::Kind::Merge);
    const int link = w.FrameOf(StepRecord::Kind::Link);
    QVERIFY(scan > 0 && cut > 0 && merge > 0 && link > 0);
    const Painted painted(w.ruler);
    // The radius, from a circle's height above its middle (the rail runs
    // through the middles).
    const double r = painted.ReachUp(w.ruler->MarkCenter(scan));
    QVERIFY2(r >= 5.5, qPrintable(QString::number(r)));
    if (fontPixels > 0)
        QVERIFY2(r >= 12, qPrintable(QString::number(r))); // larger with the font
    // Beyond the circle towards a corner only a square is painted; straight
    // up beyond it only a diamond.
    const auto shape = [&](int frame) {
        const QPointF c = w.ruler->MarkCenter(frame);
        QString seen;
        seen += painted.Inked(c) ? QLatin1Char('c') : QLatin1Char('-');
        seen += painted.Inked(c + QPointF(0.78 * r, -0.78 * r)) ? QLatin1Char('s') : QLatin1Char('-');
        seen += painted.Inked(c + QPointF(0, -1.12 * r)) ? QLatin1Char('d') : QLatin1Char('-');
        return seen;
    };
    QCOMPARE(shape(scan), QStringLiteral("c--"));
    QCOMPARE(shape(cut), QStringLiteral("cs-"));
    QCOMPARE(shape(merge), QStringLiteral("cs-"));
    QCOMPARE(shape(link), QStringLiteral("c-d"));
    QCOMPARE(shape(w.Total()), QStringLiteral("c-d")); // the last link
}

void TestStepRuler::practiceEndsTheRulerAtTheCurrentPicture()
{
    RulerWindow w;
    w.ClickMark(3);
    w.Practice(true);
    QSignalSpy requests(w.ruler, &StepRuler::frameRequested);
    const double pitch = w.ruler->MarkCenter(1).x() - w.ruler->MarkCenter(0).x();
    const auto nothingBeyond = [&](int here) {
        QCOMPARE(w.Step(), here);
        QCOMPARE(w.ruler->MarkCount(), here + 1);
        // No mark, rail or ring where the next mark would stand.
        const Painted painted(w.ruler);
        QCOMPARE(painted.InkedFrom(w.ruler->MarkCenter(here + 1).x() - 0.2 * pitch), 0);
        QVERIFY(painted.Inked(w.ruler->MarkCenter(here)));
    };
    nothingBeyond(3);

    // Clicks, a drag and the keys stop at the current picture.
    w.ClickMark(3);
    QTest::mouseClick(w.Window(), Qt::LeftButton, {}, w.At(3) + QPoint(int(pitch * 2), 0));
    QTest::mouseClick(w.Window(), Qt::LeftButton, {}, w.At(0) + QPoint(w.ruler->width() - 4, 0));
    QTest::mousePress(w.Window(), Qt::LeftButton, {}, w.At(3));
    QTest::mouseMove(w.Window(), w.At(3) + QPoint(int(pitch * 4), 0));
    QTest::mouseRelease(w.Window(), Qt::LeftButton, {}, w.At(3) + QPoint(int(pitch * 4), 0));
    w.ruler->setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_PageUp})
        w.Key(key);
    nothingBeyond(3);
    for (const QList<QVariant>& request : requests)
        QVERIFY2(request.at(0).toInt() <= 3, qPrintable(QString::number(request.at(0).toInt())));

    // Back is allowed, and the ruler ends there then.
    w.ClickMark(1);
    nothingBeyond(1);
    w.Key(Qt::Key_Home);
    nothingBeyond(0);

    // Off again: the whole operation.
    w.Practice(false);
    QCOMPARE(w.ruler->MarkCount(), 9);
    QVERIFY(Painted(w.ruler).Inked(w.ruler->MarkCenter(8)));
}

void TestStepRuler::noMarksWithoutFrames()
{
    RulerWindow w;
    QCOMPARE(w.ruler->MarkCount(), 9);
    w.Click(Res::IDC_RANDOM); // a new heap: no operation
    QCOMPARE(w.ruler->MarkCount(), 0);
    const Painted painted(w.ruler);
    QCOMPARE(painted.InkedFrom(0), 0);
    QSignalSpy requests(w.ruler, &StepRuler::frameRequested);
    w.ClickMark(2);
    w.ruler->setFocus(Qt::TabFocusReason);
    w.Key(Qt::Key_End);
    QCOMPARE(requests.count(), 0);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ruler)->text(QAccessible::Value), QString());
}

QTEST_MAIN(TestStepRuler)
#include "tst_stepruler.moc"
