// Thousands of random user actions on the main window. After every action the
// heap must be a valid binomial heap of at most 16 nodes, only roots of the
// main list may carry colour marks, and the animation controls, the flag and
// timer 1 must agree on one of the three states (idle, manual, automatic).
//
// A run is reproducible: every choice comes from one generator seeded from
// VORANT_SOAK_SEED (a number, or "random" for a fresh one; the seed is printed),
// the heaps come from the engine's generator seeded the same way, and timer
// ticks reach the window only when an action lets a counted number through.
// VORANT_SOAK_ACTIONS sets the number of actions (default 10000);
// VORANT_SOAK_TRACE=1 prints every action (run with -maxwarnings 0).
//
// A long session (longSessionStaysSmall) then runs VORANT_SOAK_OPERATIONS
// operations (default 10000) and checks that memory stays flat.

#include "app/MainWindowFixture.h"
#include "app/PracticeMode.h"
#include "app/Transitions.h"
#include "dialogs/StepLog.h"
#include "framework/DialogTemplate.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "support/ModalWatcher.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>
#include <deque>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <random>

namespace {

constexpr unsigned kDefaultSeed = 20261216;
constexpr int kDefaultActions = 10000;
constexpr int kTimer = CVorantDlg::kAutoTimer;
constexpr int kMaxNodes = 16;
constexpr int kWaitMs = 10000;
constexpr size_t kLogLines = 40;
#if defined(__SANITIZE_ADDRESS__)
// Ten times slower, and no figure to judge: enough to fill the log and drop from it.
constexpr int kDefaultOperations = 1500;
#else
constexpr int kDefaultOperations = 10000;
#endif
constexpr int kFirstCheck = 1000;

// Runs the event loop until `done` holds or `ms` have passed; never sleeps.
template <class Predicate> bool WaitUntil(Predicate done, int ms = kWaitMs)
{
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// Stands between timer 1 and the window: lets through as many ticks as an
// action allows and swallows the others as if they were not due yet. Ticks do
// not pile up, so a swallowed tick is nothing a user could tell from a late one.
class TickGate : public QObject {
public:
    explicit TickGate(QObject* window) : m_window(window) { window->installEventFilter(this); }

    void Open(int ticks)
    {
        m_allowed = ticks;
        m_passed = 0;
    }
    void Close() { Open(0); }
    int Passed() const { return m_passed; }
    int Seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::Timer)
            return false;
        ++m_seen;
        if (m_passed < m_allowed) {
            ++m_passed;
            return false;
        }
        return true;
    }

private:
    QObject* m_window;
    int m_allowed = 0;
    int m_passed = 0;
    int m_seen = 0;
};

enum class State { Idle, Manual, Automatic };

const char* StateName(State s)
{
    switch (s) {
    case State::Idle:
        return "idle";
    case State::Manual:
        return "manual";
    case State::Automatic:
        return "automatic";
    }
    return "?";
}

enum Action {
    TypeCount,
    TypeDelay,
    ClickDelayOk,
    TabFromDelay,
    EnterInEdit,
    Random,
    RandomWithCount,
    SelectOperation,
    StartSelected,
    ClickStart,
    Step,
    ClickAuto,
    AutoTicks,
    TicksBehindModal,
    Help,
    About,
    SystemAbout,
    Paint,
    ExitRefused,
    ActionCount
};

// Relative frequencies, in the order above: stepping and starting dominate;
// whole pictures (new heaps, ticks, repaints) and modal windows are rarer,
// since each costs milliseconds in the sanitizer build.
const std::vector<double> kWeights = {
    8, 5, 4, 2, 3, // typing and committing
    4, 4, 5, 10, 3, // new heaps, choosing and starting operations
    25, 5, 4, 2, // stepping by hand and automatically
    1.5, 1, 1, 1, 1, // Help, About, repaint, refused exit
};

