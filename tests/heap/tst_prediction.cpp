// The practice mode's questions, read from the engine: which steps choose,
// the candidates and right answers, checked against the steps actually taken.

#include "support/DrawnRun.h"
#include "heap/BinaryForm.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/OperationRun.h"
#include "heap/Prediction.h"

#include <QImage>
#include <QTest>

namespace {

// Runs heap operations one step at a time and compares the questions asked before a step with the
// record the step leaves behind. In operations() each state yields its predictions first, then the
// step is taken, and predictions wait in a list until a step settles them; asking after the step
// would describe the wrong state. The other two tests need no engine: they fill predictions by
// hand and compare the Russian questions, verdicts and scores made from them.
const CRect frame{10, 61, 930, 534};
// Must agree with the frame above: 930 - 10 = 920 wide and 534 - 61 = 473 high.
const CSize frameSize{920, 473};

// Gives the one-letter code used in the "questions" column. The switch has no default, so a
// compiler that warns about unhandled enumerators can point at a newly added kind.
char Letter(Prediction::Kind kind)
{
    switch (kind) {
    case Prediction::Kind::None: return '-';
    case Prediction::Kind::Minimum: return 'M';
    case Prediction::Kind::Pair: return 'P';
    case Prediction::Kind::Top: return 'O';
    case Prediction::Kind::Merge: return 'G';
    case Prediction::Kind::Shape: return 'T';
    case Prediction::Kind::NewMinimum: return 'N';
    case Prediction::Kind::Stop: return 'S';
    }
    return '?';
}

// The place of root `id` in a list from the head (-1: not in it).
int PlaceOf(const HeapNode* list, int id)
{
    // The walk counts places from 0, so the head gives 0; an empty list skips the loop and gives
    // -1.
    for (int place = 0; list != nullptr; list = list->next, ++place) {
        if (list->id == id)
            return place;
    }
    return -1;
}

} // namespace

class TestPrediction : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void sentences();
    void rulesSaid_data();
    void rulesSaid();
};

// Heaps are written as degree:key per root, from the head: "0:7 1:3 2:9" has trees of degrees 0, 1
// and 2 with root keys 7, 3 and 9, and "-" is the empty heap. Column names and types must match
// the QFETCH lines in operations().
void TestPrediction::operations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<int>("insertKey");
    QTest::addColumn<QList<int>>("secondKeys");
    // Per state before a step (blank between steps) the questions asked
    // then, in order: T shape, M minimum, G merge, P pair, O top, N new
    // minimum, S stop; "-" none.
    QTest::addColumn<QString>("questions");

    const int F = int(Operation::FindMin);
    const int D = int(Operation::DeleteMin);
    const int I = int(Operation::Insert);
    const int U = int(Operation::Union);
    QTest::newRow("find-min, three roots") << F << "0:7 1:3 2:9" << 0 << QList<int>{} << "M - -";
    // With a single root there is nothing to compare, so the only state asks nothing.
    QTest::newRow("find-min, one root: no choice") << F << "2:4" << 0 << QList<int>{} << "-";
    QTest::newRow("find-min, equal minima") << F << "0:3 1:3" << 0 << QList<int>{} << "M -";
    // The heap has 1 + 2 + 4 = 7 nodes. Cutting root 3 frees one child of degree 0, and merging it
    // gives degrees 0 0 2: one equal pair, hence a single PO.
    QTest::newRow("delete-min, links after the cut") << D << "0:7 1:3 2:9" << 0 << QList<int>{} << "TM - - - GN PO";
    // Cutting the 3-tree frees children of degrees 0, 1 and 2. Merged with the remaining root they
    // stand as 0 0 1 2, and the carry takes three links to reach one tree of degree 3.
    QTest::newRow("delete-min of a 3-tree") << D << "0:9 3:1" << 0 << QList<int>{} << "TM - - GN PO PO PO";
    // After the merge the degrees are 0 0 1 1. The first link makes 1 1 1, and the second joins
    // the last two, leaving 1 2.
    QTest::newRow("delete-min, three of one degree") << D << "0:3 1:3 2:1" << 0 << QList<int>{} << "TM - - - GN PO PO";
    // The cut ends the operation: no picture without the old minimum to ask on.
    QTest::newRow("delete-min ending with its cut") << D << "0:0 1:1 2:1" << 0 << QList<int>{} << "TM - - -";
    QTest::newRow("delete-min, equal new minima") << D << "0:1 1:0 3:1" << 0 << QList<int>{} << "TM - - - GN PO";
    // The new node makes degrees 0 0 1; linking gives 1 1, then 2, so PO is asked twice.
    QTest::newRow("insert, carry through two links") << I << "0:5 1:2" << 12 << QList<int>{} << "TG PO PO";
    QTest::newRow("insert into an empty heap") << I << "-" << 4 << QList<int>{} << "T -";
    QTest::newRow("union, two links") << U << "0:5 1:1" << 0 << QList<int>{5, 6, 7} << "TG PO PO";
    QTest::newRow("union of equal keys") << U << "0:5" << 0 << QList<int>{5} << "TG PO";
}

