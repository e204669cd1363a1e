#pragma once

#include "StepObserver.h"

#include "dialogs/StepLog.h"

#include <QPointer>

class ElidedLabel;
class QWidget;

// Says what every step did: one sentence in the strip below the frame
// ("Шаг 3 из 9. ..."), and the same sentences, a heading per operation, in
// the step log window, which collects everything since the main window opened.
// Every sentence comes from the operation's timeline. The strip has this one
// writer: the window writes it once per event (WriteStrip), after its features
// have followed the event.
class StepNarration : public StepObserver {
public:
    // line: the strip's sentence control; owner: the main window, the log's parent.
    StepNarration(ElidedLabel* line, QWidget* owner);
    ~StepNarration() override;

    // Writes the event into the log: an operation's heading and first
    // sentence, a step's sentence (and the result after the last), a
    // refusal, a new heap.
    void Follow(const OperationRun& run, const StepNews& news) override;
    // The strip's own sentence for the event.
    QString Line(const OperationRun& run, const StepNews& news) const;
    // Puts `line` into the strip (not into the log).
    void WriteStrip(const QString& line);

    // Shows a sentence of the window's own (a mode switched on, say) in the
    // strip and the log.
    void Say(const QString& sentence);
    // Adds a line to the log only.
    void LogLine(const QString& line);
    // Shows the step log window, creating it on first use.
    void ShowLog();
    // The log, which exists from the first sentence on.
    StepLog* Log() const;

    // The strip's sentence for the run's current frame: "Шаг 3 из 9. ...".
    static QString Numbered(const OperationRun& run);

private:
    ElidedLabel* m_line;
    QWidget* m_owner;
    QPointer<StepLog> m_log;
};
