/*
 * Reads a lesson from its text form and writes it back. Reader takes the bytes line by line:
 * Header checks the first, Line splits the others into scene starts and name = value pairs, Value
 * and HeapValue store them in the current scene, and EndScene checks what needs the whole scene.
 * Trees in a value go through TreeReader and keys through ParseKeys. The first failure stops the
 * reading, so a LessonRead carries either a complete lesson or one error with its line.
 * WriteLesson produces the same notation in a fixed order.
 */
#include "LessonFile.h"

#include "Keys.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <functional>

namespace {

constexpr int kQuotedMax = 20; // characters of a value a message quotes

// Indexed by the value of Operation in both directions: OperationName looks a name up, and
// Reader::Value turns the place where a name was found back into an Operation. A new operation
// therefore needs its name here at the same place.
constexpr std::array kOperationNames{"find-min", "delete-min", "insert", "union", "decrease-key",
                                     "delete"}; // by Operation

// Translates when called, in the context "Lesson". The texts passed in are wrapped in
// QT_TRANSLATE_NOOP, which only marks them for the translation tools, because those cannot extract
// a text given as a variable.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Lesson", text);
}

// A value for a message: at most kQuotedMax characters, "…" when cut.
QString Quoted(const QString& value)
{
    if (value.size() <= kQuotedMax)
        return value;
    int cut = kQuotedMax;
    if (value.at(cut - 1).isHighSurrogate())
        --cut;
    return value.left(cut) + QChar(u'…');
}

QString OperationName(Operation operation)
{
    return QLatin1String(kOperationNames[std::size_t(operation)]);
}

// One key typed in a value: ParseKeys' own reading and words.
std::optional<int> ReadOneKey(const QString& text, QString* problem)
{
    // Exactly one key is asked for, so an empty text and "3 4" both fail with ParseKeys' message;
    // `problem` is written only then.
    const KeysParse parse = ParseKeys(text, 1, 1);
    if (parse.IsKeys())
        return parse.keys.front();
    *problem = parse.message;
    return std::nullopt;
}

int TreeNodes(const LessonTree& tree)
{
    // Counts the node itself and everything below it: 4 for 1(3(8) 5).
    int count = 1;
    for (const LessonTree& child : tree.children)
        count += TreeNodes(child);
    return count;
}

// The tree's degree when it is a binomial tree (children of degrees d-1
// down to 0, in that order), else -1.
int BinomialDegree(const LessonTree& tree)
{
    // 1(3(8) 5) has two children, which must have degrees 1 and 0; 3(8) has 1 and 5 has 0, so the
    // answer is 2. A child's own -1 never equals the degree expected of it, which is 0 or more, so
    // a wrong shape deep down makes every tree above it fail too.
    const int degree = int(tree.children.size());
    for (int i = 0; i < degree; ++i) {
        if (BinomialDegree(tree.children[std::size_t(i)]) != degree - 1 - i)
            return -1;
    }
    return degree;
}

// The first node of `tree` (depth first) that is not a binomial tree, or
// null.
const LessonTree* NotBinomial(const LessonTree& tree)
{
    // Children come first, so the deepest cause is named and not an ancestor that fails only
    // because of it: in 1(3(8 9) 5) the answer is node 3, not 1. The pointer leads into the tree
    // passed in and is valid no longer than that.
    for (const LessonTree& child : tree.children) {
        if (const LessonTree* bad = NotBinomial(child))
            return bad;
    }
    return BinomialDegree(tree) < 0 ? &tree : nullptr;
}

// The first child (depth first) whose key is below its parent's.
bool OrderBroken(const LessonTree& tree, int* parent, int* child)
{
    for (const LessonTree& sub : tree.children) {
        // Equal keys are in order, as only a smaller child breaks it. `parent` and `child` are
        // written only when the answer is true.
        if (sub.key < tree.key) {
            *parent = tree.key;
            *child = sub.key;
            return true;
        }
        if (OrderBroken(sub, parent, child))
            return true;
    }
    return false;
}

// Reads the tree notation. Stops after kMaxNodes + 1 nodes, so the nesting
// and the work stay small whatever the line holds.
class TreeReader {
public:
    // Keeps a reference to the text, which must outlive the reader. The position and the node
    // count are never reset, so one reader serves one Read.
    explicit TreeReader(const QString& text) : m_text(text) {}

