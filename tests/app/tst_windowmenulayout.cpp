// The features' part of the main window's menu: the layout table, what the
// window installs from it, and the installed commands' shortcuts.

#include "MainWindowFixture.h"
#include "app/WindowMenu.h"
#include "framework/Menu.h"

#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QtTest>
#include <set>

namespace {

// The main window with some features: their commands have handlers.
class FeaturedDlg : public CVorantDlg {
public:
    explicit FeaturedDlg(const std::vector<unsigned>& features)
    {
        // Registered in the constructor, so the handlers are in place before Create() is called.
        // The id is captured by value because the loop variable no longer exists when the command
        // runs.
        for (unsigned id : features)
            OnMenuCommand(id, [this, id] { ran.push_back(id); });
    }
    // One entry per command run, in running order, so a missing, repeated or swapped run shows up
    // in a plain comparison.
    std::vector<unsigned> ran;
};

// The menu's items as texts without shortcuts, "-" for a separator, ">" before a submenu.
QStringList Layout(const CMenu& menu)
{
    QStringList texts;
    for (const CMenu::Item& item : menu.Items()) {
        if (item.IsSeparator())
            texts << QStringLiteral("-");
        else
            texts << (item.IsPopup() ? QStringLiteral(">") : QString()) +
                         item.text.section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

} // namespace

class TestWindowMenuLayout : public QObject {
    Q_OBJECT
private slots:
    void tableIdsAndKeys();
    void install_data();
    void install();
    void installAll();
    void mainWindowRunsInstalledCommands();
    void mainWindowMenuFitsAProjectorScreen();
};

void TestWindowMenuLayout::tableIdsAndKeys()
{
    std::set<unsigned> ids;
    QSet<QKeySequence> keys;
    QLineEdit edit(QStringLiteral("12345"));
    edit.setCursorPosition(2);
    for (const WindowMenu::Entry& entry : WindowMenu::Entries()) {
        if (entry.id == 0)
            continue;
        const QString text = WindowMenu::Text(entry.id);
        QVERIFY2(ids.insert(entry.id).second, qPrintable(text));
        // Clear of About's 16..31 and of the window's own commands.
        QVERIFY2((entry.id & 0xFFF0) != Res::IDM_ABOUTBOX && entry.id < 0xF000, qPrintable(text));
        for (unsigned i = 0; i < entry.childCount; ++i)
            QVERIFY(ids.insert(entry.firstChild + i).second);

        CMenu::Item item{entry.flags, entry.id, text, nullptr};
        if (!text.contains(QLatin1Char('\t')))
            continue;
        const QKeySequence shortcut = item.Shortcut();
        QVERIFY2(!shortcut.isEmpty(), qPrintable(text));
        QVERIFY2(!keys.contains(shortcut), qPrintable(text));
        keys.insert(shortcut);
        for (QKeyCombination windowKeys : {Qt::ALT | Qt::Key_F4, Qt::ALT | Qt::Key_Space,
                                           Qt::SHIFT | Qt::Key_F10, QKeyCombination(Qt::Key_Menu)})
            QVERIFY2(shortcut != QKeySequence(windowKeys), qPrintable(text));
        // A focused edit box does not claim the keys for itself: they reach the command.
        QKeyEvent override(QEvent::ShortcutOverride, shortcut[0].key(),
                           shortcut[0].keyboardModifiers());
        override.ignore();
        QApplication::sendEvent(&edit, &override);
        QVERIFY2(!override.isAccepted(), qPrintable(text));
    }
    QCOMPARE(keys.size(), 17);
}

void TestWindowMenuLayout::install_data()
{
    QTest::addColumn<std::vector<unsigned>>("features");
    QTest::addColumn<QStringList>("layout");

    QTest::newRow("none") << std::vector<unsigned>{} << QStringList{};
    QTest::newRow("one group") << std::vector<unsigned>{Res::IDM_STEP_FORWARD, Res::IDM_STEP_BACK}
                               << QStringList{"-", "Шаг назад", "Шаг вперёд"};
    QTest::newRow("two groups, table order")
        << std::vector<unsigned>{Res::IDM_ZOOM_IN, Res::IDM_STEP_LOG}
        << QStringList{"-", "Журнал шагов", "-", "Крупнее"};
    QTest::newRow("submenu by its items") << std::vector<unsigned>{Res::IDM_EXAMPLE_FIRST + 3}
                                          << QStringList{"-", ">Примеры"};
    QTest::newRow("modes and the seed")
        << std::vector<unsigned>{Res::IDM_PRACTICE, Res::IDM_SEED, Res::IDM_TRANSITIONS}
        << QStringList{"-", "Начальное число: %1", "-", "Самопроверка", "Плавные переходы"};
}

void TestWindowMenuLayout::install()
{
    QFETCH(std::vector<unsigned>, features);
    QFETCH(QStringList, layout);

    CMenu menu;
    // Install() asks this predicate which commands exist; an empty features list refuses each id,
    // and the menu must then stay empty, without a stray separator.
    WindowMenu::Install(menu, [&](unsigned id) {
        return std::find(features.begin(), features.end(), id) != features.end();
    });
    QCOMPARE(Layout(menu), layout);
}

void TestWindowMenuLayout::installAll()
{
    // All features: a separator before each of the five groups, never two in a row.
    CMenu all;
    WindowMenu::Install(all, [](unsigned) { return true; });
    const QStringList full = Layout(all);
    QCOMPARE(full.count(QStringLiteral("-")), 5);
    QCOMPARE(full.first(), QStringLiteral("-"));
    QVERIFY(!full.join(QLatin1Char('|')).contains(QStringLiteral("-|-")));
    for (unsigned id : {Res::IDM_PRACTICE, Res::IDM_TRANSITIONS, Res::IDM_FULL_SCREEN,
                        Res::IDM_LARGE_PICTURE, Res::IDM_PICTURE_ONLY})
        QVERIFY(all.FindItem(id)->IsCheckable() && !all.IsChecked(id));
}

void TestWindowMenuLayout::mainWindowRunsInstalledCommands()
{
    FeaturedDlg dlg({Res::IDM_STEP_LOG, Res::IDM_PRACTICE});
    dlg.Create();
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));