// Every question's right answer is what the live step then does.
void TestPrediction::operations()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(int, insertKey);
    QFETCH(QList<int>, secondKeys);
    QFETCH(QString, questions);

    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeList(engine, heap));
    // Large enough to hold the frame, whose right and bottom edges are 930 and 534. The image is
    // declared before the device context that paints on it, so it is destroyed after it.
    QImage image(940, 540, QImage::Format_RGB32);
    CDC dc(&image);
    const PictureTarget target{dc, frame, frameSize};
    OperationInput input;
    // The 0 and the empty list in the other rows are only fillers: a field is passed on just for
    // the operation that uses it.
    if (operation == int(Operation::Insert))
        input.insertKey = insertKey;
    if (operation == int(Operation::Union))
        input.secondKeys = std::vector<int>(secondKeys.begin(), secondKeys.end());
    OperationRun run(engine);
    QCOMPARE(StartDrawn(run, Operation(operation), target, input), OperationRun::Outcome::Started);

    QStringList asked;
    std::vector<Prediction> pending; // judged by a later step
    bool finished = false;
    while (!finished) {
        const HeapSnapshot before = HeapSnapshot::Capture(engine);
        const std::vector<Prediction> now = Questions(run);
        QVERIFY2(HeapSnapshot::Capture(engine) == before, "predicting changed the engine");
        QString letters;
        // Predictions are taken in the order Questions returns them, so "TM" and "MT" would be
        // different results.
        for (const Prediction& prediction : now) {
            letters += QLatin1Char(Letter(prediction.kind));
            // A shape question is exempt because its answer is a number of trees, held in
            // rightKey, and not a root to pick.
            for (int id : prediction.right)
                QVERIFY(prediction.IsCandidate(id) || prediction.kind == Prediction::Kind::Shape);
            // The focus box starts on the main list's first root.
            if (!prediction.candidates.empty() && prediction.kind != Prediction::Kind::Top &&
                prediction.kind != Prediction::Kind::Stop)
                QCOMPARE(prediction.candidates.front(), engine.m_head->id);
            // Stored as a copy, since the vector it comes from ends with this round of the loop
            // while the prediction may wait for a later step.
            pending.push_back(prediction);
        }
        asked << (letters.isEmpty() ? QStringLiteral("-") : letters);

        finished = StepDrawn(run, target);
        // Read after the step, so it describes the step just taken, which the predictions from the
        // state before it are judged by.
        const StepRecord& record = run.LastRecord();
        bool linkAsked = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const Prediction& p = *it;
            bool judged = true;
            switch (p.kind) {
            // A pair question is settled by the very next step: if that step is anything but a
            // link, the row fails.
            case Prediction::Kind::Pair:
                // The step links exactly the two roots, whichever is chosen first.
                QCOMPARE(record.kind, StepRecord::Kind::Link);
                QVERIFY(p.IsRight({record.belowId, record.topId}));
                // Naming one root twice must not pass for a pair, even when that root is one of
                // the two.
                QVERIFY(!p.IsRight({record.topId, record.topId}));
                linkAsked = true;
                break;
            case Prediction::Kind::Top:
                QVERIFY(p.IsRight(record.topId));
                QVERIFY(!p.IsRight(record.belowId));
                QCOMPARE(p.candidates.size(), std::size_t(2));
                break;
            // The ids are looked up after the merge. For example, merging "0:1 1:2" into "0:10
            // 2:20" gives keys 1 10 2 20, where root 1 stands directly before 10, both of degree
            // 0.
            case Prediction::Kind::Merge:
                // Each right root stands before its partner of one degree.
                QCOMPARE(record.kind, StepRecord::Kind::Merge);
                for (int id : p.right) {
                    const HeapNode* node = engine.NodeWithId(id);
                    const HeapNode* after = node->next;
                    QVERIFY(after != nullptr && after->degree == node->degree);
                }
                break;
            case Prediction::Kind::Minimum:
                // The scan takes several steps, so the question stays pending until the record
                // that ends the scan names the root found.
                judged = record.kind == StepRecord::Kind::ScanEnd;
                if (judged) {
                    QCOMPARE(p.right, std::vector<int>{record.nodeId});
                    QCOMPARE(record.key, p.rightKey);
                }
                break;
            default:
                judged = finished;
                break;
            }
            // erase returns the iterator to the following element, so the loop advances by itself
            // only when nothing was removed. The reference p must not be used after this line.
            it = judged ? pending.erase(it) : it + 1;
        }
        // A link must not come unannounced: if the state before it asked no pair question, the row
        // fails.
        if (!linkAsked)
            QVERIFY(record.kind != StepRecord::Kind::Link || questions.isEmpty());
    }
    run.Finish();
    // The end judges the shape and the new minimum.
    for (const Prediction& p : pending) {
        if (p.kind == Prediction::Kind::Shape) {
            QCOMPARE(p.rightKey, int(BinaryForm::Degrees(CountNodes(engine.m_head)).size()));
            QCOMPARE(p.rightKey, int(QString(Degrees(engine.m_head)).split(' ', Qt::SkipEmptyParts).size() -
                                     (engine.m_head == nullptr ? 1 : 0)));
        }
        if (p.kind == Prediction::Kind::NewMinimum) {
            QCOMPARE(p.right, std::vector<int>{engine.FindMinRoot()->id});
            QCOMPARE(PlaceOf(engine.m_head, p.right.front()) >= 0, true);
        }
    }
    // One entry per state, so the expected string also fixes the number of steps: "M - -" passes
    // only for a run of exactly three.
    QCOMPARE(asked.join(QLatin1Char(' ')), questions);
    QVERIFY(Questions(run).empty());
}

