// Whole operations narrated: each fixed heap runs through the operation
// protocol, and the first picture's sentence, every numbered step sentence and
// the result line are compared with what a reader should see.
#include "support/DrawnRun.h"
#include "heap/HeapNotation.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"

#include <QImage>
#include <QTest>

#include <optional>

namespace {

// Runs heap operations one at a time through a real drawing target and collects the text a reader
// would be shown, so drawing, stepping and wording are exercised together. Each table row gives a
// heap in text notation, the operation's input and the expected lines; the test slot builds a
// fresh engine from the row, and the helper starts the run, steps it to its end, finishes it and
// only then asks for the result. The sentences are taken from the record left by the latest start
// or step, so each must be read before the next step.
const CRect frame{10, 61, 930, 534};
// Must equal the frame's own extent: 930 - 10 = 920 wide and 534 - 61 = 473 high.
const CSize frameSize{920, 473};

// The first picture's sentence, "Шаг i из n. ..." for every step, then the result.
QStringList Narrate(CVisualVorant& heap, Operation operation, const OperationInput& input)
{
    // Large enough to hold the whole frame, whose right and bottom edges are at 930 and 534.
    // Declared before the device context that draws on it, so it is destroyed after it.
    QImage image(940, 540, QImage::Format_RGB32);
    CDC dc(&image);
    const PictureTarget target{dc, frame, frameSize};
    OperationRun run(heap);
    QStringList lines;
    const OperationRun::Outcome outcome = StartDrawn(run, operation, target, input);
    // A refused start yields one line and no steps, so the row for a refusal expects exactly that
    // single sentence.
    if (outcome != OperationRun::Outcome::Started)
        return {Narrator::Refusal(outcome)};
    lines << Narrator::Sentence(run.LastRecord());
    // Read once, after the start and before any step: it is both the loop bound and the n in every
    // step prefix, so the announced count cannot drift during the run.
    const int total = run.RemainingSteps();
    for (int step = 1; step <= total; ++step) {
        const bool finished = StepDrawn(run, target);
        lines << Narrator::StepPrefix(step, total) + Narrator::Sentence(run.LastRecord());
        // The step that reports the end must be the last one announced. Ending early or still
        // being unfinished at step n both add a diagnostic line and skip the result, so the
        // comparison fails and its text shows where the count went wrong.
        if (finished != (step == total))
            return lines << QStringLiteral("finished at step %1 of %2").arg(step).arg(total);
    }
    // The result is worded from the heap itself, not from a step record, so the run is finished
    // before the heap is read.
    run.Finish();
    lines << Narrator::Result(operation, heap);
    return lines;
}

} // namespace

