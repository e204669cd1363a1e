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

QString StepNarration::Numbered(const OperationRun& run)
{
    return run.Timeline().Sentence(run.StepIndex());
}

void StepNarration::WriteStrip(const QString& line)
{
    m_line->setText(line);
}

void StepNarration::LogLine(const QString& line)
{
    if (m_log)
        m_log->AddLine(line);
}

void StepNarration::Say(const QString& sentence)
{
    WriteStrip(sentence);
    LogLine(sentence);
}

QString StepNarration::Line(const OperationRun& run, const StepNews& news) const
{
    switch (news.event) {
    case StepNews::Event::Refused: return Narrator::Refusal(news.outcome);
    case StepNews::Event::HeapReplaced: return Narrator::Hint();
    case StepNews::Event::Started:
    case StepNews::Event::Stepped:
    case StepNews::Event::SteppedBack: break;
    }
    return Numbered(run);
}

void StepNarration::Follow(const OperationRun& run, const StepNews& news)
{
    if (!m_log)
        return;
    switch (news.event) {
    case StepNews::Event::Started:
        m_log->AddHeading(run.Timeline().Heading());
        m_log->AddLine(Numbered(run));
        break;
    case StepNews::Event::Refused:
        m_log->AddHeading(Narrator::OperationName(news.refused));
        m_log->AddLine(Narrator::Refusal(news.outcome));
        break;
    case StepNews::Event::Stepped:
        m_log->AddLine(Numbered(run));
        if (news.finished)
            m_log->AddLine(run.Timeline().Result());
        break;
    case StepNews::Event::SteppedBack:
        m_log->AddLine(Numbered(run));
        break;
    case StepNews::Event::HeapReplaced:
        m_log->AddHeading(Narrator::NewHeap(Narrator::Keys(run.Heap().m_head)));
        break;
    }
}

void StepNarration::ShowLog()
{
    if (!m_log)
        m_log = new StepLog(m_owner);
    m_log->show();
    m_log->raise();
    m_log->activateWindow();
}
