// Starting, stepping and abandoning operations in the main window: the three
// states with their controls and timer, the refusals, automatic stepping and
// the pictures the user sees.

#include "MainWindowFixture.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/PictureGeometry.h"
#include "support/ModalWatcher.h"

#include <QtTest>

namespace {

// The window's three states, which Controls() tells apart: "1100" in Idle, "0011" in Manual and
// "0001" in Automatic. The auto timer runs in Automatic alone. Test data carries the values as
// int, so they are cast on the way in and out.
enum class State { Idle, Manual, Automatic };

constexpr int kTimer = CVorantDlg::kAutoTimer;

// Commits a delay the way a user does: type it, then move the focus away.
void CommitDelay(MainWindow& w, int ms)
{
    w.Type(Res::IDC_DELAY, QString::number(ms));
    // Typing leaves the focus in the delay box, so nothing is committed until this click takes it
    // away.
    w.Click(Res::IDC_DELAY_OK);
}

// The count stays in the edit box afterwards, and a later Start of a union takes its size from
// there. Pressed during an operation, Random also abandons that operation.
void NewHeap(MainWindow& w, int count)
{
    w.Type(Res::IDC_COUNT, QString::number(count));
    w.Click(Res::IDC_RANDOM);
}

// Takes the operation as an int because the test data columns hold it that way. A refused start
// opens a modal box inside the click, so a test that expects one must have its ModalWatcher ready
// before calling this.
void Start(MainWindow& w, int operation)
{
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
}

// Steps by hand until the window is idle again; returns the number of steps.
int StepToEnd(MainWindow& w)
{
    int steps = 0;
    // The limit of 100 turns an operation that never finishes into a failed check instead of a
    // hang. If the window is already idle the loop does not run and the result is 0.
    while (w.Button(Res::IDC_STEP)->isEnabled() && steps < 100) {
        w.Click(Res::IDC_STEP);
        ++steps;
    }
    return steps;
}

// Brings the window into `state` with a find-minimum on a 10-node heap (two
// roots: the first step does not finish it, the second does). The automatic
// state runs with a long delay, so no tick arrives during the test.
void Enter(MainWindow& w, State state)
{
    // Committed while no timer runs, so that Auto later starts with this period. 10000 is the
    // largest delay the window accepts.
    CommitDelay(w, 10000);
    NewHeap(w, 10);
    if (state == State::Idle)
        return;
    // The automatic state is reached through the manual one, because the "Авто" button is disabled
    // while the window is idle.
    Start(w, int(Operation::FindMin));
    if (state == State::Automatic)
        w.Click(Res::IDC_AUTO);
}

// CheckRootList answers with a text that is empty for a valid heap. Tests that want a failure to
// print that text compare it with QString() instead of calling this.
bool IsValidHeap(const HeapNode* head)
{
    return CheckRootList(head, true).isEmpty();
}

} // namespace

// Each test builds its own MainWindow, so no heap, delay or state carries over from one to the
// next. Qt Test pairs a slot with the _data slot of the same name and runs it once per row.
class TestVisualisation : public QObject {
    Q_OBJECT
private slots:
    void transitions_data();
    void transitions();
    void startOfEachOperation_data();
    void startOfEachOperation();
    void refusals_data();
    void refusals();
    void countOutOfRange_data();
    void countOutOfRange();
    void randomAbandonsLeavingAValidHeap_data();
    void randomAbandonsLeavingAValidHeap();
    void randomRefusedWhileTicksGoOn();
    void automaticSteppingRunsToTheEnd_data();
    void automaticSteppingRunsToTheEnd();
    void delayFocusOutRestartsTheTimer();
    void rejectedDelayKeepsTheRunningPeriod();
    void ticksContinueBehindModalWindows_data();
    void ticksContinueBehindModalWindows();
    void lastPictureStaysUntilRepaint();
    void unionOfFifteenDrawsEightAboveSeven();
};

