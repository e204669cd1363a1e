#pragma once

#include <QString>
#include <functional>
#include <span>

class CMenu;

// The main window's menu layout, kept here once as data: the features' items
// in the order they show, grouped by separators, between the window's Close
// and the final separator + About (which the window appends itself).
// The main window installs, when it is created, the items whose commands have
// a handler: a feature connects each of its commands with CDialog::OnMenuCommand
// in the window's constructor, and sets an item's check mark, grey state or
// text through the window's CMenu (GetSystemMenu) by the item's id.
namespace WindowMenu {

struct Entry {
    unsigned id = 0;            // 0: a separator between groups
    const char* text = nullptr; // untranslated, with "\t" and the shortcut, if any
    unsigned flags = 0;         // MF_STRING, MF_CHECKABLE or MF_POPUP
    // A submenu filled by its feature: its items' ids run from firstChild.
    unsigned firstChild = 0;
    unsigned childCount = 0;
};

// The table, in menu order.
std::span<const Entry> Entries();

// The translated text of entry `id` ("" for an unknown id). Texts with "%1"
// (the seed) are completed by their feature: ModifyMenu(id, Text(id).arg(...)).
QString Text(unsigned id);

// Appends the entries whose feature exists, in table order: an item when
// available(id), a submenu (empty, for its feature to fill) when available()
// holds for its own id or any id of its children. Each group that has an item
// is preceded by a separator; nothing is appended when no feature exists.
void Install(CMenu& menu, const std::function<bool(unsigned id)>& available);

} // namespace WindowMenu