const QStringList kGarbage = {
    QString(), QStringLiteral(" "), QStringLiteral("abc"), QStringLiteral("12x"),
    QStringLiteral("x12"), QStringLiteral("1 2"), QStringLiteral("+"), QStringLiteral("-"),
    QStringLiteral("--1"), QStringLiteral("+-3"), QStringLiteral("0x10"), QStringLiteral("1e1"),
    QStringLiteral("1.5"), QStringLiteral("1,5"), QStringLiteral("пять"), QStringLiteral("де3"),
    QStringLiteral("Авто"), QStringLiteral("１２"), QStringLiteral("٣"), QStringLiteral("\u00A012"),
    QStringLiteral("½"), QStringLiteral("99999999999"), QStringLiteral("-2147483649"),
    QStringLiteral("2147483648"), QStringLiteral("ёЁ"), QStringLiteral("7\u0301"),
};

const QString kSoup = QStringLiteral("0123456789 +-.,xeабвгдеёжзийклмнопрстуфхцчшщъыьэюяЖЯ１٣!#");

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: the random actions print more than Qt Test lets through.
    void longSessionStaysSmall();
    void randomActions();
};

namespace {
QtMessageHandler g_testHandler = nullptr;

// The offscreen platform says this for every window it shows: thousands of
// lines that would drown the report (and the test log's message limit).
void DropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("propagateSizeHints")))
        return;
    g_testHandler(type, context, text);
}
} // namespace

void TestSoak::initTestCase()
{
    g_testHandler = qInstallMessageHandler(DropPlatformChatter);
}

namespace {

class Soak {
public:
    explicit Soak(unsigned seed)
        : m_rng(seed), m_gate(w.dlg.get()), m_watcher([this](QDialog* d) { CloseModal(d); })
    {
        // The same heaps every run: the window seeded the engine from the clock.
        CVisualVorant::Seed(seed);
        w.Type(Res::IDC_COUNT, QStringLiteral("10"));
        w.Click(Res::IDC_RANDOM);
    }

    // Performs one random action; returns a fault or an empty string.
    QString Act(int index)
    {
        const Action action = Action(std::discrete_distribution<int>(kWeights.begin(), kWeights.end())(m_rng));
        m_now = QStringLiteral("#%1 ").arg(index);
        m_fault.clear();
        QElapsedTimer clock;
        clock.start();
        QString fault = Perform(action);
        if (fault.isEmpty())
            fault = m_fault;
        if (fault.isEmpty())
            fault = Settle();
        if (fault.isEmpty())
            fault = Check();
        Log(m_now + QStringLiteral(" -> ") + Describe());
        if (m_trace)
            qInfo("%s [%lld ms]", qPrintable(m_log.back()), clock.elapsed());
        return fault;
    }

    QString History() const
    {
        QStringList lines(m_log.begin(), m_log.end());
        return lines.join(QLatin1Char('\n'));
    }

    int ModalCount() const { return m_watcher.Count(); }
    const int* StateCounts() const { return m_stateCounts; }

private:
    // --- random choices ------------------------------------------------------
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <class T> T OneOf(std::initializer_list<T> items) { return items.begin()[Pick(int(items.size()))]; }

    QString Soup()
    {
        QString s;
        for (int n = Pick(8); n > 0; --n)
            s += kSoup.at(Pick(int(kSoup.size())));
        return s;
    }

    QString Decorate(int value)
    {
        const QString n = QString::number(value);
        switch (Pick(8)) {
        case 0:
            return QStringLiteral(" ") + n + QStringLiteral(" ");
        case 1:
            return QStringLiteral("+") + n;
        case 2:
            return QStringLiteral("0") + n;
        default:
            return n;
        }
    }

    QString Garbage() { return Chance(50) ? kGarbage.at(Pick(int(kGarbage.size()))) : Soup(); }

    QString CountText()
    {
        const int kind = Pick(100);
        if (kind < 65)
            return Decorate(Between(1, kMaxNodes));
        if (kind < 80)
            return QString::number(OneOf({0, -1, 17, 32, -16, 100, 2147483647}));
        return Garbage();
    }

    QString DelayText()
    {
        const int kind = Pick(100);
        if (kind < 65)
            return Decorate(Chance(50) ? OneOf({0, 0, 1, 5, 500, 10000}) : Between(0, 10000));
        if (kind < 80)
            return QString::number(OneOf({-1, 10001, 99999, -10000, 2147483647}));
        return Garbage();
    }

