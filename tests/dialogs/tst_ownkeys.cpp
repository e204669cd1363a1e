// The own keys dialog run modally over an owner, as the main window runs it:
// what OK gives for good boxes, how a bad box is refused (its message, the
// focus back in that box with the bad part selected, the dialog still open),
// and that closing without OK gives nothing. The messages are captioned
// with the caption of the window the dialog is run over.
#include "DialogProbe.h"
#include "dialogs/OwnKeys.h"
#include "framework/App.h"
#include "res/Resources.h"
#include "support/ModalWatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// Decodes a UTF-8 literal, for texts with Cyrillic letters or the typographic minus sign.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// The order matters: RunDialog puts texts[i] into Boxes[i], so each row lists heap, insert key and
// second heap in this order.
const int Boxes[] = {Res::IDC_OWN_HEAP, Res::IDC_OWN_INSERT, Res::IDC_OWN_SECOND};

// "-" for nothing, else the keys with single blanks.
QString Text(const std::optional<std::vector<int>>& keys)
{
    // An unset optional gives "-" while a set but empty list would give "". The two stay distinct,
    // so a row expecting "-" fails if the dialog hands back an empty list.
    if (!keys)
        return QStringLiteral("-");
    QStringList parts;
    for (int key : *keys)
        parts << QString::number(key);
    return parts.join(QLatin1Char(' '));
}

// A negative key cannot be mistaken for nothing: -5 gives "-5", an unset key just "-".
QString Text(const std::optional<int>& key)
{
    return key ? QString::number(*key) : QStringLiteral("-");
}

// Both ends are included: Numbers(11, 16) gives "11 12 13 14 15 16", six keys.
QString Numbers(int from, int to)
{
    QStringList parts;
    for (int i = from; i <= to; ++i)
        parts << QString::number(i);
    return parts.join(QLatin1Char(' '));
}

// What one modal run showed.
struct Run {
    int result = 0;
    bool centred = false;
    QWidget* firstFocus = nullptr;
    QStringList messages;
    QStringList messageCaptions; // one per message, in order
    // After the first message box: where the focus is and what it selects.
    QWidget* focusAfter = nullptr;
    QString selectedAfter;
    // -1 is also what QLineEdit::selectionStart() returns when nothing is selected.
    int selectionStartAfter = -1;
};

// Opens the dialog with DoModal, fills the three boxes, closes it `how`
// (DialogProbe::CloseBy). When a message box refuses the input, notes the focus
// and selection once the dialog is back, then closes it with Esc.
Run RunDialog(COwnKeysDlg& dialog, QWidget* owner, const QStringList& texts, const QString& how)
{
    Run run;
    int shown = 0;
    ModalWatcher watcher([&](QDialog* window) {
        if (window != &dialog)
            return;
        if (shown++ > 0) {
            QTRY_VERIFY(QApplication::focusWidget() != nullptr);
            run.focusAfter = QApplication::focusWidget();
            if (auto* edit = qobject_cast<QLineEdit*>(run.focusAfter)) {
                run.selectedAfter = edit->selectedText();
                run.selectionStartAfter = edit->selectionStart();
            }
            DialogProbe::CloseBy(window, QStringLiteral("Esc"), nullptr);
            return;
        }
        (void)QTest::qWaitForWindowActive(window);
        run.centred = DialogProbe::CentredOver(window, owner);
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        run.firstFocus = QApplication::focusWidget();
        for (int i = 0; i < 3; ++i)
            QVERIFY(UserInput::Fill(qobject_cast<QLineEdit*>(dialog.GetDlgItem(Boxes[i])), texts.value(i)));
        QPushButton* button = qobject_cast<QPushButton*>(
            dialog.GetDlgItem(how == QLatin1String("Отмена") ? IDCANCEL : IDOK));
        // Queued: a message box that OK opens is answered by the watcher's next
        // tick, which cannot come while this call is still running.
        QTimer::singleShot(0, window, [window, how, button] {
            DialogProbe::CloseBy(window,
                                 how == QLatin1String("Отмена") ? QStringLiteral("OK") : how,
                                 button);
        });
    });
    run.result = dialog.DoModal();
    for (int i = 0; i < watcher.Count(); ++i) {
        if (watcher.texts[i].isEmpty())
            continue;
        run.messages << watcher.texts[i];
        run.messageCaptions << watcher.titles[i];
    }
    return run;
}

} // namespace

