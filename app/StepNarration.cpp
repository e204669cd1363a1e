/*
 * Turns each event of an operation into text for two places: the strip's label and the step log.
 * Follow picks the log's headings and lines for an event, while Line only returns the strip's
 * sentence, which reaches the label through WriteStrip. Log text goes straight to the log window
 * if it exists and otherwise into pending lists, which ShowLog hands over when it creates the
 * window. Lines tied to a picture carry an operation number and a step, so a line chosen in the
 * log can be matched to the operation now counted as current.
 */
#include "StepNarration.h"

#include "dialogs/StepLog.h"
#include "framework/ElidedLabel.h"
#include "heap/Narrator.h"

#include <algorithm>

StepNarration::StepNarration(ElidedLabel* line, QWidget* owner, std::function<void(int frame)> jump)
    : m_line(line), m_owner(owner), m_jump(std::move(jump))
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

void StepNarration::SetStripOverflowNote(const QString& note)
{
    m_line->SetOverflowNote(note);
}

void StepNarration::WriteStrip(const QString& line)
{
    m_line->setText(line);
}

void StepNarration::LogLine(const QString& line, LoggedStep step)
{
    if (m_log) {
        m_log->AddLine(line, step);
        return;
    }
    Pend(line, false, step);
}

void StepNarration::LogHeading(const QString& heading)
{
    if (m_log) {
        m_log->AddHeading(heading);
        return;
    }
    if (m_pending.isEmpty()) {
        Pend(heading, true);
    } else {
        // The blank line, not the heading, opens the new operation here, so the separator is
        // counted with the operation it precedes.
        Pend(QString(), true);
        Pend(heading, false);
    }
    const int excess = m_pendingWindow.TakeExcess();
    // Lines and steps are matched by index, so both lists lose the same number of entries from the
    // front.
    m_pending.remove(0, excess);
    m_pendingSteps.remove(0, excess);
}

void StepNarration::Pend(const QString& line, bool startsOperation, LoggedStep step)
{
    m_pending.append(line);
    m_pendingSteps.append(step);
    m_pendingWindow.Appended(startsOperation);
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

void StepNarration::Follow(const OperationRun& run, const StepNews& news, bool withholdTotal)
{
    // A total of -1 stands for a withheld one in the Narrator calls below.
    const int total = withholdTotal ? -1 : run.Timeline().Total();
    const auto numbered = [&] {
        return withholdTotal ? Narrator::StepPrefixWithoutTotal(run.StepIndex()) +
                                   Narrator::Sentence(run.LastRecord())
                             : Numbered(run);
    };
    switch (news.event) {
    case StepNews::Event::Started:
        // Counted before any line is logged, because Logged stamps the current number on each.
        ++m_operations;
        LogHeading(run.Timeline().Heading());
        LogLine(numbered(), Logged(0));
        m_reached = 0;
        m_logged = 0;
        break;
    case StepNews::Event::Refused:
        LogHeading(Narrator::OperationName(news.refused));
        LogLine(Narrator::Refusal(news.outcome));
        break;
    case StepNews::Event::Stepped: {
        // A transcript: a step taken before and taken back is marked when
        // it is taken again.
        const int step = run.StepIndex();
        const OperationTimeline& timeline = run.Timeline();
        if (news.steps > 1)
            LogLine(Narrator::SteppedForward(news.steps, step, timeline.Total()), Logged(step));
        else if (step <= m_reached)
            LogLine(Narrator::StepAgainPrefix(step, total) + Narrator::Sentence(run.LastRecord()), Logged(step));
        else
            LogLine(numbered(), Logged(step));
        // Stepping back leaves this maximum alone. After step 4, going back to 2 logs a return of
        // two steps, and taking step 3 again is marked as repeated because 3 <= 4.
        m_reached = std::max(m_reached, step);
        m_logged = step;
        if (news.finished)
            LogLine(timeline.Result(), Logged(step));
        break;
    }
    case StepNews::Event::SteppedBack: {
        const int step = run.StepIndex();
        LogLine(Narrator::SteppedBack(std::max(m_logged - step, 1), step, total), Logged(step));
        m_logged = step;
        break;
    }
    case StepNews::Event::HeapReplaced:
        LogHeading(Narrator::NewHeap(Narrator::Keys(run.Heap().m_head)));
        break;
    }
}

void StepNarration::ShowLog()
{
    if (!m_log) {
        m_log = new StepLog(m_owner);
        m_log->AddLines(m_pending, m_pendingWindow, m_pendingSteps);
        // Only the current operation's lines go to its pictures.
        QObject::connect(m_log, &StepLog::stepChosen, m_log, [this](int operation, int step) {
            if (operation == m_operations && m_jump)
                m_jump(step);
        });
        // From here LogLine and LogHeading write to the window; emptied lists keep these lines
        // from being handed over twice should the window be destroyed and created again.
        m_pending = QStringList();
        m_pendingSteps.clear();
        m_pendingWindow = StepLogWindow();
    }
    m_log->show();
    m_log->raise();
    m_log->activateWindow();
}
