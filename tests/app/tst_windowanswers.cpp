// The main window's keys, focus and commands answer the mode that holds them:
// Esc in the practice mode and while a node is chosen, the focus when a
// control disables itself, menu items greyed exactly when they cannot act,
// and a line in the strip for what a command did or refused.

#include "MainWindowFixture.h"
#include "app/PictureActions.h"
#include "app/PracticeMode.h"
#include "framework/ElidedLabel.h"
#include "framework/Menu.h"
#include "heap/Keys.h"
#include "support/ModalWatcher.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Window : MainWindow {
    QWidget* frame = dlg->GetDlgItem(Res::IDC_FRAME);
    QString Strip() const { return static_cast<ElidedLabel*>(dlg->GetDlgItem(Res::IDC_SENTENCE))->Text(); }
    bool MenuEnabled(unsigned id) const { return dlg->GetSystemMenu()->IsEnabled(id); }
    // Practice on (Ctrl+G) and insert started: the shape question waits in the frame.
    PracticeMode& StartInsertQuestion()
    {
        Key(Qt::Key_G, Qt::ControlModifier);
        SelectOperation(int(Operation::Insert));
        Click(Res::IDC_START);
        PracticeMode& mode = MainWindow::PracticeOf(*dlg);
        [&] { QTRY_VERIFY(mode.HoldsStep()); }();
        return mode;
    }
};

} // namespace

class TestWindowAnswers : public QObject {
    Q_OBJECT
private slots:
    void init() { QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear(); }
    void escapeStaysWithThePracticeMode_data();
    void escapeStaysWithThePracticeMode();
    void escapeCancelsNodeChoiceAndItsHint();
    void escapeAfterTheWindowMenu_data();
    void escapeAfterTheWindowMenu();
    void focusLeavesControlsWhenOkDisablesItself();
    void stepClickLeavesKeyboardWithQuestion();
    void menuItemsEnabledExactlyWhenTheyAct();
    void picturesCommandsSayWhatTheyDid();
    void refusedZoomSaysWhy();
    void algorithmKeyOpensAndCloses();
    void ownKeysOpenWithHeapShownAndKeepIt();
};

void TestWindowAnswers::escapeStaysWithThePracticeMode_data()
{
    QTest::addColumn<QString>("where"); // the focus when Esc is pressed
    QTest::addColumn<int>("presses");
    QTest::newRow("typed answer, frame") << "frame" << 1;
    QTest::newRow("empty answer, frame, Esc twice") << "frame" << 2;
    QTest::newRow("question, focus on the delay") << "delay" << 2;
    QTest::newRow("no question waits") << "idle" << 1;
}

void TestWindowAnswers::escapeStaysWithThePracticeMode()
{
    QFETCH(QString, where);
    QFETCH(int, presses);
    Window w;
    if (where == QLatin1String("idle")) {
        w.Key(Qt::Key_G, Qt::ControlModifier);
        QVERIFY(MainWindow::PracticeOf(*w.dlg).On());
    } else {
        PracticeMode& mode = w.StartInsertQuestion();
        QVERIFY(w.frame->hasFocus());
        w.Key(Qt::Key_3);
        QCOMPARE(mode.Typed(), QStringLiteral("3"));
        if (where == QLatin1String("delay"))
            w.Edit(Res::IDC_DELAY)->setFocus();
    }
    for (int i = 0; i < presses; ++i)
        w.Key(Qt::Key_Escape);
    QVERIFY(w.dlg->isVisible());
    if (where != QLatin1String("idle"))
        QCOMPARE(MainWindow::PracticeOf(*w.dlg).Typed(), QString());
}

void TestWindowAnswers::escapeCancelsNodeChoiceAndItsHint()
{
    Window w;
    const QString before = w.Strip();
    w.dlg->SendSysCommand(Res::IDM_DELETE_NODE);
    QVERIFY(w.frame->hasFocus());
    QVERIFY(w.Strip() != before);
    w.Key(Qt::Key_Escape);
    QVERIFY(w.dlg->isVisible());
    QCOMPARE(w.Strip(), before);
    // Both off again: Esc closes the window as always.
    w.Key(Qt::Key_Escape);
    QTRY_VERIFY(!w.dlg->isVisible());
}

