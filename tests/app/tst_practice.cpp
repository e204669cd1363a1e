// The practice mode in the main window: questions before the algorithm's
// choices, answered by mouse or keyboard, the verdicts, the score, Auto
// waiting for the answer and a step back taking its answer back.

#include "MainWindowFixture.h"
#include "app/AlgorithmPanel.h"
#include "app/PracticeMode.h"
#include "dialogs/AlgorithmWindow.h"
#include "heap/BinaryForm.h"
#include "heap/Narrator.h"
#include "heap/Pseudocode.h"
#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapNotation.h"
#include "heap/PicturePainter.h"

#include <QCheckBox>
#include <QSettings>
#include <QtTest>

namespace {

struct PracticeWindow : MainWindow {
    PracticeMode* mode = &MainWindow::PracticeOf(*dlg);
    QWidget* frame = dlg->GetDlgItem(Res::IDC_FRAME);

    void SetHeap(const QString& notation)
    {
        MainWindow::HeapOf(*dlg).ReplaceList(MainWindow::HeapOf(*dlg).m_head, MakeList(MainWindow::HeapOf(*dlg), notation));
        dlg->SendPaint();
    }
    QString Strip() const { return static_cast<ElidedLabel*>(dlg->GetDlgItem(Res::IDC_SENTENCE))->Text(); }
    // The key of a root of either list (the second list's are candidates too).
    int KeyOf(int id) const
    {
        for (const HeapNode* list : {MainWindow::HeapOf(*dlg).m_head, MainWindow::HeapOf(*dlg).m_second}) {
            for (const HeapNode* r = list; r != nullptr; r = r->next) {
                if (r->id == id)
                    return r->key;
            }
        }
        return 0;
    }
    // A candidate that is right (or wrong) for the waiting question; with
    // sameKey a wrong one whose key equals the right answer's.
    int Candidate(bool right, bool sameKey = false) const
    {
        const Prediction& pending = mode->Pending();
        for (int id : pending.candidates) {
            const bool isRight = std::find(pending.right.begin(), pending.right.end(), id) != pending.right.end();
            if (isRight == right && (!sameKey || KeyOf(id) == KeyOf(pending.right.front())))
                return id;
        }
        return 0;
    }
    // The nodes (Shape: the number) a right or a wrong answer gives.
    std::vector<int> AnswerFor(bool right, bool sameKey = false) const
    {
        const Prediction& pending = mode->Pending();
        if (pending.kind == Prediction::Kind::Shape)
            return {right ? pending.rightKey : pending.rightKey + 1};
        if (pending.kind == Prediction::Kind::Pair)
            return right ? pending.right : std::vector<int>{pending.right.front(), Candidate(false)};
        return {Candidate(right, sameKey)};
    }
    // Answers the waiting question as a user does: clicks on the nodes, or
    // the arrow keys and Enter (Space for the first of a pair); the shape's
    // number typed with a slip taken back by Backspace and Escape.
    void Give(const std::vector<int>& answer, bool byMouse) const
    {
        const int asked = mode->Asked();
        if (mode->Pending().kind == Prediction::Kind::Shape) {
            // Typed at the frame: a click beside every box gives it the keyboard
            // back (after a click on "Авто", say) and answers nothing.
            if (!frame->hasFocus())
                ClickWindow(frame->geometry().bottomRight() - QPoint(5, 5));
            QVERIFY(frame->hasFocus());
            // Enter with nothing typed answers nothing.
            Key(Qt::Key_Return);
            QCOMPARE(mode->Asked(), asked);
            QCOMPARE(Strip(), PracticeText::Question(mode->Pending()));
            UserInput::Type(Window(), QStringLiteral("7"));
            Key(Qt::Key_Escape);
            QVERIFY(mode->Typed().isEmpty());
            // No more digits than a tree count needs.
            UserInput::Type(Window(), QStringLiteral("12345"));
            QCOMPARE(mode->Typed(), QStringLiteral("123"));
            Key(Qt::Key_Escape);
            QVERIFY(mode->Typed().isEmpty());
            QVERIFY(mode->HoldsStep());
            UserInput::Type(Window(), QString::number(answer.front()) + QStringLiteral("9"));
            QCOMPARE(Strip(), PracticeText::Question(mode->Pending(), mode->Typed()));
            Key(Qt::Key_Backspace);
            QCOMPARE(mode->Typed(), QString::number(answer.front()));
            QCOMPARE(mode->Asked(), asked);
            Key(Qt::Key_Return);
        } else {
            if (answer.size() == 2) {
                // The first root chosen and chosen again: taken back.
                if (byMouse)
                    ClickWindow(NodePoint(answer[0]));
                else
                    ChooseByKeyboard(answer[0], Qt::Key_Space);
                QCOMPARE(mode->Chosen(), std::vector<int>{answer[0]});
                if (byMouse)
                    ClickWindow(NodePoint(answer[0]));
                else
                    Key(Qt::Key_Space);
                QVERIFY(mode->Chosen().empty());
                QCOMPARE(mode->Asked(), asked);
            }
            for (std::size_t i = 0; i < answer.size(); ++i) {
                QVERIFY(answer[i] != 0);
                if (byMouse)
                    ClickWindow(NodePoint(answer[i]));
                else
                    ChooseByKeyboard(answer[i], i + 1 < answer.size() ? Qt::Key_Space : Qt::Key_Return);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QCOMPARE(mode->Asked(), asked + 1);
    }
    // Answers the waiting question rightly through the mode.
    void AnswerRightly() const
    {
        if (mode->Pending().kind == Prediction::Kind::Shape)
            mode->AnswerNumber(mode->Pending().rightKey);
        else
            for (int id : AnswerFor(true))
                mode->Answer(id);
    }
    // Takes steps, answering every question rightly through the mode, until
    // a question of `kind` waits (None: until the operation's end).
    bool Reach(Prediction::Kind kind) const
    {
        for (int guard = 0; guard < 200; ++guard) {
            if (kind != Prediction::Kind::None && mode->Pending().kind == kind)
                return true;
            if (mode->HoldsStep())
                AnswerRightly();
            else if (Button(Res::IDC_STEP)->isEnabled())
                Click(Res::IDC_STEP);
            else
                return kind == Prediction::Kind::None;
        }
        return false;
    }
    QString LogText() const
    {
        dlg->SendSysCommand(Res::IDM_STEP_LOG);
        auto* log = dlg->findChild<StepLog*>();
        return log != nullptr ? log->Text() : QString();
    }
    // The device pixel of the frame's interior where a logical picture pixel
    // starts, where the window places the picture (the surface's scale, or a
    // large picture's).
    QPoint DevicePixel(QPoint logical) const
    {
        const PicturePlacement picture = dlg->View().Placement();
        return QPoint(ScaledEdge(logical.x(), picture.scale), ScaledEdge(logical.y(), picture.scale)) +
               picture.offset;
    }
    // Where the middle of node `id`'s box shows, in the window's coordinates.
    QPoint NodePoint(int id) const
    {
        const PictureLayout layout = mode->Layout();
        const NodeBox* box = layout.Find(id);
        if (box == nullptr)
            return {};
        const QPoint device = DevicePixel(box->box.center());
        const QPointF inFrame = QPointF(device) / frame->devicePixelRatioF() + QPointF(1.5, 1.5);
        return frame->mapTo(dlg.get(), inFrame.toPoint());
    }
    // A click as a user gives it: at the window, where the node is drawn. It
    // answers the waiting question.
    void ClickNode(int id) const
    {
        QVERIFY(mode->Layout().Find(id) != nullptr);
        const int asked = mode->Asked();
        ClickWindow(NodePoint(id));
        QCOMPARE(mode->Asked(), asked + 1);
    }
    void ClickWindow(QPoint at) const
    {
        QTest::mouseClick(dlg->windowHandle(), Qt::LeftButton, {}, at);
    }
    // The frame's interior as the screen shows it, in device pixels.
    QImage Shown() const
    {
        const QImage grabbed = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int border = qRound(frame->devicePixelRatioF());
        return grabbed.copy(grabbed.rect().adjusted(border, border, -border, -border));
    }
    // Moves the focus box to `id` with the arrow keys, then presses `key`. On
    // the way the arrows run past both ends: the box stops at the last and the
    // first candidate.
    void ChooseByKeyboard(int id, Qt::Key key) const
    {
        const std::vector<int>& candidates = mode->Pending().candidates;
        const int target = int(std::find(candidates.begin(), candidates.end(), id) - candidates.begin());
        for (int i = 0; i <= int(candidates.size()); ++i)
            Key(i % 2 ? Qt::Key_Down : Qt::Key_Right);
        QCOMPARE(mode->FocusedCandidate(), candidates.back());
        for (int i = 0; i <= int(candidates.size()); ++i)
            Key(i % 2 ? Qt::Key_Up : Qt::Key_Left);
        QCOMPARE(mode->FocusedCandidate(), candidates.front());
        for (int i = 0; i < target; ++i)
            Key(Qt::Key_Right);
        QCOMPARE(mode->FocusedCandidate(), id);
        Key(key);
    }
    int StepToEnd() const
    {
        int steps = 0;
        while (Button(Res::IDC_STEP)->isEnabled() && !mode->HoldsStep()) {
            Click(Res::IDC_STEP);
            ++steps;
        }
        return steps;
    }
};

} // namespace

class TestPractice : public QObject {
    Q_OBJECT

private slots:
    // The large picture is remembered: each test starts without it, with
    // the algorithm window closed and every question kind switched on.
    void init()
    {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.remove(QStringLiteral("window/largePicture"));
        settings.remove(QStringLiteral("practice"));
        settings.remove(QStringLiteral("algorithm/open"));
    }
    void offChangesNothing();
    void questions_data();
    void questions();
    void minimum_data();
    void minimum();
    void links_data();
    void links();
    void kindsSwitchedOff_data();
    void kindsSwitchedOff();
    void switchedWhileAsked();
    void cutShortPointsToTheLog();
    void nothingGivenAway_data();
    void nothingGivenAway();
    void windowsWithhold_data();
    void windowsWithhold();
    void verdictSentenceQuestion();
    void autoWaits();
    void backTakesTheAnswerBack();
    void mouseAtZoom_data();
    void mouseAtZoom();
    void clickAfterRepaint();
    void scorePerOperation();
};

void TestPractice::offChangesNothing()
{
    PracticeWindow w;
    QVERIFY(w.mode != nullptr);
    QVERIFY(!w.mode->On());
    w.SetHeap("0:7 1:3 2:9");
    w.SelectOperation(int(Operation::FindMin));
    w.Click(Res::IDC_START);
    QVERIFY(!w.mode->HoldsStep());
    QCOMPARE(w.frame->focusPolicy(), Qt::NoFocus);
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(w.StepToEnd(), 3);
    QVERIFY(!w.Strip().contains(QStringLiteral("Верно")));
}

void TestPractice::questions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("sameKey"); // a wrong answer of the right key
    QTest::addColumn<bool>("byMouse");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("says"); // part of the verdict: the rule or the right answer

