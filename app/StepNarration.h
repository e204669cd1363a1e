#pragma once

#include "heap/OperationRun.h"

#include "dialogs/StepLog.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class ElidedLabel;
class QWidget;

// Says what every step did: one sentence in the strip below the frame
// ("Шаг 3 из 9. ..."), and the same sentences, a heading per operation, in
// the step log window, which keeps the newest StepLog::kMaxOperations
// operations since the main window opened.
// The window is created when it is first shown; until then its lines are kept
// here as plain text and handed to it then.
// Every sentence comes from the operation's timeline. The strip has this one
// writer: the window writes it once per event (WriteStrip), after its features
// have followed the event.
class StepNarration {
public:
    // line: the strip's sentence control; owner: the main window, the log's
    // parent; jump: goes to a frame of the current operation (a line of it
    // chosen in the log; lines of earlier operations go nowhere).
    StepNarration(ElidedLabel* line, QWidget* owner, std::function<void(int frame)> jump = {});
    ~StepNarration();

    // Writes the event into the log: an operation's heading and first
    // sentence, a step's sentence (and the result after the last), a
    // refusal, a new heap. The log reads as a transcript: steps taken back
    // get one line saying so ("↶ Назад на 2 шага: ..."), and a step taken
    // again is marked "(снова)".
    // withholdTotal: the number of steps is not said (a question waits that
    // it would answer).
    void Follow(const OperationRun& run, const StepNews& news, bool withholdTotal = false);
    // The strip's own sentence for the event.
    QString Line(const OperationRun& run, const StepNews& news) const;
    // Puts `line` into the strip (not into the log).
    void WriteStrip(const QString& line);
    // What the strip shows after the "…" of a line cut short ("" for nothing).
    void SetStripOverflowNote(const QString& note);

    // Shows a sentence of the window's own (a mode switched on, say) in the
    // strip and the log.
    void Say(const QString& sentence);
    // Adds a line to the log only; `step`: the picture it tells of.
    void LogLine(const QString& line, LoggedStep step = {});
    // Adds a heading to the log only, set off by a blank line from what came before.
    void LogHeading(const QString& heading);
    // Shows the step log window, creating it on first use.
    void ShowLog();
    // The log window: null until ShowLog first created it.
    StepLog* Log() const;

    // The strip's sentence for the run's current frame: "Шаг 3 из 9. ...".
    static QString Numbered(const OperationRun& run);

private:
    ElidedLabel* m_line;
    QWidget* m_owner;
    std::function<void(int frame)> m_jump;
    QPointer<StepLog> m_log;
    // Keeps a line while there is no window.
    void Pend(const QString& line, bool startsOperation, LoggedStep step = {});
    // The current operation's frame `step`, for its log lines.
    LoggedStep Logged(int step) const { return {m_operations, step}; }

    // The log's lines while there is no window, of its newest
    // StepLog::kMaxOperations operations, as the window would keep them
    // (without the note that older ones were dropped: the window adds it).
    QStringList m_pending;
    QList<LoggedStep> m_pendingSteps; // the picture of each
    StepLogWindow m_pendingWindow;
    // The operations started so far: the current one's lines carry its number.
    int m_operations = 0;
    // The current operation's furthest step logged, and the step last logged.
    int m_reached = 0;
    int m_logged = 0;
};
