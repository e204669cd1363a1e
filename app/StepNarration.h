#pragma once

#include "StepObserver.h"

#include "dialogs/StepLog.h"

#include <QPointer>

class ElidedLabel;
class QWidget;

// Says what every step did: one sentence in the strip below the frame
// ("Шаг 3 из 9. ..."), and the same sentences, a heading per operation, in
// the step log window, which collects everything since the main window opened.
class StepNarration : public StepObserver {
public:
    // line: the strip's sentence control; owner: the main window, the log's parent.
    StepNarration(ElidedLabel* line, QWidget* owner);
    ~StepNarration() override;

    void OperationStarted(const OperationRun& run) override;
    void OperationRefused(Operation operation, OperationRun::Outcome outcome) override;
    void Stepped(const OperationRun& run, bool finished) override;
    void SteppedBack(const OperationRun& run) override;
    void HeapReplaced(const CVisualVorant& heap) override;

    // Shows a sentence of the window's own (a mode switched on, say) in the
    // strip and the log.
    void Say(const QString& sentence);
    // Shows the step log window, creating it on first use.
    void ShowLog();
    // The log, which exists from the first sentence on.
    StepLog* Log() const;
    // The steps of the current operation, known when it starts.
    int Total() const { return m_total; }

    // The strip's sentence for the run's last call: "Шаг 3 из 9. ...".
    QString Numbered(const OperationRun& run) const;
    // Shows a sentence in the strip; in the log too when `toLog`.
    void Show(const QString& sentence, bool toLog = true);

private:

    ElidedLabel* m_line;
    QWidget* m_owner;
    QPointer<StepLog> m_log;
    int m_total = 0;
};
