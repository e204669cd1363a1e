// The main window's own heaps: keys typed in "Свои ключи…" (the heap, an
// insert key and a second heap that wait for their operation), the textbook
// examples of the window menu, --keys, and the seed that makes a run repeatable.
#include "support/DrawnRun.h"
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "dialogs/OwnKeys.h"
#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "framework/Menu.h"
#include "heap/Examples.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "heap/OperationRun.h"
#include "heap/PictureGeometry.h"
#include "support/ModalWatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

constexpr unsigned kSeed = 4711;

// A root list in full: the degrees from the head, then every key, roots in
// list order each followed by its tree depth first.
QString Shape(HeapNode* head)
{
    QStringList keys;
    for (const HeapNode* node : AllNodes(head))
        keys << QString::number(node->key);
    return Degrees(head) + QStringLiteral(" | ") + keys.join(QLatin1Char(' '));
}

QString KeysShape(const std::vector<int>& keys)
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.KeysHeap(keys));
    return Shape(heap.m_head);
}

std::vector<int> Keys(const QString& text)
{
    return ParseKeys(text, 1, kMaxNodes).keys;
}

// The command line's seed while the window is created.
struct LaunchSeed {
    explicit LaunchSeed(unsigned seed)
    {
        LaunchOptions options;
        options.seed = seed;
        SetLaunch(options);
    }
};

// The main window started with a fixed seed.
struct SeededWindow : LaunchSeed, MainWindow {
    explicit SeededWindow(unsigned seed = kSeed) : LaunchSeed(seed) { SetLaunch(LaunchOptions()); }
};

// Chooses "Свои ключи…", types `texts` into the dialog's three boxes and closes
// it with OK (accept) or Cancel. A message box refusing the input is answered,
// and the dialog, back again, is closed with Esc. Returns the message boxes' texts.
QStringList OwnKeys(MainWindow& w, const QStringList& texts, bool accept = true)
{
    int shown = 0;
    ModalWatcher watcher([&](QDialog* window) {
        auto* dialog = qobject_cast<COwnKeysDlg*>(window);
        if (dialog == nullptr || shown++ > 0) {
            window->reject();
            return;
        }
        (void)QTest::qWaitForWindowExposed(dialog);
        const int boxes[] = {Res::IDC_OWN_HEAP, Res::IDC_OWN_INSERT, Res::IDC_OWN_SECOND};
        for (int i = 0; i < 3; ++i)
            QVERIFY(UserInput::Fill(qobject_cast<QLineEdit*>(dialog->GetDlgItem(boxes[i])), texts.value(i)));
        // Queued: the message box that OK may open is answered by a later tick.
        QPushButton* button = qobject_cast<QPushButton*>(dialog->GetDlgItem(accept ? IDOK : IDCANCEL));
        QTimer::singleShot(0, dialog, [button] { UserInput::Click(button); });
    });
    w.dlg->SendSysCommand(Res::IDM_OWN_KEYS);
    QStringList messages;
    for (const QString& text : watcher.texts)
        if (!text.isEmpty())
            messages << text;
    return messages;
}

QString Sentence(const MainWindow& w)
{
    return static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text();
}

// Starts the selected operation and steps it to its end with ">>".
void RunToEnd(MainWindow& w)
{
    w.Click(Res::IDC_START);
    while (w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
}

// The same operation on an engine of its own, from KeysHeap(heapKeys); both lists at its end.
QString EngineAlone(const std::vector<int>& heapKeys, Operation operation, const OperationInput& input)
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.KeysHeap(heapKeys));
    QImage image(640, 480, QImage::Format_RGB32);
    CDC dc(&image, QPoint());
    const PictureTarget target{dc, CRect(0, 0, 600, 400), CSize(600, 400)};
    OperationRun run(heap);
    if (StartDrawn(run, operation, target, input) != OperationRun::Outcome::Started)
        return QStringLiteral("refused");
    while (!StepDrawn(run, target)) {
    }
    run.Finish();
    return Shape(heap.m_head) + QStringLiteral(" / ") + Shape(heap.m_second);
}

} // namespace

