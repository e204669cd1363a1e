#include "Resources.h"

#include "framework/DialogTemplate.h"

#include <QtGlobal>

// The .qrc lives in this static library; its registration has to be pulled in
// explicitly before the first path is handed out.
static void EnsureResourcesRegistered()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace {

using K = ControlKind;
namespace S = ControlStyle;

QString Utf8(const char* text)
{
    return QString::fromUtf8(text);
}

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

constexpr const char* DialogFace = "MS Sans Serif";

DialogTemplate MainWindow()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_VORANT_DIALOG;
    t.caption = Utf8("Визуализатор операций с биномиальными кучами");
    t.cx = 627;
    t.cy = 348;
    t.faceName = Utf8(DialogFace);
    t.appWindow = true;
    const unsigned editStyle = S::Border | S::TabStop;
    t.controls = {
        Ctl(IDOK, K::PushButton, S::TabStop, 562, 15, 50, 14, "Выход"),
        Ctl(IDC_FRAME, K::BlackFrame, S::None, 7, 41, 613, 291),
        Ctl(IDC_OPERATION, K::ComboBox, S::VScroll | S::TabStop, 121, 17, 87, 52),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 118, 7, 114, 26, "Операции"),
        Ctl(IDC_DELAY, K::Edit, editStyle, 352, 17, 66, 12),
        Ctl(IDC_STEP, K::PushButton, S::TabStop, 244, 17, 35, 12, ">>"),
        Ctl(IDC_AUTO, K::DefPushButton, S::TabStop, 293, 17, 40, 12, "Авто"),
        Ctl(IDC_RANDOM, K::PushButton, S::TabStop, 63, 17, 42, 12, "Random"),
        Ctl(IDC_ABOUT, K::PushButton, S::TabStop, 451, 15, 56, 14, "О программе"),
        Ctl(IDC_DELAY_OK, K::PushButton, S::TabStop, 422, 17, 17, 12, "Ok"),
        Ctl(IDC_COUNT, K::Edit, editStyle, 19, 17, 35, 12),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 348, 7, 95, 26, "Задержка"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 7, 98, 26, "Создание кучи"),
        Ctl(IDC_START, K::PushButton, S::TabStop, 211, 17, 17, 12, "Ok"),
        Ctl(IDC_STATIC, K::GroupBox, S::CenterTitle, 238, 7, 101, 26, "Управление визуализацией"),
        Ctl(IDC_HELP_BUTTON, K::PushButton, S::TabStop, 515, 15, 39, 14, "Помощь"),
    };
    t.initData = {{IDC_OPERATION,
                   {Utf8("Поиск минимума"), Utf8("Удаление минимума"), Utf8("Вставка элемента"),
                    Utf8("Объединение куч")}}};
    return t;
}

DialogTemplate Mistake()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_MISTAKE;
    t.caption = Utf8("Превышение размера кучи");
    t.cx = 260;
    t.cy = 58;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 203, 19, 50, 14, "OK"),
        Ctl(IDC_STATIC, K::Icon, S::None, 15, 17, 21, 20, "", IDR_MAINFRAME),
        Ctl(IDC_STATIC, K::Text, S::Group, 55, 14, 130, 26,
            "Внимание! Из-за ограниченности размера окна добавление элемента в кучу "
            "невозможно."),
    };
    return t;
}

DialogTemplate DelMis()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_DELMIS;
    t.caption = Utf8("Ошибка удаления");
    t.cx = 237;
    t.cy = 54;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 180, 20, 50, 14, "OK"),
        Ctl(IDC_STATIC, K::Icon, S::None, 13, 17, 21, 20, "", IDR_MAINFRAME),
        Ctl(IDC_STATIC, K::Text, S::Group, 52, 17, 116, 21,
            "Внимание! Невозможно удалить элемент из пустой кучи."),
    };
    return t;
}

