/*
 * Checks the dialog templates and resource lookups as plain data, without opening a window. The
 * tests fetch a template with FindDialogTemplate and then find controls by kind and text, by id,
 * or by position in the template's list. Position matters because static controls share one id and
 * because the tab order is the list order, so inserting or moving a control shifts the indexes
 * written in the data rows. Each test looks up its own template, so the tests share no state and
 * can run in any order.
 */
#include "framework/DialogTemplate.h"
#include "res/Resources.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

namespace {

// Returns the first control that matches both kind and exact text, or null. The pointer refers
// into the template's own list and is valid only as long as that list is.
const ControlTemplate* Find(const DialogTemplate& t, ControlKind kind, const QString& text)
{
    for (const ControlTemplate& c : t.controls) {
        if (c.kind == kind && c.text == text)
            return &c;
    }
    return nullptr;
}

// Unambiguous for every id but IDC_STATIC, since dialogs() checks that the other ids do not repeat
// within a window.
const ControlTemplate* FindId(const DialogTemplate& t, int id)
{
    for (const ControlTemplate& c : t.controls) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// The control's place in template units, not pixels. QRect keeps its last unit inside, so a
// control with x 0 and cx 627 just fits a window 627 wide.
QRect Rect(const ControlTemplate& c)
{
    return QRect(c.x, c.y, c.cx, c.cy);
}

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    void dialogs_data();
    void dialogs();
    void mainWindowTabOrder();
    void controlInsideItsGroup_data();
    void controlInsideItsGroup();
    void helpTextLineStructure();
    void helpBitmapsMatchTheirTemplateSize_data();
    void helpBitmapsMatchTheirTemplateSize();
    void comboBoxItems();
    void stringsAndPaths();
};

void TestTemplates::dialogs_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("defaultButton");
    // The total number of entries in the template, static texts and group boxes included.
    QTest::addColumn<int>("controls");

    // The only window whose default button is not IDOK.
    QTest::newRow("main") << Res::IDD_VORANT_DIALOG
                          << U("Визуализатор операций с биномиальными кучами") << QSize(627, 348)
                          << Res::IDC_AUTO << 16;
    QTest::newRow("mistake") << Res::IDD_MISTAKE << U("Превышение размера кучи") << QSize(260, 58)
                             << IDOK << 3;
    QTest::newRow("delmis") << Res::IDD_DELMIS << U("Ошибка удаления") << QSize(237, 54) << IDOK
                            << 3;
    QTest::newRow("about") << Res::IDD_ABOUTBOX << U("О программе") << QSize(235, 55) << IDOK << 3;
    QTest::newRow("help") << Res::IDD_ABOUTHELP << U("Помощь") << QSize(618, 257) << IDOK << 15;
    QTest::newRow("own keys") << Res::IDD_OWNKEYS << U("Свои ключи") << QSize(277, 102) << IDOK << 9;
}

// Each window's frame data, its one default button, and every control inside
// the window with ids unique among the non-static controls.
void TestTemplates::dialogs()
{
    QFETCH(int, id);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QFETCH(int, defaultButton);
    QFETCH(int, controls);

    const DialogTemplate* t = FindDialogTemplate(id);
    // QVERIFY leaves the function when it fails, so the lines below never dereference a null
    // template.
    QVERIFY(t);
    QCOMPARE(t->id, id);
    QCOMPARE(t->caption, caption);
    QCOMPARE(QSize(t->cx, t->cy), size);
    QCOMPARE(int(t->controls.size()), controls);
    QCOMPARE(t->appWindow, id == Res::IDD_VORANT_DIALOG);

    // Collected in a list rather than a flag, so the comparison after the loop catches a missing
    // default button, a wrong one and a second one alike.
    QList<int> defaults;
    QSet<int> ids;
    for (const ControlTemplate& c : t->controls) {
        if (c.kind == ControlKind::DefPushButton)
            defaults << c.id;
        // IDC_STATIC is the shared id of controls that are never looked up by number, so repeats
        // of it are allowed.
        if (c.id != IDC_STATIC) {
            QVERIFY2(!ids.contains(c.id), qPrintable(QString::number(c.id)));
            ids.insert(c.id);
        }
        QVERIFY2(QRect(0, 0, t->cx, t->cy).contains(Rect(c)), qPrintable(c.text));
        // The tab stop bit must be set on these four kinds and clear on all others: a label with
        // the bit fails just as a button without it does.
        const bool interactive = c.kind == ControlKind::PushButton ||
                                 c.kind == ControlKind::DefPushButton ||
                                 c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox;
        QCOMPARE(bool(c.style & ControlStyle::TabStop), interactive);
    }
    QCOMPARE(defaults, QList<int>{defaultButton});
    // An id that belongs to no template yields null, not some default window.
    QVERIFY(!FindDialogTemplate(4242));
}

