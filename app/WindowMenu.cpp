/*
 * Holds the window menu as one constant table and turns it into menu items. Install walks the
 * table in order, asks the caller's predicate which commands exist and appends those with their
 * translated texts. Text gives the same translation to a caller that changes an item later, and
 * Entries hands out the rows themselves. Nothing is kept between calls, so the functions need no
 * order among themselves.
 */
#include "WindowMenu.h"

#include "framework/Menu.h"
#include "res/Resources.h"

#include <QCoreApplication>
#include <array>

namespace WindowMenu {
namespace {

// Id 0 marks a group boundary, so no command may use it.
constexpr Entry Separator{};

constexpr auto kEntries = std::to_array<Entry>({
    // Navigation through the operation's steps.
    {Res::IDM_STEP_BACK, QT_TRANSLATE_NOOP("WindowMenu", "Шаг назад\tAlt+Left"), MF_STRING},
    {Res::IDM_STEP_FORWARD, QT_TRANSLATE_NOOP("WindowMenu", "Шаг вперёд\tAlt+Right"), MF_STRING},
    {Res::IDM_TO_START, QT_TRANSLATE_NOOP("WindowMenu", "С начала операции\tAlt+Home"), MF_STRING},
    {Res::IDM_STEP_LOG, QT_TRANSLATE_NOOP("WindowMenu", "Журнал шагов\tCtrl+L"), MF_STRING},
    {Res::IDM_ALGORITHM, QT_TRANSLATE_NOOP("WindowMenu", "Алгоритм\tCtrl+Shift+A"), MF_STRING},
    {Res::IDM_COST_CHART, QT_TRANSLATE_NOOP("WindowMenu", "Стоимость операций"), MF_STRING},
    Separator,
    // The heap.
    {Res::IDM_OWN_KEYS, QT_TRANSLATE_NOOP("WindowMenu", "Свои ключи…\tCtrl+N"), MF_STRING},
    {Res::IDM_EXAMPLES, QT_TRANSLATE_NOOP("WindowMenu", "Примеры"), MF_POPUP,
     Res::IDM_EXAMPLE_FIRST, Res::IDM_EXAMPLE_COUNT},
    {Res::IDM_OPEN_LESSON, QT_TRANSLATE_NOOP("WindowMenu", "Открыть урок…\tCtrl+O"), MF_STRING},
    {Res::IDM_LESSON, QT_TRANSLATE_NOOP("WindowMenu", "Урок…"), MF_STRING},
    {Res::IDM_SEED, QT_TRANSLATE_NOOP("WindowMenu", "Начальное число: %1"), MF_STRING},
    {Res::IDM_INSERT_SERIES, QT_TRANSLATE_NOOP("WindowMenu", "Вставлять по одному…"), MF_STRING},
    // One node of the heap, chosen in the frame.
    {Res::IDM_DECREASE_KEY, QT_TRANSLATE_NOOP("WindowMenu", "Уменьшить ключ…"), MF_STRING},
    {Res::IDM_DELETE_NODE, QT_TRANSLATE_NOOP("WindowMenu", "Удалить узел"), MF_STRING},
    Separator,
    // Pictures.
    {Res::IDM_COPY_PICTURE, QT_TRANSLATE_NOOP("WindowMenu", "Копировать рисунок\tCtrl+Shift+C"),
     MF_STRING},
    {Res::IDM_SAVE_PICTURE, QT_TRANSLATE_NOOP("WindowMenu", "Сохранить рисунок…\tCtrl+S"),
     MF_STRING},
    {Res::IDM_PICTURE_ONLY, QT_TRANSLATE_NOOP("WindowMenu", "Только рисунок"), MF_CHECKABLE},
    {Res::IDM_SAVE_STEPS, QT_TRANSLATE_NOOP("WindowMenu", "Сохранить все шаги…"), MF_STRING},
    {Res::IDM_PRINT, QT_TRANSLATE_NOOP("WindowMenu", "Печать…\tCtrl+P"), MF_STRING},
    {Res::IDM_SAVE_PDF, QT_TRANSLATE_NOOP("WindowMenu", "Сохранить как PDF…"), MF_STRING},
    {Res::IDM_SAVE_WEB, QT_TRANSLATE_NOOP("WindowMenu", "Сохранить как веб-страницу…"), MF_STRING},
    Separator,
    // Modes.
    {Res::IDM_PRACTICE, QT_TRANSLATE_NOOP("WindowMenu", "Самопроверка\tCtrl+G"), MF_CHECKABLE},
    {Res::IDM_PRACTICE_SETTINGS, QT_TRANSLATE_NOOP("WindowMenu", "Вопросы самопроверки…"), MF_STRING},
    {Res::IDM_TRANSITIONS, QT_TRANSLATE_NOOP("WindowMenu", "Плавные переходы\tCtrl+T"),
     MF_CHECKABLE},
    Separator,
    // View.
    {Res::IDM_ZOOM_IN, QT_TRANSLATE_NOOP("WindowMenu", "Крупнее\tCtrl++"), MF_STRING},
    {Res::IDM_ZOOM_OUT, QT_TRANSLATE_NOOP("WindowMenu", "Мельче\tCtrl+-"), MF_STRING},
    {Res::IDM_ZOOM_RESET, QT_TRANSLATE_NOOP("WindowMenu", "Обычный размер\tCtrl+0"), MF_STRING},
    {Res::IDM_FULL_SCREEN, QT_TRANSLATE_NOOP("WindowMenu", "Во весь экран\tF11"), MF_CHECKABLE},
    {Res::IDM_LARGE_PICTURE, QT_TRANSLATE_NOOP("WindowMenu", "Крупный рисунок"), MF_CHECKABLE},
    {Res::IDM_LECTURE, QT_TRANSLATE_NOOP("WindowMenu", "Режим лекции\tF5"), MF_CHECKABLE},
});

// The context must stay the one named in the QT_TRANSLATE_NOOP marks, or the lookup finds nothing
// and returns the source text. The entry must have a text, so callers pass over separators first.
QString Translated(const Entry& entry)
{
    return QCoreApplication::translate("WindowMenu", entry.text);
}

bool Available(const Entry& entry, const std::function<bool(unsigned)>& available)
{
    if (available(entry.id))
        return true;
    // A row without a submenu has childCount 0, so its own id alone decides. With firstChild 500
    // and childCount 3, ids 500, 501 and 502 are tried until one is available.
    for (unsigned i = 0; i < entry.childCount; ++i) {
        if (available(entry.firstChild + i))
            return true;
    }
    return false;
}

} // namespace

// The span refers to static storage, so it stays valid for the whole run.
std::span<const Entry> Entries()
{
    return kEntries;
}

QString Text(unsigned id)
{
    for (const Entry& entry : kEntries) {
        // Separators share id 0 and have a null text; the second test passes over them, so Text(0)
        // returns an empty string.
        if (entry.id == id && entry.text)
            return Translated(entry);
    }
    return {};
}

void Install(CMenu& menu, const std::function<bool(unsigned)>& available)
{
    bool groupStarted = false;
    for (const Entry& entry : kEntries) {
        if (entry.id == 0) {
            groupStarted = false;
            continue;
        }
        if (!Available(entry, available))
            continue;
        // The separator waits for the group's first available item, so a group without one leaves
        // no line behind. If only IDM_PRINT is available, the menu gets one separator and that
        // item, although two Separator rows came before it.
        if (!groupStarted)
            menu.AppendMenu(MF_SEPARATOR);
        groupStarted = true;
        menu.AppendMenu(entry.flags, entry.id, Translated(entry));
    }
}

} // namespace WindowMenu
