// The lecture view through the main window: its parts inside the screen and
// apart, the print and key sizes a room needs, the window given back pixel
// for pixel on leaving, and the presenter's keys over the operation's
// timeline (never past the current picture in the practice mode).
//
// Run on the screen VORANT_TEST_SCREEN names (1920x1080 when unset) at the
// device pixel ratio QT_SCALE_FACTOR names: CTest runs it on 1024 x 768,
// 1920 x 1080 and 3840 x 2160 at ratio 2. The layout's own rules are checked
// for all three screens in every run.

#include "MainWindowFixture.h"
#include "support/OffscreenScreen.h"
#include "support/TestSettings.h"

#include "app/CommandLine.h"
#include "app/LargePicture.h"
#include "app/LectureLayout.h"
#include "app/LecturePanel.h"
#include "app/LectureView.h"
#include "app/LessonPlayer.h"
#include "app/PracticeMode.h"
#include "app/StepRuler.h"
#include "app/ZoomController.h"
#include "dialogs/AlgorithmWindow.h"
#include "framework/DialogBuilder.h"
#include "framework/ElidedLabel.h"
#include "framework/Menu.h"
#include "heap/PicturePainter.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QToolButton>

namespace {

constexpr QSize kScreen(1920, 1080);

QSize ScreenSize()
{
    return TestScreenSize(kScreen);
}

bool LargeScreen()
{
    return ScreenSize().width() >= 1920;
}

// Empty when the rectangles lie inside `screen` and no two overlap, else
// what is wrong.
QString ApartAndInside(const std::vector<std::pair<QString, QRect>>& parts, const QRect& screen)
{
    QString mistakes;
    QDebug out(&mistakes);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].second.isEmpty() || !screen.contains(parts[i].second))
            out << parts[i].first << parts[i].second << "not inside" << screen << ";";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            if (parts[i].second.intersects(parts[j].second))
                out << parts[i].first << parts[i].second << "overlaps" << parts[j].first << parts[j].second << ";";
    }
    return mistakes;
}

// Every widget of the window as the eye and the keyboard meet it.
QStringList WidgetStates(const QWidget* window)
{
    QStringList states;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        QString state;
        QDebug(&state) << widget->metaObject()->className() << widget->accessibleName() << widget->geometry()
                       << widget->font() << widget->isEnabled() << widget->hasFocus();
        states << state;
    }
    return states;
}

struct LectureWindow : MainWindow {
    LectureWindow()
    {
        // The window as the application opens it on this screen.
        dlg->Zoom().ZoomReset();
        QTRY_VERIFY(!dlg->View().Image().isNull());
    }
    LectureView& Lecture() const { return dlg->Lecture(); }
    void RandomHeap(int nodes) const
    {
        CVisualVorant::Seed(unsigned(nodes) * 7);
        Type(Res::IDC_COUNT, QString::number(nodes));
        Click(Res::IDC_RANDOM);
    }
    void Start(Operation operation) const
    {
        SelectOperation(int(operation));
        Click(Res::IDC_START);
        QVERIFY(Run().Running());
    }
    void Enter() const
    {
        Key(Qt::Key_F5);
        QTRY_VERIFY(Lecture().On());
        QTRY_COMPARE(dlg->geometry(), dlg->screen()->geometry());
    }
    // The parts of the view as the window has placed them.
    std::vector<std::pair<QString, QRect>> Parts() const
    {
        QRect row;
        for (QWidget* control : dlg->Controls()) {
            if (control == dlg->GetDlgItem(Res::IDC_FRAME) || control == dlg->GetDlgItem(Res::IDC_SENTENCE) ||
                control == dlg->GetDlgItem(Res::IDC_STEP_BACK))
                continue;
            row |= control->geometry();
        }
        std::vector<std::pair<QString, QRect>> parts{
            {"controls", row},
            {"picture", dlg->GetDlgItem(Res::IDC_FRAME)->geometry()},
            {"ruler", Lecture().RulerSlot()->geometry()},
            {"panel", Lecture().Panel()->geometry()},
            {"sentence", Lecture().Sentence()->geometry()},
            {"<<", dlg->GetDlgItem(Res::IDC_STEP_BACK)->geometry()},
        };
        if (Lecture().HeadingLine()->isVisible())
            parts.emplace_back("heading", Lecture().HeadingLine()->geometry());
        return parts;
    }
    // The view composes the timeline's frame `step`.
    bool ShowsFrame(int step) const
    {
        QImage image = View().Image();
        QImage expected = image.copy();
        const PicturePlacement at = View().Placement();
        ComposeInto(expected, Run().Timeline().Frame(step).layout, at.scale, at.offset);
        return Run().StepIndex() == step && image == expected;
    }
};

} // namespace

