// The strip below the frame and the way back: the step sentence, "<<" in
// every state, Alt+Left, Alt+Right and Alt+Home, back from an operation's end,
// back during automatic stepping, and the step log window.

#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/StepNarration.h"
#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/PictureGeometry.h"
#include "support/ModalWatcher.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

namespace {

constexpr int kTimer = CVorantDlg::kAutoTimer;

QString Sentence(const MainWindow& w)
{
    return static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text();
}

QPushButton* Back(const MainWindow& w)
{
    return w.Button(Res::IDC_STEP_BACK);
}

void KeyToWindow(MainWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
{
    w.Key(key, modifiers);
}

// A fixed heap of 11 nodes (trees of orders 0, 1 and 3) in place of the random one.
void FixedHeap(MainWindow& w)
{
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:9 1:4 3:-2")));
}

void Start(MainWindow& w, Operation operation)
{
    w.SelectOperation(int(operation));
    w.Click(Res::IDC_START);
}

// The command line's seed while the window is created.
struct LaunchSeed {
    explicit LaunchSeed(unsigned seed)
    {
        LaunchOptions options;
        options.seed = seed;
        SetLaunch(options);
    }
};

// The main window started with seed 7: two of them log the same first lines.
struct SeededWindow : LaunchSeed, MainWindow {
    SeededWindow() : LaunchSeed(7) { SetLaunch(LaunchOptions()); }
};

} // namespace

class TestStepBack : public QObject {
    Q_OBJECT

private slots:
    void init() { CVisualVorant::Seed(4242); }
    void sentences();
    void backButtonInEachState();
    void backAndForthByKeys();
    void backFromTheEndRestoresTheOperation();
    void backDuringAutoStopsTheTimer();
    void logCollectsEverything();
    void logShownLateHoldsEverything();
    void logIsATranscript();
    void jumpsReachTheirFrame_data();
    void jumpsReachTheirFrame();
    void jumpsForwardStayOffInPractice();
    void logLineGoesToItsStep_data();
    void logLineGoesToItsStep();
};

void TestStepBack::sentences()
{
    MainWindow w;
    QVERIFY(Sentence(w).contains(QStringLiteral("«Ok»")));
    FixedHeap(w);
    Start(w, Operation::DeleteMin);
    // scan 2 steps + end, cut, merge, three links: 8 steps
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Начальная картина (всего шагов: 8). ")), qPrintable(Sentence(w)));
    w.Click(Res::IDC_STEP);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Шаг 1 из 8. ")), qPrintable(Sentence(w)));
    QVERIFY(Sentence(w).contains(QStringLiteral("4")));
    while (w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Шаг 8 из 8. ")), qPrintable(Sentence(w)));

    // The refusal gets a sentence too.
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, nullptr);
    ModalWatcher warning;
    Start(w, Operation::DeleteMin);
    QCOMPARE(warning.Count(), 1);
    QCOMPARE(Sentence(w), QStringLiteral("Удалить минимум нельзя: куча пуста."));
}

void TestStepBack::backButtonInEachState()
{
    MainWindow w;
    QVERIFY(!Back(w)->isEnabled()); // nothing has run
    QVERIFY(!(Back(w)->focusPolicy() & Qt::TabFocus));
    FixedHeap(w);
    Start(w, Operation::FindMin);
    QVERIFY(!Back(w)->isEnabled()); // the first picture
    w.Click(Res::IDC_STEP);
    QVERIFY(Back(w)->isEnabled());
    w.Click(Res::IDC_STEP);
    w.Click(Res::IDC_STEP);
    QCOMPARE(w.Controls(), QStringLiteral("1100")); // finished: idle
    QVERIFY(Back(w)->isEnabled());
    // The next operation on the same heap: its first picture has nothing
    // behind it, the finished operation is out of reach.
    Start(w, Operation::DeleteMin);
    QVERIFY(!Back(w)->isEnabled());
    const QImage first = w.Interior();
    KeyToWindow(w, Qt::Key_Left);
    QCOMPARE(w.Interior(), first);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Начальная картина (всего шагов: 8). ")), qPrintable(Sentence(w)));
    QCOMPARE(w.OperationIndex(), int(Operation::DeleteMin));
    w.Click(Res::IDC_RANDOM);
    QVERIFY(!Back(w)->isEnabled()); // a new heap: nothing to go back to
    QVERIFY(Sentence(w).contains(QStringLiteral("«Ok»")));
}

void TestStepBack::backAndForthByKeys()
{
    MainWindow w;
    FixedHeap(w);
    Start(w, Operation::DeleteMin);
    const QImage first = w.Interior();
    w.Click(Res::IDC_STEP);
    w.Click(Res::IDC_STEP);
    const QImage second = w.Interior();
    const QString sentence = Sentence(w);
    w.Click(Res::IDC_STEP);
    const QImage third = w.Interior();

    KeyToWindow(w, Qt::Key_Left);
    QCOMPARE(w.Interior(), second);
    QCOMPARE(Sentence(w), sentence);
    KeyToWindow(w, Qt::Key_Right); // ">>" is enabled: the same step again
    QCOMPARE(w.Interior(), third);
    KeyToWindow(w, Qt::Key_Home);
    QCOMPARE(w.Interior(), first);
    QVERIFY(Sentence(w).startsWith(QStringLiteral("Начальная картина (всего шагов: ")));
    QVERIFY(!Back(w)->isEnabled());
    KeyToWindow(w, Qt::Key_Left); // nothing to take back: nothing happens
    QCOMPARE(w.Interior(), first);
}

void TestStepBack::backFromTheEndRestoresTheOperation()
{
    MainWindow w;
    FixedHeap(w);
    Start(w, Operation::FindMin);
    while (w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
    w.SelectOperation(int(Operation::Union)); // chosen meanwhile
    QCOMPARE(w.Controls(), QStringLiteral("1100"));

    w.Click(Res::IDC_STEP_BACK);
    QCOMPARE(w.Controls(), QStringLiteral("0011"));
    QCOMPARE(w.Combo()->currentIndex(), int(Operation::FindMin));
    QCOMPARE(w.OperationIndex(), int(Operation::FindMin));
    w.Click(Res::IDC_STEP); // the last step again finishes it again
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    KeyToWindow(w, Qt::Key_Right); // ">>" is disabled: Alt+Right does nothing
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
}

void TestStepBack::backDuringAutoStopsTheTimer()
{
    MainWindow w;
    w.Type(Res::IDC_DELAY, QStringLiteral("10000"));
    w.Click(Res::IDC_DELAY_OK);
    FixedHeap(w);
    Start(w, Operation::DeleteMin);
    w.Click(Res::IDC_STEP);
    w.Click(Res::IDC_AUTO);
    QVERIFY(w.dlg->IsTimerRunning(kTimer));
    QVERIFY(w.Auto());
    KeyToWindow(w, Qt::Key_Left);
    QVERIFY(!w.dlg->IsTimerRunning(kTimer));
    QVERIFY(!w.Auto());
    QCOMPARE(w.Controls(), QStringLiteral("0011")); // as pressing "Авто" again leaves it
}

void TestStepBack::logCollectsEverything()
{
    MainWindow w;
    FixedHeap(w);
    KeyToWindow(w, Qt::Key_L, Qt::ControlModifier);
    StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log);
    QTRY_VERIFY(log->isVisible());
    QVERIFY(log->parentWidget() == w.dlg.get());
    Start(w, Operation::FindMin);
    w.Click(Res::IDC_STEP);
    const QString text = log->Text();
    QVERIFY2(text.contains(QStringLiteral("Начальная картина (всего шагов: 3). ")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Шаг 1 из 3. ")));
    QVERIFY(text.endsWith(Sentence(w)));
    w.Type(Res::IDC_COUNT, QStringLiteral("5"));
    w.Click(Res::IDC_RANDOM);
    QVERIFY(log->Text().startsWith(text)); // Random clears nothing
    QVERIFY(log->Text().size() > text.size());
}

// The log window is created when it is first shown; it then holds everything
// since the main window opened, exactly as a log shown from the start does,
// and from then on takes the new lines itself.
void TestStepBack::logShownLateHoldsEverything()
{
    const auto act = [](MainWindow& w) {
        FixedHeap(w);
        Start(w, Operation::FindMin);
        for (int step = 0; step < 3; ++step)
            w.Click(Res::IDC_STEP); // to the end: the result too
        KeyToWindow(w, Qt::Key_Left);
        w.Click(Res::IDC_RANDOM); // a new heap: the same in both windows of one seed
        Start(w, Operation::DeleteMin);
        w.Click(Res::IDC_STEP);
    };
    SeededWindow early;
    early.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    const StepLog* earlyLog = early.dlg->findChild<StepLog*>();
    QVERIFY(earlyLog);
    act(early);

    SeededWindow late;
    act(late);
    QVERIFY(late.dlg->findChild<StepLog*>() == nullptr);
    late.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    const StepLog* log = late.dlg->findChild<StepLog*>();
    QVERIFY(log);
    QTRY_VERIFY(log->isVisible());
    const QString text = earlyLog->Text();
    QCOMPARE(text.count(QStringLiteral("\n\n")), 4); // before each heading but the first
    QVERIFY2(text.contains(QStringLiteral("Шаг 3 из 3. ")), qPrintable(text));
    QCOMPARE(log->Text(), text);

    early.Click(Res::IDC_STEP);
    late.Click(Res::IDC_STEP);
    QVERIFY(earlyLog->Text().size() > text.size());
    QCOMPARE(log->Text(), earlyLog->Text());
}

QTEST_MAIN(TestStepBack)
#include "tst_stepback.moc"

// The log reads as a transcript: a way back is one line naming how far, and
// a step taken again is marked as such until the operation goes further
// than it had gone; the strip shows each frame's own sentence throughout.
void TestStepBack::logIsATranscript()
{
    MainWindow w;
    FixedHeap(w);
    KeyToWindow(w, Qt::Key_L, Qt::ControlModifier);
    StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log);
    Start(w, Operation::DeleteMin); // 8 steps
    for (int step = 0; step < 3; ++step)
        w.Click(Res::IDC_STEP);
    KeyToWindow(w, Qt::Key_Left);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Шаг 2 из 8. ")), qPrintable(Sentence(w)));
    KeyToWindow(w, Qt::Key_Left);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Шаг 1 из 8. ")), qPrintable(Sentence(w)));
    w.Click(Res::IDC_STEP);
    w.Click(Res::IDC_STEP);
    QVERIFY2(Sentence(w).startsWith(QStringLiteral("Шаг 3 из 8. ")), qPrintable(Sentence(w)));
    KeyToWindow(w, Qt::Key_Home);
    w.Click(Res::IDC_STEP);
    for (int step = 1; step < 4; ++step)
        w.Click(Res::IDC_STEP);

    QStringList lines = log->Text().split(QLatin1Char('\n'));
    const int heading = int(lines.lastIndexOf(QRegularExpression(QStringLiteral("Удаление минимума\\. Куча.*"))));
    QVERIFY(heading >= 0);
    lines = lines.mid(heading + 1);
    QStringList prefixes;
    for (const QString& line : lines) {
        const int end = line.indexOf(QLatin1Char('.'));
        prefixes << (line.startsWith(QStringLiteral("↶")) ? line : line.left(end + 1));
    }
    QCOMPARE(prefixes, (QStringList{
                           QStringLiteral("Начальная картина (всего шагов: 8)."),
                           QStringLiteral("Шаг 1 из 8."),
                           QStringLiteral("Шаг 2 из 8."),
                           QStringLiteral("Шаг 3 из 8."),
                           QStringLiteral("↶ Назад на 1 шаг: снова картина шага 2 из 8."),
                           QStringLiteral("↶ Назад на 1 шаг: снова картина шага 1 из 8."),
                           QStringLiteral("Шаг 2 из 8 (снова)."),
                           QStringLiteral("Шаг 3 из 8 (снова)."),
                           QStringLiteral("↶ Назад на 3 шага: снова начальная картина."),
                           QStringLiteral("Шаг 1 из 8 (снова)."),
                           QStringLiteral("Шаг 2 из 8 (снова)."),
                           QStringLiteral("Шаг 3 из 8 (снова)."),
                           QStringLiteral("Шаг 4 из 8."),
                       }));
    // The step taken again says what it said the first time.
    QCOMPARE(lines[7].section(QStringLiteral("(снова). "), 1), lines[3].section(QStringLiteral("Шаг 3 из 8. "), 1));
}

void TestStepBack::jumpsReachTheirFrame_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("autoRuns");
    QTest::addColumn<QString>("logged"); // the log's last line, "" when it is a step's own
    // Delete-minimum on the fixed heap: 8 steps.
    QTest::newRow("first to third") << 0 << 3 << false << QStringLiteral("↷ Вперёд на 3 шага: картина шага 3 из 8.");
    QTest::newRow("one ahead is >>") << 2 << 3 << false << QString();
    QTest::newRow("to the end ends it") << 1 << 8 << false << QStringLiteral("Итог: в куче 10 узлов");
    QTest::newRow("during Авто") << 1 << 6 << true << QStringLiteral("↷ Вперёд на 5 шагов: картина шага 6 из 8.");
    QTest::newRow("back several") << 6 << 2 << false << QStringLiteral("↶ Назад на 4 шага: снова картина шага 2 из 8.");
    QTest::newRow("back from the end") << 8 << 0 << false << QStringLiteral("↶ Назад на 8 шагов: снова начальная картина.");
    QTest::newRow("back during Авто") << 5 << 4 << true << QStringLiteral("↶ Назад на 1 шаг: снова картина шага 4 из 8.");
}

void TestStepBack::jumpsReachTheirFrame()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, autoRuns);
    QFETCH(QString, logged);
    MainWindow w;
    w.Type(Res::IDC_DELAY, QStringLiteral("10000"));
    w.Click(Res::IDC_DELAY_OK);
    FixedHeap(w);
    KeyToWindow(w, Qt::Key_L, Qt::ControlModifier);
    StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log);
    Start(w, Operation::DeleteMin);
    const int total = w.dlg->Run().Timeline().Total();
    QCOMPARE(total, 8);
    w.dlg->JumpTo(from);
    QCOMPARE(w.dlg->Run().StepIndex(), from);
    if (autoRuns)
        w.Click(Res::IDC_AUTO);

    w.dlg->JumpTo(to);
    QCOMPARE(w.dlg->Run().StepIndex(), to);
    QVERIFY(!w.dlg->IsTimerRunning(kTimer));
    QVERIFY(!w.Auto());
    // The engine holds the timeline's frame `to` (the end of operation
    // clears the scan's marks, which the snapshot keeps).
    if (to < total)
        QVERIFY(HeapSnapshot::Capture(w.Heap()) == w.dlg->Run().Timeline().Frame(to).state);
    else
        QCOMPARE(HeapSnapshot::Capture(w.Heap()).NodeCount(), w.dlg->Run().Timeline().Frame(to).state.NodeCount());
    QCOMPARE(w.Controls(), QString::fromLatin1(to == total ? "1100" : "0011"));
    QCOMPARE(w.dlg->Run().Running(), to < total);
    QVERIFY2(Sentence(w).startsWith(to == 0 ? QStringLiteral("Начальная картина")
                                            : QStringLiteral("Шаг %1 из 8.").arg(to)),
             qPrintable(Sentence(w)));
    const QString last = log->Text().split(QLatin1Char('\n')).last();
    if (logged.isEmpty())
        QVERIFY2(last.startsWith(QStringLiteral("Шаг %1 из 8.").arg(to)), qPrintable(last));
    else
        QVERIFY2(last.startsWith(logged), qPrintable(last));
}

