#include "StepCost.h"

#include "OperationTimeline.h"

StepCounts& StepCounts::operator+=(const StepCounts& other)
{
    comparisons += other.comparisons;
    links += other.links;
    trees = other.trees;
    return *this;
}

StepCounts CountsOf(const StepRecord& record)
{
    StepCounts counts;
    switch (record.kind) {
    case StepRecord::Kind::ScanMove:
        counts.comparisons = 1;
        break;
    case StepRecord::Kind::Link:
        counts.comparisons = 1;
        counts.links = 1;
        break;
    case StepRecord::Kind::Exchange:
        // −∞ is below every key without comparing it. A rising key compared
        // with the parent it passed, and, when this exchange ends the rise
        // below the root, with the new parent that stops it.
        counts.comparisons = record.infinite ? 0 : 1 + (record.finished && record.hasParent ? 1 : 0);
        break;
    case StepRecord::Kind::OrderHolds:
        // The key met a parent that is not above it; at a root it met none.
        counts.comparisons = record.hasParent ? 1 : 0;
        break;
    case StepRecord::Kind::Start:
    case StepRecord::Kind::ScanEnd:
    case StepRecord::Kind::Cut:
    case StepRecord::Kind::Merge:
    case StepRecord::Kind::NoLink:
    case StepRecord::Kind::ScanStart:
        break;
    }
    return counts;
}

StepCounts CountsOf(const TimelineFrame& frame)
{
    StepCounts counts = CountsOf(frame.record);
    counts.trees = int(frame.state.RootDegrees().size() + frame.state.SecondDegrees().size());
    return counts;
}