// Each row gives a starting state, one event and the state expected after it. In the controls
// column a digit is 1 where the control is enabled, in the order named beside the column.
void TestVisualisation::transitions_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("controls"); // combo, Ok 1007, ">>", "Авто"
    QTest::addColumn<bool>("automatic");

    const int idle = int(State::Idle), manual = int(State::Manual), automatic = int(State::Automatic);
    QTest::newRow("idle, Random") << idle << "random" << "1100" << false;
    QTest::newRow("idle, Ok") << idle << "start" << "0011" << false;
    QTest::newRow("idle, delay focus out") << idle << "delay" << "1100" << false;
    QTest::newRow("manual, step not finished") << manual << "step" << "0011" << false;
    // Ten is 1010 in binary, so the heap has one root of degree 1 and one of degree 3. The scan
    // takes a step per root, so the second step ends the operation and the window is idle again.
    QTest::newRow("manual, step finished") << manual << "step2" << "1100" << false;
    QTest::newRow("manual, Авто") << manual << "auto" << "0001" << true;
    QTest::newRow("manual, Random") << manual << "random" << "1100" << false;
    QTest::newRow("manual, delay focus out") << manual << "delay" << "0011" << false;
    // Pressing "Авто" a second time returns to stepping by hand; the operation goes on and is not
    // abandoned.
    QTest::newRow("automatic, Авто") << automatic << "auto" << "0011" << false;
    QTest::newRow("automatic, Random") << automatic << "random" << "1100" << false;
    QTest::newRow("automatic, delay focus out") << automatic << "delay" << "0001" << true;
}

void TestVisualisation::transitions()
{
    QFETCH(int, from);
    QFETCH(QString, event);
    QFETCH(QString, controls);
    QFETCH(bool, automatic);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    Enter(w, State(from));

    if (event == QLatin1String("random")) {
        w.Click(Res::IDC_RANDOM);
    } else if (event == QLatin1String("start")) {
        Start(w, int(Operation::FindMin));
    } else if (event == QLatin1String("delay")) {
        // Differs from the 10000 that Enter committed, so the comparison below proves that the new
        // value was taken.
        CommitDelay(w, 9000);
        QCOMPARE(w.Delay(), 9000);
    } else if (event == QLatin1String("step")) {
        w.Click(Res::IDC_STEP);
    } else if (event == QLatin1String("step2")) {
        w.Click(Res::IDC_STEP);
        w.Click(Res::IDC_STEP);
    } else if (event == QLatin1String("auto")) {
        w.Click(Res::IDC_AUTO);
    }

    QCOMPARE(w.Controls(), controls);
    QCOMPARE(w.Auto(), automatic);
    QCOMPARE(w.dlg->IsTimerRunning(kTimer), automatic);
    // The main list must be a valid heap by itself only when there is no second list beside it.
    QVERIFY(IsValidHeap(w.Heap().m_head) || w.Heap().m_second != nullptr);
    // Random, the edit boxes, Ok 1006 and the window buttons are never disabled.
    for (int id : {Res::IDC_RANDOM, Res::IDC_DELAY_OK, Res::IDC_ABOUT, Res::IDC_HELP_BUTTON, IDOK,
                   Res::IDC_COUNT, Res::IDC_DELAY})
        QVERIFY(w.dlg->GetDlgItem(id)->isEnabled());
}

// The degrees follow from the binary form of the node count: 10 is 1010, hence "1 3". A union
// shares its count between the two heaps, so 6 becomes 3 and 3, each 11 in binary, hence "0 1"
// twice. A union of 1 leaves the second heap empty, written "-".
void TestVisualisation::startOfEachOperation_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("mainDegrees");
    QTest::addColumn<QString>("secondDegrees");
    QTest::addColumn<bool>("marked");

    QTest::newRow("find minimum") << int(Operation::FindMin) << 10 << "1 3" << "-" << true;
    QTest::newRow("delete minimum") << int(Operation::DeleteMin) << 10 << "1 3" << "-" << true;
    QTest::newRow("insert") << int(Operation::Insert) << 10 << "1 3" << "0" << false;
    QTest::newRow("union of 6") << int(Operation::Union) << 6 << "0 1" << "0 1" << false;
    QTest::newRow("union of 1") << int(Operation::Union) << 1 << "0" << "-" << false;
}