    using K = Prediction::Kind;
    const int F = int(Operation::FindMin);
    const int D = int(Operation::DeleteMin);
    struct Case {
        K kind;
        const char* name;
        int operation;
        const char* heap;
        const char* rightSays;
        const char* wrongSays;
    };
    // "0:9 3:1" without its 1: keys 2..9, one tree of degree 3.
    const Case cases[] = {
        {K::Shape, "shape", D, "0:9 3:1", "8 = 1000: одно дерево степени 3", "Нет: 1, а не 2; 8 = 1000"},
        {K::Minimum, "minimum", F, "0:7 1:3 2:9", "минимум — 3", "Нет: минимум — 3, а не 7"},
        {K::Merge, "merge", D, "0:9 3:1", "первым встаёт дерево второго списка", "первым встаёт дерево второго списка, здесь — 8"},
        {K::Pair, "pair", D, "0:9 3:1", "связываются первые от курсора соседние корни одной степени", "корни одной степени, 8 и 9"},
        {K::Top, "top", D, "0:9 3:1", "сверху остаётся меньший ключ, 8", "Нет: 9 больше 8, сверху остаётся 8"},
        {K::NewMinimum, "new minimum", D, "0:9 3:1", "новый минимум — 2", "Нет: новый минимум — 2, а не"},
    };
    for (const Case& c : cases) {
        for (double zoom : {1.0, 1.5}) {
            for (bool right : {true, false}) {
                for (bool byMouse : {true, false}) {
                    if (c.kind == K::Shape && byMouse)
                        continue; // typed only
                    QTest::addRow("%s, %s, %s, zoom %g", c.name, right ? "right" : "wrong",
                                  byMouse ? "mouse" : "keyboard", zoom)
                        << int(c.kind) << c.operation << c.heap << right << false << byMouse << zoom
                        << QString::fromUtf8(right ? c.rightSays : c.wrongSays);
                }
            }
        }
    }
    // Equal keys: the program's choice is right and the verdict names its rule.
    QTest::newRow("tie: minimum, the first") << int(K::Minimum) << F << "0:3 1:3" << true << false << true << 1.0
                                           << "Верно: ключ 3 у нескольких корней, просмотр оставляет первый от начала списка.";
    QTest::newRow("tie: minimum, the second") << int(K::Minimum) << F << "0:3 1:3" << false << true << false << 1.0
                                            << "Нет: ключ 3 у нескольких корней, просмотр оставляет первый от начала списка.";
    QTest::newRow("tie: top, the program's") << int(K::Top) << D << "0:4 1:5 2:1" << true << false << true << 1.5
                                           << "Верно: ключи равны, сверху остаётся корень, что ближе к концу списка.";
    QTest::newRow("tie: top, the other") << int(K::Top) << D << "0:4 1:5 2:1" << false << true << true << 1.0
                                       << "Нет: ключи равны, сверху остаётся корень, что ближе к концу списка.";
    QTest::newRow("tie: new minimum, the later") << int(K::NewMinimum) << D << "0:1 1:0 3:1" << false << true << false << 1.0
                                               << "Нет: ключ 1 будет у нескольких корней, минимум — первый из них от начала списка.";
    QTest::newRow("three of one degree: second and third") << int(K::Pair) << D << "0:3 1:3 2:1" << false << false << true << 1.0
                                                            << "Нет: из трёх корней степени 1 подряд связываются второй и третий";
}

// Every kind of question, answered right and wrong by mouse and keyboard:
// the question waits with the focus box on the first root, the verdict comes
// with the answer (in the strip first, and after the question in the log).
void TestPractice::questions()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(bool, right);
    QFETCH(bool, sameKey);
    QFETCH(bool, byMouse);
    QFETCH(double, zoom);
    QFETCH(QString, says);

