// Every operation on random heaps of every size, stepped through exactly as the
// main window steps it: the heap keeps its shape and its marks stay on main-list
// roots after every step, each operation takes the number of steps its lists
// call for, and it ends with the keys it should have. Operations abandoned half
// way (as Random abandons them) leave a whole heap and nothing stale behind.
#include "support/DrawnRun.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/OperationRun.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

namespace {

constexpr int FindMin = int(Operation::FindMin);
constexpr int DeleteMin = int(Operation::DeleteMin);
constexpr int Insert = int(Operation::Insert);
constexpr int Union = int(Operation::Union);
const char* const operationNames[] = {"find-min", "delete-min", "insert", "union"};

int Roots(const HeapNode* head)
{
    int roots = 0;
    for (; head != nullptr; head = head->next)
        ++roots;
    return roots;
}


// The main window's side: Random, then every operation through the protocol
// that the window runs. The picture is drawn into a tiny frame: this test is
// about the lists, not the pixels.
class Window {
public:
    CVisualVorant heap;

    // The Random command: an operation under way is abandoned, its list work
    // finished; a valid count then brings a new heap.
    void Random(int count)
    {
        heap.Consolidate();
        if (count >= 1)
            heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
        heap.DrawHeap(m_dc, m_frame, m_size, 57);
    }

    // Starts an operation; false when the window refuses it.
    bool Start(int operation, int count)
    {
        OperationInput input;
        input.count = count;
        return StartDrawn(m_run, Operation(operation), Target(), input) == OperationRun::Outcome::Started;
    }

    // One step; true when the operation has finished.
    bool Step() { return StepDrawn(m_run, Target()); }

    void Finish() { m_run.Finish(); }

private:
    PictureTarget Target() { return {m_dc, m_frame, m_size}; }

    QImage m_image{8, 8, QImage::Format_RGB32};
    CDC m_dc{&m_image};
    const CRect m_frame{1, 1, 5, 5};
    const CSize m_size{4, 4};
    OperationRun m_run{heap};
};

// Steps an operation started on `heap` takes, from its lists before the first step.
int ExpectedSteps(const CVisualVorant& heap, int operation)
{
    const int roots = Roots(heap.m_head);
    // One link per root that the joined lists have beyond one per bit of the
    // node count, and at least the one step that reports nothing is left.
    const auto linkSteps = [](int rootsAfterMerge, int nodes) {
        return std::max(1, rootsAfterMerge - std::popcount(unsigned(nodes)));
    };
    switch (operation) {
    case FindMin:
        return std::max(roots, 1);
    case DeleteMin: {
        const int degree = heap.FindMinRoot()->degree;
        const int scanAndCut = roots + 1;
        if (degree == 0)
            return scanAndCut;
        return scanAndCut + 1 + linkSteps(roots - 1 + degree, CountNodes(heap.m_head) - 1);
    }
    default:
        return 1 + linkSteps(roots + Roots(heap.m_second),
                             CountNodes(heap.m_head) + CountNodes(heap.m_second));
    }
}

QString Faults(const CVisualVorant& heap, bool finished)
{
    return CheckRootList(heap.m_head, finished) + CheckRootList(heap.m_second, true) +
           CheckMarks(heap) + CheckPositions(heap);
}

} // namespace

class TestHeapProperty : public QObject {
    Q_OBJECT

private slots:
    void runToTheEnd_data();
    void runToTheEnd();
    void abandonHalfWay_data();
    void abandonHalfWay();
};

void TestHeapProperty::runToTheEnd_data()
{
    QTest::addColumn<int>("operation");
    for (int operation = FindMin; operation <= Union; ++operation)
        QTest::newRow(operationNames[operation]) << operation;
}

