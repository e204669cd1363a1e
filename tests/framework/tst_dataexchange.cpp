/*
 * Checks how a dialog's edit boxes are exchanged with its integer members. The parser is first run
 * alone over a table of texts, then UpdateData(false) is checked for writing members into boxes,
 * and UpdateData(true) for reading them back with range checks, an error message and the return of
 * the focus. A failing save blocks in a modal message box, so a ModalAnswerer has to exist before
 * the call; its callback looks at the box and presses OK.
 */
#include "TestDialog.h"

#include "framework/App.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

namespace {

// A number too large for an int gets this message too, not the range one, as the 30-digit row of
// save_data() shows.
const QString IntegerMessage = QStringLiteral("Please enter an integer.");

// Each arg() fills the lowest marker still open, so low must come first: RangeMessage(1, 16) ends
// in "between 1 and 16."
QString RangeMessage(int low, int high)
{
    return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
}

// The cast yields null for a control that is not a line edit, and callers use the result at once,
// so id must name an edit box.
QLineEdit* Edit(CDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

} // namespace

class TestDataExchange : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void loadWritesDecimal();
    void save_data();
    void save();
    void notificationsDroppedDuringExchange();
};

void TestDataExchange::parse_data()
{
    // Where ok is false the value column is only filler, since parse() then expects the output to
    // be untouched.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "17" << true << 17;
    // Blanks and tabs are skipped here while the line feed row below is refused, so
    // QString::trimmed(), which strips both, would be too generous.
    QTest::newRow("blanks and tabs around") << " \t 12\t " << true << 12;
    QTest::newRow("plus sign") << "+5" << true << 5;
    QTest::newRow("minus sign") << "-1" << true << -1;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // 2147483648 does not fit an int, so the minimum is built from -2147483647 minus 1, which
    // stays in range at each step.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("leading zeros") << "007" << true << 7;
    // Together with the two limit rows above this pins the overflow check to a single step:
    // 2147483647 parses, 2147483648 is refused and not wrapped.
    QTest::newRow("one past int max") << "2147483648" << false << 0;
    QTest::newRow("one past int min") << "-2147483649" << false << 0;
    QTest::newRow("30 digits") << "123456789012345678901234567890" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12x" << false << 0;
    QTest::newRow("inner blank") << "1 2" << false << 0;
    QTest::newRow("blank after sign") << "- 5" << false << 0;
    QTest::newRow("sign only") << "+" << false << 0;
    QTest::newRow("two signs") << "+-5" << false << 0;
    QTest::newRow("hex") << "0x10" << false << 0;
    QTest::newRow("line feed around") << "\n5\n" << false << 0;
    QTest::newRow("decimal point") << "1.0" << false << 0;
    QTest::newRow("cyrillic word") << QString::fromUtf8("десять") << false << 0;
    QTest::newRow("cyrillic Ze for three") << QString::fromUtf8("1З") << false << 0;
    // Unicode counts these characters as decimal digits and QChar::isDigit() accepts them; this
    // row and the next hold the parser to ASCII 0 to 9.
    QTest::newRow("full-width digits") << QString::fromUtf8("１６") << false << 0;
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("١٢") << false << 0;
}

void TestDataExchange::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);

    // No row yields 4242, so finding it afterwards proves that a refused text such as "12x" leaves
    // the output argument alone.
    int parsed = 4242;
    QCOMPARE(ParseDialogInt(text, parsed), ok);
    QCOMPARE(parsed, ok ? value : 4242);
}

void TestDataExchange::loadWritesDecimal()
{
    TestDialog dialog;
    dialog.Create(); // OnInitDialog loads the members
    QCOMPARE(Edit(dialog, TestIds::Delay)->text(), QStringLiteral("500"));
    QCOMPARE(Edit(dialog, TestIds::Count)->text(), QStringLiteral("10"));

    // The load direction neither validates nor stops at a value out of range.
    dialog.m_delay = -3;
    // Saving would refuse both numbers, as the count ends at 16 and the delay starts at 0.
    dialog.m_count = 4000;
    QVERIFY(dialog.UpdateData(false));
    QCOMPARE(Edit(dialog, TestIds::Delay)->text(), QStringLiteral("-3"));
    QCOMPARE(Edit(dialog, TestIds::Count)->text(), QStringLiteral("4000"));
}

void TestDataExchange::save_data()
{
    QTest::addColumn<QString>("delayText");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QString>("message"); // empty: the exchange succeeds
    QTest::addColumn<int>("focusId");     // the edit box that gets the focus back
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("count");

    using namespace TestIds;
    // Success rows pair this with a focusId of 0, which save() never looks up because it returns
    // before the focus checks.
    const QString none;
    // Text that does not parse leaves the member at its starting 10, unlike a number that parses
    // but is out of range.
    QTest::newRow("count abc") << "500" << "abc" << IntegerMessage << Count << 500 << 10;
    QTest::newRow("count 12x") << "500" << "12x" << IntegerMessage << Count << 500 << 10;
    QTest::newRow("count empty") << "500" << "" << IntegerMessage << Count << 500 << 10;
    QTest::newRow("count blanks around") << "500" << " 12 " << none << 0 << 500 << 12;
    QTest::newRow("count plus sign") << "500" << "+5" << none << 0 << 500 << 5;
    QTest::newRow("count 30 digits") << "500" << "123456789012345678901234567890"
                                     << IntegerMessage << Count << 500 << 10;
    QTest::newRow("count cyrillic") << "500" << QString::fromUtf8("шесть") << IntegerMessage
                                    << Count << 500 << 10;
    QTest::newRow("count full-width") << "500" << QString::fromUtf8("１６") << IntegerMessage
                                      << Count << 500 << 10;
    // Stored before the range check, kept after it fails.
    QTest::newRow("count 17") << "500" << "17" << RangeMessage(1, 16) << Count << 500 << 17;
    QTest::newRow("count 0") << "500" << "0" << RangeMessage(1, 16) << Count << 500 << 0;
    QTest::newRow("delay tabs around") << "\t7\t" << "3" << none << 0 << 7 << 3;
    // The limits belong to the ranges: 0 is the lowest delay and 16 the highest count, and both
    // are accepted.
    QTest::newRow("delay 0 and 10000") << "0" << "16" << none << 0 << 0 << 16;
    QTest::newRow("delay 10001") << "10001" << "3" << RangeMessage(0, 10000) << Delay << 10001
                                 << 10;
    // The delay is exchanged first and the exchange stops at its failure: the
    // count's bad text raises no second message and its member is untouched.
    QTest::newRow("delay -1, count bad") << "-1" << "abc" << RangeMessage(0, 10000) << Delay
                                         << -1 << 10;
    QTest::newRow("both not numbers") << "x" << "y" << IntegerMessage << Delay << 500 << 10;
    // The delay is already stored as 250 when the count fails, so a failed save can leave the
    // members partly updated; nothing is rolled back.
    QTest::newRow("delay stored, count out of range") << "250" << "99" << RangeMessage(1, 16)
                                                      << Count << 250 << 99;
}

