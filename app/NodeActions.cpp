/*
 * Starts decrease-key or delete on one node, picked from a context menu or by a choice in the
 * picture's frame. Both ways end in Run, which looks the node up again, asks for a new key if one
 * is needed and calls the window's start callback. A choice exists while m_choosing is set: Choose
 * sets it and adds the event filter, the overlay and the keyboard focus, and StopChoosing takes
 * them away again. The focus box is only an index into Candidates, which is worked out anew on
 * each use.
 */
#include "NodeActions.h"

#include "HeapView.h"

#include "dialogs/NewKey.h"
#include "framework/Dialog.h"
#include "framework/DialogTemplate.h"
#include "heap/Keys.h"
#include "heap/PicturePainter.h"
#include "heap/VisualVorant.h"
#include "res/Resources.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
// Over the picture and the practice mode's rings.
constexpr int kOverlayOrder = 20;

// Looks the text up in the "NodeActions" context, which the QT_TRANSLATE_NOOP marks at the calls
// must name too, or no translation would be found.
QString Text(const char* source)
{
    return QCoreApplication::translate("NodeActions", source);
}

// Whether `operation` can work on a node with `key`: nothing is below -99.
bool Applies(Operation operation, int key)
{
    return operation != Operation::DecreaseKey || key > kMinKey;
}
} // namespace

// The base class reads window.dialog before the window is moved into m_window. The frame and the
// chooser then read m_window, so it has to stay declared ahead of them.
NodeActions::NodeActions(Window window)
    : QObject(window.dialog), m_window(std::move(window)), m_frame(m_window.view->parentWidget()),
      m_chooser(m_window.view)
{
}

NodeActions::~NodeActions()
{
    if (m_frame)
        m_frame->removeEventFilter(this);
    // The layer's paint callback holds `this`, so the layer must not outlast the object.
    if (m_overlay != 0)
        m_window.view->RemoveLayer(m_overlay);
    m_window.view->SetWantsMouse(this, false);
}

bool NodeActions::ContextMenu(QPoint pos, QPoint globalPos)
{
    if (!m_frame || !m_window.idle() || Choosing())
        return false;
    const QPointF framePoint = m_frame->mapFrom(m_window.dialog, QPointF(pos));
    if (!m_frame->rect().contains(framePoint.toPoint()))
        return false;
    // The hit test works on the picture shown, which need not match the heap. The id is therefore
    // looked up in the heap too, and a box without a live node counts as a miss.
    const int id = m_chooser.NodeAt(m_window.view->Shown(), framePoint);
    const HeapNode* node = id != 0 ? m_window.heap().NodeWithId(id) : nullptr;
    if (node == nullptr)
        return false;

    auto* menu = new QMenu(m_window.dialog);
    // popup returns at once, so the menu has to outlive this call and deletes itself on closing.
    // m_menu is a QPointer and turns null by itself then.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(m_window.dialog->font());
    QAction* decrease = menu->addAction(Text(QT_TRANSLATE_NOOP("NodeActions", "Уменьшить ключ…")));
    decrease->setEnabled(Applies(Operation::DecreaseKey, node->key));
    QAction* remove = menu->addAction(Text(QT_TRANSLATE_NOOP("NodeActions", "Удалить узел")));
    // Queued: the menu closes before a dialog opens or the picture changes.
    connect(decrease, &QAction::triggered, this,
            [this, id] { QMetaObject::invokeMethod(this, [this, id] { Run(Operation::DecreaseKey, id); },
                                                   Qt::QueuedConnection); });
    connect(remove, &QAction::triggered, this,
            [this, id] { QMetaObject::invokeMethod(this, [this, id] { Run(Operation::Delete, id); },
                                                   Qt::QueuedConnection); });
    m_menu = menu;
    menu->popup(globalPos);
    return true;
}

// Leaves out boxes whose node is no longer in the heap and, during a choice, nodes that the
// operation cannot work on. With the keys -99 and 5 shown, decrease-key gets only the second and
// delete gets both.
std::vector<int> NodeActions::Candidates() const
{
    // The layout holds the boxes in the picture's walk: each root, then its
    // tree depth first, children from the highest order (leftmost) on.
    std::vector<int> ids;
    for (const NodeBox& box : m_window.view->Shown().boxes) {
        if (m_window.heap().NodeWithId(box.id) == nullptr)
            continue;
        if (m_choosing && !Applies(*m_choosing, box.key))
            continue;
        ids.push_back(box.id);
    }
    return ids;
}

bool NodeActions::CanStart(Operation operation) const
{
    if (!m_frame || !m_window.idle())
        return false;
    const std::vector<NodeBox>& boxes = m_window.view->Shown().boxes;
    // Candidates is no help here, since it filters by the choice under way and not by the
    // operation asked about.
    return std::any_of(boxes.begin(), boxes.end(), [&](const NodeBox& box) {
        return m_window.heap().NodeWithId(box.id) != nullptr && Applies(operation, box.key);
    });
}

