#pragma once

#include "StepObserver.h"
#include "framework/Geometry.h"
#include "heap/LayoutTween.h"
#include "heap/PictureGeometry.h"

#include <QImage>
#include <QVariantAnimation>
#include <functional>
#include <optional>

class CDialog;

// Smooth transitions ("Плавные переходы", Ctrl+T in the window menu), off
// until switched on. While on, every step, step back and operation start is
// shown as a short motion from the picture before it to the picture after it
// (see LayoutTween): boxes glide, lines follow them, nodes that leave fade
// out and nodes that arrive fade in. Both ends are frames of the operation's
// timeline (or the picture shown before the event): the in-between pictures
// are composed from their layouts, and the last one is the new frame's own
// layout, which is the picture the stepper drew, so a transition ends on
// exactly the picture the step draws without one.
//
// Frames are composed off-screen at the frame interior's size and copied
// into the frame in one piece, about 60 a second. A transition lasts
// kDuration ms, and in Auto mode no longer than the timer's period (none at
// a period of 0). Any event during a transition ends it at once on its last
// picture before the next one starts, so nothing piles up and no step is
// skipped. While off, nothing happens.
class Transitions : public StepObserver {
public:
    static constexpr int kDuration = 400;

    // window: the main window, whose surface shows the frame and whose
    // window menu holds the item; frame: the picture frame (client
    // coordinates, border included); autoPeriod: the Auto timer's period
    // while Auto steps, nothing otherwise.
    Transitions(CDialog& window, const CRect& frame, const CSize& frameSize,
                std::function<std::optional<int>()> autoPeriod);
    ~Transitions() override;

    // Switches transitions on or off (ends a running one) and sets the menu
    // item's check mark.
    void SetEnabled(bool on);
    void Toggle() { SetEnabled(!m_enabled); }
    bool Enabled() const { return m_enabled; }

    // A transition is under way.
    bool Running() const;
    // The running transition's time, 0..1 (1 when none runs).
    double Time() const;
    // The running (or last) transition's layouts.
    const LayoutTween& Tween() const { return m_tween; }
    // How long the next transition would last, in ms.
    int Duration() const;
    // Ends a running transition at once on its last picture.
    void Finish();

    // For the window's repaint: while a transition runs, copies its current
    // frame into the frame and returns true; otherwise draws nothing and
    // returns false.
    bool Repaint();

    // Moves from the picture shown before the event to the run's frame.
    void Follow(const OperationRun& run, const StepNews& news) override;

private:
    // When on, moves from `before` to `now`, which the frame shows already.
    void Moved(const PictureLayout& before, const PictureLayout& now);
    void Show(double t);

    CDialog& m_window;
    CRect m_frame;
    CSize m_frameSize;
    std::function<std::optional<int>()> m_autoPeriod;
    bool m_enabled = false;
    LayoutTween m_tween;
    QVariantAnimation m_animation;
};