    PracticeWindow w;
    w.dlg->SetZoom(zoom);
    w.SetHeap(heap);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
    // The pair question that links the second and third of three: after the first link.
    const bool secondLink = says.contains(QStringLiteral("второй и третий"));
    QVERIFY(w.Reach(Prediction::Kind(kind)));
    if (secondLink) {
        w.AnswerRightly();
        w.AnswerRightly();
        QVERIFY(w.Reach(Prediction::Kind(kind)));
        QVERIFY(w.mode->Pending().link.skippedFirst);
    }
    const Prediction question = w.mode->Pending();
    QVERIFY2(w.Strip().endsWith(PracticeText::Question(question)), qPrintable(w.Strip()));
    QVERIFY(w.frame->hasFocus());
    QCOMPARE(w.mode->FocusedCandidate(), question.candidates.empty() ? 0 : question.candidates.front());
    const int step = w.Run().StepIndex();
    const int asked = w.mode->Asked(question.kind);

    const std::vector<int> answer = w.AnswerFor(right, sameKey);
    std::vector<int> keys;
    for (int id : answer)
        keys.push_back(question.kind == Prediction::Kind::Shape ? id : w.KeyOf(id));
    if (question.kind == Prediction::Kind::Pair) {
        // The first root of the pair: ringed as the reader's choice, no answer yet.
        QVERIFY(w.mode->HoldsStep());
    }
    w.Give(answer, byMouse);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.mode->Asked(question.kind), asked + 1);
    QCOMPARE(w.mode->RightAnswers(question.kind), right ? asked + 1 : asked);
    const QString verdict = PracticeText::Verdict(question, keys, right);
    QVERIFY2(verdict.startsWith(right ? QStringLiteral("Верно") : QStringLiteral("Нет")), qPrintable(verdict));
    QVERIFY2(verdict.contains(says), qPrintable(verdict));
    // At once: the strip leads with it, whether the step was taken or another
    // question of the same step waits.
    QVERIFY2(w.Strip().startsWith(verdict), qPrintable(w.Strip()));
    QVERIFY(w.Run().StepIndex() == step + 1 || w.mode->HoldsStep());
    QVERIFY(w.Strip().size() < 400);

    QVERIFY(w.Reach(Prediction::Kind::None));
    const QString log = w.LogText();
    // The question, the answer and the verdict, each a line of its own.
    const QString typed = question.kind == Prediction::Kind::Shape ? QString::number(answer.front()) : QString();
    const QString exchange = PracticeText::Question(question, typed) + QLatin1Char('\n') +
                             PracticeText::Answer(question, keys) + QLatin1Char('\n') + verdict + QLatin1Char('\n');
    QVERIFY2(log.contains(exchange), qPrintable(log));
    // The step's own sentence is in the log as well (without the number of
    // steps when the next question waits that it would answer), and the
    // kind's score.
    const QString sentence = Narrator::Sentence(w.Run().Timeline().Frame(step + 1).record);
    QVERIFY(log.contains(w.Run().Timeline().Sentence(step + 1)) ||
            log.contains(Narrator::StepPrefixWithoutTotal(step + 1) + sentence));
    const QString kindScore = PracticeText::KindScore(question.kind, w.mode->RightAnswers(question.kind),
                                                      w.mode->Asked(question.kind));
    QVERIFY2(log.contains(kindScore), qPrintable(kindScore));
}

void TestPractice::minimum_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("right, by mouse") << true << true;
    QTest::newRow("wrong, by mouse") << false << true;
    QTest::newRow("right, by keyboard") << true << false;
    QTest::newRow("wrong, by keyboard") << false << false;
}