DialogTemplate About()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_ABOUTBOX;
    t.caption = Utf8("О программе");
    t.cx = 235;
    t.cy = 55;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDC_STATIC, K::Icon, S::None, 11, 17, 20, 20, "", IDR_MAINFRAME),
        Ctl(IDC_STATIC, K::Text, S::Group | S::NoPrefix, 39, 10, 119, 18,
            "Визуализатор операций с биномиальной кучей. Версия 1.1"),
        Ctl(IDOK, K::DefPushButton, S::TabStop | S::Group, 178, 20, 50, 14, "OK"),
    };
    return t;
}

DialogTemplate AboutHelp()
{
    using namespace Res;
    DialogTemplate t;
    t.id = IDD_ABOUTHELP;
    t.caption = Utf8("Помощь");
    t.cx = 618;
    t.cy = 257;
    t.faceName = Utf8(DialogFace);
    t.controls = {
        Ctl(IDOK, K::DefPushButton, S::TabStop, 539, 190, 53, 14, "Выход"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 7, 7, 604, 243, "Операции"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 17, 592, 25, "Поиск минимума"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 47, 592, 97, "Удаление минимума"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 149, 592, 24, "Вставка элемента"),
        Ctl(IDC_STATIC, K::GroupBox, S::None, 13, 178, 508, 68, "Объединение куч"),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 28, 544, 11,
            "Эта процедура ищет вершину с минимальным ключом в биномиальной куче. При этом "
            "рассматриваются только вершины деревьев, а не все элементы кучи."),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 60, 215, 42,
            "Эта процедура разделяется на три этапа: \r"
            "     1. Поиск минимума.\r"
            "     2. Собственно удаление минимума, в результате которого получаются две кучи.\r"
            "     3. Объединение получившихся куч."),
        Ctl(IDC_STATIC, K::Bitmap, S::None, 237, 54, 359, 84, "", IDB_DELETEMIN),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 159, 312, 9,
            "Эта операция объединяет данную кучу со случайной кучей, состоящей из одного "
            "элемента."),
        Ctl(IDC_STATIC, K::Text, S::Group, 19, 195, 286, 19,
            "Эта процедура создаёт две случайные кучи и объединяет их, в результате чего "
            "образуется новая куча, состоящая из двух наборов деревьев исходных куч."),
        Ctl(IDC_STATIC, K::Bitmap, S::None, 319, 187, 194, 53, "", IDB_UNION),
        Ctl(IDC_HELP_BUTTON, K::PushButton, S::TabStop, 539, 215, 53, 14, "О программе"),
        Ctl(IDC_STATIC, K::Text, S::Group, 21, 102, 215, 37,
            "Удаление минимума заключается в вырезании вершины дерева. При этом дерево "
            "распадается на набор деревьев, которые образуют вторую кучу. Далее получившиеся "
            "кучи объединяются."),
        Ctl(IDC_STATIC, K::Text, S::Group, 17, 213, 286, 23,
            " Далее в получившейся куче деревья с одинаковыми степенями вершин склеиваются в "
            "одно до тех пор, пока таких деревьев не останется."),
    };
    return t;
}

const std::vector<DialogTemplate>& Templates()
{
    static const std::vector<DialogTemplate> templates = {MainWindow(), Mistake(), DelMis(),
                                                          About(), AboutHelp()};
    return templates;
}

} // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& t : Templates()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

QString LoadResourceString(int id)
{
    if (id == Res::IDS_ABOUTBOX)
        return QString::fromUtf8("&О программе");
    if (id == Res::IDS_CLOSE)
        return QString::fromUtf8("&Закрыть\tAlt+F4");
    return {};
}

QString IconResourcePath(int id)
{
    if (id != Res::IDR_MAINFRAME)
        return {};
    EnsureResourcesRegistered();
    return QStringLiteral(":/res/vorant.ico");
}

QString BitmapResourcePath(int id)
{
    EnsureResourcesRegistered();
    switch (id) {
    case Res::IDB_DELETEMIN:
        return QStringLiteral(":/res/bitmap136.bmp");
    case Res::IDB_UNION:
        return QStringLiteral(":/res/bitmap137.bmp");
    default:
        return {};
    }
}