// Checks the moment between the start and the first step: the lists that the start prepared, the
// marking of the first root and the first picture.
void TestVisualisation::startOfEachOperation()
{
    QFETCH(int, operation);
    QFETCH(int, count);
    QFETCH(QString, mainDegrees);
    QFETCH(QString, secondDegrees);
    QFETCH(bool, marked);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Also sets the count that a union start reads, so the row's count serves both the heap made
    // here and the union that replaces it.
    NewHeap(w, count);
    Start(w, operation);

    QCOMPARE(w.Controls(), QStringLiteral("0011"));
    CVisualVorant& heap = w.Heap();
    QCOMPARE(Degrees(heap.m_head), mainDegrees);
    QCOMPARE(Degrees(heap.m_second), secondDegrees);
    // For the two minimum operations the start already marks the first root as the current minimum
    // and as being scanned; insert and union leave it in its ordinary colours.
    const HeapNode* first = heap.m_head;
    QCOMPARE(first->fillColor, marked ? Colors::MinimumFill : Colors::OrdinaryFill);
    QCOMPARE(first->penColor, marked ? Colors::ScanPen : Colors::OrdinaryPen);
    QCOMPARE(first->penWidth, marked ? Colors::ScanPenWidth : Colors::OrdinaryPenWidth);
    // No step yet: the first picture shows the main heap alone for the minimum
    // operations, both heaps for insert and union.
    QCOMPARE(w.Interior(), marked ? w.ExpectedHeap(Picture::WideGap) : w.ExpectedBoth());
    // The expected picture is drawn from the same nodes, so one pixel is also checked against the
    // colour itself. The factor 0 selects the first column, and the offset of 5 moves from its
    // corner into the node.
    if (marked) {
        const QColor fill = w.Interior().pixelColor(
            Picture::WideGap + Picture::ColumnWidth(Picture::WideGap) * 0 + 5, Picture::MainOriginY + 5);
        QCOMPARE(fill, ToQColor(Colors::MinimumFill));
    }
}

void TestVisualisation::refusals_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("closeWith");

    const QString full = QStringLiteral("Превышение размера кучи");
    const QString empty = QStringLiteral("Ошибка удаления");
    // Pairs both refusals with four ways of closing the message box, which gives eight rows. The
    // way is part of the row name to keep the names distinct.
    for (const char* how : {"OK", "Enter", "Esc", "close box"}) {
        QTest::addRow("delete from empty heap, %s", how) << int(Operation::DeleteMin) << empty << how;
        QTest::addRow("insert into 16 nodes, %s", how) << int(Operation::Insert) << full << how;
    }
}