void TestPractice::minimum()
{
    QFETCH(bool, right);
    QFETCH(bool, byMouse);
    PracticeWindow w;
    w.SetHeap("0:7 1:3 2:9");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    QVERIFY(w.mode->On());
    QCOMPARE(w.Strip(), PracticeText::Switched(true));
    w.SelectOperation(int(Operation::FindMin));
    w.Click(Res::IDC_START);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Minimum);
    QCOMPARE(w.Strip(), QStringLiteral("Щёлкните корень с минимальным ключом (из равных — ближайший к началу списка)."));
    QVERIFY(w.frame->hasFocus());

    // ">>" waits; a click beside every box only repeats the question.
    const QImage picture = w.Interior();
    w.Click(Res::IDC_STEP);
    QVERIFY(!w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    w.ClickWindow(w.frame->geometry().bottomRight() - QPoint(5, 5));
    QCOMPARE(w.Interior(), picture);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Minimum);

    const int chosen = w.Candidate(right);
    const int key = w.KeyOf(chosen);
    // The right button on a node is no answer.
    QTest::mouseClick(w.Window(), Qt::RightButton, {}, w.NodePoint(chosen));
    QCOMPARE(w.mode->Asked(), 0);
    QVERIFY(w.mode->HoldsStep());
    if (byMouse)
        w.ClickNode(chosen);
    else
        w.ChooseByKeyboard(chosen, Qt::Key_Return);
    // The answer took the scan's first step; the verdict came at once.
    QVERIFY(!w.mode->HoldsStep());
    const QString verdict = right ? QStringLiteral("Верно: минимум — 3.") : QStringLiteral("Нет: минимум — 3, а не %1.").arg(key);
    QVERIFY2(w.Strip().startsWith(verdict + QStringLiteral(" Шаг 1 из 3.")), qPrintable(w.Strip()));
    QCOMPARE(w.frame->focusPolicy(), Qt::NoFocus);
    // The focus is not handed back to "Ok", disabled while the operation runs,
    // nor kept by the frame.
    QVERIFY(!w.frame->hasFocus());
    // No question: the frame is a static again, a click goes to the window.
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    w.StepToEnd();
    // The last step's sentence, then the score.
    QCOMPARE(w.Strip(), w.Run().Timeline().Sentence(w.Run().StepIndex()) + QStringLiteral(" Верно %1 из 1.").arg(right ? 1 : 0));
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
}

void TestPractice::links_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<bool>("byMouse");
    QTest::newRow("delete-min, by mouse") << int(Operation::DeleteMin) << "0:9 3:1" << true;
    QTest::newRow("delete-min, by keyboard") << int(Operation::DeleteMin) << "0:9 3:1" << false;
    QTest::newRow("insert, by mouse") << int(Operation::Insert) << "0:5 1:2 2:-20" << true;
    QTest::newRow("union, by keyboard") << int(Operation::Union) << "0:5" << false;
}

// Every question answered in turn wrong, right, wrong...: each link's verdict
// with its step, the score at the end.
void TestPractice::links()
{
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(bool, byMouse);
    PracticeWindow w;
    w.SetHeap(heap);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);

    int asked = 0;
    int rightAnswers = 0;
    int links = 0;
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        if (!w.mode->HoldsStep()) {
            w.Click(Res::IDC_STEP);
            continue;
        }
        const Prediction question = w.mode->Pending();
        // After a verdict the strip says it first: "Верно: .... Какой из корней 8 и 9 останется сверху?"
        QVERIFY2(w.Strip().endsWith(PracticeText::Question(question)), qPrintable(w.Strip()));
        QVERIFY(w.frame->hasFocus());
        // Where no answer is wrong (a pair of the only two roots), a right one.
        const bool wantRight = asked % 2 == 1 || w.Candidate(false) == 0;
        const std::vector<int> answer = w.AnswerFor(wantRight);
        std::vector<int> keys;
        for (int id : answer)
            keys.push_back(question.kind == Prediction::Kind::Shape ? id : w.KeyOf(id));
        ++asked;
        rightAnswers += wantRight ? 1 : 0;
        w.Give(answer, byMouse);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.mode->Asked(), asked);
        links += question.kind == Prediction::Kind::Pair ? 1 : 0;
        const QString verdict = PracticeText::Verdict(question, keys, wantRight);
        QVERIFY2(w.Strip().startsWith(verdict), qPrintable(w.Strip()));
    }
    QVERIFY(links > 0);
    QVERIFY2(w.Strip().endsWith(PracticeText::Score(rightAnswers, asked)), qPrintable(w.Strip()));
    QCOMPARE(w.mode->RightAnswers(), rightAnswers);
    // The last answer ended the operation and disabled ">>", which had the
    // focus before the questions: the focus is neither kept by the frame nor
    // given to a disabled button.
    QVERIFY(!w.frame->hasFocus());
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget()->isEnabled());
}

void TestPractice::autoWaits()
{
    PracticeWindow w;
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.Type(Res::IDC_DELAY, QStringLiteral("0"));
    w.Click(Res::IDC_DELAY_OK);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.Click(Res::IDC_AUTO);
    QVERIFY(w.mode->HoldsStep());
    const QImage picture = w.Interior();
    // Ticks come and go; the step waits, the timer keeps running.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    QVERIFY(w.dlg->IsTimerRunning(CVorantDlg::kAutoTimer));
    QCOMPARE(w.Interior(), picture);

    int answers = 0;
    while (w.dlg->IsTimerRunning(CVorantDlg::kAutoTimer)) {
        QTRY_VERIFY(w.mode->HoldsStep() || !w.dlg->IsTimerRunning(CVorantDlg::kAutoTimer));
        if (w.mode->HoldsStep()) {
            w.Give(w.AnswerFor(true), true);
            if (QTest::currentTestFailed())
                return;
            ++answers;
        }
    }
    // The shape, the minimum, the merge, the new minimum and three links of
    // two questions each; the last verdict, the last step's sentence, the score.
    QCOMPARE(answers, 10);
    QVERIFY2(w.Strip().startsWith(QStringLiteral("Верно: сверху остаётся")), qPrintable(w.Strip()));
    QVERIFY2(w.Strip().endsWith(w.Run().Timeline().Sentence(w.Run().StepIndex()) + QStringLiteral(" Верно 10 из 10.")),
             qPrintable(w.Strip()));
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    // "Авто", which had the focus before the questions, is disabled now: the
    // frame does not keep the focus either.
    QVERIFY(!w.frame->hasFocus());
}

