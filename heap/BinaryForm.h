#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

class HeapSnapshot;
class OperationTimeline;

// A heap of n nodes has one tree of degree k for every 1 in n's binary form,
// and no other tree. This is the one place that writes that form and the
// sentence that reads it, for the algorithm window's binary view and for the
// practice mode's explanations.
class BinaryForm {
    Q_DECLARE_TR_FUNCTIONS(BinaryForm)

public:
    // n in binary, most significant digit first; "0" for 0.
    static QString Digits(int count);
    // The degrees of the trees a heap of `count` nodes has, largest first.
    static std::vector<int> Degrees(int count);
    // "13 = 1101: деревья степеней 3, 2 и 0" in the interface's language.
    static QString Describe(int count);
    // A list "3, 2 и 0" of numbers, joined as a sentence joins them.
    static QString JoinNumbers(const std::vector<int>& numbers);

    // The addition of two node counts written in columns, as the link loop
    // performs it: linking two trees of degree k is column k's 1 + 1, and the
    // tree of degree k + 1 it makes is the carry written above column k + 1.
    struct ColumnSum {
        int first = 0;
        int second = 0;
        std::vector<int> linked; // the degrees linked so far, in the order linked
        QString firstNote;       // what the first addend counts ("7 — H")
        QString secondNote;      // what the second counts ("7 — H′")
    };
    // The rows of `sum`, top to bottom: the columns' degrees, the carries of
    // the links made so far, the first addend, "+" and the second, a rule,
    // and the result first + second. Each row is a block of columns of equal
    // width, right-aligned, then three spaces and the row's note (none on the
    // rule). Addends are written without leading zeros.
    static QStringList SumRows(const ColumnSum& sum);
    // The width of the rows' block of columns (the "+ " included).
    static int SumBlockWidth(const ColumnSum& sum);

    // What the algorithm window's binary view shows for one picture.
    struct View {
        QString count;     // Describe() of the nodes in both lists
        QStringList roots; // the main list's roots' degrees; the second list's when it has any
        bool hasSum = false;
        ColumnSum sum;
        // The count, the roots and, when there is one and `withSum`, an
        // empty line and the sum's rows.
        QStringList Lines(bool withSum) const;
    };
    // The lists as they stand in `state`, no sum: with no operation, and for
    // find-minimum and decrease-key.
    static View Of(const HeapSnapshot& state);
    // Frame `step` of `timeline`. Insert and union add the two lists' counts
    // from the first picture on; delete-minimum (and a delete, which ends as
    // one) from its cut on adds the rest of the heap and the removed root's
    // 2^k − 1 children. The carries are the Link records of the frames after
    // the sum's first one up to `step`.
    static View At(const OperationTimeline& timeline, int step);
};
