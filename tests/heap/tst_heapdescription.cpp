// The picture in words: counts with their plural forms, orders and roots in
// list order, the minimum, the second list, in both languages.

#include "heap/HeapDescription.h"
#include "heap/HeapNotation.h"
#include "res/Translations.h"

#include <QCoreApplication>
#include <QtTest>

// Table-driven check of the sentence DescribeHeap returns: a row names a language and two root
// lists written as order:key, and describe() builds the lists and compares the whole text. A tree
// of order k holds 2^k nodes, so the expected node counts follow from the orders alone: 1:12 3:-63
// is 2 + 8 = 10 nodes.
class TestHeapDescription : public QObject
{
    Q_OBJECT
private slots:
    void describe_data();
    void describe();
};

void TestHeapDescription::describe_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral("-");
    QTest::newRow("ru empty") << "ru" << none << none << "Куча пуста";
    QTest::newRow("ru one node") << "ru"
                                 << "0:5" << none
                                 << "Куча из 1 узла: 1 дерево, степень 0; корень 5; минимум 5";
    QTest::newRow("ru ten nodes")
        << "ru"
        << "1:12 3:-63" << none
        << "Куча из 10 узлов: 2 дерева, степени 1 и 3; корни 12 и -63; минимум -63";
    QTest::newRow("ru three trees")
        << "ru"
        << "0:4 1:-2 2:9" << none
        << "Куча из 7 узлов: 3 дерева, степени 0, 1 и 2; корни 4, -2 и 9; минимум -2";
    // The Russian form follows the last digits, not the size: 21 = 1 + 4 + 16 takes узла as 1
    // does, while 7 and 10 take узлов. The minimum here is the key 0.
    QTest::newRow("ru 21 nodes")
        << "ru"
        << "0:1 2:0 4:7" << none
        << "Куча из 21 узла: 3 дерева, степени 0, 2 и 4; корни 1, 0 и 7; минимум 0";
    // Five trees need the third form, деревьев, after дерево for 1 and дерева for 2 to 4. Order 0
    // occurs twice and is listed twice: 1 + 1 + 2 + 4 + 8 = 16 nodes.
    QTest::newRow("ru five trees")
        << "ru"
        << "0:3 0:8 1:2 2:6 3:9" << none
        << "Куча из 16 узлов: 5 деревьев, степени 0, 0, 1, 2 и 3; корни 3, 8, 2, 6 и 9; "
           "минимум 2";
    QTest::newRow("ru second list")
        << "ru"
        << "1:12 3:-63"
        << "0:5"
        << "Куча из 10 узлов: 2 дерева, степени 1 и 3; корни 12 и -63; минимум -63; "
           "вторая куча из 1 узла: 1 дерево, степень 0; корень 5; минимум 5";
    // An empty main heap does not end the text: the second heap still follows, with a minimum of
    // its own.
    QTest::newRow("ru only second list")
        << "ru" << none << "0:1 1:3"
        << "Куча пуста; вторая куча из 3 узлов: 2 дерева, степени 0 и 1; корни 1 и 3; "
           "минимум 1";

    QTest::newRow("en empty") << "en" << none << none << "The heap is empty";
    QTest::newRow("en one node") << "en"
                                 << "0:5" << none
                                 << "A heap of 1 node: 1 tree, degree 0; root 5; minimum 5";
    QTest::newRow("en three trees")
        << "en"
        << "0:4 1:-2 2:9" << none
        << "A heap of 7 nodes: 3 trees, degrees 0, 1 and 2; roots 4, -2 and 9; minimum -2";
    QTest::newRow("en second list")
        << "en"
        << "1:12 3:-63"
        << "0:5 1:7"
        << "A heap of 10 nodes: 2 trees, degrees 1 and 3; roots 12 and -63; minimum -63; "
           "a second heap of 3 nodes: 2 trees, degrees 0 and 1; roots 5 and 7; minimum 5";
}

void TestHeapDescription::describe()
{
    QFETCH(QString, lang);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, expected);

    // Must precede DescribeHeap, whose text depends on the language; a failure ends the row here.
    QVERIFY(InstallTranslations(lang));
    CVisualVorant heap;
    heap.m_head = MakeList(heap, main);
    heap.m_second = MakeList(heap, second);
    QCOMPARE(DescribeHeap(heap), expected);
}

QTEST_GUILESS_MAIN(TestHeapDescription)

#include "tst_heapdescription.moc"