void TestWindowAnswers::escapeAfterTheWindowMenu_data()
{
    QTest::addColumn<bool>("practice");
    QTest::newRow("practice on: the window stays") << true;
    QTest::newRow("practice off: the window closes") << false;
}

// The Esc that closes the window menu is the menu's alone; the next one is
// the window's, answered as its mode answers it.
void TestWindowAnswers::escapeAfterTheWindowMenu()
{
    QFETCH(bool, practice);
    Window w;
    PracticeMode* mode = nullptr;
    if (practice) {
        // One question answered right, so there is a score to keep.
        mode = &w.StartInsertQuestion();
        for (const QChar digit : QString::number(mode->Pending().rightKey))
            w.Key(Qt::Key(Qt::Key_0 + digit.digitValue()));
        w.Key(Qt::Key_Return);
        QCOMPARE(mode->Asked(), 1);
        QCOMPARE(mode->RightAnswers(), 1);
    }

    // Shift+F10 runs the menu in a loop of its own: Esc is pressed in it
    // once it shows.
    bool menuShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* menu = QApplication::activePopupWidget();
        if (!qobject_cast<QMenu*>(menu) || !menu->isVisible())
            return;
        closer.stop();
        menuShown = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    closer.start(5);
    w.Key(Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(menuShown);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY2(w.dlg->isVisible(), "the menu's Esc reached the window");

    w.Key(Qt::Key_Escape);
    if (practice) {
        QVERIFY(w.dlg->isVisible());
        QVERIFY(mode->On());
        QCOMPARE(mode->Asked(), 1);
        QCOMPARE(mode->RightAnswers(), 1);
    } else {
        QTRY_VERIFY(!w.dlg->isVisible());
        QCOMPARE(w.dlg->result(), 2);
    }
}

void TestWindowAnswers::focusLeavesControlsWhenOkDisablesItself()
{
    Window w;
    QCOMPARE(QApplication::focusWidget(), w.dlg->GetDlgItem(IDOK)); // "Выход" as it opens
    w.Click(Res::IDC_START);
    QVERIFY(!w.Button(Res::IDC_START)->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.dlg.get()));
    // Enter presses the default button "Авто", not "Помощь".
    ModalWatcher watcher;
    w.Key(Qt::Key_Return);
    QVERIFY(w.Auto());
    QCOMPARE(watcher.Count(), 0);
    // Tab goes on from Ok's place: "Помощь" comes after it.
    w.Key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.dlg->GetDlgItem(Res::IDC_HELP_BUTTON));
}

void TestWindowAnswers::stepClickLeavesKeyboardWithQuestion()
{
    Window w;
    PracticeMode& mode = w.StartInsertQuestion();
    w.Click(Res::IDC_STEP);
    QTRY_VERIFY(w.frame->hasFocus());
    w.Key(Qt::Key_2);
    QCOMPARE(mode.Typed(), QStringLiteral("2"));
}

