// The practice mode's questions, read from the engine: which steps choose,
// the candidates and right answers, checked against the steps actually taken.

#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/OperationRun.h"
#include "heap/Prediction.h"

#include <QImage>
#include <QTest>

namespace {

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};

char Letter(Prediction::Kind kind)
{
    switch (kind) {
    case Prediction::Kind::None: return '-';
    case Prediction::Kind::Minimum: return 'M';
    case Prediction::Kind::Link: return 'L';
    case Prediction::Kind::Stop: return 'S';
    }
    return '?';
}

int KeyOf(const HeapNode* list, int id)
{
    for (; list != nullptr; list = list->next) {
        if (list->id == id)
            return list->key;
    }
    return 0;
}

} // namespace

class TestPrediction : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void sentences();
};

void TestPrediction::operations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("insertKey");
    QTest::addColumn<QList<int>>("secondKeys");
    // One letter per state before a step: the question asked then.
    QTest::addColumn<QString>("questions");

    const int F = int(Operation::FindMin);
    const int D = int(Operation::DeleteMin);
    const int I = int(Operation::Insert);
    const int U = int(Operation::Union);
    QTest::newRow("find-min, three roots") << F << "0:7 1:3 2:9" << 0 << QList<int>{} << "M--";
    QTest::newRow("find-min, one root: no choice") << F << "2:4" << 0 << QList<int>{} << "-";
    QTest::newRow("find-min, equal minima") << F << "0:3 1:3" << 0 << QList<int>{} << "M-";
    QTest::newRow("delete-min, links after the cut") << D << "0:7 1:3 2:9" << 0 << QList<int>{} << "M----L";
    QTest::newRow("delete-min of a 3-tree") << D << "0:9 3:1" << 0 << QList<int>{} << "M---LLL";
    QTest::newRow("insert, carry through two links") << I << "0:5 1:2" << 12 << QList<int>{} << "-LL";
    QTest::newRow("insert into an empty heap") << I << "-" << 4 << QList<int>{} << "--";
    QTest::newRow("union, two links") << U << "0:5 1:1" << 0 << QList<int>{5, 6, 7} << "-LL";
    QTest::newRow("union of equal keys: either is right") << U << "0:5" << 0 << QList<int>{5} << "-L";
}

void TestPrediction::operations()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(int, insertKey);
    QFETCH(QList<int>, secondKeys);
    QFETCH(QString, questions);

    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, heap));
    QImage image(940, 540, QImage::Format_RGB32);
    CDC dc(&image);
    const PictureTarget target{dc, frame, frameSize};
    OperationInput input;
    if (operation == int(Operation::Insert))
        input.insertKey = insertKey;
    if (operation == int(Operation::Union))
        input.secondKeys = std::vector<int>(secondKeys.begin(), secondKeys.end());
    OperationRun run(engine);
    QCOMPARE(run.Start(Operation(operation), target, input), OperationRun::Outcome::Started);

    QString asked;
    Prediction minimum;
    bool finished = false;
    while (!finished) {
        const HeapSnapshot before = HeapSnapshot::Capture(engine);
        const Prediction prediction = PredictNext(run);
        QVERIFY2(HeapSnapshot::Capture(engine) == before, "predicting changed the engine");
        asked += QLatin1Char(Letter(prediction.kind));
        for (int id : prediction.right)
            QVERIFY(prediction.IsCandidate(id));

        if (prediction.kind == Prediction::Kind::Minimum) {
            minimum = prediction;
            QCOMPARE(int(prediction.candidates.size()), CountNodes(engine.m_head) == 0 ? 0 : [&] {
                int roots = 0;
                for (const HeapNode* r = engine.m_head; r != nullptr; r = r->next)
                    ++roots;
                return roots;
            }());
            for (int id : prediction.candidates)
                QCOMPARE(prediction.IsRight(id), KeyOf(engine.m_head, id) == prediction.rightKey);
        }
        if (prediction.kind == Prediction::Kind::Link) {
            QCOMPARE(int(prediction.candidates.size()), 2);
            QCOMPARE(int(prediction.right.size()), prediction.link.tie ? 2 : 1);
            QCOMPARE(prediction.rightKey, KeyOf(engine.m_head, prediction.link.topId));
        }

        finished = run.Step(target);
        const StepRecord& record = run.LastRecord();
        if (prediction.kind == Prediction::Kind::Link) {
            // The step links exactly the two roots asked about.
            QCOMPARE(record.kind, StepRecord::Kind::Link);
            QCOMPARE(record.topId, prediction.link.topId);
            QCOMPARE(record.belowId, prediction.link.belowId);
            QVERIFY(prediction.IsRight(record.topId));
        } else {
            QVERIFY(record.kind != StepRecord::Kind::Link);
        }
        // The scan ends at a root the question counted right.
        if (record.kind == StepRecord::Kind::ScanEnd && minimum.kind == Prediction::Kind::Minimum) {
            QVERIFY(minimum.IsRight(record.nodeId));
            QCOMPARE(record.key, minimum.rightKey);
        }
    }
    QCOMPARE(asked, questions);
    run.Finish();
    QCOMPARE(PredictNext(run).kind, Prediction::Kind::None);
}

void TestPrediction::sentences()
{
    Prediction minimum;
    minimum.kind = Prediction::Kind::Minimum;
    minimum.rightKey = -3;
    QCOMPARE(PracticeText::Verdict(minimum, 7, false), QStringLiteral("Нет: минимум — -3, а не 7."));
    QCOMPARE(PracticeText::Verdict(minimum, -3, true), QStringLiteral("Верно."));
    Prediction link;
    link.kind = Prediction::Kind::Link;
    link.rightKey = 9;
    QCOMPARE(PracticeText::Verdict(link, 12, false), QStringLiteral("Нет: 12 больше 9, сверху остаётся 9."));
    QCOMPARE(PracticeText::Score(5, 7), QStringLiteral("Верно 5 из 7."));
    QCOMPARE(PracticeText::Question(Prediction::Kind::Link), QStringLiteral("Какой корень останется сверху?"));
    QVERIFY(PracticeText::Question(Prediction::Kind::None).isEmpty());
}

QTEST_MAIN(TestPrediction)
#include "tst_prediction.moc"
