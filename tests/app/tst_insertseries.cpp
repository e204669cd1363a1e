// Window menu "Вставлять по одному…": keys inserted one after another as the
// window's own insertions, the binary counter's links, the stop before a 17th
// node, "Авто" between insertions, and the user's actions that end a series.
#include "MainWindowFixture.h"
#include "app/InsertSeries.h"
#include "dialogs/InsertSeries.h"
#include "framework/ElidedLabel.h"
#include "heap/OperationRun.h"
#include "support/ModalWatcher.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// The links of every insertion that ended, and the insertions started, as
// the window's features saw them.
struct Insertions : StepObserver {
    // One entry for each insertion that reached its last frame, in order; an insertion abandoned
    // on the way counts in started but adds nothing here.
    QList<int> links;
    int started = 0;
    void Follow(const OperationRun& run, const StepNews& news) override
    {
        if (news.event == StepNews::Event::Started && run.CurrentOperation() == Operation::Insert)
            ++started;
        // The operation's kind is not checked here, so an observer should be attached only while
        // insertions are the operations being run.
        if (news.event == StepNews::Event::Stepped && news.finished)
            links << run.Timeline().Totals().links;
    }
};

// The keys 1 to n, each given explicitly; an entry without a value would stand for a random key.
std::vector<std::optional<int>> Counting(int n)
{
    std::vector<std::optional<int>> keys;
    for (int i = 1; i <= n; ++i)
        keys.push_back(i);
    return keys;
}

// The cast is unchecked: it relies on the sentence control being an ElidedLabel.
QString Strip(const MainWindow& w)
{
    return static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text();
}

const QString kFinished = QStringLiteral("Серия вставок закончена.");
const QString kFull =
    QStringLiteral("Серия вставок остановлена: в куче уже 16 узлов, больше не помещается.");

} // namespace

// The series is started through Run() with the keys, whether to begin from an empty heap, and
// whether "Авто" steps it. The dialog that collects the keys is tested on its own, without a
// window.
class TestInsertSeries : public QObject {
    Q_OBJECT
private slots:
    void allAtOnce_data();
    void allAtOnce();
    void autoStepsOneAfterAnother();
    void userActionStopsSeries_data();
    void userActionStopsSeries();
    void dialogReadsKeys_data();
    void dialogReadsKeys();
};

void TestInsertSeries::allAtOnce_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QList<int>>("shownKeys"); // empty: the series starts from an empty heap
    QTest::addColumn<QList<int>>("links");
    QTest::addColumn<QString>("strip");

    // Inserting into n nodes links as many trees as n has trailing ones in binary: n = 3 (11)
    // gives 2, n = 7 (111) gives 3, n = 15 (1111) gives 4. The entries add up to 15, the links
    // that join 16 single nodes into one tree.
    const QList<int> counter{0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0, 4};
    // The heap is full at the end here too, but no key is left over, so the series counts as
    // finished and not as stopped.
    QTest::newRow("16 keys from empty") << 16 << QList<int>{} << counter << kFinished;
    // Only three of the five keys fit, as 13 + 3 = 16; the fourth would be the 17th node.
    QTest::newRow("17th key stops") << 17 << QList<int>{} << counter << kFull;
    // 13 = 1101, 14 = 1110, 15 = 1111: a trailing one is a link.
    QTest::newRow("from the heap shown, 13 nodes")
        << 5 << QList<int>{50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62}
        << QList<int>{1, 0, 4} << kFull;
    QTest::newRow("fewer keys than room") << 3 << QList<int>{} << QList<int>{0, 1, 0} << kFinished;
}

void TestInsertSeries::allAtOnce()
{
    QFETCH(int, keys);
    QFETCH(QList<int>, shownKeys);
    QFETCH(QList<int>, links);
    QFETCH(QString, strip);

    MainWindow w;
    if (!shownKeys.isEmpty())
        w.dlg->Heap().ReplaceList(w.Heap().m_head,
                                  w.Heap().KeysHeap(std::vector<int>(shownKeys.begin(), shownKeys.end())));
    const int before = int(shownKeys.size());
    Insertions seen;
    w.AddObserver(&seen);
    // Set up before the run so that it sees a message box opened at any time during it; the stop
    // at 16 nodes is to be told in the strip alone.
    ModalWatcher warnings;

    // Without "Авто" the whole series has to be over when Run() returns: the checks that follow
    // come before any event is processed.
    w.dlg->Series().Run({Counting(keys), shownKeys.isEmpty(), false});

    QCOMPARE(seen.links, links);
    // As many started as ended, so no insertion was begun for the key that does not fit.
    QCOMPARE(seen.started, int(links.size()));
    QCOMPARE(CVisualVorant::NodeCount(w.Heap().m_head), before + int(links.size()));
    QVERIFY(!w.dlg->Series().Running());
    QVERIFY(!w.Run().Running());
    QCOMPARE(Strip(w), strip);
    // Gives a message box that was only queued the chance to appear before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(warnings.Count(), 0);
    // Idle again: the list and Ok enabled, ">>" and "Авто" not.
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
}