    std::optional<std::vector<LessonTree>> Read(QString* problem)
    {
        std::vector<LessonTree> trees;
        // List and Node call each other, one level for each open bracket, and on success leave
        // m_at at the first character not yet used. The checks on shape, key order and root
        // degrees run only once the whole text is parsed.
        if (!List(trees, false))
            return Fail(problem);
        if (m_nodes == 0) {
            m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "нет ни одного узла: нужно, например, «7 1(3(8) 5)»"));
            return Fail(problem);
        }
        m_problem = Check(trees);
        if (!m_problem.isEmpty())
            return Fail(problem);
        return trees;
    }

private:
    std::nullopt_t Fail(QString* problem)
    {
        *problem = m_problem;
        return std::nullopt;
    }

    static bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

    void SkipBlanks()
    {
        while (m_at < m_text.size() && IsBlank(m_text.at(m_at)))
            ++m_at;
    }

    // Nodes separated by blanks, up to the end (or a ")" when `nested`).
    bool List(std::vector<LessonTree>& nodes, bool nested)
    {
        for (;;) {
            SkipBlanks();
            if (m_at == m_text.size()) {
                if (!nested)
                    return true;
                m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "нет закрывающей скобки «)»"));
                return false;
            }
            // A nested list stops on its ")" without taking it; Node steps over it. "1()" thus
            // gives a node without children, the same as "1".
            if (m_text.at(m_at) == u')') {
                if (nested)
                    return true;
                m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "лишняя закрывающая скобка «)»"));
                return false;
            }
            LessonTree node;
            if (!Node(node))
                return false;
            nodes.push_back(std::move(node));
            // This can only follow a closing bracket, since a key without children ends at a
            // blank, a ")" or the end: in "1(2)3" the 3 is refused.
            if (m_at < m_text.size() && !IsBlank(m_text.at(m_at)) && m_text.at(m_at) != u')') {
                m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "после узла нужен пробел или скобка, а не «%1»")).arg(m_text.at(m_at));
                return false;
            }
        }
    }

    bool Node(LessonTree& node)
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !IsBlank(m_text.at(m_at)) && m_text.at(m_at) != u'('
               && m_text.at(m_at) != u')')
            ++m_at;
        // List has already dealt with blanks, the end and ")", so an empty key means the text has
        // a "(" here.
        if (m_at == start) {
            m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "перед «(» нужен ключ узла"));
            return false;
        }
        const std::optional<int> key = ReadOneKey(m_text.mid(start, m_at - start), &m_problem);
        if (!key)
            return false;
        // Counted before the children are read. Each nesting level costs a node, so the depth of
        // the recursion is bounded by kMaxNodes too.
        if (++m_nodes > kMaxNodes) {
            m_problem = Tr(QT_TRANSLATE_NOOP("Lesson", "больше %1 узлов")).arg(kMaxNodes);
            return false;
        }
        node.key = *key;
        if (m_at == m_text.size() || m_text.at(m_at) != u'(')
            return true;
        ++m_at;
        if (!List(node.children, true))
            return false;
        ++m_at; // ")"
        return true;
    }

    static QString Check(const std::vector<LessonTree>& trees)
    {
        // Starts below 0 so that a first tree of degree 0 passes.
        int previous = -1;
        for (const LessonTree& tree : trees) {
            if (const LessonTree* bad = NotBinomial(tree))
                return Tr(QT_TRANSLATE_NOOP("Lesson", "узел %1 с детьми — не биномиальное дерево: у узла степени d ровно d детей, "
                          "степеней от d − 1 до 0 по порядку"))
                    .arg(bad->key);
            int parent = 0;
            int child = 0;
            if (OrderBroken(tree, &parent, &child))
                return Tr(QT_TRANSLATE_NOOP("Lesson", "ключ %1 меньше ключа родителя %2: порядок кучи нарушен")).arg(child).arg(parent);
            const int degree = int(tree.children.size());
            // Strictly rising degrees leave at most one tree of each degree, matching the binary
            // digits of the node count: "7 1(3(8) 5)" has degrees 0 and 2, and 1 + 4 = 5 nodes.
            if (degree <= previous)
                return Tr(QT_TRANSLATE_NOOP("Lesson", "степени корней должны расти слева направо: дерево степени %1 после дерева "
                          "степени %2"))
                    .arg(degree)
                    .arg(previous);
            previous = degree;
        }
        return {};
    }

    const QString& m_text;
    qsizetype m_at = 0;
    int m_nodes = 0;
    QString m_problem;
};

