// Random trees and heaps: shapes for every count, the draw order of the keys,
// the tie rule, the generator and the logarithm behind the shapes.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The key the engine makes of the next draw.
int NextKey()
{
    return CVisualVorant::Rand() % 199 - 99;
}

std::vector<int> KeysOfSeed(unsigned seed, int count)
{
    CVisualVorant::Seed(seed);
    std::vector<int> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(NextKey());
    return keys;
}

} // namespace

class TestRandomHeap : public QObject {
    Q_OBJECT

private slots:
    void generatorMatchesTheCRuntime();
    void shapes_data();
    void shapes();
    void keysAreDrawnDepthFirst();
    void equalKeysLetTheSecondSubtreeWin();
    void logBase_data();
    void logBase();
};

void TestRandomHeap::generatorMatchesTheCRuntime()
{
    // The Microsoft C runtime's rand after srand(1).
    CVisualVorant::Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        QCOMPARE(CVisualVorant::Rand(), value);

    CVisualVorant::Seed(12345);
    int low = 32767, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = CVisualVorant::Rand();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    QCOMPARE(low, 0);
    QCOMPARE(high, 32767);
}

void TestRandomHeap::shapes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<int>("columns");

    const char* orders[] = {"-",     "0",     "1",       "0 1",   "2",     "0 2",
                            "1 2",   "0 1 2", "3",       "0 3",   "1 3",   "0 1 3",
                            "2 3",   "0 2 3", "1 2 3",   "0 1 2 3", "4"};
    const int columnCounts[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    for (int count = 0; count <= 16; ++count)
        QTest::addRow("%d nodes", count)
            << count << QString::fromLatin1(orders[count]) << columnCounts[count];
}

void TestRandomHeap::shapes()
{
    QFETCH(int, count);
    QFETCH(QString, orders);
    QFETCH(int, columns);

    for (unsigned seed = 0; seed < 60; ++seed) {
        CVisualVorant heap;
        CVisualVorant::Seed(seed * 7919u);
        heap.ReplaceList(heap.m_head, heap.RandomHeap(count));

        QCOMPARE(Degrees(heap.m_head), orders);
        QCOMPARE(CountNodes(heap.m_head), count);
        QCOMPARE(heap.SlotCount(), columns);
        const QString fault = CheckRootList(heap.m_head, true);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (const HeapNode* node : AllNodes(heap.m_head)) {
            QVERIFY(node->key >= -99 && node->key <= 99);
            QCOMPARE(node->fillColor, Colors::OrdinaryFill);
            QCOMPARE(node->penColor, Colors::OrdinaryPen);
            QCOMPARE(node->penWidth, Colors::OrdinaryPenWidth);
        }
        QVERIFY(heap.m_second == nullptr);
    }
}

void TestRandomHeap::keysAreDrawnDepthFirst()
{
    for (unsigned seed = 1; seed < 40; ++seed) {
        // Three nodes: the order-1 tree's two keys are drawn first, the head's last.
        const std::vector<int> keys = KeysOfSeed(seed, 3);
        CVisualVorant heap;
        CVisualVorant::Seed(seed);
        heap.ReplaceList(heap.m_head, heap.RandomHeap(3));
        QCOMPARE(heap.m_head->key, keys[2]);
        const HeapNode* pair = heap.m_head->next;
        QCOMPARE(pair->key, std::min(keys[0], keys[1]));
        QCOMPARE(pair->child->key, std::max(keys[0], keys[1]));
    }
}

void TestRandomHeap::equalKeysLetTheSecondSubtreeWin()
{
    // A tree of order 2 from keys a1 a2 (first subtree) and b1 b2 (second):
    // find a seed whose two subtrees have equal roots but different children,
    // so the child left under the root tells which subtree won.
    unsigned seed = 0;
    std::vector<int> keys;
    for (;; ++seed) {
        QVERIFY(seed < 1000000);
        keys = KeysOfSeed(seed, 4);
        const int firstRoot = std::min(keys[0], keys[1]);
        const int secondRoot = std::min(keys[2], keys[3]);
        const int firstChild = std::max(keys[0], keys[1]);
        const int secondChild = std::max(keys[2], keys[3]);
        if (firstRoot == secondRoot && firstChild != secondChild)
            break;
    }

    CVisualVorant heap;
    CVisualVorant::Seed(seed);
    heap.ReplaceList(heap.m_head, heap.RandomTree(2));
    const HeapNode* root = heap.m_head;
    QCOMPARE(root->degree, 2);
    QCOMPARE(root->child->degree, 1);       // the losing subtree, hung below
    QCOMPARE(root->child->prev->degree, 0); // the winner's own child
    QCOMPARE(root->child->prev->key, std::max(keys[2], keys[3]));
    QCOMPARE(root->child->child->key, std::max(keys[0], keys[1]));
    const QString fault = CheckRootList(root, true);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestRandomHeap::logBase_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("expected");
    // 8 is not asked for: the heap builder takes order 3 for it directly.
    const int values[] = {0, 1, 1, 2, 2, 2, 2, -1, 3, 3, 3, 3, 3, 3, 3, 4};
    for (int x = 1; x <= 16; ++x) {
        if (x != 8)
            QTest::addRow("log2 %d", x) << x << values[x - 1];
    }
}

void TestRandomHeap::logBase()
{
    QFETCH(int, x);
    QFETCH(int, expected);
    QCOMPARE(CVisualVorant::LogBase(2, x), expected);
}

QTEST_GUILESS_MAIN(TestRandomHeap)
#include "tst_randomheap.moc"
