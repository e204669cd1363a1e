// The root-list primitives: finding and cutting the minimum root, merging the
// second list in, and linking one pair of equal-degree trees per call.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

std::vector<HeapNode*> Roots(HeapNode* head)
{
    std::vector<HeapNode*> roots;
    for (; head != nullptr; head = head->next)
        roots.push_back(head);
    return roots;
}

void VerifyShape(const HeapNode* head, bool strict)
{
    const QString fault = CheckRootList(head, strict);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

} // namespace

class TestPrimitives : public QObject {
    Q_OBJECT

private slots:
    void findMinRoot_data();
    void findMinRoot();
    void cutMinRoot_data();
    void cutMinRoot();
    void mergeRootLists_data();
    void mergeRootLists();
    void linkStep_data();
    void linkStep();
    void linkKeepsTheSmallerKeyOrTheLaterTree_data();
    void linkKeepsTheSmallerKeyOrTheLaterTree();
    void consolidate_data();
    void consolidate();
    void replaceListForgetsWhatItReleases();
};

void TestPrimitives::findMinRoot_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("expected"); // index from the head, -1 for none

    QTest::newRow("tie: the one nearer the head") << "0:5 1:-3 2:7 3:-3" << 1;
    QTest::newRow("minimum last") << "0:5 1:4 2:3" << 2;
    QTest::newRow("minimum at the head") << "0:-99 1:99" << 0;
    QTest::newRow("single root") << "2:0" << 0;
    QTest::newRow("empty") << "-" << -1;
}

void TestPrimitives::findMinRoot()
{
    QFETCH(QString, list);
    QFETCH(int, expected);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, list));
    QCOMPARE(heap.FindMinRoot(), RootAt(heap.m_head, expected));
}

void TestPrimitives::cutMinRoot_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("mainAfter"); // root keys
    QTest::addColumn<QString>("secondAfter"); // degrees

    QTest::newRow("head") << "0:1 1:5 2:7" << "5 7" << "-";
    QTest::newRow("last, degree 3") << "0:5 1:7 3:-2" << "5 7" << "0 1 2";
    QTest::newRow("middle") << "0:5 1:-2 2:7" << "5 7" << "0";
    QTest::newRow("single node") << "0:4" << "-" << "-";
    QTest::newRow("single tree of degree 3") << "3:0" << "-" << "0 1 2";
    QTest::newRow("single tree of degree 4") << "4:0" << "-" << "0 1 2 3";
}

void TestPrimitives::cutMinRoot()
{
    QFETCH(QString, list);
    QFETCH(QString, mainAfter);
    QFETCH(QString, secondAfter);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, list));
    const int nodes = CountNodes(heap.m_head);
    const int minKey = heap.FindMinRoot()->key;
    const bool minAtHead = heap.FindMinRoot() == heap.m_head;
    // Park every remembered position on the head, which may be the minimum.
    heap.LinkStep(true);
    heap.MinScanStep(true);
    HeapNode* head = heap.m_head;

    heap.CutMinRoot();

    QCOMPARE(RootKeys(heap.m_head), mainAfter);
    QCOMPARE(Degrees(heap.m_second), secondAfter);
    VerifyShape(heap.m_head, true);
    VerifyShape(heap.m_second, true); // also: the children have no parent left
    QCOMPARE(CountNodes(heap.m_head) + CountNodes(heap.m_second), nodes - 1);
    const std::vector<int> rest = AllKeys(heap.m_second);
    QVERIFY(std::all_of(rest.begin(), rest.end(), [&](int key) { return key >= minKey; }));

    // Nothing remembered may refer to the released root.
    HeapNode* const kept = minAtHead ? nullptr : head;
    QCOMPARE(heap.LinkCursor(), kept);
    QCOMPARE(heap.ScanMin(), kept);
    QCOMPARE(heap.ScanNode(), kept);
    const QString fault = CheckPositions(heap);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestPrimitives::mergeRootLists_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("merged"); // root keys from the head

    QTest::newRow("into an empty main list") << "-" << "0:1 1:2" << "1 2";
    QTest::newRow("empty second list") << "0:1 2:3" << "-" << "1 3";
    QTest::newRow("both empty") << "-" << "-" << "-";
    // x a y b: a second-list tree stands in front of the main tree of its degree.
    QTest::newRow("x a y b") << "0:10 2:20" << "0:1 1:2" << "1 10 2 20";
    QTest::newRow("one node in front of a degree-0 head") << "0:5 1:6 2:7 3:8" << "0:1"
                                                          << "1 5 6 7 8";
    QTest::newRow("appended after the last root") << "0:5" << "1:1 2:2" << "5 1 2";
    QTest::newRow("in front of the last root") << "0:5 1:6" << "1:1" << "5 1 6";
    QTest::newRow("every degree twice") << "0:1 1:2 2:3" << "0:4 1:5 2:6" << "4 1 5 2 6 3";
}

