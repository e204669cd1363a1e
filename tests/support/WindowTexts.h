#pragma once

#include "app/VorantDlg.h"
#include "dialogs/About.h"
#include "dialogs/AboutHelp.h"
#include "dialogs/DelMis.h"
#include "dialogs/Mistake.h"
#include "dialogs/NewKey.h"
#include "dialogs/OwnKeys.h"
#include "framework/DialogTemplate.h"
#include "res/Resources.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <algorithm>
#include <functional>
#include <memory>

// The application's windows by name, created (not shown), and what a user or
// a screen reader finds written on them.
namespace WindowTexts {

// The windows built from each dialog template: every template the resources
// hold has its windows here, so a new window cannot be left out of the checks
// that go through them.
inline QStringList WindowsOfTemplate(int id)
{
    switch (id) {
    case Res::IDD_VORANT_DIALOG:
    case Res::IDD_VORANT_STRIP: // the main window's strip, built into it
        return {QStringLiteral("main")};
    case Res::IDD_ABOUTHELP:
        return {QStringLiteral("help")};
    case Res::IDD_ABOUTBOX:
        return {QStringLiteral("about"), QStringLiteral("aboutFromMenu")};
    case Res::IDD_MISTAKE:
        return {QStringLiteral("mistake")};
    case Res::IDD_DELMIS:
        return {QStringLiteral("delmis")};
    case Res::IDD_OWNKEYS:
        return {QStringLiteral("ownkeys")};
    case Res::IDD_NEWKEY:
        return {QStringLiteral("newkey")};
    default:
        // MakeWindow knows no such window: the checks fail on it.
        return {QStringLiteral("template %1").arg(id)};
    }
}

// The windows of every template, each once, in the order of the ids.
inline const QStringList& WindowNames()
{
    static const QStringList names = [] {
        std::vector<int> ids = DialogTemplateIds();
        std::sort(ids.begin(), ids.end());
        QStringList all;
        for (int id : ids) {
            for (const QString& name : WindowsOfTemplate(id)) {
                if (!all.contains(name))
                    all << name;
            }
        }
        return all;
    }();
    return names;
}

// The window `name` created, or null when no window of that name is known.
inline std::unique_ptr<CDialog> MakeWindow(const QString& name)
{
    std::unique_ptr<CDialog> window;
    if (name == QLatin1String("main"))
        window = std::make_unique<CVorantDlg>();
    else if (name == QLatin1String("help"))
        window = std::make_unique<CAboutHelp>();
    else if (name == QLatin1String("about"))
        window = std::make_unique<CAbout>();
    else if (name == QLatin1String("aboutFromMenu"))
        window = std::make_unique<CAboutDlg>();
    else if (name == QLatin1String("mistake"))
        window = std::make_unique<CMistake>();
    else if (name == QLatin1String("delmis"))
        window = std::make_unique<CDelMis>();
    else if (name == QLatin1String("ownkeys"))
        window = std::make_unique<COwnKeysDlg>(10);
    else if (name == QLatin1String("newkey"))
        window = std::make_unique<CNewKeyDlg>(-98); // the longest prompt: "... от -99 до -99:"
    if (window)
        window->Create();
    return window;
}

inline QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// "where: text" for the title, every label, button, group box title, combo
// item, every control's accessible name and the window menu's items.
inline QStringList VisibleTexts(CDialog& window)
{
    QStringList texts{QStringLiteral("title: ") + window.windowTitle()};
    for (QWidget* control : window.Controls()) {
        const QString id = control->objectName();
        if (auto* label = qobject_cast<QLabel*>(control))
            texts << QStringLiteral("label %1: %2").arg(id, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            texts << QStringLiteral("button %1: %2").arg(id, button->text());
        if (auto* box = qobject_cast<QGroupBox*>(control))
            texts << QStringLiteral("group: ") + box->title();
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << QStringLiteral("item %1: %2").arg(i).arg(combo->itemText(i));
        }
        texts << QStringLiteral("name %1: %2").arg(id, AccessibleName(control));
    }
    const std::unique_ptr<QMenu> menu(window.BuildSystemMenu());
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << QStringLiteral("menu: ") + action->text();
    }
    return texts;
}

inline bool HasCyrillic(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

} // namespace WindowTexts