// A refused start must leave keys, picture and controls as they were, however its message is
// closed. The heap is first brought to the limit, empty or full, by a normal operation.
void TestVisualisation::refusals()
{
    QFETCH(int, operation);
    QFETCH(QString, caption);
    QFETCH(QString, closeWith);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    if (operation == int(Operation::DeleteMin)) {
        // Random accepts no count below 1, so the empty heap is made by deleting the only node.
        NewHeap(w, 1);
        Start(w, int(Operation::DeleteMin));
        StepToEnd(w);
        QVERIFY(w.Heap().m_head == nullptr);
    } else {
        // Fifteen nodes form trees of degrees 0, 1, 2 and 3. Inserting one more links them all in
        // turn, 1+1, 2+2, 4+4 and 8+8, into a single tree of degree 4 with 16 nodes, which is the
        // full heap.
        NewHeap(w, 15);
        Start(w, int(Operation::Insert));
        StepToEnd(w);
        QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("4"));
    }
    // Taken before the refused start, as the state it has to preserve.
    const std::vector<int> keys = AllKeys(w.Heap().m_head);
    const QImage picture = w.Interior();

    // Must exist before Start: the click does not return until the box is closed, and this
    // callback is what closes it. The last branch serves the "close box" rows.
    ModalWatcher watcher([&](QDialog* d) {
        if (closeWith == QLatin1String("OK"))
            UserInput::Click(d->findChild<QPushButton*>());
        else if (closeWith == QLatin1String("Enter"))
            UserInput::Key(d, Qt::Key_Return);
        else if (closeWith == QLatin1String("Esc"))
            UserInput::Key(d, Qt::Key_Escape);
        else
            d->close();
    });
    Start(w, operation);
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.titles.first(), caption);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(AllKeys(w.Heap().m_head), keys);
    QVERIFY(w.Heap().m_second == nullptr);
    QCOMPARE(w.Interior(), picture);
}

// The values lie just outside both ends of the range 1 to 16, tried on each button that reads the
// count.
void TestVisualisation::countOutOfRange_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("count");
    QTest::newRow("Random, 17") << "random" << "17";
    QTest::newRow("Random, 0") << "random" << "0";
    QTest::newRow("Ok, 0") << "start" << "0";
    QTest::newRow("Ok, 17") << "start" << "17";
}

void TestVisualisation::countOutOfRange()
{
    QFETCH(QString, button);
    QFETCH(QString, count);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Waits for the first paint, so that the picture saved below is a finished one to compare with
    // after the message.
    QTRY_COMPARE(w.Interior(), w.ExpectedBoth());
    const QString roots = RootKeys(w.Heap().m_head);
    const QImage picture = w.Interior();

    ModalWatcher watcher;
    w.Type(Res::IDC_COUNT, count);
    w.Click(button == QLatin1String("random") ? Res::IDC_RANDOM : Res::IDC_START);
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.texts.first(), QStringLiteral("Please enter an integer between 1 and 16."));
    QCOMPARE(RootKeys(w.Heap().m_head), roots);
    QVERIFY(w.Heap().m_second == nullptr);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(w.Interior(), picture);
}

// nodesAfter shows that abandoning loses no nodes: an insert into 7 gives 8 even before the merge,
// and a union of 11 keeps 11. A deletion from 10 leaves 9 once the cut has removed the minimum,
// with its children joined back to the rest.
void TestVisualisation::randomAbandonsLeavingAValidHeap_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("nodesAfter");

    QTest::newRow("insert, after the merge") << int(Operation::Insert) << 15 << 1 << 16;
    QTest::newRow("insert, before the merge") << int(Operation::Insert) << 7 << 0 << 8;
    QTest::newRow("union, after the merge") << int(Operation::Union) << 12 << 1 << 12;
    QTest::newRow("union, before the merge") << int(Operation::Union) << 11 << 0 << 11;
    // 10 nodes: two scan steps, then the cut.
    QTest::newRow("delete minimum, after the cut") << int(Operation::DeleteMin) << 10 << 3 << 9;
    QTest::newRow("delete minimum, during the links") << int(Operation::DeleteMin) << 10 << 5 << 9;
}

