// The main window as it opens: its controls and values, the first picture,
// repainting, the operation list, and the ways of closing it.

#include "MainWindowFixture.h"
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/PictureGeometry.h"
#include "support/ModalWatcher.h"

#include <QtTest>

// Opens the real main window and compares its controls, heap and drawn picture with fixed values
// or with pictures from the fixture. Each test function builds its own MainWindow, so none depends
// on the heap, texts or focus another left behind. Tests that read the picture first wait until
// the window is exposed, since nothing need be drawn before that. The functions ending in _data
// supply rows, and Qt Test runs the matching function once for each row, with a new window each
// time.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opensIdleWithTenNodes();
    void frameLeavesRoomForTheWidestPicture();
    void firstPaintDrawsBothLists();
    void repaintKeepsHeapAndColours();
    void operationChoiceOnlyChangesTheOperation();
    void exitValidatesFirst_data();
    void exitValidatesFirst();
    void escapeAndCloseBoxCloseWithoutExchange_data();
    void escapeAndCloseBoxCloseWithoutExchange();
    void windowCannotBeResized();
};

void TestMainWindow::opensIdleWithTenNodes()
{
    MainWindow w;
    QCOMPARE(w.Edit(Res::IDC_COUNT)->text(), QStringLiteral("10"));
    QCOMPARE(w.Edit(Res::IDC_DELAY)->text(), QStringLiteral("500"));
    QCOMPARE(w.Combo()->count(), 4);
    QCOMPARE(w.Combo()->itemText(0), QStringLiteral("Поиск минимума"));
    QCOMPARE(w.Combo()->itemText(1), QStringLiteral("Удаление минимума"));
    QCOMPARE(w.Combo()->itemText(2), QStringLiteral("Вставка элемента"));
    QCOMPARE(w.Combo()->itemText(3), QStringLiteral("Объединение куч"));
    QCOMPARE(w.Combo()->currentIndex(), 0);
    // One digit for each of four controls, 1 for enabled: 1100 is the state with no operation
    // under way, and tst_nodeoperations expects 0011 while one runs.
    QCOMPARE(w.Controls(), QStringLiteral("1100"));
    for (int id : {Res::IDC_RANDOM, Res::IDC_DELAY_OK, Res::IDC_ABOUT, Res::IDC_HELP_BUTTON, IDOK,
                   Res::IDC_COUNT, Res::IDC_DELAY})
        QVERIFY2(w.dlg->GetDlgItem(id)->isEnabled(), qPrintable(QString::number(id)));

    // Ten nodes split into trees by the binary digits of 10: 2 + 8, so the roots have degrees 1
    // and 3, in rising order.
    QCOMPARE(CountNodes(w.Heap().m_head), 10);
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("1 3"));
    QCOMPARE(CheckRootList(w.Heap().m_head, true), QString());
    QVERIFY(w.Heap().m_second == nullptr);
    QCOMPARE(w.Auto(), false);
    QCOMPARE(w.OperationIndex(), 0);
    // "Выход" has the focus (and, being a focused push button, takes Enter);
    // anywhere else Enter goes to "Авто", the default button.
    QTRY_COMPARE(QApplication::focusWidget(), w.dlg->GetDlgItem(IDOK));
    w.ClickOn(w.Edit(Res::IDC_COUNT));
    QCOMPARE(QApplication::focusWidget(), w.dlg->GetDlgItem(Res::IDC_COUNT));
    QVERIFY(w.Button(Res::IDC_AUTO)->isDefault());
}

void TestMainWindow::frameLeavesRoomForTheWidestPicture()
{
    MainWindow w;
    // The 2 taken off below is the frame's border, one pixel on each side, so the limits apply to
    // the interior: the frame itself must be at least 920 by 473.
    const CRect frame = w.dlg->GetDlgItemRect(Res::IDC_FRAME);
    QCOMPARE(w.Frame(), frame);
    QCOMPARE(w.FrameSize(), frame.Size());
    QVERIFY2(frame.Width() - 2 >= 918, qPrintable(QString::number(frame.Width())));
    QVERIFY2(frame.Height() - 2 >= 471, qPrintable(QString::number(frame.Height())));
}

void TestMainWindow::firstPaintDrawsBothLists()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Retried because the paint may come after the window is exposed. Two blank images would also
    // be equal, hence the single pixel checked afterwards.
    QTRY_COMPARE(w.Interior(), w.ExpectedBoth());
    // A root box of the first tree stands where the grid puts it: not white.
    QVERIFY(w.Interior().pixelColor(Picture::WideGap + 10, Picture::MainOriginY + 10) != Qt::white);
}