// The names a scene takes, and where each was given.
enum class Name {
    // The order is that of kNames, since NameOf and NameText convert by position.
    Title, Note, Keys, Heap, Seed, Count, Second, SecondHeap, SecondSeed, SecondCount,
    Insert, Operation, Node, To, Practice
};

constexpr std::array kNames{"title", "note", "keys", "heap", "seed", "count", "second", "second-heap",
                            "second-seed", "second-count", "insert", "operation", "node", "to",
                            "practice"}; // by Name
constexpr std::size_t kNameCount = kNames.size();

constexpr std::array kHeapNames{Name::Keys, Name::Heap, Name::Seed, Name::Count};
constexpr std::array kSecondHeapNames{Name::Second, Name::SecondHeap, Name::SecondSeed, Name::SecondCount};

std::optional<Name> NameOf(const QString& text)
{
    for (std::size_t i = 0; i < kNameCount; ++i)
        if (text == QLatin1String(kNames[i]))
            return Name(i);
    return std::nullopt;
}

QString NameText(Name name)
{
    return QLatin1String(kNames[std::size_t(name)]);
}

// What a scene being read holds besides its values: the line each name
// was given on.
struct SceneLines {
    // 0 means the name was not given, as file lines count from 1.
    std::array<int, kNameCount> at{};
    int& operator[](Name name) { return at[std::size_t(name)]; }
};

// One Reader reads one lesson: its members are not cleared for a second. m_scene points into
// m_lesson.scenes and is null until the first scene starts, which is how Line tells the lesson's
// title from a scene's.
class Reader {
public:
    LessonRead Read(const QByteArray& bytes);

private:
    bool Fail(int line, const QString& what)
    {
        m_error = {line, what};
        return false;
    }
    bool Header(const QByteArray& first);
    bool Line(int number, const QString& line);
    bool Value(int number, Name name, const QString& value);
    bool HeapValue(int number, bool second, Name name, const QString& value);
    bool EndScene();
    bool NeedsOperation(Name name, std::initializer_list<Operation> operations);
    bool CheckCounts();

    Lesson m_lesson;
    LessonScene* m_scene = nullptr;
    SceneLines m_lines;
    int m_titleLine = 0;
    LessonError m_error;
};

bool Reader::Header(const QByteArray& first)
{
    const QByteArray line = first.trimmed();
    const QByteArray prefix = "vorant-lesson ";
    bool ok = false;
    // The number has to be written in the plain form that QByteArray::number gives, so "01" is
    // refused although toInt reads it as 1.
    const int version = line.startsWith(prefix) ? line.mid(prefix.size()).toInt(&ok) : 0;
    if (!ok || version < 1 || QByteArray::number(version) != line.mid(prefix.size()))
        return Fail(1, Tr(QT_TRANSLATE_NOOP("Lesson", "это не файл урока: первая строка должна быть «vorant-lesson %1»"))
                           .arg(kLessonVersion));
    if (version > kLessonVersion)
        return Fail(1, Tr(QT_TRANSLATE_NOOP("Lesson", "урок записан в формате версии %1, а эта программа читает версию %2: "
                          "нужна более новая программа"))
                           .arg(version)
                           .arg(kLessonVersion));
    return true;
}