class TestLectureView : public QObject {
    Q_OBJECT
private slots:
    void init();
    void layoutOnEveryScreen_data();
    void layoutOnEveryScreen();
    void partsInsideAndApart_data();
    void partsInsideAndApart();
    void keysLargeEnough_data();
    void keysLargeEnough();
    void printAndPanelInSight();
    void wrappedLinesKeepTheirIndent();
    void givesTheWindowBack_data();
    void givesTheWindowBack();
    void presenterKeys_data();
    void presenterKeys();
    void rulerUnderThePicture();
    void editBoxKeepsHomeAndEnd();
    void practiceNeverAhead();
    void answeredOnTheLargePicture();
    void escapeBelongsToTheChoiceFirst();
    void zoomKeysDoNothing();
    void lessonHeading();
    void clickerWalksALesson();
    void notRemembered();
};

void TestLectureView::init()
{
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
}

void TestLectureView::layoutOnEveryScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("heading");
    for (bool heading : {false, true}) {
        const char* const with = heading ? " with a heading" : "";
        QTest::addRow("1024x768%s", with) << QSize(1024, 768) << 1.0 << heading;
        QTest::addRow("1920x1080%s", with) << QSize(1920, 1080) << 1.0 << heading;
        QTest::addRow("3840x2160 at 2%s", with) << QSize(1920, 1080) << 2.0 << heading;
        QTest::addRow("1280x1024%s", with) << QSize(1280, 1024) << 1.0 << heading;
        QTest::addRow("1600x1000 at 1.5%s", with) << QSize(1067, 667) << 1.5 << heading;
    }
}

// The helper's rectangles on the screens a lecture meets: inside the screen,
// apart, on whole device pixels, the print the room needs.
void TestLectureView::layoutOnEveryScreen()
{
    QFETCH(QSize, screen);
    QFETCH(double, ratio);
    QFETCH(bool, heading);
    const LectureLayout layout = LectureLayout::For(screen, ratio, LectureView::TemplateControls(), heading);
    std::vector<std::pair<QString, QRect>> parts{{"row", layout.row},         {"picture", layout.picture},
                                                 {"ruler", layout.ruler},     {"panel", layout.panel},
                                                 {"sentence", layout.sentence}, {"<<", layout.back}};
    if (heading)
        parts.emplace_back("heading", layout.heading);
    else
        QVERIFY(layout.heading.isEmpty());
    const QString mistakes = ApartAndInside(parts, QRect(QPoint(), screen));
    QVERIFY2(mistakes.isEmpty(), qPrintable(mistakes));
    for (const auto& [name, rect] : parts) {
        const QRectF device(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
        QVERIFY2(device.left() == std::round(device.left()) && device.top() == std::round(device.top()) &&
                     device.width() == std::round(device.width()) &&
                     device.height() == std::round(device.height()),
                 qPrintable(name));
    }
    QVERIFY(layout.sentencePixels >= 20);
    QVERIFY(layout.codePixels >= 14);
    // Beside the picture on a wide screen, below it on a narrow one.
    QCOMPARE(layout.beside, screen.width() * 2 >= screen.height() * 3);
    QCOMPARE(layout.legendFolded, !layout.beside);
    // The picture keeps the larger part of the screen.
    QVERIFY(layout.picture.width() * layout.picture.height() * 3 > screen.width() * screen.height());
}

void TestLectureView::partsInsideAndApart_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("heading");
    QTest::newRow("no operation") << Operation::FindMin << QString();
    QTest::newRow("union, a lesson's heading")
        << Operation::Union << QStringLiteral("Урок: объединение, сцена 2 из 5: связывания");
}

