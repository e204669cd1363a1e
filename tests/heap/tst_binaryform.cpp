// The binary form of a node count and the trees it stands for: a heap of n
// nodes has one tree of degree k for every 1 in n's binary form.
#include "heap/BinaryForm.h"
#include "heap/HeapSnapshot.h"
#include "heap/OperationTimeline.h"

#include <QTest>

namespace {

// A row's block of columns without its spaces: the digits it shows.
QString BlockDigits(const BinaryForm::ColumnSum& sum, const QString& row)
{
    return row.left(BinaryForm::SumBlockWidth(sum)).remove(QLatin1Char(' '));
}

// The columns (degrees) a row shows a 1 in.
std::vector<int> OnesAt(const BinaryForm::ColumnSum& sum, const QString& row)
{
    const int width = BinaryForm::SumBlockWidth(sum);
    const QString header = BinaryForm::SumRows(sum).front();
    std::vector<int> columns;
    for (int i = 0; i < width && i < row.size(); ++i) {
        if (row[i] != QLatin1Char('1'))
            continue;
        // The degree written above it in the header (cells are right-aligned,
        // so the header's number ends at the same place).
        int start = i;
        while (start > 0 && header[start - 1].isDigit())
            --start;
        columns.push_back(header.mid(start, i - start + 1).toInt());
    }
    return columns;
}

int Links(const OperationTimeline& timeline, int from, int to)
{
    int links = 0;
    for (int i = from + 1; i <= to; ++i)
        links += timeline.Frame(i).record.kind == StepRecord::Kind::Link ? 1 : 0;
    return links;
}

// The columns a written binary addition carries into.
std::vector<int> CarriedInto(int a, int b)
{
    std::vector<int> columns;
    for (int k = 0, carry = 0; k < 31; ++k) {
        carry = (((a >> k) & 1) + ((b >> k) & 1) + carry) >> 1;
        if (carry)
            columns.push_back(k + 1);
    }
    return columns;
}

// Checks one picture's sum: the addends, the result row, the carries as
// many as the links so far, each in the column a written addition carries into.
QString CheckSum(const OperationTimeline& timeline, int step, int from, int first, int second)
{
    const BinaryForm::View view = BinaryForm::At(timeline, step);
    if (!view.hasSum)
        return QStringLiteral("step %1: no sum").arg(step);
    const BinaryForm::ColumnSum& sum = view.sum;
    const QStringList rows = BinaryForm::SumRows(sum);
    if (sum.first != first || sum.second != second)
        return QStringLiteral("step %1: %2 + %3 added").arg(step).arg(sum.first).arg(sum.second);
    if (BlockDigits(sum, rows[2]) != BinaryForm::Digits(first) ||
        BlockDigits(sum, rows[3]) != QLatin1Char('+') + BinaryForm::Digits(second))
        return QStringLiteral("step %1: addends %2 %3").arg(step).arg(rows[2], rows[3]);
    if (BlockDigits(sum, rows.last()) != BinaryForm::Digits(first + second) ||
        !rows.last().endsWith(QString::number(first + second)))
        return QStringLiteral("step %1: result row %2").arg(step).arg(rows.last());
    const std::vector<int> carries = OnesAt(sum, rows[1]);
    const int links = Links(timeline, from, step);
    if (int(carries.size()) != links || int(sum.linked.size()) != links)
        return QStringLiteral("step %1: %2 carries after %3 links").arg(step).arg(carries.size()).arg(links);
    const std::vector<int> written = CarriedInto(first, second);
    for (int column : carries)
        if (std::find(written.begin(), written.end(), column) == written.end())
            return QStringLiteral("step %1: a carry into %2").arg(step).arg(column);
    if (step == timeline.Total() && int(carries.size()) != int(written.size()))
        return QStringLiteral("end: %1 carries, the addition has %2").arg(carries.size()).arg(written.size());
    return {};
}

} // namespace