void TestPractice::backTakesTheAnswerBack()
{
    PracticeWindow w;
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind::Pair)); // the shape, the minimum, the merge and the new minimum answered
    QCOMPARE(w.mode->Asked(), 4);
    const Prediction first = w.mode->Pending();
    w.Give(w.AnswerFor(false), true);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Top);
    // The pair named in the picture's order, whatever was chosen.
    QVERIFY2(w.Strip().endsWith(QStringLiteral("Какой из корней 8 и 9 останется сверху (при равных ключах — "
                                               "ближайший к концу списка)?")),
             qPrintable(w.Strip()));
    w.Give(w.AnswerFor(false), true);
    QCOMPARE(w.mode->Asked(), 6);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Pair);

    // Back over the link: both its answers are gone and its questions come again.
    w.Click(Res::IDC_STEP_BACK);
    QCOMPARE(w.mode->Asked(), 4);
    QCOMPARE(w.mode->Pending().candidates, first.candidates);
    QVERIFY(w.mode->Chosen().empty());
    QCOMPARE(w.Strip(), PracticeText::Question(first));
    QCOMPARE(w.mode->FocusedCandidate(), first.candidates.front());
    w.Give(w.AnswerFor(true), false);
    QCOMPARE(w.mode->RightAnswers(), 5);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Top);

    // Switched off with Ctrl+G: the question is gone, the focus is back on "<<"
    // where the reader had it, and ">>" steps again.
    QVERIFY(w.frame->hasFocus());
    w.Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(!w.mode->On());
    QVERIFY(!w.mode->HoldsStep());
    QCOMPARE(w.Strip(), PracticeText::Switched(false));
    QCOMPARE(w.frame->focusPolicy(), Qt::NoFocus);
    QCOMPARE(QApplication::focusWidget(), w.Button(Res::IDC_STEP_BACK));
    QVERIFY(w.StepToEnd() > 0);
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
}

void TestPractice::mouseAtZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("large"); // the large picture
    QTest::newRow("zoom 1") << 1.0 << false;
    QTest::newRow("zoom 1.5") << 1.5 << false;
    QTest::newRow("zoom 11/12") << 11.0 / 12 << false;
    QTest::newRow("zoom 1, large picture") << 1.0 << true;
    QTest::newRow("zoom 1.5, large picture") << 1.5 << true;
}

// At any zoom (and, run with QT_SCALE_FACTOR=2, at ratio 2) the rings stand
// around the boxes the screen shows and a click where a node is drawn
// answers with that node.
void TestPractice::mouseAtZoom()
{
    QFETCH(double, zoom);
    QFETCH(bool, large);
    PracticeWindow w;
    w.dlg->SetZoom(zoom);
    w.SetHeap("0:9 3:1");
    if (large) {
        w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        QVERIFY(w.dlg->View().Placement().scale > w.dlg->View().Scale());
    }
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind::Minimum));
    // A click on the wrong root is answered with the wrong root.
    const int wrong = w.Candidate(false);
    w.ClickNode(wrong);
    QCOMPARE(w.mode->Asked(Prediction::Kind::Minimum), 1);
    QCOMPARE(w.mode->RightAnswers(Prediction::Kind::Minimum), 0);
    QVERIFY(w.Reach(Prediction::Kind::Pair));

    // The first root of the pair chosen: the ring stands on every side of
    // its box, outside it, and beside no other root.
    const std::vector<int> pair = w.mode->Pending().right;
    w.ClickWindow(w.NodePoint(pair.front()));
    QCOMPARE(w.mode->Chosen(), std::vector<int>{pair.front()});
    const QRgb ring = ToQColor(Colors::ChosenRing).rgb();
    QTRY_VERIFY(w.Shown().size().width() > 0);
    const QImage shown = w.Shown();
    const int line = LineWidth(w.dlg->View().Placement().scale);
    const PictureLayout layout = w.mode->Layout();
    for (int id : w.mode->Pending().candidates) {
        const QRect logical = layout.Find(id)->box;
        const QRect box(w.DevicePixel(logical.topLeft()),
                        w.DevicePixel(logical.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
        const int reach = (Colors::ChosenRingMargin + 2) * line + 1;
        const QRect sides[] = {QRect(box.left(), box.top() - reach, box.width(), reach),
                               QRect(box.left(), box.bottom() + 1, box.width(), reach),
                               QRect(box.left() - reach, box.top(), reach, box.height()),
                               QRect(box.right() + 1, box.top(), reach, box.height())};
        int ringed = 0;
        if (id == pair.front()) {
            // Above the box's middle the ring is as thick as the scale makes it.
            int thick = 0;
            for (int y = sides[0].top(); y <= sides[0].bottom(); ++y)
                thick += shown.valid(box.center().x(), y) && (shown.pixel(box.center().x(), y) | 0xFF000000) == ring;
            QCOMPARE(thick, Colors::ChosenRingWidth * line);
        }
        for (const QRect& side : sides) {
            int found = 0;
            for (int y = side.top(); y <= side.bottom(); ++y)
                for (int x = side.left(); x <= side.right(); ++x)
                    found += shown.valid(x, y) && (shown.pixel(x, y) | 0xFF000000) == ring;
            ringed += found > 0 ? 1 : 0;
        }
        QCOMPARE(ringed, id == pair.front() ? 4 : 0);
        for (int y = box.top() + line; y < box.bottom() - line; ++y)
            for (int x = box.left() + line; x < box.right() - line; ++x)
                QVERIFY((shown.pixel(x, y) | 0xFF000000) != ring);
        // Where the click goes, the screen shows the node's box.
        const QPoint inFrame = w.frame->mapFrom(w.dlg.get(), w.NodePoint(id));
        const QPoint device =
            ((QPointF(inFrame) - QPointF(1, 1)) * w.frame->devicePixelRatioF()).toPoint();
        QVERIFY(box.contains(device));
    }

    w.ClickNode(pair.back());
    QCOMPARE(w.mode->Asked(Prediction::Kind::Pair), 1);
    QCOMPARE(w.mode->RightAnswers(Prediction::Kind::Pair), 1);
    QVERIFY(w.mode->Chosen().empty());
}

void TestPractice::clickAfterRepaint()
{
    // Fifteen nodes and one inserted: after the merge the main list needs
    // nine columns and the step's picture is drawn at the narrow gap. A
    // repaint draws both lists at the wide gap; the question is then answered
    // where the node stands in that picture.
    PracticeWindow w;
    w.SetHeap(QStringLiteral("0:40 1:30 2:20 3:10"));
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::Insert));
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind::Top));
    QCOMPARE(MainWindow::HeapOf(*w.dlg).SlotCount(), Picture::NarrowColumns);

    w.dlg->SendPaint();
    // Near the right end of the box of the second root in the repainted
    // picture: at the narrow gap no box stands there.
    const PictureLayout shown = LayOut(MainWindow::HeapOf(*w.dlg), Picture::Plan{true, Picture::WideGap});
    const int second = MainWindow::HeapOf(*w.dlg).m_head->next->id;
    QVERIFY(w.mode->Pending().IsCandidate(second));
    const NodeBox* box = shown.Find(second);
    QVERIFY(box != nullptr);
    const QPoint logical(box->box.right() - 3, box->box.center().y());
    const QPointF inFrame = QPointF(w.DevicePixel(logical)) / w.frame->devicePixelRatioF() + QPointF(1.5, 1.5);
    const int asked = w.mode->Asked();
    w.ClickWindow(w.frame->mapTo(w.dlg.get(), inFrame.toPoint()));
    QCOMPARE(w.mode->Asked(), asked + 1);
}

