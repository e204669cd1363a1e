// The two warnings: their content, focus, placement and every way of closing.
// The main window's validation messages: as first built, in English, under
// the framework's caption with one "OK", also with Qt's catalogue installed.

#include "DialogProbe.h"
#include "app/MainWindowFixture.h"
#include "dialogs/DelMis.h"
#include "dialogs/Mistake.h"
#include "framework/App.h"
#include "res/Translations.h"
#include "support/ModalWatcher.h"

#include <QAbstractButton>
#include <QLibraryInfo>
#include <QtTest>
#include <memory>

namespace {
// Any name other than "CMistake" gives a CDelMis, so a third warning needs its own branch here as
// well as its rows.
std::unique_ptr<CDialog> MakeWarning(const QString& which)
{
    if (which == QLatin1String("CMistake"))
        return std::make_unique<CMistake>();
    return std::make_unique<CDelMis>();
}
} // namespace

// Qt Test runs each test slot once per row of the _data slot named after it. QFETCH finds a value
// by its column name and type, so both must match in the two slots.
class TestWarnings : public QObject {
    Q_OBJECT
private slots:
    void content_data();
    void content();
    void closing_data();
    void closing();
    void mainWindowValidationUnderQtCatalogue_data();
    void mainWindowValidationUnderQtCatalogue();
};

void TestWarnings::content_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("heap full") << "CMistake" << "Превышение размера кучи"
                               << "Внимание! Из-за ограниченности размера окна добавление "
                                  "элемента в кучу невозможно.";
    QTest::newRow("heap empty") << "CDelMis" << "Ошибка удаления"
                                << "Внимание! Невозможно удалить элемент из пустой кучи.";
}

void TestWarnings::content()
{
    QFETCH(QString, which);
    QFETCH(QString, caption);
    QFETCH(QString, sentence);

    std::unique_ptr<CDialog> d = MakeWarning(which);
    // Create() alone builds the controls to inspect; DoModal() would block here until the dialog
    // closed.
    d->Create();
    QCOMPARE(d->windowTitle(), caption);
    // Comparing whole lists also catches a surplus: a second label, even an empty one, would fail
    // against this one-element list.
    QCOMPARE(DialogProbe::LabelTexts(d.get()), QStringList{sentence});
    QCOMPARE(DialogProbe::PixmapSizes(d.get()), QList<QSize>{QSize(32, 32)});
    auto* ok = qobject_cast<QPushButton*>(d->GetDlgItem(IDOK));
    // A failed QVERIFY returns from the slot, so ok is not dereferenced when the cast gives null.
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(d->findChildren<QPushButton*>().size(), 1);
}

void TestWarnings::closing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // Two dialogs by four ways of closing make eight rows. OK and Enter must end DoModal() with 1,
    // Esc and the close box with 2.
    for (const char* which : {"CMistake", "CDelMis"}) {
        QTest::addRow("%s, OK", which) << which << "OK" << 1;
        QTest::addRow("%s, Enter", which) << which << "Enter" << 1;
        QTest::addRow("%s, Esc", which) << which << "Esc" << 2;
        QTest::addRow("%s, close box", which) << which << "close box" << 2;
    }
}

void TestWarnings::closing()
{
    QFETCH(QString, which);
    QFETCH(QString, how);
    QFETCH(int, result);

    MainWindow w;
    CWinApp app;
    app.SetMainWindow(w.dlg.get());
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));

    bool centred = false;
    QWidget* focused = nullptr;
    std::unique_ptr<CDialog> d = MakeWarning(which);
    // Has to exist before DoModal() blocks, because the lambda runs while the dialog is open. It
    // stores what it sees in the locals above, which are checked once DoModal() has returned.
    ModalWatcher watcher([&](QDialog* shown) {
        (void)QTest::qWaitForWindowExposed(shown);
        centred = DialogProbe::CentredOver(shown, w.dlg.get());
        // Focus may arrive later than exposure, so this keeps processing events until some widget
        // has it.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focused = QApplication::focusWidget();
        // Comes last, since placement and focus can only be read while the dialog is still up.
        DialogProbe::CloseBy(shown, how, qobject_cast<QPushButton*>(d->GetDlgItem(IDOK)));
    });
    QCOMPARE(d->DoModal(), result);
    QCOMPARE(watcher.Count(), 1);
    QVERIFY(centred);
    QCOMPARE(focused, d->GetDlgItem(IDOK));
    app.SetMainWindow(nullptr);
}

void TestWarnings::mainWindowValidationUnderQtCatalogue_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("commit"); // the button that takes the box's value
    QTest::addColumn<QString>("message");
    QTest::newRow("node count 0, Случайная")
        << int(Res::IDC_COUNT) << "0" << int(Res::IDC_RANDOM)
        << "Please enter an integer between 1 and 16.";
    QTest::newRow("delay 99999, its Ok")
        << int(Res::IDC_DELAY) << "99999" << int(Res::IDC_DELAY_OK)
        << "Please enter an integer between 0 and 10000.";
    // Text that is no number gets the message without a range, unlike "0" and "99999", which parse
    // but lie outside theirs.
    QTest::newRow("node count not a number, Ok")
        << int(Res::IDC_COUNT) << "abc" << int(Res::IDC_START) << "Please enter an integer.";
}

void TestWarnings::mainWindowValidationUnderQtCatalogue()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(int, commit);
    QFETCH(QString, message);

    const QString qtCatalogue = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                QStringLiteral("/qtbase_ru.qm");
    // Without the catalogue, English messages would prove nothing, so the row is skipped instead
    // of passing.
    if (!QFileInfo::exists(qtCatalogue))
        QSKIP(qPrintable(QStringLiteral("Qt's Russian catalogue %1 is not installed "
                                        "(Debian: qt6-translations-l10n)")
                             .arg(qtCatalogue)));
    // Russian as the program installs it, Qt's catalogue with it; afterwards
    // no catalogue, as the other tests expect.
    QVERIFY(InstallTranslations(QStringLiteral("ru")));
    // Runs on every way out, including the early return of a failed check. It is declared before
    // the main window, so the window is destroyed first and the catalogue removed after it.
    const auto removed = qScopeGuard([] { InstallTranslations(QString()); });
    // Proves the catalogue is in force: without it translate() would hand back "Cancel".
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    QStringList buttons;
    ModalWatcher watcher;
    // Reads the captions while the box is open. A modal that is no QMessageBox leaves the list
    // empty, and the comparison with "OK" below fails.
    watcher.inspect = [&](QWidget* modal) {
        if (auto* shown = qobject_cast<QMessageBox*>(modal))
            for (const QAbstractButton* button : shown->buttons())
                buttons << button->text();
    };
    w.Type(box, typed);
    w.Click(commit);
    // Waits for the box while events run, and guards the first() calls below, which need a
    // non-empty list.
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.texts.first(), message);
    // The framework's caption: the executable's name ("vorant" in the
    // program), not the main window's own caption as feature messages have.
    QCOMPARE(watcher.titles.first(), AfxAppTitle());
    // Keeps the caption check meaningful: it would say little if both names were the same.
    QVERIFY(watcher.titles.first() != w.dlg->windowTitle());
    QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
    QVERIFY(w.dlg->isVisible());
}

// Supplies a main() with the QApplication that widgets need. The .moc include follows because the
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestWarnings)
#include "tst_warnings.moc"
