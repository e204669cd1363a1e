/*
 * Builds the program's dialog descriptions in memory and hands them out by id, along with menu
 * strings and the paths of embedded images. Each dialog has a builder that fills a template from
 * control rows; the full set is built once, on first use, and then shared read-only by both the
 * lookup and the id listing. Dialog text is stored in its source language and merely marked for
 * translation, while menu strings are translated at the moment of the call. The image paths point
 * into Qt's resource system, so the path functions register the embedded data before returning a
 * path.
 */
#include "Resources.h"

#include "framework/DialogTemplate.h"

#include <QCoreApplication>
#include <QtGlobal>

// The .qrc lives in this static library; its registration has to be pulled in
// explicitly before the first path is handed out.
static void EnsureResourcesRegistered()
{
    // The initialiser of a function-local static runs once, on the first call, even with several
    // threads, so later calls cost just a check.
    static const bool registered = [] {
        // The argument has to match the base name of the .qrc file. The macro declares an external
        // function where it is used, which is why this helper stands at global scope and not in
        // the unnamed namespace below.
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace {

using K = ControlKind;
namespace S = ControlStyle;

// Decodes explicitly as UTF-8 because the captions are Cyrillic literals; a Latin-1 conversion
// would turn each of their letters into two wrong characters. This file must therefore stay saved
// as UTF-8.
QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// One row of a dialog: position and size are in dialog units, not pixels. The defaults suit
// controls without an image; an icon or bitmap row has to pass an empty text explicitly to reach
// the resource argument after it. The accessible name is left unset here and is added by wrapping
// the call in Named.
ControlTemplate Ctl(int id, ControlKind kind, unsigned style, int x, int y, int cx, int cy,
                    const char* text = "", int resource = 0)
{
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.style = style;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.text = Utf8(text);
    c.resource = resource;
    return c;
}

// A control whose text does not name it for assistive technology.
ControlTemplate Named(ControlTemplate control, const char* accessibleName)
{
    // The control came in by value, so this changes a private copy and the call can wrap a
    // temporary from Ctl directly inside a control list.
    control.accessibleName = Utf8(accessibleName);
    return control;
}

// Shared by all the templates below, so a change here alters the font of each dialog at once.
// Control sizes are in dialog units, which depend on the font, so check that the texts still fit
// their rectangles.
constexpr const char* DialogFace = "MS Sans Serif";

// The main window: a row of controls along the top and the picture frame below it. The frame ends
// at 41 + 291 = 332 of the 348 units of height, and the strip built by MainWindowStrip uses what
// remains beneath it.
DialogTemplate MainWindow()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_VORANT_DIALOG;
    // QT_TRANSLATE_NOOP yields the literal unchanged and just lets Qt's tools collect it under the
    // context "Templates". A translation has to be looked up later with that same context and the
    // same source text.
    t.caption =
        Utf8(QT_TRANSLATE_NOOP("Templates", "Визуализатор операций с биномиальными кучами"));
    t.cx = 627;
    t.cy = 348;
    t.faceName = Utf8(DialogFace);
    // No other template here sets this flag.
    t.appWindow = true;
    const unsigned editStyle = S::Border | S::TabStop;
    // Edits, the combo box, the frame and buttons marked with symbols or a bare "Ok" are wrapped
    // in Named, since their own text says nothing useful to a screen reader. Literals without the
    // translation mark, such as "Random" and ">>", are not collected for translators.
    t.controls = {
        Ctl(IDOK, K::PushButton, S::TabStop, 562, 15, 50, 14,
            QT_TRANSLATE_NOOP("Templates", "Выход")),
        Named(Ctl(IDC_FRAME, K::BlackFrame, S::None, 7, 41, 613, 291),
              QT_TRANSLATE_NOOP("Templates", "Рисунок кучи")),
        Named(Ctl(IDC_OPERATION, K::ComboBox, S::VScroll | S::TabStop, 121, 17, 87, 52),
              QT_TRANSLATE_NOOP("Templates", "Операция")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 118, 7, 114, 26,
            QT_TRANSLATE_NOOP("Templates", "Операции")),
        Named(Ctl(IDC_DELAY, K::Edit, editStyle, 352, 17, 66, 12),
              QT_TRANSLATE_NOOP("Templates", "Задержка, мс")),
        Named(Ctl(IDC_STEP, K::PushButton, S::TabStop, 244, 17, 35, 12, ">>"),
              QT_TRANSLATE_NOOP("Templates", "Следующий шаг")),
        Ctl(IDC_AUTO, K::DefPushButton, S::TabStop, 293, 17, 40, 12,
            QT_TRANSLATE_NOOP("Templates", "Авто")),
        Ctl(IDC_RANDOM, K::PushButton, S::TabStop, 63, 17, 42, 12, "Random"),
        Ctl(IDC_ABOUT, K::PushButton, S::TabStop, 451, 15, 56, 14,
            QT_TRANSLATE_NOOP("Templates", "О программе")),
        Named(Ctl(IDC_DELAY_OK, K::PushButton, S::TabStop, 422, 17, 17, 12, "Ok"),
              QT_TRANSLATE_NOOP("Templates", "Применить задержку")),
        Named(Ctl(IDC_COUNT, K::Edit, editStyle, 19, 17, 35, 12),
              QT_TRANSLATE_NOOP("Templates", "Число узлов")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 348, 7, 95, 26,
            QT_TRANSLATE_NOOP("Templates", "Задержка")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 7, 98, 26,
            QT_TRANSLATE_NOOP("Templates", "Создание кучи")),
        Named(Ctl(IDC_START, K::PushButton, S::TabStop, 211, 17, 17, 12, "Ok"),
              QT_TRANSLATE_NOOP("Templates", "Начать операцию")),
        Ctl(IDC_STATIC, K::GroupBox, S::CenterTitle, 238, 7, 101, 26,
            QT_TRANSLATE_NOOP("Templates", "Управление визуализацией")),
        Ctl(IDC_HELP_BUTTON, K::PushButton, S::TabStop, 515, 15, 39, 14,
            QT_TRANSLATE_NOOP("Templates", "Помощь")),
    };
    // Rows for the operation list, in this order: find minimum, delete minimum, insert, union.
    // Code that identifies an operation by its row number depends on the order, so reorder both
    // together.
    t.initData = {{IDC_OPERATION,
                   {Utf8(QT_TRANSLATE_NOOP("Templates", "Поиск минимума")),
                    Utf8(QT_TRANSLATE_NOOP("Templates", "Удаление минимума")),
                    Utf8(QT_TRANSLATE_NOOP("Templates", "Вставка элемента")),
                    Utf8(QT_TRANSLATE_NOOP("Templates", "Объединение куч"))}}};
    return t;
}

// Message shown when the heap has no room for another element. Its button ends at 203 + 50 = 253,
// leaving a margin of 7 units in the width of 260; the other small dialogs keep the same right
// margin.
DialogTemplate Mistake()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_MISTAKE;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "Превышение размера кучи"));
    t.cx = 260;
    t.cy = 58;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 203, 19, 50, 14, "OK"),
        Named(Ctl(IDC_STATIC, K::Icon, S::None, 15, 17, 21, 20, "", IDR_MAINFRAME),
              QT_TRANSLATE_NOOP("Templates", "Значок программы")),
        Ctl(IDC_STATIC, K::Text, S::Group, 55, 14, 130, 26,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Внимание! Из-за ограниченности размера окна добавление элемента в кучу "
                "невозможно.")),
    };
    return t;
}