// Qt Test pairs the slots by name: operations() runs once for every row that operations_data()
// adds.
class TestNarrationRun : public QObject {
    Q_OBJECT

private slots:
    void operations_data()
    {
        // Values in each row must follow the order and types of these columns. The operation
        // travels as an int, which needs no metatype declaration, and is cast back in the test.
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("heap");
        QTest::addColumn<int>("insertKey");
        QTest::addColumn<QList<int>>("secondKeys");
        QTest::addColumn<QStringList>("lines");

        const int F = int(Operation::FindMin);
        const int D = int(Operation::DeleteMin);
        const int I = int(Operation::Insert);
        const int U = int(Operation::Union);

        // Three roots give three steps: two comparisons, since the first root is already the
        // minimum in the opening sentence, and one closing step.
        QTest::newRow("find") << F << "0:40 1:12 2:-21" << 0 << QList<int>{} << QStringList{
            "Поиск минимума: корни просматриваются слева направо; первый корень 40 — пока минимум.",
            "Шаг 1 из 3. Поиск минимума: корень 12 меньше текущего минимума 40 — теперь минимум 12.",
            "Шаг 2 из 3. Поиск минимума: корень -21 меньше текущего минимума 12 — теперь минимум -21.",
            "Шаг 3 из 3. Все корни просмотрены: минимум кучи -21; поиск завершён.",
            "Минимум кучи: -21."};
        // Searching an empty heap is not refused: it starts and has a single closing step, unlike
        // deletion from an empty heap below.
        QTest::newRow("find empty") << F << "-" << 0 << QList<int>{} << QStringList{
            "Поиск минимума: куча пуста, просматривать нечего.",
            "Шаг 1 из 1. Куча пуста: минимума нет; поиск завершён.",
            "Куча пуста: минимума нет."};
        // -63's only child -62 comes back in front of 40 and takes it below.
        QTest::newRow("delete") << D << "0:40 1:-63 2:5" << 0 << QList<int>{} << QStringList{
            "Удаление минимума: сначала ищется минимальный корень; первый корень 40 — пока минимум.",
            "Шаг 1 из 6. Поиск минимума: корень -63 меньше текущего минимума 40 — теперь минимум -63.",
            "Шаг 2 из 6. Корень 5 не меньше минимума -63: минимум не меняется.",
            "Шаг 3 из 6. Все корни просмотрены: минимум -63; этот корень будет удалён.",
            "Шаг 4 из 6. Корень -63 — минимум кучи; он удалён, его единственное поддерево образует вторую кучу "
            "(внизу).",
            "Шаг 5 из 6. Списки корней слиты по возрастанию степеней; теперь в списке 3 дерева.",
            "Шаг 6 из 6. Связывание, меньший ключ сверху: 40 — самый левый ребёнок -62; одинаковых степеней "
            "больше нет — удаление завершено.",
            "Итог: в куче 6 узлов, минимум -62."};
        // With one root there is nothing to compare, and with no children nothing to merge or
        // link, so only the end of the search and the removal remain.
        QTest::newRow("delete only node") << D << "0:7" << 0 << QList<int>{} << QStringList{
            "Удаление минимума: сначала ищется минимальный корень; первый корень 7 — пока минимум.",
            "Шаг 1 из 2. Все корни просмотрены: минимум 7; этот корень будет удалён.",
            "Шаг 2 из 2. Корень 7 — минимум кучи; он удалён, поддеревьев у него не было: удаление завершено.",
            "Итог: куча пуста."};
        // The cut child -62 meets the root -62: the later one, the original root, stays on top.
        QTest::newRow("delete tie") << D << "0:-62 1:-63 2:5" << 0 << QList<int>{} << QStringList{
            "Удаление минимума: сначала ищется минимальный корень; первый корень -62 — пока минимум.",
            "Шаг 1 из 6. Поиск минимума: корень -63 меньше текущего минимума -62 — теперь минимум -63.",
            "Шаг 2 из 6. Корень 5 не меньше минимума -63: минимум не меняется.",
            "Шаг 3 из 6. Все корни просмотрены: минимум -63; этот корень будет удалён.",
            "Шаг 4 из 6. Корень -63 — минимум кучи; он удалён, его единственное поддерево образует вторую кучу "
            "(внизу).",
            "Шаг 5 из 6. Списки корней слиты по возрастанию степеней; теперь в списке 3 дерева.",
            "Шаг 6 из 6. Связывание при равных ключах -62: сверху правое, левое — его самый левый ребёнок; "
            "одинаковых степеней больше нет — удаление завершено.",
            "Итог: в куче 6 узлов, минимум -62."};
        QTest::newRow("delete refused") << D << "-" << 0 << QList<int>{} << QStringList{
            "Удалить минимум нельзя: куча пуста."};
        // The links carry like binary addition, 3 + 1 = 4 nodes: 17 and 40 form a tree of degree
        // 1, which then meets 12 of the same degree and goes below it, leaving one tree of degree
        // 2.
        QTest::newRow("insert") << I << "0:40 1:12" << 17 << QList<int>{} << QStringList{
            "Вставка ключа 17: новый узел — куча из одного узла (внизу), она будет объединена с кучей.",
            "Шаг 1 из 3. Новый узел вставлен в список корней как дерево степени 0; теперь в списке 3 дерева.",
            "Шаг 2 из 3. Связывание, меньший ключ сверху: 40 — самый левый ребёнок 17; получилось дерево "
            "степени 1.",
            "Шаг 3 из 3. Связывание, меньший ключ сверху: 17 — самый левый ребёнок 12; одинаковых степеней "
            "больше нет — вставка завершена.",
            "Итог: в куче 4 узла, минимум 12."};
        // A single tree of degree 4 has 2^4 = 16 nodes, which is the full heap, so there is no
        // room for the new key.
        QTest::newRow("insert refused") << I << "4:0" << 17 << QList<int>{} << QStringList{
            "Вставить нельзя: в куче уже 16 узлов, больше не помещается."};
        // Keys 12 and 9 form one tree of degree 1 under 9, so the merged degrees are 0 and 1.
        // Though nothing links, a step is still counted and narrated to close the operation.
        QTest::newRow("union") << U << "0:40" << 0 << QList<int>{12, 9} << QStringList{
            "Объединение: вверху куча из 1 узла, внизу — куча из 2 узлов; их списки корней будут слиты, а деревья "
            "одинаковой степени связаны.",
            "Шаг 1 из 2. Списки корней слиты по возрастанию степеней; теперь в списке 2 дерева.",
            "Шаг 2 из 2. Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; объединение "
            "завершено.",
            "Итог: в куче 3 узла, минимум 9."};
        // The second heap's 9 merges in front of the main heap's 9, which stays on top.
        QTest::newRow("union tie") << U << "0:9 1:20" << 0 << QList<int>{9} << QStringList{
            "Объединение: вверху куча из 3 узлов, внизу — куча из 1 узла; их списки корней будут слиты, а деревья "
            "одинаковой степени связаны.",
            "Шаг 1 из 3. Списки корней слиты по возрастанию степеней; теперь в списке 3 дерева.",
            "Шаг 2 из 3. Связывание при равных ключах 9: сверху правое, левое — его самый левый ребёнок; "
            "получилось дерево степени 1.",
            "Шаг 3 из 3. Связывание, меньший ключ сверху: 20 — самый левый ребёнок 9; одинаковых степеней "
            "больше нет — объединение завершено.",
            "Итог: в куче 4 узла, минимум 9."};
        // Merged 0:7 0:3 1:1 1:5: the first link leaves three trees of degree 1,
        // the next skips the first of them. The degrees 0 and 1 of the second
        // row differ: the cursor moves on before its link.
        QTest::newRow("union, three of one degree") << U << "0:3 1:5" << 0 << QList<int>{1, 5, 7} << QStringList{
            "Объединение: вверху куча из 3 узлов, внизу — куча из 3 узлов; их списки корней будут слиты, а деревья "
            "одинаковой степени связаны.",
            "Шаг 1 из 3. Списки корней слиты по возрастанию степеней; теперь в списке 4 дерева.",
            "Шаг 2 из 3. Связывание, меньший ключ сверху: 7 — самый левый ребёнок 3; три дерева степени 1 подряд: "
            "первое пропустим, чтобы степени росли.",
            "Шаг 3 из 3. Первое из трёх пропущено. Связывание, меньший ключ сверху: 5 — самый левый ребёнок 1; "
            "объединение завершено.",
            "Итог: в куче 6 узлов, минимум 1."};
        // The second heap is 3 over 4, so the merged list is 0:5 1:3 1:1. After 5 is passed, 3
        // goes below 1, giving degrees 0 and 2. The cursor's move shares a step with the link,
        // hence two steps in all.
        QTest::newRow("union, cursor moves on") << U << "0:5 1:1" << 0 << QList<int>{3, 4} << QStringList{
            "Объединение: вверху куча из 3 узлов, внизу — куча из 2 узлов; их списки корней будут слиты, а деревья "
            "одинаковой степени связаны.",
            "Шаг 1 из 2. Списки корней слиты по возрастанию степеней; теперь в списке 3 дерева.",
            "Шаг 2 из 2. Степени разные — курсор дальше. Связывание, меньший ключ сверху: 3 — самый левый "
            "ребёнок 1; объединение завершено.",
            "Итог: в куче 5 узлов, минимум 1."};
    }

    void operations()
    {
        QFETCH(int, operation);
        QFETCH(QString, heap);
        QFETCH(int, insertKey);
        QFETCH(QList<int>, secondKeys);
        QFETCH(QStringList, lines);

        CVisualVorant engine;
        engine.ReplaceList(engine.m_head, MakeList(engine, heap));
        OperationInput input;
        // Only the chosen operation's input is filled in; the 0 and the empty list that other rows
        // carry are placeholders and never reach the run.
        if (Operation(operation) == Operation::Insert)
            input.insertKey = insertKey;
        if (Operation(operation) == Operation::Union)
            input.secondKeys = std::vector<int>(secondKeys.begin(), secondKeys.end());
        const QStringList said = Narrate(engine, Operation(operation), input);
        // Joined into one text, a missing or extra line fails just as a changed word does.
        QCOMPARE(said.join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    }
};

// Supplies main() with the application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestNarrationRun)
#include "tst_narration_run.moc"