// The real widgets in the view on this screen: inside it and apart, every
// control of the window shown, the sentence's two lines never cut.
void TestLectureView::partsInsideAndApart()
{
    QFETCH(Operation, operation);
    QFETCH(QString, heading);
    LectureWindow w;
    w.RandomHeap(16);
    w.Enter();
    w.Lecture().SetHeading(heading);
    if (!heading.isEmpty()) {
        w.Start(operation);
        for (int i = 0; i < 3; ++i)
            w.Key(Qt::Key_PageDown);
    }
    const QString mistakes = ApartAndInside(w.Parts(), w.dlg->screen()->geometry().translated(-w.dlg->pos()));
    QVERIFY2(mistakes.isEmpty(), qPrintable(mistakes));
    for (QWidget* control : w.dlg->Controls())
        QCOMPARE(control->isVisible(), control != w.dlg->GetDlgItem(Res::IDC_SENTENCE));
    QLabel* sentence = w.Lecture().Sentence();
    QCOMPARE(sentence->text(), static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text());
    const QRect needed = QFontMetrics(sentence->font())
                             .boundingRect(QRect(0, 0, sentence->width(), 10000), Qt::TextWordWrap, sentence->text());
    QVERIFY2(needed.height() <= sentence->height(), qPrintable(sentence->text()));
}

void TestLectureView::keysLargeEnough_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("operation"); // -1: none
    for (int nodes : {8, 16}) {
        QTest::addRow("%d nodes", nodes) << nodes << -1;
        QTest::addRow("%d nodes, delete-min", nodes) << nodes << int(Operation::DeleteMin);
        QTest::addRow("%d nodes, union", nodes) << nodes << int(Operation::Union);
    }
}

// At 1920 x 1080 (also at ratio 2) keys twice their normal size up to 8
// nodes and 1.25 times at 16; at 1024 x 768 16 nodes never smaller than the
// window shows them there.
void TestLectureView::keysLargeEnough()
{
    QFETCH(int, nodes);
    QFETCH(int, operation);
    LectureWindow w;
    w.RandomHeap(nodes);
    if (operation >= 0)
        w.Start(Operation(operation));
    const double normal = w.View().Placement().scale;
    w.Enter();
    const double lecture = w.View().Placement().scale;
    const double wanted = !LargeScreen() ? 1.0 : nodes <= 8 ? 2.0 : 1.25;
    QVERIFY2(lecture >= wanted * normal - 1e-9,
             qPrintable(QStringLiteral("%1 against %2 normal").arg(lecture).arg(normal)));
    // The picture inside its frame: nothing of it cut off.
    const QRect extent = LargePicture::Extent(w.Run().Timeline().Empty() ? w.Shown().Bounds()
                                                                          : w.Run().Timeline().Bounds());
    const PicturePlacement at = w.View().Placement();
    const QRect device(QPoint(ScaledEdge(extent.left(), at.scale), ScaledEdge(extent.top(), at.scale)) + at.offset,
                       QPoint(ScaledEdge(extent.right() + 1, at.scale), ScaledEdge(extent.bottom() + 1, at.scale)) +
                           at.offset);
    QVERIFY2(QRect(QPoint(), w.View().Image().size()).contains(device.adjusted(0, 0, -1, -1)),
             qPrintable(QStringLiteral("%1 nodes").arg(nodes)));
}