// Message for an attempt to delete from an empty heap, laid out like Mistake with an icon, a text
// and one button.
DialogTemplate DelMis()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_DELMIS;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "Ошибка удаления"));
    t.cx = 237;
    t.cy = 54;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 180, 20, 50, 14, "OK"),
        Named(Ctl(IDC_STATIC, K::Icon, S::None, 13, 17, 21, 20, "", IDR_MAINFRAME),
              QT_TRANSLATE_NOOP("Templates", "Значок программы")),
        Ctl(IDC_STATIC, K::Text, S::Group, 52, 17, 116, 21,
            QT_TRANSLATE_NOOP("Templates", "Внимание! Невозможно удалить элемент из пустой кучи.")),
    };
    return t;
}

// The version number is part of the translatable sentence. Changing it changes the key under which
// translations are found, so the translation files have to be updated along with it.
DialogTemplate About()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "О программе"));
    t.cx = 235;
    t.cy = 55;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Named(Ctl(IDC_STATIC, K::Icon, S::None, 11, 17, 20, 20, "", IDR_MAINFRAME),
              QT_TRANSLATE_NOOP("Templates", "Значок программы")),
        Ctl(IDC_STATIC, K::Text, S::Group | S::NoPrefix, 39, 10, 119, 18,
            QT_TRANSLATE_NOOP("Templates",
                              "Визуализатор операций с биномиальной кучей. Версия 1.1")),
        Ctl(IDOK, K::DefPushButton, S::TabStop | S::Group, 178, 20, 50, 14, "OK"),
    };
    return t;
}

