// The words of the step strip and the step log: one sentence per step record
// of every operation, the fixed lines around an operation, the plural forms of
// every sentence with a count in both languages (with and without the Russian
// catalogue), and the strip's width.
#include "heap/HeapNotation.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"

#include "framework/DialogUnits.h"
#include "res/Translations.h"

#include <QFontMetrics>
#include <QTest>
#include <QTranslator>

#include <functional>

// Hands hand-written step records, key lists and small heaps to Narrator and compares the returned
// text word for word; no operation is run. The record sentences come from one table and are also
// measured against the strip's width. Sentences with a count come from CountedSentences, which
// pairs a call with its expected Russian and English forms and is crossed with ten counts and
// three catalogue settings. Installed translations are shared by the whole application, so
// cleanup() removes them after each test row; the other tests expect the built-in Russian. The
// metatype declaration lets a record travel inside a QVariant column.
Q_DECLARE_METATYPE(StepRecord)

namespace {

using Kind = StepRecord::Kind;

// The longest step prefix a heap of 16 nodes can show.
const QString kLongestPrefix = Narrator::StepPrefix(16, 16);

// Whether `text` fits the strip: one line 570 dialog units wide in the dialog font.
bool FitsStrip(const QString& text)
{
    // The same font serves both sides of the comparison: dialog units are derived from it, so the
    // limit and the text's width change together.
    const QFont font = DialogFont();
    return QFontMetrics(font).horizontalAdvance(text) <= DialogUnits(font).ToPixelsX(570);
}

// A catalogue that knows one numerus entry and nothing else.
class OneEntryTranslator : public QTranslator {
public:
    // Ignores the count and returns one form for all numbers, with %n left in place for Qt to fill
    // in.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The source text is compared as well as the context, because the narrator's other strings
        // share that context and must stay untranslated.
        if (QByteArray(context) == "Narrator" && QString::fromUtf8(source) == QStringLiteral("из %n узлов"))
            return QStringLiteral("of %n nodes");
        // A null string makes Qt try the next translator and at last use the source text, which is
        // why the words around the count stay Russian.
        return {};
    }
    // A QTranslator that has loaded no file reports itself empty; the entry here lives in the
    // code, so it has to say otherwise.
    bool isEmpty() const override { return false; }
};

// A heap of n nodes (n < 32): one tree per set bit of n, rooted at -10 times
// its order.
void MakeHeapOf(CVisualVorant& heap, int n)
{
    // For n = 5, binary 101, the notation becomes "0:0 2:-20": one node and a tree of four.
    QStringList trees;
    // Five bits reach 31. A larger n would lose its upper bits and give a heap smaller than asked
    // for.
    for (int bit = 0; bit < 5; ++bit)
        if (n & (1 << bit))
            trees << QStringLiteral("%1:%2").arg(bit).arg(-10 * bit);
    heap.ReplaceList(heap.m_head, MakeList(heap, trees.join(QLatin1Char(' '))));
}

// A sentence that counts something, as each language spells it: %1 stands
// for the counted words, which take one of the forms (with %n for the count).
struct Counted {
    // Goes into the row's name together with the count and the catalogue.
    const char* name;
    // Calls the narrator for a given count. Where a sentence goes on with keys or a minimum, the
    // function cuts it off before them, so the expected text needs the counted part alone.
    std::function<QString(int)> say;
    const char* russian;
    // Indexed by the form number that stands beside each count in countsInEveryLanguage_data(), so
    // the order matters.
    QStringList russianForms; // one, few, many
    const char* english;
    // Index 0 is used for exactly 1, index 1 for all other counts.
    QStringList englishForms; // one, other
    // The whole sentence for a count of exactly 1 where it is worded apart
    // ("его единственное поддерево"), in Russian and English; null otherwise.
    const char* russianOnly = nullptr;
    // Read whenever russianOnly is set, so the two must be given together.
    const char* englishOnly = nullptr;
};

