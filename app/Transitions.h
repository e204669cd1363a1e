#pragma once

#include "heap/OperationRun.h"
#include "heap/LayoutTween.h"
#include "heap/PictureGeometry.h"

#include <QVariantAnimation>
#include <functional>
#include <optional>

class CDialog;
class HeapView;
class OperationRun;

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
// The in-between pictures are the view's (HeapView::ShowInBetween), about 60
// a second; once a transition ends the view shows the new frame again. A transition lasts
// kDuration ms, and in Auto mode no longer than the timer's period (none at
// a period of 0). Any event during a transition ends it at once on its last
// picture before the next one starts, so nothing piles up and no step is
// skipped. While off, nothing happens.
class Transitions {
public:
    static constexpr int kDuration = 400;

    // window: the main window, whose window menu holds the item; view: the
    // picture; autoPeriod: the Auto timer's period while Auto steps, nothing
    // otherwise.
    Transitions(CDialog& window, HeapView& view, std::function<std::optional<int>()> autoPeriod);
    ~Transitions();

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

    // Moves from the picture shown before the event to the run's frame.
    void Follow(const OperationRun& run, const StepNews& news);

private:
    // When on, moves from `before` to `now`, which the frame shows already.
    void Moved(const PictureLayout& before, const PictureLayout& now);
    void Show(double t);
    // Stops a running transition where it is; the view shows the frame.
    void Stop();

    CDialog& m_window;
    HeapView& m_view;
    std::function<std::optional<int>()> m_autoPeriod;
    bool m_enabled = false;
    LayoutTween m_tween;
    QVariantAnimation m_animation;
};
