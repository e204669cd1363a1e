// Smooth transitions in the main window: off by default, where every step is
// one picture at once; on (Ctrl+T), every step, step back and operation start
// opens on the picture before it and ends on exactly the picture the step
// draws, a step during a transition cuts it short, an expose shows the
// current frame, and Auto steps at short delays skip nothing.
//
// What these tests assert holds however slow the machine is: the order of
// the events, the picture each opens and ends on, and the frame shown at a
// moment of the test's own clock, never how far a transition has gone in
// real time.
#include "MainWindowFixture.h"
#include "app/HeapView.h"
#include "app/Transitions.h"
#include "framework/Menu.h"
#include "heap/HeapNotation.h"
#include "heap/PicturePainter.h"

#include <QtTest>

namespace {

// Told after the transitions: what each event's own picture is, what the
// frame shows when the event is told, and how long its transition lasts.
struct Recorder : StepObserver {
    explicit Recorder(MainWindow& window) : w(window) {}

    void Follow(const OperationRun& run, const StepNews& news) override
    {
        switch (news.event) {
        case StepNews::Event::Started:
            total = run.RemainingSteps();
            Record(run);
            break;
        case StepNews::Event::Stepped:
        case StepNews::Event::SteppedBack:
            Record(run);
            break;
        case StepNews::Event::Refused:
        case StepNews::Event::HeapReplaced:
            break;
        }
    }

    void Record(const OperationRun& run)
    {
        const QImage& now = w.Interior();
        expected.push_back(ComposePicture(run.Pictured(), now.size(), 1, now.format()));
        shown.push_back(w.Interior());
        durations.push_back(w.dlg->SmoothTransitions()->Duration());
    }

    MainWindow& w;
    int total = 0;
    std::vector<QImage> expected;
    std::vector<QImage> shown;
    std::vector<int> durations;
};

struct Fixture {
    MainWindow w;
    Recorder recorder{w};

    explicit Fixture(const QString& heap = QStringLiteral("0:9 1:4 3:-2"))
    {
        w.AddObserver(&recorder);
        CVisualVorant& engine = w.Heap();
        engine.ReplaceList(engine.m_head, MakeList(engine, heap));
        w.dlg->SendPaint();
    }
    Transitions& T() const { return *w.dlg->SmoothTransitions(); }
    void Start(Operation operation)
    {
        w.SelectOperation(int(operation));
        w.Click(Res::IDC_START);
    }
    // A key pressed as a user presses it: to the window, which hands it to
    // its shortcuts and its focus widget.
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QTest::keyClick(w.dlg->windowHandle(), key, modifiers);
    }
    bool Idle() const { return w.Button(Res::IDC_START)->isEnabled(); }
};

// Animation time that moves only when the test moves it, so that a frame
// inside a transition can be looked at on a machine of any speed: while it is
// installed, every animation of the process stands still between calls of
// Advance.
class SteppedClock : public QAnimationDriver {
public:
    SteppedClock() { install(); }
    ~SteppedClock() override { uninstall(); }
    qint64 elapsed() const override { return m_now; }
    void Advance(int ms)
    {
        m_now += ms;
        advance();
    }

private:
    qint64 m_now = 0;
};

void CommitDelay(MainWindow& w, int ms)
{
    w.Type(Res::IDC_DELAY, QString::number(ms));
    w.Click(Res::IDC_DELAY_OK);
}

} // namespace

class TestTransitions : public QObject {
    Q_OBJECT

private slots:
    void offChangesNothing_data();
    void offChangesNothing();
    void toggles();
    void everyStep_data();
    void everyStep();
    void stepDuringTransition();
    void exposeShowsCurrentFrame();
    void autoSteps_data();
    void autoSteps();
};

void TestTransitions::offChangesNothing_data()
{
    everyStep_data();
}

void TestTransitions::offChangesNothing()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    Fixture f(heap);
    QVERIFY(!f.T().Enabled());
    QVERIFY(!f.w.dlg->GetSystemMenu()->IsChecked(Res::IDM_TRANSITIONS));
    f.Start(Operation(operation));
    while (!f.Idle()) {
        QVERIFY(!f.T().Running());
        f.w.Click(Res::IDC_STEP);
    }
    f.Keys(Qt::Key_Left, Qt::AltModifier);
    QVERIFY(!f.T().Running());
    // Every picture stands at once, when the event is told.
    QVERIFY(f.recorder.shown.size() >= 3);
    QVERIFY(f.recorder.shown == f.recorder.expected);
}

void TestTransitions::toggles()
{
    Fixture f;
    CMenu* menu = f.w.dlg->GetSystemMenu();
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(f.T().Enabled() && menu->IsChecked(Res::IDM_TRANSITIONS));
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!f.T().Enabled() && !menu->IsChecked(Res::IDM_TRANSITIONS));
    f.w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    QVERIFY(f.T().Enabled() && menu->IsChecked(Res::IDM_TRANSITIONS));

    // Off in the middle of a transition: its last picture at once.
    f.Start(Operation::DeleteMin);
    QVERIFY(f.T().Running());
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    QVERIFY(!f.T().Running());
    QCOMPARE(f.w.Interior(), f.recorder.expected.back());
}

