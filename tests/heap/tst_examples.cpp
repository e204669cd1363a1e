// The textbook examples: valid key lists, the shape their successive inserts
// build, and what their operation does when stepped as the main window steps
// it: the orders at which two trees are linked, in order.
#include "framework/Dc.h"
#include "framework/Geometry.h"
#include "heap/Examples.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"

#include <QImage>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

namespace {

const CRect frame{10, 61, 930, 534};
const CSize frameSize{920, 473};

// Roots of both lists by order; a link takes two of order k and gives one of k + 1.
std::map<int, int> RootOrders(const CVisualVorant& heap)
{
    std::map<int, int> orders;
    for (const HeapNode* list : {heap.m_head, heap.m_second})
        for (const HeapNode* root = list; root != nullptr; root = root->next)
            ++orders[root->degree];
    return orders;
}

// The order linked between two states, or -1 when the step linked nothing.
int LinkedOrder(std::map<int, int> before, std::map<int, int> after)
{
    for (const auto& [order, count] : before)
        if (count - after[order] == 2 && after[order + 1] == before[order + 1] + 1)
            return order;
    return -1;
}

} // namespace

class TestExamples : public QObject {
    Q_OBJECT
private slots:
    void keysAreValid();
    void stepped_data();
    void stepped();
};

void TestExamples::keysAreValid()
{
    const std::vector<HeapExample> examples = HeapExamples();
    QVERIFY(examples.size() >= 3);
    QSet<QString> names;
    for (const HeapExample& example : examples) {
        QVERIFY(!example.name.isEmpty());
        names.insert(example.name);
        // Written as a user would type them, they read back: within range and count.
        const KeysParse heap = ParseKeys(FormatKeys(example.heapKeys), 1, 16);
        QVERIFY2(heap.IsKeys(), qPrintable(example.name + ": " + heap.message));
        std::vector<int> all = example.heapKeys;
        QCOMPARE(example.secondKeys.has_value(), example.operation == Operation::Union);
        if (example.secondKeys) {
            const KeysParse second = ParseKeys(FormatKeys(*example.secondKeys), 1, 16);
            QVERIFY2(second.IsKeys(), qPrintable(example.name + ": " + second.message));
            all.insert(all.end(), example.secondKeys->begin(), example.secondKeys->end());
        }
        QVERIFY2(all.size() <= 16, qPrintable(example.name));
        std::sort(all.begin(), all.end());
        QVERIFY2(std::adjacent_find(all.begin(), all.end()) == all.end(), qPrintable(example.name));
    }
    QCOMPARE(names.size(), qsizetype(examples.size()));
}

void TestExamples::stepped_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("orders");       // the heap built from its keys
    QTest::addColumn<QString>("secondOrders"); // the second heap, "-" for none
    QTest::addColumn<QString>("links");        // the orders linked, in step order
    QTest::addColumn<QString>("finalOrders");

    QTest::newRow("one tree of order 4: delete-min links nothing")
        << 0 << "4" << "-" << "" << "0 1 2 3";
    QTest::newRow("delete-min: a link at every order") << 1 << "0 1 2 3" << "-" << "0 1 2" << "1 2 3";
    QTest::newRow("7 + 9: a carry through every order") << 2 << "0 1 2" << "0 3" << "0 1 2 3" << "4";
    QTest::newRow("7 + 7: three trees of one order") << 3 << "0 1 2" << "0 1 2" << "0 1 2" << "1 2 3";
}

void TestExamples::stepped()
{
    QFETCH(int, index);
    QFETCH(QString, orders);
    QFETCH(QString, secondOrders);
    QFETCH(QString, links);
    QFETCH(QString, finalOrders);

    const HeapExample example = HeapExamples().at(index);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.KeysHeap(example.heapKeys));
    if (example.secondKeys)
        heap.ReplaceList(heap.m_second, heap.KeysHeap(*example.secondKeys));
    QCOMPARE(Degrees(heap.m_head), orders);
    QCOMPARE(Degrees(heap.m_second), secondOrders);
    const QString fault = CheckRootList(heap.m_head, true) + CheckRootList(heap.m_second, true);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    std::vector<int> keys = KeysOfBoth(heap);
    const int minimum = keys.front();
    if (example.operation == Operation::DeleteMin) {
        // The minimum sits at the root of the highest tree, so its children all
        // meet trees of the heap.
        HeapNode* last = heap.m_head;
        while (last->next != nullptr)
            last = last->next;
        QCOMPARE(last->key, minimum);
        keys.erase(keys.begin());
    }

    QImage image(940, 540, QImage::Format_RGB32);
    CDC dc(&image, [](const QRect&) {});
    auto step = [&](bool reset) {
        return example.operation == Operation::DeleteMin
                   ? heap.StepDeleteMin(reset, dc, frame, frameSize)
                   : heap.StepUnion(reset, dc, frame, frameSize);
    };
    QCOMPARE(step(true), false);
    QStringList linked;
    for (bool finished = false; !finished;) {
        const std::map<int, int> before = RootOrders(heap);
        finished = step(false);
        const int order = LinkedOrder(before, RootOrders(heap));
        if (order >= 0)
            linked << QString::number(order);
        QVERIFY(linked.size() <= 16);
    }
    heap.MinScanStep(true);

    QCOMPARE(linked.join(QLatin1Char(' ')), links);
    QCOMPARE(Degrees(heap.m_head), finalOrders);
    QVERIFY(heap.m_second == nullptr);
    QCOMPARE(AllKeys(heap.m_head), keys);
    QVERIFY(CheckRootList(heap.m_head, true).isEmpty());
}

QTEST_MAIN(TestExamples)
#include "tst_examples.moc"
