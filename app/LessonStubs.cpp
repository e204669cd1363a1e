// Stand-ins for the lesson library until it is merged (deleted then).
#include "heap/LessonFile.h"
#include "heap/LessonPlay.h"
#include "heap/Keys.h"
#include "heap/OperationTimeline.h"
#include "heap/VisualVorant.h"

#include <QCoreApplication>
#include <array>
#include <functional>

namespace {
// ReadLesson turns an index into this array into an Operation and WriteLesson indexes it with one,
// so the order here must match the enum's values.
constexpr std::array kNames{"find-min", "delete-min", "insert", "union", "decrease-key", "delete"};

// Recursive descent over keys separated by spaces, each with an optional bracketed child list. `i`
// is shared by all levels: a call stops at the end of the text or on a `]`, which it leaves for
// its caller to step over. "3[5 8[9]] 4" gives two trees: 3 with the children 5 and 8, where 8 has
// the child 9, and then 4.
bool ParseTrees(const QString& text, int& i, std::vector<LessonTree>& out)
{
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ')
            ++i;
        if (i >= text.size() || text[i] == u']')
            return true;
        int start = i;
        while (i < text.size() && (text[i].isDigit() || text[i] == u'-'))
            ++i;
        bool ok = false;
        LessonTree tree;
        // A character that cannot start a key leaves an empty slice here. toInt then fails, which
        // ends the parse instead of looping on the same character.
        tree.key = text.mid(start, i - start).toInt(&ok);
        if (!ok)
            return false;
        if (i < text.size() && text[i] == u'[') {
            ++i;
            // The inner call also returns true when the text runs out, so the position tells a
            // closed list from one whose `]` never came.
            if (!ParseTrees(text, i, tree.children) || i >= text.size())
                return false;
            ++i;
        }
        out.push_back(tree);
    }
    return true;
}

// The inverse of ParseTrees: a leaf is its bare key, and a node with children puts them in
// brackets, as in "3[5 8[9]] 4".
QString WriteTrees(const std::vector<LessonTree>& trees)
{
    QStringList parts;
    for (const LessonTree& t : trees)
        parts << QString::number(t.key) +
                     (t.children.empty() ? QString() : u'[' + WriteTrees(t.children) + u']');
    return parts.join(u' ');
}

// Builds the subtree bottom-up and keeps the children's order: `child` points at the first, and
// `prev` leads on from there. For the children 5, 8 and 9, node->child is 5, 5's prev is 8 and 8's
// prev is 9, while the next links run back the other way. CreateNode is given the number of
// children, so it has to agree with the links made here.
HeapNode* Build(CVisualVorant& engine, const LessonTree& tree)
{
    HeapNode* node = engine.CreateNode(int(tree.children.size()), tree.key);
    HeapNode* younger = nullptr; // the child of next lower degree is `prev`
    HeapNode* first = nullptr;
    for (const LessonTree& c : tree.children) {
        HeapNode* child = Build(engine, c);
        child->parent = node;
        if (first == nullptr)
            first = child;
        if (younger) {
            younger->prev = child;
            child->next = younger;
        }
        younger = child;
    }
    node->child = first;
    return node;
}

// Walks the children along `prev`, the way Build links them, so a tree that is built and then
// described keeps its child order. The node must not be null.
LessonTree Describe(const HeapNode* node)
{
    LessonTree tree{node->key, {}};
    for (const HeapNode* c = node->child; c != nullptr; c = c->prev)
        tree.children.push_back(Describe(c));
    return tree;
}

// Searches depth first and tests a node before its children, so among equal keys the one met first
// in that order is returned. The node must not be null.
const HeapNode* FindIn(const HeapNode* node, int key)
{
    if (node->key == key)
        return node;
    for (const HeapNode* c = node->child; c != nullptr; c = c->prev)
        if (const HeapNode* f = FindIn(c, key))
            return f;
    return nullptr;
}

