#include "heap/VisualVorant.h"

#include <QTest>

// The text written in a node's box: plain decimal, "-" for negatives, never a
// leading zero or a plus sign.
class TestKeyText : public QObject {
    Q_OBJECT

private slots:
    void examples_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0";
        QTest::newRow("one digit") << 7 << "7";
        QTest::newRow("round ten") << 10 << "10";
        QTest::newRow("two digits") << 45 << "45";
        QTest::newRow("largest") << 99 << "99";
        QTest::newRow("negative one digit") << -5 << "-5";
        QTest::newRow("negative round ten") << -10 << "-10";
        QTest::newRow("negative two digits") << -45 << "-45";
        QTest::newRow("smallest") << -99 << "-99";
    }

    void examples()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QCOMPARE(CVisualVorant::KeyText(key), text);
    }

    // Every key a heap can hold reads as its ordinary decimal form.
    void everyKeyIsDecimal()
    {
        for (int key = -99; key <= 99; ++key)
            QCOMPARE(CVisualVorant::KeyText(key), QString::number(key));
    }
};

QTEST_APPLESS_MAIN(TestKeyText)
#include "tst_keytext.moc"