// The help page: one group box per operation, with texts and diagrams placed over them by
// coordinates alone. In the delete-minimum box the first text spans 60 to 102 vertically and the
// second starts at 102, while both end at 21 + 215 = 236, just left of the diagram at 237.
// Lengthening a text means moving its neighbours too.
DialogTemplate AboutHelp()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_ABOUTHELP;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "Помощь"));
    t.cx = 618;
    t.cy = 257;
    t.faceName = Utf8(DialogFace);
    // IDC_HELP_BUTTON opens a different subject here than in the main window: there it is labelled
    // as help, here as the about box. A handler therefore has to belong to its dialog and cannot
    // go by the id alone.
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 539, 190, 53, 14,
            QT_TRANSLATE_NOOP("Templates", "Выход")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 7, 7, 604, 243,
            QT_TRANSLATE_NOOP("Templates", "Операции")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 17, 592, 25,
            QT_TRANSLATE_NOOP("Templates", "Поиск минимума")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 47, 592, 97,
            QT_TRANSLATE_NOOP("Templates", "Удаление минимума")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 149, 592, 24,
            QT_TRANSLATE_NOOP("Templates", "Вставка элемента")),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 178, 508, 68,
            QT_TRANSLATE_NOOP("Templates", "Объединение куч")),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 28, 544, 11,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Эта процедура ищет вершину с минимальным ключом в биномиальной куче. При этом "
                "рассматриваются только вершины деревьев, а не все элементы кучи.")),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 60, 215, 42,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Эта процедура разделяется на три этапа: \r"
                "     1. Поиск минимума.\r"
                "     2. Собственно удаление минимума, в результате которого получаются две кучи.\r"
                "     3. Объединение получившихся куч.")),
        Named(Ctl(IDC_STATIC, K::Bitmap, S::None, 237, 54, 359, 84, "", IDB_DELETEMIN),
              QT_TRANSLATE_NOOP("Templates", "Схема удаления минимума")),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 159, 312, 9,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Эта операция объединяет данную кучу со случайной кучей, состоящей из одного "
                "элемента.")),
        Ctl(IDC_STATIC, K::Text, S::Group, 19, 195, 286, 19,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Эта процедура создаёт две случайные кучи и объединяет их, в результате чего "
                "образуется новая куча, состоящая из двух наборов деревьев исходных куч.")),
        Named(Ctl(IDC_STATIC, K::Bitmap, S::None, 319, 187, 194, 53, "", IDB_UNION),
              QT_TRANSLATE_NOOP("Templates", "Схема объединения куч")),
        Ctl(IDC_HELP_BUTTON, K::PushButton, S::TabStop, 539, 215, 53, 14,
            QT_TRANSLATE_NOOP("Templates", "О программе")),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 102, 215, 37,
            QT_TRANSLATE_NOOP(
                "Templates",
                "Удаление минимума заключается в вырезании вершины дерева. При этом дерево "
                "распадается на набор деревьев, которые образуют вторую кучу. Далее получившиеся "
                "кучи объединяются.")),
        Ctl(IDC_STATIC, K::Text, S::Group, 17, 213, 286, 23,
            QT_TRANSLATE_NOOP(
                "Templates",
                " Далее в получившейся куче деревья с одинаковыми степенями вершин склеиваются в "
                "одно до тех пор, пока таких деревьев не останется.")),
    };
    return t;
}

