// The strip's one-line text: whole when it fits, cut with "…" at its end when
// not, and read out whole by assistive technology.
#include "framework/DialogUnits.h"
#include "framework/ElidedLabel.h"

#include <QAccessible>
#include <QtTest>

namespace {

const QString kSentence = QStringLiteral("Два дерева степени 1: ключ 12 больше 9, дерево с корнем 12 подвешено под 9; "
                                         "получилось дерево степени 2.");

} // namespace

class TestElidedLabel : public QObject {
    Q_OBJECT

private slots:
    void elision_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("elided");
        QTest::addColumn<QString>("note"); // after the "…"
        const int whole = QFontMetrics(DialogFont()).horizontalAdvance(kSentence);
        const QString note = QStringLiteral(" (журнал: Ctrl+L)");
        QTest::newRow("strip width") << DialogUnits(DialogFont()).ToPixelsX(570) << false << QString();
        QTest::newRow("exact width") << whole << false << QString();
        QTest::newRow("one pixel short") << whole - 1 << true << QString();
        QTest::newRow("half") << whole / 2 << true << QString();
        QTest::newRow("a few letters") << 40 << true << QString();
        QTest::newRow("note, exact width: no note") << whole << false << note;
        QTest::newRow("note, one pixel short") << whole - 1 << true << note;
        QTest::newRow("note, half") << whole / 2 << true << note;
        QTest::newRow("note, no room for it") << 40 << true << note;
    }

    void elision()
    {
        QFETCH(int, width);
        QFETCH(bool, elided);
        QFETCH(QString, note);
        ElidedLabel label;
        label.setText(kSentence);
        label.SetOverflowNote(note);
        label.resize(width, label.sizeHint().height());
        QString shown = label.ShownText();
        if (!elided) {
            QCOMPARE(shown, kSentence);
            return;
        }
        const bool noted = !note.isEmpty() && width > QFontMetrics(label.font()).horizontalAdvance(note) + 40;
        QCOMPARE(shown.endsWith(note) && !note.isEmpty(), noted);
        if (noted)
            shown.chop(note.size());
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(kSentence.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() > 1);
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.ShownText()) <= width);
        // Whatever is shown, the whole text stays the label's text and name.
        QCOMPARE(label.Text(), kSentence);
        QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), kSentence);
    }

    // Drawn in the dialog font, on one line: nothing below the first line's height.
    void oneLineInDialogFont()
    {
        ElidedLabel label;
        QCOMPARE(label.font(), DialogFont());
        label.setText(QStringLiteral("первая\nвторая"));
        QCOMPARE(label.Text(), QStringLiteral("первая вторая"));
        QCOMPARE(label.sizeHint().height(), QFontMetrics(DialogFont()).height());
    }

    // The name follows every new text. (The NameChanged announcement itself
    // reaches a screen reader only where the platform's accessibility is
    // active, which the offscreen platform never is.)
    void accessibleNameFollowsText()
    {
        ElidedLabel label;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        label.setText(QStringLiteral("Шаг 1 из 3."));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Шаг 1 из 3."));
        label.setText(QStringLiteral("Шаг 2 из 3."));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Шаг 2 из 3."));

        label.setAccessibleName(QStringLiteral("Пояснение"));
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Пояснение"));
    }
};

QTEST_MAIN(TestElidedLabel)
#include "tst_elidedlabel.moc"