LessonRead Reader::Read(const QByteArray& bytes)
{
    LessonRead result;
    if (bytes.size() > kMaxLessonBytes) {
        result.error = {0, Tr(QT_TRANSLATE_NOOP("Lesson", "файл больше 1 МиБ (%1 байт): это не урок")).arg(bytes.size())};
        return result;
    }
    QByteArrayView text(bytes);
    // A UTF-8 byte order mark would otherwise count as part of the first line and make Header
    // refuse it.
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    int number = 0;
    bool ok = true;
    // The condition is <= so that even empty input gives one line, which Header refuses. After a
    // final line feed one more, empty line follows, which Line passes over. The loop ends at the
    // first failure.
    for (qsizetype at = 0; ok && at <= text.size();) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        QByteArrayView raw = text.sliced(at, end - at);
        if (raw.endsWith('\r'))
            raw.chop(1);
        ++number;
        at = end + 1;
        if (number == 1) {
            ok = Header(raw.toByteArray());
            continue;
        }
        // A new stateless decoder for each line reports a sequence cut short at the line's end as
        // an error instead of waiting for more bytes. Splitting at the line feed beforehand cannot
        // cut a character, as no byte of a multi-byte UTF-8 sequence has that value.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode returns a proxy; the conversion to QString does the work, so it has to come
        // before hasError.
        const QString line = decoder.decode(raw);
        if (decoder.hasError())
            ok = Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "строка не в кодировке UTF-8")));
        else
            ok = Line(number, line);
    }
    // No line closes the last scene, so its checks are run here, before the tests on the whole
    // lesson.
    if (ok)
        ok = EndScene();
    if (ok && m_lesson.scenes.empty())
        ok = Fail(0, Tr(QT_TRANSLATE_NOOP("Lesson", "в уроке нет ни одной сцены: сцена начинается строкой «[scene]»")));
    if (ok && m_lesson.scenes.front().heap.form == LessonHeap::Form::None)
        ok = Fail(m_lesson.scenes.front().line,
                  Tr(QT_TRANSLATE_NOOP("Lesson", "первой сцене нужна куча: «keys», «heap» или «seed» и «count»")));
    if (ok)
        result.lesson = std::move(m_lesson);
    else
        result.error = m_error;
    return result;
}

bool Reader::Line(int number, const QString& raw)
{
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
        return true;
    if (line.startsWith(u'[')) {
        if (line != QLatin1String("[scene]"))
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "неизвестный раздел «%1»: сцена начинается строкой «[scene]»"))
                                    .arg(Quoted(line)));
        // The scene before this one is checked now, while m_lines still holds its line numbers;
        // they are cleared below for the new one.
        if (!EndScene())
            return false;
        if (int(m_lesson.scenes.size()) == kMaxLessonScenes)
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "больше %1 сцен в одном уроке")).arg(kMaxLessonScenes));
        m_lesson.scenes.emplace_back();
        // Taken anew after each emplace_back, which may move the scenes in memory.
        m_scene = &m_lesson.scenes.back();
        m_scene->line = number;
        m_lines = {};
        return true;
    }
    // The first "=" splits the line, so a value may hold more of them: "title = a = b" gives the
    // title "a = b".
    const qsizetype assign = line.indexOf(u'=');
    if (assign < 0)
        return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "строку не прочитать: нужно «имя = значение», «[scene]» или "
                               "комментарий с «#»")));
    const QString nameText = line.left(assign).trimmed();
    const QString value = line.mid(assign + 1).trimmed();
    const std::optional<Name> name = NameOf(nameText);
    if (!name)
        return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "неизвестное имя «%1»")).arg(Quoted(nameText)));
    if (m_scene == nullptr) {
        if (*name != Name::Title)
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» задаётся в сцене, после строки «[scene]»")).arg(nameText));
        if (m_titleLine != 0)
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» уже задано в строке %2")).arg(nameText).arg(m_titleLine));
        m_titleLine = number;
        m_lesson.title = value;
        return true;
    }
    // Notes may repeat, each adding a line of text. The line is recorded before Value runs, so
    // HeapValue finds the name it is storing already marked.
    if (*name != Name::Note && m_lines[*name] != 0)
        return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» уже задано в строке %2")).arg(nameText).arg(m_lines[*name]));
    m_lines[*name] = number;
    return Value(number, *name, value);
}

