/*
 * Turns the protocol's step records, refusals and final heaps into Russian text for the step strip
 * and the log. A record enters through Sentence, which picks a builder by the record's kind; the
 * builder chooses a wording from the record's flags and fills in keys and counts. Keys go through
 * CVisualVorant::KeyText, and counted nouns go through Plural, which falls back on its own Russian
 * rules when the translation lookup finds nothing. No state is kept between calls. Most functions
 * work from their arguments alone, while Result and Keys read heap nodes directly, so those must
 * be intact when they are called.
 */
#include "Narrator.h"

#include "VisualVorant.h"

#include <QStringList>

namespace {

// Key spelling is left to the engine's KeyText, so a key reads the same in a sentence as in the
// picture.
QString Key(int key)
{
    return CVisualVorant::KeyText(key);
}

// A node's key as the picture writes it: the delete's mark is "−∞".
QString Key(int key, bool infinite)
{
    return infinite ? Narrator::MinusInfinity() : Key(key);
}

QString KeyList(const std::vector<int>& keys)
{
    QStringList texts;
    for (int key : keys)
        texts << Key(key);
    return texts.join(QLatin1Char(' '));
}

// Recursion goes down through child and the loop goes sideways through prev. Keys therefore passes
// root->child and not the root: started on a root, the loop would follow that root's own prev link
// as if it led to a sibling. A null node, as below a leaf, adds nothing.
void CollectKeys(const HeapNode* node, std::vector<int>& keys)
{
    // A node, then its children's trees from the highest order down (the
    // child pointer, then prev along the sibling list).
    for (; node != nullptr; node = node->prev) {
        keys.push_back(node->key);
        CollectKeys(node->child, keys);
    }
}

} // namespace

// The last two digits decide before the last one does: 12 and 112 end in 2 but take form 2, while
// 22 takes form 1. Likewise 11 gives 2 and 21 gives 0. The sign is dropped first, so -3 is treated
// as 3.
int Narrator::RussianPluralForm(int n)
{
    const int lastTwo = (n < 0 ? -n : n) % 100;
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return 2;
    if (last == 1)
        return 0;
    if (last >= 2 && last <= 4)
        return 1;
    return 2;
}

// Only %n is filled in here. Markers such as %1 stay in the returned text, so callers add their
// .arg() after this call.
QString Narrator::Plural(int n, const char* one, const char* few, const char* many)
{
    const QString number = QString::number(n);
    // tr() puts n in place of %n even when it finds no translation, so the source has to get the
    // same replacement before the two can be compared. Without a catalogue and with n = 2, both
    // sides read "из 2 узлов"; being equal, they lead to the fallback, which picks forms[1].
    const QString translated = tr(many, nullptr, n);
    if (translated != QString::fromUtf8(many).replace(QLatin1String("%n"), number))
        return translated;
    const char* forms[] = {one, few, many};
    // The index relies on the order of `forms` matching RussianPluralForm's results: 0 one, 1 few,
    // 2 many.
    return QString::fromUtf8(forms[RussianPluralForm(n)]).replace(QLatin1String("%n"), number);
}

