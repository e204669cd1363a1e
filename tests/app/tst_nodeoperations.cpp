// Decrease-key and delete of one node in the main window: the node's menu by
// a right click, the window menu's items with the keyboard choice in the
// frame, the new key dialog, the steps, the way back (also from the end), the
// step log, and the operation list that keeps its four operations.

#include "MainWindowFixture.h"
#include "support/ModalWatcher.h"
#include "app/LargePicture.h"
#include "app/NodeActions.h"
#include "app/PracticeMode.h"
#include "dialogs/NewKey.h"
#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/HeapSnapshot.h"
#include "heap/PicturePainter.h"

#include <QMenu>
#include <QScopeGuard>
#include <QtTest>

namespace {

struct NodeWindow : MainWindow {
    NodeActions* actions = dlg->findChild<NodeActions*>();
    QWidget* frame = dlg->GetDlgItem(Res::IDC_FRAME);

    void SetHeap(const QString& notation)
    {
        Heap().ReplaceList(Heap().m_head, MakeList(Heap(), notation));
        dlg->SendPaint();
    }
    QString Strip() const { return static_cast<ElidedLabel*>(dlg->GetDlgItem(Res::IDC_SENTENCE))->Text(); }
    int IdOf(int key) const { return Heap().NodeWithKey(key)->id; }
    // Where the middle of node `id`'s box shows, in the window's coordinates.
    QPoint NodePoint(int id) const
    {
        const PictureLayout layout = LayOut(Heap(), Picture::Plan{true, Picture::WideGap});
        const NodeBox* box = layout.Find(id);
        if (box == nullptr)
            return {};
        // Where the window shows the picture: its scale and offset.
        const PicturePlacement picture = dlg->View().Placement();
        const double scale = picture.scale;
        const QPoint device = QPoint(ScaledEdge(box->box.center().x(), scale), ScaledEdge(box->box.center().y(), scale)) +
                              picture.offset;
        const QPointF inFrame = QPointF(device) / frame->devicePixelRatioF() + QPointF(1.5, 1.5);
        return frame->mapTo(dlg.get(), inFrame.toPoint());
    }
    // A right click as a user gives it, at the window. Returns the node menu
    // that opened (null when none); the window menu, which runs its own
    // loop, is closed as soon as it shows, its items' texts kept in `windowMenu`.
    QMenu* RightClick(QPoint at, QStringList* windowMenu = nullptr) const
    {
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (popup == nullptr || popup->actions().isEmpty() ||
                popup->actions().first()->text() != LoadResourceString(Res::IDS_CLOSE))
                return;
            if (windowMenu != nullptr)
                for (QAction* action : popup->actions())
                    *windowMenu << action->text();
            popup->close();
        });
        closer.start(5);
        QTest::mouseClick(dlg->windowHandle(), Qt::RightButton, {}, at);
        closer.stop();
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 500))
            return nullptr;
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Clicks the menu's item `index` with the mouse.
    static void ClickItem(QMenu* menu, int index)
    {
        QAction* action = menu->actions().at(index);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    int StepToEnd() const
    {
        int steps = 0;
        while (Button(Res::IDC_STEP)->isEnabled()) {
            Click(Res::IDC_STEP);
            ++steps;
        }
        return steps;
    }
};

// Answers the new key dialog with `keys`, one per showing (a refused key
// brings the dialog back after its message box); collects the message boxes.
struct NewKeyAnswers {
    QStringList keys;
    int shown = 0;
    bool focusBack = true;
    ModalWatcher watcher{[this](QDialog* window) {
        auto* dialog = qobject_cast<CNewKeyDlg*>(window);
        if (dialog == nullptr || shown >= keys.size()) {
            window->reject();
            return;
        }
        auto* edit = qobject_cast<QLineEdit*>(dialog->GetDlgItem(Res::IDC_NEW_KEY));
        if (shown > 0) {
            (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; });
            focusBack = focusBack && QApplication::focusWidget() == edit && edit->hasSelectedText();
        }
        edit->setText(keys[shown++]);
        auto* ok = qobject_cast<QPushButton*>(dialog->GetDlgItem(IDOK));
        QTimer::singleShot(0, dialog, [ok] { ok->click(); });
    }};
};

} // namespace

class TestNodeOperations : public QObject {
    Q_OBJECT

private slots:
    void rightClick_data();
    void rightClick();
    void decreaseKeyByMouse();
    void deleteByKeyboard();
    void escapeGivesUp();
    void decreaseSkipsTheLowestKey();
    void backFromTheEndKeepsTheList();
    void practiceAsksWhereTheKeyStops_data();
    void practiceAsksWhereTheKeyStops();
};

