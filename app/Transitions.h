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
// out and nodes that arrive fade in. The window's stepper has already drawn
// the new picture when an observer hears of it; the transition keeps that
// image and puts it back, unchanged, as its last frame, so a transition ends
// on exactly the picture the step draws without one.
//
// Frames are composed off-screen at the frame interior's size and copied
// into the frame in one piece, about 60 a second. A transition lasts
// kDuration ms, and in Auto mode no longer than the timer's period (none at
// a period of 0). Any event during a transition ends it at once on its last
// picture before the next one starts, so nothing piles up and no step is
// skipped. While off, the observer only remembers the picture shown.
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
    // frame into the frame and returns true. Otherwise draws nothing,
    // notes that the window now shows both lists as DrawBothHeaps draws
    // them, and returns false.
    bool Repaint(const CVisualVorant& heap);

    void OperationStarted(const OperationRun& run) override;
    void Stepped(const OperationRun& run, bool finished) override;
    void SteppedBack(const OperationRun& run) override;
    void HeapReplaced(const CVisualVorant& heap) override;

private:
    // The frame now shows the picture `now`: remembers it and, when on,
    // moves to it from the picture remembered before.
    void Moved(PictureLayout now);
    void Show(double t);
    void Copy(const QImage& image);

    CDialog& m_window;
    CRect m_frame;
    CSize m_frameSize;
    std::function<std::optional<int>()> m_autoPeriod;
    bool m_enabled = false;
    // The layout of the picture shown when no transition runs (the last
    // picture of the running one otherwise).
    PictureLayout m_shown;
    LayoutTween m_tween;
    // The stepper's own picture, put back as the last frame.
    QImage m_end;
    QVariantAnimation m_animation;
};
