/*
 * Keeps one entry per recorded call and goes back by dropping entries from the end, then restoring
 * whichever is now last.
 */
#include "StepHistory.h"

void StepHistory::Record(const OperationRun& run)
{
    // Step 0 starts a new operation, so the previous one's entries must not stay below it.
    if (run.StepIndex() == 0)
        m_entries.clear();
    m_entries.push_back({HeapSnapshot::Capture(run.Heap()), run.LastRecord(), run.CurrentOperation()});
}

void StepHistory::Back(OperationRun& run, const PictureTarget& target)
{
    if (!CanGoBack())
        return;
    m_entries.pop_back();
    RestoreLast(run, target);
}

void StepHistory::BackToStart(OperationRun& run, const PictureTarget& target)
{
    if (!CanGoBack())
        return;
    m_entries.resize(1);
    RestoreLast(run, target);
}

void StepHistory::RestoreLast(OperationRun& run, const PictureTarget& target)
{
    const Entry& last = m_entries.back();
    last.state.RestoreInto(run.Heap());
    // Entry 0 is the start: with four entries left, the run resumes at step 3.
    run.Resume(last.operation, int(m_entries.size()) - 1, true, last.record);
    run.Redraw(target);
}

std::vector<StepRecord> StepHistory::Records() const
{
    std::vector<StepRecord> records;
    records.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        records.push_back(e.record);
    return records;
}
