// The two warnings: their content, focus, placement and every way of closing.

#include "DialogProbe.h"
#include "app/MainWindowFixture.h"
#include "dialogs/DelMis.h"
#include "dialogs/Mistake.h"
#include "framework/App.h"
#include "support/ModalWatcher.h"

#include <QtTest>
#include <memory>

namespace {
// Any name other than "CMistake" gives a CDelMis, so a misspelt name in a row would test the wrong
// warning instead of failing here.
std::unique_ptr<CDialog> MakeWarning(const QString& which)
{
    if (which == QLatin1String("CMistake"))
        return std::make_unique<CMistake>();
    return std::make_unique<CDelMis>();
}
} // namespace

// content() reads a warning that was only created, while closing() runs it modally over the main
// window. Both build the dialog by name through MakeWarning.
class TestWarnings : public QObject {
    Q_OBJECT
private slots:
    void content_data();
    void content();
    void closing_data();
    void closing();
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
    d->Create();
    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE(DialogProbe::LabelTexts(d.get()), QStringList{sentence});
    QCOMPARE(DialogProbe::PixmapSizes(d.get()), QList<QSize>{QSize(32, 32)});
    auto* ok = qobject_cast<QPushButton*>(d->GetDlgItem(IDOK));
    // Checked before the pointer is used: a missing item or one that is not a push button gives
    // null.
    QVERIFY(ok != nullptr);
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    // OK is the only button, so there is no separate cancel button; cancelling is left to Esc and
    // the close box.
    QCOMPARE(d->findChildren<QPushButton*>().size(), 1);
}

void TestWarnings::closing_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    // 1 is the value of IDOK, 2 that of IDCANCEL.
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

    // Filled in the callback and checked after DoModal returns. The starting values make the test
    // fail if the callback never gets that far.
    bool centred = false;
    QWidget* focused = nullptr;
    // Declared after w and app, so it is destroyed before them.
    std::unique_ptr<CDialog> d = MakeWarning(which);
    ModalWatcher watcher([&](QDialog* shown) {
        (void)QTest::qWaitForWindowExposed(shown);
        centred = DialogProbe::CentredOver(shown, w.dlg.get());
        // Waits until some widget has the focus; whether it is the right one is compared at the
        // end.
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focused = QApplication::focusWidget();
        DialogProbe::CloseBy(shown, how, qobject_cast<QPushButton*>(d->GetDlgItem(IDOK)));
    });
    // Returns only once the callback has closed the warning, so the checks below see the final
    // values.
    QCOMPARE(d->DoModal(), result);
    QCOMPARE(watcher.Count(), 1);
    QVERIFY(centred);
    QCOMPARE(focused, d->GetDlgItem(IDOK));
    app.SetMainWindow(nullptr);
}

QTEST_MAIN(TestWarnings)
#include "tst_warnings.moc"
