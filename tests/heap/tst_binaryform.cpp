// The binary form of a node count and the trees it stands for: a heap of n
// nodes has one tree of degree k for every 1 in n's binary form.
#include "heap/BinaryForm.h"

#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestBinaryForm)
#include "tst_binaryform.moc"