class TestOwnHeap : public QObject {
    Q_OBJECT
private slots:
    void dialog_data();
    void dialog();
    void typedOperationsEndAsTheEngine_data();
    void typedOperationsEndAsTheEngine();
    void typedInsertWaitsWhileRefused();
    void secondHeapThatNoLongerFits();
    void examples_data();
    void examples();
    void launchKeys();
    void emptyBoxLeavesWhatWaits();
    void seed();
    void sameSeedSamePictures();
};

// OK with a typed heap shows it; Cancel and a refused box change nothing in
// the main window (heap, count box, picture, strip).
void TestOwnHeap::dialog_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("heap");     // the keys shown after; "" for unchanged
    QTest::addColumn<QString>("sentence"); // the strip after; "" for unchanged

    QTest::newRow("heap typed") << QStringList{"5 3 8 1 -7", "", ""} << true << 0 << "5 3 8 1 -7"
                                << "";
    QTest::newRow("heap and what waits")
        << QStringList{"5 3 8", "42", "7, 2"} << true << 0 << "5 3 8"
        << QString::fromUtf8("Следующая вставка добавит ключ 42. "
                             "Следующее объединение возьмёт вторую кучу: 7 2.");
    QTest::newRow("second heap only") << QStringList{"", "", "-4 6"} << true << 0 << ""
                                      << QString::fromUtf8("Следующее объединение возьмёт вторую кучу: -4 6.");
    QTest::newRow("Cancel") << QStringList{"5 3 8", "42", "7"} << false << 0 << "" << "";
    QTest::newRow("bad token in the heap") << QStringList{"5 x 3", "", ""} << true << 1 << "" << "";
    QTest::newRow("good heap, bad insert key") << QStringList{"5 3", "4 2", ""} << true << 1 << "" << "";
    QTest::newRow("second heap too big beside the heap shown")
        << QStringList{"", "", "1 2 3 4 5 6 7"} << true << 1 << "" << "";
}

void TestOwnHeap::dialog()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, accept);
    QFETCH(int, messages);
    QFETCH(QString, heap);
    QFETCH(QString, sentence);

    SeededWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    QCOMPARE(CountNodes(w.Heap().m_head), 10);
    const QString shapeBefore = Shape(w.Heap().m_head);
    const QImage pictureBefore = w.Interior();
    const QString sentenceBefore = Sentence(w);

    QCOMPARE(OwnKeys(w, texts, accept).size(), messages);

    if (heap.isEmpty()) {
        QCOMPARE(Shape(w.Heap().m_head), shapeBefore);
        QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), QStringLiteral("10"));
        QCOMPARE(w.Interior(), pictureBefore);
    } else {
        QCOMPARE(Shape(w.Heap().m_head), KeysShape(Keys(heap)));
        QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), QString::number(Keys(heap).size()));
        QCOMPARE(w.Interior(), w.ExpectedHeap(Picture::WideGap));
    }
    if (!sentence.isEmpty())
        QCOMPARE(Sentence(w), sentence);
    else if (heap.isEmpty())
        QCOMPARE(Sentence(w), sentenceBefore);
    QCOMPARE(w.Heap().m_second, nullptr);
}

// A typed insert key and a typed second heap end where the engine alone ends
// with the same input, and each is used once: the next such operation draws
// its own random heap again, as without typed keys.
void TestOwnHeap::typedOperationsEndAsTheEngine_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("insert 42") << int(Operation::Insert) << QStringList{"5 3 8 1 -7 12", "42", ""};
    QTest::newRow("insert a new minimum") << int(Operation::Insert)
                                          << QStringList{"5 3 8", QString::fromUtf8("\u221299"), ""};
    QTest::newRow("union 6 + 7") << int(Operation::Union) << QStringList{"5 3 8 1 -7 12", "", "7 2 9 -1 0 4 6"};
    QTest::newRow("second heap typed after the heap")
        << int(Operation::Union) << QStringList{"", "", "13 -20"};
}

