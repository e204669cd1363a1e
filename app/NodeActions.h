#pragma once

#include "NodeChooser.h"
#include "heap/Operation.h"
#include "heap/OperationProtocol.h"
#include "heap/PictureLayout.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class CDialog;
class HeapView;
class CVisualVorant;
class QPainter;

// The two operations on one chosen node, decrease-key and delete, as the main
// window starts them while no operation runs:
//  - a right click on a node's box opens the node's menu ("Уменьшить ключ…",
//    "Удалить узел"; the first greyed for a key of -99, which nothing is
//    below); a right click anywhere else opens the window menu as always;
//  - the window menu's two items start a choice in the frame: the frame takes
//    the keyboard focus, the arrow keys move a dashed focus box from node to
//    node in the picture's order (roots left to right, each tree depth
//    first, children left to right), Enter or Space chooses, Escape gives up;
//    a click on a node's box chooses it too.
// Decrease-key then asks the new key (CNewKeyDlg). The node is found with the
// hit-testing of the picture shown (HitTest), the one the practice mode uses.
class NodeActions : public QObject {
    Q_OBJECT
public:
    struct Window {
        CDialog* dialog = nullptr;                      // owns this object
        HeapView* view = nullptr;                       // the picture in the dialog's frame
        std::function<bool()> idle;                     // true while no operation runs
        std::function<const CVisualVorant&()> heap;
        std::function<void(Operation, const OperationInput&)> start;
        std::function<void(const QString&)> say;        // a line for the strip
        // The strip's text now, and a line for it that the log does not keep.
        std::function<QString()> strip;
        std::function<void(const QString&)> writeStrip;
    };
    explicit NodeActions(Window window);
    ~NodeActions() override;

    // A right click at `pos` (the window's coordinates): opens the menu of the
    // node there and returns true; false when no operation may start or no
    // node is there.
    bool ContextMenu(QPoint pos, QPoint globalPos);
    // The node menu while it is open (null otherwise).
    QMenu* OpenMenu() const { return m_menu; }
    // Whether `operation` can start on some node now: no operation runs and
    // the heap has a node it applies to (decrease-key: a key above -99). The
    // window menu's items and the node's menu follow the same rule.
    bool CanStart(Operation operation) const;
    // The window menu's items: the keyboard choice of a node for `operation`.
    void Choose(Operation operation);
    bool Choosing() const { return m_choosing.has_value(); }
    // The node under the focus box during a choice (0 otherwise).
    int Focused() const;
    // Ends a choice without choosing; the strip's hint on how to choose goes,
    // and the strip says again what it said before.
    void StopChoosing();
    // Decrease-key asks the node's new key first; delete starts at once.
    void Run(Operation operation, int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The nodes a choice moves through, in the picture's order.
    std::vector<int> Candidates() const;
    void Paint(QPainter& painter, double scale) const;

    Window m_window;
    QWidget* m_frame = nullptr;
    QPointer<QMenu> m_menu;
    std::optional<Operation> m_choosing;
    NodeChooser m_chooser; // the focus box's index is into Candidates()
    int m_overlay = 0;
    QString m_hint;       // the strip's line while a choice lasts
    QString m_stripBefore; // what the strip said before it
};
