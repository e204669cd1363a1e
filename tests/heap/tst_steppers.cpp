// The operation steppers, driven the way the main window drives them: a reset
// call, then one call per step until one reports the operation finished. Each
// step is checked for the lists it leaves, the scan marks, its result and the
// one picture it draws.
#include "support/DrawnRun.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/OperationRun.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr int FindMin = int(Operation::FindMin);
constexpr int DeleteMin = int(Operation::DeleteMin);
constexpr int Insert = int(Operation::Insert);
constexpr int Union = int(Operation::Union);

// The frame as the main window has it: 920 x 473 at (10, 61), inside a client
// area that holds it with room to spare.
const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};

// A client area whose copies are counted. It starts in a colour the picture
// never uses, so an image that was not copied at all shows.
struct Surface {
    QImage image{940, 540, QImage::Format_RGB32};
    int blits = 0;
    CDC dc{&image, [this](const QRect&) { ++blits; }};
    Surface() { Clear(); }
    void Clear()
    {
        image.fill(QColor(12, 34, 56));
        blits = 0;
    }
};

// Root marks from the head: "." none, "R" red fill, "B" blue outline, "RB" both.
QString Marks(const HeapNode* head)
{
    QStringList out;
    for (; head != nullptr; head = head->next) {
        QString mark;
        if (head->fillColor == Colors::MinimumFill)
            mark += QLatin1Char('R');
        if (head->penColor == Colors::ScanPen && head->penWidth == Colors::ScanPenWidth)
            mark += QLatin1Char('B');
        out << (mark.isEmpty() ? QStringLiteral(".") : mark);
    }
    return out.isEmpty() ? QStringLiteral("-") : out.join(QLatin1Char(' '));
}

// The engine's reset call alone, as the protocol makes it when it starts an
// operation; it draws nothing.
bool Reset(CVisualVorant& heap, int operation, CDC& dc)
{
    switch (Operation(operation)) {
    case Operation::FindMin:
        return heap.StepFindMin(true, dc, frame, frameSize);
    case Operation::DeleteMin:
        return heap.StepDeleteMin(true, dc, frame, frameSize);
    default:
        return heap.StepUnion(true, dc, frame, frameSize);
    }
}

// The drawing a step is expected to have made, made again on the same state.
void DrawExpected(CVisualVorant& heap, const QString& kind, CDC& dc)
{
    if (kind == QLatin1String("both"))
        heap.DrawBothHeaps(dc, frame, frameSize);
    else if (kind == QLatin1String("heap44"))
        heap.DrawHeap(dc, frame, frameSize, 44);
    else
        heap.DrawHeap(dc, frame, frameSize, 57);
}

} // namespace

class TestSteppers : public QObject {
    Q_OBJECT

private slots:
    void operation_data();
    void operation();
};

