// The algorithm window: opened by its shortcut with the focus in any control
// of the main window (none of them takes the keys for itself), the block of
// the current frame's step highlighted through ">>", "Авто", "<<", Alt+Home
// and a new heap, the outlines with no operation, and its open state
// remembered: shown at the next start without taking the focus.

#include "MainWindowFixture.h"
#include "app/PictureActions.h"
#include "app/PracticeMode.h"
#include "app/Transitions.h"
#include "dialogs/AlgorithmWindow.h"
#include "heap/BinaryForm.h"
#include "heap/HeapNotation.h"
#include "heap/Narrator.h"
#include "heap/Pseudocode.h"

#include <QClipboard>
#include <QFile>
#include <QScreen>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSettings>
#include <QtTest>

namespace {

// Whether the image holds a pixel of the labels' colour.
bool HasLabelInk(const QImage& image)
{
    const QRgb ink = VariableLabelColor().rgb();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) == ink)
                return true;
    return false;
}

// The frame as the screen shows it: the picture and its overlays.
QImage FrameOnScreen(const MainWindow& w)
{
    return w.dlg->GetDlgItem(Res::IDC_FRAME)->grab().toImage();
}

const QKeySequence kShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_A);

void Press(QWidget* target, const QKeySequence& keys)
{
    QTest::keyClick(target, keys[0].key(), keys[0].keyboardModifiers());
}

void FixedHeap(MainWindow& w)
{
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:9 1:4 3:-2")));
}

void Start(MainWindow& w, Operation operation)
{
    w.SelectOperation(int(operation));
    w.Click(Res::IDC_START);
}

// The window shows the current frame's listing and block, and names the step.
bool ShowsCurrentFrame(const MainWindow& w, QString* why)
{
    const AlgorithmWindow* window = w.Algorithm().Window();
    const OperationRun& run = w.Run();
    const std::vector<int> block = Pseudocode::Block(run.LastRecord());
    if (window->Lines() != Pseudocode::Lines(run.CurrentOperation())) {
        *why = QStringLiteral("listing of another operation");
        return false;
    }
    if (window->Highlighted() != block) {
        *why = QStringLiteral("step %1: block differs").arg(run.StepIndex());
        return false;
    }
    const QString step = run.StepIndex() == 0
                             ? QStringLiteral("начальная картина")
                             : QStringLiteral("шаг %1 из %2").arg(run.StepIndex()).arg(run.Timeline().Total());
    if (!window->Heading().contains(step)) {
        *why = window->Heading();
        return false;
    }
    return true;
}

} // namespace

class TestAlgorithm : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        CVisualVorant::Seed(4242);
        QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).remove(QStringLiteral("algorithm"));
        // Every kind of question asked, whatever another test left switched off.
        QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).remove(QStringLiteral("practice"));
    }
    void shortcutFromEveryControl_data();
    void shortcutFromEveryControl();
    void followsEveryEvent();
    void outlinesWithoutOperation();
    void rememberedOpenWithoutTakingFocus();
    void unusableSavedPositionIsNone_data();
    void unusableSavedPositionIsNone();
    void labelsOnTheFrameOnly();
    void labelsAnswerNoQuestion();
    void binaryViewFollowsSteps();
    void binaryViewAnswersNoQuestion();
    void binaryViewDuringTransitions();
    void paintsTheStepsBlock();
    void costsWorkedByHand_data();
    void costsWorkedByHand();
};

void TestAlgorithm::shortcutFromEveryControl_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("running"); // ">>", "Авто" and "<<" take the focus only then
    QTest::newRow("Выход") << int(IDOK) << false;
    QTest::newRow("operation list") << Res::IDC_OPERATION << false;
    QTest::newRow("delay") << Res::IDC_DELAY << false;
    QTest::newRow(">>") << Res::IDC_STEP << true;
    QTest::newRow("Авто") << Res::IDC_AUTO << true;
    QTest::newRow("<<") << Res::IDC_STEP_BACK << true;
    QTest::newRow("Random") << Res::IDC_RANDOM << false;
    QTest::newRow("О программе") << Res::IDC_ABOUT << false;
    QTest::newRow("delay's Ok") << Res::IDC_DELAY_OK << false;
    QTest::newRow("node count") << Res::IDC_COUNT << false;
    QTest::newRow("operation's Ok") << Res::IDC_START << false;
    QTest::newRow("Помощь") << Res::IDC_HELP_BUTTON << false;
}