bool Reader::Value(int number, Name name, const QString& value)
{
    LessonScene& scene = *m_scene;
    const auto key = [&](std::optional<int>& slot) {
        QString problem;
        slot = ReadOneKey(value, &problem);
        return slot ? true : Fail(number, QStringLiteral("«%1»: ").arg(NameText(name)) + problem);
    };
    switch (name) {
    case Name::Title:
        scene.title = value;
        return true;
    case Name::Note:
        scene.note << value;
        return true;
    case Name::Keys:
    case Name::Heap:
    case Name::Seed:
    case Name::Count:
        return HeapValue(number, false, name, value);
    case Name::Second:
    case Name::SecondHeap:
    case Name::SecondSeed:
    case Name::SecondCount:
        return HeapValue(number, true, name, value);
    case Name::Insert:
        return key(scene.insert);
    case Name::Node:
        scene.nodeLine = number;
        return key(scene.node);
    case Name::To:
        scene.toLine = number;
        return key(scene.to);
    case Name::Operation:
        // The line numbers of operation, node and to stay with the scene, because whether the
        // three fit together is judged once the scene is complete.
        scene.operationLine = number;
        for (std::size_t i = 0; i < kOperationNames.size(); ++i) {
            if (value == QLatin1String(kOperationNames[i])) {
                scene.operation = Operation(i);
                return true;
            }
        }
        return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«operation» — find-min, delete-min, insert, union, decrease-key или "
                               "delete (получено «%1»)"))
                                .arg(Quoted(value)));
    case Name::Practice:
        if (value != QLatin1String("on") && value != QLatin1String("off"))
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«practice» — on или off (получено «%1»)")).arg(Quoted(value)));
        scene.practice = value == QLatin1String("on");
        return true;
    }
    return true;
}

bool Reader::HeapValue(int number, bool second, Name name, const QString& value)
{
    LessonHeap& heap = second ? m_scene->second : m_scene->heap;
    const bool random = name == Name::Seed || name == Name::Count || name == Name::SecondSeed
                        || name == Name::SecondCount;
    const LessonHeap::Form form = random ? LessonHeap::Form::Random
                                  : name == Name::Keys || name == Name::Second ? LessonHeap::Form::Keys
                                                                               : LessonHeap::Form::Trees;
    // Seed and count share the form Random, so one may follow the other, while names of different
    // forms exclude each other.
    if (heap.form != LessonHeap::Form::None && heap.form != form) {
        int earlier = 0;
        const std::array<Name, 4> names = second ? kSecondHeapNames : kHeapNames;
        for (Name other : names)
            if (other != name && m_lines[other] != 0 && (earlier == 0 || m_lines[other] < earlier))
                earlier = m_lines[other];
        return Fail(number, (second ? Tr(QT_TRANSLATE_NOOP("Lesson", "вторая куча сцены уже задана в строке %1"))
                                    : Tr(QT_TRANSLATE_NOOP("Lesson", "куча сцены уже задана в строке %1")))
                                .arg(earlier));
    }
    heap.form = form;
    const QString prefix = QStringLiteral("«%1»: ").arg(NameText(name));
    if (form == LessonHeap::Form::Keys) {
        const KeysParse parse = ParseKeys(value, 1, kMaxNodes);
        if (!parse.IsKeys())
            return Fail(number, prefix + parse.message);
        heap.keys = parse.keys;
        return true;
    }
    if (form == LessonHeap::Form::Trees) {
        QString problem;
        const std::optional<std::vector<LessonTree>> trees = TreeReader(value).Read(&problem);
        if (!trees)
            return Fail(number, prefix + problem);
        heap.trees = *trees;
        return true;
    }
    bool ok = false;
    if (name == Name::Seed || name == Name::SecondSeed) {
        // Read in 64 bits, so that 4294967296 arrives whole and fails the range test; the largest
        // seed allowed just fits 32 bits.
        const qulonglong seed = value.toULongLong(&ok, 10);
        if (!ok || value.startsWith(u'+') || seed > 0xFFFFFFFFull)
            return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» — целое число от 0 до 4294967295 (получено «%2»)"))
                                    .arg(NameText(name), Quoted(value)));
        heap.seed = unsigned(seed);
        return true;
    }
    const int count = value.toInt(&ok, 10);
    if (!ok || value.startsWith(u'+') || count < kMinNodes || count > kMaxNodes)
        return Fail(number, Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» — целое число от %2 до %3 (получено «%4»)"))
                                .arg(NameText(name))
                                .arg(kMinNodes)
                                .arg(kMaxNodes)
                                .arg(Quoted(value)));
    heap.count = count;
    return true;
}

// A name given that the scene's operation does not use.
bool Reader::NeedsOperation(Name name, std::initializer_list<Operation> operations)
{
    // Called from EndScene, since operation may stand after the name in the scene. A scene with no
    // operation matches none of the list, so insert alone fails.
    if (m_lines[name] == 0)
        return true;
    for (Operation operation : operations)
        if (m_scene->operation == operation)
            return true;
    QStringList names;
    for (Operation operation : operations)
        names << OperationName(operation);
    return Fail(m_lines[name], Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» нужно только с operation = %2"))
                                   .arg(NameText(name), names.join(Tr(QT_TRANSLATE_NOOP("Lesson", " или ")))));
}

