/*
 * Moves the keyboard focus to the picture's frame and back, steps an index through the candidates
 * and maps a position to a node. It knows only the candidates' number, so the caller keeps the
 * list and handles the events.
 */
#include "NodeChooser.h"

#include "HeapView.h"
#include "heap/HitTest.h"

#include <QApplication>
#include <algorithm>

NodeChooser::NodeChooser(HeapView* view)
    : m_view(view), m_frame(view ? view->parentWidget() : nullptr)
{
}

void NodeChooser::TakeFocus()
{
    if (!m_frame)
        return;
    QWidget* focused = QApplication::focusWidget();
    // If the frame already has the focus, the widget remembered earlier is kept.
    if (focused != m_frame)
        m_returnFocus = focused;
    m_frame->setFocusPolicy(Qt::ClickFocus);
    m_frame->setFocus(Qt::OtherFocusReason);
}

void NodeChooser::ReleaseFocus()
{
    // The NoFocus policy doubles as the sign that nothing was taken.
    if (!m_frame || m_frame->focusPolicy() == Qt::NoFocus)
        return;
    m_frame->setFocusPolicy(Qt::NoFocus);
    // If the user has moved the focus elsewhere, it stays there.
    if (!m_frame->hasFocus())
        return;
    if (m_returnFocus && m_returnFocus->isEnabled() && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else
        m_frame->clearFocus();
}

bool NodeChooser::MoveByKey(int key, int count)
{
    int by = 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: by = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: by = 1; break;
    default: return false;
    }
    // With no candidates the upper bound becomes 0, not -1, which would be an invalid range for
    // clamp.
    m_index = std::clamp(m_index + by, 0, std::max(count - 1, 0));
    return true;
}

bool NodeChooser::ChoosesByKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

int NodeChooser::NodeAt(const PictureLayout& layout, QPointF position) const
{
    return NodeAtDevicePixel(layout, m_view->DevicePixel(position), m_view->Placement().scale);
}