void TestOwnHeap::typedOperationsEndAsTheEngine()
{
    QFETCH(int, operation);
    QFETCH(QStringList, texts);

    SeededWindow w;
    // The heap shown, typed in a dialog of its own when the row types none.
    std::vector<int> heapKeys = Keys(texts[0]);
    if (heapKeys.empty()) {
        QCOMPARE(OwnKeys(w, {"31 -5 17 8 0 44 -12 9 3 27"}).size(), 0);
        heapKeys = Keys(QStringLiteral("31 -5 17 8 0 44 -12 9 3 27"));
    }
    QCOMPARE(OwnKeys(w, texts).size(), 0);
    w.SelectOperation(operation);

    OperationInput input;
    if (!texts[1].isEmpty())
        input.insertKey = Keys(texts[1]).front();
    if (!texts[2].isEmpty())
        input.secondKeys = Keys(texts[2]);
    const QString expected = EngineAlone(heapKeys, Operation(operation), input);

    RunToEnd(w);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(Shape(w.Heap().m_head) + QStringLiteral(" / ") + Shape(w.Heap().m_second),
             expected);

    // Used up: the same operation again takes random keys, as the engine does
    // with no typed input from the same random state.
    std::vector<int> afterFirst = heapKeys;
    if (input.insertKey)
        afterFirst.push_back(*input.insertKey); // inserting a key is what KeysHeap does
    OperationInput plain;
    plain.count = w.Count();
    CVisualVorant::Seed(99);
    RunToEnd(w);
    const QString again = Shape(w.Heap().m_head) + QStringLiteral(" / ") + Shape(w.Heap().m_second);
    CVisualVorant::Seed(99);
    QCOMPARE(again, EngineAlone(afterFirst, Operation(operation), plain));
}

// An insert into a full heap is refused with the full-heap warning and the
// typed key keeps waiting; the first insert that starts takes it.
void TestOwnHeap::typedInsertWaitsWhileRefused()
{
    SeededWindow w;
    QCOMPARE(OwnKeys(w, {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16", "42", ""}).size(), 0);
    w.SelectOperation(int(Operation::Insert));
    {
        ModalWatcher watcher;
        w.Click(Res::IDC_START);
        QCOMPARE(watcher.Count(), 1);
    }
    QCOMPARE(CountNodes(w.Heap().m_head), 16);

    w.SelectOperation(int(Operation::DeleteMin));
    RunToEnd(w);
    w.SelectOperation(int(Operation::Insert));
    RunToEnd(w);
    const std::vector<int> keys = AllKeys(w.Heap().m_head);
    QCOMPARE(CountNodes(w.Heap().m_head), 16);
    QVERIFY(std::find(keys.begin(), keys.end(), 42) != keys.end());
    QVERIFY(std::find(keys.begin(), keys.end(), 1) == keys.end());
}

// A waiting second heap that the heap shown has outgrown since is dropped
// with a sentence in the log; the union takes two new random heaps instead.
void TestOwnHeap::secondHeapThatNoLongerFits()
{
    SeededWindow w;
    QCOMPARE(OwnKeys(w, {"", "", "1 2 3 4 5 6"}).size(), 0); // 10 + 6: fits
    w.SelectOperation(int(Operation::Insert));
    RunToEnd(w);
    QCOMPARE(CountNodes(w.Heap().m_head), 11);

    w.SelectOperation(int(Operation::Union));
    CVisualVorant::Seed(5);
    RunToEnd(w);
    const QString shown = Shape(w.Heap().m_head) + QStringLiteral(" / ") + Shape(w.Heap().m_second);
    CVisualVorant::Seed(5);
    OperationInput plain;
    plain.count = 10;
    QCOMPARE(shown, EngineAlone({1}, Operation::Union, plain));
    w.dlg->SendSysCommand(Res::IDM_STEP_LOG); // the log window exists from its first show
    const StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY2(log->Text().contains(QString::fromUtf8("Вторая куча (1 2 3 4 5 6)")), qPrintable(log->Text()));
}

// Each example of the menu shows its heap as typed keys would, selects its
// operation and, for a union, makes its second heap the one that waits.
void TestOwnHeap::examples_data()
{
    QTest::addColumn<int>("index");
    const std::vector<HeapExample> examples = HeapExamples();
    QVERIFY(!examples.empty());
    for (size_t i = 0; i < examples.size() && i < Res::IDM_EXAMPLE_COUNT; ++i)
        QTest::newRow(qPrintable(examples[i].name)) << int(i);
}

void TestOwnHeap::examples()
{
    QFETCH(int, index);
    const HeapExample example = HeapExamples()[size_t(index)];

    SeededWindow w;
    CMenu* submenu = w.dlg->GetSystemMenu()->GetSubMenu(Res::IDM_EXAMPLES);
    QVERIFY(submenu != nullptr);
    const unsigned id = Res::IDM_EXAMPLE_FIRST + unsigned(index);
    QCOMPARE(submenu->FindItem(id)->text, example.name);

    // Chosen in the middle of an operation: that one is abandoned first.
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.dlg->SendSysCommand(id);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(Shape(w.Heap().m_head), KeysShape(example.heapKeys));
    QCOMPARE(w.Heap().m_second, nullptr);
    QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), QString::number(example.heapKeys.size()));
    QCOMPARE(w.Interior(), w.ExpectedHeap(Picture::WideGap));
    QCOMPARE(w.Combo()->currentIndex(), int(example.operation));
    QCOMPARE(w.OperationIndex(), int(example.operation));

    OperationInput input;
    input.secondKeys = example.secondKeys;
    const QString expected = EngineAlone(example.heapKeys, example.operation, input);
    if (example.secondKeys)
        QVERIFY2(Sentence(w).contains(FormatKeys(*example.secondKeys)), qPrintable(Sentence(w)));
    if (example.operation != Operation::Insert) { // an insert's key is random
        RunToEnd(w);
        QCOMPARE(Shape(w.Heap().m_head) + QStringLiteral(" / ") + Shape(w.Heap().m_second),
                 expected);
    }
}

// --keys: the window opens with that heap instead of a random one.
void TestOwnHeap::launchKeys()
{
    LaunchOptions options;
    options.keys = QStringLiteral("12, -5 3 40");
    options.count = 2;
    SetLaunch(options);
    MainWindow w;
    SetLaunch(LaunchOptions());
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), QStringLiteral("4"));
    QCOMPARE(Shape(w.Heap().m_head), KeysShape({12, -5, 3, 40}));
    QTRY_COMPARE(w.Interior(), w.ExpectedBoth());
}

