#pragma once

#include <QString>
#include <vector>

class QMenu;

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// The window menu's items: command ids with texts ("&" marks the access key).
// The popup is built from them each time it opens; a chosen item is sent to the
// window as a system command.
class CMenu {
public:
    struct Item {
        unsigned flags = MF_STRING;
        unsigned id = 0;
        QString text;
    };

    void AppendMenu(unsigned flags, unsigned id = 0, const QString& text = {});
    const std::vector<Item>& Items() const { return m_items; }
    void RemoveAll() { m_items.clear(); }

    // Adds the items to a popup; each action carries its command id as data().
    void AddTo(QMenu* menu) const;

private:
    std::vector<Item> m_items;
};