void TestVisualisation::randomAbandonsLeavingAValidHeap()
{
    QFETCH(int, operation);
    QFETCH(int, count);
    QFETCH(int, steps);
    QFETCH(int, nodesAfter);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Deleting from 10 nodes cuts children only if the minimum is a tree's root
    // with children: look for a heap whose minimum has degree 3.
    for (int tries = 0; tries < 200; ++tries) {
        // The root of degree 3 heads 8 of the 10 nodes, so the minimum is usually there and few
        // tries are needed. The other operations accept the first heap.
        NewHeap(w, count);
        if (operation != int(Operation::DeleteMin) || w.Heap().FindMinRoot()->degree == 3)
            break;
    }
    Start(w, operation);
    for (int i = 0; i < steps; ++i)
        w.Click(Res::IDC_STEP);
    // Confirms that the operation is still unfinished, so that Random really has something to
    // abandon.
    QVERIFY(w.Button(Res::IDC_STEP)->isEnabled());

    ModalWatcher watcher;
    // With a count out of range, Random abandons the operation but makes no new heap. What is left
    // of the old one can therefore be examined; a valid count would replace it.
    w.Type(Res::IDC_COUNT, QStringLiteral("17"));
    w.Click(Res::IDC_RANDOM);
    QTRY_COMPARE(watcher.Count(), 1);

    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QVERIFY(w.Heap().m_second == nullptr);
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    QCOMPARE(CountNodes(w.Heap().m_head), nodesAfter);

    // Every operation runs normally on what is left.
    w.Type(Res::IDC_COUNT, QStringLiteral("5"));
    for (int op : {int(Operation::FindMin), int(Operation::DeleteMin), int(Operation::Insert)}) {
        // Counted afresh in each round, since the three operations run one after another on the
        // same heap.
        const int before = CountNodes(w.Heap().m_head);
        Start(w, op);
        if (!w.Button(Res::IDC_STEP)->isEnabled())
            continue; // refused: 16 nodes
        StepToEnd(w);
        const int expected = before + (op == int(Operation::DeleteMin) ? -1 : op == int(Operation::Insert) ? 1 : 0);
        QCOMPARE(CountNodes(w.Heap().m_head), expected);
        QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    }
}

// Random is pressed while Auto is running, and its range message stays open long enough for the
// ticks to change the heap. Closing it must still end the operation with one valid heap, whatever
// the ticks have done meanwhile.
void TestVisualisation::randomRefusedWhileTicksGoOn()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Two scan steps and the cut take three ticks, so at this delay the second list appears
    // roughly 150 ms after Auto starts.
    CommitDelay(w, 50);
    // A heap whose minimum has children, so the cut makes a second list.
    for (int tries = 0; tries < 200; ++tries) {
        NewHeap(w, 10);
        if (w.Heap().FindMinRoot()->degree == 3)
            break;
    }
    // Without children under the minimum the cut would give no second list, and the wait below
    // could not succeed.
    QCOMPARE(w.Heap().FindMinRoot()->degree, 3);
    Start(w, int(Operation::DeleteMin));
    w.Type(Res::IDC_COUNT, QStringLiteral("17"));
    w.Click(Res::IDC_AUTO);

    // While the range message is open the ticks go on: the box is closed only
    // once they have cut the minimum and shown its children as a second list.
    bool cutBehind = false;
    ModalWatcher watcher;
    // Runs while the message is open. qWaitFor keeps processing events, which lets the timer tick,
    // and gives up after 5 seconds.
    watcher.inspect = [&](QWidget*) {
        cutBehind = QTest::qWaitFor([&] { return w.Heap().m_second != nullptr; }, 5000);
    };
    // Queued, so the click is delivered by the event loop that the next line runs, and this
    // function is not held up by the modal box.
    QMetaObject::invokeMethod(w.Button(Res::IDC_RANDOM), "click", Qt::QueuedConnection);
    QTRY_COMPARE(watcher.Count(), 1);
    QVERIFY(cutBehind);
    QTRY_COMPARE(w.Controls(), QStringLiteral("1100"));

    // The remaining trees and the children of the cut minimum are one list again, and 10 nodes
    // less the minimum make 9.
    QVERIFY(w.Heap().m_second == nullptr);
    QVERIFY(!w.dlg->IsTimerRunning(kTimer));
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    QCOMPARE(CountNodes(w.Heap().m_head), 9);
}

