// The window menu's items (submenus, check marks, greyed items), their
// shortcuts with the menu closed, and the keys that open the menu.

#include "TestDialog.h"
#include "framework/Menu.h"

#include <QAction>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {

// None of these ids is 0, so the shortcut tests can use 0 for "no command sent".
constexpr unsigned kLog = 0x100;      // "Журнал\tCtrl+L"
constexpr unsigned kBack = 0x101;     // "Назад\tAlt+Left"
constexpr unsigned kSelect = 0x102;   // "Выделить\tCtrl+A": an edit box's own keys
constexpr unsigned kMode = 0x103;     // checkable, "Режим\tCtrl+G"
constexpr unsigned kGreyed = 0x104;   // greyed, "Серый\tCtrl+R"
constexpr unsigned kSub = 0x105;      // submenu
constexpr unsigned kInSub = 0x106;    // "Внутри\tCtrl+E", in kSub
constexpr unsigned kZoom = 0x107;     // "Крупнее\tCtrl++"
constexpr unsigned kNoKeys = 0x108;   // "Без клавиш"
constexpr unsigned kGreySub = 0x109;  // greyed submenu
constexpr unsigned kInGrey = 0x10A;   // "Под серым\tCtrl+U", in kGreySub

// The labels hold Cyrillic letters, so the narrow literals are decoded explicitly as UTF-8.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// The menu every test here starts from.
void Fill(CMenu& menu)
{
    // The separator carries no id; itemsAndLookups expects ForEachCommand to pass over it.
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, kLog, U("Журнал\tCtrl+L"));
    menu.AppendMenu(MF_STRING, kBack, U("Назад\tAlt+Left"));
    menu.AppendMenu(MF_STRING, kSelect, U("Выделить\tCtrl+A"));
    // Starts unchecked: handlerRunsForItsCommand toggles it once and then expects the check mark.
    menu.AppendMenu(MF_CHECKABLE, kMode, U("Режим\tCtrl+G"));
    menu.AppendMenu(MF_GRAYED, kGreyed, U("Серый\tCtrl+R"));
    // Appended without a menu object; the submenu is then reached by its id through GetSubMenu and
    // filled in place.
    menu.AppendMenu(MF_POPUP, kSub, U("Подменю"));
    menu.GetSubMenu(kSub)->AppendMenu(MF_STRING, kInSub, U("Внутри\tCtrl+E"));
    menu.AppendMenu(MF_STRING, kZoom, U("Крупнее\tCtrl++"));
    menu.AppendMenu(MF_STRING, kNoKeys, U("Без клавиш"));
    auto greyed = std::make_unique<CMenu>();
    greyed->AppendMenu(MF_STRING, kInGrey, U("Под серым\tCtrl+U"));
    // The other way to add a submenu: a ready one is handed over with its ownership, so it has to
    // be filled before the move. Its item is not greyed itself, only the submenu is, which lets
    // the tests check that greying is inherited.
    menu.AppendMenu(MF_POPUP | MF_GRAYED, std::move(greyed), U("Серое подменю"), kGreySub);
}

// Compares the whole text, including the tab and the shortcut after it, and looks only at this
// menu's own actions, not into submenus. Returns null when nothing matches.
QAction* FindAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Chooses `item` in the popups as a user does with the keyboard: a submenu
// holding it is opened with Right first.
void Choose(QWidget* window, const QString& item, const QString& submenu)
{
    // Runs once for each popup. For an item in a submenu the first call finds only the submenu's
    // entry and presses Right; the call for the submenu's own popup then finds the item and
    // presses Return.
    auto* menu = qobject_cast<QMenu*>(window);
    if (!menu)
        return;
    if (QAction* action = FindAction(menu, item)) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    } else if (QAction* sub = FindAction(menu, submenu)) {
        menu->setActiveAction(sub);
        QTest::keyClick(menu, Qt::Key_Right);
    } else {
        // Neither text is here: the popup is closed so that it does not stay open and hold up the
        // test.
        menu->close();
    }
}

// Fills the menu before the window is shown, then waits for activation, since focus and shortcuts
// depend on an active window. The result of the wait is dropped; tests that need the focus check
// it themselves.
struct ShownDialog {
    TestDialog dialog;
    ShownDialog()
    {
        Fill(*dialog.GetSystemMenu());
        dialog.show();
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog);
    }
    // Null if the control is not a line edit; the tests use the result unchecked.
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(dialog.GetDlgItem(TestIds::Delay)); }
};

} // namespace