void TestWindowAnswers::menuItemsEnabledExactlyWhenTheyAct()
{
    Window w;
    QVERIFY(!w.MenuEnabled(Res::IDM_STEP_FORWARD));
    w.Click(Res::IDC_START);
    QVERIFY(w.MenuEnabled(Res::IDM_STEP_FORWARD));
    QVERIFY(!w.MenuEnabled(Res::IDM_DELETE_NODE));
    w.Key(Qt::Key_Right, Qt::AltModifier);
    w.Click(Res::IDC_AUTO); // Auto runs: ">>" is greyed, so is its item
    QVERIFY(!w.MenuEnabled(Res::IDM_STEP_FORWARD));
    w.Click(Res::IDC_AUTO);
    QVERIFY(w.MenuEnabled(Res::IDM_STEP_FORWARD));
    w.Click(Res::IDC_RANDOM);
    QVERIFY(!w.MenuEnabled(Res::IDM_STEP_FORWARD));
    QVERIFY(w.MenuEnabled(Res::IDM_DECREASE_KEY));

    // A refused insert (16 nodes) leaves no operation: the node items stay.
    w.Type(Res::IDC_COUNT, QStringLiteral("16"));
    w.Click(Res::IDC_RANDOM);
    w.SelectOperation(int(Operation::Insert));
    ModalWatcher watcher;
    w.Click(Res::IDC_START);
    QTRY_COMPARE(watcher.Count(), 1);
    QVERIFY(!w.Run().Running());
    QVERIFY(w.MenuEnabled(Res::IDM_DECREASE_KEY));
    QVERIFY(w.MenuEnabled(Res::IDM_DELETE_NODE));
    QVERIFY(!w.MenuEnabled(Res::IDM_STEP_FORWARD));

    // A question holds the step: ">>" cannot step, nor can its item.
    Window p;
    p.StartInsertQuestion();
    QVERIFY(p.Button(Res::IDC_STEP)->isEnabled());
    QVERIFY(!p.MenuEnabled(Res::IDM_STEP_FORWARD));
}

void TestWindowAnswers::picturesCommandsSayWhatTheyDid()
{
    Window w;
    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    QCOMPARE(w.Strip(), QStringLiteral("Рисунок скопирован."));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("heap.png"));
    w.dlg->Pictures().choosePicture = [&] { return PictureActions::PictureChoice{path, 1}; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    QVERIFY(QFile::exists(path));
    QCOMPARE(w.Strip(), QStringLiteral("Сохранено: ") + QDir::toNativeSeparators(path));
}

void TestWindowAnswers::refusedZoomSaysWhy()
{
    Window w;
    const QString before = w.Strip();
    w.Key(Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(w.Strip(), QStringLiteral("Мельче нельзя: масштаб 100 % — наименьший."));
    // Zoom in until a step is refused, by the screen or at the largest.
    for (int i = 0; i < 7 && !w.Strip().startsWith(QStringLiteral("Крупнее нельзя")); ++i)
        w.dlg->SendSysCommand(Res::IDM_ZOOM_IN);
    QVERIFY2(w.Strip().startsWith(QStringLiteral("Крупнее нельзя: ")), qPrintable(w.Strip()));
    Q_UNUSED(before);
}

void TestWindowAnswers::algorithmKeyOpensAndCloses()
{
    Window w;
    w.Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w.Algorithm().Open());
    // From the algorithm window itself, where it has the focus.
    QVERIFY(QTest::qWaitForWindowActive(w.Algorithm().Window()));
    QTest::keyClick(w.Algorithm().Window()->windowHandle(), Qt::Key_A,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w.Algorithm().Open());
    // And from the main window.
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    w.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.dlg.get()));
    w.Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!w.Algorithm().Open());
}

void TestWindowAnswers::ownKeysOpenWithHeapShownAndKeepIt()
{
    Window w;
    const HeapNode* head = w.Heap().m_head;
    std::vector<int> keys;
    const std::function<void(const HeapNode*)> walk = [&](const HeapNode* node) {
        for (; node != nullptr; node = node->next) {
            keys.push_back(node->key);
            walk(node->child);
        }
    };
    walk(head);
    QString shown;
    ModalWatcher watcher([](QDialog* dialog) { dialog->accept(); });
    watcher.inspect = [&](QWidget* dialog) {
        if (auto* d = qobject_cast<CDialog*>(dialog))
            shown = qobject_cast<QLineEdit*>(d->GetDlgItem(Res::IDC_OWN_HEAP))->text();
    };
    w.dlg->SendSysCommand(Res::IDM_OWN_KEYS);
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(shown, FormatKeys(keys));
    QCOMPARE(w.Heap().m_head, head); // the same nodes, not rebuilt by insertion
}

QTEST_MAIN(TestWindowAnswers)
#include "tst_windowanswers.moc"
