/*
 * Writes node counts as binary numbers and presents a heap operation as a column addition in text.
 * At starts from what Of says about the frame's state, then looks for the frame where the addition
 * begins, takes both addends from that frame's record and collects the degrees of later Link
 * records as carries. View::Lines turns the result into rows through SumRows. SumRows and
 * SumBlockWidth both size the table with Columns and CellWidth, so they agree on its width.
 */
#include "heap/BinaryForm.h"

#include "heap/HeapSnapshot.h"
#include "heap/OperationTimeline.h"

#include <algorithm>

QString BinaryForm::Digits(int count)
{
    // A negative count is written as 0, in line with Degrees, which finds no trees for it.
    return QString::number(count < 0 ? 0 : count, 2);
}

std::vector<int> BinaryForm::Degrees(int count)
{
    std::vector<int> degrees;
    // Bit 30 is the highest value bit of a 32-bit int. For 13 = 1101 the loop collects 3, 2, 0.
    for (int k = 30; k >= 0; --k)
        if (count > 0 && (count >> k) & 1)
            degrees.push_back(k);
    return degrees;
}

QString BinaryForm::JoinNumbers(const std::vector<int>& numbers)
{
    QString joined;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // The separator goes in front of each number but the first, and the last one gets the word
        // instead of a comma; a single number gets neither.
        if (i > 0)
            joined += i + 1 == numbers.size() ? tr(" и ") : QStringLiteral(", ");
        joined += QString::number(numbers[i]);
    }
    return joined;
}

QString BinaryForm::Describe(int count)
{
    const std::vector<int> degrees = Degrees(count);
    const QString head = QStringLiteral("%1 = %2: ").arg(count < 0 ? 0 : count).arg(Digits(count));
    if (degrees.empty())
        return head + tr("ни одного дерева");
    if (degrees.size() == 1)
        return head + tr("одно дерево степени %1").arg(degrees.front());
    return head + tr("деревья степеней %1").arg(JoinNumbers(degrees));
}

namespace {

// n written with superscript digits: the exponent of 2^k.
QString Superscript(int n)
{
    static const QChar digits[] = {u'⁰', u'¹', u'²', u'³', u'⁴', u'⁵', u'⁶', u'⁷', u'⁸', u'⁹'};
    QString text;
    for (const QChar c : QString::number(n))
        text += c.isDigit() ? digits[c.digitValue()] : c;
    return text;
}

// Columns of the sum: enough for the widest number written and every carry.
int Columns(const BinaryForm::ColumnSum& sum)
{
    int columns = 1;
    for (int n : {sum.first, sum.second, sum.first + sum.second})
        columns = std::max(columns, int(BinaryForm::Digits(n).size()));
    // Linking degree k puts a carry in column k + 1, and columns count from 0, so k + 2 of them
    // are needed. SumRows relies on this when it indexes its carry flags.
    for (int degree : sum.linked)
        columns = std::max(columns, degree + 2);
    return columns;
}

// A column is as wide as its widest degree number and one space.
int CellWidth(int columns)
{
    // The highest degree is columns - 1: with 11 columns that is 10, two digits, so cells are 3
    // wide.
    return int(QString::number(columns - 1).size()) + 1;
}

constexpr int kPrefix = 2; // "+ " before the second addend
const QString kNoteGap = QStringLiteral("   ");

} // namespace

int BinaryForm::SumBlockWidth(const ColumnSum& sum)
{
    const int columns = Columns(sum);
    // For 7 + 1 = 8 there are 4 columns of width 2, so the block is 2 + 4 * 2 = 10 characters.
    return kPrefix + columns * CellWidth(columns);
}