void TestNodeOperations::rightClick_data()
{
    QTest::addColumn<int>("key");     // 0: an empty part of the frame
    QTest::addColumn<bool>("running"); // an operation under way
    QTest::addColumn<bool>("decreasable");
    QTest::addColumn<bool>("large"); // the large picture on: the heap drawn larger, centred
    QTest::newRow("a node") << 9 << false << true << false;
    QTest::newRow("key -99: no decrease") << -99 << false << false << false;
    QTest::newRow("empty space: window menu") << 0 << false << false << false;
    QTest::newRow("during an operation: window menu") << 9 << true << false << false;
    QTest::newRow("a node in the large picture") << 9 << false << true << true;
    QTest::newRow("key -99 in the large picture") << -99 << false << false << true;
}

void TestNodeOperations::rightClick()
{
    QFETCH(int, key);
    QFETCH(bool, running);
    QFETCH(bool, decreasable);
    QFETCH(bool, large);
    NodeWindow w;
    w.SetHeap("0:-99 1:8 2:3");
    // The large picture is remembered: set it for this row, leave it off.
    auto setLarge = [&w](bool on) {
        if (w.dlg->Large()->On() != on)
            w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
    };
    setLarge(large);
    const auto largeOff = qScopeGuard([&] { setLarge(false); });
    if (large)
        QTRY_VERIFY(w.dlg->View().Placement().scale > 1.5);
    if (running) {
        w.SelectOperation(int(Operation::FindMin));
        w.Click(Res::IDC_START);
    }
    const QPoint at = key != 0 ? w.NodePoint(w.IdOf(key)) : w.frame->mapTo(w.dlg.get(), QPoint(5, 300));
    QStringList windowMenu;
    QMenu* menu = w.RightClick(at, &windowMenu);
    if (key == 0 || running) {
        // The window menu, as a right click gave before, with the node items.
        QCOMPARE(menu, nullptr);
        QVERIFY(windowMenu.contains(QStringLiteral("Удалить узел")));
        return;
    }
    QVERIFY(windowMenu.isEmpty());
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("Уменьшить ключ…"));
    QCOMPARE(items[1]->text(), QStringLiteral("Удалить узел"));
    QCOMPARE(items[0]->isEnabled(), decreasable);
    QVERIFY(items[1]->isEnabled());
    // "Удалить узел" starts the delete on that node; the list stays as it was.
    const int combo = w.Combo()->currentIndex();
    NodeWindow::ClickItem(menu, 1);
    QTRY_VERIFY(w.Run().Running());
    QCOMPARE(w.Run().CurrentOperation(), Operation::Delete);
    QVERIFY(w.Heap().NodeWithId(w.Run().LastRecord().nodeId)->minusInfinity);
    QCOMPARE(w.Run().LastRecord().oldKey, key);
    QCOMPARE(w.Combo()->currentIndex(), combo);
    QCOMPARE(w.Combo()->count(), kOperationCount);
    QCOMPARE(w.Controls(), QStringLiteral("0011"));
}

void TestNodeOperations::decreaseKeyByMouse()
{
    NodeWindow w;
    w.SetHeap("0:2 3:7"); // 7 over 8 over 9 over 10
    w.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    const int id = w.IdOf(10);
    QMenu* menu = w.RightClick(w.NodePoint(id));
    QVERIFY(menu != nullptr);
    // A key not smaller, then a word, then the key: two messages, the box
    // back with its text selected each time.
    NewKeyAnswers answers;
    answers.keys = {QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("7")};
    NodeWindow::ClickItem(menu, 0);
    QTRY_VERIFY(w.Run().Running());
    QCOMPARE(answers.shown, 3);
    QVERIFY(answers.focusBack);
    QCOMPARE(answers.watcher.texts.filter(QStringLiteral("не меньше ключа узла 10")).size(), 1);
    // The refusals are messages of the window's own feature: captioned with its caption.
    QCOMPARE(answers.watcher.titles.count(w.dlg->windowTitle()), 2);
    QCOMPARE(w.Run().CurrentOperation(), Operation::DecreaseKey);
    QCOMPARE(w.Strip(), QStringLiteral("Начальная картина (всего шагов: 2). Уменьшение ключа: ключ 10 уменьшен до 7; новый ключ "
                                       "поднимается, пока ключ родителя больше."));
    // Equal to the root's key: two exchanges, the key stops below the root.
    QCOMPARE(w.StepToEnd(), 2);
    QVERIFY(w.Strip().startsWith(QStringLiteral("Шаг 2 из 2. Ключ 7 меньше ключа родителя 8")));
    QVERIFY(w.Strip().contains(QStringLiteral("порядок кучи восстановлен")));
    const HeapNode* risen = w.Heap().NodeWithId(id);
    QCOMPARE(risen->key, 7);
    QCOMPARE(risen->parent->key, 7);
    QCOMPARE(risen->fillColor, Colors::OrdinaryFill); // the end clears the mark
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    const QString log = w.dlg->findChild<StepLog*>()->Text();
    QVERIFY2(log.contains(QStringLiteral("Уменьшение ключа. Куча: 2 7 8 9 7 11 12 13 14")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("Шаг 1 из 2. Ключ 7 меньше ключа родителя 9")));
    QVERIFY(log.contains(QStringLiteral("Итог: в куче 9 узлов, минимум 2.")));
}