// Called by the data function to build the expected texts and again by the test, which picks its
// entry by index. The list must therefore come out in the same order on each call.
std::vector<Counted> CountedSentences()
{
    return {
        {"insert merge",
         [](int n) {
             // mainTrees is the length of the list after the merge and is the number spoken;
             // secondTrees does not appear in the sentence.
             return Narrator::Sentence(
                 {.kind = Kind::Merge, .operation = Operation::Insert, .step = 1, .secondTrees = 1, .mainTrees = n});
         },
         "Новый узел вставлен в список корней как дерево степени 0; теперь в списке %1.",
         {"%n дерево", "%n дерева", "%n деревьев"},
         "The new node joins the root list as a tree of degree 0; the list now has %1.",
         {"%n tree", "%n trees"}},
        {"union merge",
         [](int n) {
             // The same fields as for the insert; the operation alone selects the other wording.
             return Narrator::Sentence(
                 {.kind = Kind::Merge, .operation = Operation::Union, .step = 1, .secondTrees = 1, .mainTrees = n});
         },
         "Списки корней слиты по возрастанию степеней; теперь в списке %1.",
         {"%n дерево", "%n дерева", "%n деревьев"},
         "The root lists are merged in order of increasing degree; the list now has %1.",
         {"%n tree", "%n trees"}},
        {"delete cut",
         [](int n) {
             // A count of 1 takes the separate sentences at the end of this entry, so the first
             // Russian form is met only at 21: "21 поддерево образует".
             return Narrator::Sentence(
                 {.kind = Kind::Cut, .operation = Operation::DeleteMin, .step = 4, .key = 7, .subtrees = n});
         },
         "Корень 7 — минимум кучи; он удалён, его %1 вторую кучу (внизу).",
         {"%n поддерево образует", "%n поддерева образуют", "%n поддеревьев образуют"},
         "Root 7, the minimum of the heap, is cut; its %1 the second heap (below).",
         {"%n subtree forms", "%n subtrees form"},
         "Корень 7 — минимум кучи; он удалён, его единственное поддерево образует вторую кучу (внизу).",
         "Root 7, the minimum of the heap, is cut; its only subtree forms the second heap (below)."},
        // The heap above counts n nodes, the one below always 1.
        {"union start",
         [](int n) {
             // After "из" Russian has one ending for 1 and 21 and another for the rest, so the few
             // and many forms are equal here.
             return Narrator::Sentence({.kind = Kind::Start, .operation = Operation::Union, .mainNodes = n,
                                        .secondNodes = 1});
         },
         "Объединение: вверху куча %1, внизу — куча из 1 узла; их списки корней будут слиты, а деревья одинаковой "
         "степени связаны.",
         {"из %n узла", "из %n узлов", "из %n узлов"},
         "Union: a heap %1 above, a heap of 1 node below; their root lists will be merged and trees of equal degree "
         "linked.",
         {"of %n node", "of %n nodes"}},
        {"new heap", [](int n) { return Narrator::NewHeap(std::vector<int>(std::size_t(n), 5)).section(u':', 0, 0); },
         "Новая куча %1", {"из %n узла", "из %n узлов", "из %n узлов"}, "New heap %1", {"of %n node", "of %n nodes"}},
        {"result",
         [](int n) {
             // The result line counts the nodes of a real heap, so one of n nodes has to be built;
             // cutting at the first comma drops the minimum.
             CVisualVorant heap;
             MakeHeapOf(heap, n);
             return Narrator::Result(Operation::DeleteMin, heap).section(u',', 0, 0);
         },
         "Итог: в куче %1", {"%n узел", "%n узла", "%n узлов"}, "Result: the heap has %1",
         {"%n node", "%n nodes"}},
    };
}

} // namespace