int NodeActions::Focused() const
{
    if (!Choosing())
        return 0;
    const std::vector<int> ids = Candidates();
    if (ids.empty())
        return 0;
    // The list can shrink during a choice, so the index is clamped on reading: index 4 with three
    // candidates gives the third.
    return ids[std::size_t(std::clamp(m_chooser.Index(), 0, int(ids.size()) - 1))];
}

void NodeActions::Choose(Operation operation)
{
    if (!m_frame || !m_window.idle())
        return;
    // Set before Candidates is called, which filters by it. If no node fits, it is reset before
    // anything has been installed.
    m_choosing = operation;
    m_chooser.SetIndex(0);
    if (Candidates().empty()) {
        m_choosing.reset();
        return;
    }
    m_frame->installEventFilter(this);
    // Choose may be called again during a choice; the layer is then kept, since a second one would
    // lose the first one's id.
    if (m_overlay == 0)
        m_overlay = m_window.view->AddLayer(
            kOverlayOrder, [this](QPainter& painter, double scale) { Paint(painter, scale); });
    m_window.view->SetWantsMouse(this, true);
    m_chooser.TakeFocus();
    m_window.view->UpdateLayers();
    const QString before = m_window.strip ? m_window.strip() : QString();
    // If the strip still shows the hint of a choice under way, the older text is kept. Otherwise
    // the hint itself would be saved and come back when the choice ends.
    if (before != m_hint || m_hint.isEmpty())
        m_stripBefore = before;
    m_hint = operation == Operation::DecreaseKey
                 ? Text(QT_TRANSLATE_NOOP("NodeActions", "Уменьшение ключа: выберите узел стрелками и нажмите "
                                                         "Enter (Esc — отмена)."))
                 : Text(QT_TRANSLATE_NOOP("NodeActions", "Удаление узла: выберите узел стрелками и нажмите "
                                                         "Enter (Esc — отмена)."));
    m_window.say(m_hint);
}

void NodeActions::StopChoosing()
{
    if (!Choosing())
        return;
    // Cleared, and the filter removed, before the focus is released: giving up the focus sends a
    // FocusOut, which would otherwise lead back into this method.
    m_choosing.reset();
    if (m_frame)
        m_frame->removeEventFilter(this);
    m_chooser.ReleaseFocus();
    if (m_overlay != 0) {
        m_window.view->RemoveLayer(m_overlay);
        m_overlay = 0;
    }
    m_window.view->SetWantsMouse(this, false);
    m_window.view->UpdateLayers();
    // The hint no longer applies; a line written since stays.
    if (m_window.strip && m_window.writeStrip && m_window.strip() == m_hint)
        m_window.writeStrip(m_stripBefore);
    m_hint.clear();
}

void NodeActions::Run(Operation operation, int id)
{
    // Ends the choice first, so that the focus is back in its place before a dialog opens.
    StopChoosing();
    if (!m_window.idle())
        return;
    // Menu actions arrive here queued, so the heap may have changed since the click. Looking the
    // id up again avoids keeping a node pointer across that time.
    const HeapNode* node = m_window.heap().NodeWithId(id);
    if (node == nullptr)
        return;
    OperationInput input;
    input.nodeId = id;
    if (operation == Operation::DecreaseKey) {
        CNewKeyDlg dialog(node->key, m_window.dialog);
        // Cancelling, or closing without a key, starts nothing.
        if (dialog.DoModal() != IDOK || !dialog.newKey)
            return;
        input.newKey = dialog.newKey;
    }
    m_window.start(operation, input);
}

bool NodeActions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame || !Choosing())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const int id = m_chooser.NodeAt(m_window.view->Shown(), mouse->position());
        const std::vector<int> ids = Candidates();
        // A click that hits no candidate is swallowed and the choice goes on. Run takes the
        // operation by value, so it survives the reset of m_choosing in StopChoosing.
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            Run(*m_choosing, id);
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the numeric pad carry KeypadModifier and still count. With any other modifier,
        // such as Ctrl, the key is passed on.
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        if (m_chooser.MoveByKey(key->key(), int(Candidates().size()))) {
            m_window.view->UpdateLayers();
            return true;
        }
        if (NodeChooser::ChoosesByKey(key->key())) {
            Run(*m_choosing, Focused());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            StopChoosing();
            return true;
        }
        break;
    }
    // A popup takes the focus only for a while, so opening one does not end the choice.
    case QEvent::FocusOut:
        // The choice lasts while the frame has the keyboard.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            StopChoosing();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NodeActions::Paint(QPainter& painter, double scale) const
{
    if (!Choosing())
        return;
    PaintFocusBox(painter, m_window.view->Shown(), Focused(), scale);
}
