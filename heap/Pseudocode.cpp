/*
 * Keeps the pseudocode of the heap operations as constant arrays of tagged lines and tells which
 * lines a recorded step carries out. Shared passages such as the scan and the link loop are
 * written once and joined into the listings, which kListings ties to their operations. Parts turns
 * a step record into tags, and Block looks for those tags in the operation's listing, so the tags
 * are the sole tie between a step and its lines. The texts stay untranslated in the arrays until
 * Text is called.
 */
#include "Pseudocode.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

using Part = Pseudocode::Part;
using Line = Pseudocode::Line;

// Each text is written out at its line, so lupdate finds it.
constexpr Line L(Part part, int indent, const char* text)
{
    return Line{part, indent, text};
}

// Arrays of lines joined into one listing.
template <std::size_t... N>
constexpr auto Join(const std::array<Line, N>&... parts)
{
    // The size is the sum of the parts' sizes: the merge and link listing takes 3 + 2 + 4 + 3 = 12
    // lines. The comma fold below runs from left to right, so `at` has moved past one part before
    // the next is copied.
    std::array<Line, (N + ...)> joined{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), joined.begin() + std::ptrdiff_t(at)), at += N), ...);
    // Returned by value with the lines copied in, so parts passed as temporaries are not needed
    // afterwards.
    return joined;
}

// The scan for the minimum root as MinScanStep runs it: the outline moves on
// root by root, the fill only to a strictly smaller key.
constexpr auto kScan = std::to_array<Line>({
    L(Part::ScanStart, 1, QT_TRANSLATE_NOOP("Pseudocode", "min ← первый корень; x ← min")),
    L(Part::ScanLoop, 1, QT_TRANSLATE_NOOP("Pseudocode", "пока за x есть корень:")),
    L(Part::ScanNext, 2, QT_TRANSLATE_NOOP("Pseudocode", "x ← следующий корень")),
    L(Part::ScanCompare, 2,
      QT_TRANSLATE_NOOP("Pseudocode", "если ключ(x) < ключ(min):   ▷ строго меньше: из равных остаётся первый")),
    L(Part::ScanNewMin, 3, QT_TRANSLATE_NOOP("Pseudocode", "min ← x")),
});

// The merge of the second list into the main one and the cursor's start.
constexpr auto kMerge = std::to_array<Line>({
    L(Part::Merge, 1, QT_TRANSLATE_NOOP("Pseudocode", "слить H′ с H по возрастанию степеней:")),
    L(Part::Merge, 2, QT_TRANSLATE_NOOP("Pseudocode", "дерево из H′ встаёт перед деревом из H той же степени")),
    L(Part::CursorReset, 1, QT_TRANSLATE_NOOP("Pseudocode", "x ← первый корень")),
});

// One link at the cursor as LinkStep runs it.
constexpr auto kLink = std::to_array<Line>({
    L(Part::LinkPair, 2, QT_TRANSLATE_NOOP("Pseudocode", "y ← next(x)")),
    L(Part::LinkLess, 2,
      QT_TRANSLATE_NOOP("Pseudocode", "если ключ(x) < ключ(y): y становится самым левым ребёнком x")),
    L(Part::LinkElse, 2, QT_TRANSLATE_NOOP("Pseudocode", "иначе: x становится самым левым ребёнком y; x ← y")),
    L(Part::LinkElse, 3, QT_TRANSLATE_NOOP("Pseudocode", "▷ при равных ключах сверху y — дерево ближе к концу")),
});

// The merge and the link loop as MergeRootLists and LinkStep run them.
constexpr auto kMergeAndLink = Join(
    kMerge,
    std::to_array<Line>({
        L(Part::LinkLoop, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "пока от x дальше есть два соседних корня одной степени:")),
        L(Part::LinkMove, 2, QT_TRANSLATE_NOOP("Pseudocode", "пока степень(x) ≠ степень(next(x)): x ← next(x)")),
    }),
    kLink,
    std::to_array<Line>({
        L(Part::LinkSkip, 2, QT_TRANSLATE_NOOP("Pseudocode", "если за x идут два дерева степени(x): x ← next(x)")),
        L(Part::LinkSkip, 3,
          QT_TRANSLATE_NOOP("Pseudocode", "▷ из трёх деревьев одной степени связываются второе и третье,")),
        L(Part::LinkSkip, 3,
          QT_TRANSLATE_NOOP("Pseudocode", "▷ иначе перед третьим деревом встало бы дерево большей степени")),
    }));

// Insert's loop: one tree of degree 0 joins a list holding at most one tree
// of each degree, so equal degrees always stand at the cursor, one carry
// after the other, and never three of one degree: the loop without its move
// and its skip.
constexpr auto kMergeAndCarry = Join(
    kMerge,
    std::to_array<Line>({
        L(Part::LinkLoop, 1, QT_TRANSLATE_NOOP("Pseudocode", "пока степень(x) = степень(next(x)):")),
        L(Part::LinkLoop, 2,
          QT_TRANSLATE_NOOP("Pseudocode", "▷ перенос, как при прибавлении 1 к числу узлов в двоичной записи")),
    }),
    kLink);