void TestStepBack::jumpsForwardStayOffInPractice()
{
    MainWindow w;
    FixedHeap(w);
    Start(w, Operation::DeleteMin);
    w.dlg->JumpTo(3);
    w.Key(Qt::Key_G, Qt::ControlModifier); // the practice mode on
    w.dlg->JumpTo(8);
    QCOMPARE(w.dlg->Run().StepIndex(), 3);
    w.dlg->JumpTo(1); // back is allowed
    QCOMPARE(w.dlg->Run().StepIndex(), 1);
}

void TestStepBack::logLineGoesToItsStep_data()
{
    QTest::addColumn<QString>("line"); // the start of the line chosen (the last such line)
    QTest::addColumn<bool>("enter");   // Enter on it rather than a double click
    QTest::addColumn<bool>("shownLate"); // the log opened after the lines were written
    QTest::addColumn<int>("step");     // -1: the operation stays where it is (5)
    QTest::newRow("a step") << QStringLiteral("Шаг 2 из 8. ") << false << false << 2;
    QTest::newRow("a step, Enter") << QStringLiteral("Шаг 2 из 8. ") << true << false << 2;
    QTest::newRow("the first picture") << QStringLiteral("Начальная картина (всего шагов: 8)") << false << false << 0;
    QTest::newRow("a jump") << QStringLiteral("↷ Вперёд на 5 шагов") << true << false << 7;
    QTest::newRow("the result") << QStringLiteral("Итог:") << false << false << 8;
    QTest::newRow("shown late: a step") << QStringLiteral("Шаг 2 из 8. ") << false << true << 2;
    QTest::newRow("shown late: a jump") << QStringLiteral("↷ Вперёд на 5 шагов") << true << true << 7;
    QTest::newRow("the heading") << QStringLiteral("Удаление минимума. Куча") << false << false << -1;
    QTest::newRow("an earlier operation") << QStringLiteral("Шаг 1 из 3. ") << false << false << -1;
    QTest::newRow("an earlier operation, Enter") << QStringLiteral("Шаг 1 из 3. ") << true << true << -1;
}