// The score counts the answers of one operation; an operation that asked
// nothing ends without one.
void TestPractice::scorePerOperation()
{
    PracticeWindow w;
    w.SetHeap("1:3"); // one root: nothing to choose
    w.Key(Qt::Key_G, Qt::ControlModifier);
    QVERIFY(w.mode->On());
    auto run = [&](Operation operation, int answer) {
        w.SelectOperation(int(operation));
        w.Click(Res::IDC_START);
        if (answer >= 0) {
            QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Minimum);
            w.ClickNode(w.Candidate(answer == 1));
        }
        w.StepToEnd();
        QVERIFY(!w.mode->HoldsStep());
        QCOMPARE(w.Controls(), QStringLiteral("1100"));
    };
    run(Operation::FindMin, -1);
    QVERIFY2(!w.Strip().contains(QStringLiteral("Верно")), qPrintable(w.Strip()));
    // The shape switched off: orders 0 and 1, no link, nothing to ask.
    w.mode->SetKindOn(Prediction::Kind::Shape, false);
    run(Operation::Insert, -1);
    QVERIFY2(!w.Strip().contains(QStringLiteral("Верно")), qPrintable(w.Strip()));
    run(Operation::FindMin, 1);
    QVERIFY2(w.Strip().endsWith(QStringLiteral("Верно 1 из 1.")), qPrintable(w.Strip()));
    run(Operation::FindMin, 0);
    QVERIFY2(w.Strip().endsWith(QStringLiteral("Верно 0 из 1.")), qPrintable(w.Strip()));
}

void TestPractice::kindsSwitchedOff_data()
{
    QTest::addColumn<int>("off");
    for (Prediction::Kind kind : Prediction::kKinds) {
        if (kind != Prediction::Kind::Stop)
            QTest::newRow(qPrintable(PracticeText::KindName(kind))) << int(kind);
    }
}

// A kind switched off is not asked, the others are, and the switch is
// remembered for the next window. The log scores each kind asked.
void TestPractice::kindsSwitchedOff()
{
    QFETCH(int, off);
    const auto kind = Prediction::Kind(off);
    {
        // Switched off in the settings window, opened from the window menu.
        PracticeWindow w;
        w.dlg->SendSysCommand(Res::IDM_PRACTICE_SETTINGS);
        PracticeSettings* settings = w.mode->Settings();
        QVERIFY(settings != nullptr);
        QTRY_VERIFY(settings->isVisible());
        QCOMPARE(settings->Count(), int(Prediction::kKinds.size()));
        const int index = int(std::find(Prediction::kKinds.begin(), Prediction::kKinds.end(), kind) -
                              Prediction::kKinds.begin());
        for (int i = 0; i < settings->Count(); ++i)
            QVERIFY(settings->Box(i)->isChecked());
        QCOMPARE(settings->Box(index)->text(), PracticeText::KindName(kind));
        // On its words, where a check box takes clicks.
        QCheckBox* box = settings->Box(index);
        UserInput::Click(box, Qt::LeftButton, QPoint(box->sizeHint().width() / 2, box->height() / 2));
        QVERIFY(!settings->Box(index)->isChecked());
        QVERIFY(!w.mode->KindOn(kind));
        settings->close();
    }
    PracticeWindow w;
    QVERIFY(!w.mode->KindOn(kind));
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind::None));
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    QCOMPARE(w.mode->Asked(kind), 0);
    QStringList scores;
    for (Prediction::Kind other : Prediction::kKinds) {
        if (other == Prediction::Kind::Stop || other == kind)
            continue;
        QVERIFY2(w.mode->Asked(other) > 0, qPrintable(PracticeText::KindName(other)));
        scores << PracticeText::KindScore(other, w.mode->Asked(other), w.mode->Asked(other));
    }
    // The strip's total, the log's score per kind in the settings' order.
    const QString total = PracticeText::Score(w.mode->Asked(), w.mode->Asked());
    QVERIFY2(w.Strip().endsWith(total), qPrintable(w.Strip()));
    const QString log = w.LogText();
    QVERIFY2(log.contains(total + QLatin1Char(' ') + scores.join(QStringLiteral("; ")) + QLatin1Char('.')),
             qPrintable(log));
}

// A kind switched off while its question waits gives way to the step's next
// question; switched on again, it is asked at the next step that has it, and
// never twice at one step.
void TestPractice::switchedWhileAsked()
{
    PracticeWindow w;
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind::Pair));
    const int step = w.Run().StepIndex();
    w.ClickWindow(w.NodePoint(w.mode->Pending().right.front()));
    QCOMPARE(w.mode->Chosen().size(), std::size_t(1));
    w.mode->SetKindOn(Prediction::Kind::Pair, false);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Top);
    QVERIFY(w.mode->Chosen().empty());
    QCOMPARE(w.Strip(), PracticeText::Question(w.mode->Pending()));
    w.Give(w.AnswerFor(true), true);
    QCOMPARE(w.Run().StepIndex(), step + 1);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Top); // the next link's

    // On again: the next link asks for its pair first, the Top answered at
    // it stays answered.
    w.mode->SetKindOn(Prediction::Kind::Pair, true);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Pair);
    w.Give(w.AnswerFor(true), false);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Top);
    w.Give(w.AnswerFor(true), false);
    QCOMPARE(w.Run().StepIndex(), step + 2);
    QCOMPARE(w.mode->Asked(Prediction::Kind::Pair), 1);
    QCOMPARE(w.mode->Asked(Prediction::Kind::Top), 2);

    // Every remaining question of a step switched off: the step waits for ">>".
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Pair);
    w.mode->SetKindOn(Prediction::Kind::Pair, false);
    w.mode->SetKindOn(Prediction::Kind::Top, false);
    w.mode->SetKindOn(Prediction::Kind::NewMinimum, false);
    QVERIFY(!w.mode->HoldsStep());
    QCOMPARE(w.Run().StepIndex(), step + 2);
    QVERIFY(w.Strip().startsWith(QStringLiteral("Шаг %1 из").arg(step + 2)));
    w.Click(Res::IDC_STEP);
    QCOMPARE(w.Run().StepIndex(), step + 3);
}