void TestPrimitives::mergeRootLists()
{
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, merged);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    const std::vector<int> keys = KeysOfBoth(heap);

    heap.MergeRootLists();

    QVERIFY(heap.m_second == nullptr);
    QCOMPARE(RootKeys(heap.m_head), merged);
    VerifyShape(heap.m_head, false);
    QCOMPARE(AllKeys(heap.m_head), keys);
}

void TestPrimitives::linkStep_data()
{
    QTest::addColumn<QString>("list");
    // One entry per call with reset false: the degrees afterwards, then the result.
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("one node inserted into fifteen")
        << "0:1 0:2 1:3 2:4 3:5"
        << QStringList{"1 1 2 3 false", "2 2 3 false", "3 3 false", "4 true"};
    // After the first link three trees of degree 1 stand side by side: the
    // grown tree keeps its place and the two behind it are linked.
    QTest::newRow("three neighbours of degree 1")
        << "0:1 0:2 1:3 1:4" << QStringList{"1 1 1 false", "1 2 true"};
    QTest::newRow("pairs apart") << "0:1 0:2 2:3 2:4"
                                 << QStringList{"1 2 2 false", "1 3 true"};
    QTest::newRow("pair at the end") << "0:1 1:2 1:3" << QStringList{"0 2 true"};
    QTest::newRow("nothing to link") << "0:1 1:2 3:3" << QStringList{"0 1 3 true"};
    QTest::newRow("single root") << "2:1" << QStringList{"2 true"};
    QTest::newRow("empty") << "-" << QStringList{"- true"};
}

void TestPrimitives::linkStep()
{
    QFETCH(QString, list);
    QFETCH(QStringList, calls);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, list));
    const std::vector<int> keys = AllKeys(heap.m_head);
    const QString roots = RootKeys(heap.m_head);

    QCOMPARE(heap.LinkStep(true), false);
    QCOMPARE(heap.LinkCursor(), heap.m_head);
    QCOMPARE(RootKeys(heap.m_head), roots); // the reset links nothing

    for (int i = 0; i < calls.size(); ++i) {
        const bool finished = heap.LinkStep(false);
        const QString got = Degrees(heap.m_head) + (finished ? " true" : " false");
        QVERIFY2(got == calls[i], qPrintable(QStringLiteral("call %1: %2, expected %3")
                                                 .arg(i + 1)
                                                 .arg(got, calls[i])));
        VerifyShape(heap.m_head, finished);
    }
    QCOMPARE(AllKeys(heap.m_head), keys);
}

void TestPrimitives::linkKeepsTheSmallerKeyOrTheLaterTree_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("survivors"); // indices of the original roots still roots

    QTest::newRow("equal keys: the later tree") << "0:5 0:5" << "1";
    QTest::newRow("smaller key first") << "0:3 0:7" << "0";
    QTest::newRow("smaller key later") << "0:7 0:3" << "1";
    QTest::newRow("equal keys behind the head") << "0:1 1:5 1:5" << "0 2";
    QTest::newRow("equal keys, degree 2") << "2:-4 2:-4 3:9" << "1 2";
}

void TestPrimitives::linkKeepsTheSmallerKeyOrTheLaterTree()
{
    QFETCH(QString, list);
    QFETCH(QString, survivors);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, list));
    const std::vector<HeapNode*> before = Roots(heap.m_head);
    heap.LinkStep(true);
    heap.LinkStep(false);

    QStringList indices;
    for (HeapNode* root : Roots(heap.m_head)) {
        const auto at = std::find(before.begin(), before.end(), root);
        QVERIFY(at != before.end());
        indices << QString::number(at - before.begin());
    }
    QCOMPARE(indices.join(QLatin1Char(' ')), survivors);
    VerifyShape(heap.m_head, false);
}

