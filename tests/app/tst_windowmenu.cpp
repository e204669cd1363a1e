// The main window's own window menu and the commands it sends; F1.

#include "MainWindowFixture.h"
#include "framework/Menu.h"
#include "support/ModalWatcher.h"

#include <QMenu>
#include <QtTest>

class TestWindowMenu : public QObject {
    Q_OBJECT
private slots:
    void menuEndsWithAbout();
    void popupOpens_data();
    void popupOpens();
    void systemCommands_data();
    void systemCommands();
    void f1OpensNothing();
};

void TestWindowMenu::menuEndsWithAbout()
{
    MainWindow w;
    CMenu* menu = w.dlg->GetSystemMenu();
    QVERIFY(menu != nullptr);
    const auto& items = menu->Items();
    // Both items are read from the end of the list, so it must hold at least two before size() - 2
    // is formed; with a single item the unsigned subtraction would wrap round.
    QVERIFY(items.size() >= 2);
    const CMenu::Item& separator = items[items.size() - 2];
    const CMenu::Item& about = items.back();
    QCOMPARE(separator.flags & MF_SEPARATOR, MF_SEPARATOR);
    QCOMPARE(about.id, Res::IDM_ABOUTBOX);
    QCOMPARE(about.text, QStringLiteral("&О программе"));
}

void TestWindowMenu::popupOpens_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("Alt+Space") << false;
    QTest::newRow("right click on the window's empty area") << true;
}

void TestWindowMenu::popupOpens()
{
    QFETCH(bool, byMouse);
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));

    // The menu runs its own loop inside the key or the click: read and close
    // it from there, once it shows.
    QStringList texts;
    QTimer poll;
    // Ticks that come before the popup shows find no active popup and return. Once texts is
    // filled, later ticks return too, so the items are read a single time and in menu order.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr || !texts.isEmpty())
            return;
        // An item's text may carry its shortcut after a tab; the part before the tab is kept, so
        // "A\tB" is read as "A".
        for (QAction* a : popup->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text().section(QLatin1Char('\t'), 0, 0));
        // Closing the popup ends its loop, which lets the key press or click below return to the
        // test.
        popup->close();
    });
    poll.start(5);
    if (byMouse) {
        // Between the top of the window and the first group box: no control there.
        UserInput::Click(w.dlg.get(), Qt::RightButton, QPoint(3, 3));
    } else {
        w.Key(Qt::Key_Space, Qt::AltModifier);
    }
    QTRY_VERIFY(!texts.isEmpty());
    QCOMPARE(texts.first(), QStringLiteral("&Закрыть"));
    QCOMPARE(texts.at(texts.size() - 2), QStringLiteral("-"));
    QCOMPARE(texts.last(), QStringLiteral("&О программе"));
}

void TestWindowMenu::systemCommands_data()
{
    // Ids 16, 17 and 31 differ just in their low four bits: masked with 0xFFF0 each gives 16,
    // About's own id. 32 stays 32 under the mask and marks the first id past that range, which
    // must open nothing.
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("opensAbout");
    QTest::addColumn<bool>("closes");
    QTest::newRow("16") << 16u << true << false;
    QTest::newRow("17") << 17u << true << false;
    QTest::newRow("31") << 31u << true << false;
    QTest::newRow("32") << 32u << false << false;
    QTest::newRow("Close") << SC_CLOSE << false << true;
}

void TestWindowMenu::systemCommands()
{
    QFETCH(unsigned, command);
    QFETCH(bool, opensAbout);
    QFETCH(bool, closes);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Created before the command is sent, so that it is already watching when a modal dialog
    // opens.
    ModalWatcher watcher;
    w.dlg->SendSysCommand(command);
    QCoreApplication::processEvents();
    QCOMPARE(watcher.Count(), opensAbout ? 1 : 0);
    // A wrong count has already returned from the test, so first() is reached with exactly one
    // title in the list.
    if (opensAbout)
        QCOMPARE(watcher.titles.first(), QStringLiteral("О программе"));
    QCOMPARE(w.dlg->isVisible(), !closes);
    if (closes)
        QCOMPARE(w.dlg->result(), 2);
}

void TestWindowMenu::f1OpensNothing()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    ModalWatcher watcher;
    w.Key(Qt::Key_F1);
    // And with the focus in an edit box.
    w.ClickOn(w.Edit(Res::IDC_COUNT));
    w.Key(Qt::Key_F1);
    // Help could appear as a modal dialog or as a popup, so both are ruled out, after pending
    // events have had their chance to open one.
    QCoreApplication::processEvents();
    QCOMPARE(watcher.Count(), 0);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(w.dlg->isVisible());
}

QTEST_MAIN(TestWindowMenu)
#include "tst_windowmenu.moc"