QStringList BinaryForm::SumRows(const ColumnSum& sum)
{
    const int columns = Columns(sum);
    const int cell = CellWidth(columns);
    // One row: `prefix`, then for each column from the highest degree down
    // the text at(k), right-aligned in its cell.
    const auto row = [&](const QString& prefix, const auto& at, const QString& note) {
        QString text = prefix;
        // An empty text still fills its cell with blanks, which keeps the columns below each
        // other.
        for (int k = columns - 1; k >= 0; --k)
            text += at(k).rightJustified(cell);
        return note.isEmpty() ? text : text + kNoteGap + note;
    };
    const auto digit = [](int n) {
        const int digits = int(Digits(n).size());
        // The inner lambda outlives this call, so it captures by value. Columns beyond the
        // number's own digits stay blank, while 0 has one digit and shows as "0".
        return [n, digits](int k) {
            return k < digits ? QString::number((n >> k) & 1) : QString();
        };
    };
    std::vector<bool> carried(std::size_t(columns), false);
    // For 7 + 1 the links of degrees 0, 1 and 2 mark columns 1, 2 and 3.
    for (int degree : sum.linked)
        carried[std::size_t(degree + 1)] = true;

    QStringList rows;
    rows << row(QStringLiteral("  "), [](int k) { return QString::number(k); }, tr("степени"));
    rows << row(QStringLiteral("  "),
                [&](int k) { return carried[std::size_t(k)] ? QStringLiteral("1") : QString(); },
                tr("переносы = связывания: %1").arg(sum.linked.size()));
    rows << row(QStringLiteral("  "), digit(sum.first), sum.firstNote);
    rows << row(QStringLiteral("+ "), digit(sum.second), sum.secondNote);
    rows << QString(kPrefix + columns * cell, QChar(u'─'));
    rows << row(QStringLiteral("  "), digit(sum.first + sum.second), QString::number(sum.first + sum.second));
    return rows;
}

namespace {

QString RootsLine(const QString& list, const std::vector<int>& degrees)
{
    // No roots, one root and several are separate sentences, since the wording differs in number
    // and JoinNumbers is needed only for a list.
    if (degrees.empty())
        return BinaryForm::tr("%1: корней нет").arg(list);
    if (degrees.size() == 1)
        return BinaryForm::tr("%1: один корень, степени %2").arg(list).arg(degrees.front());
    return BinaryForm::tr("%1: корни степеней %2").arg(list, BinaryForm::JoinNumbers(degrees));
}

} // namespace

BinaryForm::View BinaryForm::Of(const HeapSnapshot& state)
{
    View view;
    view.count = Describe(state.NodeCount());
    view.roots << RootsLine(QStringLiteral("H"), state.RootDegrees());
    const std::vector<int> second = state.SecondDegrees();
    if (!second.empty())
        view.roots << RootsLine(QStringLiteral("H′"), second);
    return view;
}

BinaryForm::View BinaryForm::At(const OperationTimeline& timeline, int step)
{
    View view = Of(timeline.Frame(step).state);
    const Operation operation = timeline.CurrentOperation();
    // Stays -1 when there is no sum to show: for the other operations, and for a deletion whose
    // cut has not been reached by this step.
    int from = -1;
    if (operation == Operation::Insert || operation == Operation::Union) {
        from = 0;
    } else if (operation == Operation::DeleteMin || operation == Operation::Delete) {
        // The search stops at the first Cut and never looks past `step`, so the sum doesn't appear
        // ahead of the picture.
        for (int i = 1; i <= step && from < 0; ++i)
            if (timeline.Frame(i).record.kind == StepRecord::Kind::Cut)
                from = i;
    }
    if (from < 0)
        return view;
    const StepRecord& start = timeline.Frame(from).record;
    view.hasSum = true;
    // The addends come from the starting frame and stay fixed while the links that follow move
    // trees about.
    view.sum.first = start.mainNodes;
    view.sum.second = start.secondNodes;
    // Only links up to `step` count, so the carries grow as the user advances and shrink again on
    // stepping back.
    for (int i = from + 1; i <= step; ++i) {
        const StepRecord& record = timeline.Frame(i).record;
        if (record.kind == StepRecord::Kind::Link)
            view.sum.linked.push_back(record.degree);
    }
    switch (operation) {
    case Operation::Insert:
        view.sum.firstNote = tr("%1 — H").arg(start.mainNodes);
        view.sum.secondNote = tr("%1 — новый узел").arg(start.secondNodes);
        break;
    case Operation::Union:
        view.sum.firstNote = tr("%1 — H").arg(start.mainNodes);
        view.sum.secondNote = tr("%1 — H′").arg(start.secondNodes);
        break;
    // Only the two deletions get here, as other operations have returned above.
    default:
        view.sum.firstNote = tr("%1 — H без удалённого корня").arg(start.mainNodes);
        // The exponent is the cut record's subtree count: with 3 subtrees and 7 nodes the note
        // begins "7 = 2³ − 1".
        view.sum.secondNote = tr("%1 = 2%2 − 1 — H′, его дети")
                                  .arg(start.secondNodes)
                                  .arg(Superscript(start.subtrees));
        break;
    }
    return view;
}

QStringList BinaryForm::View::Lines(bool withSum) const
{
    QStringList lines;
    lines << count << roots;
    if (hasSum && withSum)
        lines << QString() << SumRows(sum);
    return lines;
}
