// Help and About: their texts and illustrations, nesting over the main window,
// focus, and every way of closing.

#include "DialogProbe.h"
#include "app/MainWindowFixture.h"
#include "dialogs/About.h"
#include "dialogs/AboutHelp.h"
#include "framework/App.h"
#include "support/ModalWatcher.h"

#include <QGroupBox>
#include <QtTest>
#include <memory>

namespace {
// Expected as one whole label text, so a change to the wording or the version shown in About has
// to be made here too. aboutContent, nestingMainHelpAbout and aboutFromEverySource all compare
// with it.
const QString kAboutText = QStringLiteral("Визуализатор операций с биномиальной кучей. Версия 1.1");
}

// The content tests call Create() and read the child widgets directly. The others open a dialog
// modally, which blocks the test, so everything done to the dialog happens in a ModalWatcher
// callback set up before the call that opens it. A slot ending in _data fills the table for the
// slot of the same name, which Qt Test then runs once per row.
class TestHelpAbout : public QObject {
    Q_OBJECT
private slots:
    void helpTextsVerbatim();
    void illustrationsAtTheirOwnSize();
    void aboutContent();
    void nestingMainHelpAbout();
    void aboutFromEverySource_data();
    void aboutFromEverySource();
    void closing_data();
    void closing();
};

void TestHelpAbout::helpTextsVerbatim()
{
    CAboutHelp help;
    // Create() is enough to read texts here; the dialog is not shown in this test.
    help.Create();
    QCOMPARE(help.windowTitle(), QStringLiteral("Помощь"));
    const QStringList texts = DialogProbe::LabelTexts(&help);
    const QStringList expected = {
        QStringLiteral("Эта процедура ищет вершину с минимальным ключом в биномиальной куче. При "
                       "этом рассматриваются только вершины деревьев, а не все элементы кучи."),
        QStringLiteral("Эта процедура разделяется на три этапа: \n"
                       "     1. Поиск минимума.\n"
                       "     2. Собственно удаление минимума, в результате которого получаются "
                       "две кучи.\n"
                       "     3. Объединение получившихся куч."),
        QStringLiteral("Эта операция объединяет данную кучу со случайной кучей, состоящей из "
                       "одного элемента."),
        QStringLiteral("Эта процедура создаёт две случайные кучи и объединяет их, в результате "
                       "чего образуется новая куча, состоящая из двух наборов деревьев исходных "
                       "куч."),
        QStringLiteral("Удаление минимума заключается в вырезании вершины дерева. При этом "
                       "дерево распадается на набор деревьев, которые образуют вторую кучу. "
                       "Далее получившиеся кучи объединяются."),
        QStringLiteral(" Далее в получившейся куче деревья с одинаковыми степенями вершин "
                       "склеиваются в одно до тех пор, пока таких деревьев не останется."),
    };
    // contains() compares whole strings, so line breaks, the indents of the numbered steps and the
    // leading blank of the last text all count. The order of the labels does not matter. On
    // failure the first 40 characters name the missing text.
    for (const QString& text : expected)
        QVERIFY2(texts.contains(text), qPrintable(text.left(40)));
    // With each expected text found above, equal counts rule out an additional non-empty label.
    QCOMPARE(texts.size(), expected.size());
    QStringList titles;
    for (const QGroupBox* box : help.findChildren<QGroupBox*>())
        titles << box->title();
    // Only the presence of these five titles is checked; a further group box would not fail the
    // test.
    for (const char* title : {"Операции", "Поиск минимума", "Удаление минимума", "Вставка элемента",
                              "Объединение куч"})
        QVERIFY2(titles.contains(QString::fromUtf8(title)), title);
}

void TestHelpAbout::illustrationsAtTheirOwnSize()
{
    CAboutHelp help;
    help.Create();
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QList<QSize> sizes = DialogProbe::PixmapSizes(&help);
    // The order in which findChildren returns the labels is not part of the test, so the sizes are
    // sorted by width: 291 comes before 539. QSize has no operator<, hence the lambda.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, (QList<QSize>{QSize(291, 86), QSize(539, 136)}));
    for (const QLabel* label : help.findChildren<QLabel*>()) {
        if (label->pixmap().isNull())
            continue;
        // Shown whole: the control is at least as large and lies inside the window.
        QVERIFY(label->width() >= label->pixmap().width());
        QVERIFY(label->height() >= label->pixmap().height());
        // geometry() is relative to the label's parent, so this comparison with the dialog's own
        // rect relies on the picture labels being direct children of the dialog.
        QVERIFY(help.rect().contains(label->geometry()));
    }
}

void TestHelpAbout::aboutContent()
{
    CAbout about;
    about.Create();
    QCOMPARE(about.windowTitle(), QStringLiteral("О программе"));
    // Comparing with a one-element list also proves that About has no second label with text;
    // LabelTexts leaves out labels without any, such as one that only holds a picture.
    QCOMPARE(DialogProbe::LabelTexts(&about), QStringList{kAboutText});
    QCOMPARE(DialogProbe::PixmapSizes(&about), QList<QSize>{QSize(32, 32)});
    // As the default button it takes Enter for the whole dialog.
    QVERIFY(qobject_cast<QPushButton*>(about.GetDlgItem(IDOK))->isDefault());
}