    // --- the window ------------------------------------------------------------
    State Current() const
    {
        const CVorantDlg& d = *w.dlg;
        const QString controls = w.Controls();
        const bool timer = d.IsTimerRunning(kTimer);
        if (controls == QLatin1String("1100") && !MainWindow::AutoOf(d) && !timer)
            return State::Idle;
        if (controls == QLatin1String("0011") && !MainWindow::AutoOf(d) && !timer)
            return State::Manual;
        return State::Automatic; // Check() tells whether it really is
    }

    QString Describe() const
    {
        const CVorantDlg& d = *w.dlg;
        return QStringLiteral("%1, op %2, main [%3], second [%4]")
            .arg(QLatin1String(StateName(Current())))
            .arg(MainWindow::OperationOf(d))
            .arg(CheckRootList(MainWindow::HeapOf(d).m_head, false).isEmpty() ? Degrees(MainWindow::HeapOf(d).m_head) : QStringLiteral("?"))
            .arg(CheckRootList(MainWindow::HeapOf(d).m_second, false).isEmpty() ? Degrees(MainWindow::HeapOf(d).m_second)
                                                                    : QStringLiteral("?"));
    }

    void Note(const QString& what) { m_now += what + QLatin1Char(' '); }

    void Log(const QString& line)
    {
        m_log.push_back(line);
        if (m_log.size() > kLogLines)
            m_log.pop_front();
    }

    // A user acts only on the active window: after a modal window has closed,
    // wait until the main window has the activation (and so the focus) back.
    void Ready()
    {
        if (w.dlg->isActiveWindow())
            return;
        w.dlg->activateWindow();
        if (!WaitUntil([&] { return w.dlg->isActiveWindow(); }) && m_fault.isEmpty())
            m_fault = QStringLiteral("the main window does not become active again");
    }

    void Type(int id, const QString& text)
    {
        Ready();
        Note(QStringLiteral("type %1 \"%2\";").arg(id == Res::IDC_COUNT ? QStringLiteral("count") : QStringLiteral("delay"), text));
        // A box refused on leaving it (a wrong count or delay typed before)
        // keeps the focus, so the click may not reach this one: as for a
        // user, the keys then go nowhere new, which is no fault.
        if (!UserInput::Fill(w.Edit(id), text))
            Note(QStringLiteral("(the focus stayed in the refused box);"));
    }

    void Click(int id, const char* name)
    {
        Note(QStringLiteral("click %1;").arg(QString::fromUtf8(name)));
        Ready();
        w.Click(id);
    }

    void SelectRandomOperation()
    {
        const int op = Pick(4);
        Note(QStringLiteral("select %1;").arg(op));
        Ready();
        if (w.Combo()->isEnabled()) // a disabled list takes no choice
            w.SelectOperation(op);
    }

    // Commits delay 0 the way a user does, so automatic steps come at once.
    QString CommitZeroDelay()
    {
        Type(Res::IDC_DELAY, QStringLiteral("0"));
        Click(Res::IDC_DELAY_OK, "Ok 1006");
        if (w.Delay() != 0)
            return QStringLiteral("delay 0 typed and Ok 1006 clicked, but m_delay is %1").arg(w.Delay());
        return {};
    }

    // Lets `ticks` timer ticks through (fewer when the operation ends first).
    QString LetTicksThrough(int ticks)
    {
        Note(QStringLiteral("%1 tick(s);").arg(ticks));
        m_gate.Open(ticks);
        const bool arrived = WaitUntil([&] { return m_gate.Passed() >= ticks || !w.Auto(); });
        m_gate.Close();
        return arrived ? QString()
                       : QStringLiteral("%1 of %2 timer ticks arrived (timer running %3, period %4, events seen %5)")
                             .arg(m_gate.Passed())
                             .arg(ticks)
                             .arg(w.dlg->IsTimerRunning(kTimer))
                             .arg(w.dlg->TimerPeriod(kTimer))
                             .arg(m_gate.Seen());
    }