constexpr auto kFindMin = Join(
    std::to_array<Line>({L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Поиск минимума(H):"))}), kScan,
    std::to_array<Line>({L(Part::ScanEnd, 1, QT_TRANSLATE_NOOP("Pseudocode", "вернуть min"))}));

// The scan's lines are the same as in find-minimum, but ScanEnd has its own text here, which is
// why kScan stops short of that line.
constexpr auto kDeleteMin = Join(
    std::to_array<Line>({L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Удаление минимума(H):"))}), kScan,
    std::to_array<Line>({
        L(Part::ScanEnd, 1, QT_TRANSLATE_NOOP("Pseudocode", "корни просмотрены: min будет удалён")),
        L(Part::CutRemove, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "убрать min из списка корней; снять метки просмотра")),
        L(Part::CutChildren, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "H′ ← дети min от степени 0 вверх   ▷ вторая куча, внизу")),
    }),
    kMergeAndLink);

// This listing has no LinkMove or LinkSkip line, so Block would find nothing for those tags here.
constexpr auto kInsert = Join(
    std::to_array<Line>({
        L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Вставка(H, k):")),
        L(Part::InsertNode, 1, QT_TRANSLATE_NOOP("Pseudocode", "H′ ← куча из одного узла с ключом k   ▷ внизу")),
    }),
    kMergeAndCarry);

// Needs no lines before the merge, because the second heap is already there when the operation
// starts.
constexpr auto kUnion = Join(
    std::to_array<Line>({
        L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Объединение(H, H′):   ▷ H вверху, H′ внизу")),
    }),
    kMergeAndLink);

// The rise of a key towards the root, as decrease-key and delete run it:
// keys change places, the tree keeps its shape.
constexpr auto kDecreaseKey = std::to_array<Line>({
    L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Уменьшение ключа(H, x, k):   ▷ k < ключ(x)")),
    L(Part::KeySet, 1, QT_TRANSLATE_NOOP("Pseudocode", "ключ(x) ← k")),
    L(Part::RiseLoop, 1,
      QT_TRANSLATE_NOOP("Pseudocode", "пока у x есть родитель p и ключ(p) > ключ(x):   ▷ при равных стоп")),
    L(Part::RiseSwap, 2, QT_TRANSLATE_NOOP("Pseudocode", "поменять ключи x и p местами; x ← p")),
    L(Part::RiseEnd, 1, QT_TRANSLATE_NOOP("Pseudocode", "порядок кучи восстановлен")),
});

// The loop line tests only for a parent, unlike decrease-key's, since the mark is smaller than all
// keys and rises to the root. From there the listing goes on as delete-minimum does, with the same
// scan, cut and merge tags.
constexpr auto kDelete = Join(
    std::to_array<Line>({
        L(Part::Header, 0, QT_TRANSLATE_NOOP("Pseudocode", "Удаление узла(H, x):")),
        L(Part::KeyMark, 1, QT_TRANSLATE_NOOP("Pseudocode", "ключ(x) ← −∞   ▷ меньше всех ключей")),
        L(Part::RiseLoop, 1, QT_TRANSLATE_NOOP("Pseudocode", "пока у x есть родитель p:")),
        L(Part::RiseSwap, 2, QT_TRANSLATE_NOOP("Pseudocode", "поменять ключи x и p местами; x ← p")),
        L(Part::RiseEnd, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "−∞ в корне: дальше удаление минимума, как Удаление минимума(H)")),
    }),
    kScan,
    std::to_array<Line>({
        L(Part::ScanEnd, 1, QT_TRANSLATE_NOOP("Pseudocode", "корни просмотрены: min будет удалён")),
        L(Part::CutRemove, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "убрать min из списка корней; снять метки просмотра")),
        L(Part::CutChildren, 1,
          QT_TRANSLATE_NOOP("Pseudocode", "H′ ← дети min от степени 0 вверх   ▷ вторая куча, внизу")),
    }),
    kMergeAndLink);

// One listing per operation that has pseudocode; an operation added later
// gets its own row.
struct Listed {
    Operation operation;
    // A view that does not own its lines: it must point at an array that lives as long as the
    // program, as the constants above do, and not at a temporary result of Join.
    std::span<const Line> lines;
};

// The order of the rows is the order Operations() returns.
const Listed kListings[] = {
    {Operation::FindMin, kFindMin},
    {Operation::DeleteMin, kDeleteMin},
    {Operation::Insert, kInsert},
    {Operation::Union, kUnion},
    {Operation::DecreaseKey, kDecreaseKey},
    {Operation::Delete, kDelete},
};