void TestTemplates::mainWindowTabOrder()
{
    const DialogTemplate* t = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    QVERIFY(t);
    // Keyboard order is the order of the template's list, so filtering by the tab stop bit gives
    // the sequence Tab walks through: 11 of the window's 16 controls.
    QList<int> order;
    for (const ControlTemplate& c : t->controls) {
        if (c.style & ControlStyle::TabStop)
            order << c.id;
    }
    using namespace Res;
    const QList<int> expected{IDOK,       IDC_OPERATION, IDC_DELAY,    IDC_STEP,
                              IDC_AUTO,   IDC_RANDOM,    IDC_ABOUT,    IDC_DELAY_OK,
                              IDC_COUNT,  IDC_START,     IDC_HELP_BUTTON};
    QCOMPARE(order, expected);
    QCOMPARE(FindId(*t, IDC_OPERATION)->kind, ControlKind::ComboBox);
    QCOMPARE(FindId(*t, IDC_FRAME)->kind, ControlKind::BlackFrame);
    QCOMPARE(FindId(*t, IDC_DELAY)->kind, ControlKind::Edit);
    QCOMPARE(FindId(*t, IDC_COUNT)->kind, ControlKind::Edit);
    // The bitwise test looks at the one style bit and leaves the group box's other styles open.
    QVERIFY(Find(*t, ControlKind::GroupBox, U("Управление визуализацией"))->style &
            ControlStyle::CenterTitle);
}

void TestTemplates::controlInsideItsGroup_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("group");
    // Counted from 0. A position reaches static texts too, which have no id of their own.
    QTest::addColumn<int>("index"); // the control's position in template order

    using namespace Res;
    const int main = IDD_VORANT_DIALOG;
    QTest::newRow("count edit") << main << U("Создание кучи") << 10;
    QTest::newRow("Random") << main << U("Создание кучи") << 7;
    QTest::newRow("operation combo") << main << U("Операции") << 2;
    QTest::newRow("start Ok") << main << U("Операции") << 13;
    QTest::newRow(">>") << main << U("Управление визуализацией") << 5;
    QTest::newRow("Авто") << main << U("Управление визуализацией") << 6;
    QTest::newRow("delay edit") << main << U("Задержка") << 4;
    QTest::newRow("delay Ok") << main << U("Задержка") << 9;

    const int help = IDD_ABOUTHELP;
    QTest::newRow("text A") << help << U("Поиск минимума") << 6;
    QTest::newRow("text B") << help << U("Удаление минимума") << 7;
    QTest::newRow("text E") << help << U("Удаление минимума") << 13;
    QTest::newRow("text C") << help << U("Вставка элемента") << 9;
    QTest::newRow("text D") << help << U("Объединение куч") << 10;
    QTest::newRow("text F") << help << U("Объединение куч") << 14;
    // Control 5 must itself lie within the outer group, so the nesting of the groups is checked as
    // well as their contents.
    QTest::newRow("inner group") << help << U("Операции") << 5;
}

void TestTemplates::controlInsideItsGroup()
{
    QFETCH(int, dialog);
    QFETCH(QString, group);
    QFETCH(int, index);

    const DialogTemplate* t = FindDialogTemplate(dialog);
    QVERIFY(t);
    // The search stays within one template, so the title "Операции", used in both windows, finds
    // the right box.
    const ControlTemplate* box = Find(*t, ControlKind::GroupBox, group);
    QVERIFY(box);
    QRect control = Rect(t->controls.at(index));
    // Only the closed part of the combo box has to fit: with the full height, the list that drops
    // over other controls would count as lying outside the group.
    if (t->controls.at(index).kind == ControlKind::ComboBox)
        control.setHeight(12); // the template's height includes the dropped list
    // Touching the group's edge still counts as inside.
    QVERIFY(Rect(*box).contains(control));
}

