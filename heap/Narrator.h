#pragma once

#include "Operation.h"
#include "OperationProtocol.h"
#include "StepRecord.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

class CVisualVorant;
struct HeapNode;

// The words of the step strip and of the step log: one plain sentence per
// record of the operation protocol, and the few fixed lines around an
// operation. Every key is written as the picture writes it (KeyText).
//
// Every text is looked up with tr() in the context "Narrator", so a loaded
// catalogue replaces it; the source texts are Russian.
//
// Numbers with nouns ("2 поддерева", "из 5 узлов"): the text goes through
// translate() as a numerus entry (its source is the "many" form with %n, the
// one a catalogue gives plural forms for). When no loaded catalogue has the
// entry, translate() returns the source unchanged; Plural then chooses among
// the three Russian forms by the Russian rules itself, so the program and
// the tests read correctly without any catalogue.
class Narrator {
    Q_DECLARE_TR_FUNCTIONS(Narrator)

public:
    // The sentence for one record: what the call did, with its keys and why.
    // A record that finishes the operation says so ("удаление завершено").
    static QString Sentence(const StepRecord& record);

    // The delete's mark as the picture and the sentences write it: "−∞".
    static QString MinusInfinity();

    // "Шаг 3 из 9. " — put before a step's sentence (step 1..total); for step
    // 0 the starting picture: "Начальная картина (всего шагов: 9). ".
    static QString StepPrefix(int step, int total);
    // The same without the total ("Шаг 3. "), while the number of steps to
    // come would answer a question.
    static QString StepPrefixWithoutTotal(int step);
    // The step log's prefix of a step taken again after it was taken back:
    // "Шаг 3 из 9 (снова). "; a total below 0 is not said ("Шаг 3 (снова). ").
    static QString StepAgainPrefix(int step, int total);
    // The step log's line for steps taken back: "↶ Назад на 2 шага: снова
    // картина шага 3 из 9." (step 0: "... снова начальная картина."); a
    // total below 0 is not said.
    static QString SteppedBack(int back, int step, int total);
    // The step log's line for a jump forward: "↷ Вперёд на 3 шага: картина
    // шага 7 из 9."
    static QString SteppedForward(int forward, int step, int total);

    // Why an operation did not start: "Куча пуста: ..." for delete-minimum,
    // "В куче уже 16 узлов ..." for insert. Empty for Outcome::Started.
    static QString Refusal(StartOutcome outcome);

    // Shown before any operation and after a new random heap.
    static QString Hint();

    // The operation's name: "Поиск минимума", "Удаление минимума", "Вставка", "Объединение",
    // "Уменьшение ключа", "Удаление узла".
    static QString OperationName(Operation operation);
    // The log's heading for an operation on a heap with these keys:
    // "Удаление минимума. Куча: 12 -5 3" ("... Куча пуста" without keys).
    static QString Heading(Operation operation, const std::vector<int>& keys);
    // The log's line for a new heap: "Новая куча из 10 узлов: 12 -5 3 ...".
    static QString NewHeap(const std::vector<int>& keys);
    // The line after an operation's last step, from the heap it left:
    // find-minimum "Минимум кучи: -63."; otherwise "Итог: в куче 9 узлов, минимум 3."
    static QString Result(Operation operation, const CVisualVorant& heap);

    // Every key of a root list in the picture's order: each root followed by
    // its tree, depth first, children from the highest order down.
    static std::vector<int> Keys(const HeapNode* list);

    // Russian plural: `many` is the numerus source (with %n) translate() looks
    // up; without a translation, `one` (1, 21, 31 ...), `few` (2-4, 22-24 ...)
    // or `many` (0, 5-20, 25-30 ...), with %n replaced by n.
    static QString Plural(int n, const char* one, const char* few, const char* many);
    // The Russian form index: 0 one, 1 few, 2 many.
    static int RussianPluralForm(int n);
};
