/*
 * Drives live dialogs through their modal loop, key presses and mouse clicks, timers, painting and
 * the window menu, then compares results, recorded notifications and pixels. Most modal tests give
 * RunModal a lambda that runs inside DoModal's event loop; it acts on the dialog and stores what
 * it sees in locals, which are checked once the loop has ended. That split matters because a
 * failed QCOMPARE merely returns from the function it stands in, so inside a lambda it would not
 * stop the test. Message boxes and menus that block the lambda are answered from ModalAnswerer's
 * timer.
 */
#include "TestDialog.h"

#include "framework/App.h"
#include "framework/Menu.h"
#include "res/Resources.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QPainter>
#include <QtTest>

namespace {

// Null when the id is not an edit box. The callers use the result unchecked, so id has to be Delay
// or Count, the two edit boxes in the test template.
QLineEdit* Edit(CDialog& dialog, int id)
{
    return qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

// What the window shows on the screen, read back from the platform without
// asking the widgets to paint (grab() would paint, and so run OnPaint).
QImage Screen(QWidget& window)
{
    // RGB32 pixels read back with full alpha, which is how qRgb() builds its values, so the two
    // can be compared directly.
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Grabs the whole window anew on each call, which lets QTRY_COMPARE poll it until a repaint
// arrives. The point is used directly as an image index, so window coordinates match at a device
// pixel ratio of 1.
QRgb ScreenPixel(QWidget& window, QPoint at)
{
    return Screen(window).pixel(at);
}

// Chooses a menu item the way a user does. The text must match in full, with its ampersand and any
// tab and shortcut after it.
void AnswerMenu(QWidget* window, const QString& itemText)
{
    auto* menu = qobject_cast<QMenu*>(window);
    if (!menu)
        return;
    for (QAction* action : menu->actions()) {
        if (action->text() == itemText) {
            // Return acts on the highlighted item and also closes the menu; triggering the action
            // directly would leave the menu's own loop running.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    // With no matching item the menu still has to go, or its event loop would keep the test
    // waiting. The check on the recorded commands then fails.
    menu->close();
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the _data suffix fills the rows for its
// namesake, so the two names must change together. The class has no fields: each test builds its
// own dialog, and nothing carries over between tests.
class TestCDialog : public QObject {
    Q_OBJECT
private slots:
    void closing_data();
    void closing();
    void okWithInvalidTextStaysOpen();
    void enterKey_data();
    void enterKey();
    void f1DoesNothing();
    void modalOwnerAndCentring();
    void unknownTemplate();
    void timers();
    void ticksContinueUnderNestedModalWindow_data();
    void ticksContinueUnderNestedModalWindow();
    void platformPaintRunsOnPaint();
    void ownDrawingDoesNotRunOnPaint();
    void newRatioRedraws_data();
    void newRatioRedraws();
    void windowMenuContents();
    void windowMenuOpensAndSendsCommands_data();
    void windowMenuOpensAndSendsCommands();
    void rightClickOnControlOpensNoMenu();
};

// The count box accepts 1 to 16, so "5" passes the exchange and "abc" cannot. A row that closes
// with "abc" therefore shows that this way out does not wait for valid input.
void TestCDialog::closing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<int>("result");

    QTest::newRow("Esc, valid") << "esc" << "5" << 2;
    QTest::newRow("Esc, invalid text") << "esc" << "abc" << 2;
    QTest::newRow("close box, invalid text") << "close" << "abc" << 2;
    QTest::newRow("Alt+F4, invalid text") << "alt+f4" << "abc" << 2;
    QTest::newRow("window menu Close, invalid text") << "sc_close" << "abc" << 2;
    QTest::newRow("OK button, valid") << "ok" << "5" << 1;
    QTest::newRow("reject()") << "reject" << "abc" << 2;
    QTest::newRow("accept(), valid") << "accept" << "5" << 1;
    QTest::newRow("done(7)") << "done" << "abc" << 7;
}

// Every way of closing leads to EndDialog with the framework's result; Esc and
// the window's Close work whatever the edit boxes hold.
void TestCDialog::closing()
{
    QFETCH(QString, way);
    QFETCH(QString, countText);
    QFETCH(int, result);

    TestDialog dialog;
    // No message box is expected here. Should one appear, it is pressed away so the dialog can go
    // on, and the answered count below reports it.
    ModalAnswerer answerer(PressOk);
    const int got = RunModal(dialog, [&] {
        Edit(dialog, TestIds::Count)->setText(countText);
        // The dialog opens with the focus on OK. Moving it to the box whose kill-focus count is
        // checked means a notification sent by closing would be noticed.
        Edit(dialog, TestIds::Delay)->setFocus();
        if (way == "esc")
            QTest::keyClick(Edit(dialog, TestIds::Count), Qt::Key_Escape);
        else if (way == "close")
            dialog.close();
        else if (way == "alt+f4")
            QTest::keyClick(&dialog, Qt::Key_F4, Qt::AltModifier);
        else if (way == "sc_close")
            dialog.SendSysCommand(SC_CLOSE);
        else if (way == "ok")
            QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        else if (way == "reject")
            dialog.reject();
        else if (way == "accept")
            dialog.accept();
        else if (way == "done")
            dialog.done(7);
    });
    QCOMPARE(got, result);
    QCOMPARE(answerer.answered, 0);
    QVERIFY(!dialog.isVisible());
    // Closing is no loss of focus to report; a click on OK takes the focus first.
    QCOMPARE(dialog.killFocus, way == "ok" ? 1 : 0);
    // These three ways all pass through the OnSysCommand override, which records the command
    // before the base class handles it.
    if (way == "close" || way == "alt+f4" || way == "sc_close")
        QCOMPARE(dialog.sysCommands.back().first, SC_CLOSE);
}

// Tries OK twice with text that is no number, by mouse and by accept(), then leaves with Esc.
// Delay keeps its valid 500 and is exchanged first, so the complaint comes from the count box.
void TestCDialog::okWithInvalidTextStaysOpen()
{
    TestDialog dialog;
    QStringList messages;
    bool openAfterOk = false;
    // Called from the answerer's timer while the message box runs its own loop. The text is read
    // before OK is pressed, because the press closes the box; the click or accept() that raised it
    // returns only after that.
    ModalAnswerer answerer([&](QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window))
            messages << box->text();
        PressOk(window);
    });
    const int result = RunModal(dialog, [&] {
        Edit(dialog, TestIds::Count)->setText(QStringLiteral("abc"));
        QTest::mouseClick(dialog.GetDlgItem(IDOK), Qt::LeftButton);
        openAfterOk = dialog.isVisible();
        dialog.accept(); // QDialog's own path: the same exchange, the same refusal
        // Keeps a failure of the first attempt: both refusals must have left the window open.
        openAfterOk = openAfterOk && dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(openAfterOk);
    // Two attempts with one message each make two equal strings. A further message from the range
    // check of the unread number would make the list longer.
    QCOMPARE(messages, QStringList(2, QStringLiteral("Please enter an integer.")));
    QCOMPARE(result, 2);
}

// Focus on a push button makes Return press that button, whatever the default is; from an edit box
// or the combo box Return goes to the default button.
void TestCDialog::enterKey_data()
{
    QTest::addColumn<int>("focusId");
    QTest::addColumn<int>("defaultId");
    QTest::addColumn<bool>("defaultEnabled");
    QTest::addColumn<int>("result");  // 0: still open
    QTest::addColumn<int>("clicks");  // of button Other

    using namespace TestIds;
    QTest::newRow("edit box: default OK") << Delay << int(IDOK) << true << 1 << 0;
    QTest::newRow("edit box: default Other") << Delay << Other << true << 0 << 1;
    // The default button is disabled, so Return does nothing at all: no click is counted and the
    // window stays open.
    QTest::newRow("edit box: default disabled") << Delay << Other << false << 0 << 0;
    QTest::newRow("focused push button presses itself") << Other << int(IDOK) << true << 0 << 1;
    QTest::newRow("focused OK presses itself") << int(IDOK) << Other << true << 1 << 0;
    QTest::newRow("combo box: default OK") << Combo << int(IDOK) << true << 1 << 0;
}

void TestCDialog::enterKey()
{
    QFETCH(int, focusId);
    QFETCH(int, defaultId);
    QFETCH(bool, defaultEnabled);
    QFETCH(int, result);
    QFETCH(int, clicks);

    TestDialog dialog;
    // Neither "still open" nor an expected result, so the comparison fails if the lambda never
    // ran.
    int stillOpen = -1;
    const int got = RunModal(dialog, [&] {
        dialog.SetDefID(defaultId);
        dialog.GetDlgItem(defaultId)->setEnabled(defaultEnabled);
        QWidget* focus = dialog.GetDlgItem(focusId);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        // Takes the outcome straight after the key press: 0 while the window is up, otherwise the
        // result it closed with.
        stillOpen = dialog.isVisible() ? 0 : dialog.result();
        // A window that survived is ended with 0, so DoModal returns the same number as stillOpen
        // and one result column serves both comparisons.
        if (dialog.isVisible())
            dialog.EndDialog(0);
    });
    QCOMPARE(stillOpen, result);
    QCOMPARE(got, result);
    QCOMPARE(dialog.clicks, clicks);
}

// Sends F1 to an edit box and to the dialog itself. Ending with 5 tells this exit apart from OK
// (1), Esc (2) and the watchdog (-99).
void TestCDialog::f1DoesNothing()
{
    TestDialog dialog;
    bool open = false;
    const int result = RunModal(dialog, [&] {
        QTest::keyClick(Edit(dialog, TestIds::Delay), Qt::Key_F1);
        QTest::keyClick(&dialog, Qt::Key_F1);
        open = dialog.isVisible();
        dialog.EndDialog(5);
    });
    QVERIFY(open);
    QCOMPARE(result, 5);
    QCOMPARE(dialog.sysCommands.size(), size_t(0));
}

// Without a parent the owner is the active modal window; the window opens
// centred over it, the first tab stop has the focus, and when it closes the
// owner is active again.
void TestCDialog::modalOwnerAndCentring()
{
    TestDialog outer;
    QWidget* owner = nullptr;
    QPoint innerCentre, outerCentre;
    QString focus;
    bool outerActiveAfter = false;
    const int result = RunModal(outer, [&] {
        // Moved before the inner dialog opens, since the inner one is centred over wherever its
        // owner stands at that moment.
        outer.move(40, 30);
        CDialog inner(Res::IDD_ABOUTBOX); // smaller than its owner
        // A modal loop inside the outer one. The inner dialog is destroyed when this lambda ends,
        // so its geometry and focus name are copied to locals; the owner pointer stays usable
        // because outer lives on.
        const int innerResult = RunModal(inner, [&] {
            owner = inner.parentWidget();
            innerCentre = inner.frameGeometry().center();
            outerCentre = outer.frameGeometry().center();
            focus = inner.focusWidget() ? inner.focusWidget()->objectName() : QString();
            inner.EndDialog(1);
        });
        // If this fails, the lambda returns before outer.EndDialog(1), and RunModal's watchdog
        // ends the outer dialog with -99.
        QCOMPARE(innerResult, 1);
        outerActiveAfter = QTest::qWaitForWindowActive(&outer);
        outer.EndDialog(1);
    });
    QCOMPARE(result, 1);
    QCOMPARE(owner, &outer);
    // Halving odd sizes can shift a centre by a pixel. An offset of one pixel both ways has length
    // 2 and passes; 2 and 1 give 3 and fail.
    QVERIFY2((innerCentre - outerCentre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2 over %3,%4")
                            .arg(innerCentre.x()).arg(innerCentre.y())
                            .arg(outerCentre.x()).arg(outerCentre.y())));
    QCOMPARE(focus, QStringLiteral("control1")); // About's OK, its first tab stop
    QVERIFY(outerActiveAfter);
}

// An id without a template makes DoModal return -1 with no window created, so no loop starts and
// RunModal is not needed.
void TestCDialog::unknownTemplate()
{
    CDialog dialog(4242);
    QCOMPARE(dialog.DoModal(), -1);
    QVERIFY(!dialog.IsCreated());
}

// Create() without show() is enough for timers to run. The QTRY macros turn the event loop, which
// delivers the ticks that OnTimer records by id.
void TestCDialog::timers()
{
    TestDialog dialog;
    dialog.Create();
    dialog.KillTimer(1); // not running: harmless
    QVERIFY(!dialog.IsTimerRunning(1));
    // -1 means not running, because 0 is a real period, as the next step shows.
    QCOMPARE(dialog.TimerPeriod(1), -1);

    dialog.SetTimer(1, 0); // the shortest period there is
    QVERIFY(dialog.IsTimerRunning(1));
    QCOMPARE(dialog.TimerPeriod(1), 0);
    QTRY_VERIFY(dialog.ticks.size() >= 3);
    QCOMPARE(std::count(dialog.ticks.begin(), dialog.ticks.end(), 1), qsizetype(dialog.ticks.size()));

    dialog.SetTimer(1, 60000); // restart with a new period: no tick for a minute
    // Timer 2 proves that the loop is turning. Three ticks from it with none from timer 1 show
    // that timer 1 gave up its old period of 0 when it was set again.
    dialog.SetTimer(2, 1);
    QCOMPARE(dialog.TimerPeriod(1), 60000);
    // Drops the ticks left from period 0, which would otherwise be counted as coming from the
    // restarted timer.
    dialog.ticks.clear();
    QTRY_VERIFY(dialog.ticks.size() >= 3);
    QCOMPARE(std::count(dialog.ticks.begin(), dialog.ticks.end(), 1), qsizetype(0));

    dialog.KillTimer(1);
    dialog.KillTimer(2);
    QVERIFY(!dialog.IsTimerRunning(2));
    dialog.ticks.clear();
    // Gives any tick still pending a chance to arrive; a stopped timer must leave none behind.
    QCoreApplication::processEvents();
    QVERIFY(dialog.ticks.empty());
}

void TestCDialog::ticksContinueUnderNestedModalWindow_data()
{
    QTest::addColumn<bool>("messageBox");
    QTest::newRow("message box") << true;
    QTest::newRow("nested dialog") << false;
}

// The dialog is shown without a modal loop of its own, so while the message box or nested dialog
// blocks this function, that window's loop is what must deliver the ticks.
void TestCDialog::ticksContinueUnderNestedModalWindow()
{
    QFETCH(bool, messageBox);

    TestDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetTimer(1, 5);

    size_t ticksAtOpen = 0;
    size_t ticksWhileOpen = 0;
    QElapsedTimer clock;
    // Polls while the nested window runs its own loop; closes it after three
    // ticks, or after ten seconds without them.
    QTimer poll;
    QWidget* open = nullptr;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Waits for the nested window: nothing is measured until another modal window is visible.
        if (!modal || modal == &dialog || !modal->isVisible())
            return;
        // First sight of the window sets the baseline and starts the clock. With 4 ticks recorded
        // at this point, the window is closed when the total reaches 7.
        if (modal != open) {
            open = modal;
            ticksAtOpen = dialog.ticks.size();
            clock.start();
        }
        ticksWhileOpen = dialog.ticks.size() - ticksAtOpen;
        if (ticksWhileOpen >= 3 || clock.elapsed() > 10000) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                PressOk(box);
            else if (auto* nested = qobject_cast<CDialog*>(modal))
                nested->EndDialog(1);
        }
    });
    poll.start(2);

    if (messageBox) {
        AfxMessageBox(QStringLiteral("Stop"));
    } else {
        TestDialog nested(&dialog);
        nested.DoModal();
    }
    // Stays null if the poll never saw the nested window, in which case the tick count below would
    // mean nothing.
    QVERIFY(open);
    QVERIFY2(ticksWhileOpen >= 3, qPrintable(QString::number(ticksWhileOpen)));
    dialog.KillTimer(1);
}

// Showing the window, exposing it again and SendPaint are the platform asking
// for a picture: OnPaint runs and its drawing shows in the frame.
void TestCDialog::platformPaintRunsOnPaint()
{
    TestDialog dialog;
    dialog.Create();
    const QRect interior = dialog.FrameInterior();
    const QColor background = dialog.palette().color(QPalette::Window);

    // Nothing drawn yet: the frame's border around the window's background.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_VERIFY(dialog.paints >= 1);
    // The paint count can rise before the picture reaches the screen, so the pixel is polled
    // instead of read once.
    QTRY_COMPARE(ScreenPixel(dialog, interior.center()), background.rgb());
    // The interior is the frame less one pixel on each side, so one step out from a corner lands
    // on the black border. A frame covering columns 10 to 109 has its interior at 11 to 108, and
    // 108 + 1 is the last border column.
    QCOMPARE(ScreenPixel(dialog, interior.topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
    QCOMPARE(ScreenPixel(dialog, interior.bottomRight() + QPoint(1, 1)), qRgb(0, 0, 0));

    dialog.paintColor = Qt::red;
    int before = dialog.paints;
    // SendPaint runs OnPaint before it returns, so the count is compared at once; the screen
    // follows later and is polled.
    dialog.SendPaint();
    QCOMPARE(dialog.paints, before + 1);
    QTRY_COMPARE(ScreenPixel(dialog, interior.center()), qRgb(255, 0, 0));
    // One grab serves the four corner checks, so they describe the same picture.
    const QImage screen = Screen(dialog);
    QCOMPARE(screen.pixel(interior.topLeft()), qRgb(255, 0, 0));
    QCOMPARE(screen.pixel(interior.bottomRight()), qRgb(255, 0, 0));
    QCOMPARE(screen.pixel(interior.topLeft() - QPoint(1, 1)), qRgb(0, 0, 0));
    QCOMPARE(screen.pixel(interior.bottomRight() + QPoint(1, 1)), qRgb(0, 0, 0));

    // Hidden and shown again: a fresh picture from OnPaint.
    dialog.Draw(Qt::green);
    // Green must be on the screen first; red after the window is shown again can then only come
    // from a new OnPaint.
    QTRY_COMPARE(ScreenPixel(dialog, interior.center()), qRgb(0, 255, 0));
    before = dialog.paints;
    dialog.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // More than before, not exactly one more, since the platform may ask for several paints when a
    // window is shown.
    QTRY_VERIFY(dialog.paints > before);
    QTRY_COMPARE(ScreenPixel(dialog, interior.center()), qRgb(255, 0, 0));
}

// A handler's own drawing repaints the frame without OnPaint, so the picture
// it drew is the one that stays.
void TestCDialog::ownDrawingDoesNotRunOnPaint()
{
    TestDialog dialog;
    dialog.paintColor = Qt::red;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QPoint centre = dialog.FrameInterior().center();
    QTRY_COMPARE(ScreenPixel(dialog, centre), qRgb(255, 0, 0));

    // Taken after red has appeared, so the first paint is already counted.
    const int before = dialog.paints;
    dialog.Draw(Qt::blue);
    QTRY_COMPARE(ScreenPixel(dialog, centre), qRgb(0, 0, 255));
    dialog.Draw(Qt::green);
    QTRY_COMPARE(ScreenPixel(dialog, centre), qRgb(0, 255, 0));
    // The waits above have turned the event loop, so an OnPaint queued by the drawing would have
    // run and been counted by now.
    QCOMPARE(dialog.paints, before);

    // Drawing outside the frame's interior shows nowhere and changes nothing.
    CClientDC dc(&dialog);
    QImage corner = dc.CreateCompatibleBitmap(4, 4);
    corner.fill(Qt::red);
    dc.BitBlt(0, 0, corner);
    // The surface's first pixel keeps the green drawn last. Had the client position (0, 0) been
    // taken for a surface position, it would be red.
    QCOMPARE(dialog.ClientSurface()->pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(dialog.paints, before);
}

void TestCDialog::newRatioRedraws_data()
{
    QTest::addColumn<bool>("densitySignal");
    QTest::newRow("the platform's next repaint") << false;
    QTest::newRow("the screen's density changed") << true;
}

// Qt 6.4 has no event for a new device pixel ratio on the same screen, and
// an offscreen screen's ratio cannot change: a surface made at another ratio
// stands for the old one. Found at the platform's next repaint of the frame,
// or when the screen says its density changed, the surface is made anew at
// the window's ratio and OnPaint draws it; a repaint at the same ratio runs
// no OnPaint of its own.
void TestCDialog::newRatioRedraws()
{
    QFETCH(bool, densitySignal);
    TestDialog dialog;
    dialog.paintColor = Qt::red;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Size and ratio are read from the surface next, so it has to be drawn already.
    QTRY_VERIFY(dialog.ClientSurfaceDrawn());
    const QSize size = dialog.ClientSurface()->size();
    const qreal ratio = dialog.ClientSurface()->devicePixelRatio();
    QCOMPARE(ratio, dialog.SurfaceScale());

    dialog.Draw(Qt::green);
    int before = dialog.paints;
    // repaint() works at once, with no event loop needed before the count is read. Res::IDC_FRAME
    // has to be the same number as TestIds::Frame for this lookup to find the test dialog's frame.
    dialog.GetDlgItem(Res::IDC_FRAME)->repaint();
    QCOMPARE(dialog.paints, before);
    QCOMPARE(dialog.ClientSurface()->pixel(0, 0), qRgb(0, 255, 0));

    // Three times the pixels at three times the ratio cover the same area: 300 x 100 at ratio 1
    // becomes 900 x 300 at ratio 3. The ratio is what makes the surface stale, not the area it
    // covers.
    QImage old(size * 3, QImage::Format_RGB32);
    old.setDevicePixelRatio(ratio * 3);
    old.fill(Qt::green);
    *dialog.ClientSurface() = old;
    before = dialog.paints;
    // Emitted by hand with the present value: the signal itself sets off the check.
    if (densitySignal)
        emit dialog.screen()->logicalDotsPerInchChanged(dialog.screen()->logicalDotsPerInch());
    else
        dialog.GetDlgItem(Res::IDC_FRAME)->repaint();
    // Exactly one OnPaint, run before the call above returned. Red in the first pixel below shows
    // that it replaced the green of the stale surface.
    QCOMPARE(dialog.paints, before + 1);
    QCOMPARE(dialog.ClientSurface()->devicePixelRatio(), ratio);
    QCOMPARE(dialog.ClientSurface()->size(), size);
    QCOMPARE(dialog.ClientSurface()->pixel(0, 0), qRgb(255, 0, 0));
}

// Entries appended to the CMenu come out of BuildSystemMenu as actions of a QMenu, with the
// command id in each action's data.
void TestCDialog::windowMenuContents()
{
    TestDialog dialog;
    dialog.Create();
    CMenu* menu = dialog.GetSystemMenu();
    QVERIFY(menu);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 0x10, QString::fromUtf8("&О программе"));

    // The caller owns the menu that BuildSystemMenu returns, so each one is kept in a unique_ptr.
    std::unique_ptr<QMenu> popup(dialog.BuildSystemMenu());
    const QList<QAction*> actions = popup->actions();
    // The window's own Close, then the appended separator and item.
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QString::fromUtf8("&Закрыть\tAlt+F4"));
    QCOMPARE(actions[0]->data().toUInt(), SC_CLOSE);
    QVERIFY(actions[1]->isSeparator());
    QCOMPARE(actions[2]->text(), QString::fromUtf8("&О программе"));
    QCOMPARE(actions[2]->data().toUInt(), 0x10u);

    // Reverting returns null and drops the appended entries, so the next menu built has 1 action
    // instead of 3.
    QVERIFY(!dialog.GetSystemMenu(true)); // back to the window's own commands
    popup.reset(dialog.BuildSystemMenu());
    QCOMPARE(popup->actions().size(), 1);
}

void TestCDialog::windowMenuOpensAndSendsCommands_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("result"); // 0: the window stays open
    QTest::addColumn<unsigned>("command");

    // AnswerMenu compares whole texts, so these must equal what the menu shows, including the tab
    // and the shortcut.
    const QString about = QString::fromUtf8("&О программе");
    const QString close = QString::fromUtf8("&Закрыть\tAlt+F4");
    QTest::newRow("Alt+Space, appended item") << true << about << 0 << 0x10u;
    QTest::newRow("Alt+Space, Close") << true << close << 2 << SC_CLOSE;
    QTest::newRow("right click, appended item") << false << about << 0 << 0x10u;
    QTest::newRow("right click, Close") << false << close << 2 << SC_CLOSE;
}

void TestCDialog::windowMenuOpensAndSendsCommands()
{
    QFETCH(bool, keyboard);
    QFETCH(QString, item);
    QFETCH(int, result);
    QFETCH(unsigned, command);

    TestDialog dialog;
    dialog.Create();
    dialog.GetSystemMenu()->AppendMenu(MF_SEPARATOR);
    dialog.GetSystemMenu()->AppendMenu(MF_STRING, 0x10, QString::fromUtf8("&О программе"));
    // Text that fails the exchange: the Close rows must still end with 2.
    Edit(dialog, TestIds::Count)->setText(QStringLiteral("abc"));

    ModalAnswerer answerer([&](QWidget* window) { AnswerMenu(window, item); });
    bool stillOpen = false;
    const int got = RunModal(dialog, [&] {
        if (keyboard) {
            QTest::keyClick(Edit(dialog, TestIds::Delay), Qt::Key_Space, Qt::AltModifier);
        } else {
            // The window's empty area, between the group box and the frame.
            const QPoint empty(dialog.GetDlgItemRect(TestIds::Frame).left + 2,
                               dialog.GetDlgItemRect(TestIds::Frame).top - 2);
            // Makes sure the point hits no control. A failure leaves the lambda early, and the
            // watchdog then ends the dialog.
            QVERIFY(dialog.childAt(empty) == nullptr);
            // Sent to the native window, not to a widget, so Qt's own hit testing picks the
            // receiver as for a real click.
            QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, empty);
        }
        // The menu runs its own loop inside the input call, and the answerer has chosen the item
        // by the time that call returns, so the command's effect is already visible here.
        stillOpen = dialog.isVisible();
        if (stillOpen)
            dialog.EndDialog(0);
    });
    QCOMPARE(answerer.answered, 1);
    QCOMPARE(got, result);
    QCOMPARE(stillOpen, result == 0);
    // One choice sends one command: Close must not be recorded a second time while the window
    // shuts.
    QCOMPARE(dialog.sysCommands.size(), size_t(1));
    QCOMPARE(dialog.sysCommands[0].first, command);
    QCOMPARE(dialog.sysCommands[0].second, 0L);
}

void TestCDialog::rightClickOnControlOpensNoMenu()
{
    TestDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ModalAnswerer answerer([](QWidget* window) { qobject_cast<QMenu*>(window)->close(); });
    QWidget* other = dialog.GetDlgItem(TestIds::Other);
    QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, other->geometry().center());
    // Qt passes a context menu event on to the parent when a control ignores it. This hands the
    // dialog such an event directly, with a position that lies over the button.
    QContextMenuEvent event(QContextMenuEvent::Mouse, other->geometry().center(),
                            dialog.mapToGlobal(other->geometry().center()));
    QApplication::sendEvent(&dialog, &event);
    QCoreApplication::processEvents();
    // A menu opened by either input would have held the test in its loop until the answerer closed
    // it, and so been counted here.
    QCOMPARE(answerer.answered, 0);
    QVERIFY(dialog.sysCommands.empty());
}

// Supplies main() with a QApplication and runs the slots. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCDialog)
#include "tst_dialog.moc"
