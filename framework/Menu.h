#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

// Item flags. MF_STRING, MF_GRAYED, MF_CHECKED, MF_POPUP and MF_SEPARATOR have
// the platform's values; MF_CHECKABLE is the framework's own: the item shows a
// check box, ticked while MF_CHECKED is set (MF_CHECKED implies it).
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_POPUP = 0x0010;
inline constexpr unsigned MF_SEPARATOR = 0x0800;
inline constexpr unsigned MF_CHECKABLE = 0x8000;

// The window menu's items: command ids with texts ("&" marks the access key,
// "\t" precedes the shortcut shown at the right, e.g. "Журнал шагов\tCtrl+L"),
// separators and submenus. The popup is built from them each time it opens; a
// chosen item, also one in a submenu, is sent to the window as a system command.
// Checking an item is the command handler's business: choosing a checkable item
// does not tick it by itself.
//
// Ids are looked up depth first in item order; the first match counts. A menu
// and its submenus form one tree whose root reports every change (see
// SetChangedHandler); a CMenu is neither copied nor moved.
class CMenu {
public:
    struct Item {
        unsigned flags = MF_STRING;
        unsigned id = 0;
        QString text;
        std::unique_ptr<CMenu> submenu; // set exactly when flags has MF_POPUP

        bool IsSeparator() const { return flags & MF_SEPARATOR; }
        bool IsPopup() const { return flags & MF_POPUP; }
        bool IsEnabled() const { return !(flags & MF_GRAYED); }
        bool IsCheckable() const { return flags & (MF_CHECKABLE | MF_CHECKED); }
        bool IsChecked() const { return flags & MF_CHECKED; }
        // The text after "\t" read as a key sequence; empty when there is none
        // or it does not name keys.
        QKeySequence Shortcut() const;
    };

    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu();

    // Appends an item; with MF_POPUP an empty submenu (see GetSubMenu), `id`
    // then names the submenu for the lookups below and is never sent.
    void AppendMenu(unsigned flags, unsigned id = 0, const QString& text = {});
    // Appends a submenu with these items and returns it.
    CMenu& AppendMenu(unsigned flags, std::unique_ptr<CMenu> submenu, const QString& text,
                      unsigned id = 0);

    // Each returns false when no item has the id.
    bool CheckMenuItem(unsigned id, bool checked); // also makes the item checkable
    bool EnableMenuItem(unsigned id, bool enabled); // a greyed submenu greys its items
    bool ModifyMenu(unsigned id, const QString& text);
    bool RemoveMenu(unsigned id);

    const Item* FindItem(unsigned id) const;
    CMenu* GetSubMenu(unsigned id);
    bool IsChecked(unsigned id) const;
    bool IsEnabled(unsigned id) const;

    const std::vector<Item>& Items() const { return m_items; }
    void RemoveAll();

    // Visits every command item (no separators, no submenus themselves) of the
    // tree in item order; `enabled` is false when the item or a submenu holding
    // it is greyed.
    void ForEachCommand(const std::function<void(const Item& item, bool enabled)>& visit) const;

    // Called after every change of this menu or of a submenu in it.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    // Adds the items to a popup; each command's action carries its id as data().
    void AddTo(QMenu* menu) const;

private:
    Item* Find(unsigned id);
    void Changed();
    void Visit(const std::function<void(const Item&, bool)>& visit, bool enabled) const;

    std::vector<Item> m_items;
    CMenu* m_parent = nullptr;
    std::function<void()> m_changed;
};