// A strip's line too long for the strip ends with where to read it whole,
// while the mode is on; off, the strip is as it always was.
void TestPractice::cutShortPointsToTheLog()
{
    PracticeWindow w;
    auto* strip = static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE));
    const QString longLine = QStringLiteral("Верно: связываются первые от курсора соседние корни одной степени. ").repeated(4);
    strip->setText(longLine);
    QVERIFY(!strip->ShownText().endsWith(PracticeText::SeeLog()));
    const QString plain = strip->ShownText();
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    strip->setText(longLine);
    QVERIFY2(strip->ShownText().endsWith(QChar(0x2026) + PracticeText::SeeLog()), qPrintable(strip->ShownText()));
    QVERIFY(QFontMetrics(strip->font()).horizontalAdvance(strip->ShownText()) <= strip->contentsRect().width());
    // A line that fits has no note.
    strip->setText(PracticeText::Switched(true));
    QCOMPARE(strip->ShownText(), PracticeText::Switched(true));
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    strip->setText(longLine);
    QCOMPARE(strip->ShownText(), plain);
}

void TestPractice::nothingGivenAway_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    QTest::addColumn<double>("zoom");
    const int F = int(Operation::FindMin);
    const int D = int(Operation::DeleteMin);
    for (double zoom : {1.0, 1.5}) {
        for (Prediction::Kind kind : Prediction::kKinds) {
            if (kind == Prediction::Kind::Stop)
                continue; // tst_nodeoperations asks it
            QTest::addRow("%s, zoom %g", qPrintable(PracticeText::KindName(kind)), zoom)
                << int(kind) << (kind == Prediction::Kind::Minimum ? F : D) << QStringLiteral("0:9 1:4 3:1") << zoom;
        }
    }
}

// While a question waits the frame shows the step's picture as it shows it
// with the mode off, except for the keyboard's focus box on the first
// candidate: no ring, mark or label on the right answer.
void TestPractice::nothingGivenAway()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    QFETCH(QString, heap);
    QFETCH(double, zoom);
    PracticeWindow w;
    w.dlg->SetZoom(zoom);
    w.SetHeap(heap);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind(kind)));
    QVERIFY(w.frame->hasFocus());
    const Prediction question = w.mode->Pending();
    const int focused = w.mode->FocusedCandidate();
    QCOMPARE(focused, question.candidates.empty() ? 0 : question.candidates.front());
    const QImage asked = w.Shown();

    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    QVERIFY(!w.mode->HoldsStep());
    const QImage plain = w.Shown();
    QCOMPARE(asked.size(), plain.size());

    // Where the focus box may stand: its outline around the focused box.
    QRect outline;
    const PictureLayout layout = w.mode->Layout();
    if (const NodeBox* box = layout.Find(focused)) {
        const int m = Colors::AnswerFocusMargin;
        const QRect logical = box->box.adjusted(-m, -m, m, m);
        const int line = LineWidth(w.dlg->View().Placement().scale);
        outline = QRect(w.DevicePixel(logical.topLeft()), w.DevicePixel(logical.bottomRight()))
                      .adjusted(-line, -line, line, line);
    }
    int differing = 0;
    for (int y = 0; y < asked.height(); ++y) {
        for (int x = 0; x < asked.width(); ++x) {
            if (asked.pixel(x, y) == plain.pixel(x, y))
                continue;
            ++differing;
            QVERIFY2(outline.contains(x, y), qPrintable(QStringLiteral("a mark at %1,%2").arg(x).arg(y)));
        }
    }
    // The focus box is there for every question that takes a node.
    QCOMPARE(differing > 0, focused != 0);
}

void TestPractice::windowsWithhold_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heap");
    using K = Prediction::Kind;
    const int I = int(Operation::Insert);
    const int F = int(Operation::FindMin);
    const int D = int(Operation::DeleteMin);
    // Stop: tst_nodeoperations asks it.
    QTest::newRow("shape, insert") << int(K::Shape) << I << "0:5 1:2 2:-20";
    QTest::newRow("shape, delete-min") << int(K::Shape) << D << "0:9 3:1";
    QTest::newRow("minimum") << int(K::Minimum) << F << "0:9 1:4 3:1";
    QTest::newRow("merge") << int(K::Merge) << D << "0:9 3:1";
    QTest::newRow("pair") << int(K::Pair) << D << "0:3 1:3 2:1";
    QTest::newRow("top") << int(K::Top) << D << "0:3 1:3 2:1";
    QTest::newRow("new minimum") << int(K::NewMinimum) << D << "0:9 3:1";
}