namespace {

// "из 10 узлов": the size of a heap after "куча".
QString FromNodes(int n)
{
    // After "из" the noun is in the genitive, so the few and many forms are the same: "из 1 узла",
    // "из 2 узлов", "из 10 узлов", but "из 21 узла".
    return Narrator::Plural(n, "из %n узла", "из %n узлов", QT_TRANSLATE_N_NOOP("Narrator", "из %n узлов"));
}

// The words that end a finishing sentence: "удаление завершено".
QString Finished(Operation operation)
{
    // There is no default label, so a compiler that checks enum switches can point out a new
    // Operation without words here. A value outside the enum gives an empty string.
    switch (operation) {
    case Operation::FindMin: return Narrator::tr("поиск завершён");
    case Operation::DeleteMin: return Narrator::tr("удаление завершено");
    case Operation::Insert: return Narrator::tr("вставка завершена");
    case Operation::Union: return Narrator::tr("объединение завершено");
    case Operation::DecreaseKey: return Narrator::tr("уменьшение ключа завершено");
    case Operation::Delete: return Narrator::tr("удаление узла завершено");
    }
    return {};
}

// For the two operations that begin with a scan, hasNode tells an empty heap from one with a first
// root, and r.key is that root's key. The other operations do not look at hasNode.
QString StartSentence(const StepRecord& r)
{
    switch (r.operation) {
    case Operation::FindMin:
        if (!r.hasNode)
            return Narrator::tr("Поиск минимума: куча пуста, просматривать нечего.");
        return Narrator::tr("Поиск минимума: корни просматриваются слева направо; первый корень %1 — пока минимум.")
            .arg(Key(r.key));
    case Operation::DeleteMin:
        if (!r.hasNode)
            return Narrator::tr("Удаление минимума: куча пуста.");
        return Narrator::tr("Удаление минимума: сначала ищется минимальный корень; первый корень %1 — пока минимум.")
            .arg(Key(r.key));
    case Operation::Insert:
        return Narrator::tr("Вставка ключа %1: новый узел — куча из одного узла (внизу), она будет объединена с кучей.")
            .arg(Key(r.key));
    case Operation::Union:
        // Both sizes go into one .arg() call, which replaces %1 and %2 in a single pass, so
        // inserted text is not searched for markers again.
        return Narrator::tr("Объединение: вверху куча %1, внизу — куча %2; их списки корней будут слиты, а деревья "
                            "одинаковой степени связаны.")
            .arg(FromNodes(r.mainNodes), FromNodes(r.secondNodes));
    case Operation::DecreaseKey:
        return Narrator::tr("Уменьшение ключа: ключ %1 уменьшен до %2; новый ключ поднимается, пока ключ родителя "
                            "больше.")
            .arg(Key(r.oldKey), Key(r.key));
    case Operation::Delete:
        // The node is named by oldKey, because by now its key counts as −∞ and would not tell the
        // reader which node was chosen.
        return Narrator::tr("Удаление узла %1: его ключ становится −∞, меньше всех ключей; узел поднимется в корень, "
                            "затем из кучи удаляется минимум.")
            .arg(Key(r.oldKey));
    }
    return {};
}

// minKey is the minimum that the root was compared with, not the one after the step. With key 3
// and minKey 5 the text says that 3 is less than 5 and is now the minimum. An equal key takes the
// second wording, as the minimum stays where it was. Both keys carry their own infinite flag,
// since a delete's scan can meet the −∞ node on either side.
QString ScanMoveSentence(const StepRecord& r)
{
    if (r.newMinimum)
        return Narrator::tr("Поиск минимума: корень %1 меньше текущего минимума %2 — теперь минимум %1.")
            .arg(Key(r.key, r.infinite), Key(r.minKey, r.minInfinite));
    return Narrator::tr("Корень %1 не меньше минимума %2: минимум не меняется.")
        .arg(Key(r.key, r.infinite), Key(r.minKey, r.minInfinite));
}

// The empty heap is tested first, because r.key means nothing without a node. After that,
// `finished` separates a scan that is the whole operation from one whose minimum root is cut next.
QString ScanEndSentence(const StepRecord& r)
{
    if (!r.hasNode)
        return Narrator::tr("Куча пуста: минимума нет; %1.").arg(Finished(r.operation));
    if (r.finished)
        return Narrator::tr("Все корни просмотрены: минимум кучи %1; %2.")
            .arg(Key(r.key, r.infinite), Finished(r.operation));
    return Narrator::tr("Все корни просмотрены: минимум %1; этот корень будет удалён.").arg(Key(r.key, r.infinite));
}

QString CutSentence(const StepRecord& r)
{
    const QString key = Key(r.key, r.infinite);
    // Only a root without subtrees can end the operation at the cut. Where there are subtrees,
    // they form a second heap that still has to be merged, so the wordings below do not look at
    // `finished`.
    if (r.subtrees == 0) {
        if (r.finished)
            return Narrator::tr("Корень %1 — минимум кучи; он удалён, поддеревьев у него не было: %2.")
                .arg(key, Finished(r.operation));
        return Narrator::tr("Корень %1 — минимум кучи; он удалён, поддеревьев у него не было.").arg(key);
    }
    if (r.subtrees == 1)
        return Narrator::tr("Корень %1 — минимум кучи; он удалён, его единственное поддерево образует вторую "
                            "кучу (внизу).")
            .arg(Key(r.key));
    return Narrator::Plural(r.subtrees,
                            "Корень %1 — минимум кучи; он удалён, его %n поддерево образует вторую кучу (внизу).",
                            "Корень %1 — минимум кучи; он удалён, его %n поддерева образуют вторую кучу (внизу).",
                            QT_TRANSLATE_N_NOOP("Narrator",
                                                "Корень %1 — минимум кучи; он удалён, его %n поддеревьев образуют "
                                                "вторую кучу (внизу)."))
        .arg(key);
}

// An insert has its own wording because its second heap is a single node, a tree of degree 0.
// mainTrees is the length of the root list after the merge. No closing words appear here: the Link
// or NoLink record that follows carries them.
QString MergeSentence(const StepRecord& r)
{
    if (r.operation == Operation::Insert)
        return Narrator::Plural(
            r.mainTrees, "Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n дерево.",
            "Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n дерева.",
            QT_TRANSLATE_N_NOOP("Narrator",
                                "Новый узел вставлен в список корней как дерево степени 0; теперь в списке %n деревьев."));
    return Narrator::Plural(
        r.mainTrees, "Списки корней слиты по возрастанию степеней; теперь в списке %n дерево.",
        "Списки корней слиты по возрастанию степеней; теперь в списке %n дерева.",
        QT_TRANSLATE_N_NOOP("Narrator", "Списки корней слиты по возрастанию степеней; теперь в списке %n деревьев."));
}

// How the link loop's cursor came to the pair it links: past roots whose
// neighbour differs in degree, or past the first of three trees of one degree
// (the step before said why). Empty when the cursor stood at the pair.
QString LinkApproach(const StepRecord& r)
{
    // The skipped tree is tested first, so when the cursor also moved on, only the skip is
    // mentioned. Each text ends with a space because LinkSentence puts it directly before its own
    // sentence.
    if (r.skippedFirst)
        return Narrator::tr("Первое из трёх пропущено. ");
    if (r.movedOn > 0)
        return Narrator::tr("Степени разные — курсор дальше. ");
    return {};
}

// What follows the link: the operation's end, three trees of the grown
// degree side by side (and why the first of them will be skipped), or the
// grown tree. After an approach the shorter forms keep the sentence on the
// strip's one line.
QString LinkOutcome(const StepRecord& r, bool shorter)
{
    // Linking two trees of degree k gives one of degree k + 1: two trees of degree 1, with 2 nodes
    // each, make one of degree 2 with 4 nodes.
    const QString grown = QString::number(r.degree + 1);
    if (r.finished)
        return shorter ? Finished(r.operation)
                       : Narrator::tr("одинаковых степеней больше нет — %1").arg(Finished(r.operation));
    // Skipping keeps the root list in ascending order. From degrees 0 0 1 1, the first link gives
    // 1 1 1; linking the last two gives 1 2, whereas linking the first two would give 2 1.
    if (r.threeAfter)
        return shorter ? Narrator::tr("теперь три дерева степени %1 подряд").arg(grown)
                       : Narrator::tr("три дерева степени %1 подряд: первое пропустим, чтобы степени росли")
                             .arg(grown);
    return Narrator::tr("получилось дерево степени %1").arg(grown);
}

QString LinkSentence(const StepRecord& r)
{
    // The approach is built first because its presence decides whether the outcome uses the
    // shorter form.
    const QString approach = LinkApproach(r);
    const QString outcome = LinkOutcome(r, !approach.isEmpty());
    // With equal keys "the smaller on top" says nothing, so this wording tells the trees apart by
    // position, and one key is enough for both.
    if (r.tie)
        return approach + Narrator::tr("Связывание при равных ключах %1: сверху правое, левое — его самый левый "
                                       "ребёнок; %2.")
                              .arg(Key(r.topKey), outcome);
    return approach + Narrator::tr("Связывание, меньший ключ сверху: %1 — самый левый ребёнок %2; %3.")
                          .arg(Key(r.belowKey), Key(r.topKey), outcome);
}

QString NoLinkSentence(const StepRecord& r)
{
    if (r.finished)
        return Narrator::tr("Соседних деревьев одинаковой степени нет: связывать ничего не понадобилось; %1.")
            .arg(Finished(r.operation));
    return Narrator::tr("Деревьев одинаковой степени нет: связывать нечего.");
}

// topKey is the parent's key that the rising key was compared with, while hasParent and parentKey
// describe the node's place after the exchange. With key 2 rising past 8 to stand below 1, topKey
// is 8 and parentKey is 1.
QString ExchangeSentence(const StepRecord& r)
{
    const QString key = Key(r.key, r.infinite);
    const QString parent = Key(r.topKey);
    if (!r.finished) {
        // Reaching the root does not always finish the operation: a delete still has to remove the
        // minimum, so this wording leaves out the closing words.
        if (!r.hasParent)
            return Narrator::tr("Ключ %1 меньше ключа родителя %2: ключи меняются местами; %1 теперь в корне.")
                .arg(key, parent);
        return Narrator::tr("Ключ %1 меньше ключа родителя %2: ключи меняются местами, %1 поднимается на уровень выше.")
            .arg(key, parent);
    }
    if (!r.hasParent)
        return Narrator::tr("Ключ %1 меньше ключа родителя %2: ключи меняются местами; %1 теперь в корне — порядок "
                            "кучи восстановлен, %3.")
            .arg(key, parent, Finished(r.operation));
    return Narrator::tr("Ключ %1 меньше ключа родителя %2: ключи меняются местами; новый родитель %3 не больше %1 — "
                        "порядок кучи восстановлен, %4.")
        .arg(key, parent, Key(r.parentKey), Finished(r.operation));
}

// The three wordings run from least to most known: no node, a node in the root, a node below a
// parent whose key is not greater. All of them add the closing words without testing `finished`,
// so this kind of record suits only an operation's last step.
QString OrderHoldsSentence(const StepRecord& r)
{
    if (!r.hasNode)
        return Narrator::tr("Порядок кучи не нарушен: %1.").arg(Finished(r.operation));
    if (!r.hasParent)
        return Narrator::tr("Ключ %1 в корне: подниматься некуда, порядок кучи не нарушен; %2.")
            .arg(Key(r.key), Finished(r.operation));
    return Narrator::tr("Ключ %1 не меньше ключа родителя %2: подниматься не нужно, порядок кучи не нарушен; %3.")
        .arg(Key(r.key), Key(r.parentKey), Finished(r.operation));
}

// The first root may be the raised node itself, so its key is written with the infinite flag.
QString ScanStartSentence(const StepRecord& r)
{
    return Narrator::tr("−∞ в корне; теперь удаляется минимум: корни просматриваются слева направо; первый корень "
                        "%1 — пока минимум.")
        .arg(Key(r.key, r.infinite));
}

} // namespace

