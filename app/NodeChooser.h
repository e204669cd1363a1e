#pragma once

#include "heap/PictureLayout.h"

#include <QPointF>
#include <QPointer>

class HeapView;
class QWidget;

// Choosing a node in the main window's frame, as the practice mode's
// questions and the node operations (decrease-key, delete) both do it: the
// frame takes the keyboard focus while a choice lasts and gives it back to
// where it was; the arrow keys move a dashed focus box along the candidates
// (stopping at either end), Enter or Space chooses; a click chooses the node
// whose box the picture shows there.
class NodeChooser {
public:
    // view: the heap picture's view, whose frame takes the focus (may be
    // null: then nothing takes the focus).
    explicit NodeChooser(HeapView* view);

    // The frame takes the keyboard focus; the widget that had it is remembered.
    void TakeFocus();
    // The frame gives the focus back (to the remembered widget while it can
    // take it) and takes none until TakeFocus.
    void ReleaseFocus();

    // The focus box's place among the candidates, 0 at the first.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    // Left/Up and Right/Down move the index within 0..count-1 (true); any
    // other key does nothing (false).
    bool MoveByKey(int key, int count);
    // Enter, Return or Space.
    static bool ChoosesByKey(int key);
    // The node whose box the picture `layout`, placed in the frame as the
    // window shows it (its scale and offset, the large picture's included),
    // has under the frame's `position` (0 for none).
    int NodeAt(const PictureLayout& layout, QPointF position) const;

private:
    HeapView* m_view;
    QWidget* m_frame;
    QPointer<QWidget> m_returnFocus;
    int m_index = 0;
};