bool Reader::CheckCounts()
{
    const LessonScene& scene = *m_scene;
    const int first = LessonNodeCount(scene.heap);
    // A scene without a heap of its own has the count 0, which leaves nothing here to test the
    // limits against.
    if (first == 0 || !scene.operation)
        return true;
    // Equality is enough: each way of giving a heap is limited to kMaxNodes when it is read.
    if (*scene.operation == Operation::Insert && first == kMaxNodes)
        return Fail(scene.operationLine,
                    Tr(QT_TRANSLATE_NOOP("Lesson", "вставка в кучу из %1 узлов дала бы %2: в куче не больше %1 узлов"))
                        .arg(kMaxNodes)
                        .arg(kMaxNodes + 1));
    const int second = LessonNodeCount(scene.second);
    if (*scene.operation == Operation::Union && first + second > kMaxNodes) {
        int line = 0;
        // Points to the last line that describes the second heap, where the sum became known.
        for (Name name : kSecondHeapNames)
            line = std::max(line, m_lines[name]);
        return Fail(line, Tr(QT_TRANSLATE_NOOP("Lesson", "в объединении %1 + %2 = %3 узлов, а можно не больше %4"))
                              .arg(first)
                              .arg(second)
                              .arg(first + second)
                              .arg(kMaxNodes));
    }
    return true;
}

bool Reader::EndScene()
{
    if (m_scene == nullptr)
        return true;
    LessonScene& scene = *m_scene;
    for (auto [seed, count] : {std::pair{Name::Seed, Name::Count}, std::pair{Name::SecondSeed, Name::SecondCount}}) {
        // Each side is true when its name is absent, so they differ when exactly one of the pair
        // was given.
        if ((m_lines[seed] == 0) != (m_lines[count] == 0)) {
            const Name given = m_lines[seed] != 0 ? seed : count;
            const Name missing = given == seed ? count : seed;
            return Fail(m_lines[given], Tr(QT_TRANSLATE_NOOP("Lesson", "«%1» без «%2»: случайная куча задаётся обоими"))
                                            .arg(NameText(given), NameText(missing)));
        }
    }
    if (!NeedsOperation(Name::Insert, {Operation::Insert}))
        return false;
    for (Name name : kSecondHeapNames)
        if (!NeedsOperation(name, {Operation::Union}))
            return false;
    if (!NeedsOperation(Name::Node, {Operation::DecreaseKey, Operation::Delete})
        || !NeedsOperation(Name::To, {Operation::DecreaseKey}))
        return false;
    if (scene.operation == Operation::DecreaseKey || scene.operation == Operation::Delete) {
        for (Name name : {Name::Node, Name::To}) {
            // Both operations need node, and only decrease-key needs to; delete passes without it.
            if (m_lines[name] == 0 && (name == Name::Node || scene.operation == Operation::DecreaseKey))
                return Fail(scene.operationLine, Tr(QT_TRANSLATE_NOOP("Lesson", "для operation = %1 нужно «%2»"))
                                                     .arg(OperationName(*scene.operation), NameText(name)));
        }
    }
    // An equal key is refused too: for node 5, to 5 fails and to 4 passes.
    if (scene.node && scene.to && *scene.to >= *scene.node)
        return Fail(scene.toLine, Tr(QT_TRANSLATE_NOOP("Lesson", "«to» %1 не меньше ключа узла %2: ключ можно только уменьшить"))
                                      .arg(*scene.to)
                                      .arg(*scene.node));
    // The counts come last, as they rely on seed and count having been given together and on the
    // second heap belonging to a union.
    if (!CheckCounts())
        return false;
    m_scene = nullptr;
    return true;
}

void WriteHeap(QByteArray& out, const LessonHeap& heap, bool second)
{
    const auto line = [&](const char* first, const char* other, const QString& value) {
        out += (second ? other : first);
        out += " = " + value.toUtf8() + '\n';
    };
    switch (heap.form) {
    case LessonHeap::Form::None:
        return;
    case LessonHeap::Form::Keys:
        line("keys", "second", FormatKeys(heap.keys));
        return;
    case LessonHeap::Form::Trees:
        line("heap", "second-heap", FormatTrees(heap.trees));
        return;
    case LessonHeap::Form::Random:
        // Both lines are written, as EndScene accepts neither without the other.
        line("seed", "second-seed", QString::number(heap.seed));
        line("count", "second-count", QString::number(heap.count));
        return;
    }
}