    // Closes a modal window as a user would, picked at random; the Help window
    // sometimes opens About on top of itself first.
    void CloseModal(QDialog* d)
    {
        auto* dialog = qobject_cast<CDialog*>(d);
        if (dialog != nullptr && dialog->TemplateId() == Res::IDD_ABOUTHELP && !m_aboutOpenedFrom.contains(d) &&
            Chance(30)) {
            m_aboutOpenedFrom.append(d);
            Note(QStringLiteral("[Help: О программе]"));
            QMetaObject::invokeMethod(dialog->GetDlgItem(Res::IDC_HELP_BUTTON), "click", Qt::QueuedConnection);
            return;
        }
        switch (Pick(4)) {
        case 0:
            Note(QStringLiteral("[%1: Esc]").arg(d->windowTitle()));
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case 1:
            if (dialog != nullptr && dialog->GetDlgItem(IDOK) != nullptr) {
                Note(QStringLiteral("[%1: OK]").arg(d->windowTitle()));
                QTest::mouseClick(dialog->GetDlgItem(IDOK), Qt::LeftButton);
                break;
            }
            [[fallthrough]];
        case 2:
            Note(QStringLiteral("[%1: close box]").arg(d->windowTitle()));
            d->close();
            break;
        default:
            Note(QStringLiteral("[%1: reject]").arg(d->windowTitle()));
            d->reject();
            break;
        }
    }

    // Runs `open`, which must show the window titled `title` (among others,
    // such as a validation message when the focus leaves a bad delay).
    QString ExpectModal(const QString& title, const std::function<void()>& open)
    {
        const int before = m_watcher.Count();
        open();
        const QStringList seen = m_watcher.titles.mid(before);
        // A click on a button while a box holds a refused value goes no
        // further than the refusal (the box keeps the focus, as for a user):
        // its message alone is the right outcome.
        const QString refusal = QCoreApplication::applicationName();
        if (!seen.isEmpty() && seen.count(refusal) == seen.size() && title != refusal)
            return {};
        if (!seen.contains(title))
            return QStringLiteral("\"%1\" did not open (saw: %2)")
                .arg(title, m_watcher.titles.mid(before).join(QStringLiteral(", ")));
        return {};
    }

    QString Perform(Action action)
    {
        switch (action) {
        case TypeCount:
            Type(Res::IDC_COUNT, CountText());
            return {};
        case TypeDelay:
            Type(Res::IDC_DELAY, DelayText());
            return {};
        case ClickDelayOk:
            Click(Res::IDC_DELAY_OK, "Ok 1006");
            return {};
        case TabFromDelay:
            Note(QStringLiteral("Tab from delay;"));
            Ready();
            w.Edit(Res::IDC_DELAY)->setFocus();
            QTest::keyClick(w.Edit(Res::IDC_DELAY), Qt::Key_Tab);
            return {};
        case EnterInEdit: {
            const int id = OneOf({Res::IDC_COUNT, Res::IDC_DELAY});
            Note(QStringLiteral("Enter in %1;").arg(QLatin1String(id == Res::IDC_COUNT ? "count" : "delay")));
            Ready();
            w.Edit(id)->setFocus();
            QTest::keyClick(w.Edit(id), Qt::Key_Return);
            return {};
        }
        case RandomWithCount:
            Type(Res::IDC_COUNT, CountText());
            [[fallthrough]];
        case Random:
            Click(Res::IDC_RANDOM, "Random");
            return {};
        case SelectOperation:
            SelectRandomOperation();
            return {};
        case StartSelected:
            SelectRandomOperation();
            [[fallthrough]];
        case ClickStart:
            Click(Res::IDC_START, "Ok 1007");
            return {};
        case Step:
            Click(Res::IDC_STEP, ">>");
            return {};
        case ClickAuto:
            Click(Res::IDC_AUTO, "Авто");
            return {};
        case AutoTicks:
            return AutomaticSteps();
        case TicksBehindModal:
            return StepsBehindModal();
        case Help:
            return ExpectModal(QStringLiteral("Помощь"), [&] { Click(Res::IDC_HELP_BUTTON, "Помощь"); });
        case About:
            return ExpectModal(QStringLiteral("О программе"), [&] { Click(Res::IDC_ABOUT, "О программе"); });
        case SystemAbout:
            return ExpectModal(QStringLiteral("О программе"), [&] {
                Note(QStringLiteral("system command 16;"));
                Ready();
                w.dlg->SendSysCommand(Res::IDM_ABOUTBOX);
            });
        case Paint: {
            Note(QStringLiteral("repaint;"));
            Ready();
            w.dlg->SendPaint();
            if (w.Interior() != w.ExpectedBoth())
                return QStringLiteral("a repaint does not show the heap as it stands");
            return {};
        }
        case ExitRefused: {
            if (Chance(50))
                Type(Res::IDC_COUNT, OneOf({QStringLiteral("0"), QStringLiteral("17"), QStringLiteral("пять"),
                                            QString(), QStringLiteral("12x")}));
            else
                Type(Res::IDC_DELAY, OneOf({QStringLiteral("-1"), QStringLiteral("10001"), QStringLiteral("x"),
                                            QString()}));
            const int before = m_watcher.Count();
            Click(IDOK, "Выход");
            if (m_watcher.Count() == before)
                return QStringLiteral("\"Выход\" with a bad value showed no message");
            return {};
        }
        case ActionCount:
            break;
        }
        return {};
    }

