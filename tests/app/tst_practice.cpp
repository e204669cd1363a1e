// The practice mode in the main window: questions before the algorithm's
// choices, answered by mouse or keyboard, the verdicts, the score, Auto
// waiting for the answer and a step back taking its answer back.

#include "MainWindowFixture.h"
#include "app/PracticeMode.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapNotation.h"
#include "heap/PicturePainter.h"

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
    int KeyOf(int id) const
    {
        for (const HeapNode* r = MainWindow::HeapOf(*dlg).m_head; r != nullptr; r = r->next) {
            if (r->id == id)
                return r->key;
        }
        return 0;
    }
    // A candidate that is right (or wrong) for the waiting question.
    int Candidate(bool right) const
    {
        for (int id : mode->Pending().candidates) {
            if (mode->Pending().IsRight(id) == right)
                return id;
        }
        return 0;
    }
    // The device pixel of the frame's interior where a logical picture pixel
    // starts, where the window places the picture (the surface's scale, or a
    // large picture's).
    QPoint DevicePixel(QPoint logical) const
    {
        const PicturePlacement picture = dlg->Picture();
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
    // The large picture is remembered: each test starts without it.
    void init() { QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).remove(QStringLiteral("window/largePicture")); }
    void offChangesNothing();
    void minimum_data();
    void minimum();
    void links_data();
    void links();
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
    QCOMPARE(w.Strip(), QStringLiteral("Щёлкните корень с минимальным ключом."));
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
    // The answer took the scan's first step and gave nothing away.
    QVERIFY(!w.mode->HoldsStep());
    QVERIFY(w.Strip().startsWith(QStringLiteral("Шаг 1 из 3.")));
    QCOMPARE(w.frame->focusPolicy(), Qt::NoFocus);
    // No question: the frame is a static again, a click goes to the window.
    QVERIFY(w.frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    w.StepToEnd();
    const QString verdict = right ? QStringLiteral("Верно.") : QStringLiteral("Нет: минимум — 3, а не %1.").arg(key);
    QCOMPARE(w.Strip(), verdict + QStringLiteral(" Верно %1 из 1.").arg(right ? 1 : 0));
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
        // After a verdict the strip says it first: "Верно. Какой корень останется сверху?"
        QVERIFY2(w.Strip().endsWith(PracticeText::Question(question.kind)), qPrintable(w.Strip()));
        QVERIFY(w.frame->hasFocus());
        // Equal keys make both answers right.
        const bool wantRight = asked % 2 == 1 || w.Candidate(false) == 0;
        const int chosen = w.Candidate(wantRight);
        const int key = w.KeyOf(chosen);
        ++asked;
        rightAnswers += wantRight ? 1 : 0;
        if (byMouse)
            w.ClickNode(chosen);
        else
            w.ChooseByKeyboard(chosen, asked % 2 ? Qt::Key_Space : Qt::Key_Enter);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(w.mode->Asked(), asked);
        if (question.kind == Prediction::Kind::Link) {
            ++links;
            const QString verdict = PracticeText::Verdict(question, key, wantRight);
            QVERIFY2(w.Strip().startsWith(verdict), qPrintable(w.Strip()));
        }
    }
    QVERIFY(links > 0);
    QVERIFY2(w.Strip().endsWith(PracticeText::Score(rightAnswers, asked)), qPrintable(w.Strip()));
    QCOMPARE(w.mode->RightAnswers(), rightAnswers);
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
            w.ClickNode(w.Candidate(true));
            if (QTest::currentTestFailed())
                return;
            ++answers;
        }
    }
    QCOMPARE(answers, 4); // the minimum and three links
    QCOMPARE(w.Strip(), QStringLiteral("Верно. Верно 4 из 4."));
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
}

