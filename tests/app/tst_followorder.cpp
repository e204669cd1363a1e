// No feature of the main window depends on the order in which the others
// are told of a change: the same session, once with the features connected
// to the run as the window connects them and once in the reverse order (the
// features built on first use then built first), gives the same strip after
// every action, the same pictures, the same marks and the same step log.
#include "MainWindowFixture.h"

#include "app/PracticeMode.h"
#include "app/Transitions.h"
#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapNotation.h"
#include "support/TestSettings.h"

#include <QSettings>
#include <QTest>

namespace {

struct Session {
    QStringList strips;
    std::vector<QImage> pictures;
    QString log;
};

QString Strip(const MainWindow& w)
{
    return static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text();
}

// The window's whole frame as a user sees it: the picture with its marks.
QImage Seen(const MainWindow& w)
{
    return w.dlg->GetDlgItem(Res::IDC_FRAME)->grab().toImage();
}

void Note(const MainWindow& w, Session& session)
{
    if (Transitions* transitions = w.dlg->SmoothTransitions())
        QTRY_VERIFY(!transitions->Running());
    session.strips << Strip(w);
    session.pictures.push_back(Seen(w));
}

// Steps to the operation's end, answering every question (rightly and
// wrongly by turns) through the practice mode.
void StepToTheEnd(MainWindow& w, Session& session)
{
    PracticeMode& practice = MainWindow::PracticeOf(*w.dlg);
    for (int turn = 0; turn < 200 && w.Run().Running(); ++turn) {
        if (practice.HoldsStep()) {
            // A copy: an answer asks the next question.
            const Prediction pending = practice.Pending();
            if (pending.kind == Prediction::Kind::Shape)
                practice.AnswerNumber(pending.rightKey + turn % 2);
            else if (turn % 2 == 0 || pending.candidates.size() < 2)
                for (int id : pending.right)
                    practice.Answer(id);
            else
                practice.Answer(pending.candidates.back() == pending.right.front()
                                    ? pending.candidates.front()
                                    : pending.candidates.back());
        } else {
            w.Click(Res::IDC_STEP);
        }
        Note(w, session);
    }
    QVERIFY(!w.Run().Running());
}

Session Play(bool reversed)
{
    {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.clear();
    }
    CVorantDlg::ConnectFeaturesReversed(reversed);
    Session session;
    MainWindow w;
    CVorantDlg::ConnectFeaturesReversed(false);
    // The keys Random and insert draw.
    CVisualVorant::Seed(17);
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, MakeList(heap, "0:9 1:4 2:3 3:-2"));
    w.dlg->SendPaint();
    w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    Note(w, session);

    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    Note(w, session);
    StepToTheEnd(w, session);
    w.Click(Res::IDC_STEP_BACK);
    Note(w, session);
    w.Click(Res::IDC_STEP_BACK);
    Note(w, session);
    w.Key(Qt::Key_Home, Qt::AltModifier);
    Note(w, session);
    StepToTheEnd(w, session);
    // Transitions are checked above; the rest is quicker without them.
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);

    w.SelectOperation(int(Operation::Insert));
    w.Click(Res::IDC_START);
    Note(w, session);
    StepToTheEnd(w, session);
    w.Click(Res::IDC_RANDOM);
    Note(w, session);

    w.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    const auto* log = w.dlg->findChild<StepLog*>();
    // From the first line after the window's own random heap, which the
    // clock seeds.
    if (log)
        session.log = log->Text().section(QLatin1Char('\n'), 3);
    // The next window opens without the features switched on here.
    QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    settings.clear();
    return session;
}

} // namespace

class TestFollowOrder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { KeepSettingsApart(); }
    void sameSessionInEitherOrder();
};

void TestFollowOrder::sameSessionInEitherOrder()
{
    const Session told = Play(false);
    const Session reversed = Play(true);
    QVERIFY(!told.log.isEmpty());
    QVERIFY(told.strips.size() > 20);
    QCOMPARE(reversed.strips, told.strips);
    QCOMPARE(reversed.pictures.size(), told.pictures.size());
    for (std::size_t i = 0; i < told.pictures.size(); ++i)
        QVERIFY2(reversed.pictures[i] == told.pictures[i],
                 qPrintable(QStringLiteral("picture %1: %2").arg(i).arg(told.strips[int(i)])));
    QCOMPARE(reversed.log, told.log);
}

QTEST_MAIN(TestFollowOrder)
#include "tst_followorder.moc"
