/*
 * Keeps a tree of menu items and fills a QMenu from it on request. Lookups walk the tree through
 * Find, and so do the edits of a single item, except RemoveMenu, which needs the owning vector to
 * erase from. Edits end in Changed, which climbs the parent links and calls the handler at the
 * root. AddTo copies the state of the moment, so a popup already built doesn't follow later edits.
 */
#include "Menu.h"

#include <QAction>
#include <QMenu>

QKeySequence CMenu::Item::Shortcut() const
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0 || IsSeparator() || IsPopup())
        return {};
    const QKeySequence keys(text.mid(tab + 1).trimmed(), QKeySequence::PortableText);
    // Text after the tab that doesn't name a key can still parse to a non-empty sequence holding
    // Key_unknown, so both cases are checked.
    if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown)
        return {};
    return keys;
}

CMenu::~CMenu() = default;

void CMenu::AppendMenu(unsigned flags, unsigned id, const QString& text)
{
    if (flags & MF_POPUP) {
        AppendMenu(flags, std::make_unique<CMenu>(), text, id);
        return;
    }
    m_items.push_back({flags, id, text, nullptr});
    Changed();
}

CMenu& CMenu::AppendMenu(unsigned flags, std::unique_ptr<CMenu> submenu, const QString& text,
                         unsigned id)
{
    if (!submenu)
        submenu = std::make_unique<CMenu>();
    submenu->m_parent = this;
    // Only the root reports changes, so a handler the submenu had while it stood alone is dropped.
    submenu->m_changed = nullptr;
    // The reference is to the heap object, not to the vector's element, so it stays valid when
    // m_items grows, until the submenu is removed.
    CMenu& added = *submenu;
    // Forcing the flags keeps MF_POPUP in step with the submenu pointer, whatever the caller
    // passed.
    m_items.push_back({(flags | MF_POPUP) & ~MF_SEPARATOR, id, text, std::move(submenu)});
    Changed();
    return added;
}

CMenu::Item* CMenu::Find(unsigned id)
{
    for (Item& item : m_items) {
        // Separators are skipped because their id defaults to 0 and would otherwise match a search
        // for 0.
        if (item.IsSeparator())
            continue;
        if (item.id == id)
            return &item;
        if (item.submenu) {
            if (Item* found = item.submenu->Find(id))
                return found;
        }
    }
    return nullptr;
}

const CMenu::Item* CMenu::FindItem(unsigned id) const
{
    return const_cast<CMenu*>(this)->Find(id);
}

CMenu* CMenu::GetSubMenu(unsigned id)
{
    Item* item = Find(id);
    return item ? item->submenu.get() : nullptr;
}

bool CMenu::IsChecked(unsigned id) const
{
    const Item* item = FindItem(id);
    return item && item->IsChecked();
}

bool CMenu::IsEnabled(unsigned id) const
{
    const Item* item = FindItem(id);
    return item && item->IsEnabled();
}

bool CMenu::CheckMenuItem(unsigned id, bool checked)
{
    Item* item = Find(id);
    if (!item)
        return false;
    // The flag outlives the tick: without it an unticked item would stop being checkable, as
    // IsCheckable would find neither flag.
    item->flags |= MF_CHECKABLE;
    item->flags = checked ? item->flags | MF_CHECKED : item->flags & ~MF_CHECKED;
    Changed();
    return true;
}

bool CMenu::EnableMenuItem(unsigned id, bool enabled)
{
    Item* item = Find(id);
    if (!item)
        return false;
    item->flags = enabled ? item->flags & ~MF_GRAYED : item->flags | MF_GRAYED;
    Changed();
    return true;
}

bool CMenu::ModifyMenu(unsigned id, const QString& text)
{
    Item* item = Find(id);
    if (!item)
        return false;
    item->text = text;
    Changed();
    return true;
}

bool CMenu::RemoveMenu(unsigned id)
{
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (!it->IsSeparator() && it->id == id) {
            // Erasing a submenu's item destroys everything below it. The iterator is invalid
            // afterwards, so the loop must return here.
            m_items.erase(it);
            Changed();
            return true;
        }
        // The nested call has already reported the change up to the root, so Changed isn't called
        // again.
        if (it->submenu && it->submenu->RemoveMenu(id))
            return true;
    }
    return false;
}

void CMenu::RemoveAll()
{
    m_items.clear();
    Changed();
}

void CMenu::Changed()
{
    CMenu* root = this;
    while (root->m_parent)
        root = root->m_parent;
    if (root->m_changed)
        root->m_changed();
}

void CMenu::ForEachCommand(const std::function<void(const Item&, bool)>& visit) const
{
    Visit(visit, true);
}

void CMenu::Visit(const std::function<void(const Item&, bool)>& visit, bool enabled) const
{
    for (const Item& item : m_items) {
        if (item.IsSeparator())
            continue;
        // The state is combined on the way down, so one greyed submenu makes all commands beneath
        // it count as disabled.
        if (item.submenu)
            item.submenu->Visit(visit, enabled && item.IsEnabled());
        else
            visit(item, enabled && item.IsEnabled());
    }
}

void CMenu::AddTo(QMenu* menu) const
{
    for (const Item& item : m_items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        if (item.submenu) {
            QMenu* submenu = menu->addMenu(item.text);
            submenu->setFont(menu->font());
            submenu->setEnabled(item.IsEnabled());
            item.submenu->AddTo(submenu);
            continue;
        }
        QAction* action = menu->addAction(item.text);
        action->setData(item.id);
        action->setEnabled(item.IsEnabled());
        action->setCheckable(item.IsCheckable());
        action->setChecked(item.IsChecked());
    }
}
