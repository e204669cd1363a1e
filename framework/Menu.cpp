#include "Menu.h"

#include <QAction>
#include <QMenu>

void CMenu::AppendMenu(unsigned flags, unsigned id, const QString& text)
{
    m_items.push_back({flags, id, text});
}

void CMenu::AddTo(QMenu* menu) const
{
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(item.id);
    }
}