void TestHelpAbout::nestingMainHelpAbout()
{
    MainWindow w;
    CWinApp app;
    // Set before Help is opened, since the callback below expects Help centred over this window.
    app.SetMainWindow(w.dlg.get());
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));

    // Each step that works adds its entry, and the list is compared once the dialogs have closed.
    // A failed step is then visible as a gap, and the callback still runs on to the click that
    // closes Help instead of leaving it open.
    QStringList seen;
    ModalWatcher outer([&](QDialog* help) {
        (void)QTest::qWaitForWindowExposed(help);
        if (DialogProbe::CentredOver(help, w.dlg.get()))
            seen << "help centred";
        QPushButton* exit = DialogProbe::ButtonWithText(help, QStringLiteral("Выход"));
        QPushButton* about = DialogProbe::ButtonWithText(help, QStringLiteral("О программе"));
        // Focus may arrive only after further events, so this waits instead of checking once.
        if (QTest::qWaitFor([&] { return QApplication::focusWidget() == exit; }))
            seen << "exit focused";
        UserInput::Key(help, Qt::Key_Tab);
        if (QApplication::focusWidget() == about)
            seen << "tab to about";
        // A second Tab has to return to the first button, which shows that these two are the only
        // tab stops.
        UserInput::Key(help, Qt::Key_Tab);
        if (QApplication::focusWidget() == exit)
            seen << "tab back";

        // About opens from inside the outer callback, which is still running, so it needs a
        // watcher of its own. It must exist before the click, because the click returns only after
        // About has closed.
        ModalWatcher inner([&](QDialog* shown) {
            (void)QTest::qWaitForWindowExposed(shown);
            if (DialogProbe::CentredOver(shown, help))
                seen << "about centred over help";
            if (DialogProbe::LabelTexts(shown) == QStringList{kAboutText})
                seen << "about text";
            shown->reject();
        });
        UserInput::Click(about);
        // Reached after About is gone: exactly one dialog was seen, and closing it must not have
        // closed Help as well.
        if (inner.Count() == 1 && help->isVisible())
            seen << "back in help";
        UserInput::Click(exit);
    });
    w.Click(Res::IDC_HELP_BUTTON);
    QCOMPARE(outer.Count(), 1);
    QCOMPARE(outer.titles.first(), QStringLiteral("Помощь"));
    QCOMPARE(seen, (QStringList{"help centred", "exit focused", "tab to about", "tab back",
                                "about centred over help", "about text", "back in help"}));
    QVERIFY(w.dlg->isVisible());
    // Takes the window's pointer back before the locals are destroyed; app goes first, then w with
    // the window.
    app.SetMainWindow(nullptr);
}

void TestHelpAbout::aboutFromEverySource_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("main window button") << "button";
    QTest::newRow("window menu") << "menu";
    QTest::newRow("Help window button") << "help";
}

void TestHelpAbout::aboutFromEverySource()
{
    QFETCH(QString, source);
    MainWindow w;
    CWinApp app;
    app.SetMainWindow(w.dlg.get());
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));

    // Collects one entry per opened About, so the final comparison checks the number of openings
    // as well as title and text.
    QStringList aboutTexts;
    auto closeAbout = [&](QDialog* shown) {
        aboutTexts << shown->windowTitle() + QLatin1Char('|') + DialogProbe::LabelTexts(shown).join(QString());
        shown->reject();
    };
    // Here two modal dialogs are nested: the inner watcher closes About, then Help is rejected so
    // that the click on the main window's button can return.
    if (source == QLatin1String("help")) {
        ModalWatcher outer([&](QDialog* help) {
            ModalWatcher inner(closeAbout);
            UserInput::Click(DialogProbe::ButtonWithText(help, QStringLiteral("О программе")));
            help->reject();
        });
        w.Click(Res::IDC_HELP_BUTTON);
    } else {
        ModalWatcher watcher(closeAbout);
        if (source == QLatin1String("button"))
            w.Click(Res::IDC_ABOUT);
        else
            w.dlg->SendSysCommand(Res::IDM_ABOUTBOX);
    }
    // The part before the bar is the title, the rest the joined label texts.
    QCOMPARE(aboutTexts, QStringList{QStringLiteral("О программе|") + kAboutText});
    app.SetMainWindow(nullptr);
}

void TestHelpAbout::closing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Gives eight rows, four ways for each dialog. 1 is the value of IDOK and 2 that of IDCANCEL,
    // so Esc and the close box must both count as cancelling.
    for (const char* which : {"Help", "About"}) {
        QTest::addRow("%s, button", which) << which << "OK" << 1;
        QTest::addRow("%s, Enter", which) << which << "Enter" << 1;
        QTest::addRow("%s, Esc", which) << which << "Esc" << 2;
        QTest::addRow("%s, close box", which) << which << "close box" << 2;
    }
}

void TestHelpAbout::closing()
{
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(int, result);

    std::unique_ptr<CDialog> d;
    if (which == QLatin1String("Help"))
        d = std::make_unique<CAboutHelp>();
    else
        d = std::make_unique<CAbout>();
    ModalWatcher watcher([&](QDialog* shown) {
        (void)QTest::qWaitForWindowExposed(shown);
        // Wait for the focus before sending keys, so that Enter and Esc are tried with the IDOK
        // button focused.
        QTRY_VERIFY(QApplication::focusWidget() == d->GetDlgItem(IDOK));
        // The "OK" way clicks the button with the id IDOK, whatever its caption says.
        DialogProbe::CloseBy(shown, how, qobject_cast<QPushButton*>(d->GetDlgItem(IDOK)));
    });
    QCOMPARE(d->DoModal(), result);
    QCOMPARE(watcher.Count(), 1);
}

// Supplies main(). The class is declared in a .cpp file, so the moc output for Q_OBJECT has to be
// included after it.
QTEST_MAIN(TestHelpAbout)
#include "tst_helpabout.moc"