// The delays are near or at 0, the smallest accepted value, where ticks follow one another with
// little or no pause.
void TestVisualisation::automaticSteppingRunsToTheEnd_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("delay");
    QTest::newRow("find minimum, 0 ms") << int(Operation::FindMin) << 0;
    QTest::newRow("delete minimum, 5 ms") << int(Operation::DeleteMin) << 5;
    QTest::newRow("insert, 0 ms") << int(Operation::Insert) << 0;
    QTest::newRow("union, 1 ms") << int(Operation::Union) << 1;
}

void TestVisualisation::automaticSteppingRunsToTheEnd()
{
    QFETCH(int, operation);
    QFETCH(int, delay);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    CommitDelay(w, delay);
    NewHeap(w, 15);
    const int before = CountNodes(w.Heap().m_head);
    Start(w, operation);
    w.Click(Res::IDC_AUTO);
    QCOMPARE(w.Controls(), QStringLiteral("0001"));
    QVERIFY(w.Auto());
    QCOMPARE(w.dlg->TimerPeriod(kTimer), delay);

    // The last step itself has to leave the automatic state: the controls return to idle, Auto
    // goes off and the timer stops with no further click.
    QTRY_COMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(w.Auto(), false);
    QVERIFY(!w.dlg->IsTimerRunning(kTimer));
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    // From 15 nodes a deletion leaves 14 and an insertion 16. A union starts from two new heaps of
    // 8 and 7 nodes, which together make 15 again.
    const int expected = operation == int(Operation::DeleteMin) ? before - 1
                         : operation == int(Operation::Insert)  ? before + 1
                         : operation == int(Operation::Union)   ? 15
                                                            : before;
    QCOMPARE(CountNodes(w.Heap().m_head), expected);

    // The next start runs by hand again.
    Start(w, int(Operation::FindMin));
    // Automatic stepping ends with its operation and is not remembered for the next one.
    QCOMPARE(w.Controls(), QStringLiteral("0011"));
    QCOMPARE(w.Auto(), false);
}

// Each delay differs from the one before, 10000, 2000 and then 3000, so each comparison shows that
// the running timer took the new period.
void TestVisualisation::delayFocusOutRestartsTheTimer()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    Enter(w, State::Automatic);
    QCOMPARE(w.dlg->TimerPeriod(kTimer), 10000);
    CommitDelay(w, 2000);
    QVERIFY(w.Auto());
    QCOMPARE(w.dlg->TimerPeriod(kTimer), 2000);
    // Tab takes the focus away just as well.
    w.Type(Res::IDC_DELAY, QStringLiteral("3000"));
    w.Key(Qt::Key_Tab);
    QCOMPARE(w.dlg->TimerPeriod(kTimer), 3000);
}

// A delay out of range is kept as the box's value but never reaches the timer, neither at once nor
// when Auto is switched off and on again.
void TestVisualisation::rejectedDelayKeepsTheRunningPeriod()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    Enter(w, State::Automatic);
    ModalWatcher watcher;
    w.Type(Res::IDC_DELAY, QStringLiteral("20000"));
    w.Click(Res::IDC_DELAY_OK);
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.texts.first(), QStringLiteral("Please enter an integer between 0 and 10000."));
    QCOMPARE(w.Delay(), 20000); // stored before its range check
    QVERIFY(w.Auto());
    QCOMPARE(w.dlg->TimerPeriod(kTimer), 10000);

    // Switching automatic stepping off and on again does not pick it up either
    // (each click first commits the delay box again, which repeats the message).
    w.Click(Res::IDC_AUTO);
    // The first click stopped the timer and this one starts it anew. The period is again the last
    // accepted delay, 10000, although Delay() holds 20000. The watcher is still alive to deal with
    // the repeated messages.
    w.Click(Res::IDC_AUTO);
    QVERIFY(w.Auto());
    QCOMPARE(w.dlg->TimerPeriod(kTimer), 10000);
}

