#pragma once

#include "StepObserver.h"
#include "heap/PictureLayout.h"
#include "heap/Prediction.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

class CDialog;
class QPainter;
class StepNarration;

// The practice mode of the main window (window menu "Режим угадывания",
// Ctrl+G; off by default, and then it does nothing at all).
//
// While on, before every step in which the algorithm makes a choice (see
// PredictNext) the strip asks the question and the step waits (HoldsStep):
// ">>" does nothing and Auto pauses until the reader answers by clicking a
// candidate node's box in the frame, or with the keyboard: the question gives
// the frame the keyboard focus, the arrow keys move a dashed focus box between
// the candidates, Enter or Space chooses. The frame takes the focus only while
// a question waits. A click elsewhere in the frame, or on a node that is no
// candidate, only repeats the question.
//
// The answer asks the window for the step (the `step` callback). A link's
// answer is judged with that step ("Верно." or why not); the minimum's at the
// scan's end, so the scan does not give it away. The operation's end adds the
// score ("Верно 5 из 7.") to the strip and the step log. Answers are kept per
// step: a step taken back takes its answer back and the question is asked again.
//
// The marks (the two roots of a link question, the focus box) are painted over
// the frame by the window's frame overlay; the picture itself is the engine's.
class PracticeMode : public QObject, public StepObserver {
    Q_OBJECT
public:
    // dialog: the main window, whose IDC_FRAME shows the picture and who owns
    // this object. narration: the strip and the log. step: takes one step as
    // ">>" would (nothing while Auto runs: its next tick steps). shown: the
    // layout of the picture the frame shows.
    PracticeMode(CDialog* dialog, StepNarration* narration, std::function<void()> step,
                 std::function<PictureLayout()> shown);
    ~PracticeMode() override;

    // Switches the mode, sets the menu item's check mark and says so in the strip.
    void SetOn(bool on);
    bool On() const { return m_on; }

    // The question waiting for an answer (Kind::None when none waits).
    const Prediction& Pending() const { return m_pending; }
    // The candidate under the focus box (0 when no question waits).
    int FocusedCandidate() const;
    // Answers the waiting question with node `id`; a node that is no
    // candidate (or 0) only repeats the question.
    void Answer(int id);
    // Answers of the current operation so far, and the right ones among them.
    int Asked() const { return int(m_answers.size()); }
    int RightAnswers() const;
    // The layout the frame's picture was painted from (interior coordinates).
    PictureLayout Layout() const;

    // Asks, judges and scores; verdicts and the score go to the log.
    void Follow(const OperationRun& run, const StepNews& news) override;
    // The strip's line for the event just followed, given the step's own
    // sentence: the question while one waits, the verdict before it, the
    // score at the end; the sentence itself when the mode has nothing to add.
    QString StripLine(const QString& sentence) const;
    // True while the next step has to wait for an answer: ">>" and the
    // timer's ticks then do not step.
    bool HoldsStep() const { return m_on && m_pending.kind != Prediction::Kind::None; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Given {
        Prediction prediction;
        int id = 0;
        int key = 0;
        bool right = false;
    };

    // Asks the question for the run's next step, if it has one (and none was
    // answered for it yet); otherwise makes sure none waits.
    void Ask(const OperationRun& run);
    void Drop();
    void TakeFocus();
    void ReleaseFocus();
    void MoveFocus(int by);
    // The verdict judged by the step just taken ("" for none).
    QString VerdictAfter(const OperationRun& run) const;
    // The rings and the focus box over the frame, at the surface's scale.
    void Paint(QPainter& painter, double scale) const;
    void Show(const QString& sentence) const;
    void Stepped(const OperationRun& run, bool finished);

    CDialog* m_dialog;
    QWidget* m_frame;
    StepNarration* m_narration;
    std::function<void()> m_step;
    std::function<PictureLayout()> m_shown;
    // What the last event adds to the strip.
    QString m_verdict;
    QString m_score;
    const OperationRun* m_run = nullptr;
    bool m_on = false;
    Prediction m_pending;
    int m_focus = 0; // index into m_pending.candidates
    // Answers by the step index they were given at (the step they came before).
    std::map<int, Given> m_answers;
    QPointer<QWidget> m_returnFocus;
    int m_overlay = 0; // the frame overlay's handle while on
};
