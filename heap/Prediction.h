#pragma once

#include "OperationRun.h"
#include "StepRecord.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <vector>

// A choice the running operation is about to make, put as a question to the
// reader. The right answer is read from the operation's timeline (the frame
// that makes the choice), never worked out anew, so equal keys are graded by
// the rule the program follows.
struct Prediction {
    enum class Kind {
        None,       // the next step chooses nothing
        Minimum,    // find-/delete-minimum's scan: which root it ends at
        Pair,       // the next link: which two roots it links
        Top,        // the next link: which of its two roots stays on top
        Merge,      // the merge: of two trees of one degree, which stands first
        Shape,      // at the start: how many trees the heap has at the end (a number)
        NewMinimum, // before delete-minimum's last picture: the minimum after it
        Stop,       // a key is about to rise: at which node's place it will stop
    };
    // Every kind that is asked, in the order the settings list them.
    static constexpr std::array<Kind, 7> kKinds{Kind::Shape,  Kind::Minimum,    Kind::Merge, Kind::Pair,
                                               Kind::Top,    Kind::NewMinimum, Kind::Stop};

    // What the windows leave out while a question of a kind waits: whatever
    // answers it. Every window that could tell reads its own column here, so
    // a new kind or a new window is one row or one column.
    struct Withheld {
        bool binarySum;        // the binary view's column sum: its carries are the links to come
        bool binaryResult;     // the count of both lists together, the result's count and form
        bool stepTotal;        // "из N", "всего шагов": how many steps, so how many links, come
        bool highlightedBlock; // the pseudocode block just run: a branch taken may decide the choice
        bool labels;           // the variables' names on the roots (min, x, y)
        bool costTotals;       // the costs block's totals, Φ at the end, the insertion's links, the amortised cost
    };
    // Indexed by Kind; Withheld{} leaves out nothing. A verdict gives
    // everything back: the table holds only while the question waits.
    //
    // costTotals, per kind: every question asks what is still to come, and
    // the operation's totals tell it.
    //  - Minimum: delete-minimum's links are the trees after the cut less the
    //    trees at the end, so they give away the minimum's degree.
    //  - Pair, Top: the links to come and the trees at the end tell whether
    //    (and how often) the loop links again.
    //  - Merge: the links in all tell which degrees the lists share.
    //  - Shape: the trees at the end (Φ) and the insertion's links (the
    //    trailing ones of n) are the answer itself.
    //  - NewMinimum: the comparisons in all count the links to come, which
    //    keep the smaller key on top.
    //  - Stop: the comparisons in all are the parents the key meets, so they
    //    tell where it stops.
    static constexpr std::array<Withheld, 8> kWithheld{{
        /* None       */ {},
        /* Minimum    */ {false, false, false, false, true, true},
        /* Pair       */ {true, false, true, true, true, true},
        /* Top        */ {true, false, true, false, true, true},
        /* Merge      */ {true, false, false, false, true, true},
        /* Shape      */ {true, true, true, false, true, true},
        /* NewMinimum */ {false, false, false, false, true, true},
        /* Stop       */ {false, false, true, false, true, true},
    }};
    static constexpr const Withheld& WithheldFor(Kind kind) { return kWithheld[std::size_t(kind)]; }

    Kind kind = Kind::None;
    // The node ids the reader may choose, in the picture's order: the main
    // list's roots, then the second list's (Top: the pair; Stop: the rising
    // node and its ancestors, from it upwards). Empty for Shape.
    std::vector<int> candidates;
    // The right answers among them. Pair: the two roots, both to be chosen;
    // Merge: the first of the pair of the smallest degree both lists hold;
    // otherwise one node.
    std::vector<int> right;
    // Minimum, NewMinimum: the minimum's key; Top: the key that stays on top;
    // Merge: the key of the (first) right answer; Stop: the key of the node
    // whose place the rising key reaches; Shape: the number of trees.
    int rightKey = 0;
    // Pair, Top: the record the link will make (keys, ids, tie, degree).
    StepRecord link;
    // Minimum, NewMinimum: another candidate has the same key as the minimum.
    bool tie = false;
    // Merge: the first of the pair is the second list's tree; the pair's degree.
    bool secondFirst = true;
    int degree = 0;
    // Shape: the node count at the operation's end.
    int nodes = 0;

    bool IsCandidate(int id) const;
    // One node (Minimum, Top, Merge, NewMinimum, Stop), both nodes in any
    // order (Pair), or the number (Shape): the answer is right.
    bool IsRight(const std::vector<int>& answer) const;
    bool IsRight(int id) const { return IsRight(std::vector<int>{id}); }
    // How many nodes an answer takes (2 for Pair, 0 for Shape, else 1).
    int Choices() const;
};

// The questions asked before the run's next step, in the order they are asked:
// - Shape at the start of insert, delete-minimum and union;
// - Minimum at the start of find-minimum and delete-minimum with two roots or more;
// - Stop at the start of decrease-key or delete of a node that is no root;
// - Merge before a merge that meets two trees of one degree;
// - Pair, then Top, before every step that links two roots;
// - NewMinimum at the first frame after delete-minimum's cut, with two roots
//   or more: the old minimum has left the picture, and links keep the smaller
//   key on top, so the minimum is already among the roots. A cut that ends
//   the operation leaves no step to ask before.
// Empty when no operation runs or its last step was taken.
std::vector<Prediction> Questions(const OperationRun& run);
// The first of them (Kind::None when there is none).
Prediction PredictNext(const OperationRun& run);

// The node `id` in either list (the second list's roots are candidates too);
// null when neither holds it.
const HeapNode* NodeInLists(const CVisualVorant& heap, int id);

// True when the record ends a rise: decrease-key's last step, or the
// exchange that lifts a delete's mark into the root list.
bool RiseEnded(const StepRecord& record);

// The practice mode's sentences. Looked up with tr() in the context
// "Practice"; the source texts are Russian.
class PracticeText {
    Q_DECLARE_TR_FUNCTIONS(Practice)

public:
    // The question ("" for None). Top names the pair's keys; Shape shows
    // the digits typed so far.
    static QString Question(const Prediction& prediction, const QString& typed = {});
    // The reader's answer for the log: "Ответ: 3 и 5." (keys: the chosen
    // nodes' keys; Shape: the number typed).
    static QString Answer(const Prediction& prediction, const std::vector<int>& keys);
    // The verdict on an answer, with the rule that decides: "Верно: ..." or
    // "Нет: ...". keys: the keys of the chosen nodes (Shape: the number typed).
    static QString Verdict(const Prediction& prediction, const std::vector<int>& keys, bool right);
    // "Верно 5 из 7."
    static QString Score(int right, int asked);
    // The kind's name in the settings and the log's score ("Минимум").
    static QString KindName(Prediction::Kind kind);
    // "Минимум: 1 из 2" for the log's score per kind.
    static QString KindScore(Prediction::Kind kind, int right, int asked);
    // The mode switched on or off.
    static QString Switched(bool on);
    // After the "…" of a strip's line cut short: the step log has it whole.
    static QString SeeLog();
};
