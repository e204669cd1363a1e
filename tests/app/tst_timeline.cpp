// The window walks one timeline per operation: over seeds, heap sizes 1 to
// 16 and the four operations, what the window shows after Ok and after each
// ">>" (the engine's lists, colours and ids, the picture, the strip's
// sentence) is the timeline's frame; after k steps and k steps back with
// "<<" the window is the operation's first picture again; Random in the
// middle of an operation leaves a whole heap and no way back.
#include "MainWindowFixture.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapSnapshot.h"
#include "heap/PicturePainter.h"
#include "support/ModalWatcher.h"

#include <QtTest>

namespace {

QString Strip(const MainWindow& w)
{
    return static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text();
}

// Empty when the window shows the run's current frame, else what differs.
QString Differs(const MainWindow& w)
{
    const OperationRun& run = w.Run();
    const TimelineFrame& frame = run.Current();
    // After the last step the window's end of operation has cleared the
    // scan's marks; the picture still shows them.
    CVisualVorant expected;
    frame.state.RestoreInto(expected);
    if (!run.Running())
        expected.MinScanStep(true);
    if (!(HeapSnapshot::Capture(w.Heap()) == HeapSnapshot::Capture(expected)))
        return QStringLiteral("lists");
    const QImage shown = w.Interior();
    if (shown != ComposePicture(frame.layout, shown.size(), 1, shown.format()))
        return QStringLiteral("picture");
    if (Strip(w) != run.Timeline().Sentence(run.StepIndex()))
        return QStringLiteral("sentence: ") + Strip(w);
    return {};
}

} // namespace

class TestTimeline : public QObject {
    Q_OBJECT

private slots:
    void windowWalksTheTimeline_data();
    void windowWalksTheTimeline();
    void randomMidOperation();
    void ticksBehindRandomsMessage();
};

void TestTimeline::windowWalksTheTimeline_data()
{
    QTest::addColumn<int>("operation");
    QTest::newRow("find-min") << int(Operation::FindMin);
    QTest::newRow("delete-min") << int(Operation::DeleteMin);
    QTest::newRow("insert") << int(Operation::Insert);
    QTest::newRow("union") << int(Operation::Union);
}

void TestTimeline::windowWalksTheTimeline()
{
    QFETCH(int, operation);
    MainWindow w;
    for (unsigned seed = 1; seed <= 2; ++seed) {
        CVisualVorant::Seed(seed * 104729u + unsigned(operation));
        for (int count = 1; count <= 16; ++count) {
            const QByteArray where = "seed " + QByteArray::number(seed) + ", count " +
                                     QByteArray::number(count);
            // A full heap refuses an insert with a warning, not a timeline.
            if (Operation(operation) == Operation::Insert && count == kMaxNodes)
                continue;
            w.Type(Res::IDC_COUNT, QString::number(count));
            w.Click(Res::IDC_RANDOM);
            w.SelectOperation(operation);
            w.Click(Res::IDC_START);
            QVERIFY2(!w.Button(Res::IDC_STEP_BACK)->isEnabled(), where.constData());
            const QImage first = w.Interior();
            const HeapSnapshot firstLists = HeapSnapshot::Capture(w.Heap());
            QString fault = Differs(w);
            QVERIFY2(fault.isEmpty(), (where + ", Ok: " + fault.toUtf8()).constData());

            const int total = w.Run().Timeline().Total();
            for (int step = 1; step <= total; ++step) {
                QVERIFY2(w.Button(Res::IDC_STEP)->isEnabled(), where.constData());
                w.Click(Res::IDC_STEP);
                fault = Differs(w);
                QVERIFY2(fault.isEmpty(),
                         (where + ", step " + QByteArray::number(step) + ": " + fault.toUtf8()).constData());
            }
            // The last frame ended the operation.
            QVERIFY2(w.Button(Res::IDC_START)->isEnabled(), where.constData());

            for (int step = total; step > 0; --step)
                w.Click(Res::IDC_STEP_BACK);
            QVERIFY2(!w.Button(Res::IDC_STEP_BACK)->isEnabled(), where.constData());
            QVERIFY2(w.Interior() == first, (where + ", back: picture").constData());
            QVERIFY2(HeapSnapshot::Capture(w.Heap()) == firstLists, (where + ", back: lists").constData());
            QVERIFY2(Strip(w) == w.Run().Timeline().Sentence(0), (where + ", back: sentence").constData());

            // Run it to its end again, so the next heap starts from an idle window.
            while (w.Button(Res::IDC_STEP)->isEnabled())
                w.Click(Res::IDC_STEP);
        }
    }
}

void TestTimeline::randomMidOperation()
{
    MainWindow w;
    CVisualVorant::Seed(77);
    w.Type(Res::IDC_COUNT, QStringLiteral("15"));
    w.Click(Res::IDC_RANDOM);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    // Past the cut and the merge, into the links.
    while (w.Run().LastRecord().kind != StepRecord::Kind::Merge)
        w.Click(Res::IDC_STEP);
    QVERIFY(w.Button(Res::IDC_STEP_BACK)->isEnabled());

    w.Type(Res::IDC_COUNT, QStringLiteral("10"));
    w.Click(Res::IDC_RANDOM);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QVERIFY(!w.Button(Res::IDC_STEP_BACK)->isEnabled());
    QVERIFY(!w.Run().Running());
    QVERIFY(w.Run().Timeline().Empty());
    QCOMPARE(CVisualVorant::NodeCount(w.Heap().m_head), 10);
    QCOMPARE(w.Heap().m_second, nullptr);
    QCOMPARE(CheckRootList(w.Heap().m_head, false), QString());
}

void TestTimeline::ticksBehindRandomsMessage()
{
    // Random finishes the operation's list work before it checks the node
    // count, and Auto's ticks go on stepping behind the range message: every
    // one of those steps is still a frame of the operation's timeline.
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    CVisualVorant::Seed(31);
    w.Type(Res::IDC_DELAY, QStringLiteral("1"));
    w.Click(Res::IDC_DELAY_OK);
    w.Type(Res::IDC_COUNT, QStringLiteral("15"));
    w.Click(Res::IDC_RANDOM);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    while (w.Run().LastRecord().kind != StepRecord::Kind::Cut)
        w.Click(Res::IDC_STEP);
    w.Type(Res::IDC_COUNT, QStringLiteral("99")); // Random will show the range message
    w.Click(Res::IDC_AUTO);

    QString behind = QStringLiteral("no message");
    ModalWatcher watcher;
    watcher.inspect = [&](QWidget*) {
        if (!QTest::qWaitFor([&] { return !w.Auto(); }, 5000)) {
            behind = QStringLiteral("did not finish");
            return;
        }
        behind = w.Run().Timeline().Empty() ? QStringLiteral("no timeline") : Differs(w);
    };
    QMetaObject::invokeMethod(w.Button(Res::IDC_RANDOM), "click", Qt::QueuedConnection);
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(behind, QString());
    QCOMPARE(CheckRootList(w.Heap().m_head, false), QString());
}

QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