// The print: the sentence and the pseudocode large enough for the room; the
// current lines in sight, and on a large screen the binary view and the
// whole legend too.
void TestLectureView::printAndPanelInSight()
{
    LectureWindow w;
    w.RandomHeap(16);
    w.Start(Operation::DeleteMin);
    w.Enter();
    LecturePanel* panel = w.Lecture().Panel();
    for (int step = 0; step < 8 && w.Run().Running(); ++step) {
        QTRY_COMPARE(panel->Heading()->text(), AlgorithmPanel::ContentFor(w.Run()).heading);
        QVERIFY(w.Lecture().Sentence()->font().pixelSize() >= 20);
        QVERIFY(panel->Listing()->font().pixelSize() >= 14);
        const std::vector<int> highlighted = AlgorithmPanel::ContentFor(w.Run()).highlighted;
        QVERIFY(!highlighted.empty() || step == 0);
        QVERIFY(!panel->HighlightedText().isEmpty() || highlighted.empty());
        QTextEdit* listing = panel->Listing();
        for (int line : highlighted) {
            const QRect at = listing->cursorRect(QTextCursor(listing->document()->findBlockByNumber(line)));
            QVERIFY2(listing->viewport()->rect().contains(at),
                     qPrintable(QStringLiteral("step %1, line %2 at %3 in %4").arg(step).arg(line).arg(at.y()).arg(listing->viewport()->height())));
        }
        if (LargeScreen()) {
            QVERIFY(panel->Binary()->isVisible());
            QVERIFY(panel->rect().contains(QRect(panel->Binary()->mapTo(panel, QPoint()), panel->Binary()->size())));
            QVERIFY(panel->Binary()->height() >= panel->Binary()->sizeHint().height());
            QVERIFY(panel->LegendArea()->isVisible());
            QCOMPARE(panel->LegendArea()->verticalScrollBar()->maximum(), 0);
        } else {
            // The legend folded behind its button, shown on a click.
            QVERIFY(panel->LegendButton()->isVisible());
            QVERIFY(!panel->LegendArea()->isVisible());
            MainWindow::ClickOn(panel->LegendButton());
            QVERIFY(panel->LegendArea()->isVisible());
            MainWindow::ClickOn(panel->LegendButton());
            QVERIFY(!panel->LegendArea()->isVisible());
        }
        // The labels of the variables stand on the picture while docked
        // (the scan's first step names min and x).
        if (step == 1)
            QVERIFY(!w.Algorithm().Labels(w.View().Placement().scale).empty());
        w.Key(Qt::Key_PageDown);
    }
}

// A line of pseudocode too long for the panel goes on under its own text,
// further in than the line starts, never at the panel's left edge.
void TestLectureView::wrappedLinesKeepTheirIndent()
{
    LectureWindow w;
    w.RandomHeap(14);
    w.Start(Operation::Union);
    w.Enter();
    QTextEdit* listing = w.Lecture().Panel()->Listing();
    int wrapped = 0;
    for (QTextBlock block = listing->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (layout->lineCount() < 2)
            continue;
        const QString text = block.text();
        int spaces = 0;
        while (spaces < text.size() && text[spaces] == u' ')
            ++spaces;
        const qreal textStart = layout->lineAt(0).cursorToX(spaces);
        for (int line = 1; line < layout->lineCount(); ++line)
            QVERIFY2(layout->lineAt(line).x() > textStart, qPrintable(text));
        ++wrapped;
    }
    // Beside the picture the union's listing has lines longer than the panel
    // (below it, on a narrow screen, the panel is wide enough for them).
    QVERIFY(wrapped > 0 || !LargeScreen());
}

void TestLectureView::givesTheWindowBack_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<Qt::Key>("leave");
    QTest::newRow("F5") << "plain" << Qt::Key_F5;
    QTest::newRow("Esc") << "plain" << Qt::Key_Escape;
    QTest::newRow("large picture, algorithm window open") << "large" << Qt::Key_Escape;
    QTest::newRow("full screen") << "full" << Qt::Key_F5;
    QTest::newRow("operation under way") << "running" << Qt::Key_Escape;
}