    // Brings the window into automatic stepping at delay 0, starting an
    // operation first when idle. The window may end up elsewhere (a refused
    // start, a count out of range): the caller looks at the state.
    QString EnterAutomatic()
    {
        if (Current() == State::Idle) {
            SelectRandomOperation();
            Click(Res::IDC_START, "Ok 1007");
            if (Current() == State::Idle)
                return {};
        }
        // A delay typed earlier and not yet committed would be committed by the
        // next focus change; replace it too, so the ticks come at once.
        if (w.dlg->TimerPeriod(kTimer) != 0 || w.Edit(Res::IDC_DELAY)->text() != QLatin1String("0")) {
            if (QString fault = CommitZeroDelay(); !fault.isEmpty())
                return fault;
        }
        if (Current() == State::Manual)
            Click(Res::IDC_AUTO, "Авто");
        return {};
    }

    // Lets a few ticks step an operation at delay 0, then leaves it running,
    // stops it, or abandons it.
    QString AutomaticSteps()
    {
        if (QString fault = EnterAutomatic(); !fault.isEmpty())
            return fault;
        if (Current() != State::Automatic)
            return {};
        if (QString fault = LetTicksThrough(Between(1, 4)); !fault.isEmpty())
            return fault;
        if (Current() != State::Automatic)
            return {};
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2:
            Click(Res::IDC_AUTO, "Авто");
            break;
        case 3:
        case 4:
            Click(Res::IDC_RANDOM, "Random");
            break;
        case 5:
            Type(Res::IDC_DELAY, DelayText());
            Click(Res::IDC_DELAY_OK, "Ok 1006");
            break;
        default:
            break; // keeps running; its ticks wait for the next such action
        }
        return {};
    }

    // Ticks at delay 0 while a modal window is open over the main window: Help,
    // About, or a validation message raised by Random, "Выход" or Ok 1006.
    QString StepsBehindModal()
    {
        if (QString fault = EnterAutomatic(); !fault.isEmpty())
            return fault;
        if (Current() != State::Automatic)
            return {};
        const int ticks = Between(1, 4);
        QString fault;
        m_watcher.inspect = [&](QWidget*) {
            if (fault.isEmpty() && m_gate.Passed() == 0)
                fault = LetTicksThrough(ticks);
        };
        switch (Pick(5)) {
        case 0:
            Click(Res::IDC_HELP_BUTTON, "Помощь");
            break;
        case 1:
            Click(Res::IDC_ABOUT, "О программе");
            break;
        case 2:
            Type(Res::IDC_COUNT, OneOf({QStringLiteral("0"), QStringLiteral("17"), QStringLiteral("abc")}));
            Click(Res::IDC_RANDOM, "Random");
            break;
        case 3:
            Type(Res::IDC_COUNT, OneOf({QStringLiteral("0"), QStringLiteral("abc")}));
            Click(IDOK, "Выход");
            break;
        default:
            Type(Res::IDC_DELAY, OneOf({QStringLiteral("-5"), QStringLiteral("abc")}));
            Click(Res::IDC_DELAY_OK, "Ok 1006");
            break;
        }
        m_watcher.inspect = nullptr;
        m_gate.Close();
        return fault;
    }