void TestPractice::backTakesTheAnswerBack()
{
    PracticeWindow w;
    w.SetHeap("0:9 3:1");
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.ClickNode(w.Candidate(true));
    w.StepToEnd();
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Link);
    const Prediction first = w.mode->Pending();
    w.ClickNode(w.Candidate(false));
    QCOMPARE(w.mode->Asked(), 2);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Link);

    // Back over the link: its answer is gone and the same question comes again.
    w.Click(Res::IDC_STEP_BACK);
    QCOMPARE(w.mode->Asked(), 1);
    QCOMPARE(w.mode->Pending().candidates, first.candidates);
    QCOMPARE(w.Strip(), PracticeText::Question(Prediction::Kind::Link));
    w.ChooseByKeyboard(w.Candidate(true), Qt::Key_Space);
    QCOMPARE(w.mode->RightAnswers(), 2);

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
        QVERIFY(w.dlg->Picture().scale > w.dlg->SurfaceScale());
    }
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Minimum);
    // A click on the wrong root is answered with the wrong root.
    const int wrong = w.Candidate(false);
    w.ClickNode(wrong);
    QCOMPARE(w.mode->Asked(), 1);
    QCOMPARE(w.mode->RightAnswers(), 0);
    w.StepToEnd();
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Link);

    // The rings: on every side of each candidate's box, outside it.
    const QRgb ring = ToQColor(Colors::QuestionRing).rgb();
    QTRY_VERIFY(w.Shown().size().width() > 0);
    const QImage shown = w.Shown();
    const int line = LineWidth(w.dlg->Picture().scale);
    const PictureLayout layout = w.mode->Layout();
    for (int id : w.mode->Pending().candidates) {
        const QRect logical = layout.Find(id)->box;
        const QRect box(w.DevicePixel(logical.topLeft()),
                        w.DevicePixel(logical.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
        const int reach = (Colors::QuestionRingMargin + 2) * line + 1;
        const QRect sides[] = {QRect(box.left(), box.top() - reach, box.width(), reach),
                               QRect(box.left(), box.bottom() + 1, box.width(), reach),
                               QRect(box.left() - reach, box.top(), reach, box.height()),
                               QRect(box.right() + 1, box.top(), reach, box.height())};
        for (const QRect& side : sides) {
            int found = 0;
            for (int y = side.top(); y <= side.bottom(); ++y)
                for (int x = side.left(); x <= side.right(); ++x)
                    found += shown.valid(x, y) && (shown.pixel(x, y) | 0xFF000000) == ring;
            QVERIFY2(found > 0, qPrintable(QStringLiteral("no ring beside node %1").arg(id)));
        }
        for (int y = box.top() + line; y < box.bottom() - line; ++y)
            for (int x = box.left() + line; x < box.right() - line; ++x)
                QVERIFY((shown.pixel(x, y) | 0xFF000000) != ring);
        // Where the click goes, the screen shows the node's box.
        const QPoint inFrame = w.frame->mapFrom(w.dlg.get(), w.NodePoint(id));
        const QPoint device =
            ((QPointF(inFrame) - QPointF(1, 1)) * w.frame->devicePixelRatioF()).toPoint();
        QVERIFY(box.contains(device));
    }

    const int right = w.Candidate(true);
    w.ClickNode(right);
    QCOMPARE(w.mode->Asked(), 2);
    QCOMPARE(w.mode->RightAnswers(), 1);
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
    while (!w.mode->HoldsStep() && w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
    QCOMPARE(w.mode->Pending().kind, Prediction::Kind::Link);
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
    run(Operation::Insert, -1); // orders 0 and 1: no link
    QVERIFY2(!w.Strip().contains(QStringLiteral("Верно")), qPrintable(w.Strip()));
    run(Operation::FindMin, 1);
    QVERIFY2(w.Strip().endsWith(QStringLiteral("Верно 1 из 1.")), qPrintable(w.Strip()));
    run(Operation::FindMin, 0);
    QVERIFY2(w.Strip().endsWith(QStringLiteral("Верно 0 из 1.")), qPrintable(w.Strip()));
}

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