void TestSteppers::operation_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    // One entry per step: drawing | main degrees | second degrees | root marks
    // ("*": not checked) | result.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("find-min 9 0 2")
        << int(FindMin) << "0:9 1:0 2:2" << "-"
        << QStringList{"heap57|0 1 2|-|. RB .|false", "heap57|0 1 2|-|. R B|false",
                       "heap57|0 1 2|-|. R .|true"};
    QTest::newRow("find-min, equal minima: the nearer stays red")
        << int(FindMin) << "0:3 1:-1 2:-1" << "-"
        << QStringList{"heap57|0 1 2|-|. RB .|false", "heap57|0 1 2|-|. R B|false",
                       "heap57|0 1 2|-|. R .|true"};
    QTest::newRow("find-min, one root")
        << int(FindMin) << "3:4" << "-" << QStringList{"heap57|3|-|R|true"};
    QTest::newRow("find-min, empty heap")
        << int(FindMin) << "-" << "-" << QStringList{"heap57|-|-|-|true"};

    QTest::newRow("delete-min, one node")
        << int(DeleteMin) << "0:4" << "-"
        << QStringList{"heap57|0|-|R|false", "both|-|-|-|true"};
    QTest::newRow("delete-min, minimum of degree 0 at the head")
        << int(DeleteMin) << "0:-5 1:3 2:4" << "-"
        << QStringList{"heap57|0 1 2|-|R B .|false", "heap57|0 1 2|-|R . B|false",
                       "heap57|0 1 2|-|R . .|false", "both|1 2|-|. .|true"};
    QTest::newRow("delete-min, 10 nodes, minimum of degree 3")
        << int(DeleteMin) << "1:5 3:-7" << "-"
        << QStringList{"heap57|1 3|-|. RB|false", "heap57|1 3|-|. R|false",
                       "both|1|0 1 2|.|false", "heap57|0 1 1 2|-|*|false",
                       "heap57|0 2 2|-|*|false", "heap57|0 3|-|*|true"};
    const struct {
        const char* name;
        const char* tree;
        const char* children;
    } oneTree[] = {{"delete-min, one tree of 2", "1:0", "0"},
                   {"delete-min, one tree of 4", "2:0", "0 1"},
                   {"delete-min, one tree of 8", "3:0", "0 1 2"},
                   {"delete-min, one tree of 16", "4:0", "0 1 2 3"}};
    for (const auto& row : oneTree) {
        const QString children = QLatin1String(row.children);
        const QString degree = QString::fromLatin1(row.tree).section(QLatin1Char(':'), 0, 0);
        QTest::newRow(row.name) << int(DeleteMin) << row.tree << "-"
                                << QStringList{"heap57|" + degree + "|-|R|false",
                                               "both|-|" + children + "|-|false",
                                               "heap57|" + children + "|-|*|false",
                                               "heap57|" + children + "|-|*|true"};
    }

    QTest::newRow("insert into an empty heap")
        << int(Insert) << "-" << "0:5" << QStringList{"heap57|0|-|*|false", "heap57|0|-|*|true"};
    QTest::newRow("insert into 15: nine columns narrowed, then four links")
        << int(Insert) << "0:1 1:2 2:3 3:4" << "0:0"
        << QStringList{"heap44|0 0 1 2 3|-|*|false", "heap57|1 1 2 3|-|*|false",
                       "heap57|2 2 3|-|*|false", "heap57|3 3|-|*|false", "heap57|4|-|*|true"};

    QTest::newRow("union of 1")
        << int(Union) << "0:3" << "-" << QStringList{"heap57|0|-|*|false", "heap57|0|-|*|true"};
    QTest::newRow("union of 6")
        << int(Union) << "0:1 1:2" << "0:3 1:4"
        << QStringList{"heap57|0 0 1 1|-|*|false", "heap57|1 1 1|-|*|false",
                       "heap57|1 2|-|*|true"};
}

void TestSteppers::operation()
{
    QFETCH(int, op);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QStringList, steps);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    std::vector<int> keys = KeysOfBoth(heap);
    if (op == DeleteMin)
        keys.erase(keys.begin());

    Surface stepped;
    Surface redrawn;
    QCOMPARE(Reset(heap, op, stepped.dc), false);
    QCOMPARE(stepped.blits, 0);
    QCOMPARE(stepped.image, redrawn.image); // both untouched
    // The protocol starts the operation on the lists as they stand (its first
    // picture is checked elsewhere) and steps it.
    OperationRun run(heap);
    OperationInput asTheyStand;
    asTheyStand.listsAsTheyStand = true;
    QCOMPARE(StartDrawn(run, Operation(op), {stepped.dc, frame, frameSize}, asTheyStand),
             OperationRun::Outcome::Started);

    for (int i = 0; i < steps.size(); ++i) {
        const QStringList expected = steps[i].split(QLatin1Char('|'));
        QCOMPARE(expected.size(), 5);
        const QByteArray where = QByteArray("step ") + QByteArray::number(i + 1);

        stepped.Clear();
        redrawn.Clear();
        const bool finished = StepDrawn(run, {stepped.dc, frame, frameSize});
        DrawExpected(heap, expected[0], redrawn.dc);

        QVERIFY2(stepped.blits == 1, where.constData());
        QVERIFY2(stepped.image == redrawn.image, (where + ": not the expected picture").constData());
        QCOMPARE(Degrees(heap.m_head), expected[1]);
        QCOMPARE(Degrees(heap.m_second), expected[2]);
        if (expected[3] != QLatin1String("*"))
            QCOMPARE(Marks(heap.m_head), expected[3]);
        QCOMPARE(finished ? QStringLiteral("true") : QStringLiteral("false"), expected[4]);

        const QString fault = CheckRootList(heap.m_head, finished) + CheckRootList(heap.m_second, true) +
                              CheckMarks(heap) + CheckPositions(heap);
        QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());
    }

    // The closing reset clears the marks the last picture still shows.
    run.Finish();
    QVERIFY(heap.m_second == nullptr);
    QCOMPARE(AllKeys(heap.m_head), keys);
    for (const HeapNode* node : AllNodes(heap.m_head)) {
        QCOMPARE(node->fillColor, Colors::OrdinaryFill);
        QCOMPARE(node->penColor, Colors::OrdinaryPen);
        QCOMPARE(node->penWidth, Colors::OrdinaryPenWidth);
    }
}

QTEST_MAIN(TestSteppers)
#include "tst_steppers.moc"