// The main window's strip below the frame: controls the window adds to
// template 102 once it is built, in the same dialog units.
DialogTemplate MainWindowStrip()
{
    using namespace Res;
    // There is no caption because this is not a dialog of its own. The size repeats the main
    // window's, so coordinates mean the same in both templates; if one is resized, resize the
    // other.
    DialogTemplate t;
    t.id = IDD_VORANT_STRIP;
    t.cx = 627;
    t.cy = 348;
    t.faceName = Utf8(DialogFace);
    // Both controls lie below the frame's lower edge at 332, and the button ends at 582 + 38 =
    // 620, in line with the frame's right edge. The sentence starts out empty, and its style cuts
    // an overlong one with an ellipsis.
    t.controls = {
        Ctl(IDC_SENTENCE, K::Text, S::NoPrefix | S::EndEllipsis, 7, 334, 570, 12),
        Ctl(IDC_STEP_BACK, K::PushButton, S::None, 582, 333, 38, 14, "<<"),
    };
    return t;
}

// Dialog for typing in keys: the heap, a key to insert and a second heap for union. The edit
// fields stand 16 units apart (7, 23, 39), and their accessible names repeat the label beside them
// without its colon.
DialogTemplate OwnKeys()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_OWNKEYS;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "Свои ключи"));
    t.cx = 277;
    t.cy = 102;
    t.faceName = Utf8(DialogFace);
    const unsigned editStyle = S::Border | S::TabStop;
    // The limits in the explanatory text, keys from -99 to 99 and at most 16 in total, are just
    // words here. Nothing in the template enforces them, so keep the sentence in step with the
    // code that checks the input.
    t.controls = {
        Ctl(IDC_STATIC, K::Text, S::None, 7, 9, 110, 8, QT_TRANSLATE_NOOP("Templates", "Куча:")),
        Named(Ctl(IDC_OWN_HEAP, K::Edit, editStyle, 120, 7, 150, 12),
              QT_TRANSLATE_NOOP("Templates", "Куча")),
        Ctl(IDC_STATIC, K::Text, S::None, 7, 25, 110, 8,
            QT_TRANSLATE_NOOP("Templates", "Вставить ключ:")),
        Named(Ctl(IDC_OWN_INSERT, K::Edit, editStyle, 120, 23, 150, 12),
              QT_TRANSLATE_NOOP("Templates", "Вставить ключ")),
        Ctl(IDC_STATIC, K::Text, S::None, 7, 41, 110, 8,
            QT_TRANSLATE_NOOP("Templates", "Вторая куча для объединения:")),
        Named(Ctl(IDC_OWN_SECOND, K::Edit, editStyle, 120, 39, 150, 12),
              QT_TRANSLATE_NOOP("Templates", "Вторая куча для объединения")),
        Ctl(IDC_STATIC, K::Text, S::None, 7, 58, 263, 16,
            QT_TRANSLATE_NOOP("Templates",
                              "Ключи — целые числа от -99 до 99 через пробел, запятую или точку с "
                              "запятой. В куче от 1 до 16 ключей, в двух кучах вместе тоже не "
                              "больше 16.")),
        Ctl(IDOK, K::DefPushButton, S::TabStop | S::Group, 166, 81, 50, 14, "OK"),
        Ctl(IDCANCEL, K::PushButton, S::TabStop, 220, 81, 50, 14,
            QT_TRANSLATE_NOOP("Templates", "Отмена")),
    };
    return t;
}

