#pragma once

#include "Operation.h"

#include <QObject>
#include <QString>
#include <vector>

class OperationRun;
struct StepNews;

// One operation that ran to its end, as the cost chart shows it.
struct FinishedOperation {
    Operation operation = Operation::FindMin;
    QString name;        // Narrator::OperationName, in the language of the moment it ended
    int nodes = 0;       // n: the nodes before its start (an insertion's new node left out)
    int comparisons = 0; // its key comparisons (StepCounts), the whole operation
    int links = 0;       // its links
    int treesBefore = 0; // Φ before (OperationTimeline::TreesBefore)
    int treesAfter = 0;  // Φ after: the trees after its last step
    friend bool operator==(const FinishedOperation&, const FinishedOperation&) = default;
};

// The operations of the main window since it opened or since its last new
// heap (Random, own keys, an example start the list afresh), oldest first.
// It follows the run it is made with (its `changed`): an operation enters
// when its finishing step is taken; stepping back into an operation that had
// ended takes it out again, and it enters again when it ends again. Only
// operations that have ended are listed, so nothing here tells what a
// running operation will still do (a practice question cannot be answered
// from it).
class CostSession : public QObject
{
    Q_OBJECT
public:
    explicit CostSession(const OperationRun& run);

    const std::vector<FinishedOperation>& Operations() const { return m_operations; }

signals:
    // The list changed (an operation entered or left, or it was emptied).
    void changed();

private:
    void Follow(const StepNews& news);

    const OperationRun& m_run;
    std::vector<FinishedOperation> m_operations;
    // The last entry is the run's current operation: stepping back from its
    // end takes it out.
    bool m_currentListed = false;
};
