#pragma once

#include <QApplication>
#include "framework/DialogTemplate.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Small look-ups into a dialog built from a template.
namespace DialogProbe {

inline QStringList LabelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

inline QList<QSize> PixmapSizes(const QWidget* dialog)
{
    QList<QSize> sizes;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            sizes << label->pixmap().deviceIndependentSize().toSize();
    return sizes;
}

inline QPushButton* ButtonWithText(const QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// True when `window` stands centred over `owner` (within a pixel of rounding),
// as far as the screen allows: a window is never pushed off the screen.
inline bool CentredOver(const QWidget* window, const QWidget* owner)
{
    const QRect frame = window->frameGeometry();
    QRect wanted(QPoint(), frame.size());
    wanted.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        wanted.moveLeft(qMax(qMin(wanted.left(), area.right() + 1 - wanted.width()), area.left()));
        wanted.moveTop(qMax(qMin(wanted.top(), area.bottom() + 1 - wanted.height()), area.top()));
    }
    const QPoint d = frame.topLeft() - wanted.topLeft();
    return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
}

// Closes a dialog the way a user does: "OK" (its push button), "Enter",
// "Esc" or "close box".
inline void CloseBy(QDialog* d, const QString& how, QPushButton* okButton)
{
    if (how == QLatin1String("OK"))
        UserInput::Click(okButton);
    else if (how == QLatin1String("Enter"))
        UserInput::Key(d, Qt::Key_Return);
    else if (how == QLatin1String("Esc"))
        UserInput::Key(d, Qt::Key_Escape);
    else
        d->close();
}

} // namespace DialogProbe
