#pragma once

#include "heap/OperationRun.h"
#include "heap/PictureLayout.h"

#include <QRect>

class CDialog;
class HeapView;
class OperationRun;

// The large picture for the back of a room (window menu "Крупный рисунок",
// off by default, remembered in the settings under "window/largePicture"):
// the heap drawn as large as the frame allows.
//
// What has to fit is chosen once per operation: every frame of the
// operation's timeline (its widest and deepest picture) and the picture
// shown, each with a margin of Margin logical pixels. So the picture keeps
// its scale and place through the operation's steps, back and forth, and
// after its end. With no operation, the heap shown decides. A picture the
// window draws that does not fit (both lists after a repaint) widens it until
// the next operation or heap. The view (HeapView::SetPictureExtent,
// HeapView::PictureAt) turns that into a magnification and a centred place,
// which drawing, transitions, marks, clicks and copies follow.
class LargePicture {
public:
    static constexpr int Margin = 5;

    // window: holds the menu item; view: the picture it magnifies.
    LargePicture(CDialog& window, HeapView& view, const OperationRun& run);

    bool On() const { return m_on; }
    // Switches the mode, remembers it, checks the window menu's item and
    // shows the picture at its new place.
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }
    // Held (the lecture view): the picture is magnified whether the mode is on
    // or not, and nothing is remembered or checked; released, the picture is
    // as the mode has it.
    void Hold(bool held);
    bool Held() const { return m_held; }
    // The remembered state (off when nothing is remembered).
    static bool Remembered();

    // A new operation or heap chooses anew; other events widen the choice
    // to the picture shown.
    void Follow(const OperationRun& run, const StepNews& news);
    // Before the frame shows `layout` (a repaint): makes room for it.
    void Prepare(const PictureLayout& layout);

    // The rectangle a layout needs: its bounds and the margin.
    static QRect Extent(const PictureLayout& layout);
    // The rectangle `bounds` needs with the margin; null stays null.
    static QRect Extent(const QRect& bounds);

private:
    // The operation's frames and the picture shown.
    QRect Chosen() const;
    bool Magnified() const { return m_on || m_held; }
    // Gives the view the extent.
    void Apply(const QRect& extent);

    CDialog& m_window;
    HeapView& m_view;
    const OperationRun& m_run;
    bool m_on = false;
    bool m_held = false;
    QRect m_extent;
};