    // Every modal window closed, the main window open and active again.
    QString Settle()
    {
        m_aboutOpenedFrom.clear();
        if (QApplication::activeModalWidget() != nullptr)
            return QStringLiteral("a modal window stayed open: ") + QApplication::activeModalWidget()->windowTitle();
        if (!w.dlg->isVisible())
            return QStringLiteral("the main window has closed");
        if (!w.dlg->isActiveWindow()) {
            w.dlg->activateWindow();
            if (!WaitUntil([&] { return w.dlg->isActiveWindow(); }))
                return QStringLiteral("the main window does not become active again");
        }
        return {};
    }

    QString Check()
    {
        const CVorantDlg& d = *w.dlg;
        const QString controls = w.Controls();
        const bool timer = d.IsTimerRunning(kTimer);
        State state;
        if (controls == QLatin1String("1100") && !MainWindow::AutoOf(d) && !timer)
            state = State::Idle;
        else if (controls == QLatin1String("0011") && !MainWindow::AutoOf(d) && !timer)
            state = State::Manual;
        else if (controls == QLatin1String("0001") && MainWindow::AutoOf(d) && timer)
            state = State::Automatic;
        else
            return QStringLiteral("controls %1 (combo, Ok 1007, >>, Авто), m_auto %2, timer %3: none of the three states")
                .arg(controls)
                .arg(MainWindow::AutoOf(d))
                .arg(timer);
        ++m_stateCounts[int(state)];

        for (int id : {Res::IDC_RANDOM, Res::IDC_DELAY_OK, Res::IDC_ABOUT, Res::IDC_HELP_BUTTON, IDOK,
                       Res::IDC_COUNT, Res::IDC_DELAY}) {
            if (!d.GetDlgItem(id)->isEnabled())
                return QStringLiteral("control %1 is disabled").arg(id);
        }

        const HeapNode* head = MainWindow::HeapOf(d).m_head;
        const HeapNode* second = MainWindow::HeapOf(d).m_second;
        // An operation under way may leave two roots of one degree in the main
        // list; a finished or abandoned one may not.
        if (QString fault = CheckRootList(head, state == State::Idle); !fault.isEmpty())
            return QStringLiteral("main list: ") + fault;
        if (QString fault = CheckRootList(second, false); !fault.isEmpty())
            return QStringLiteral("second list: ") + fault;
        if (state == State::Idle && second != nullptr)
            return QStringLiteral("idle with a second list of degrees ") + Degrees(second);
        const int nodes = CountNodes(head) + CountNodes(second);
        if (nodes > kMaxNodes)
            return QStringLiteral("%1 nodes").arg(nodes);
        if (QString fault = CheckMarks(MainWindow::HeapOf(d)); !fault.isEmpty())
            return QStringLiteral("marks: ") + fault;
        if (QString fault = CheckPositions(MainWindow::HeapOf(d)); !fault.isEmpty())
            return QStringLiteral("step state: ") + fault;
        return {};
    }

    MainWindow w;
    std::mt19937 m_rng;
    TickGate m_gate;
    ModalWatcher m_watcher;
    QList<QPointer<QDialog>> m_aboutOpenedFrom;
    std::deque<QString> m_log;
    QString m_now;
    QString m_fault; // a fault found where no result can be returned
    int m_stateCounts[3] = {};
    const bool m_trace = qEnvironmentVariableIsSet("VORANT_SOAK_TRACE");
};

unsigned SoakSeed()
{
    const QByteArray text = qgetenv("VORANT_SOAK_SEED");
    if (text.isEmpty())
        return kDefaultSeed;
    if (text == "random")
        return std::random_device()();
    bool ok = false;
    const unsigned seed = text.toUInt(&ok);
    return ok ? seed : kDefaultSeed;
}

int SoakActions()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VORANT_SOAK_ACTIONS", &ok);
    return ok && n > 0 ? n : kDefaultActions;
}

} // namespace

void TestSoak::randomActions()
{
    const unsigned seed = SoakSeed();
    const int actions = SoakActions();
    qInfo("soak: seed %u, %d actions (repeat with VORANT_SOAK_SEED=%u)", seed, actions, seed);

    QElapsedTimer clock;
    clock.start();
    Soak soak(seed);
    for (int i = 0; i < actions; ++i) {
        const QString fault = soak.Act(i);
        if (!fault.isEmpty()) {
            const QString report = QStringLiteral("action #%1 of seed %2: %3\nlast actions:\n%4\n"
                                                  "repeat with VORANT_SOAK_SEED=%2 VORANT_SOAK_ACTIONS=%5")
                                       .arg(i)
                                       .arg(seed)
                                       .arg(fault, soak.History())
                                       .arg(i + 1);
            QFAIL(qPrintable(report));
        }
    }
    const int* states = soak.StateCounts();
    qInfo("soak: %d actions in %.1f s; after them idle %d, manual %d, automatic %d; %d modal windows",
          actions, clock.elapsed() / 1000.0, states[0], states[1], states[2], soak.ModalCount());
}