class TestNarrator : public QObject {
    Q_OBJECT

private:
    // One row per record kind and variant; every sentence also has to fit the strip.
    static void AddRow(const char* name, const StepRecord& record, const QString& sentence)
    {
        // The column is declared as QVariant, so the record is wrapped here and unwrapped again in
        // sentences().
        QTest::newRow(name) << QVariant::fromValue(record) << sentence;
    }

private slots:
    void sentences_data()
    {
        // Must stay a QVariant as long as AddRow() streams one: QTest requires the streamed type
        // to match the column's.
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("sentence");

        const auto F = Operation::FindMin;
        const auto D = Operation::DeleteMin;
        const auto I = Operation::Insert;
        const auto U = Operation::Union;

        // Find-minimum.
        AddRow("find start", {.kind = Kind::Start, .operation = F, .hasNode = true, .key = 40},
               "Поиск минимума: корни просматриваются слева направо; первый корень 40 — пока минимум.");
        // Without hasNode the record describes an empty heap. The key cannot tell, since 0 is an
        // ordinary key.
        AddRow("find start empty", {.kind = Kind::Start, .operation = F},
               "Поиск минимума: куча пуста, просматривать нечего.");
        // minKey is the minimum before this move: 12 is compared with 40 and then takes its place.
        AddRow("find scan new minimum",
               {.kind = Kind::ScanMove, .operation = F, .step = 1, .key = 12, .minKey = 40, .newMinimum = true},
               "Поиск минимума: корень 12 меньше текущего минимума 40 — теперь минимум 12.");
        AddRow("find scan same minimum",
               {.kind = Kind::ScanMove, .operation = F, .step = 2, .key = 42, .minKey = -21},
               "Корень 42 не меньше минимума -21: минимум не меняется.");
        // Only a strictly smaller key replaces the minimum, so of equal roots the one found first
        // stays.
        AddRow("find scan equal key", {.kind = Kind::ScanMove, .operation = F, .step = 2, .key = 7, .minKey = 7},
               "Корень 7 не меньше минимума 7: минимум не меняется.");
        // For a search the end of the scan is the end of the operation, so the record is also
        // marked finished.
        AddRow("find scan end",
               {.kind = Kind::ScanEnd, .operation = F, .step = 3, .finished = true, .hasNode = true, .key = -63},
               "Все корни просмотрены: минимум кучи -63; поиск завершён.");
        // With neither a node nor a key, the sentence reports that there is no minimum instead of
        // naming one.
        AddRow("find scan end empty", {.kind = Kind::ScanEnd, .operation = F, .step = 1, .finished = true},
               "Куча пуста: минимума нет; поиск завершён.");

        // Delete-minimum.
        AddRow("delete start", {.kind = Kind::Start, .operation = D, .hasNode = true, .key = -5},
               "Удаление минимума: сначала ищется минимальный корень; первый корень -5 — пока минимум.");
        AddRow("delete scan new minimum",
               {.kind = Kind::ScanMove, .operation = D, .step = 1, .key = -63, .minKey = -5, .newMinimum = true},
               "Поиск минимума: корень -63 меньше текущего минимума -5 — теперь минимум -63.");
        AddRow("delete scan same minimum", {.kind = Kind::ScanMove, .operation = D, .step = 2, .key = 8, .minKey = -63},
               "Корень 8 не меньше минимума -63: минимум не меняется.");
        // The same kind of record as at the end of a search, but not finished: the wording
        // announces the cut that follows.
        AddRow("delete scan end", {.kind = Kind::ScanEnd, .operation = D, .step = 3, .hasNode = true, .key = -63},
               "Все корни просмотрены: минимум -63; этот корень будет удалён.");
        // A root without children leaves no second heap to merge, so this cut finishes the
        // deletion.
        AddRow("delete cut 0 subtrees",
               {.kind = Kind::Cut, .operation = D, .step = 4, .finished = true, .key = -63, .subtrees = 0},
               "Корень -63 — минимум кучи; он удалён, поддеревьев у него не было: удаление завершено.");
        // A single subtree has its own wording without a number; counting begins with 2.
        AddRow("delete cut 1 subtree", {.kind = Kind::Cut, .operation = D, .step = 4, .key = -63, .subtrees = 1},
               "Корень -63 — минимум кучи; он удалён, его единственное поддерево образует вторую кучу (внизу).");
        AddRow("delete cut 2 subtrees", {.kind = Kind::Cut, .operation = D, .step = 4, .key = -63, .subtrees = 2},
               "Корень -63 — минимум кучи; он удалён, его 2 поддерева образуют вторую кучу (внизу).");
        AddRow("delete cut 3 subtrees", {.kind = Kind::Cut, .operation = D, .step = 4, .key = 0, .subtrees = 3},
               "Корень 0 — минимум кучи; он удалён, его 3 поддерева образуют вторую кучу (внизу).");
        // Four is the most a cut can leave: in a heap of 16 nodes the highest tree has degree 4.
        // The key -99 is also among the widest.
        AddRow("delete cut 4 subtrees", {.kind = Kind::Cut, .operation = D, .step = 4, .key = -99, .subtrees = 4},
               "Корень -99 — минимум кучи; он удалён, его 4 поддерева образуют вторую кучу (внизу).");
        AddRow("delete merge", {.kind = Kind::Merge, .operation = D, .step = 5, .secondTrees = 2, .mainTrees = 5},
               "Списки корней слиты по возрастанию степеней; теперь в списке 5 деревьев.");
        // The result when the cut root was the only one and had a single child: the main list was
        // empty, and the one subtree becomes all of it.
        AddRow("delete merge one tree", {.kind = Kind::Merge, .operation = D, .step = 5, .secondTrees = 1, .mainTrees = 1},
               "Списки корней слиты по возрастанию степеней; теперь в списке 1 дерево.");
        // The record holds the degree of the two trees before the link; the sentence names the
        // result, one higher: 1 becomes 2.
        AddRow("delete link",
               {.kind = Kind::Link, .operation = D, .step = 6, .degree = 1, .topKey = 9, .belowKey = 12},
               "Связывание, меньший ключ сверху: 12 — самый левый ребёнок 9; получилось дерево степени 2.");
        // Equal keys cannot tell the two roots apart, so the sentence names the key once and says
        // which side ends on top.
        AddRow("delete link tie",
               {.kind = Kind::Link, .operation = D, .step = 6, .degree = 0, .topKey = 9, .belowKey = 9, .tie = true},
               "Связывание при равных ключах 9: сверху правое, левое — его самый левый ребёнок; получилось дерево "
               "степени 1.");
        // A last link does not name the new degree; the closing words take its place.
        AddRow("delete link finishing",
               {.kind = Kind::Link, .operation = D, .step = 7, .finished = true, .degree = 2, .topKey = -8, .belowKey = 30},
               "Связывание, меньший ключ сверху: 30 — самый левый ребёнок -8; одинаковых степеней больше нет — "
               "удаление завершено.");
        AddRow("delete link tie finishing",
               {.kind = Kind::Link, .operation = D, .step = 7, .finished = true, .degree = 3, .topKey = -99,
                .belowKey = -99, .tie = true},
               "Связывание при равных ключах -99: сверху правое, левое — его самый левый ребёнок; одинаковых "
               "степеней больше нет — удаление завершено.");
        // Reached when the merged list has no equal neighbours, so a merge is still followed by a
        // step that ends the operation.
        AddRow("delete no link", {.kind = Kind::NoLink, .operation = D, .step = 6, .finished = true},
               "Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; удаление завершено.");

        // Insert.
        AddRow("insert start", {.kind = Kind::Start, .operation = I, .key = 17},
               "Вставка ключа 17: новый узел — куча из одного узла (внизу), она будет объединена с кучей.");
        // A new node is always a tree of degree 0, so the insert has its own merge sentence, while
        // delete and union share one.
        AddRow("insert merge", {.kind = Kind::Merge, .operation = I, .step = 1, .secondTrees = 1, .mainTrees = 3},
               "Новый узел вставлен в список корней как дерево степени 0; теперь в списке 3 дерева.");
        AddRow("insert link", {.kind = Kind::Link, .operation = I, .step = 2, .degree = 0, .topKey = -4, .belowKey = 17},
               "Связывание, меньший ключ сверху: 17 — самый левый ребёнок -4; получилось дерево степени 1.");
        AddRow("insert link finishing",
               {.kind = Kind::Link, .operation = I, .step = 3, .finished = true, .degree = 1, .topKey = -4, .belowKey = 5},
               "Связывание, меньший ключ сверху: 5 — самый левый ребёнок -4; одинаковых степеней больше нет — "
               "вставка завершена.");
        AddRow("insert no link", {.kind = Kind::NoLink, .operation = I, .step = 2, .finished = true},
               "Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; вставка завершена.");

        // Union.
        AddRow("union start", {.kind = Kind::Start, .operation = U, .mainNodes = 6, .secondNodes = 4},
               "Объединение: вверху куча из 6 узлов, внизу — куча из 4 узлов; их списки корней будут слиты, а "
               "деревья одинаковой степени связаны.");
        // 15 and 1 nodes fill the heap to its limit of 16; the 1 also checks the singular after
        // "из".
        AddRow("union start one node", {.kind = Kind::Start, .operation = U, .mainNodes = 15, .secondNodes = 1},
               "Объединение: вверху куча из 15 узлов, внизу — куча из 1 узла; их списки корней будут слиты, а "
               "деревья одинаковой степени связаны.");
        AddRow("union merge", {.kind = Kind::Merge, .operation = U, .step = 1, .secondTrees = 2, .mainTrees = 4},
               "Списки корней слиты по возрастанию степеней; теперь в списке 4 дерева.");
        AddRow("union link", {.kind = Kind::Link, .operation = U, .step = 2, .degree = 1, .topKey = 9, .belowKey = 12},
               "Связывание, меньший ключ сверху: 12 — самый левый ребёнок 9; получилось дерево степени 2.");
        AddRow("union link tie",
               {.kind = Kind::Link, .operation = U, .step = 2, .degree = 2, .topKey = 50, .belowKey = 50, .tie = true},
               "Связывание при равных ключах 50: сверху правое, левое — его самый левый ребёнок; получилось дерево "
               "степени 3.");
        AddRow("union link finishing",
               {.kind = Kind::Link, .operation = U, .step = 3, .finished = true, .degree = 3, .topKey = 1, .belowKey = 2},
               "Связывание, меньший ключ сверху: 2 — самый левый ребёнок 1; одинаковых степеней больше нет — "
               "объединение завершено.");
        // Both keys are at their widest and the operation's name is the longest of the three that
        // link, which makes this a hard case for the width.
        AddRow("union link tie finishing",
               {.kind = Kind::Link, .operation = U, .step = 3, .finished = true, .degree = 3, .topKey = -99,
                .belowKey = -99, .tie = true},
               "Связывание при равных ключах -99: сверху правое, левое — его самый левый ребёнок; одинаковых "
               "степеней больше нет — объединение завершено.");
        // The link loop's cases around a link: the cursor moved on past
        // roots of different degrees, the first of three skipped, three of
        // one degree left behind; the longest keys, so the strip's width is tested.
        AddRow("union link after moving on",
               {.kind = Kind::Link, .operation = U, .step = 2, .degree = 1, .topKey = -99, .belowKey = -98,
                .movedOn = 2},
               "Степени разные — курсор дальше. Связывание, меньший ключ сверху: -98 — самый левый ребёнок -99; "
               "получилось дерево степени 2.");
        // One root passed here and two in the row above give the same opening: the sentence does
        // not say how many. After such an opening the ending is shortened to the bare completion.
        AddRow("union link tie after moving on, finishing",
               {.kind = Kind::Link, .operation = U, .step = 2, .finished = true, .degree = 3, .topKey = -99,
                .belowKey = -99, .tie = true, .movedOn = 1},
               "Степени разные — курсор дальше. Связывание при равных ключах -99: сверху правое, левое — его самый "
               "левый ребёнок; объединение завершено.");
        // Linking two trees of degree 0 makes one of degree 1, so the three in a row are named
        // with degree 1, not 0.
        AddRow("union link leaving three of one degree",
               {.kind = Kind::Link, .operation = U, .step = 2, .degree = 0, .topKey = -99, .belowKey = -98,
                .threeAfter = true},
               "Связывание, меньший ключ сверху: -98 — самый левый ребёнок -99; три дерева степени 1 подряд: первое "
               "пропустим, чтобы степени росли.");
        // The opening, the tie and the three trees all meet in one sentence, and the ending is the
        // short form without the reason for skipping.
        AddRow("union link tie after moving on, three after",
               {.kind = Kind::Link, .operation = U, .step = 2, .degree = 2, .topKey = -99, .belowKey = -99,
                .tie = true, .movedOn = 3, .threeAfter = true},
               "Степени разные — курсор дальше. Связывание при равных ключах -99: сверху правое, левое — его самый "
               "левый ребёнок; теперь три дерева степени 3 подряд.");
        // skippedFirst brings in the opening about the skipped tree. It does so here with
        // firstStays set and in the next row without it.
        AddRow("union link of the second and third",
               {.kind = Kind::Link, .operation = U, .step = 3, .degree = 1, .topKey = -99, .belowKey = -98,
                .firstStays = true, .skippedFirst = true},
               "Первое из трёх пропущено. Связывание, меньший ключ сверху: -98 — самый левый ребёнок -99; "
               "получилось дерево степени 2.");
        // The skipped tree's opening shortens the ending in the same way as moving on does.
        AddRow("delete link of the second and third, tie, finishing",
               {.kind = Kind::Link, .operation = D, .step = 9, .finished = true, .degree = 1, .topKey = -99,
                .belowKey = -99, .tie = true, .skippedFirst = true},
               "Первое из трёх пропущено. Связывание при равных ключах -99: сверху правое, левое — его самый левый "
               "ребёнок; удаление завершено.");
        // The step number is not part of the sentence; StepPrefix() adds it, so it may be any
        // number in these records.
        AddRow("union no link", {.kind = Kind::NoLink, .operation = U, .step = 4, .finished = true},
               "Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; объединение завершено.");
    }