void TestHeapProperty::runToTheEnd()
{
    QFETCH(int, operation);

    Window window; // one engine for the whole run, as in the application
    for (unsigned seed = 1; seed <= 8; ++seed) {
        for (int count = 1; count <= 16; ++count) {
            const QByteArray where = QByteArray("seed ") + QByteArray::number(seed) +
                                     ", count " + QByteArray::number(count);
            CVisualVorant::Seed(seed * 101u + unsigned(count));
            window.Random(count);
            if (!window.Start(operation, count)) {
                QVERIFY2(operation == Insert && count == 16, where.constData());
                continue;
            }
            CVisualVorant& heap = window.heap;
            const int expectedSteps = ExpectedSteps(heap, operation);
            std::vector<int> expectedKeys = KeysOfBoth(heap);
            const std::vector<int> keysBefore = expectedKeys;
            if (operation == DeleteMin)
                expectedKeys.erase(expectedKeys.begin());

            int steps = 0;
            bool finished = false;
            while (!finished) {
                finished = window.Step();
                ++steps;
                QVERIFY2(steps <= expectedSteps, where.constData());
                const QString fault = Faults(heap, finished);
                QVERIFY2(fault.isEmpty(), (where + ", step " + QByteArray::number(steps) +
                                           ": " + fault.toUtf8())
                                              .constData());
            }
            QVERIFY2(steps == expectedSteps, where.constData());
            QVERIFY2(heap.m_second == nullptr, where.constData());
            QVERIFY2(AllKeys(heap.m_head) == expectedKeys, where.constData());
            if (operation == FindMin) {
                // The last picture shows the first smallest root red, nothing blue.
                for (HeapNode* root = heap.m_head; root != nullptr; root = root->next) {
                    QVERIFY2((root->fillColor == Colors::MinimumFill) ==
                                 (root == heap.FindMinRoot()),
                             where.constData());
                    QVERIFY2(root->penColor == Colors::OrdinaryPen, where.constData());
                }
                QVERIFY2(heap.FindMinRoot()->key == keysBefore.front(), where.constData());
            }

            window.Finish();
            for (const HeapNode* node : AllNodes(heap.m_head))
                QVERIFY2(node->fillColor == Colors::OrdinaryFill &&
                             node->penColor == Colors::OrdinaryPen &&
                             node->penWidth == Colors::OrdinaryPenWidth,
                         where.constData());
        }
    }
}

void TestHeapProperty::abandonHalfWay_data()
{
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed = 1; seed <= 3; ++seed)
        QTest::addRow("run %u", seed) << seed;
}

void TestHeapProperty::abandonHalfWay()
{
    QFETCH(unsigned, seed);

    // Decisions come from their own generator; the heaps from the engine's.
    std::mt19937 choose(seed);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(choose);
    };
    CVisualVorant::Seed(seed);
    Window window;
    CVisualVorant& heap = window.heap;
    window.Random(pick(1, 16));

    for (int round = 0; round < 120; ++round) {
        const QByteArray where = QByteArray("round ") + QByteArray::number(round);
        const int operation = pick(FindMin, Union);
        const int count = pick(1, 16);
        if (!window.Start(operation, count))
            continue;
        const int expectedSteps = ExpectedSteps(heap, operation);
        const int stopAfter = pick(0, expectedSteps);

        bool finished = false;
        for (int steps = 0; steps < stopAfter && !finished; ++steps) {
            finished = window.Step();
            const QString fault = Faults(heap, finished);
            QVERIFY2(fault.isEmpty(), (where + ": " + fault.toUtf8()).constData());
        }
        QVERIFY2(finished == (stopAfter == expectedSteps), where.constData());
        if (finished) {
            window.Finish();
            continue;
        }

        // Abandoned: the list work is finished without drawing, every node kept.
        const std::vector<int> keys = KeysOfBoth(heap);
        heap.Consolidate();
        const QString fault = Faults(heap, true);
        QVERIFY2(fault.isEmpty(), (where + ", abandoned: " + fault.toUtf8()).constData());
        QVERIFY2(heap.m_second == nullptr, where.constData());
        QVERIFY2(AllKeys(heap.m_head) == keys, where.constData());
        // Random with a valid count brings a new heap; with an invalid one the
        // consolidated heap stays.
        if (pick(0, 1) == 1)
            window.Random(pick(1, 16));
        else
            window.Random(0);
        const QString after = Faults(heap, true);
        QVERIFY2(after.isEmpty(), (where + ", after Random: " + after.toUtf8()).constData());
    }
}

QTEST_MAIN(TestHeapProperty)
#include "tst_heapproperty.moc"