void TestAlgorithm::shortcutFromEveryControl()
{
    QFETCH(int, control);
    QFETCH(bool, running);

    MainWindow w;
    FixedHeap(w);
    if (running) {
        Start(w, Operation::FindMin);
        w.Click(Res::IDC_STEP);
    }
    QWidget* widget = w.dlg->GetDlgItem(control);
    QVERIFY(widget);
    widget->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    const QString delay = w.Edit(Res::IDC_DELAY)->text();
    const QString count = w.Edit(Res::IDC_COUNT)->text();
    const int step = w.Run().StepIndex();

    Press(widget, kShortcut);
    QVERIFY(w.Algorithm().Window());
    QTRY_VERIFY(w.Algorithm().Open());
    QVERIFY(w.Algorithm().Window()->parentWidget() == w.dlg.get());
    QVERIFY(!w.Algorithm().Window()->isModal());
    // Nothing else took the keys: the boxes' texts and the operation stand.
    QCOMPARE(w.Edit(Res::IDC_DELAY)->text(), delay);
    QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), count);
    QCOMPARE(w.Run().StepIndex(), step);
    QCOMPARE(w.Combo()->currentIndex(), w.OperationIndex());
}

void TestAlgorithm::followsEveryEvent()
{
    MainWindow w;
    FixedHeap(w);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    QString why;

    Start(w, Operation::DeleteMin);
    QVERIFY2(ShowsCurrentFrame(w, &why), qPrintable(why));
    for (int step = 1; step <= 5; ++step) {
        w.Click(Res::IDC_STEP);
        QVERIFY2(ShowsCurrentFrame(w, &why), qPrintable(why));
    }
    // The cut step resets the scan and cuts; the merge merges and resets the cursor.
    w.dlg->SendSysCommand(Res::IDM_STEP_BACK);
    QCOMPARE(w.Run().LastRecord().kind, StepRecord::Kind::Cut);
    QVERIFY2(ShowsCurrentFrame(w, &why), qPrintable(why));
    QCOMPARE(w.Algorithm().Window()->Highlighted().size(), std::size_t(2));
    QTest::keyClick(w.dlg.get(), Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(w.Run().StepIndex(), 0);
    QVERIFY2(ShowsCurrentFrame(w, &why), qPrintable(why));

    // Auto at the shortest delay, to the end: every tick's frame in turn.
    w.Type(Res::IDC_DELAY, QStringLiteral("0"));
    w.Click(Res::IDC_DELAY_OK);
    int ticks = 0;
    struct Checker : StepObserver {
        const MainWindow* w = nullptr;
        int* ticks = nullptr;
        QStringList* failures = nullptr;
        void Follow(const OperationRun&, const StepNews&) override
        {
            QString why;
            ++*ticks;
            if (!ShowsCurrentFrame(*w, &why))
                *failures << why;
        }
    } checker;
    QStringList failures;
    checker.w = &w;
    checker.ticks = &ticks;
    checker.failures = &failures;
    w.AddObserver(&checker);
    w.Click(Res::IDC_AUTO);
    QTRY_VERIFY(!w.Run().Running());
    QCOMPARE(ticks, w.Run().Timeline().Total());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    QVERIFY2(ShowsCurrentFrame(w, &why), qPrintable(why));
    w.RemoveObservers();

    // A new heap: no operation, the outlines.
    w.Click(Res::IDC_RANDOM);
    QVERIFY(w.Algorithm().Window()->Highlighted().empty());
    QCOMPARE(w.Algorithm().Window()->Lines(), AlgorithmPanel::ContentFor(w.Run()).lines);
}

void TestAlgorithm::outlinesWithoutOperation()
{
    MainWindow w;
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    const QStringList lines = w.Algorithm().Window()->Lines();
    QVERIFY(w.Algorithm().Window()->Highlighted().empty());
    for (Operation operation : Pseudocode::Operations()) {
        const QStringList listing = Pseudocode::Lines(operation);
        QVERIFY2(lines.contains(listing.first()), qPrintable(listing.first()));
        // The outline is shorter than the listing: the loops' bodies are left out.
        int shown = 0;
        for (const QString& line : listing)
            shown += lines.contains(line) ? 1 : 0;
        QVERIFY(shown < listing.size());
    }
}

void TestAlgorithm::rememberedOpenWithoutTakingFocus()
{
    {
        MainWindow w;
        QVERIFY(!w.Algorithm().Window()); // created on first use only
        QTest::keyClick(w.dlg.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(w.Algorithm().Open());
    }
    {
        MainWindow w;
        QTRY_VERIFY(w.Algorithm().Open());
        QTRY_VERIFY(w.dlg->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), w.dlg->GetDlgItem(IDOK));
        // Closed by the user (Esc): closed at the next start.
        AlgorithmWindow* window = w.Algorithm().Window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!w.Algorithm().Open());
    }
    {
        MainWindow w;
        QTest::qWait(0);
        QCoreApplication::processEvents();
        QVERIFY(!w.Algorithm().Window());
    }
}