class TestBinaryForm : public QObject {
    Q_OBJECT
private slots:
    void describesCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("empty") << 0 << QStringLiteral("0 = 0: ни одного дерева");
        QTest::newRow("one node") << 1 << QStringLiteral("1 = 1: одно дерево степени 0");
        QTest::newRow("power of two") << 16 << QStringLiteral("16 = 10000: одно дерево степени 4");
        QTest::newRow("two trees") << 3 << QStringLiteral("3 = 11: деревья степеней 1 и 0");
        QTest::newRow("three trees") << 13 << QStringLiteral("13 = 1101: деревья степеней 3, 2 и 0");
        QTest::newRow("all ones") << 15 << QStringLiteral("15 = 1111: деревья степеней 3, 2, 1 и 0");
    }
    void describesCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, sentence);
        QCOMPARE(BinaryForm::Describe(count), sentence);
    }

    // Every count up to 4096: the degrees are the set bits, largest first,
    // and their powers of two add up to the count.
    void degreesAreTheSetBits()
    {
        for (int count = 0; count <= 4096; ++count) {
            const std::vector<int> degrees = BinaryForm::Degrees(count);
            int sum = 0;
            for (size_t i = 0; i < degrees.size(); ++i) {
                if (i > 0)
                    QVERIFY2(degrees[i] < degrees[i - 1], qPrintable(QString::number(count)));
                sum += 1 << degrees[i];
            }
            QCOMPARE(sum, count);
            QCOMPARE(int(degrees.size()), int(BinaryForm::Digits(count).count(QLatin1Char('1'))));
        }
    }

    // Every count of nodes a heap holds, at rest: the count in binary and the
    // roots' degrees, which are its 1s from degree 0 up.
    void countsAtRest()
    {
        for (int count = 1; count <= kMaxNodes; ++count) {
            CVisualVorant::Seed(unsigned(count));
            CVisualVorant heap;
            heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
            const BinaryForm::View view = BinaryForm::Of(HeapSnapshot::Capture(heap));
            QCOMPARE(view.count, BinaryForm::Describe(count));
            std::vector<int> rising = BinaryForm::Degrees(count);
            std::reverse(rising.begin(), rising.end());
            const QString roots = rising.size() == 1
                                      ? QStringLiteral("H: один корень, степени %1").arg(rising.front())
                                      : QStringLiteral("H: корни степеней %1").arg(BinaryForm::JoinNumbers(rising));
            QCOMPARE(view.roots, QStringList{roots});
            QVERIFY(!view.hasSum);
            QCOMPARE(view.Lines(true), (QStringList{view.count, roots}));
        }
    }

    // The rows as the window shows them: 7 + 7 after the first link, the
    // carry of the two trees of degree 0 above column 1.
    void rowsOfOneSum()
    {
        BinaryForm::ColumnSum sum{7, 7, {0}, QStringLiteral("7 — H"), QStringLiteral("7 — H′")};
        QCOMPARE(BinaryForm::SumRows(sum), (QStringList{
                                               QStringLiteral("   3 2 1 0   степени"),
                                               QStringLiteral("       1     переносы = связывания: 1"),
                                               QStringLiteral("     1 1 1   7 — H"),
                                               QStringLiteral("+    1 1 1   7 — H′"),
                                               QStringLiteral("──────────"),
                                               QStringLiteral("   1 1 1 0   14"),
                                           }));
        // Ten columns and more: the cells widen with the degrees' numbers.
        sum = {1023, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, QString(), QString()};
        const QStringList rows = BinaryForm::SumRows(sum);
        QCOMPARE(BinaryForm::SumBlockWidth(sum), 2 + 11 * 3);
        QCOMPARE(BlockDigits(sum, rows.last()), QStringLiteral("10000000000"));
        QCOMPARE(int(OnesAt(sum, rows[1]).size()), 10);
        QCOMPARE(OnesAt(sum, rows[1]).front(), 10);
        QCOMPARE(OnesAt(sum, rows.last()), std::vector<int>{10});
    }

    // Every union of two heaps of 1 to 16 nodes: at each step the sum of the
    // two counts, the result row the count at the end, one carry per link
    // made so far, each where the written addition carries.
    void everyUnion()
    {
        OperationInput asTheyStand;
        asTheyStand.listsAsTheyStand = true;
        for (int first = 1; first <= 16; ++first) {
            for (int second = 1; second <= 16; ++second) {
                CVisualVorant::Seed(unsigned(first * 17 + second));
                CVisualVorant heap;
                heap.ReplaceList(heap.m_head, heap.RandomHeap(first));
                heap.ReplaceList(heap.m_second, heap.RandomHeap(second));
                const OperationTimeline timeline =
                    OperationTimeline::Simulate(heap, Operation::Union, asTheyStand);
                QVERIFY(!timeline.Empty());
                for (int step = 0; step <= timeline.Total(); ++step) {
                    const QString fault = CheckSum(timeline, step, 0, first, second);
                    QVERIFY2(fault.isEmpty(),
                             qPrintable(QStringLiteral("%1 + %2, %3").arg(first).arg(second).arg(fault)));
                }
                QCOMPARE(BinaryForm::At(timeline, timeline.Total()).count,
                         BinaryForm::Describe(first + second));
            }
        }
    }

    void insertAndDeleteMinimum_data()
    {
        QTest::addColumn<int>("operation");
        QTest::newRow("insert") << int(Operation::Insert);
        QTest::newRow("delete-minimum") << int(Operation::DeleteMin);
        QTest::newRow("delete a node") << int(Operation::Delete);
        QTest::newRow("decrease-key") << int(Operation::DecreaseKey);
        QTest::newRow("find-minimum") << int(Operation::FindMin);
    }

    // Insert adds 1 to the count from the first picture on. Delete-minimum
    // (and a delete, once its node is the minimum) shows no sum until the
    // cut, then adds the rest of the heap and the 2^k − 1 children of the
    // removed root of degree k. Decrease-key and find-minimum show the count only.
    void insertAndDeleteMinimum()
    {
        QFETCH(int, operation);
        const Operation op = Operation(operation);
        for (unsigned seed = 1; seed <= 4; ++seed) {
            for (int count = 1; count <= kMaxNodes; ++count) {
                if (op == Operation::Insert && count == kMaxNodes)
                    continue; // no room
                CVisualVorant::Seed(seed * 101u + unsigned(count));
                CVisualVorant heap;
                heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
                OperationInput input;
                // The node a decrease-key or delete chooses: the last root's last child.
                const HeapNode* node = heap.m_head;
                while (node->next != nullptr)
                    node = node->next;
                while (node->child != nullptr)
                    node = node->child;
                input.nodeId = node->id;
                input.newKey = node->key - 1;
                const OperationTimeline timeline = OperationTimeline::Simulate(heap, op, input);
                QVERIFY(!timeline.Empty());
                const QString name = QStringLiteral("seed %1, %2 nodes").arg(seed).arg(count);
                int cut = -1;
                for (int step = 0; step <= timeline.Total(); ++step) {
                    const StepRecord& record = timeline.Frame(step).record;
                    if (record.kind == StepRecord::Kind::Cut) {
                        cut = step;
                        QCOMPARE(record.secondNodes, (1 << record.subtrees) - 1);
                    }
                    const BinaryForm::View view = BinaryForm::At(timeline, step);
                    QCOMPARE(view.count, BinaryForm::Describe(record.mainNodes + record.secondNodes));
                    // The second list's roots while it has any: one for an inserted
                    // node, the removed root's children after a cut.
                    QCOMPARE(view.roots.size(), record.secondNodes > 0 ? 2 : 1);
                    if (op == Operation::Insert && step == 0)
                        QCOMPARE(view.roots.last(), QStringLiteral("H′: один корень, степени 0"));
                    QString fault;
                    if (op == Operation::Insert)
                        fault = CheckSum(timeline, step, 0, count, 1);
                    else if (cut >= 0)
                        fault = CheckSum(timeline, step, cut, timeline.Frame(cut).record.mainNodes,
                                         timeline.Frame(cut).record.secondNodes);
                    else if (view.hasSum)
                        fault = QStringLiteral("step %1: a sum before the cut").arg(step);
                    QVERIFY2(fault.isEmpty(), qPrintable(name + QStringLiteral(", ") + fault));
                    if (!view.hasSum)
                        QCOMPARE(view.Lines(true), view.Lines(false));
                }
                const bool deletes = op == Operation::DeleteMin || op == Operation::Delete;
                QCOMPARE(cut >= 0, deletes);
                if (deletes) {
                    const StepRecord& at = timeline.Frame(cut).record;
                    QCOMPARE(at.mainNodes + at.secondNodes, count - 1);
                    const QString powers[] = {QStringLiteral("⁰"), QStringLiteral("¹"), QStringLiteral("²"),
                                              QStringLiteral("³"), QStringLiteral("⁴")};
                    QCOMPARE(BinaryForm::At(timeline, cut).sum.secondNote,
                             QStringLiteral("%1 = 2%2 − 1 — H′, его дети")
                                 .arg(at.secondNodes)
                                 .arg(powers[at.subtrees]));
                }
            }
        }
    }

    // The view's lines: the sum after a heading, left out on request (a
    // practice question waits).
    void linesWithAndWithoutSum()
    {
        CVisualVorant heap;
        heap.ReplaceList(heap.m_head, heap.RandomHeap(7));
        heap.ReplaceList(heap.m_second, heap.RandomHeap(7));
        OperationInput asTheyStand;
        asTheyStand.listsAsTheyStand = true;
        const OperationTimeline timeline = OperationTimeline::Simulate(heap, Operation::Union, asTheyStand);
        const BinaryForm::View view = BinaryForm::At(timeline, 0);
        QCOMPARE(view.roots, (QStringList{QStringLiteral("H: корни степеней 0, 1 и 2"),
                                          QStringLiteral("H′: корни степеней 0, 1 и 2")}));
        const QStringList lines = view.Lines(true);
        QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("14 = 1110: деревья степеней 3, 2 и 1"),
                                               view.roots[0], view.roots[1]}));
        QCOMPARE(lines.mid(4), BinaryForm::SumRows(view.sum));
        QCOMPARE(view.Lines(false), lines.mid(0, 3));
    }
};

QTEST_GUILESS_MAIN(TestBinaryForm)
#include "tst_binaryform.moc"