void TestDataExchange::save()
{
    QFETCH(QString, delayText);
    QFETCH(QString, countText);
    QFETCH(QString, message);
    QFETCH(int, focusId);
    QFETCH(int, delay);
    QFETCH(int, count);

    TestDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Starting on a control that is neither edit box makes any focus move by the exchange visible,
    // and its absence on success too.
    dialog.GetDlgItem(TestIds::Other)->setFocus();
    Edit(dialog, TestIds::Delay)->setText(delayText);
    Edit(dialog, TestIds::Count)->setText(countText);

    // Copies of what the box displayed, taken while it is open, because the checks run only after
    // UpdateData() has returned.
    struct Shown {
        QString text, title;
        QMessageBox::Icon icon;
        QWidget* owner;
    };
    QList<Shown> shown;
    ModalAnswerer answerer([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (!box)
            return;
        shown.append({box->text(), box->windowTitle(), box->icon(), box->parentWidget()});
        PressOk(box);
    });

    QCOMPARE(dialog.UpdateData(true), message.isEmpty());
    QCOMPARE(dialog.m_delay, delay);
    QCOMPARE(dialog.m_count, count);
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(TestIds::Other));
        return;
    }
    // QCOMPARE leaves the function on a mismatch, so the indexing below is reached only with
    // exactly one entry.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, message);
    QCOMPARE(shown[0].title, QStringLiteral("tst_dataexchange"));
    QCOMPARE(shown[0].title, AfxAppTitle());
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(shown[0].owner, &dialog);

    QLineEdit* edit = Edit(dialog, focusId);
    QTRY_COMPARE(dialog.focusWidget(), edit);
    // The refused text is selected as a whole, so the user's next typing replaces it.
    QCOMPARE(edit->selectedText(), edit->text());
    QCOMPARE(edit->text(), focusId == TestIds::Delay ? delayText : countText);
}

// While the exchange and its message box run, the dialog's notifications are
// dropped: the focus leaving the delay box for the message box, a click and a
// selection change. Afterwards they are delivered again.
void TestDataExchange::notificationsDroppedDuringExchange()
{
    TestDialog dialog;
    dialog.show();
    // QApplication::focusWidget() needs an active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* delay = Edit(dialog, TestIds::Delay);
    delay->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), delay);
    // Only the count is made invalid, so the message box opens while the delay box still has the
    // focus.
    Edit(dialog, TestIds::Count)->setText(QStringLiteral("abc"));

    bool boxWasActive = false;
    QPoint boxCentre, dialogCentre;
    ModalAnswerer answerer([&](QWidget* window) {
        boxWasActive = QTest::qWaitForWindowActive(window);
        boxCentre = window->frameGeometry().center();
        dialogCentre = dialog.frameGeometry().center();
        // click() and the emitted signal reach the dialog although the modal box would block real
        // input to it, so only the dialog itself can drop them.
        qobject_cast<QPushButton*>(dialog.GetDlgItem(TestIds::Other))->click();
        emit qobject_cast<QComboBox*>(dialog.GetDlgItem(TestIds::Combo))->activated(1);
        PressOk(window);
    });
    QVERIFY(!dialog.UpdateData(true));
    QCOMPARE(answerer.answered, 1);
    QVERIFY(boxWasActive); // so the delay box did lose the focus to it
    // Halving odd sizes may shift a centre by a pixel on each axis, hence the 2.
    QVERIFY((boxCentre - dialogCentre).manhattanLength() <= 2);
    QCOMPARE(dialog.killFocus, 0);
    QCOMPARE(dialog.clicks, 0);
    QCOMPARE(dialog.selChanges, 0);

    // The failed box has the focus back; leaving the delay box is noticed again.
    QTRY_COMPARE(QApplication::focusWidget(), dialog.GetDlgItem(TestIds::Count));
    delay->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), delay);
    dialog.GetDlgItem(TestIds::Other)->setFocus(Qt::TabFocusReason);
    // Entering the delay box just before added nothing; the 1 is this single departure from it.
    QCOMPARE(dialog.killFocus, 1);
    qobject_cast<QPushButton*>(dialog.GetDlgItem(TestIds::Other))->click();
    QCOMPARE(dialog.clicks, 1);
}

// A Q_OBJECT class defined in a source file needs its moc output included in that same file, after
// the class.
QTEST_MAIN(TestDataExchange)
#include "tst_dataexchange.moc"