void TestInsertSeries::autoStepsOneAfterAnother()
{
    MainWindow w;
    // A short delay keeps the timed series quick.
    w.Type(Res::IDC_DELAY, QStringLiteral("1"));
    w.Click(Res::IDC_DELAY_OK);
    Insertions seen;
    w.AddObserver(&seen);

    w.dlg->Series().Run({Counting(4), true, true});
    // Only the first has started: the timer steps it.
    QCOMPARE(seen.started, 1);
    QVERIFY(w.Auto());
    // Waiting runs the event loop, which the timer needs. The parentheses keep the macro from
    // splitting the list at its commas.
    QTRY_COMPARE(seen.links, (QList<int>{0, 1, 0, 2}));
    QCOMPARE(seen.started, 4);
    // Waited for separately, since the closing sentence may come later than the last insertion's
    // final step.
    QTRY_COMPARE(Strip(w), kFinished);
    QCOMPARE(CVisualVorant::NodeCount(w.Heap().m_head), 4);
    QVERIFY(!w.Auto());
}

void TestInsertSeries::userActionStopsSeries_data()
{
    // Holds either a control's id or a Qt key code; the test tells them apart by comparing with
    // Key_Escape.
    QTest::addColumn<int>("action");
    QTest::newRow("Random") << Res::IDC_RANDOM;
    QTest::newRow("Esc closes the window") << int(Qt::Key_Escape);
}

void TestInsertSeries::userActionStopsSeries()
{
    QFETCH(int, action);
    MainWindow w;
    w.Type(Res::IDC_DELAY, QStringLiteral("1"));
    w.Click(Res::IDC_DELAY_OK);
    Insertions seen;
    w.AddObserver(&seen);

    // Sixteen keys leave plenty of the series still to run when the action comes.
    w.dlg->Series().Run({Counting(16), true, true});
    // Two starts show that the series has already moved on from one insertion to the next by
    // itself.
    QTRY_VERIFY(seen.started >= 2);
    const bool closing = action == int(Qt::Key_Escape);
    if (closing)
        w.Key(Qt::Key_Escape);
    else
        w.Click(action);
    QCOMPARE(w.dlg->isVisible(), !closing);
    QVERIFY(!w.dlg->Series().Running());
    // How far the series got depends on the timer, so the number is noted after the action and
    // must merely stop growing.
    const int started = seen.started;
    // What was queued for the next insertion finds the series ended.
    QCoreApplication::processEvents();
    // The second pass handles what the first one may have queued.
    QCoreApplication::processEvents();
    QCOMPARE(seen.started, started);
    if (!closing) // Random abandoned the insertion under way
        QVERIFY(!w.Run().Running());
}

void TestInsertSeries::dialogReadsKeys_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("keys"); // "r" for a random key; empty: refused, the dialog stays
    // Mixes a comma, a semicolon and blanks as separators, with a negative key among them.
    QTest::newRow("typed") << "typed" << "5, -3;8" << 0 << "5 -3 8";
    QTest::newRow("typed, a bad key") << "typed" << "5 x 8" << 0 << "";
    // One key more than the 16 nodes a heap can hold, so the whole entry is refused and not cut
    // short.
    QTest::newRow("typed, 17 keys") << "typed" << "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17" << 0 << "";
    QTest::newRow("typed, none") << "typed" << "  " << 0 << "";
    QTest::newRow("counting") << "counting" << "" << 4 << "1 2 3 4";
    QTest::newRow("random") << "random" << "" << 3 << "r r r";
}

void TestInsertSeries::dialogReadsKeys()
{
    QFETCH(QString, choice);
    QFETCH(QString, typed);
    QFETCH(int, count);
    QFETCH(QString, keys);

    InsertSeriesDialog dialog(nullptr);
    // Shown without exec(), so the test can call accept() itself and then see from the visibility
    // whether the dialog refused.
    dialog.show();
    if (choice == QLatin1String("typed")) {
        dialog.TypedChoice()->setChecked(true);
        dialog.KeysEdit()->setText(typed);
    } else {
        (choice == QLatin1String("random") ? dialog.RandomChoice() : dialog.CountingChoice())->setChecked(true);
        dialog.CountBox()->setValue(count);
    }
    // Must exist before accept(), which may open the refusal message.
    ModalWatcher refusals;
    dialog.accept();
    QCoreApplication::processEvents();
    if (keys.isEmpty()) {
        QTRY_COMPARE(refusals.Count(), 1);
        QVERIFY(dialog.isVisible());
        // Refused text is left selected so that typing replaces it; the row of blanks is exempt
        // from this check.
        QVERIFY(dialog.KeysEdit()->hasSelectedText() || typed.trimmed().isEmpty());
        return;
    }
    QCOMPARE(refusals.Count(), 0);
    QStringList read;
    // An entry without a value is written as "r", so three random keys read "r r r" whatever
    // values are drawn later.
    for (const std::optional<int>& key : dialog.Keys())
        read << (key ? QString::number(*key) : QStringLiteral("r"));
    QCOMPARE(read.join(QLatin1Char(' ')), keys);
}

QTEST_MAIN(TestInsertSeries)
#include "tst_insertseries.moc"