// Roots are linked by `next`, unlike the children in FindIn, which are followed by `prev`. An
// earlier tree wins when a key occurs twice, and an empty list gives null.
const HeapNode* FindKey(const HeapNode* list, int key)
{
    for (const HeapNode* n = list; n != nullptr; n = n->next)
        if (const HeapNode* f = FindIn(n, key))
            return f;
    return nullptr;
}

// Links the roots in the given order along `next` and returns the first, or null for no roots.
HeapNode* Chain(std::vector<HeapNode*> roots)
{
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // vector.
    for (size_t i = 0; i + 1 < roots.size(); ++i) {
        roots[i]->next = roots[i + 1];
        roots[i + 1]->prev = roots[i];
    }
    return roots.empty() ? nullptr : roots.front();
}
} // namespace

// The line numbers kept for error messages are left out, so two scenes with the same content are
// equal wherever they stood in their files.
bool LessonScene::operator==(const LessonScene& o) const
{
    return title == o.title && note == o.note && heap == o.heap && second == o.second &&
           insert == o.insert && operation == o.operation && node == o.node && to == o.to &&
           practice == o.practice;
}

// Reads line by line after the header. Settings before the first [scene] belong to the lesson,
// later ones to the latest scene. The lesson is built in a local and stored in the result only at
// the end, so a failed read carries just its error.
LessonRead ReadLesson(const QByteArray& bytes)
{
    LessonRead read;
    QString text = QString::fromUtf8(bytes);
    // A byte order mark is not white space to trimmed(), so one left in the text would make the
    // header comparison fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    if (lines.value(0).trimmed() != QLatin1String("vorant-lesson 1")) {
        read.error = {1, QStringLiteral("не урок")};
        return read;
    }
    Lesson lesson;
    LessonScene* scene = nullptr;
    for (int n = 1; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line == QLatin1String("[scene]")) {
            lesson.scenes.emplace_back();
            // Adding a scene may move the vector's elements, so the pointer is taken afresh after
            // each emplace_back.
            scene = &lesson.scenes.back();
            scene->line = n + 1;
            continue;
        }
        const QString name = line.section(u'=', 0, 0).trimmed();
        // Takes everything after the first `=`, so a value may hold more of them: "title = a = b"
        // gives the value "a = b".
        const QString value = line.section(u'=', 1).trimmed();
        auto fail = [&](const QString& what) {
            read.error = {n + 1, what};
            return read;
        };
        if (!line.contains(u'='))
            return fail(QStringLiteral("строка не читается"));
        if (scene == nullptr) {
            if (name != QLatin1String("title"))
                return fail(QStringLiteral("неизвестное имя"));
            lesson.title = value;
            continue;
        }
        // The form and keys are stored before the parse result is known. That does no harm, since
        // the callers fail on false and the unfinished lesson is dropped.
        auto keys = [&](LessonHeap& heap) {
            const KeysParse parse = ParseKeys(value, 1, kMaxNodes);
            heap.form = LessonHeap::Form::Keys;
            heap.keys = parse.keys;
            return parse.IsKeys();
        };
        if (name == QLatin1String("title")) {
            scene->title = value;
        } else if (name == QLatin1String("note")) {
            scene->note << value;
        } else if (name == QLatin1String("keys")) {
            if (!keys(scene->heap))
                return fail(QStringLiteral("плохие ключи"));
        } else if (name == QLatin1String("second")) {
            if (!keys(scene->second))
                return fail(QStringLiteral("плохие ключи"));
        } else if (name == QLatin1String("heap") || name == QLatin1String("second-heap")) {
            LessonHeap& heap = name == QLatin1String("heap") ? scene->heap : scene->second;
            heap.form = LessonHeap::Form::Trees;
            int i = 0;
            if (!ParseTrees(value, i, heap.trees))
                return fail(QStringLiteral("плохая куча"));
        } else if (name == QLatin1String("seed")) {
            // Both seed and count select the random form, so the two lines may come in either
            // order.
            scene->heap.form = LessonHeap::Form::Random;
            scene->heap.seed = value.toUInt();
        } else if (name == QLatin1String("count")) {
            scene->heap.form = LessonHeap::Form::Random;
            scene->heap.count = value.toInt();
            // toInt gives 0 for text that is no number, so the lower bound rejects that too.
            if (scene->heap.count < 1 || scene->heap.count > kMaxNodes)
                return fail(QStringLiteral("значение вне диапазона"));
        } else if (name == QLatin1String("insert")) {
            scene->insert = value.toInt();
        } else if (name == QLatin1String("node")) {
            scene->node = value.toInt();
            // Kept so that PrepareScene can point at this line when the heap turns out to have no
            // such key. That is known only once the heap exists.
            scene->nodeLine = n + 1;
        } else if (name == QLatin1String("to")) {
            scene->to = value.toInt();
            scene->toLine = n + 1;
        } else if (name == QLatin1String("practice")) {
            scene->practice = value == QLatin1String("on");
        } else if (name == QLatin1String("operation")) {
            int found = -1;
            for (int i = 0; i < int(kNames.size()); ++i)
                if (value == QLatin1String(kNames[size_t(i)]))
                    found = i;
            if (found < 0)
                return fail(QStringLiteral("неизвестная операция"));
            scene->operation = Operation(found);
        } else {
            return fail(QStringLiteral("неизвестное имя «%1»").arg(name));
        }
    }
    if (lesson.scenes.empty()) {
        read.error = {0, QStringLiteral("нет сцен")};
        return read;
    }
    read.lesson = lesson;
    return read;
}

