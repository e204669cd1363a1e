/*
 * Keeps a list of finished operations in step with an OperationRun by reacting to its change
 * notices. The finishing step appends an entry built from the timeline, and stepping back from the
 * end removes it. m_currentListed ties the last entry to the current operation, so older entries
 * are never popped.
 */
#include "CostSession.h"

#include "Narrator.h"
#include "OperationRun.h"

CostSession::CostSession(const OperationRun& run) : m_run(run)
{
    connect(&run, &OperationRun::changed, this, &CostSession::Follow);
}

void CostSession::Follow(const StepNews& news)
{
    switch (news.event) {
    case StepNews::Event::Refused:
        return;
    case StepNews::Event::HeapReplaced:
        m_currentListed = false;
        if (!m_operations.empty()) {
            m_operations.clear();
            emit changed();
        }
        return;
    case StepNews::Event::Started:
        // A new operation: the one before stays listed whatever happens now.
        m_currentListed = false;
        return;
    case StepNews::Event::SteppedBack:
        if (m_currentListed && m_run.StepIndex() < m_run.Timeline().Total()) {
            m_operations.pop_back();
            m_currentListed = false;
            emit changed();
        }
        return;
    case StepNews::Event::Stepped:
        break;
    }
    // A repeated finish notice must not list the operation twice.
    if (!news.finished || m_currentListed || m_run.Timeline().Empty())
        return;
    const OperationTimeline& timeline = m_run.Timeline();
    const Operation operation = timeline.CurrentOperation();
    const StepCounts totals = timeline.Totals();
    FinishedOperation entry;
    entry.operation = operation;
    entry.name = Narrator::OperationName(operation);
    // Frame 0 of an insertion already holds the new node: inserting into 7 nodes shows 8 there and
    // records 7.
    entry.nodes = timeline.Frame(0).state.NodeCount() - (operation == Operation::Insert ? 1 : 0);
    entry.comparisons = totals.comparisons;
    entry.links = totals.links;
    entry.treesBefore = timeline.TreesBefore();
    entry.treesAfter = totals.trees;
    m_operations.push_back(entry);
    m_currentListed = true;
    emit changed();
}