// The log's lines of the operation running take it to their picture; the
// other lines go nowhere.
void TestStepBack::logLineGoesToItsStep()
{
    QFETCH(QString, line);
    QFETCH(bool, enter);
    QFETCH(bool, shownLate);
    QFETCH(int, step);
    MainWindow w;
    FixedHeap(w);
    if (!shownLate)
        KeyToWindow(w, Qt::Key_L, Qt::ControlModifier);
    Start(w, Operation::FindMin); // 3 steps, to its end
    for (int i = 0; i < 3; ++i)
        w.Click(Res::IDC_STEP);
    Start(w, Operation::DeleteMin); // 8 steps
    w.Click(Res::IDC_STEP);
    w.Click(Res::IDC_STEP);
    w.dlg->JumpTo(7);
    w.dlg->JumpTo(8);
    w.dlg->JumpTo(5);
    if (shownLate)
        KeyToWindow(w, Qt::Key_L, Qt::ControlModifier);
    StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log);
    QTRY_VERIFY(log->isVisible());
    log->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(log));
    QCOMPARE(w.Run().StepIndex(), 5);

    const int block = int(log->Text().split(QLatin1Char('\n')).lastIndexOf(
        QRegularExpression(QRegularExpression::escape(line) + QStringLiteral(".*"))));
    QVERIFY2(block >= 0, qPrintable(log->Text()));
    QPlainTextEdit* view = log->View();
    QTextCursor cursor(view->document()->findBlockByNumber(block));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    if (enter) {
        view->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(log->windowHandle(), Qt::Key_Return);
    } else {
        const QPoint at = view->viewport()->mapTo(log, view->cursorRect(cursor).center());
        QTest::mouseDClick(log->windowHandle(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(w.Run().StepIndex(), step < 0 ? 5 : step);
    QVERIFY(log->isVisible()); // Enter does not close the log
}