// Writes the syntax ReadLesson takes. Unset optional values, empty titles and a heap of form None
// produce no line, and each note gets a line of its own so that their order is kept.
QByteArray WriteLesson(const Lesson& lesson)
{
    QString text = QStringLiteral("vorant-lesson 1\n");
    if (!lesson.title.isEmpty())
        text += QStringLiteral("title = %1\n").arg(lesson.title);
    auto heap = [&](const char* keysName, const char* treesName, const LessonHeap& h) {
        if (h.form == LessonHeap::Form::Keys)
            text += QStringLiteral("%1 = %2\n").arg(QLatin1String(keysName), FormatKeys(h.keys));
        else if (h.form == LessonHeap::Form::Trees)
            text += QStringLiteral("%1 = %2\n").arg(QLatin1String(treesName), WriteTrees(h.trees));
        else if (h.form == LessonHeap::Form::Random)
            text += QStringLiteral("seed = %1\ncount = %2\n").arg(h.seed).arg(h.count);
    };
    for (const LessonScene& s : lesson.scenes) {
        text += QStringLiteral("[scene]\n");
        if (!s.title.isEmpty())
            text += QStringLiteral("title = %1\n").arg(s.title);
        for (const QString& n : s.note)
            text += QStringLiteral("note = %1\n").arg(n);
        heap("keys", "heap", s.heap);
        heap("second", "second-heap", s.second);
        if (s.insert)
            text += QStringLiteral("insert = %1\n").arg(*s.insert);
        if (s.operation)
            text += QStringLiteral("operation = %1\n").arg(QLatin1String(kNames[size_t(*s.operation)]));
        if (s.node)
            text += QStringLiteral("node = %1\n").arg(*s.node);
        if (s.to)
            text += QStringLiteral("to = %1\n").arg(*s.to);
        if (s.practice)
            text += QStringLiteral("practice = on\n");
    }
    return text.toUtf8();
}

QString LessonErrorText(const QString& fileName, const LessonError& error)
{
    return error.line > 0 ? QStringLiteral("%1, строка %2: %3").arg(fileName).arg(error.line).arg(error.what)
                          : QStringLiteral("%1: %2").arg(fileName, error.what);
}

// An empty list still gives the form Trees, with no trees in it. This differs from None, which in
// CheckLesson means that the previous heap stays.
LessonHeap DescribeHeap(const HeapNode* list)
{
    LessonHeap heap;
    heap.form = LessonHeap::Form::Trees;
    for (const HeapNode* root = list; root != nullptr; root = root->next)
        heap.trees.push_back(Describe(root));
    return heap;
}