// Each test row gets a new application object and owner from init(). RunDialog does the typing and
// closing, and the tests compare the Run it returns and the three optional results left in the
// dialog.
class TestOwnKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void labelsFit();
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void closedWithoutOk_data();
    void closedWithoutOk();

private:
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<QWidget> m_owner;
};

void TestOwnKeys::init()
{
    m_app = std::make_unique<CWinApp>();
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(100, 100, 900, 600);
    // The caption of the main window the dialog is run over.
    m_owner->setWindowTitle(U("Визуализатор операций с биномиальными кучами"));
    m_owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_owner.get()));
    m_app->SetMainWindow(m_owner.get());
}

void TestOwnKeys::cleanup()
{
    // Undone in the reverse order of init(): the application object lets go of the owner before
    // the owner is deleted, and goes last itself.
    m_app->SetMainWindow(nullptr);
    m_owner.reset();
    m_app.reset();
}

// Every label shows whole in the dialog's font: one line for the box labels,
// the hint within its two lines.
void TestOwnKeys::labelsFit()
{
    COwnKeysDlg dialog(0);
    dialog.Create();
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // One label for each of the three boxes and one for the hint. The count keeps the loop from
    // passing with no labels.
    QCOMPARE(labels.size(), 4);
    for (const QLabel* label : labels) {
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(label->text()));
        // The colon marks a box label. The height check alone would accept a text wrapped onto a
        // second line in a tall label, so the width of the whole text is checked too.
        if (label->text().endsWith(QLatin1Char(':')))
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
    }
}

void TestOwnKeys::accepted_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("second");

    // The insert key is typed with U+2212 instead of the ASCII hyphen and must still be read as
    // -5. The last box separates its keys with a comma and a blank.
    QTest::newRow("all three, Enter")
        << QStringList{"3 1 2", U("\u22125"), "7, 8"} << 10 << "Enter" << "3 1 2" << "-5" << "7 8";
    // Covers the other separators, semicolon and tab, and an explicit plus sign.
    QTest::newRow("all three, OK button")
        << QStringList{"3;1;2", "+5", "7\t8"} << 10 << "OK" << "3 1 2" << "5" << "7 8";
    // A full heap of 16 does not stop the dialog from accepting an insert key; blanks around the
    // key are ignored.
    QTest::newRow("insert key only") << QStringList{"", " 42 ", ""} << 16 << "Enter" << "-" << "42" << "-";
    QTest::newRow("nothing typed") << QStringList{"", " ", ""} << 5 << "Enter" << "-" << "-" << "-";
    // The typed heap replaces the one shown in the count: 10 + 6 = 16 is allowed, whereas counting
    // the 16 shown would give 22.
    QTest::newRow("typed heap of 10 and 6 more: 16, the heap shown not counted")
        << QStringList{Numbers(1, 10), "", Numbers(11, 16)} << 16 << "Enter" << Numbers(1, 10) << "-"
        << Numbers(11, 16);
    // With no heap typed the shown one counts: 10 + 6 = 16, exactly the limit.
    QTest::newRow("heap shown of 10 and 6 more: 16")
        << QStringList{"", "", Numbers(11, 16)} << 10 << "Enter" << "-" << "-" << Numbers(11, 16);
}

void TestOwnKeys::accepted()
{
    QFETCH(QStringList, texts);
    QFETCH(int, shownCount);
    QFETCH(QString, how);
    QFETCH(QString, heap);
    QFETCH(QString, insert);
    QFETCH(QString, second);

    COwnKeysDlg dialog(shownCount);
    const Run run = RunDialog(dialog, m_owner.get(), texts, how);
    QCOMPARE(run.result, IDOK);
    QVERIFY(run.messages.isEmpty());
    QVERIFY(run.centred);
    QCOMPARE(run.firstFocus, dialog.GetDlgItem(Res::IDC_OWN_HEAP));
    QCOMPARE(Text(dialog.heapKeys), heap);
    QCOMPARE(Text(dialog.insertKey), insert);
    QCOMPARE(Text(dialog.secondKeys), second);
}

