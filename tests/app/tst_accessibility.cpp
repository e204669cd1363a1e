// What a screen reader finds: a name for every control of every window, and
// the heap picture described in words on the frame.

#include "MainWindowFixture.h"
#include "heap/HeapDescription.h"
#include "heap/HeapNotation.h"
#include "res/Translations.h"
#include "support/WindowTexts.h"

#include <QtTest>

namespace {

// Both the fixed list of names and the sweep over whole windows read names through here, so they
// judge a control by the same rule.
QString Name(QWidget* widget)
{
    return WindowTexts::AccessibleName(widget);
}

// Asks the accessibility interface rather than the widget, so the tests see what a screen reader
// would be given. A widget without an interface yields an empty text, the same as one not yet
// described.
QString Description(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QString();
}

} // namespace

// Qt Test runs a slot once per row of its _data partner. The expected texts are Russian, so the
// slots rely on the catalogue initTestCase installs, and a slot that changes the language has to
// put Russian back.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void mainWindowControlNames_data();
    void mainWindowControlNames();
    void everyControlNamed_data();
    void everyControlNamed();
    void frameDescribesTheShownHeap();
    void frameDescriptionStates_data();
    void frameDescriptionStates();
};

// Runs once before the other slots. Russian needs its catalogue too: it holds the plural forms,
// such as "1 узла" against "10 узлов", that the heap descriptions are compared with.
void TestAccessibility::initTestCase()
{
    QVERIFY(InstallTranslations(QStringLiteral("ru")));
}

void TestAccessibility::mainWindowControlNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("exit") << IDOK << "Выход";
    QTest::newRow("operation") << Res::IDC_OPERATION << "Операция";
    QTest::newRow("delay") << Res::IDC_DELAY << "Задержка, мс";
    QTest::newRow("step") << Res::IDC_STEP << "Следующий шаг";
    QTest::newRow("auto") << Res::IDC_AUTO << "Авто";
    QTest::newRow("random") << Res::IDC_RANDOM << "Random";
    QTest::newRow("about") << Res::IDC_ABOUT << "О программе";
    QTest::newRow("delay ok") << Res::IDC_DELAY_OK << "Применить задержку";
    QTest::newRow("count") << Res::IDC_COUNT << "Число узлов";
    QTest::newRow("start") << Res::IDC_START << "Начать операцию";
    QTest::newRow("help") << Res::IDC_HELP_BUTTON << "Помощь";
    QTest::newRow("frame") << Res::IDC_FRAME << "Рисунок кучи";
}

void TestAccessibility::mainWindowControlNames()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    CVorantDlg dlg;
    dlg.Create();
    QWidget* control = dlg.GetDlgItem(id);
    if (id == Res::IDC_OPERATION) {
        // On X11 and Wayland Qt reports a combo box's current item as its name
        // (a label would be found through relations); other platforms read the
        // accessible name.
        QCOMPARE(control->accessibleName(), name);
        // Where the current item is reported, this is the operation a new window has selected, so
        // another initial choice changes the expected text.
        QCOMPARE(Name(control), QStringLiteral("Поиск минимума"));
        return;
    }
    QCOMPARE(Name(control), name);
}

// Crosses both languages with every window name; the row's tag carries both, so a failure tells
// which pair broke.
void TestAccessibility::everyControlNamed_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("window");
    for (const char* lang : {"ru", "en"}) {
        for (const QString& name : WindowTexts::WindowNames())
            QTest::addRow("%s %s", lang, qPrintable(name)) << QString::fromLatin1(lang) << name;
    }
}

void TestAccessibility::everyControlNamed()
{
    QFETCH(QString, lang);
    QFETCH(QString, window);
    // Has to come before the window is built, since control texts are translated at that moment.
    QVERIFY(InstallTranslations(lang));
    const std::unique_ptr<CDialog> dialog = WindowTexts::MakeWindow(window);
    QVERIFY2(dialog, "no window is known for this template");
    for (QWidget* control : dialog->Controls()) {
        // A name of blanks alone counts as missing. The message gives class and position because a
        // nameless control has nothing better to be found by.
        QVERIFY2(!Name(control).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1 at %2,%3")
                                .arg(QString::fromLatin1(control->metaObject()->className()))
                                .arg(control->x())
                                .arg(control->y())));
    }
    // The translator belongs to the whole application, and the slots after this one compare
    // Russian texts.
    QVERIFY(InstallTranslations(QStringLiteral("ru")));
}

void TestAccessibility::frameDescribesTheShownHeap()
{
    MainWindow w;
    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    // The description comes with painting, which the event loop may deliver some time after the
    // window is shown, hence the wait.
    QTRY_VERIFY(!Description(frame).isEmpty());
    QCOMPARE(Description(frame), DescribeHeap(w.Heap()));
    // Spells the words out, as the comparison above would also pass if both sides were wrong
    // alike. 10 = 2 + 8 nodes, hence degrees 1 and 3.
    QVERIFY(
        Description(frame).startsWith(QStringLiteral("Куча из 10 узлов: 2 дерева, степени 1 и 3")));

    // The platform's next repaint brings it up to date.
    w.Heap().ReplaceList(w.Heap().m_head, MakeList(w.Heap(), QStringLiteral("0:5")));
    // Replacing the list changes only the heap; painting directly lets the next line compare
    // without waiting.
    w.dlg->SendPaint();
    QCOMPARE(Description(frame),
             QStringLiteral("Куча из 1 узла: 1 дерево, степень 0; корень 5; минимум 5"));
}

// Lists are written as degree:root key, with "-" for none. A tree of degree d has 2^d nodes, so
// "1:12 3:-63" gives 2 + 8 = 10.
void TestAccessibility::frameDescriptionStates_data()
{
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty heap") << "-"
                                << "-"
                                << "Куча пуста";
    QTest::newRow("heap of 10")
        << "1:12 3:-63"
        << "-"
        << "Куча из 10 узлов: 2 дерева, степени 1 и 3; корни 12 и -63; минимум -63";
    // The second heap gets its own clause with its own count and minimum; the main heap's 10 nodes
    // stay as they were.
    QTest::newRow("with a second list")
        << "1:12 3:-63"
        << "0:5"
        << "Куча из 10 узлов: 2 дерева, степени 1 и 3; корни 12 и -63; минимум -63; "
           "вторая куча из 1 узла: 1 дерево, степень 0; корень 5; минимум 5";
}

void TestAccessibility::frameDescriptionStates()
{
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    CVorantDlg dlg;
    dlg.Create();
    MainWindow::HeapOf(dlg).ReplaceList(MainWindow::HeapOf(dlg).m_head, MakeList(MainWindow::HeapOf(dlg), main));
    MainWindow::HeapOf(dlg).ReplaceList(MainWindow::HeapOf(dlg).m_second, MakeList(MainWindow::HeapOf(dlg), second));
    // This window is never shown, so the description is set by hand instead of by a repaint.
    dlg.SetFrameDescription(DescribeHeap(MainWindow::HeapOf(dlg)));
    QCOMPARE(Description(dlg.GetDlgItem(Res::IDC_FRAME)), expected);
    QCOMPARE(dlg.FrameDescription(), expected);
}

// Supplies the application object, without which InstallTranslations returns false.
QTEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