// F5 then Esc (or F5) gives the window back pixel for pixel: its place, its
// every widget's geometry, font, state and focus, the large picture, the
// algorithm window as it was.
void TestLectureView::givesTheWindowBack()
{
    QFETCH(QString, before);
    QFETCH(Qt::Key, leave);
    LectureWindow w;
    w.RandomHeap(12);
    if (before == QLatin1String("large")) {
        w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        w.Algorithm().Show();
        QTRY_VERIFY(w.Algorithm().Open());
        w.dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.dlg.get()));
    } else if (before == QLatin1String("full")) {
        w.Key(Qt::Key_F11);
        QTRY_VERIFY(w.dlg->IsFullScreen());
    } else if (before == QLatin1String("running")) {
        w.Start(Operation::DeleteMin);
        w.Click(Res::IDC_STEP);
    }
    QTRY_VERIFY(!w.View().Image().isNull());
    // The pointer over the picture, so no control is shown hovered.
    const QPoint rest = w.dlg->GetDlgItem(Res::IDC_FRAME)->geometry().center();
    QTest::mouseMove(w.Window(), rest);
    const QRect geometry = w.dlg->geometry();
    const QImage shot = w.dlg->grab().toImage();
    const QStringList widgets = WidgetStates(w.dlg.get());
    const bool large = w.dlg->Large()->On();
    const QRect algorithm = w.Algorithm().Window() ? w.Algorithm().Window()->geometry() : QRect();
    const double zoom = w.dlg->ZoomFactor();

    w.Enter();
    QVERIFY(!w.Algorithm().Open());
    w.Key(leave);
    QTRY_VERIFY(!w.Lecture().On());
    QTRY_COMPARE(w.dlg->geometry(), geometry);
    QCOMPARE(w.dlg->ZoomFactor(), zoom);
    QCOMPARE(w.dlg->IsFullScreen(), before == QLatin1String("full"));
    QCOMPARE(w.dlg->Large()->On(), large);
    QCOMPARE(w.Algorithm().Open(), before == QLatin1String("large"));
    if (w.Algorithm().Open())
        QCOMPARE(w.Algorithm().Window()->geometry(), algorithm);
    w.dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.dlg.get()));
    QTest::mouseMove(w.Window(), rest + QPoint(1, 0));
    QTest::mouseMove(w.Window(), rest);
    QCOMPARE(WidgetStates(w.dlg.get()), widgets);
    QCOMPARE(w.dlg->grab().toImage(), shot);
}

void TestLectureView::presenterKeys_data()
{
    QTest::addColumn<int>("focus"); // the control with the focus
    QTest::newRow("on >>") << Res::IDC_STEP;
    QTest::newRow("on Выход") << int(IDOK);
    QTest::newRow("in the delay box") << Res::IDC_DELAY;
}

// Page Down and Page Up as ">>" and "<<", Home and End to the first and the
// last picture, whichever control has the focus: each key reaches the
// timeline's picture; Page Up does nothing at the first picture, Page Down
// nothing after the last but ask the lesson's hook.
void TestLectureView::presenterKeys()
{
    QFETCH(int, focus);
    LectureWindow w;
    w.RandomHeap(16);
    w.Start(Operation::DeleteMin);
    w.Enter();
    int pastTheEnd = 0;
    w.Lecture().SetPastTheEnd([&pastTheEnd] { return ++pastTheEnd, false; });
    w.dlg->GetDlgItem(focus)->setFocus();
    QVERIFY(w.dlg->GetDlgItem(focus)->hasFocus());
    const int total = w.Run().Timeline().Total();
    QVERIFY(total >= 4);

    QSignalSpy events(&w.Run(), &OperationRun::settled);
    w.Key(Qt::Key_PageUp);
    QCOMPARE(events.count(), 0);
    QVERIFY(w.ShowsFrame(0));
    w.Key(Qt::Key_PageDown);
    QVERIFY(w.ShowsFrame(1));
    w.Key(Qt::Key_PageDown);
    QVERIFY(w.ShowsFrame(2));
    w.Key(Qt::Key_PageUp);
    QVERIFY(w.ShowsFrame(1));
    if (focus != Res::IDC_DELAY) {
        w.Key(Qt::Key_End);
        QVERIFY(w.ShowsFrame(total));
        QVERIFY(!w.Run().Running());
        events.clear();
        w.Key(Qt::Key_PageDown);
        QCOMPARE(events.count(), 0);
        QCOMPARE(pastTheEnd, 1);
        // From the end the operation runs again, as after "<<".
        w.Key(Qt::Key_PageUp);
        QVERIFY(w.ShowsFrame(total - 1));
        QVERIFY(w.Run().Running());
        w.Key(Qt::Key_Home);
        QVERIFY(w.ShowsFrame(0));
    }
    // "Авто" stops at a jump.
    w.Click(Res::IDC_AUTO);
    QVERIFY(w.Auto());
    const int here = w.Run().StepIndex();
    w.Key(Qt::Key_PageDown);
    QVERIFY(!w.Auto());
    QVERIFY(w.ShowsFrame(here + 1));
    QCOMPARE(pastTheEnd, focus != Res::IDC_DELAY ? 1 : 0);
}