void TestVisualisation::ticksContinueBehindModalWindows_data()
{
    QTest::addColumn<int>("opener");
    QTest::newRow("Help") << Res::IDC_HELP_BUTTON;
    QTest::newRow("About") << Res::IDC_ABOUT;
    QTest::newRow("message box") << Res::IDC_RANDOM;
}

// The timer must keep stepping while a modal window has its own event loop. An insert into 15
// nodes is started on Auto, and the window under test is held open until the operation has
// finished.
void TestVisualisation::ticksContinueBehindModalWindows()
{
    QFETCH(int, opener);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    CommitDelay(w, 1);
    NewHeap(w, 15);
    Start(w, int(Operation::Insert));
    if (opener == Res::IDC_RANDOM)
        w.Type(Res::IDC_COUNT, QStringLiteral("99")); // Random will show the range message
    w.Click(Res::IDC_AUTO);

    bool finishedBehind = false;
    ModalWatcher watcher;
    // Auto turns false when the last step is done, so the wait ends as soon as the operation is
    // complete.
    watcher.inspect = [&](QWidget*) {
        // The modal window is open: the operation still runs to its end behind it.
        finishedBehind = QTest::qWaitFor([&] { return !w.Auto(); }, 5000);
    };
    if (opener == Res::IDC_RANDOM)
        QMetaObject::invokeMethod(w.Button(Res::IDC_RANDOM), "click", Qt::QueuedConnection);
    else
        w.Click(opener);
    QTRY_COMPARE(watcher.Count(), 1);
    QVERIFY(finishedBehind);
    // One tree of degree 4 is the full result of 15 nodes plus one, so the insertion was completed
    // and not just stopped.
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("4"));
}

void TestVisualisation::lastPictureStaysUntilRepaint()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    NewHeap(w, 15);
    Start(w, int(Operation::FindMin));
    // Fifteen is 1111 in binary: four roots, and one scan step for each.
    QCOMPARE(StepToEnd(w), 4);
    HeapNode* minimum = w.Heap().FindMinRoot();
    // The scan's reset has returned the minimum to grey in the heap...
    QCOMPARE(minimum->fillColor, Colors::OrdinaryFill);
    // ...while the picture still shows it red, with no blue outline left.
    minimum->fillColor = Colors::MinimumFill;
    const QImage lastStep = w.ExpectedHeap(Picture::WideGap);
    // Put back before the repaint, which draws from these same nodes. Otherwise the red would
    // appear in the repainted picture too, and the test could not tell the two apart.
    minimum->fillColor = Colors::OrdinaryFill;
    QCOMPARE(w.Interior(), lastStep);
    // A repaint shows the heap as it is now.
    w.dlg->SendPaint();
    QCOMPARE(w.Interior(), w.ExpectedBoth());
    // Makes sure that the two pictures differ at all; if they were equal, the checks above would
    // not show that the old one had stayed.
    QVERIFY(w.Interior() != lastStep);
}

// The start itself builds both heaps from the count, so no Random is needed first. Fifteen is
// split into 8, one tree of degree 3, and 7, trees of degrees 0, 1 and 2.
void TestVisualisation::unionOfFifteenDrawsEightAboveSeven()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    const std::vector<int> before = AllKeys(w.Heap().m_head);
    w.Type(Res::IDC_COUNT, QStringLiteral("15"));
    Start(w, int(Operation::Union));
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("3"));
    QCOMPARE(Degrees(w.Heap().m_second), QStringLiteral("0 1 2"));
    QCOMPARE(w.Interior(), w.ExpectedBoth());
    StepToEnd(w);
    // The two heaps share no degree, so the merge only has to put the trees in order and nothing
    // is linked.
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("0 1 2 3"));
}

QTEST_MAIN(TestVisualisation)
#include "tst_visualisation.moc"