// Verdict receives the chosen keys and a flag saying whether the choice was right. Whole sentences
// are compared, so a change of wording has to be made here too.
void TestPrediction::sentences()
{
    Prediction minimum;
    minimum.kind = Prediction::Kind::Minimum;
    minimum.rightKey = -3;
    QCOMPARE(PracticeText::Verdict(minimum, {7}, false), QStringLiteral("Нет: минимум — -3, а не 7."));
    QCOMPARE(PracticeText::Verdict(minimum, {-3}, true), QStringLiteral("Верно: минимум — -3."));
    // The chosen key equals the right one, yet the answer is wrong: with a tie another root of the
    // same key was picked, and the sentence must explain that instead of comparing keys.
    minimum.tie = true;
    QCOMPARE(PracticeText::Verdict(minimum, {-3}, false),
             QStringLiteral("Нет: ключ -3 у нескольких корней, просмотр оставляет первый от начала списка."));
    Prediction top;
    top.kind = Prediction::Kind::Top;
    top.rightKey = 9;
    top.link.topKey = 9;
    top.link.belowKey = 12;
    QCOMPARE(PracticeText::Verdict(top, {12}, false), QStringLiteral("Нет: 12 больше 9, сверху остаётся 9."));
    QCOMPARE(PracticeText::Question(top), QStringLiteral("Какой из корней 12 и 9 останется сверху (при равных ключах — ближайший к концу списка)?"));
    // The pair's keys in the list's order: here the first stays on top.
    top.link.firstStays = true;
    QCOMPARE(PracticeText::Question(top), QStringLiteral("Какой из корней 9 и 12 останется сверху (при равных ключах — ближайший к концу списка)?"));
    top.link.firstStays = false;
    // The flag alone selects the sentence; the keys in the link are still 9 and 12.
    top.link.tie = true;
    QCOMPARE(PracticeText::Verdict(top, {12}, true),
             QStringLiteral("Верно: ключи равны, сверху остаётся корень, что ближе к концу списка."));
    Prediction pair;
    pair.kind = Prediction::Kind::Pair;
    pair.link.degree = 1;
    // Stands for three neighbouring roots of one degree, where the first is passed over. The
    // verdict then names the second and third, with the lower key 3 before the top key 2.
    pair.link.skippedFirst = true;
    pair.link.topKey = 2;
    pair.link.belowKey = 3;
    QCOMPARE(PracticeText::Verdict(pair, {2, 5}, false),
             QStringLiteral("Нет: из трёх корней степени 1 подряд связываются второй и третий, 3 и 2."));
    Prediction shape;
    shape.kind = Prediction::Kind::Shape;
    shape.rightKey = 3;
    // 13 = 8 + 4 + 1, binary 1101: three set bits, so three trees, which is why rightKey is 3.
    shape.nodes = 13;
    QCOMPARE(PracticeText::Verdict(shape, {2}, false),
             QStringLiteral("Нет: 3, а не 2; 13 = 1101: деревья степеней 3, 2 и 0."));
    // The second argument is shown at the end of the question, after "Enter: ".
    QVERIFY(PracticeText::Question(shape, QStringLiteral("12")).endsWith(QStringLiteral("Enter: 12")));
    QCOMPARE(PracticeText::Score(5, 7), QStringLiteral("Верно 5 из 7."));
    QCOMPARE(PracticeText::KindScore(Prediction::Kind::Minimum, 1, 2), QStringLiteral("Минимум: 1 из 2"));
    QVERIFY(PracticeText::Question(Prediction{}).isEmpty());
}