// The step ruler stands under the picture, as wide as it: a click on the
// k-th mark shows picture k; with the practice mode on it ends at the
// current picture.
void TestLectureView::rulerUnderThePicture()
{
    LectureWindow w;
    w.RandomHeap(16);
    w.Start(Operation::DeleteMin);
    w.Enter();
    StepRuler* ruler = w.Lecture().Ruler();
    QVERIFY(ruler->isVisible());
    const QRect picture = w.dlg->GetDlgItem(Res::IDC_FRAME)->geometry();
    const QRect under(ruler->mapTo(w.dlg.get(), QPoint()), ruler->size());
    QVERIFY(under.top() > picture.bottom());
    QCOMPARE(under.left(), picture.left());
    QCOMPARE(under.width(), picture.width());
    QVERIFY(ruler->height() >= ruler->sizeHint().height());
    const int total = w.Run().Timeline().Total();
    QCOMPARE(ruler->MarkCount(), total + 1);
    for (int k : {total, 2, 0}) {
        MainWindow::ClickOn(ruler, Qt::LeftButton);
        QTest::mouseClick(ruler, Qt::LeftButton, {}, ruler->MarkCenter(k).toPoint());
        QVERIFY(w.ShowsFrame(k));
        QCOMPARE(ruler->value(), k);
    }
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    QVERIFY(ruler->PracticeOn());
    QCOMPARE(ruler->MarkCount(), w.Run().StepIndex() + 1);
}

// A focused edit box keeps Home and End for its cursor.
void TestLectureView::editBoxKeepsHomeAndEnd()
{
    LectureWindow w;
    w.Start(Operation::DeleteMin);
    w.Key(Qt::Key_PageDown); // the normal window: nothing
    QCOMPARE(w.Run().StepIndex(), 0);
    w.Enter();
    w.Key(Qt::Key_PageDown);
    QCOMPARE(w.Run().StepIndex(), 1);
    QLineEdit* delay = w.Edit(Res::IDC_DELAY);
    delay->setFocus();
    delay->setCursorPosition(1);
    w.Key(Qt::Key_End);
    QCOMPARE(delay->cursorPosition(), delay->text().size());
    w.Key(Qt::Key_Home);
    QCOMPARE(delay->cursorPosition(), 0);
    QCOMPARE(w.Run().StepIndex(), 1);
}

// With the practice mode on, End and the keys never reach past the current
// picture: a question holds Page Down as it holds ">>".
void TestLectureView::practiceNeverAhead()
{
    LectureWindow w;
    w.RandomHeap(16);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    PracticeMode& practice = MainWindow::PracticeOf(*w.dlg);
    QVERIFY(practice.On());
    w.Start(Operation::DeleteMin);
    w.Enter();
    for (int round = 0; round < 4; ++round) {
        const int here = w.Run().StepIndex();
        w.Key(Qt::Key_End);
        QCOMPARE(w.Run().StepIndex(), here);
        const bool held = practice.HoldsStep();
        w.Key(Qt::Key_PageDown);
        QCOMPARE(w.Run().StepIndex(), held ? here : here + 1);
        if (held)
            break;
    }
    // Back and to the start stay open.
    w.Key(Qt::Key_Home);
    QCOMPARE(w.Run().StepIndex(), 0);
    w.Key(Qt::Key_End);
    QCOMPARE(w.Run().StepIndex(), 0);
    // Esc empties the question's answer first, never leaves the view meanwhile.
    if (practice.HoldsStep()) {
        w.Key(Qt::Key_Escape);
        QVERIFY(w.Lecture().On());
    }
}

