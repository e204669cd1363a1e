#pragma once

#include "NodeChooser.h"
#include "heap/OperationRun.h"
#include "heap/PictureLayout.h"
#include "dialogs/PracticeSettings.h"
#include "heap/Prediction.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <set>

class CDialog;
class HeapView;

class QPainter;
class StepNarration;

// The practice mode of the main window (window menu "Самопроверка",
// Ctrl+G; off by default, and then it does nothing at all).
//
// While on, before every step in which the algorithm makes a choice the strip
// asks the questions of that step (see Questions in heap/Prediction.h), one
// after the other, and the step waits (HoldsStep): ">>" does nothing and Auto
// pauses until the last of them is answered. A node is answered by clicking
// its box in the frame, or with the keyboard: the question gives the frame
// the keyboard focus, the arrow keys move a dashed focus box between the
// candidates (starting on the first, in the picture's order), Enter or Space
// chooses. The pair question takes two roots: the first one chosen is ringed
// (it is the reader's own choice; a second choice of it takes it back). The
// shape question takes a number: digits typed while the frame has the focus
// show in the strip, Backspace takes one back, Escape empties it, Enter
// answers. A click elsewhere in the frame, or on a node that is no candidate,
// only repeats the question. Nothing on the picture marks a candidate or an
// answer before it is given.
//
// Every answer is judged at once from the operation's timeline: the verdict
// (with the rule that decides) goes to the strip and to the step log, where
// the question, the answer and the verdict are lines of their own. The last answer of a step asks the window for the step (the
// `step` callback), and the strip then shows the verdict and the step's
// sentence. The operation's end adds the score ("Верно 5 из 7.") to the strip
// and the score per kind to the log. Answers are kept per step: a step taken
// back takes its answers back and its questions are asked again. Each kind
// can be switched off (SetKindOn; remembered in the settings, all on by
// default).
//
// The marks (the chosen root, the focus box) are painted over the frame by
// the window's frame overlay; the picture itself is the engine's.
class PracticeMode : public QObject {
    Q_OBJECT
public:
    // dialog: the main window, who owns this object. view: the picture in
    // its frame. narration: the strip and the log. step: takes one step as
    // ">>" would (nothing while Auto runs: its next tick steps).
    PracticeMode(CDialog* dialog, HeapView* view, StepNarration* narration,
                 std::function<void()> step);
    ~PracticeMode() override;

    // Switches the mode, sets the menu item's check mark and says so in the strip.
    void SetOn(bool on);
    bool On() const { return m_on; }
    // Whether questions of `kind` are asked; switching a kind is remembered.
    bool KindOn(Prediction::Kind kind) const;
    void SetKindOn(Prediction::Kind kind, bool on);
    // Opens the settings window (a check box per kind, Prediction::kKinds'
    // order), creating it on first use; null until then.
    void ShowSettings();
    PracticeSettings* Settings() const { return m_settings; }

    // The question waiting for an answer (Kind::None when none waits).
    const Prediction& Pending() const { return m_pending; }
    // The candidate under the focus box (0 when no question waits).
    int FocusedCandidate() const;
    // The roots chosen so far for a pair question.
    const std::vector<int>& Chosen() const { return m_chosen; }
    // The digits typed so far for the shape question.
    QString Typed() const { return m_typed; }
    // Chooses node `id` for the waiting question: answers it, or for the
    // pair question chooses (or takes back) one of the two. A node that is
    // no candidate (or 0) only repeats the question.
    void Answer(int id);
    // Answers the shape question with a number.
    void AnswerNumber(int number);
    // Answers of the current operation so far, and the right ones among them;
    // with a kind, of that kind only.
    int Asked(Prediction::Kind kind = Prediction::Kind::None) const;
    int RightAnswers(Prediction::Kind kind = Prediction::Kind::None) const;
    // The layout the frame's picture was painted from (interior coordinates).
    PictureLayout Layout() const;

    // Asks, judges and scores; verdicts and the score go to the log.
    void Follow(const OperationRun& run, const StepNews& news);
    // Once every feature has followed the event: the score of an operation
    // that just ended goes into the log, after the step's own lines.
    void Settled();
    // The strip's line for the event just followed, given the step's own
    // sentence: the verdict of the answer that took the step, the sentence
    // of a step taken (without the step total while the waiting question
    // withholds it), then the question that waits or the score at the end.
    QString StripLine(const QString& sentence) const;
    // True while the next step has to wait for an answer: ">>" and the
    // timer's ticks then do not step.
    // True while a question waits that the number of steps would answer.
    bool WithholdsTotal() const;
    bool HoldsStep() const { return m_on && m_pending.kind != Prediction::Kind::None; }

signals:
    // A question was asked or dropped without a step being taken: the mode
    // was switched, or a kind switched while a question waited.
    void QuestionChanged();
    // The mode was switched on or off (SetOn), after its first question was
    // asked or the last one dropped.
    void Switched(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Given {
        Prediction prediction;
        std::vector<int> keys; // of the chosen nodes; Shape: the number
        bool right = false;
    };

    // Asks the first question of the run's next step whose kind is not yet
    // answered there (of the kinds switched on); otherwise makes sure none waits.
    void Ask(const OperationRun& run);
    // The questions before the run's next step not yet answered, of the
    // kinds switched on.
    std::vector<Prediction> Asking(const OperationRun& run) const;
    void Drop();
    // Records the answer, says the verdict, then asks the step's next
    // question or takes the step.
    void Judge(const std::vector<int>& answer, std::vector<int> keys);
    bool TypeKey(int key, const QString& text);
    // The chosen root's ring and the focus box over the frame, at the surface's scale.
    void Paint(QPainter& painter, double scale) const;
    void Show(const QString& sentence) const;
    void Stepped(const OperationRun& run, bool finished);

    CDialog* m_dialog;
    QWidget* m_frame;
    StepNarration* m_narration;
    std::function<void()> m_step;
    HeapView* m_view;
    QString m_scoreLine; // for the log once the event has settled
    // What the last event adds to the strip.
    QString m_verdict;
    QString m_score;
    bool m_stepped = false; // the last event took a step
    // The verdict of the answer that asked for the step, until the step is taken.
    QString m_carried;
    const OperationRun* m_run = nullptr;
    bool m_on = false;
    std::set<Prediction::Kind> m_off; // kinds not asked
    Prediction m_pending;
    NodeChooser m_chooser; // the focus box's index is into m_pending.candidates
    std::vector<int> m_chosen;
    QString m_typed;
    // Answers by the step index they were given at (the step they came
    // before), in the order given.
    std::map<int, std::vector<Given>> m_answers;
    QPointer<PracticeSettings> m_settings;
    int m_overlay = 0; // the frame overlay's handle while on
};