QString Narrator::MinusInfinity()
{
    // The sign is the mathematical minus U+2212, not the keyboard hyphen; text compared with this
    // mark must use the same character.
    return QStringLiteral("\u2212\u221E");
}

// Each kind of record has one builder. A new Kind needs a case here, or its step gets an empty
// sentence.
QString Narrator::Sentence(const StepRecord& record)
{
    switch (record.kind) {
    case StepRecord::Kind::Start: return StartSentence(record);
    case StepRecord::Kind::ScanMove: return ScanMoveSentence(record);
    case StepRecord::Kind::ScanEnd: return ScanEndSentence(record);
    case StepRecord::Kind::Cut: return CutSentence(record);
    case StepRecord::Kind::Merge: return MergeSentence(record);
    case StepRecord::Kind::Link: return LinkSentence(record);
    case StepRecord::Kind::NoLink: return NoLinkSentence(record);
    case StepRecord::Kind::Exchange: return ExchangeSentence(record);
    case StepRecord::Kind::OrderHolds: return OrderHoldsSentence(record);
    case StepRecord::Kind::ScanStart: return ScanStartSentence(record);
    }
    return {};
}

QString Narrator::StepPrefix(int step, int total)
{
    if (step == 0)
        return tr("Начальная картина (всего шагов: %1). ").arg(total);
    // Chained .arg() calls fill the lowest remaining marker first, so the step must come before
    // the total. Inserted numbers contain no % and cannot be taken for markers.
    return tr("Шаг %1 из %2. ").arg(step).arg(total);
}

