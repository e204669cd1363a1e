#pragma once

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Mouse and keys as a user gives them: to the window on the screen, which
// routes them (transparency for the mouse, stacking, disabled and hidden
// controls, shortcuts, the focus). A test about one widget alone may still
// send to the widget; a test about a window goes through here.
namespace UserInput {

inline QWindow* WindowOf(QWidget* widget)
{
    return widget->window()->windowHandle();
}

// A click at `pos` of `widget` (its middle by default). As a window manager
// does, the click first makes an inactive window the active one, unless a
// modal window blocks it. A modal box that the click opens blocks inside this
// call, as the user's click does.
inline void Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint pos = {-1, -1})
{
    QWidget* top = widget->window();
    if (!top->isActiveWindow() && !QGuiApplication::modalWindow()) {
        top->activateWindow();
        (void)QTest::qWaitForWindowActive(top);
    }
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, pos));
}

// A key pressed while `widget`'s window is the one the user works in: the
// window hands it to its focus widget after its shortcuts.
inline void Key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(WindowOf(widget), key, modifiers);
}

// Characters typed at the window, one key each. The text travels with the
// event, so any script works (keyClicks aborts on Cyrillic).
inline void Type(QWindow* window, const QString& text)
{
    for (QChar c : text) {
        const bool plain = c.unicode() < 0x80 && c.isLetterOrNumber();
        const Qt::Key key = plain ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, window, key, QString(c), Qt::NoModifier);
    }
}

// Replaces an edit box's text as a user does: a click into it, select all,
// erase, type. A text that no key types (a tab) is pasted with Ctrl+V, as a
// user brings it. Returns false when the click did not give the box the focus.
inline bool Fill(QLineEdit* edit, const QString& text)
{
    Click(edit);
    if (!edit->hasFocus())
        return false;
    Key(edit, Qt::Key_A, Qt::ControlModifier);
    Key(edit, Qt::Key_Backspace);
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })) {
        Type(WindowOf(edit), text);
    } else {
        QGuiApplication::clipboard()->setText(text);
        Key(edit, Qt::Key_V, Qt::ControlModifier);
    }
    return true;
}

} // namespace UserInput