    // Between Close and the final separator + About, every feature in table
    // order; the test's own handlers replace the window's for its two commands.
    const QString seed = dlg.GetSystemMenu()->FindItem(Res::IDM_SEED)->text;
    QCOMPARE(Layout(*dlg.GetSystemMenu()),
             (QStringList{"-", "Шаг назад", "Шаг вперёд", "С начала операции", "Журнал шагов",
                          "Алгоритм", "Стоимость операций", "-", "Свои ключи…", ">Примеры",
                          "Открыть урок…", "Урок…", seed, "Вставлять по одному…", "Уменьшить ключ…",
                          "Удалить узел", "-", "Копировать рисунок", "Сохранить рисунок…", "Только рисунок",
                          "Сохранить все шаги…", "Печать…", "Сохранить как PDF…",
                          "Сохранить как веб-страницу…", "-", "Самопроверка",
                          "Вопросы самопроверки…", "Плавные переходы", "-", "Крупнее", "Мельче", "Обычный размер",
                          "Во весь экран", "Крупный рисунок", "Режим лекции", "-",
                          "&О программе"}));

    auto* delay = qobject_cast<QLineEdit*>(dlg.GetDlgItem(Res::IDC_DELAY));
    UserInput::Click(delay);
    QVERIFY(delay->hasFocus());
    UserInput::Key(delay, Qt::Key_L, Qt::ControlModifier);
    UserInput::Key(delay, Qt::Key_G, Qt::ControlModifier);
    UserInput::Key(delay, Qt::Key_0, Qt::ControlModifier); // the window's own: not the test's
    QCOMPARE(dlg.ran, (std::vector<unsigned>{Res::IDM_STEP_LOG, Res::IDM_PRACTICE}));
    QVERIFY(dlg.isVisible());
}

// The window's menu with every feature opens as one column on a projector's
// 1024 x 768 screen at zoom 1, the taskbar's strip left free.
void TestWindowMenuLayout::mainWindowMenuFitsAProjectorScreen()
{
    MainWindow w;
    const std::unique_ptr<QMenu> menu(w.dlg->BuildSystemMenu());
    const int height = menu->sizeHint().height();
    QVERIFY2(height <= 768 - 48, qPrintable(QString::number(height)));
}

QTEST_MAIN(TestWindowMenuLayout)
#include "tst_windowmenulayout.moc"