// The practice mode asks in the large strip and is answered by a click on
// the lecture view's picture; a copy is the picture as the view shows it.
void TestLectureView::answeredOnTheLargePicture()
{
    LectureWindow w;
    w.RandomHeap(7);
    w.dlg->SendSysCommand(Res::IDM_PRACTICE);
    PracticeMode& mode = MainWindow::PracticeOf(*w.dlg);
    w.Start(Operation::FindMin);
    w.Enter();
    QCOMPARE(mode.Pending().kind, Prediction::Kind::Minimum);
    QCOMPARE(w.Lecture().Sentence()->text(),
             static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE))->Text());
    QVERIFY(w.Lecture().Sentence()->isVisible());
    int right = 0;
    for (int id : mode.Pending().candidates)
        if (mode.Pending().IsRight(id))
            right = id;
    const PicturePlacement at = w.View().Placement();
    const QRect box = mode.Layout().Find(right)->box;
    const QPoint device(ScaledEdge(box.center().x(), at.scale), ScaledEdge(box.center().y(), at.scale));
    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    const QPointF inFrame = QPointF(device + at.offset) / frame->devicePixelRatioF() + QPointF(1.5, 1.5);
    QTest::mouseClick(w.Window(), Qt::LeftButton, {}, frame->mapTo(w.dlg.get(), inFrame.toPoint()));
    QCOMPARE(mode.Asked(), 1);
    QCOMPARE(mode.RightAnswers(), 1);

    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    QImage shown = w.View().Image().convertToFormat(QImage::Format_RGB32);
    copied.setDevicePixelRatio(1);
    shown.setDevicePixelRatio(1);
    QCOMPARE(copied, shown);
}

// Esc gives up a node choice first, then leaves the view; the window stays.
void TestLectureView::escapeBelongsToTheChoiceFirst()
{
    LectureWindow w;
    w.Enter();
    w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
    w.Key(Qt::Key_Escape);
    QVERIFY(w.Lecture().On());
    w.Key(Qt::Key_Escape);
    QVERIFY(!w.Lecture().On());
    QVERIFY(w.dlg->isVisible());
    // Outside the view Esc is the window's own again.
    QVERIFY(!w.dlg->GetSystemMenu()->IsChecked(Res::IDM_LECTURE));
}

// F11 and the zoom keys do nothing in the view; afterwards they work again.
void TestLectureView::zoomKeysDoNothing()
{
    LectureWindow w;
    w.Enter();
    const QStringList placed = WidgetStates(w.dlg.get());
    w.Key(Qt::Key_F11);
    w.Key(Qt::Key_Plus, Qt::ControlModifier);
    w.Key(Qt::Key_Equal, Qt::ControlModifier);
    w.Key(Qt::Key_Minus, Qt::ControlModifier);
    w.Key(Qt::Key_0, Qt::ControlModifier);
    QVERIFY(!w.dlg->IsFullScreen());
    QCOMPARE(WidgetStates(w.dlg.get()), placed);
    w.Key(Qt::Key_F5);
    QVERIFY(!w.Lecture().On());
    w.Key(Qt::Key_F11);
    QTRY_VERIFY(w.dlg->IsFullScreen());
}

// The lesson's heading stands above the sentence and is hidden when empty.
void TestLectureView::lessonHeading()
{
    LectureWindow w;
    w.Enter();
    QVERIFY(!w.Lecture().HeadingLine()->isVisible());
    const QRect alone = w.Lecture().Sentence()->geometry();
    const QString heading = QStringLiteral("Урок: объединение куч, сцена 1 из 5: два списка корней");
    w.Lecture().SetHeading(heading);
    QLabel* line = w.Lecture().HeadingLine();
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), heading);
    QVERIFY(line->geometry().bottom() < w.Lecture().Sentence()->geometry().top());
    QVERIFY(line->geometry().bottom() > w.dlg->GetDlgItem(Res::IDC_FRAME)->geometry().bottom());
    w.Lecture().SetHeading(QString());
    QVERIFY(!line->isVisible());
    QCOMPARE(w.Lecture().Sentence()->geometry(), alone);
}