// Spaces for each indent level: a line at indent 2 starts after 6 spaces.
constexpr int kIndentWidth = 3;

} // namespace

// An operation without a row gives an empty span, and Lines, Block and Outline then return empty
// results. The span refers to static arrays, so a caller may keep it.
std::span<const Pseudocode::Line> Pseudocode::Listing(Operation operation)
{
    for (const Listed& listed : kListings) {
        if (listed.operation == operation)
            return listed.lines;
    }
    return {};
}

std::vector<Operation> Pseudocode::Operations()
{
    std::vector<Operation> operations;
    for (const Listed& listed : kListings)
        operations.push_back(listed.operation);
    return operations;
}

// The indent is put in front after translation, so translated texts need no leading spaces of
// their own.
QString Pseudocode::Text(const Line& line)
{
    return QString(line.indent * kIndentWidth, QLatin1Char(' ')) + tr(line.text);
}

// Gives one string per listing line in the same order, so the indices from Block and Outline can
// be used directly on this list.
QStringList Pseudocode::Lines(Operation operation)
{
    QStringList lines;
    for (const Line& line : Listing(operation))
        lines << Text(line);
    return lines;
}

// The result serves as a set of tags: Block ignores their order, and a tag the listing does not
// contain simply matches no line. A new kind of record needs a case here, or its step marks
// nothing.
std::vector<Pseudocode::Part> Pseudocode::Parts(const StepRecord& record)
{
    switch (record.kind) {
    case StepRecord::Kind::Start:
        switch (record.operation) {
        case Operation::FindMin:
        case Operation::DeleteMin: return {Part::Header, Part::ScanStart};
        case Operation::Insert: return {Part::Header, Part::InsertNode};
        case Operation::Union: return {Part::Header};
        case Operation::DecreaseKey: return {Part::Header, Part::KeySet};
        case Operation::Delete: return {Part::Header, Part::KeyMark};
        }
        // Reached for an operation that has no case above: its start marks just the header.
        return {Part::Header};
    case StepRecord::Kind::ScanMove:
        // The comparison is marked in both cases, as it is made at each move; only a strictly
        // smaller key adds the assignment.
        if (record.newMinimum)
            return {Part::ScanLoop, Part::ScanNext, Part::ScanCompare, Part::ScanNewMin};
        return {Part::ScanLoop, Part::ScanNext, Part::ScanCompare};
    // The loop line is included because its test is what fails when the roots run out.
    case StepRecord::Kind::ScanEnd: return {Part::ScanLoop, Part::ScanEnd};
    case StepRecord::Kind::Cut: return {Part::CutRemove, Part::CutChildren};
    case StepRecord::Kind::Merge: return {Part::Merge, Part::CursorReset};
    // The tags are gathered in the order the loop runs. With movedOn = 2, firstStays false and
    // threeAfter false they are LinkLoop, LinkMove, LinkPair and LinkElse.
    case StepRecord::Kind::Link: {
        std::vector<Part> parts{Part::LinkLoop};
        if (record.movedOn > 0)
            parts.push_back(Part::LinkMove);
        parts.push_back(Part::LinkPair);
        parts.push_back(record.firstStays ? Part::LinkLess : Part::LinkElse);
        if (record.threeAfter)
            parts.push_back(Part::LinkSkip);
        return parts;
    }
    // Only the test is marked: no pair of equal degree was left, so the loop's body did not run.
    case StepRecord::Kind::NoLink: return {Part::LinkLoop};
    case StepRecord::Kind::Exchange:
        // The exchange that leaves the key below no larger parent ends a
        // decrease-key: the loop's test fails, the order holds.
        if (record.finished)
            return {Part::RiseLoop, Part::RiseSwap, Part::RiseEnd};
        return {Part::RiseLoop, Part::RiseSwap};
    case StepRecord::Kind::OrderHolds: return {Part::RiseLoop, Part::RiseEnd};
    // The end of a delete's rise and the start of its scan are one step, so lines from both
    // passages are marked together.
    case StepRecord::Kind::ScanStart: return {Part::RiseLoop, Part::RiseEnd, Part::ScanStart};
    }
    return {};
}

std::vector<int> Pseudocode::Block(const StepRecord& record)
{
    const std::vector<Part> parts = Parts(record);
    const std::span<const Line> lines = Listing(record.operation);
    std::vector<int> block;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::find(parts.begin(), parts.end(), lines[i].part) != parts.end())
            block.push_back(int(i));
    }
    return block;
}

// Keeps the header and the top-level lines and leaves out loop bodies and deeper notes. For
// find-minimum this gives 0, 1, 2 and 6, dropping the three lines inside the scan loop. The
// indices refer to the full listing.
std::vector<int> Pseudocode::Outline(Operation operation)
{
    const std::span<const Line> lines = Listing(operation);
    std::vector<int> outline;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].indent <= 1)
            outline.push_back(int(i));
    }
    return outline;
}