void TestMainWindow::repaintKeepsHeapAndColours()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    const QString before = RootKeys(w.Heap().m_head);
    const std::vector<int> keys = AllKeys(w.Heap().m_head);
    // Painted twice, so that a change made by one repaint and carried into the next would show as
    // well.
    w.dlg->SendPaint();
    w.dlg->SendPaint();
    QCOMPARE(RootKeys(w.Heap().m_head), before);
    QCOMPARE(AllKeys(w.Heap().m_head), keys);
    // Follows only the next links, so the colours compared here are those of the roots, not of
    // their children.
    for (HeapNode* r = w.Heap().m_head; r != nullptr; r = r->next)
        QCOMPARE(r->fillColor, Colors::OrdinaryFill);
    QCOMPARE(w.Interior(), w.ExpectedBoth());
}

void TestMainWindow::operationChoiceOnlyChangesTheOperation()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // Waits for the finished first picture; a reference taken earlier could differ from later ones
    // merely because painting was not done.
    QTRY_COMPARE(w.Interior(), w.ExpectedBoth());
    const QImage before = w.Interior();
    // The window opens at operation 0, so each of 3, 1 and 2 is a real change of choice.
    for (int op : {3, 1, 2}) {
        w.SelectOperation(op);
        QCOMPARE(w.OperationIndex(), op);
        QCOMPARE(w.Controls(), QStringLiteral("1100"));
        QCOMPARE(w.Interior(), before);
    }
}

// The refused numbers lie just past the limits: 0 and 17 for the count, -1 and 10001 for the
// delay. The last row takes the accepted ends, delay 0 and count 16. Rows that close the window
// give 0 as focusId, which the test never reads.
void TestMainWindow::exitValidatesFirst_data()
{
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message"); // empty: closes with 1
    QTest::addColumn<int>("focusId");

    const QString integer = QStringLiteral("Please enter an integer.");
    QTest::newRow("count letters") << "500" << "abc" << integer << Res::IDC_COUNT;
    QTest::newRow("count trailing letter") << "500" << "12x" << integer << Res::IDC_COUNT;
    QTest::newRow("count empty") << "500" << "" << integer << Res::IDC_COUNT;
    QTest::newRow("count too big") << "500" << "17" << "Please enter an integer between 1 and 16." << Res::IDC_COUNT;
    QTest::newRow("count zero") << "500" << "0" << "Please enter an integer between 1 and 16." << Res::IDC_COUNT;
    QTest::newRow("delay too big") << "10001" << "10" << "Please enter an integer between 0 and 10000." << Res::IDC_DELAY;
    QTest::newRow("delay negative") << "-1" << "10" << "Please enter an integer between 0 and 10000." << Res::IDC_DELAY;
    QTest::newRow("both wrong: delay first") << "x" << "x" << integer << Res::IDC_DELAY;
    QTest::newRow("count with blanks") << "500" << " 12 " << QString() << 0;
    QTest::newRow("valid") << "0" << "16" << QString() << 0;
}

void TestMainWindow::exitValidatesFirst()
{
    QFETCH(QString, delay);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(int, focusId);

    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // The count first: leaving the delay box checks the boxes (as the click
    // on "Выход" does here).
    ModalWatcher watcher;
    w.Type(Res::IDC_COUNT, count);
    w.Type(Res::IDC_DELAY, delay);
    // The count may already be wrong here, yet moving on to the delay box must not report it.
    QCOMPARE(watcher.Count(), 0);
    w.Click(IDOK);
    if (message.isEmpty()) {
        QTRY_VERIFY(!w.dlg->isVisible());
        QCOMPARE(w.dlg->result(), 1);
        QCOMPARE(watcher.Count(), 0);
        return;
    }
    // One message is expected even when both boxes are wrong; that row names the delay box, so the
    // delay is checked before the count.
    QTRY_COMPARE(watcher.Count(), 1);
    QCOMPARE(watcher.texts.first(), message);
    QVERIFY(w.dlg->isVisible());
    QLineEdit* edit = w.Edit(focusId);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    // The whole text is selected, so typing replaces the refused value.
    QCOMPARE(edit->selectedText(), edit->text());
}

void TestMainWindow::escapeAndCloseBoxCloseWithoutExchange_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Esc") << false;
    QTest::newRow("close box") << true;
}

void TestMainWindow::escapeAndCloseBoxCloseWithoutExchange()
{
    QFETCH(bool, closeBox);
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    // A count that "Выход" would refuse: closing without any message shows that these two ways out
    // skip the check.
    w.Type(Res::IDC_COUNT, QStringLiteral("abc"));
    ModalWatcher watcher;
    if (closeBox)
        w.dlg->close();
    else
        w.Key(Qt::Key_Escape);
    QTRY_VERIFY(!w.dlg->isVisible());
    // 2 tells this closing apart from "Выход", which gives 1 after valid input.
    QCOMPARE(w.dlg->result(), 2);
    QCOMPARE(watcher.Count(), 0);
    // The stored count is still the 10 from opening, though the box holds "abc": the text was not
    // taken over.
    QCOMPARE(w.Count(), 10);
}

void TestMainWindow::windowCannotBeResized()
{
    MainWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(w.dlg.get()));
    QCOMPARE(w.dlg->minimumSize(), w.dlg->maximumSize());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