QString Narrator::StepPrefixWithoutTotal(int step)
{
    if (step == 0)
        return tr("Начальная картина. ");
    return tr("Шаг %1. ").arg(step);
}

QString Narrator::StepAgainPrefix(int step, int total)
{
    if (total < 0)
        return tr("Шаг %1 (снова). ").arg(step);
    return tr("Шаг %1 из %2 (снова). ").arg(step).arg(total);
}

// Step 0 is tested before the total, so a return to the starting picture reads the same whether or
// not the total may be told. `back` chooses the noun's form through %n; step and total are filled
// in afterwards.
QString Narrator::SteppedBack(int back, int step, int total)
{
    if (step == 0)
        return Plural(back, "↶ Назад на %n шаг: снова начальная картина.",
                      "↶ Назад на %n шага: снова начальная картина.",
                      QT_TRANSLATE_N_NOOP("Narrator", "↶ Назад на %n шагов: снова начальная картина."));
    if (total < 0)
        return Plural(back, "↶ Назад на %n шаг: снова картина шага %1.",
                      "↶ Назад на %n шага: снова картина шага %1.",
                      QT_TRANSLATE_N_NOOP("Narrator", "↶ Назад на %n шагов: снова картина шага %1."))
            .arg(step);
    return Plural(back, "↶ Назад на %n шаг: снова картина шага %1 из %2.",
                  "↶ Назад на %n шага: снова картина шага %1 из %2.",
                  QT_TRANSLATE_N_NOOP("Narrator", "↶ Назад на %n шагов: снова картина шага %1 из %2."))
        .arg(step)
        .arg(total);
}