void TestOwnKeys::refused_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("selectionStart");

    const QString tooBig = U("Узлов в двух кучах вместе: %1 + %2 = %3, а можно не больше 16. "
                             "Уберите лишние ключи из второй кучи.");
    QTest::newRow("heap: not an integer")
        << QStringList{"1 abc 3", "", ""} << 0 << int(Res::IDC_OWN_HEAP)
        << U("«abc» — не целое число; ключи — целые числа от -99 до 99.") << "abc" << 2;
    QTest::newRow("heap: 17 keys")
        << QStringList{Numbers(1, 17), "", ""} << 0 << int(Res::IDC_OWN_HEAP)
        << U("Слишком много ключей: 17; в куче не больше 16 узлов.") << "17" << 39;
    QTest::newRow("insert: out of range; the later bad box waits")
        << QStringList{"1 2", "100", "x"} << 0 << int(Res::IDC_OWN_INSERT)
        << U("«100» вне диапазона: ключи — целые числа от -99 до 99.") << "100" << 0;
    QTest::newRow("insert: two keys")
        << QStringList{"", "5 6", ""} << 3 << int(Res::IDC_OWN_INSERT)
        << U("Слишком много ключей: 2; нужен один ключ — целое число от -99 до 99.") << "6" << 2;
    QTest::newRow("second: Cyrillic")
        << QStringList{"", "", U("1 два")} << 3 << int(Res::IDC_OWN_SECOND)
        << U("«два» — не целое число; ключи — целые числа от -99 до 99.") << U("два") << 2;
    QTest::newRow("second too big for the heap shown")
        << QStringList{"", "", "1 2 3 4 5"} << 12 << int(Res::IDC_OWN_SECOND)
        << tooBig.arg(12).arg(5).arg(17) << "5" << 8;
    QTest::newRow("second too big for the typed heap")
        << QStringList{Numbers(1, 10), "", Numbers(11, 17)} << 0 << int(Res::IDC_OWN_SECOND)
        << tooBig.arg(10).arg(7).arg(17) << "17" << 18;
    QTest::newRow("second with a full heap shown: all of it selected")
        << QStringList{"", "", " 1 2"} << 16 << int(Res::IDC_OWN_SECOND)
        << tooBig.arg(16).arg(2).arg(18) << "1 2" << 1;
}

void TestOwnKeys::refused()
{
    QFETCH(QStringList, texts);
    QFETCH(int, shownCount);
    QFETCH(int, box);
    QFETCH(QString, message);
    QFETCH(QString, selected);
    QFETCH(int, selectionStart);

    COwnKeysDlg dialog(shownCount);
    const Run run = RunDialog(dialog, m_owner.get(), texts, QStringLiteral("Enter"));
    QCOMPARE(run.messages, QStringList{message});
    // A message of the main window's feature: its caption, not the framework's
    // title of the main window's own validation messages.
    QCOMPARE(run.messageCaptions, QStringList{m_owner->windowTitle()});
    QCOMPARE(run.focusAfter, dialog.GetDlgItem(box));
    QCOMPARE(run.selectedAfter, selected);
    QCOMPARE(run.selectionStartAfter, selectionStart);
    // Still open after the message: closed by Esc, with nothing given.
    QCOMPARE(run.result, IDCANCEL);
    QVERIFY(!dialog.heapKeys && !dialog.insertKey && !dialog.secondKeys);
}

void TestOwnKeys::closedWithoutOk_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Отмена") << U("Отмена");
    QTest::newRow("close box") << "close box";
}

void TestOwnKeys::closedWithoutOk()
{
    QFETCH(QString, how);
    COwnKeysDlg dialog(4);
    // All three boxes hold good input, so the empty results below come from the way of closing and
    // not from a refusal.
    const Run run = RunDialog(dialog, m_owner.get(), {"1 2 3", "4", "5 6"}, how);
    QCOMPARE(run.result, IDCANCEL);
    QVERIFY(run.messages.isEmpty());
    QVERIFY(!dialog.heapKeys && !dialog.insertKey && !dialog.secondKeys);
}

QTEST_MAIN(TestOwnKeys)
#include "tst_ownkeys.moc"
