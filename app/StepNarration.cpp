#include "StepNarration.h"

#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/Narrator.h"

StepNarration::StepNarration(ElidedLabel* line, QWidget* owner)
    : m_line(line), m_owner(owner), m_log(new StepLog(owner))
{
}

StepNarration::~StepNarration() = default;

StepLog* StepNarration::Log() const
{
    return m_log;
}

QString StepNarration::Numbered(const OperationRun& run) const
{
    return Narrator::StepPrefix(run.StepIndex(), m_total) + Narrator::Sentence(run.LastRecord());
}

void StepNarration::Show(const QString& sentence, bool toLog)
{
    m_line->setText(sentence);
    if (toLog && m_log)
        m_log->AddLine(sentence);
}

void StepNarration::Say(const QString& sentence)
{
    Show(sentence);
}

void StepNarration::OperationStarted(const OperationRun& run)
{
    m_total = RemainingSteps(run);
    if (m_log) {
        std::vector<int> keys = Narrator::Keys(run.Heap().m_head);
        m_log->AddHeading(Narrator::Heading(run.CurrentOperation(), keys));
    }
    Show(Numbered(run));
}

void StepNarration::OperationRefused(Operation operation, OperationRun::Outcome outcome)
{
    if (m_log)
        m_log->AddHeading(Narrator::OperationName(operation));
    Show(Narrator::Refusal(outcome));
}

void StepNarration::Stepped(const OperationRun& run, bool finished)
{
    Show(Numbered(run));
    if (finished && m_log)
        m_log->AddLine(Narrator::Result(run.CurrentOperation(), run.Heap()));
}

void StepNarration::SteppedBack(const OperationRun& run)
{
    Show(Numbered(run));
}

void StepNarration::HeapReplaced(const CVisualVorant& heap)
{
    if (m_log)
        m_log->AddHeading(Narrator::NewHeap(Narrator::Keys(heap.m_head)));
    Show(Narrator::Hint(), false);
}

void StepNarration::ShowLog()
{
    if (!m_log)
        m_log = new StepLog(m_owner);
    m_log->show();
    m_log->raise();
    m_log->activateWindow();
}