namespace {

// The process's resident memory from /proc/self/status, in KiB: now
// (VmRSS) and its peak so far (VmHWM).
struct Resident {
    long now = 0;
    long peak = 0;
    long heap = 0; // bytes allocated and not freed (glibc), else 0
};

Resident ReadResident()
{
    Resident r;
#if defined(__GLIBC__)
    r.heap = long(mallinfo2().uordblks);
#endif
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            r.now = parts[1].toLong();
        else if (parts[0] == "VmHWM:")
            r.peak = parts[1].toLong();
    }
    return r;
}

// A long session of a user who leaves nothing out: operations stepped by
// ">>" and by "Авто" at delay 0, taken back with Alt+Home and "<<" and run
// again, new heaps, the step log closed at first and open later, the
// practice mode's questions answered and the smooth transitions on for part
// of the run. Driven through the window's own commands, without waiting for
// timers, so that 10,000 operations fit in seconds.
class LongSession {
public:
    explicit LongSession(unsigned seed) : m_rng(seed)
    {
        CVisualVorant::Seed(seed);
        w.Type(Res::IDC_DELAY, QStringLiteral("0"));
        w.Button(Res::IDC_DELAY_OK)->click();
    }

    // One operation from its start to its end (the index decides which
    // features are on); an empty string, or what went wrong.
    QString Operation(int index)
    {
        const int phase = index % 1000;
        SetPractice(phase >= 300 && phase < 550);
        SetTransitions(phase >= 500 && phase < 750);
        if (index == kLogOpensAt) {
            // The lines kept while the log did not exist: the newest
            // operations, under the note that older ones went.
            w.dlg->SendSysCommand(Res::IDM_STEP_LOG);
            if (QString fault = KeepsNewest(); !fault.isEmpty())
                return QStringLiteral("the log as it opened: ") + fault;
        }
        if (index % 7 == 0)
            w.Button(Res::IDC_RANDOM)->click();

        const int nodes = CVisualVorant::NodeCount(w.Heap().m_head);
        int op = Pick(kOperationCount);
        if (nodes == 0 && (op == int(::Operation::DeleteMin) || op == int(::Operation::FindMin)))
            op = int(::Operation::Insert);
        if (nodes >= kMaxNodes - 1 && op == int(::Operation::Insert))
            op = int(::Operation::DeleteMin);
        w.Combo()->setCurrentIndex(op);
        emit w.Combo()->activated(op);
        w.Button(Res::IDC_START)->click();
        if (!w.Run().Running())
            return QStringLiteral("operation %1 did not start on %2 nodes").arg(op).arg(nodes);

        const bool automatic = index % 3 == 0;
        if (QString fault = RunToEnd(automatic); !fault.isEmpty())
            return fault;
        // Back from the end, now and then: to the first picture or one step,
        // and on to the end again.
        switch (index % 5) {
        case 1:
            w.dlg->SendSysCommand(Res::IDM_TO_START);
            return RunToEnd(false);
        case 3:
            w.Button(Res::IDC_STEP_BACK)->click();
            return RunToEnd(false);
        default:
            return {};
        }
    }

    static constexpr int kLogOpensAt = 250;