// Dialog asking for the smaller key of a chosen node. Cancel ends at 143 + 50 = 193, flush with
// the edit field's right edge at 7 + 186.
DialogTemplate NewKey()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_NEWKEY;
    t.caption = Utf8(QT_TRANSLATE_NOOP("Templates", "Уменьшить ключ"));
    t.cx = 200;
    t.cy = 62;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        // The prompt names the node's key and the range: set by the dialog.
        Ctl(IDC_NEW_KEY_PROMPT, K::Text, S::None, 7, 7, 186, 18),
        Named(Ctl(IDC_NEW_KEY, K::Edit, S::Border | S::TabStop, 7, 27, 186, 12),
              QT_TRANSLATE_NOOP("Templates", "Новый ключ")),
        Ctl(IDOK, K::DefPushButton, S::TabStop | S::Group, 89, 43, 50, 14, "OK"),
        Ctl(IDCANCEL, K::PushButton, S::TabStop, 143, 43, 50, 14,
            QT_TRANSLATE_NOOP("Templates", "Отмена")),
    };
    return t;
}

// Built on the first call and never modified afterwards, so references and pointers into the
// vector stay valid until the program's static objects are destroyed.
const std::vector<DialogTemplate>& Templates()
{
    // A new builder has to be listed here, or FindDialogTemplate returns null for its id. The
    // position has no effect on lookup while ids are unique, but it sets the order of
    // DialogTemplateIds.
    static const std::vector<DialogTemplate> templates = {MainWindow(), Mistake(), DelMis(),
                                                          About(), AboutHelp(),
                                                          OwnKeys(), MainWindowStrip(), NewKey()};
    return templates;
}

} // namespace

// Returns a pointer into the shared set, or null for an unknown id. The caller must not delete it.
const DialogTemplate* FindDialogTemplate(int id)
{
    // Iterating by reference matters: the address of a by-value loop copy would dangle as soon as
    // the function returned.
    for (const DialogTemplate& t : Templates()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// Gives the ids in the order of the template list, as a fresh vector the caller may change.
std::vector<int> DialogTemplateIds()
{
    std::vector<int> ids;
    for (const DialogTemplate& t : Templates())
        ids.push_back(t.id);
    return ids;
}

// Looks up the translation on each call, so a result follows the translators installed at that
// moment; with no match Qt returns the source text. An unknown id gives a null string.
QString LoadResourceString(int id)
{
    if (id == Res::IDS_ABOUTBOX)
        return QCoreApplication::translate("Strings", "&О программе");
    // In menu text the ampersand marks the access key, and in the next string the tab separates
    // the label from the shortcut shown beside it. Translations need to keep both.
    if (id == Res::IDS_CLOSE)
        return QCoreApplication::translate("Strings", "&Закрыть\tAlt+F4");
    return {};
}

QString IconResourcePath(int id)
{
    // An unknown id leaves with a null string before anything is registered.
    if (id != Res::IDR_MAINFRAME)
        return {};
    EnsureResourcesRegistered();
    return QStringLiteral(":/res/vorant.ico");
}

QString BitmapResourcePath(int id)
{
    // Registration comes before the choice of path, so a caller can open a returned path at once.
    EnsureResourcesRegistered();
    // These are the two diagrams used by AboutHelp. A new bitmap needs a case here as well as an
    // entry in the .qrc under the same path; without the case its id yields a null string.
    switch (id) {
    case Res::IDB_DELETEMIN:
        return QStringLiteral(":/res/bitmap136.bmp");
    case Res::IDB_UNION:
        return QStringLiteral(":/res/bitmap137.bmp");
    default:
        return {};
    }
}