// Each row holds fragments to be found in the texts, not whole sentences. The numbers in the merge
// and shape rows come from the degree and node count set in rulesSaid().
void TestPrediction::rulesSaid_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("question"); // how ties or the choice are decided, or which pair is meant
    QTest::addColumn<QString>("rule");     // what every verdict, right or wrong, says decides it
    using K = Prediction::Kind;
    QTest::newRow("minimum") << int(K::Minimum) << "из равных — ближайший к началу списка" << "минимум — ";
    QTest::newRow("new minimum") << int(K::NewMinimum) << "из равных — ближайший к началу списка" << "новый минимум — ";
    QTest::newRow("pair") << int(K::Pair) << "из трёх одной степени — второй и третий"
                          << "связываются первые от курсора соседние корни одной степени";
    QTest::newRow("top") << int(K::Top) << "при равных ключах — ближайший к концу списка" << "сверху остаётся";
    QTest::newRow("merge") << int(K::Merge) << "из двух деревьев степени 2" << "первым встаёт дерево";
    QTest::newRow("stop") << int(K::Stop) << "поднимающийся ключ" << "ключ поднимается, пока он меньше ключа родителя";
    QTest::newRow("shape") << int(K::Shape) << "в конце операции" << "13 = 1101: деревья степеней 3, 2 и 0";
}

// Every question says how a tie or the choice is decided (the merge which
// pair it means), and every verdict names the rule that decides it.
void TestPrediction::rulesSaid()
{
    QFETCH(int, kind);
    QFETCH(QString, question);
    QFETCH(QString, rule);
    // One prediction carries the values for all the kinds in the table, so the rows differ only in
    // kind and expected text.
    Prediction p;
    p.kind = Prediction::Kind(kind);
    p.degree = 2;
    p.rightKey = 3;
    p.nodes = 13;
    p.link.topKey = 3;
    p.link.belowKey = 5;
    QVERIFY2(PracticeText::Question(p).contains(question), qPrintable(PracticeText::Question(p)));
    // The right answer is 3, matching rightKey and the top key; the wrong one is 5, the lower
    // root's key. The rule has to appear in both verdicts.
    for (bool right : {true, false}) {
        const QString verdict = PracticeText::Verdict(p, {right ? 3 : 5}, right);
        QVERIFY2(verdict.contains(rule), qPrintable(verdict));
    }
}

// Creates the application object and runs the private slots as tests. The moc file is included
// below because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestPrediction)
#include "tst_prediction.moc"