void TestNodeOperations::deleteByKeyboard()
{
    NodeWindow w;
    w.SetHeap("0:2 2:5"); // 2; 5 over 6 (over 7) and 8
    w.dlg->SendSysCommand(Res::IDM_DELETE_NODE);
    QVERIFY(w.actions->Choosing());
    QVERIFY(w.frame->hasFocus());
    QVERIFY(w.Strip().startsWith(QStringLiteral("Удаление узла: выберите узел")));
    // The picture's order: 2, 5, 6, 7, 8.
    QCOMPARE(w.actions->Focused(), w.IdOf(2));
    QTest::keyClick(w.frame, Qt::Key_Left); // stays at the first
    QCOMPARE(w.actions->Focused(), w.IdOf(2));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.frame, Qt::Key_Right);
    QCOMPARE(w.actions->Focused(), w.IdOf(7));
    QTest::keyClick(w.frame, Qt::Key_Return);
    QVERIFY(!w.actions->Choosing());
    QCOMPARE(w.Run().CurrentOperation(), Operation::Delete);
    const int total = w.Run().Timeline().Total();
    QCOMPARE(w.StepToEnd(), total);
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    QCOMPARE(AllKeys(w.Heap().m_head), (std::vector<int>{2, 5, 6, 8}));
    QVERIFY(w.Strip().contains(QStringLiteral("удаление узла завершено")));
    // Every step back, to the first picture, gives the frames again.
    for (int step = total - 1; step >= 0; --step) {
        w.Click(Res::IDC_STEP_BACK);
        QCOMPARE(w.Run().StepIndex(), step);
        QVERIFY(HeapSnapshot::Capture(w.Heap()) == w.Run().Timeline().Frame(step).state);
    }
    QVERIFY(w.Heap().NodeWithKey(7)->minusInfinity);
    QVERIFY(!w.Button(Res::IDC_STEP_BACK)->isEnabled());
}

void TestNodeOperations::escapeGivesUp()
{
    NodeWindow w;
    w.SetHeap("0:2 2:5");
    const HeapSnapshot before = HeapSnapshot::Capture(w.Heap());
    w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
    QVERIFY(w.actions->Choosing());
    QTest::keyClick(w.frame, Qt::Key_Escape);
    QVERIFY(!w.actions->Choosing());
    QVERIFY(w.dlg->isVisible()); // Esc did not reach the window
    QVERIFY(!w.Run().Running());
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == before);
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Cancel in the new key dialog starts nothing either.
    w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
    ModalWatcher cancel;
    QTest::keyClick(w.frame, Qt::Key_Return);
    QCOMPARE(cancel.Count(), 1);
    QVERIFY(!w.Run().Running());
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == before);
}

// Nothing is below -99: the keyboard's choice for decrease-key passes over
// such nodes, delete's does not.
void TestNodeOperations::decreaseSkipsTheLowestKey()
{
    NodeWindow w;
    w.SetHeap("0:-99 1:8"); // -99; 8 over 9
    w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
    QCOMPARE(w.actions->Focused(), w.IdOf(8));
    QTest::keyClick(w.frame, Qt::Key_Left);
    QCOMPARE(w.actions->Focused(), w.IdOf(8));
    QTest::keyClick(w.frame, Qt::Key_Escape);
    w.dlg->SendSysCommand(Res::IDM_DELETE_NODE);
    QCOMPARE(w.actions->Focused(), w.IdOf(-99));
    QTest::keyClick(w.frame, Qt::Key_Escape);
    // A heap of -99 alone has nothing to decrease: no choice starts.
    w.SetHeap("0:-99");
    w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
    QVERIFY(!w.actions->Choosing());
}