class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void itemsAndLookups();
    void popupShowsStates();
    void chooseInSubmenu();
    void shortcutsWithMenuClosed_data();
    void shortcutsWithMenuClosed();
    void shortcutsFollowTheItems();
    void handlerRunsForItsCommand();
    void keysOpenTheMenu_data();
    void keysOpenTheMenu();
};

void TestMenu::itemsAndLookups()
{
    CMenu menu;
    int changes = 0;
    // Set before Fill so that the appended items are counted too.
    menu.SetChangedHandler([&changes] { ++changes; });
    Fill(menu);
    // How many notifications Fill causes is left open; the later checks count one more for each
    // single change.
    const int filled = changes;
    QVERIFY(filled > 0);

    // Lookups reach into submenus; a submenu's change reaches the root.
    QVERIFY(menu.CheckMenuItem(kInSub, true));
    QVERIFY(menu.IsChecked(kInSub));
    // The item was appended as a plain MF_STRING one; setting its check state has made it
    // checkable.
    QVERIFY(menu.FindItem(kInSub)->IsCheckable());
    QCOMPARE(changes, filled + 1);
    QVERIFY(menu.GetSubMenu(kSub)->EnableMenuItem(kInSub, false));
    QCOMPARE(changes, filled + 2);
    QVERIFY(!menu.IsEnabled(kInSub));
    QVERIFY(menu.ModifyMenu(kNoKeys, U("Число: 7")));
    QCOMPARE(menu.FindItem(kNoKeys)->text, U("Число: 7"));
    QVERIFY(menu.RemoveMenu(kInGrey));
    QVERIFY(!menu.FindItem(kInGrey));
    // An id that is in no menu makes each of these calls return false.
    QVERIFY(!menu.CheckMenuItem(0x999, true));
    QVERIFY(!menu.EnableMenuItem(0x999, true));
    QVERIFY(!menu.ModifyMenu(0x999, U("x")));
    // An ordinary item is found by its id but has no submenu to return.
    QVERIFY(!menu.GetSubMenu(kLog));

    // Commands in order, a greyed submenu greying its items; shortcuts parsed.
    menu.GetSubMenu(kGreySub)->AppendMenu(MF_STRING, kInGrey, U("Под серым\tCtrl+U"));
    // The order is depth first, with a submenu's items in the submenu's place and no entry for the
    // submenu itself. kInSub is false because it was disabled above; kInGrey was added again
    // ungreyed and is false only through its parent.
    std::vector<std::pair<unsigned, bool>> seen;
    menu.ForEachCommand(
        [&seen](const CMenu::Item& item, bool enabled) { seen.emplace_back(item.id, enabled); });
    const std::vector<std::pair<unsigned, bool>> expected{
        {kLog, true},   {kBack, true},  {kSelect, true}, {kMode, true},   {kGreyed, false},
        {kInSub, false}, {kZoom, true}, {kNoKeys, true}, {kInGrey, false}};
    QCOMPARE(seen, expected);
    // The text after the tab is "Ctrl++": the first plus joins, the second is the key.
    QCOMPARE(menu.FindItem(kZoom)->Shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(menu.FindItem(kBack)->Shortcut(), QKeySequence(Qt::ALT | Qt::Key_Left));
    QVERIFY(menu.FindItem(kNoKeys)->Shortcut().isEmpty());
    QVERIFY(menu.FindItem(kSub)->Shortcut().isEmpty());
}

void TestMenu::popupShowsStates()
{
    TestDialog dialog;
    dialog.Create();
    CMenu* menu = dialog.GetSystemMenu();
    Fill(*menu);
    menu->CheckMenuItem(kMode, true);

    // The caller owns the popup, hence the unique_ptr.
    std::unique_ptr<QMenu> popup(dialog.BuildSystemMenu());
    // The dialog puts its own closing item ahead of everything Fill appended.
    QCOMPARE(popup->actions().first()->text(), U("&Закрыть\tAlt+F4"));
    QAction* mode = FindAction(popup.get(), U("Режим\tCtrl+G"));
    QVERIFY(mode && mode->isCheckable() && mode->isChecked());
    // The action's data carries the command id.
    QCOMPARE(mode->data().toUInt(), kMode);
    QAction* log = FindAction(popup.get(), U("Журнал\tCtrl+L"));
    QVERIFY(log && !log->isCheckable() && log->isEnabled());
    QVERIFY(!FindAction(popup.get(), U("Серый\tCtrl+R"))->isEnabled());
    QAction* sub = FindAction(popup.get(), U("Подменю"));
    QVERIFY(sub && sub->menu());
    QVERIFY(!sub->data().isValid()); // a submenu is no command
    QCOMPARE(FindAction(sub->menu(), U("Внутри\tCtrl+E"))->data().toUInt(), kInSub);
    QVERIFY(!FindAction(popup.get(), U("Серое подменю"))->isEnabled());

    menu->CheckMenuItem(kMode, false);
    // The popup is built anew after the change, so this checks the state read from the menu at
    // building time.
    popup.reset(dialog.BuildSystemMenu());
    QVERIFY(!FindAction(popup.get(), U("Режим\tCtrl+G"))->isChecked());
}

void TestMenu::chooseInSubmenu()
{
    ShownDialog d;
    // Must exist before the key press that opens the menu, as it answers the popups while they are
    // up.
    ModalAnswerer answerer(
        [](QWidget* window) { Choose(window, U("Внутри\tCtrl+E"), U("Подменю")); });
    QTest::keyClick(d.Edit(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(d.dialog.sysCommands.size(), size_t(1));
    QCOMPARE(d.dialog.sysCommands[0].first, kInSub);
    QCOMPARE(answerer.answered, 2); // the menu, then its submenu
}

void TestMenu::shortcutsWithMenuClosed_data()
{
    QTest::addColumn<bool>("inEdit");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<unsigned>("command"); // 0: none sent

    QTest::newRow("Ctrl+L on a button") << false << (Qt::CTRL | Qt::Key_L) << kLog;
    QTest::newRow("Ctrl+L in an edit box") << true << (Qt::CTRL | Qt::Key_L) << kLog;
    QTest::newRow("Alt+Left in an edit box") << true << (Qt::ALT | Qt::Key_Left) << kBack;
    QTest::newRow("item in a submenu") << true << (Qt::CTRL | Qt::Key_E) << kInSub;
    QTest::newRow("checkable item") << false << (Qt::CTRL | Qt::Key_G) << kMode;
    QTest::newRow("Ctrl++") << false << (Qt::CTRL | Qt::Key_Plus) << kZoom;
    QTest::newRow("greyed item") << false << (Qt::CTRL | Qt::Key_R) << 0u;
    QTest::newRow("item in a greyed submenu") << false << (Qt::CTRL | Qt::Key_U) << 0u;
    // The same keys in this row and the next: the focus alone decides whether the menu's command
    // or the edit box's "select all" gets them.
    QTest::newRow("Ctrl+A on a button") << false << (Qt::CTRL | Qt::Key_A) << kSelect;
    QTest::newRow("Ctrl+A in an edit box stays the edit box's")
        << true << (Qt::CTRL | Qt::Key_A) << 0u;
}

void TestMenu::shortcutsWithMenuClosed()
{
    QFETCH(bool, inEdit);
    QFETCH(QKeyCombination, keys);
    QFETCH(unsigned, command);

    ShownDialog d;
    QLineEdit* edit = d.Edit();
    edit->setText(QStringLiteral("1234"));
    // Leaves the cursor in the middle with nothing selected, so a full selection later can only
    // come from Ctrl+A.
    edit->setCursorPosition(2);
    QWidget* target = inEdit ? static_cast<QWidget*>(edit) : d.dialog.GetDlgItem(TestIds::Other);
    target->setFocus();
    // The key press must wait for real focus, because the outcome depends on which control has it.
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    // Lets anything still queued arrive; otherwise the check for no command could pass too early.
    QCoreApplication::processEvents();
    if (command == 0) {
        QVERIFY(d.dialog.sysCommands.empty());
    } else {
        QCOMPARE(d.dialog.sysCommands.size(), size_t(1));
        QCOMPARE(d.dialog.sysCommands[0].first, command);
    }
    if (inEdit && keys == (Qt::CTRL | Qt::Key_A))
        QCOMPARE(edit->selectedText(), QStringLiteral("1234"));
    // The shortcut sends its command without opening the menu.
    QVERIFY(QApplication::activePopupWidget() == nullptr);
}

void TestMenu::shortcutsFollowTheItems()
{
    ShownDialog d;
    CMenu* menu = d.dialog.GetSystemMenu();
    d.dialog.GetDlgItem(TestIds::Other)->setFocus();
    // Returns the last command sent by Ctrl and the key, or 0 for none. The record is cleared
    // first, so an earlier press cannot be mistaken for this one.
    auto press = [&](Qt::Key key) {
        d.dialog.sysCommands.clear();
        QTest::keyClick(d.dialog.GetDlgItem(TestIds::Other), key, Qt::ControlModifier);
        return d.dialog.sysCommands.empty() ? 0u : d.dialog.sysCommands.back().first;
    };

    QCOMPARE(press(Qt::Key_L), kLog);
    menu->EnableMenuItem(kLog, false);
    QCOMPARE(press(Qt::Key_L), 0u);
    menu->EnableMenuItem(kLog, true);
    // The new text replaces the shortcut as well: Ctrl+L must go dead and Ctrl+J take over.
    menu->ModifyMenu(kLog, U("Журнал\tCtrl+J"));
    QCOMPARE(press(Qt::Key_L), 0u);
    QCOMPARE(press(Qt::Key_J), kLog);
    menu->ModifyMenu(kNoKeys, U("Без клавиш\tCtrl+K"));
    QCOMPARE(press(Qt::Key_K), kNoKeys);
    menu->RemoveMenu(kLog);
    QCOMPARE(press(Qt::Key_J), 0u);
    // Passing true returns null and drops the added items with their shortcuts. The earlier `menu`
    // pointer is not used after this.
    QVERIFY(!d.dialog.GetSystemMenu(true));
    QCOMPARE(press(Qt::Key_K), 0u);
    QVERIFY(!d.dialog.MenuShortcut(kNoKeys));
}

void TestMenu::handlerRunsForItsCommand()
{
    ShownDialog d;
    std::vector<unsigned> ran;
    d.dialog.OnMenuCommand(kLog, [&ran] { ran.push_back(kLog); });
    // The check mark does not change by itself when the item is chosen; the handler toggles it.
    d.dialog.OnMenuCommand(kMode, [&] {
        ran.push_back(kMode);
        d.dialog.GetSystemMenu()->CheckMenuItem(kMode, !d.dialog.GetSystemMenu()->IsChecked(kMode));
    });
    QVERIFY(d.dialog.HasMenuCommand(kLog));
    QVERIFY(!d.dialog.HasMenuCommand(kBack));

    QTest::keyClick(d.Edit(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(d.Edit(), Qt::Key_G, Qt::ControlModifier);
    d.dialog.SendSysCommand(kBack); // no handler: nothing happens
    QCOMPARE(ran, (std::vector<unsigned>{kLog, kMode}));
    QVERIFY(d.dialog.GetSystemMenu()->IsChecked(kMode));
    // A command without a handler must not close the window either.
    QVERIFY(d.dialog.isVisible());
}

void TestMenu::keysOpenTheMenu_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<bool>("focused"); // an edit box has the focus
    QTest::addColumn<bool>("atFocus"); // opens at the edit box, else at the window's corner

    QTest::newRow("Menu key in an edit box") << QKeyCombination(Qt::Key_Menu) << true << true;
    QTest::newRow("Shift+F10 in an edit box") << (Qt::SHIFT | Qt::Key_F10) << true << true;
    QTest::newRow("Menu key, nothing focused") << QKeyCombination(Qt::Key_Menu) << false << false;
    QTest::newRow("Shift+F10, nothing focused") << (Qt::SHIFT | Qt::Key_F10) << false << false;
    // The only row where an edit box has the focus and the menu still opens at the window's
    // corner.
    QTest::newRow("Alt+Space in an edit box") << (Qt::ALT | Qt::Key_Space) << true << false;
}

void TestMenu::keysOpenTheMenu()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(bool, focused);
    QFETCH(bool, atFocus);

    ShownDialog d;
    QLineEdit* edit = d.Edit();
    if (focused) {
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
    } else if (QWidget* focus = d.dialog.focusWidget()) {
        // Showing the dialog may have given a control the focus, so it is taken away for the
        // unfocused rows.
        focus->clearFocus();
    }
    QPoint openedAt;
    QString first;
    // Position and first text are read before the popup is closed, and are compared only after the
    // answerer has counted it.
    ModalAnswerer answerer([&](QWidget* window) {
        auto* menu = qobject_cast<QMenu*>(window);
        openedAt = menu->pos();
        first = menu->actions().value(0) ? menu->actions().first()->text() : QString();
        menu->close();
    });
    QWidget* target = focused ? static_cast<QWidget*>(edit) : &d.dialog;
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
    QTRY_COMPARE(answerer.answered, 1);
    QCOMPARE(first, U("&Закрыть\tAlt+F4")); // the window menu, not the edit box's own
    // At the edit box the menu's top left corner lies just under the box's lower left one: y equal
    // to the height is the first row below it.
    const QPoint expected =
        atFocus ? edit->mapToGlobal(QPoint(0, edit->height())) : d.dialog.mapToGlobal(QPoint(0, 0));
    QCOMPARE(openedAt, expected);
    // Closing the menu without a choice sends no command.
    QVERIFY(d.dialog.sysCommands.empty());
}

// Supplies a main() that creates the QApplication the widgets need before any test runs.
QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