// Every window consults Prediction::kWithheld: while a question waits, what
// its kind's row lists is absent from the strip, the algorithm window's
// heading, listing and binary view, and the labels; once it is answered each
// window shows again what the next question (or none) allows.
void TestPractice::windowsWithhold()
{
    QFETCH(int, kind);
    QFETCH(int, operation);
    QFETCH(QString, heap);
    PracticeWindow w;
    w.SetHeap(heap);
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    QTRY_VERIFY(w.Algorithm().Open());
    AlgorithmWindow* window = w.Algorithm().Window();
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(operation);
    w.Click(Res::IDC_START);
    QVERIFY(w.Reach(Prediction::Kind(kind)));
    // The pair of the second link: the first linked two of three, the block
    // just run is the skip.
    if (kind == int(Prediction::Kind::Pair)) {
        w.AnswerRightly();
        w.AnswerRightly();
        QVERIFY(w.Reach(Prediction::Kind::Pair));
    }
    const Prediction question = w.mode->Pending();
    const int asked = w.Run().StepIndex();
    const Prediction::Withheld& withheld = Prediction::WithheldFor(question.kind);
    const OperationRun& run = w.Run();
    const AlgorithmPanel::Content full = AlgorithmPanel::ContentFor(run);
    const QString total = QStringLiteral("из %1").arg(run.Timeline().Total());
    const QString binary = window->BinaryView()->text();
    int checked = 0; // the entries that had something to hide
    if (withheld.binarySum) {
        const qsizetype blank = full.binary.indexOf(QString());
        for (qsizetype i = blank + 1; blank >= 0 && i < full.binary.size(); ++i, ++checked)
            QVERIFY2(!window->BinaryLines().contains(full.binary[i]) || full.binary[i].trimmed().isEmpty(),
                     qPrintable(full.binary[i]));
        QVERIFY(!binary.contains(QStringLiteral("переносы")));
    }
    if (withheld.binaryResult) {
        checked += full.binary.join(QLatin1Char('\n')).contains(BinaryForm::Describe(question.nodes)) ? 1 : 0;
        QVERIFY2(!binary.contains(BinaryForm::Describe(question.nodes)), qPrintable(binary));
        // The heap's own roots stay.
        QVERIFY(binary.contains(QStringLiteral("H: ")));
    }
    if (withheld.stepTotal) {
        QVERIFY(full.heading.contains(total));
        ++checked;
        // The log's line of the step the question waits at, the last of the
        // log unless the question came with the operation's first picture.
        const QString log = w.LogText();
        const QString logged = log.section(QLatin1Char('\n'), -1);
        for (const QString& shown : {w.Strip(), window->Heading(), logged}) {
            QVERIFY2(!shown.contains(total), qPrintable(shown));
            QVERIFY2(!shown.contains(QStringLiteral("всего шагов")), qPrintable(shown));
        }
    }
    if (withheld.highlightedBlock) {
        checked += full.highlighted.empty() ? 0 : 1;
        QVERIFY2(window->HighlightedText().isEmpty(), qPrintable(window->HighlightedText()));
    }
    if (withheld.labels) {
        QVERIFY(w.Algorithm().Labels(1).empty());
        ++checked;
    }
    {
        // Every question asks about what is still to come, so whatever its
        // kind the costs block keeps what happened so far and drops what
        // tells the rest: the totals, Φ at the end, the insertion's links,
        // the amortised cost.
        const QStringList shown = window->CostLines();
        QVERIFY(!shown.isEmpty());
        const QString text = window->CostView()->text();
        for (const QString& line : full.costs) {
            const bool tells = line.contains(QStringLiteral(" из ")) || line.contains(QStringLiteral("в итоге")) ||
                               line.startsWith(QStringLiteral("Вставка")) ||
                               line.startsWith(QStringLiteral("Амортизированная"));
            checked += tells ? 1 : 0;
            QVERIFY2(!tells || !shown.contains(line), qPrintable(line));
        }
        for (const QString& absent : {QStringLiteral("в итоге"), QStringLiteral("Амортизированная"),
                                      QStringLiteral("единиц в конце")})
            QVERIFY2(!text.contains(absent), qPrintable(text));
        QVERIFY2(!text.contains(QRegularExpression(QStringLiteral(" из \\d"))), qPrintable(text));
        QVERIFY(shown.contains(full.costs.front())); // this step's counts stay
    }
    QVERIFY(checked > 0);

    // Answered: each window shows what the next question's row leaves it, all
    // of it when none waits.
    do
        w.AnswerRightly();
    while (w.mode->HoldsStep() && w.mode->Pending().kind == question.kind);
    const Prediction::Kind next = w.mode->HoldsStep() ? w.mode->Pending().kind : Prediction::Kind::None;
    const Prediction::Withheld& now = Prediction::WithheldFor(next);
    const AlgorithmPanel::Content expected = AlgorithmPanel::ContentFor(run, now);
    QCOMPARE(window->BinaryLines(), expected.binary);
    QCOMPARE(window->CostLines(), expected.costs);
    // The totals back once nothing withholds them.
    if (!now.costTotals)
        QVERIFY2(window->CostView()->text().contains(QRegularExpression(QStringLiteral(" из \\d"))),
                 qPrintable(window->CostView()->text()));
    QCOMPARE(window->Heading(), expected.heading);
    QStringList block;
    for (int index : expected.highlighted)
        block << expected.lines[index].trimmed();
    QCOMPARE(window->HighlightedText(), block.join(QLatin1Char('\n')));
    const QString runTotal = QStringLiteral("из %1").arg(run.Timeline().Total());
    if (!now.stepTotal && run.StepIndex() > asked)
        QVERIFY2(w.Strip().contains(runTotal), qPrintable(w.Strip()));
    QCOMPARE(w.Algorithm().Labels(1).empty(), now.labels || !w.Run().Running());
}

// After an answer that takes a step the strip reads the verdict, then the
// step's sentence, then the next question; the log keeps the question, the
// answer, the verdict and the sentence as lines of their own.
void TestPractice::verdictSentenceQuestion()
{
    PracticeWindow w;
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    int followed = 0;
    while (w.Run().Running()) {
        if (!w.mode->HoldsStep()) {
            w.Click(Res::IDC_STEP);
            continue;
        }
        const Prediction question = w.mode->Pending();
        const int step = w.Run().StepIndex();
        // Wrong where a wrong answer exists (not for a pair of the only two roots).
        const bool right = question.kind != Prediction::Kind::Shape && w.Candidate(false) == 0;
        const std::vector<int> answer = w.AnswerFor(right);
        std::vector<int> keys;
        for (int id : answer)
            keys.push_back(question.kind == Prediction::Kind::Shape ? id : w.KeyOf(id));
        const QString verdict = PracticeText::Verdict(question, keys, right);
        w.Give(answer, true);
        if (QTest::currentTestFailed())
            return;
        if (w.Run().StepIndex() == step)
            continue; // the same step's next question
        const QString sentence = Narrator::Sentence(w.Run().LastRecord());
        const QString strip = w.Strip();
        QVERIFY2(strip.startsWith(verdict + QLatin1Char(' ')), qPrintable(strip));
        const qsizetype at = strip.indexOf(sentence, verdict.size());
        QVERIFY2(at > 0, qPrintable(strip));
        if (w.mode->HoldsStep()) {
            QVERIFY2(strip.endsWith(QLatin1Char(' ') + PracticeText::Question(w.mode->Pending())), qPrintable(strip));
            ++followed;
        } else if (!w.Run().Running()) {
            QVERIFY2(strip.endsWith(sentence + QLatin1Char(' ') +
                                    PracticeText::Score(w.mode->RightAnswers(), w.mode->Asked())),
                     qPrintable(strip));
        }
        const QString log = w.LogText();
        QVERIFY2(log.contains(QLatin1Char('\n') + verdict + QLatin1Char('\n')), qPrintable(log));
        // The step's line, without the number of steps while a question
        // waits that it would answer.
        const QString stepLine = w.mode->WithholdsTotal()
                                     ? Narrator::StepPrefixWithoutTotal(w.Run().StepIndex()) + sentence
                                     : w.Run().Timeline().Sentence(w.Run().StepIndex());
        QVERIFY2(log.contains(QLatin1Char('\n') + stepLine), qPrintable(log));
    }
    QVERIFY(followed > 0);
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
