#pragma once

#include "OperationRun.h"
#include "StepRecord.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

// A choice the running operation is about to make, put as a question to the
// reader: which root the algorithm will pick.
struct Prediction {
    enum class Kind {
        None,    // the next step chooses nothing
        Minimum, // the minimum scan is about to start: which main-list root has the smallest key
        Link,    // the next step links two roots: which one stays on top
        Stop,    // a key is about to rise: at which node's place it will stop
    };

    Kind kind = Kind::None;
    // The node ids the reader may choose, in the main list's order (roots
    // only); Stop: the rising node and its ancestors, from it upwards.
    std::vector<int> candidates;
    // The right answers among them: more than one on equal keys.
    std::vector<int> right;
    // Minimum: the smallest key. Link: the key of the root that stays on top.
    // Stop: the key of the node (at the question) whose place the key reaches.
    int rightKey = 0;
    // Link: the record the next step will make (topId/topKey, belowId/belowKey, tie).
    StepRecord link;

    bool IsCandidate(int id) const;
    bool IsRight(int id) const;
};

// What the running operation chooses next:
// - Minimum right after the start of find-minimum or delete-minimum (before
//   the scan's first step), when the main list has two roots or more; the
//   answer is known for sure only at the scan's end, so that is when it is judged;
// - Link before every step that links two roots (delete-minimum, insert, union);
// - Stop right after the start of decrease-key or delete of a node that is no
//   root: judged when the rise ends (RiseEnded);
// - None otherwise, and when no operation runs.
Prediction PredictNext(const OperationRun& run);

// True when the record ends a rise: decrease-key's last step, or the
// exchange that lifts a delete's mark into the root list.
bool RiseEnded(const StepRecord& record);

// The practice mode's sentences. Looked up with tr() in the context
// "Practice"; the source texts are Russian.
class PracticeText {
    Q_DECLARE_TR_FUNCTIONS(Practice)

public:
    // The question for a prediction ("" for None).
    static QString Question(Prediction::Kind kind);
    // "Верно." for a right answer; otherwise why not:
    // Minimum "Нет: минимум — 3, а не 7."; Link "Нет: 12 больше 9, сверху остаётся 9.";
    // Stop "Нет: ключ остановился на месте узла 4, а не 9."
    static QString Verdict(const Prediction& prediction, int chosenKey, bool right);
    // "Верно 5 из 7."
    static QString Score(int right, int asked);
    // The mode switched on or off.
    static QString Switched(bool on);
};