void AppendTree(QString& out, const LessonTree& tree)
{
    // The reverse of TreeReader::Node: a node without children gets no brackets, and siblings are
    // separated by one blank.
    out += QString::number(tree.key);
    if (tree.children.empty())
        return;
    out += u'(';
    for (std::size_t i = 0; i < tree.children.size(); ++i) {
        if (i > 0)
            out += u' ';
        AppendTree(out, tree.children[i]);
    }
    out += u')';
}

} // namespace

int LessonNodeCount(const LessonHeap& heap)
{
    switch (heap.form) {
    case LessonHeap::Form::None:
        return 0;
    case LessonHeap::Form::Keys:
        return int(heap.keys.size());
    case LessonHeap::Form::Trees: {
        int count = 0;
        for (const LessonTree& tree : heap.trees)
            count += TreeNodes(tree);
        return count;
    }
    case LessonHeap::Form::Random:
        return heap.count;
    }
    return 0;
}

bool LessonScene::operator==(const LessonScene& other) const
{
    // The line numbers noted while reading are left out, so scenes with the same content are equal
    // wherever they stand in a file.
    return title == other.title && note == other.note && heap == other.heap && second == other.second
           && insert == other.insert && operation == other.operation && node == other.node
           && to == other.to && practice == other.practice;
}

LessonRead ReadLesson(const QByteArray& bytes)
{
    return Reader().Read(bytes);
}

LessonRead ReadLessonFile(const QString& path)
{
    LessonRead result;
    QFile file(path);
    const QFileInfo info(path);
    // Tested before opening, so that a folder gets a message of its own.
    if (info.isDir()) {
        result.error = {0, Tr(QT_TRANSLATE_NOOP("Lesson", "это папка, а не файл урока"))};
        return result;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = {0, Tr(QT_TRANSLATE_NOOP("Lesson", "файл не открыть: %1")).arg(file.errorString())};
        return result;
    }
    // One byte over the limit is enough for Reader::Read to see that the file is too large,
    // without loading the rest.
    const QByteArray bytes = file.read(kMaxLessonBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = {0, Tr(QT_TRANSLATE_NOOP("Lesson", "файл не прочитать: %1")).arg(file.errorString())};
        return result;
    }
    return ReadLesson(bytes);
}

QString FormatTrees(const std::vector<LessonTree>& trees)
{
    QString out;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        if (i > 0)
            out += u' ';
        AppendTree(out, trees[i]);
    }
    return out;
}

QByteArray WriteLesson(const Lesson& lesson)
{
    QByteArray out = "vorant-lesson " + QByteArray::number(kLessonVersion) + '\n';
    if (!lesson.title.isEmpty())
        out += "title = " + lesson.title.toUtf8() + '\n';
    for (const LessonScene& scene : lesson.scenes) {
        out += "\n[scene]\n";
        if (!scene.title.isEmpty())
            out += "title = " + scene.title.toUtf8() + '\n';
        // One line for each entry, empty ones included, which the reader adds back in the same
        // order.
        for (const QString& line : scene.note)
            out += "note = " + line.toUtf8() + '\n';
        WriteHeap(out, scene.heap, false);
        // The reader takes the names of a scene in any order, since it checks them against the
        // operation only when the scene ends.
        if (scene.operation)
            out += "operation = " + OperationName(*scene.operation).toUtf8() + '\n';
        WriteHeap(out, scene.second, true);
        if (scene.insert)
            out += "insert = " + QByteArray::number(*scene.insert) + '\n';
        if (scene.node)
            out += "node = " + QByteArray::number(*scene.node) + '\n';
        if (scene.to)
            out += "to = " + QByteArray::number(*scene.to) + '\n';
        if (scene.practice)
            out += "practice = on\n";
    }
    return out;
}

QString LessonErrorText(const QString& fileName, const LessonError& error)
{
    if (error.line <= 0)
        return QStringLiteral("%1: %2").arg(fileName, error.what);
    return Tr(QT_TRANSLATE_NOOP("Lesson", "%1, строка %2: %3")).arg(fileName).arg(error.line).arg(error.what);
}