    void sentences()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, sentence);
        // The record comes out of the QVariant with the type that AddRow() put in; any other type
        // would yield a default record.
        const QString said = Narrator::Sentence(record.value<StepRecord>());
        QCOMPARE(said, sentence);
        // Measured behind the prefix with the widest numbers, so a sentence that passes also fits
        // behind a shorter one. A failure prints the sentence.
        QVERIFY2(FitsStrip(kLongestPrefix + said), qPrintable(said));
    }

    void fixedLines()
    {
        QCOMPARE(Narrator::StepPrefix(3, 9), QStringLiteral("Шаг 3 из 9. "));
        // Step 0 is the picture before the first step and is named as such instead of being
        // numbered.
        QCOMPARE(Narrator::StepPrefix(0, 9), QStringLiteral("Начальная картина (всего шагов: 9). "));
        QCOMPARE(Narrator::StepAgainPrefix(3, 9), QStringLiteral("Шаг 3 из 9 (снова). "));
        // The arguments are the steps gone back, the step now shown and the total.
        QCOMPARE(Narrator::SteppedBack(1, 3, 9), QStringLiteral("↶ Назад на 1 шаг: снова картина шага 3 из 9."));
        // Landing on step 0 names the starting picture and drops the total. The counts 1, 3 and 5
        // in these three lines cover the Russian forms шаг, шага and шагов.
        QCOMPARE(Narrator::SteppedBack(3, 0, 9), QStringLiteral("↶ Назад на 3 шага: снова начальная картина."));
        QCOMPARE(Narrator::SteppedBack(5, 2, 9), QStringLiteral("↶ Назад на 5 шагов: снова картина шага 2 из 9."));
        QCOMPARE(Narrator::Refusal(OperationRun::Outcome::RefusedEmpty),
                 QStringLiteral("Удалить минимум нельзя: куча пуста."));
        QCOMPARE(Narrator::Refusal(OperationRun::Outcome::RefusedFull),
                 QStringLiteral("Вставить нельзя: в куче уже 16 узлов, больше не помещается."));
        // A started operation is no refusal, so there is nothing to say.
        QVERIFY(Narrator::Refusal(OperationRun::Outcome::Started).isEmpty());
        QCOMPARE(Narrator::Hint(),
                 QStringLiteral("Выберите операцию и нажмите «Ok». Меню окна: Alt+Пробел, клавиша Menu или Shift+F10."));
        // Measured without a step prefix, unlike the step sentences.
        QVERIFY(FitsStrip(Narrator::Hint()));
        QCOMPARE(Narrator::OperationName(Operation::Insert), QStringLiteral("Вставка"));
        // The keys appear in the order given, not sorted.
        QCOMPARE(Narrator::Heading(Operation::DeleteMin, {12, -5, 3}), QStringLiteral("Удаление минимума. Куча: 12 -5 3"));
        // An empty list changes the wording instead of leaving a colon with nothing after it.
        QCOMPARE(Narrator::Heading(Operation::FindMin, {}), QStringLiteral("Поиск минимума. Куча пуста"));
    }

    // The picture's order: each root, then its tree depth first, children
    // from the highest order down.
    void keysAndResults()
    {
        CVisualVorant heap;
        // The heap is new and its list empty, so the head can be set directly without replacing
        // anything.
        heap.m_head = MakeList(heap, QStringLiteral("0:40 2:-63"));
        // The 2-tree rooted at -63 holds -62 (its 1-child), -61 below it, then -60 (its 0-child).
        QCOMPARE(Narrator::Keys(heap.m_head), (std::vector<int>{40, -63, -62, -61, -60}));
        // The count in the text is the length of the key list, here 1 + 4 nodes.
        QCOMPARE(Narrator::NewHeap(Narrator::Keys(heap.m_head)), QStringLiteral("Новая куча из 5 узлов: 40 -63 -62 -61 -60"));
        QCOMPARE(Narrator::Result(Operation::FindMin, heap), QStringLiteral("Минимум кучи: -63."));
        // Only a search answers with the minimum alone; other operations report the node count as
        // well.
        QCOMPARE(Narrator::Result(Operation::DeleteMin, heap), QStringLiteral("Итог: в куче 5 узлов, минимум -63."));

        CVisualVorant empty;
        // Without a node there is no minimum to read, so an empty heap has separate wordings for a
        // search and for the rest.
        QCOMPARE(Narrator::Result(Operation::FindMin, empty), QStringLiteral("Куча пуста: минимума нет."));
        QCOMPARE(Narrator::Result(Operation::DeleteMin, empty), QStringLiteral("Итог: куча пуста."));
        QCOMPARE(Narrator::NewHeap({}), QStringLiteral("Новая куча пуста."));
    }

    // 11 ends in 1 but takes the many form, while 21 goes with 1, also after "из". The heap sizes
    // go beyond the 16 nodes of an operation to reach such numbers.
    void nodeCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("nominative"); // after "в куче"
        QTest::addColumn<QString>("genitive");   // after "из"
        QTest::newRow("1") << 1 << "1 узел" << "из 1 узла";
        QTest::newRow("2") << 2 << "2 узла" << "из 2 узлов";
        QTest::newRow("5") << 5 << "5 узлов" << "из 5 узлов";
        QTest::newRow("11") << 11 << "11 узлов" << "из 11 узлов";
        QTest::newRow("21") << 21 << "21 узел" << "из 21 узла";
        QTest::newRow("22") << 22 << "22 узла" << "из 22 узлов";
    }

    void nodeCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, nominative);
        QFETCH(QString, genitive);

        CVisualVorant heap;
        QStringList trees;
        // 22 is binary 10110, giving "1:10 2:20 4:40" with 2 + 4 + 16 nodes.
        for (int bit = 0; bit < 5; ++bit)
            if (count & (1 << bit))
                trees << QStringLiteral("%1:%2").arg(bit).arg(10 * bit);
        heap.m_head = MakeList(heap, trees.join(QLatin1Char(' ')));
        // The comma closes the counted word, so a longer ending cannot pass as a match.
        QVERIFY(Narrator::Result(Operation::Insert, heap).startsWith(QStringLiteral("Итог: в куче %1,").arg(nominative)));
        // NewHeap() needs keys and no heap, so a list of ones of the right length is enough; the
        // comparison stops at the first of them.
        QVERIFY(Narrator::NewHeap(std::vector<int>(count, 1)).startsWith(QStringLiteral("Новая куча %1: 1").arg(genitive)));
    }

    void russianPluralRules_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("form");
        // The last digit is 1 and the last two are not 11.
        for (int n : {1, 21, 101, 1001})
            QTest::addRow("one %d", n) << n << 0;
        // The last digit is 2 to 4 and the last two are not 12 to 14.
        for (int n : {2, 3, 4, 22, 24, 102})
            QTest::addRow("few %d", n) << n << 1;
        // Everything else, zero included. 111 and 112 show that the last two digits decide, not
        // the number as a whole.
        for (int n : {0, 5, 11, 12, 14, 19, 20, 25, 111, 112})
            QTest::addRow("many %d", n) << n << 2;
    }

    void russianPluralRules()
    {
        QFETCH(int, n);
        QFETCH(int, form);
        QCOMPARE(Narrator::RussianPluralForm(n), form);
    }

    // QTest runs this after each row, a failed one included, so a catalogue installed by one row
    // cannot change the texts of the next.
    void cleanup() { InstallTranslations(QString()); }

    // Every sentence with a count, for counts of each Russian form, with no
    // catalogue (the built-in Russian forms), the Russian one and the English
    // one. English has one form for 1 and another for everything else, 21
    // included.
    void countsInEveryLanguage_data()
    {
        // An index into CountedSentences(), because the function that speaks the sentence cannot
        // be a column itself.
        QTest::addColumn<int>("sentence");
        QTest::addColumn<QString>("catalogue"); // empty for none
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");

        // Each count with its Russian form: 0 one, 1 few, 2 many.
        const std::pair<int, int> counts[] = {{1, 0},  {2, 1},  {4, 1},  {5, 2},  {11, 2},
                                              {12, 2}, {14, 2}, {21, 0}, {22, 1}, {25, 2}};
        const std::vector<Counted> sentences = CountedSentences();
        // Six sentences, ten counts and three settings make 180 rows.
        for (int i = 0; i < int(sentences.size()); ++i) {
            const Counted& c = sentences[std::size_t(i)];
            for (const auto& [n, form] : counts) {
                const QString number = QString::number(n);
                // Filled in two stages: for 22 the few form "%n дерева" becomes "22 дерева", which
                // then replaces %1 in the sentence. The form is copied first because replace()
                // changes its string in place.
                QString russian =
                    QString::fromUtf8(c.russian).arg(QString(c.russianForms[form]).replace(QLatin1String("%n"), number));
                // The number alone chooses the English form, so 21 reads "21 trees" although its
                // Russian form is the singular.
                QString english = QString::fromUtf8(c.english).arg(
                    QString(c.englishForms[n == 1 ? 0 : 1]).replace(QLatin1String("%n"), number));
                // Replaces both texts built above, for sentences that word a count of 1 without
                // the number.
                if (n == 1 && c.russianOnly != nullptr) {
                    russian = QString::fromUtf8(c.russianOnly);
                    english = QString::fromUtf8(c.englishOnly);
                }
                // The built-in forms and the Russian catalogue must agree, so this row and the
                // next expect the same text.
                QTest::addRow("%s %d, built in", c.name, n) << i << QString() << n << russian;
                QTest::addRow("%s %d, ru", c.name, n) << i << "ru" << n << russian;
                QTest::addRow("%s %d, en", c.name, n) << i << "en" << n << english;
            }
        }
    }

    void countsInEveryLanguage()
    {
        QFETCH(int, sentence);
        QFETCH(QString, catalogue);
        QFETCH(int, count);
        QFETCH(QString, expected);
        // Checking the result tells a catalogue that failed to load from one with a wrong text.
        // Without a name nothing is installed, and cleanup() has left none behind.
        if (!catalogue.isEmpty())
            QVERIFY(InstallTranslations(catalogue));
        QCOMPARE(CountedSentences()[std::size_t(sentence)].say(count), expected);
    }

    // The refusal counts the largest heap, in each language.
    void refusalInEveryLanguage()
    {
        const QString russian = QStringLiteral("Вставить нельзя: в куче уже 16 узлов, больше не помещается.");
        QCOMPARE(Narrator::Refusal(OperationRun::Outcome::RefusedFull), russian);
        QVERIFY(InstallTranslations(QStringLiteral("ru")));
        QCOMPARE(Narrator::Refusal(OperationRun::Outcome::RefusedFull), russian);
        // Installed while the Russian catalogue is still active, so the call also has to replace
        // the earlier one.
        QVERIFY(InstallTranslations(QStringLiteral("en")));
        QCOMPARE(Narrator::Refusal(OperationRun::Outcome::RefusedFull),
                 QStringLiteral("Cannot insert: the heap already holds 16 nodes and has no room for more."));
    }

    // A loaded catalogue's numerus entry wins over the built-in Russian forms,
    // for every count; without it the Russian forms come back.
    void catalogueTakesPrecedence()
    {
        OneEntryTranslator translator;
        // Qt keeps only a pointer to the translator, which lives on this function's stack, so it
        // must be removed before the function ends.
        QCoreApplication::installTranslator(&translator);
        const QString one = Narrator::NewHeap({7});
        const QString two = Narrator::NewHeap({7, 8});
        // Both texts are taken while the translator is active, and it is removed before the
        // comparisons because a failed QCOMPARE returns at once and would skip the removal.
        QCoreApplication::removeTranslator(&translator);
        // "1 nodes" is expected: the translator has one form for all counts, and the built-in
        // singular must not replace it.
        QCOMPARE(one, QStringLiteral("Новая куча of 1 nodes: 7"));
        QCOMPARE(two, QStringLiteral("Новая куча of 2 nodes: 7 8"));
        // The same call as for the first text, now without the translator, so the difference comes
        // from the catalogue alone.
        QCOMPARE(Narrator::NewHeap({7}), QStringLiteral("Новая куча из 1 узла: 7"));
    }
};

// The width checks measure fonts, which need a running application object; this main creates one
// before the tests.
QTEST_MAIN(TestNarrator)
#include "tst_narrator.moc"