void TestPrimitives::consolidate_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("links"); // LinkStep calls made before abandoning; -1: no reset either
    QTest::addColumn<int>("scanSteps"); // scan steps made before abandoning; -1: no scan
    QTest::addColumn<QString>("degrees");

    QTest::newRow("nothing under way") << "0:1 1:2" << "-" << -1 << -1 << "0 1";
    QTest::newRow("second list not merged yet") << "0:1 2:3" << "0:2 1:4" << -1 << -1 << "3";
    // One link has left three trees of degree 1: starting again from the head
    // would link the first two and leave degree 2 in front of degree 1.
    QTest::newRow("three of one degree after a link")
        << "0:1 0:2 1:3 1:4" << "-" << 1 << -1 << "1 2";
    QTest::newRow("halfway through the links")
        << "0:1 0:2 1:3 2:4 3:5" << "-" << 2 << -1 << "4";
    // The scan has marked both roots; the head is hung below by the link.
    QTest::newRow("scan marks on roots that get linked") << "0:5 1:1" << "0:3" << -1 << 1 << "2";
}

void TestPrimitives::consolidate()
{
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(int, links);
    QFETCH(int, scanSteps);
    QFETCH(QString, degrees);

    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, main));
    heap.ReplaceList(heap.m_second, MakeList(heap, second));
    std::vector<int> keys = AllKeys(heap.m_head);
    for (int key : AllKeys(heap.m_second))
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    if (links >= 0)
        heap.LinkStep(true);
    for (int i = 0; i < links; ++i)
        heap.LinkStep(false);
    if (scanSteps >= 0) {
        heap.MinScanStep(true);
        heap.m_head->fillColor = Colors::MinimumFill;
        heap.m_head->penColor = Colors::ScanPen;
        heap.m_head->penWidth = Colors::ScanPenWidth;
        for (int i = 0; i < scanSteps; ++i)
            heap.MinScanStep(false);
    }

    heap.Consolidate();

    QCOMPARE(Degrees(heap.m_head), degrees);
    QVERIFY(heap.m_second == nullptr);
    VerifyShape(heap.m_head, true);
    QCOMPARE(AllKeys(heap.m_head), keys);
    for (const HeapNode* node : AllNodes(heap.m_head)) {
        QCOMPARE(node->fillColor, Colors::OrdinaryFill);
        QCOMPARE(node->penColor, Colors::OrdinaryPen);
        QCOMPARE(node->penWidth, Colors::OrdinaryPenWidth);
    }
    QCOMPARE(heap.LinkCursor(), heap.m_head);
    QCOMPARE(heap.ScanMin(), heap.m_head);
    QCOMPARE(heap.ScanNode(), heap.m_head);
}

void TestPrimitives::replaceListForgetsWhatItReleases()
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, MakeList(heap, "0:1 1:2 2:3"));
    heap.ReplaceList(heap.m_second, MakeList(heap, "0:9"));
    // Positions inside the main list: the cursor and the scan minimum on the
    // head, the scan node on the middle root.
    heap.LinkStep(true);
    heap.MinScanStep(true);
    heap.MinScanStep(false);
    QCOMPARE(heap.ScanNode(), heap.m_head->next);

    // Releasing the second list leaves positions in the main list alone.
    heap.ReplaceList(heap.m_second, nullptr);
    QVERIFY(heap.LinkCursor() != nullptr && heap.ScanNode() != nullptr &&
            heap.ScanMin() != nullptr);

    HeapNode* replacement = MakeList(heap, "2:-5");
    heap.ReplaceList(heap.m_head, replacement);
    QCOMPARE(heap.m_head, replacement);
    QVERIFY(heap.LinkCursor() == nullptr);
    QVERIFY(heap.ScanMin() == nullptr);
    QVERIFY(heap.ScanNode() == nullptr);
    // A released position does not wake up: the next steps start from a reset.
    QCOMPARE(heap.LinkStep(false), true);
    QCOMPARE(heap.MinScanStep(false), true);
    QCOMPARE(RootKeys(heap.m_head), QStringLiteral("-5"));
}

QTEST_GUILESS_MAIN(TestPrimitives)
#include "tst_primitives.moc"
