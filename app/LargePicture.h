#pragma once

#include "app/StepObserver.h"
#include "framework/Geometry.h"
#include "heap/PictureLayout.h"

#include <QRect>
#include <functional>

class CDialog;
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
// the next operation or heap. The window (CDialog::SetPictureExtent,
// CDialog::Picture) turns that into a magnification and a centred place,
// which drawing, transitions, overlays, clicks and copies follow.
class LargePicture : public StepObserver {
public:
    static constexpr int Margin = 5;

    LargePicture(CDialog& window, const OperationRun& run, CRect frame,
                 std::function<PictureLayout()> shown);

    bool On() const { return m_on; }
    // Switches the mode, remembers it, checks the window menu's item and
    // draws the picture shown anew.
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }
    // The remembered state (off when nothing is remembered).
    static bool Remembered();

    // Told first of every event: a new operation or heap chooses anew; other
    // events widen the choice to the picture shown. Draws the picture shown
    // anew when the place changed.
    void Follow(const OperationRun& run, const StepNews& news) override;
    // Before the window draws `layout` itself (a repaint): makes room for it.
    // Nothing is drawn.
    void Prepare(const PictureLayout& layout);

    // The rectangle a layout needs: its bounds and the margin.
    static QRect Extent(const PictureLayout& layout);
    // The rectangle `bounds` needs with the margin; null stays null.
    static QRect Extent(const QRect& bounds);

private:
    // The operation's frames and the picture shown.
    QRect Chosen() const;
    // Gives the window the extent; draws the picture shown when it moved.
    void Apply(const QRect& extent, bool draw);
    void Draw();

    CDialog& m_window;
    const OperationRun& m_run;
    CRect m_frame;
    std::function<PictureLayout()> m_shown;
    bool m_on = false;
    QRect m_extent;
};