void TestTransitions::everyStep_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::newRow("find-min") << int(Operation::FindMin) << "0:9 1:4 3:-2";
    QTest::newRow("delete-min") << int(Operation::DeleteMin) << "0:9 1:4 3:-2";
    QTest::newRow("insert") << int(Operation::Insert) << "0:9 1:4 2:7";
    QTest::newRow("union") << int(Operation::Union) << "0:3";
}

void TestTransitions::everyStep()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    Fixture f(heap);
    f.w.Type(Res::IDC_COUNT, QStringLiteral("16"));
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    const std::vector<QImage>& expected = f.recorder.expected;
    const std::vector<QImage>& shown = f.recorder.shown;

    // Each event opens on the picture before it and ends on its own.
    QImage before = f.w.Interior();
    auto check = [&](const char* what) {
        QVERIFY2(f.T().Running(), what);
        QVERIFY2(shown.back() == before, what);
        QTRY_VERIFY2(!f.T().Running(), what);
        QVERIFY2(f.w.Interior() == expected.back(), what);
        before = expected.back();
    };

    f.Start(Operation(operation));
    check("start");
    if (QTest::currentTestFailed())
        return;
    for (int step = 0; !f.Idle(); ++step) {
        // ">>" and Alt+Right in turn; after the second step one back and on again.
        if (step % 2 == 0)
            f.w.Click(Res::IDC_STEP);
        else
            f.Keys(Qt::Key_Right, Qt::AltModifier);
        check("step");
        if (step == 1) {
            f.Keys(Qt::Key_Left, Qt::AltModifier);
            check("back");
            f.w.Click(Res::IDC_STEP);
            check("again");
        }
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(int(expected.size()), f.recorder.total + 1 + (f.recorder.total >= 2 ? 2 : 0));
}

void TestTransitions::stepDuringTransition()
{
    Fixture f;
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    f.Start(Operation::DeleteMin);
    f.w.Click(Res::IDC_STEP);
    f.w.Click(Res::IDC_STEP);
    // The second step cut the first short: it opened on the first's end.
    const std::vector<QImage>& expected = f.recorder.expected;
    QCOMPARE(f.recorder.shown.size(), std::size_t(3));
    QVERIFY(f.recorder.shown[2] == expected[1]);
    QVERIFY(f.T().Running());
    QTRY_VERIFY(!f.T().Running());
    QVERIFY(f.w.Interior() == expected[2]);
}

void TestTransitions::exposeShowsCurrentFrame()
{
    SteppedClock clock;
    Fixture f;
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    f.Start(Operation::DeleteMin);
    QVERIFY(f.T().Running());
    // The animation system takes the transition up once the event loop runs;
    // then a quarter of its time passes, on the test's clock only.
    QTRY_VERIFY(clock.isRunning());
    clock.Advance(Transitions::kDuration / 4);
    QVERIFY(f.T().Running());
    QVERIFY2(f.T().Time() > 0 && f.T().Time() < 1, qPrintable(QString::number(f.T().Time())));
    f.w.dlg->SendPaint();
    const QImage frame = ComposePicture(f.T().Tween().At(f.T().Time()),
                                        f.w.Interior().size(), 1, f.w.Interior().format());
    QVERIFY(f.w.Interior() == frame);
    QVERIFY(f.w.Interior() != f.recorder.expected.back());
    clock.Advance(Transitions::kDuration);
    QTRY_VERIFY(!f.T().Running());
    QVERIFY(f.w.Interior() == f.recorder.expected.back());
}

void TestTransitions::autoSteps_data()
{
    QTest::addColumn<int>("delay");
    QTest::newRow("0 ms") << 0;
    QTest::newRow("50 ms") << 50;
}

void TestTransitions::autoSteps()
{
    QFETCH(int, delay);
    Fixture f;
    f.w.Type(Res::IDC_COUNT, QStringLiteral("16"));
    CommitDelay(f.w, delay);
    f.Keys(Qt::Key_T, Qt::ControlModifier);
    f.Start(Operation::Union);
    QTRY_VERIFY(!f.T().Running());
    f.w.Click(Res::IDC_AUTO);
    QTRY_VERIFY_WITH_TIMEOUT(f.Idle() && !f.T().Running(), 20000);

    const Recorder& r = f.recorder;
    QCOMPARE(int(r.expected.size()), r.total + 1); // the start and every step
    QVERIFY(f.w.Interior() == r.expected.back());
    for (std::size_t i = 1; i < r.expected.size(); ++i) {
        const QByteArray where = "step " + QByteArray::number(int(i));
        // Auto's transitions are never longer than its period: none at 0.
        const bool last = i + 1 == r.expected.size();
        if (!last)
            QVERIFY2(r.durations[i] <= delay, where.constData());
        // A step opens on the whole picture of the step before it (or, with
        // no transition, shows its own at once).
        const QImage& opened = r.durations[i] > 0 ? r.expected[i - 1] : r.expected[i];
        QVERIFY2(r.shown[i] == opened, where.constData());
    }
}

QTEST_MAIN(TestTransitions)
#include "tst_transitions.moc"