void TestAlgorithm::unusableSavedPositionIsNone_data()
{
    QTest::addColumn<QString>("saved");
    QTest::newRow("text") << "hello";
    QTest::newRow("malformed point") << "@Point(nan x)";
    QTest::newRow("over the controls") << "over";
    QTest::newRow("off every screen") << "off";
}

// A saved place that does not read as a point, or would put the window over
// the main window's controls or off the screen, is no saved place: the
// window opens where it opens without one.
void TestAlgorithm::unusableSavedPositionIsNone()
{
    QFETCH(QString, saved);
    QPoint unsaved;
    QPoint ownerAt;
    QPoint over; // inside the screen, over a control
    {
        MainWindow w;
        QTest::keyClick(w.dlg.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(w.Algorithm().Open());
        const AlgorithmWindow* window = w.Algorithm().Window();
        unsaved = window->pos();
        ownerAt = w.dlg->pos();
        const QRect available = window->screen()->availableGeometry();
        const QSize size = window->frameGeometry().size();
        for (const QWidget* control : w.dlg->Controls()) {
            if (control == w.dlg->GetDlgItem(Res::IDC_FRAME) || !control->isVisible())
                continue;
            const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
            const QRect placed(QPoint(std::min(at.left(), available.right() + 1 - size.width()),
                                      std::min(at.top(), available.bottom() + 1 - size.height())),
                               size);
            if (placed.intersects(at) && available.contains(placed)) {
                over = placed.topLeft();
                break;
            }
        }
    }
    QVERIFY(!over.isNull());
    {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.remove(QStringLiteral("algorithm"));
        if (saved == QLatin1String("over"))
            settings.setValue("algorithm/position", over);
        else if (saved == QLatin1String("off"))
            settings.setValue("algorithm/position", QPoint(-20000, -20000));
        else if (saved == QLatin1String("hello"))
            settings.setValue("algorithm/position", saved);
        settings.sync();
        if (saved.startsWith(u'@')) { // as a hand or another program wrote it
            QFile file(settings.fileName());
            QVERIFY(file.open(QIODevice::Append));
            file.write("\n[algorithm]\nposition=" + saved.toLatin1() + "\n");
        }
    }
    MainWindow w;
    QCOMPARE(w.dlg->pos(), ownerAt);
    QTest::keyClick(w.dlg.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(w.Algorithm().Open());
    QCOMPARE(w.Algorithm().Window()->pos(), unsaved);
}

// The labels are the frame's overlay: on the screen while the window is open,
// never in the picture copied or saved, gone with the window.
void TestAlgorithm::labelsOnTheFrameOnly()
{
    MainWindow w;
    FixedHeap(w);
    Start(w, Operation::FindMin);
    QVERIFY(w.Algorithm().Labels(1).empty()); // the window is closed
    QVERIFY(!HasLabelInk(FrameOnScreen(w)));

    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    w.Click(Res::IDC_STEP);
    const std::vector<VariableLabel> labels = w.Algorithm().Labels(w.dlg->View().Scale());
    QCOMPARE(int(labels.size()), 1); // min and x on the root 4
    QCOMPARE(labels.front().text, QStringLiteral("min, x"));
    QTRY_VERIFY(HasLabelInk(FrameOnScreen(w)));

    QVERIFY(!HasLabelInk(w.dlg->View().Image()));
    w.dlg->Pictures().CopyPicture();
    const QImage copied = qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
    QVERIFY(!copied.isNull());
    QVERIFY(!HasLabelInk(copied));
    QVERIFY(!QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")).contains("min, x"));
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("a.png"), QStringLiteral("b.svg")}) {
        const QString path = dir.filePath(name);
        QCOMPARE(w.dlg->Pictures().WritePicture(path, 2), QString());
        if (name.endsWith(QLatin1String(".png")))
            QVERIFY(!HasLabelInk(QImage(path)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("min, x"));
    }

    w.Algorithm().Window()->reject();
    QTRY_VERIFY(!HasLabelInk(FrameOnScreen(w)));
    QVERIFY(w.Algorithm().Labels(1).empty());
}

// While a practice question waits, no label shows: neither the scan's
// minimum nor the pair the link loop looks at.
void TestAlgorithm::labelsAnswerNoQuestion()
{
    MainWindow w;
    FixedHeap(w);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    auto* practice = w.dlg->findChild<PracticeMode*>();
    QVERIFY(practice && practice->On());

    Start(w, Operation::FindMin);
    QVERIFY(practice->HoldsStep());
    QVERIFY(w.Algorithm().Labels(1).empty());
    QTRY_VERIFY(!HasLabelInk(FrameOnScreen(w)));
    practice->Answer(practice->Pending().candidates.front());
    QVERIFY(!practice->HoldsStep());
    QVERIFY(!w.Algorithm().Labels(1).empty());

    // A union whose first link is a question.
    CVisualVorant& heap = w.Heap();
    w.Click(Res::IDC_RANDOM);
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:3 1:5")));
    Start(w, Operation::Insert);
    int guard = 0;
    // The shape and the merge answered on the way.
    while (practice->Pending().kind != Prediction::Kind::Pair && w.Run().Running() && guard++ < 10) {
        if (practice->Pending().kind == Prediction::Kind::Shape)
            practice->AnswerNumber(practice->Pending().rightKey);
        else if (practice->HoldsStep())
            practice->Answer(practice->Pending().right.front());
        else
            w.Click(Res::IDC_STEP);
    }
    QVERIFY(practice->HoldsStep());
    QCOMPARE(practice->Pending().kind, Prediction::Kind::Pair);
    QVERIFY(w.Algorithm().Labels(1).empty());
    QTRY_VERIFY(!HasLabelInk(FrameOnScreen(w)));
}

namespace {

// The carries the binary view's sum shows ("переносы = связывания: N"); -1
// without a sum.
int CarriesShown(const QStringList& lines)
{
    const QString note = QStringLiteral("переносы = связывания: ");
    for (const QString& line : lines)
        if (line.contains(note))
            return line.section(note, 1).toInt();
    return -1;
}

int LinksSoFar(const OperationRun& run)
{
    int links = 0;
    for (int i = 1; i <= run.StepIndex(); ++i)
        links += run.Timeline().Frame(i).record.kind == StepRecord::Kind::Link ? 1 : 0;
    return links;
}

} // namespace

// The binary view shows the frame on screen: the count and roots with no
// operation; through a union of 7 + 7 stepped forward, back with "<<", to
// the start with Alt+Home and through "Авто", the sum with one carry per
// link made so far.
void TestAlgorithm::binaryViewFollowsSteps()
{
    MainWindow w;
    FixedHeap(w);
    // Typed before the window opens: it may stand over the boxes.
    w.Type(Res::IDC_COUNT, QStringLiteral("14"));
    w.Type(Res::IDC_DELAY, QStringLiteral("0"));
    w.Click(Res::IDC_DELAY_OK);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    QVERIFY(window->BinaryView()->isVisible());
    QCOMPARE(window->BinaryLines().first(), BinaryForm::Describe(11)); // 0:9 1:4 3:-2
    QCOMPARE(CarriesShown(window->BinaryLines()), -1);

    Start(w, Operation::Union);
    const OperationRun& run = w.Run();
    QCOMPARE(run.Timeline().Frame(0).record.mainNodes, 7);
    const auto shows = [&](const char* where) {
        const QStringList lines = window->BinaryLines();
        QCOMPARE(lines, BinaryForm::At(run.Timeline(), run.StepIndex()).Lines(true));
        QVERIFY2(CarriesShown(lines) == LinksSoFar(run),
                 qPrintable(QStringLiteral("%1, step %2: %3 carries, %4 links")
                                .arg(QLatin1String(where)).arg(run.StepIndex())
                                .arg(CarriesShown(lines)).arg(LinksSoFar(run))));
        QVERIFY(lines.last().endsWith(QStringLiteral("   14")));
        QVERIFY(window->BinaryView()->text().contains(lines.last()));
    };
    shows("Ok");
    QCOMPARE(CarriesShown(window->BinaryLines()), 0);
    while (run.Running()) {
        w.Click(Res::IDC_STEP);
        shows(">>");
    }
    QCOMPARE(CarriesShown(window->BinaryLines()), 3); // 7 + 7: carries into degrees 1, 2 and 3
    w.dlg->SendSysCommand(Res::IDM_STEP_BACK);
    shows("<<");
    QCOMPARE(CarriesShown(window->BinaryLines()), 2);
    QTest::keyClick(w.dlg.get(), Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(run.StepIndex(), 0);
    shows("Alt+Home");

    struct Checker : StepObserver {
        const MainWindow* w = nullptr;
        QStringList failures;
        void Follow(const OperationRun& run, const StepNews&) override
        {
            const QStringList lines = w->Algorithm().Window()->BinaryLines();
            if (lines != BinaryForm::At(run.Timeline(), run.StepIndex()).Lines(true) ||
                CarriesShown(lines) != LinksSoFar(run))
                failures << QStringLiteral("tick at step %1").arg(run.StepIndex());
        }
    } checker;
    checker.w = &w;
    w.AddObserver(&checker);
    w.Click(Res::IDC_AUTO);
    QTRY_VERIFY(!run.Running());
    w.RemoveObservers();
    QVERIFY2(checker.failures.isEmpty(), qPrintable(checker.failures.join(QLatin1Char('\n'))));
    shows("Авто");

    // Delete-minimum: the count only until the cut, then rest + children.
    Start(w, Operation::DeleteMin);
    QCOMPARE(CarriesShown(window->BinaryLines()), -1);
    while (run.Running() && run.LastRecord().kind != StepRecord::Kind::Cut)
        w.Click(Res::IDC_STEP);
    QCOMPARE(CarriesShown(window->BinaryLines()), 0);
    QVERIFY(window->BinaryLines().last().endsWith(QStringLiteral("   13"))); // 14 - 1
}

// While a practice question waits the binary view has no sum (its carries
// would tell which links come), also when the practice mode is switched on
// in the middle of an operation; switched off, the sum is back at once.
void TestAlgorithm::binaryViewAnswersNoQuestion()
{
    MainWindow w;
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:3 1:5")));
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    auto* practice = w.dlg->findChild<PracticeMode*>();
    QVERIFY(practice && practice->On());

    Start(w, Operation::Insert);
    int guard = 0;
    while (!practice->HoldsStep() && w.Run().Running() && guard++ < 10) {
        QCOMPARE(CarriesShown(window->BinaryLines()), LinksSoFar(w.Run()));
        w.Click(Res::IDC_STEP);
    }
    QVERIFY(practice->HoldsStep());
    // The shape question: no sum, and the count is the heap's own 3 nodes,
    // not the 4 both lists make together (the answer's binary form).
    QCOMPARE(practice->Pending().kind, Prediction::Kind::Shape);
    QStringList withoutSum = BinaryForm::At(w.Run().Timeline(), w.Run().StepIndex()).Lines(false);
    QCOMPARE(withoutSum.front(), BinaryForm::Describe(4));
    withoutSum.front() = BinaryForm::Describe(3);
    QCOMPARE(window->BinaryLines(), withoutSum);
    QVERIFY(!window->BinaryView()->text().contains(QStringLiteral("переносы")));

    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    QVERIFY(!practice->HoldsStep());
    QCOMPARE(CarriesShown(window->BinaryLines()), LinksSoFar(w.Run()));
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    QVERIFY(practice->HoldsStep());
    QCOMPARE(window->BinaryLines(), withoutSum);

    // Every kind switched off (as the settings window does) drops the
    // question: the sum is back; switched on again, it goes.
    // Remembered: switched back on whatever happens, for the tests after this one.
    const auto kindsOn = qScopeGuard([practice] {
        for (Prediction::Kind kind : Prediction::kKinds)
            practice->SetKindOn(kind, true);
    });
    for (Prediction::Kind kind : Prediction::kKinds)
        practice->SetKindOn(kind, false);
    QVERIFY(!practice->HoldsStep());
    QCOMPARE(CarriesShown(window->BinaryLines()), LinksSoFar(w.Run()));
    for (Prediction::Kind kind : Prediction::kKinds)
        practice->SetKindOn(kind, true);
    QVERIFY(practice->HoldsStep());
    QCOMPARE(window->BinaryLines(), withoutSum);
}

// Smooth transitions hide the labels while boxes move, not the binary view:
// its sum is the step's from the moment the step is taken.
void TestAlgorithm::binaryViewDuringTransitions()
{
    MainWindow w;
    w.Type(Res::IDC_COUNT, QStringLiteral("14"));
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    Start(w, Operation::Union);
    int during = 0;
    while (w.Run().Running()) {
        w.Click(Res::IDC_STEP);
        if (w.dlg->SmoothTransitions()->Running()) {
            ++during;
            QVERIFY(w.Algorithm().Labels(1).empty());
        }
        QCOMPARE(CarriesShown(window->BinaryLines()), LinksSoFar(w.Run()));
    }
    QVERIFY(during > 0);
}

// What the view paints highlighted, read from its document: through a
// delete-min that links twice, every step's block and nothing else.
void TestAlgorithm::paintsTheStepsBlock()
{
    MainWindow w;
    CVisualVorant& heap = w.Heap();
    heap.ReplaceList(heap.m_head, MakeList(heap, QStringLiteral("0:3 1:3 2:1")));
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    Start(w, Operation::DeleteMin);
    QSet<QString> blocks;
    while (w.Run().Running()) {
        QStringList painted;
        for (const QTextEdit::ExtraSelection& selection : window->View()->extraSelections()) {
            QVERIFY(selection.format.background().color() != window->View()->palette().base().color());
            painted << selection.cursor.block().text();
        }
        QStringList block;
        for (int index : Pseudocode::Block(w.Run().LastRecord()))
            block << Pseudocode::Lines(w.Run().CurrentOperation())[index];
        QCOMPARE(painted, block);
        QCOMPARE(window->HighlightedText(), painted.replaceInStrings(QRegularExpression(QStringLiteral("^\\s+")), QString()).join(QLatin1Char('\n')));
        blocks.insert(window->HighlightedText());
        w.Click(Res::IDC_STEP);
    }
    QVERIFY(blocks.size() > 4);
}

void TestAlgorithm::costsWorkedByHand_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<QStringList>("atRest"); // the heap before the start
    QTest::addColumn<QStringList>("first");  // the first picture (Ok, Alt+Home)
    QTest::addColumn<QStringList>("beforeLast"); // "<<" from the last picture
    QTest::addColumn<QStringList>("last");
    const QString bound = QStringLiteral("Граница: не больше ⌊log₂ n⌋ + 1 корней; n = %1, ⌊log₂ %1⌋ + 1 = %2");
    const QString step = QStringLiteral("Этот шаг: сравнений ключей %1, связываний %2");
    const QString soFar = QStringLiteral("Операция: до сих пор сравнений ключей %1 из %2, связываний %3 из %4");
    const QString trees = QStringLiteral("Деревьев (Φ): до операции %1, сейчас %2, в итоге %3");
    const QString amortised = QStringLiteral("Амортизированная стоимость: %1");
    const QString rest = QStringLiteral("Деревьев в куче (Φ): %1");

    // Four roots: the scan compares the three after the first; its end compares none.
    QTest::newRow("find-minimum, 4 roots")
        << int(Operation::FindMin) << "0:5 1:3 2:9 3:1" << QStringList{rest.arg(4), bound.arg(15).arg(4)}
        << QStringList{step.arg(0).arg(0), soFar.arg(0).arg(3).arg(0).arg(0), trees.arg(4).arg(4).arg(4),
                       bound.arg(15).arg(4)}
        << QStringList{step.arg(1).arg(0), soFar.arg(3).arg(3).arg(0).arg(0), trees.arg(4).arg(4).arg(4),
                       bound.arg(15).arg(4)}
        << QStringList{step.arg(0).arg(0), soFar.arg(3).arg(3).arg(0).arg(0), trees.arg(4).arg(4).arg(4),
                       bound.arg(15).arg(4)};
    // 7 = 111: three links, one per trailing one; 1 + 3 + (1 - 3) = 2.
    const QString inserted =
        QStringLiteral("Вставка в кучу из n = 7 (111 в двоичной записи): связываний столько, сколько единиц в конце, 3");
    QTest::newRow("insertion into 7 nodes")
        << int(Operation::Insert) << "0:5 1:3 2:9" << QStringList{rest.arg(3), bound.arg(7).arg(3)}
        << QStringList{step.arg(0).arg(0), soFar.arg(0).arg(3).arg(0).arg(3), trees.arg(3).arg(4).arg(1),
                       bound.arg(8).arg(4), inserted, amortised.arg("4 + (1 − 3) = 2")}
        << QStringList{step.arg(1).arg(1), soFar.arg(2).arg(3).arg(2).arg(3), trees.arg(3).arg(2).arg(1),
                       bound.arg(8).arg(4), inserted, amortised.arg("4 + (1 − 3) = 2")}
        << QStringList{step.arg(1).arg(1), soFar.arg(3).arg(3).arg(3).arg(3), trees.arg(3).arg(1).arg(1),
                       bound.arg(8).arg(4), inserted, amortised.arg("4 + (1 − 3) = 2")};
    // Two new heaps of 7 (14 nodes asked): 3 + 3 trees, three carries, 14 = 1110.
    QTest::newRow("union of 7 and 7")
        << int(Operation::Union) << "0:9 1:4 3:-2" << QStringList{rest.arg(3), bound.arg(11).arg(4)}
        << QStringList{step.arg(0).arg(0), soFar.arg(0).arg(3).arg(0).arg(3), trees.arg(6).arg(6).arg(3),
                       bound.arg(14).arg(4), amortised.arg("3 + (3 − 6) = 0")}
        << QStringList{step.arg(1).arg(1), soFar.arg(2).arg(3).arg(2).arg(3), trees.arg(6).arg(4).arg(3),
                       bound.arg(14).arg(4), amortised.arg("3 + (3 − 6) = 0")}
        << QStringList{step.arg(1).arg(1), soFar.arg(3).arg(3).arg(3).arg(3), trees.arg(6).arg(3).arg(3),
                       bound.arg(14).arg(4), amortised.arg("3 + (3 − 6) = 0")};
}

// The costs block under the binary view, against heaps worked by hand: at
// rest, at the first picture, stepped with ">>" to the last, one back with
// "<<" and to the start with Alt+Home; at every picture between, what
// ContentFor gives.
void TestAlgorithm::costsWorkedByHand()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(QStringList, atRest);
    QFETCH(QStringList, first);
    QFETCH(QStringList, beforeLast);
    QFETCH(QStringList, last);
    MainWindow w;
    w.Heap().ReplaceList(w.Heap().m_head, MakeList(w.Heap(), heap));
    w.Type(Res::IDC_COUNT, QStringLiteral("14"));
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    QCOMPARE(window->CostLines(), atRest);
    QVERIFY(window->CostView()->isVisible());
    QCOMPARE(window->CostView()->text(), atRest.join(QLatin1Char('\n')));

    Start(w, Operation(operation));
    const OperationRun& run = w.Run();
    if (Operation(operation) == Operation::Union)
        QCOMPARE(run.Timeline().Frame(0).record.mainNodes, 7);
    QCOMPARE(window->CostLines(), first);
    while (run.Running()) {
        w.Click(Res::IDC_STEP);
        QCOMPARE(window->CostLines(), AlgorithmPanel::ContentFor(run).costs);
    }
    QCOMPARE(window->CostLines(), last);
    QCOMPARE(window->CostView()->text(), last.join(QLatin1Char('\n')));
    w.dlg->SendSysCommand(Res::IDM_STEP_BACK);
    QCOMPARE(window->CostLines(), beforeLast);
    QTest::keyClick(w.dlg.get(), Qt::Key_Home, Qt::AltModifier);
    QCOMPARE(run.StepIndex(), 0);
    QCOMPARE(window->CostLines(), first);
}

QTEST_MAIN(TestAlgorithm)
#include "tst_algorithm.moc"