void TestNodeOperations::backFromTheEndKeepsTheList()
{
    NodeWindow w;
    w.SetHeap("0:2 2:5");
    w.SelectOperation(int(Operation::Union));
    w.actions->Run(Operation::Delete, w.IdOf(8));
    QVERIFY(w.Run().Running());
    w.StepToEnd();
    QVERIFY(!w.Run().Running());
    // Back from the end: the delete runs again; the list keeps "union" and
    // its four operations, and the window menu's items are greyed meanwhile.
    w.dlg->SendSysCommand(Res::IDM_TO_START);
    QCOMPARE(w.Run().StepIndex(), 0);
    QVERIFY(w.Run().Running());
    QCOMPARE(w.Run().CurrentOperation(), Operation::Delete);
    QCOMPARE(w.Combo()->currentIndex(), int(Operation::Union));
    QCOMPARE(w.Combo()->count(), kOperationCount);
    QCOMPARE(MainWindow::OperationOf(*w.dlg), int(Operation::Union));
    w.dlg->SendSysCommand(Res::IDM_DELETE_NODE);
    QVERIFY(!w.actions->Choosing());
    // Run to its end again: the list still says "union".
    w.StepToEnd();
    QCOMPARE(w.Combo()->currentIndex(), int(Operation::Union));
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
}

void TestNodeOperations::practiceAsksWhereTheKeyStops_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("chosenKey"); // the key of the node clicked, as the question shows it
    QTest::addColumn<QString>("verdict");
    // "3:7": 10 under 9 under 8 under 7; 10 becomes 7 and stops below the root.
    QTest::newRow("decrease-key, right") << int(Operation::DecreaseKey) << 8
                                         << "Верно: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла 8.";
    QTest::newRow("decrease-key, wrong") << int(Operation::DecreaseKey) << 7
                                         << "Нет: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла 8, а не 7.";
    QTest::newRow("delete, right: the root") << int(Operation::Delete) << 7
                                             << "Верно: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла 7.";
    QTest::newRow("delete, wrong") << int(Operation::Delete) << 9 << "Нет: ключ поднимается, пока он меньше ключа родителя, и остановился на месте узла 7, а не 9.";
}

void TestNodeOperations::practiceAsksWhereTheKeyStops()
{
    QFETCH(int, operation);
    QFETCH(int, chosenKey);
    QFETCH(QString, verdict);
    NodeWindow w;
    w.SetHeap("0:2 3:7");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    PracticeMode* mode = w.dlg->findChild<PracticeMode*>();
    QVERIFY(mode != nullptr);
    const int chosen = w.IdOf(chosenKey);
    const std::vector<int> path{w.IdOf(10), w.IdOf(9), w.IdOf(8), w.IdOf(7)};
    NewKeyAnswers answers;
    answers.keys = {QStringLiteral("7")};
    w.actions->Run(Operation(operation), w.IdOf(10));
    QVERIFY(w.Run().Running());
    QCOMPARE(mode->Pending().kind, Prediction::Kind::Stop);
    QCOMPARE(w.Strip(), QStringLiteral("Щёлкните узел, на месте которого остановится поднимающийся ключ."));
    // The candidates: the rising node and its ancestors, upwards.
    QCOMPARE(mode->Pending().candidates, path);
    QVERIFY(mode->HoldsStep());
    // Chosen with the keyboard, as the practice mode's questions are.
    const std::vector<int>& candidates = mode->Pending().candidates;
    const int index = int(std::find(candidates.begin(), candidates.end(), chosen) - candidates.begin());
    QVERIFY(index < int(candidates.size()));
    for (int i = 0; i < index; ++i)
        QTest::keyClick(w.frame, Qt::Key_Right);
    QCOMPARE(mode->FocusedCandidate(), chosen);
    QTest::keyClick(w.frame, Qt::Key_Return);
    QVERIFY(!mode->HoldsStep());
    // Judged at once, from the timeline: the verdict leads the first step's sentence.
    QVERIFY2(w.Strip().startsWith(verdict + QStringLiteral(" Шаг 1 из")), qPrintable(w.Strip()));
    QCOMPARE(mode->RightAnswers(), verdict.startsWith(QStringLiteral("Верно")) ? 1 : 0);
}

QTEST_MAIN(TestNodeOperations)
#include "tst_nodeoperations.moc"