// A second visit to the dialog with the insert and second-heap boxes empty
// leaves the key and the heap waiting; the next insert takes the key.
void TestOwnHeap::emptyBoxLeavesWhatWaits()
{
    SeededWindow w;
    QCOMPARE(OwnKeys(w, {"", "42", "7 2"}).size(), 0);
    QCOMPARE(OwnKeys(w, {"5 3 8", "", ""}).size(), 0);
    QCOMPARE(Sentence(w), QString::fromUtf8("Следующая вставка добавит ключ 42. "
                                            "Следующее объединение возьмёт вторую кучу: 7 2."));
    w.SelectOperation(int(Operation::Insert));
    RunToEnd(w);
    QCOMPARE(AllKeys(w.Heap().m_head).size(), size_t(4));
    const std::vector<int> keys = AllKeys(w.Heap().m_head);
    QVERIFY(std::find(keys.begin(), keys.end(), 42) != keys.end());
}

// The seed is shown in the menu (choosing it copies it) and heads the step log.
void TestOwnHeap::seed()
{
    SeededWindow w;
    const QString text = QString::fromUtf8("Начальное число: %1").arg(kSeed);
    QCOMPARE(w.dlg->GetSystemMenu()->FindItem(Res::IDM_SEED)->text, text);

    QGuiApplication::clipboard()->setText(QStringLiteral("nothing"));
    w.dlg->SendSysCommand(Res::IDM_SEED);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::number(kSeed));

    w.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    const StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log != nullptr);
    QVERIFY2(log->Text().startsWith(text), qPrintable(log->Text()));
}

// Two windows with the same seed and the same actions show the same heaps;
// another seed shows others.
void TestOwnHeap::sameSeedSamePictures()
{
    auto pictures = [](unsigned seed) {
        SeededWindow w(seed);
        (void)QTest::qWaitForWindowExposed(w.dlg.get());
        QList<QImage> shown;
        shown << w.Interior();
        w.Click(Res::IDC_RANDOM);
        shown << w.Interior();
        w.SelectOperation(int(Operation::Union));
        RunToEnd(w);
        shown << w.Interior();
        return shown;
    };
    const QList<QImage> first = pictures(kSeed);
    QVERIFY(!first[0].isNull());
    QCOMPARE(pictures(kSeed), first);
    QVERIFY(pictures(kSeed + 1) != first);
}

QTEST_MAIN(TestOwnHeap)
#include "tst_ownheap.moc"