void TestTemplates::helpTextLineStructure()
{
    const DialogTemplate* t = FindDialogTemplate(Res::IDD_ABOUTHELP);
    QVERIFY(t);

    // Lines are parted by a bare carriage return: four pieces mean exactly three of them, and the
    // next check rules out line feeds. The trailing space of the first line and the five leading
    // spaces of the others are part of the expected text.
    const QStringList b = t->controls.at(7).text.split(QLatin1Char('\r'));
    QCOMPARE(b.size(), 4);
    QVERIFY(!t->controls.at(7).text.contains(QLatin1Char('\n')));
    QCOMPARE(b[0], U("Эта процедура разделяется на три этапа: "));
    QCOMPARE(b[1], U("     1. Поиск минимума."));
    QCOMPARE(b[2], U("     2. Собственно удаление минимума, в результате которого получаются две "
                     "кучи."));
    QCOMPARE(b[3], U("     3. Объединение получившихся куч."));

    const QString f = t->controls.at(14).text;
    QVERIFY(f.startsWith(U(" Далее")));
    QVERIFY(f.endsWith(U("не останется.")));
    QVERIFY(t->controls.at(10).text.contains(U("создаёт")));

    const DialogTemplate* about = FindDialogTemplate(Res::IDD_ABOUTBOX);
    // With this style an ampersand in the text would be shown as it is instead of underlining the
    // next letter.
    QVERIFY(about->controls.at(1).style & ControlStyle::NoPrefix);
    QCOMPARE(about->controls.at(1).text, U("Визуализатор операций с биномиальной кучей. Версия 1.1"));
}

void TestTemplates::helpBitmapsMatchTheirTemplateSize_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bitmap");
    QTest::addColumn<QSize>("pixels");
    // 539 x 136 pixels fit only a control of 359 x 84 units: 359 * 1.5 = 538.5 and 84 * 1.625 =
    // 136.5, each half a pixel off. For the union picture it is 194 x 53, giving 291 and 86.125.
    QTest::newRow("delete-minimum") << 8 << Res::IDB_DELETEMIN << QSize(539, 136);
    QTest::newRow("union") << 11 << Res::IDB_UNION << QSize(291, 86);
}

// The template's sizes are the bitmap's own at 1.5 x 1.625 pixels per unit.
void TestTemplates::helpBitmapsMatchTheirTemplateSize()
{
    QFETCH(int, index);
    QFETCH(int, bitmap);
    QFETCH(QSize, pixels);

    const ControlTemplate& c = FindDialogTemplate(Res::IDD_ABOUTHELP)->controls.at(index);
    QCOMPARE(c.kind, ControlKind::Bitmap);
    QCOMPARE(c.resource, bitmap);
    // A picture that fails to load is a null image of size 0 x 0, so the size comparison also
    // catches a wrong path.
    const QImage image(BitmapResourcePath(bitmap));
    QCOMPARE(image.size(), pixels);
    // Whole units cannot hit each pixel size exactly, hence a tolerance of just under one pixel.
    QVERIFY(qAbs(c.cx * 1.5 - pixels.width()) < 1.0);
    QVERIFY(qAbs(c.cy * 1.625 - pixels.height()) < 1.0);
}

void TestTemplates::comboBoxItems()
{
    const DialogTemplate* t = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    // The combo box is the only control of this window that is filled from the template.
    QCOMPARE(int(t->initData.size()), 1);
    QCOMPARE(t->initData[0].controlId, Res::IDC_OPERATION);
    // The comparison covers order as well as wording, so swapping two items fails.
    QCOMPARE(t->initData[0].strings,
             QStringList({U("Поиск минимума"), U("Удаление минимума"), U("Вставка элемента"),
                          U("Объединение куч")}));
}

void TestTemplates::stringsAndPaths()
{
    QCOMPARE(LoadResourceString(Res::IDS_ABOUTBOX), U("&О программе"));
    // Unknown ids give an empty string here and from both path functions below.
    QVERIFY(LoadResourceString(4242).isEmpty());

    QCOMPARE(IconResourcePath(Res::IDR_MAINFRAME), QStringLiteral(":/res/vorant.ico"));
    const QIcon icon(IconResourcePath(Res::IDR_MAINFRAME));
    // QIcon may return a smaller pixmap than asked for but does not enlarge one, so the exact size
    // shows that the icon file can supply 32 x 32.
    QCOMPARE(icon.pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(!icon.pixmap(32, 32).toImage().isNull());
    QVERIFY(IconResourcePath(4242).isEmpty());
    QVERIFY(BitmapResourcePath(4242).isEmpty());

    // Each of the three small windows shows the program's icon exactly once. Both the kind and the
    // resource must match.
    for (int id : {Res::IDD_MISTAKE, Res::IDD_DELMIS, Res::IDD_ABOUTBOX}) {
        const auto& controls = FindDialogTemplate(id)->controls;
        const auto icons = std::count_if(controls.begin(), controls.end(), [](const auto& c) {
            return c.kind == ControlKind::Icon && c.resource == Res::IDR_MAINFRAME;
        });
        QCOMPARE(int(icons), 1);
    }
}

// Creates the application object before the tests run, which the pixmaps above need. The include
// after it brings in the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