    // Whether the step log holds the newest StepLog::kMaxOperations
    // operations (a heading each, set off by a blank line) under the note
    // that older ones were dropped; what is wrong otherwise.
    QString KeepsNewest() const
    {
        const StepLog* log = w.dlg->findChild<StepLog*>();
        if (log == nullptr)
            return QStringLiteral("no step log");
        const QString text = log->Text();
        if (!text.startsWith(StepLog::DroppedNote() + QStringLiteral("\n\n")))
            return QStringLiteral("it does not begin with the note: ") + text.left(200);
        if (const int operations = int(text.count(QStringLiteral("\n\n"))); operations != StepLog::kMaxOperations)
            return QStringLiteral("%1 operations").arg(operations);
        return {};
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    void SetPractice(bool on)
    {
        if (m_practice != on)
            w.dlg->SendSysCommand(Res::IDM_PRACTICE);
        m_practice = on;
    }

    void SetTransitions(bool on)
    {
        if (m_transitions != on)
            w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
        m_transitions = on;
    }

    // Answers the waiting question, some answers right and some wrong.
    void Answer()
    {
        PracticeMode& practice = MainWindow::PracticeOf(*w.dlg);
        const Prediction question = practice.Pending();
        if (question.kind == Prediction::Kind::Shape) {
            practice.AnswerNumber(question.rightKey + Pick(2));
            return;
        }
        std::vector<int> free;
        for (int id : question.candidates) {
            if (std::find(practice.Chosen().begin(), practice.Chosen().end(), id) == practice.Chosen().end())
                free.push_back(id);
        }
        practice.Answer(free.empty() ? 0 : free[std::size_t(Pick(int(free.size())))]);
    }

    bool Held() const { return m_practice && MainWindow::PracticeOf(*w.dlg).HoldsStep(); }

    // Steps to the operation's end: ">>" (Alt+Right) one step at a time, or
    // "Авто" at delay 0, whose ticks come as fast as the event loop turns.
    QString RunToEnd(bool automatic)
    {
        if (automatic && !w.Auto())
            w.Button(Res::IDC_AUTO)->click();
        for (int guard = 0; w.Run().Running(); ++guard) {
            if (guard > 1000)
                return QStringLiteral("the operation does not end");
            if (Held())
                Answer();
            else if (automatic)
                QCoreApplication::processEvents();
            else
                w.dlg->SendSysCommand(Res::IDM_STEP_FORWARD);
        }
        return {};
    }

    MainWindow w;
    std::mt19937 m_rng;
    bool m_practice = false;
    bool m_transitions = false;
};

} // namespace

// Memory over a long session stays flat: the peak after 10,000 operations is
// less than 1 MiB above the peak after 1,000, by then the log holds as many
// operations as it keeps, of every kind the session runs. The figures (the
// peaks, and the resident and allocated KiB per operation between them) are
// printed.
void TestSoak::longSessionStaysSmall()
{
    const int operations = qEnvironmentVariableIntValue("VORANT_SOAK_OPERATIONS") > 0
                               ? qEnvironmentVariableIntValue("VORANT_SOAK_OPERATIONS")
                               : kDefaultOperations;
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // glibc raises its threshold for mapping large blocks (the pictures) of
    // their own each time one is freed, and from then on carves them from
    // its heap, where the holes they leave move the resident size up and
    // down by a megabyte or two whatever the program holds. A fixed
    // threshold makes the peak measure what the program keeps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024); // glibc's own starting value
#endif
    const int first = std::min(kFirstCheck, operations);
    QElapsedTimer clock;
    clock.start();
    LongSession session(SoakSeed());
    Resident atFirst;
    for (int i = 1; i <= operations; ++i) {
        const QString fault = session.Operation(i);
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("operation %1 of seed %2: %3").arg(i).arg(SoakSeed()).arg(fault)));
        if (i == first)
            atFirst = ReadResident();
    }
    const Resident atLast = ReadResident();
    const double between = std::max(1, operations - first);
    qInfo("long session: %d operations in %.1f s; peak %ld KiB after %d, %ld KiB after %d; between them "
          "%.3f KiB resident and %.3f KiB allocated per operation",
          operations, clock.elapsed() / 1000.0, atFirst.peak, first, atLast.peak, operations,
          double(atLast.now - atFirst.now) / between, double(atLast.heap - atFirst.heap) / 1024.0 / between);

    const QString kept = session.KeepsNewest();
    QVERIFY2(kept.isEmpty(), qPrintable(QStringLiteral("the log at the end: ") + kept));

#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's own bookkeeping grows with every allocation: no figure to judge");
#endif
    QVERIFY2(atLast.peak - atFirst.peak < 1024,
             qPrintable(QStringLiteral("the peak grew by %1 KiB").arg(atLast.peak - atFirst.peak)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