// Page Down alone, as a clicker sends it, walks a three-scene lesson: every
// picture of the first scene's operation, then the next scene, whose heap
// goes on from where the first ended, then a scene with a heap alone; past
// the last scene it does nothing. The heading above the sentence names the
// scene shown.
void TestLectureView::clickerWalksALesson()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.vorant"));
    QVERIFY(file.open());
    file.write("vorant-lesson 1\ntitle = Клик\n"
               "[scene]\ntitle = Вставка\nkeys = 5 3 8 1 9 2 7\noperation = insert\ninsert = 4\n"
               "[scene]\ntitle = Удаление\noperation = delete-min\n"
               "[scene]\ntitle = Куча\nkeys = 10 20\n");
    file.close();
    LectureWindow w;
    LessonPlayer& lesson = w.dlg->Lessons();
    QVERIFY(lesson.OpenFile(file.fileName()));
    w.Enter();
    QCOMPARE(w.Lecture().HeadingLine()->text(), QStringLiteral("Урок: Клик, сцена 1 из 3: Вставка"));
    QVERIFY(w.Lecture().HeadingLine()->isVisible());

    for (int scene = 0; scene < 2; ++scene) {
        QCOMPARE(lesson.SceneIndex(), scene);
        const int total = w.Run().Timeline().Total();
        for (int step = 1; step <= total; ++step) {
            w.Key(Qt::Key_PageDown);
            QVERIFY(w.ShowsFrame(step));
        }
        QVERIFY(!w.Run().Running());
        if (scene == 0) {
            // The heap the insertion ended with, eight nodes, is the next scene's.
            w.Key(Qt::Key_PageDown);
            QCOMPARE(lesson.SceneIndex(), 1);
            QCOMPARE(w.Run().CurrentOperation(), Operation::DeleteMin);
            QCOMPARE(w.Run().StepIndex(), 0);
            QCOMPARE(w.Run().Timeline().Frame(0).state.NodeCount(), 8);
            QCOMPARE(w.Lecture().HeadingLine()->text(), QStringLiteral("Урок: Клик, сцена 2 из 3: Удаление"));
        }
    }
    w.Key(Qt::Key_PageDown);
    QCOMPARE(lesson.SceneIndex(), 2);
    QVERIFY(w.Run().Timeline().Empty());
    QCOMPARE(CVisualVorant::NodeCount(w.Heap().m_head), 2);
    QCOMPARE(w.Lecture().HeadingLine()->text(), QStringLiteral("Урок: Клик, сцена 3 из 3: Куча"));
    w.Key(Qt::Key_PageDown);
    QCOMPARE(lesson.SceneIndex(), 2);
    QCOMPARE(CVisualVorant::NodeCount(w.Heap().m_head), 2);
    QVERIFY(w.Lecture().On());
}

// The view is not remembered: the next start opens the normal window, and
// --lecture starts in the view.
void TestLectureView::notRemembered()
{
    {
        LectureWindow w;
        w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        w.dlg->SendSysCommand(Res::IDM_LARGE_PICTURE);
        const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        QStringList before;
        for (const QString& key : settings.allKeys())
            before << key + u'=' + settings.value(key).toString();
        w.dlg->SendSysCommand(Res::IDM_LECTURE);
        QVERIFY(w.Lecture().On());
        QVERIFY(w.dlg->GetSystemMenu()->IsChecked(Res::IDM_LECTURE));
        QStringList during;
        const QSettings now(QStringLiteral("vorant"), QStringLiteral("vorant"));
        for (const QString& key : now.allKeys())
            during << key + u'=' + now.value(key).toString();
        QCOMPARE(during, before);
    }
    {
        LectureWindow w;
        QVERIFY(!w.Lecture().On());
    }
    LaunchOptions options;
    options.lecture = true;
    SetLaunch(options);
    LectureWindow w;
    QTRY_VERIFY(w.Lecture().On());
    SetLaunch({});
}

int main(int argc, char** argv)
{
    QTemporaryFile config;
    ConfigureOffscreenScreen(config, kScreen);
    KeepSettingsApart();
    QApplication app(argc, argv);
    TestLectureView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lectureview.moc"