// Unlike SteppedBack, this has no wording for a total below 0, so the caller must pass a real one.
QString Narrator::SteppedForward(int forward, int step, int total)
{
    return Plural(forward, "↷ Вперёд на %n шаг: картина шага %1 из %2.",
                  "↷ Вперёд на %n шага: картина шага %1 из %2.",
                  QT_TRANSLATE_N_NOOP("Narrator", "↷ Вперёд на %n шагов: картина шага %1 из %2."))
        .arg(step)
        .arg(total);
}

QString Narrator::Refusal(StartOutcome outcome)
{
    switch (outcome) {
    case StartOutcome::Started: return {};
    case StartOutcome::RefusedEmpty: return tr("Удалить минимум нельзя: куча пуста.");
    case StartOutcome::RefusedFull:
        // The number comes from kMaxNodes, so the text and its plural form follow the limit if it
        // changes; 16 takes the many form.
        return Plural(kMaxNodes, "Вставить нельзя: в куче уже %n узел, больше не помещается.",
                      "Вставить нельзя: в куче уже %n узла, больше не помещается.",
                      QT_TRANSLATE_N_NOOP("Narrator", "Вставить нельзя: в куче уже %n узлов, больше не помещается."));
    case StartOutcome::RefusedNode: return tr("Операция не начата: такого узла нет или его ключ нельзя уменьшить.");
    }
    return {};
}

QString Narrator::Hint()
{
    return tr("Выберите операцию и нажмите «Ok». Меню окна: Alt+Пробел, клавиша Menu или Shift+F10.");
}

QString Narrator::OperationName(Operation operation)
{
    switch (operation) {
    case Operation::FindMin: return tr("Поиск минимума");
    case Operation::DeleteMin: return tr("Удаление минимума");
    case Operation::Insert: return tr("Вставка");
    case Operation::Union: return tr("Объединение");
    case Operation::DecreaseKey: return tr("Уменьшение ключа");
    case Operation::Delete: return tr("Удаление узла");
    }
    return {};
}

QString Narrator::Heading(Operation operation, const std::vector<int>& keys)
{
    if (keys.empty())
        return tr("%1. Куча пуста").arg(OperationName(operation));
    return tr("%1. Куча: %2").arg(OperationName(operation), KeyList(keys));
}

QString Narrator::NewHeap(const std::vector<int>& keys)
{
    if (keys.empty())
        return tr("Новая куча пуста.");
    return tr("Новая куча %1: %2").arg(FromNodes(int(keys.size())), KeyList(keys));
}

// Reads the heap as it stands, so it belongs after the operation's last step. A null minimum root
// means an empty heap, for instance after the only node was removed; testing it first keeps
// minimum->key from being read through a null pointer.
QString Narrator::Result(Operation operation, const CVisualVorant& heap)
{
    const HeapNode* minimum = heap.FindMinRoot();
    if (operation == Operation::FindMin) {
        if (minimum == nullptr)
            return tr("Куча пуста: минимума нет.");
        return tr("Минимум кучи: %1.").arg(Key(minimum->key));
    }
    if (minimum == nullptr)
        return tr("Итог: куча пуста.");
    return Plural(CVisualVorant::NodeCount(heap.m_head), "Итог: в куче %n узел, минимум %1.",
                  "Итог: в куче %n узла, минимум %1.",
                  QT_TRANSLATE_N_NOOP("Narrator", "Итог: в куче %n узлов, минимум %1."))
        .arg(Key(minimum->key));
}

// Roots are linked by next and children by prev, hence a loop here and CollectKeys for what lies
// below. A root 3 whose child pointer leads to 5, with 9 below 5 and 7 as its prev, gives 3 5 9 7.
// A null list gives no keys, which Heading and NewHeap word as an empty heap.
std::vector<int> Narrator::Keys(const HeapNode* list)
{
    std::vector<int> keys;
    for (const HeapNode* root = list; root != nullptr; root = root->next) {
        keys.push_back(root->key);
        CollectKeys(root->child, keys);
    }
    return keys;
}