// Creates the nodes through the engine but does not install them: the caller hands the returned
// list to ReplaceList. Null stands for an empty heap.
HeapNode* MakeHeap(CVisualVorant& engine, const LessonHeap& spec)
{
    switch (spec.form) {
    case LessonHeap::Form::None:
        return nullptr;
    case LessonHeap::Form::Keys:
        return engine.KeysHeap(spec.keys);
    case LessonHeap::Form::Random:
        // Seeding comes directly before the heap is made, so that the scene's own seed determines
        // it and not whatever was drawn earlier.
        CVisualVorant::Seed(spec.seed);
        return engine.RandomHeap(spec.count);
    case LessonHeap::Form::Trees: {
        std::vector<HeapNode*> roots;
        for (const LessonTree& t : spec.trees)
            roots.push_back(Build(engine, t));
        return Chain(roots);
    }
    }
    return nullptr;
}

// Turns a scene into the operation's input and returns nothing on success, also for a scene
// without an operation. The scene's heap must already be in engine.m_head, because nodes are
// looked up and counted there.
std::optional<LessonError> PrepareScene(CVisualVorant& engine, const LessonScene& scene, SceneStart& start)
{
    start = {};
    start.operation = scene.operation;
    if (!scene.operation)
        return std::nullopt;
    const int count = CVisualVorant::NodeCount(engine.m_head);
    switch (*scene.operation) {
    case Operation::Insert:
        start.input.insertKey = scene.insert;
        break;
    case Operation::Union:
        // Second keys travel in the input. The other forms are built here and put into m_second,
        // and listsAsTheyStand tells the operation to use the lists in place.
        if (scene.second.form == LessonHeap::Form::Keys) {
            start.input.secondKeys = scene.second.keys;
        } else {
            // Without a given second heap a random one of equal size is made, cut down to the room
            // left under kMaxNodes. With 10 nodes and room for 6 more, it gets 6.
            HeapNode* second = scene.second.form == LessonHeap::Form::None
                                   ? engine.RandomHeap(std::min(count, kMaxNodes - count))
                                   : MakeHeap(engine, scene.second);
            engine.ReplaceList(engine.m_second, second);
            start.input.listsAsTheyStand = true;
        }
        break;
    case Operation::DecreaseKey:
    case Operation::Delete: {
        // A missing node setting and a key that is not in the heap both end as null and give the
        // same error.
        const HeapNode* node = scene.node ? FindKey(engine.m_head, *scene.node) : nullptr;
        if (node == nullptr)
            return LessonError{scene.nodeLine, QStringLiteral("нет узла с этим ключом")};
        start.input.nodeId = node->id;
        if (*scene.operation == Operation::DecreaseKey) {
            // The new key must be strictly smaller: for a node with key 7, 6 is accepted and 7 is
            // refused.
            if (!scene.to || *scene.to >= node->key)
                return LessonError{scene.toLine, QStringLiteral("to не меньше ключа")};
            start.input.newKey = scene.to;
        }
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

// Plays the scenes in order on one engine, so a scene without a heap of its own works on what the
// previous one left. The first error ends the check.
std::optional<LessonError> CheckLesson(const Lesson& lesson)
{
    CVisualVorant engine;
    for (const LessonScene& scene : lesson.scenes) {
        if (scene.heap.form != LessonHeap::Form::None)
            engine.ReplaceList(engine.m_head, MakeHeap(engine, scene.heap));
        // Clears the second list so that nothing from an earlier scene's union reaches this one.
        engine.ReplaceList(engine.m_second, nullptr);
        SceneStart start;
        if (std::optional<LessonError> error = PrepareScene(engine, scene, start))
            return error;
        if (!start.operation)
            continue;
        const OperationTimeline timeline = OperationTimeline::Simulate(engine, *start.operation, start.input);
        // An empty timeline means that the operation did not run with this input. The error then
        // points at the scene's opening line.
        if (timeline.Empty())
            return LessonError{scene.line, QStringLiteral("операция отказана")};
        // Puts the state of the last frame into the engine before consolidating, so that the next
        // scene starts from this operation's result.
        timeline.Frame(timeline.Total()).state.RestoreInto(engine);
        engine.Consolidate();
    }
    return std::nullopt;
}
