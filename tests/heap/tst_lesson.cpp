// Lesson files: lessons of random heaps made by random operations are saved
// and opened again with the same scenes and, played, the same heaps scene
// for scene; every kind of bad file gets its one message with the right
// line; a scene's second heap, in each of its forms, is the one united.
#include "heap/HeapInvariants.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "heap/LessonFile.h"
#include "heap/LessonPlay.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// Every node of a list as "degree:key", roots in list order each followed by
// its tree depth first: equal strings mean equal heaps.
QString Shape(HeapNode* head)
{
    QStringList out;
    for (const HeapNode* node : AllNodes(head))
        out << QStringLiteral("%1:%2").arg(node->degree).arg(node->key);
    // An empty heap is written as "-", so it stays visible as an entry of its own in the list Play
    // returns.
    return out.isEmpty() ? QStringLiteral("-") : out.join(QLatin1Char(' '));
}

// The heap each scene starts from and ends with, the lesson played from
// `seed` as the window plays it.
QStringList Play(const Lesson& lesson, unsigned seed)
{
    // Scenes may leave keys to the random source, so two plays can be compared only when both
    // start from the same seed.
    CVisualVorant::Seed(seed);
    CVisualVorant engine;
    QStringList heaps;
    for (const LessonScene& scene : lesson.scenes) {
        // The scene's heap must be in place before PrepareScene, which checks the operation
        // against it. A scene that gives no heap goes on with what the scene before it left.
        ShowSceneHeap(engine, scene);
        heaps << Shape(engine.m_head);
        SceneStart start;
        const std::optional<LessonError> error = PrepareScene(engine, scene, start);
        // Playing stops at the first error, since the later scenes may build on this one's result.
        // The word "error" in the entry is what roundTrip() searches for.
        if (error) {
            heaps << QStringLiteral("error at line %1: %2").arg(error->line).arg(error->what);
            return heaps;
        }
        // The second heap is recorded between preparing and playing, because a finished union no
        // longer has it apart from the first.
        if (start.operation)
            heaps << Shape(engine.m_second);
        PlayToEnd(engine, start);
        heaps << Shape(engine.m_head);
        const QString broken = CheckRootList(engine.m_head, true);
        if (!broken.isEmpty())
            heaps << broken;
    }
    return heaps;
}

// Random lessons whose heaps are made by random operations, each scene
// valid where it stands.
class LessonMaker {
public:
    // The choices all come from this one generator, so a seed named in a failure message makes the
    // same lesson again.
    explicit LessonMaker(quint32 seed) : m_random(seed) {}

    // Each scene is played on a heap of its own as soon as it is made, because what the next scene
    // may contain (an operation on a node, an insert, no heap at all) depends on what this one
    // leaves.
    Lesson Make()
    {
        Lesson lesson;
        lesson.title = Text();
        // RandomHeap and keyless inserts draw from the engine's own source, so that is seeded from
        // the generator too; otherwise the same seed could give different lessons.
        CVisualVorant::Seed(m_random.generate());
        CVisualVorant play;
        // The upper bound is exclusive: one to five scenes.
        const int scenes = Bounded(1, 6);
        for (int i = 0; i < scenes; ++i) {
            LessonScene scene;
            scene.title = Text();
            for (int n = Bounded(0, 3); n > 0; --n)
                scene.note << Text();
            // The heap is empty before the first scene and after a scene that removed the last
            // node. The scene must then give a heap itself, so the least count of 1 rules out the
            // form None.
            const bool empty = play.m_head == nullptr;
            scene.heap = Heap(empty ? 1 : 0, kMaxNodes);
            // A heap given by the scene has keys fixed by the lesson, even in the random form,
            // whose seed is stored. Earlier draws no longer matter from here on.
            if (scene.heap.form != LessonHeap::Form::None)
                m_keysDrawn = false;
            ShowSceneHeap(play, scene);
            // A node named by its key only where the keys do not depend on
            // the random numbers drawn by an earlier scene.
            Operate(scene, play, !m_keysDrawn);
            // An insert without a key, or a union without a second heap, takes keys from the
            // random source when played, so another seed gives other keys. The flag is updated
            // after the operation is chosen because it concerns the scenes that follow, and it
            // stays set until a scene gives its own heap.
            m_keysDrawn = m_keysDrawn
                          || (scene.operation == Operation::Insert && !scene.insert)
                          || (scene.operation == Operation::Union && scene.second.form == LessonHeap::Form::None);
            scene.practice = Bounded(0, 2) == 1;
            SceneStart start;
            // An error here means the maker broke its own rules, not that the lesson code failed a
            // check, so the run is aborted instead of reporting a failed test.
            if (PrepareScene(play, scene, start))
                qFatal("a made scene does not start");
            PlayToEnd(play, start);
            lesson.scenes.push_back(scene);
        }
        return lesson;
    }

private:
    // `low` is included and `high` is not, so the callers add 1 where the top value counts:
    // Bounded(-99, 100) gives -99 to 99. `high` must be above `low`.
    int Bounded(int low, int high) { return low + int(m_random.bounded(quint32(high - low))); }

    QString Text()
    {
        // The words carry the format's own marks: an equals sign, a comment sign and a section
        // heading, besides non-ASCII letters. A line such as "title = a = b" must come back with
        // the value "a = b".
        static const QStringList words{U("Куча"), U("связывание"), QStringLiteral("a = b"), QStringLiteral("#1"),
                                       QStringLiteral("[scene]"), U("ключ −5"), QStringLiteral("x")};
        QStringList out;
        // Zero to three words, so empty titles and empty note lines are tried as well.
        for (int n = Bounded(0, 4); n > 0; --n)
            out << words[Bounded(0, int(words.size()))];
        return out.join(QLatin1Char(' '));
    }

    std::vector<int> Keys(int count)
    {
        // Keys are drawn independently, so repeats can occur and are valid.
        std::vector<int> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(Bounded(kMinKey, kMaxKey + 1));
        return keys;
    }

    // A heap of at most `most` nodes made by a few random operations on a
    // random heap, written tree by tree.
    LessonHeap MadeHeap(int most)
    {
        CVisualVorant engine;
        // `most` must be at least 1. Heap() keeps to that, as a union is chosen only while the
        // shown heap has room for another node.
        engine.ReplaceList(engine.m_head, engine.RandomHeap(Bounded(1, most + 1)));
        for (int n = Bounded(0, 5); n > 0; --n) {
            LessonScene step;
            // Nodes may be named freely here: the steps are thrown away and the resulting trees
            // alone are written, so no later play has to find these keys.
            Operate(step, engine, true);
            SceneStart start;
            if (!PrepareScene(engine, step, start) && CVisualVorant::NodeCount(engine.m_head) > 0)
                PlayToEnd(engine, start);
            // Deletions can empty the heap, and inserts or unions can pass `most`, since Operate
            // limits them by kMaxNodes alone. Either way a fresh random heap takes its place, so
            // the next step has a node to choose and the result has 1 to `most` nodes.
            if (CVisualVorant::NodeCount(engine.m_head) == 0 || CVisualVorant::NodeCount(engine.m_head) > most)
                engine.ReplaceList(engine.m_head, engine.RandomHeap(Bounded(1, most + 1)));
        }
        return DescribeHeap(engine.m_head);
    }

    // A heap of `least` to `most` nodes in one of the forms (None only when
    // `least` is 0).
    LessonHeap Heap(int least, int most)
    {
        LessonHeap heap;
        // With `least` above 0 the draw starts at 1, so case 0, which leaves the form None, cannot
        // come up.
        switch (Bounded(least > 0 ? 1 : 0, 4)) {
        case 0:
            break;
        case 1:
            heap.form = LessonHeap::Form::Keys;
            // The lower bound is raised to 1 even when `least` is 0: an explicit form always has
            // at least one key.
            heap.keys = Keys(Bounded(std::max(least, 1), most + 1));
            break;
        case 2:
            // This can nest, as a step inside MadeHeap may be a union whose second heap is made
            // the same way. With two steps on average, a union in one of seven and this form in
            // one of four, each level starts about 0.07 further ones, so the nesting dies out.
            heap = MadeHeap(most);
            break;
        case 3:
            heap.form = LessonHeap::Form::Random;
            // The seed may be any 32-bit value, the same range the reader accepts.
            heap.seed = m_random.generate();
            heap.count = Bounded(std::max(least, 1), most + 1);
            break;
        }
        return heap;
    }

    // An operation (or none) that can start on the heap `engine` shows.
    void Operate(LessonScene& scene, CVisualVorant& engine, bool onNode)
    {
        const int shown = CVisualVorant::NodeCount(engine.m_head);
        const std::vector<HeapNode*> nodes = AllNodes(engine.m_head);
        // Seven outcomes, of which 5 and 6 both reach the default branch, so operations on a node
        // come up twice as often as each of the others.
        switch (Bounded(0, 7)) {
        case 0:
            return;
        case 1:
            scene.operation = Operation::FindMin;
            return;
        case 2:
            scene.operation = Operation::DeleteMin;
            return;
        case 3:
            // A full heap leaves the scene without an operation, because PrepareScene would refuse
            // the insert.
            if (shown == kMaxNodes)
                return;
            scene.operation = Operation::Insert;
            // Half of the inserts name no key; the key is then drawn when the scene is played.
            if (Bounded(0, 2) == 1)
                scene.insert = Bounded(kMinKey, kMaxKey + 1);
            return;
        case 4:
            if (shown == kMaxNodes)
                return;
            scene.operation = Operation::Union;
            // The second heap gets at most the room left: with 10 nodes shown it has up to 6. If
            // its form is None, the play picks min(k, 16 - k) nodes, which fits as well.
            scene.second = Heap(0, kMaxNodes - shown);
            return;
        default: {
            if (!onNode)
                return;
            // The heap must not be empty here. Make() sees to it by giving an empty heap a new one
            // first, and MadeHeap() by its check after each step.
            const HeapNode* node = nodes[std::size_t(Bounded(0, int(nodes.size())))];
            scene.node = node->key;
            // A key of -99 has no smaller one, so its node is deleted instead. Otherwise the new
            // key lies between kMinKey and key - 1, as the upper bound is exclusive.
            if (node->key > kMinKey && Bounded(0, 2) == 1) {
                scene.operation = Operation::DecreaseKey;
                scene.to = Bounded(kMinKey, node->key);
            } else {
                scene.operation = Operation::Delete;
            }
            return;
        }
        }
    }

    QRandomGenerator m_random;
    // True while the current heap may hold keys that depend on the seed of the play; a node named
    // by such a key might not exist when the lesson is played from another seed.
    bool m_keysDrawn = false;
};

const char kHeader[] = "vorant-lesson 1\n";

} // namespace

Q_DECLARE_METATYPE(LessonHeap)

class TestLesson : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void byteOrderMarkAndCrLf();
    void treeNotation_data();
    void treeNotation();
    void badFiles_data();
    void badFiles();
    void secondHeap_data();
    void secondHeap();
    void checkLeavesRandomSource();
};

void TestLesson::roundTrip()
{
    for (quint32 seed = 1; seed <= 300; ++seed) {
        const Lesson lesson = LessonMaker(seed).Make();
        const QByteArray file = WriteLesson(lesson);
        const LessonRead read = ReadLesson(file);
        // The message carries the seed, the line and the file's text, enough to repeat a failure
        // without the random maker.
        QVERIFY2(read.lesson, qPrintable(QStringLiteral("seed %1, line %2: %3\n%4")
                                             .arg(seed)
                                             .arg(read.error.line)
                                             .arg(read.error.what, QString::fromUtf8(file))));
        QCOMPARE(read.lesson->title, lesson.title);
        // The sizes are compared first so that the loop can index both lists.
        QCOMPARE(read.lesson->scenes.size(), lesson.scenes.size());
        for (std::size_t i = 0; i < lesson.scenes.size(); ++i)
            QVERIFY2(read.lesson->scenes[i] == lesson.scenes[i],
                     qPrintable(QStringLiteral("seed %1, scene %2\n%3").arg(seed).arg(i + 1).arg(QString::fromUtf8(file))));
        const std::optional<LessonError> played = CheckLesson(*read.lesson);
        // The message can be built even when the check passes, so `played` is read only behind a
        // test for a value.
        QVERIFY2(!played, qPrintable(QStringLiteral("seed %1, line %2: %3\n%4")
                                         .arg(seed)
                                         .arg(played ? played->line : 0)
                                         .arg(played ? played->what : QString(), QString::fromUtf8(file))));
        // Played from the same random numbers, the opened lesson goes through
        // the same heaps as the one saved.
        const QStringList saved = Play(lesson, seed);
        QCOMPARE(Play(*read.lesson, seed), saved);
        // Equal lists are not enough: two plays that stop at the same error would also be equal.
        QVERIFY(!saved.join(u' ').contains(QLatin1String("error")));
        // And a second save writes the same file.
        QCOMPARE(WriteLesson(*read.lesson), file);
    }
}

void TestLesson::byteOrderMarkAndCrLf()
{
    const QByteArray plain = "vorant-lesson 1\n# comment\ntitle = Урок\n\n[scene]\nnote = раз\nnote = два\n"
                             "keys = 5 3 8\noperation = decrease-key\nnode = 8\nto = 1\n";
    QByteArray windows = "\xEF\xBB\xBF" + plain;
    // The plain text holds no carriage return, so this turns each line end into exactly one CRLF.
    windows.replace("\n", "\r\n");
    const LessonRead a = ReadLesson(plain);
    const LessonRead b = ReadLesson(windows);
    QVERIFY(a.lesson && b.lesson);
    QCOMPARE(*b.lesson, *a.lesson);
    // `note` may be repeated, unlike `title`: its lines are gathered in file order.
    QCOMPARE(b.lesson->scenes.front().note, QStringList({U("раз"), U("два")}));
    QCOMPARE(b.lesson->scenes.front().nodeLine, 10);
    // Line numbers count the same with CRLF: the error is on line 4.
    QByteArray bad = "\xEF\xBB\xBFvorant-lesson 1\r\n[scene]\r\nkeys = 1\r\nbogus = 2\r\n";
    QCOMPARE(ReadLesson(bad).error.line, 4);
}

void TestLesson::treeNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("keys");
    QTest::newRow("one node") << "7" << "0" << "7";
    // The children of 1 have degrees 1 and 0, so 1 has degree 2. The roots then read 0 and 2,
    // rising as a root list must.
    QTest::newRow("two trees") << "7 1(3(8) 5)" << "0 2" << "7 1";
    // The typographic minus, a plus sign and stray blanks or tabs are accepted around keys and
    // brackets.
    QTest::newRow("blanks and signs") << U("  −3( +4\t) ") << "1" << "-3";
    QTest::newRow("degree 3") << "1(2(3(4) 5) 6(7) 8)" << "3" << "1";
    // A child equal to its parent keeps heap order; only a smaller one breaks it.
    QTest::newRow("equal keys") << "2(2)" << "1" << "2";
}

void TestLesson::treeNotation()
{
    QFETCH(QString, notation);
    QFETCH(QString, degrees);
    QFETCH(QString, keys);
    // The header is wrapped in a QByteArray so that + joins strings; two plain character arrays
    // could not be added.
    const LessonRead read = ReadLesson(QByteArray(kHeader) + "[scene]\nheap = " + notation.toUtf8() + '\n');
    QVERIFY2(read.lesson, qPrintable(read.error.what));
    CVisualVorant engine;
    ShowSceneHeap(engine, read.lesson->scenes.front());
    QCOMPARE(CheckRootList(engine.m_head, true), QString());
    QCOMPARE(Degrees(engine.m_head), degrees);
    QCOMPARE(RootKeys(engine.m_head), keys);
    // Written back in the one canonical form, which reads as the same heap.
    const QString canonical = FormatTrees(DescribeHeap(engine.m_head).trees);
    // The trees as read and the trees described from the shown heap must be written alike, so
    // nothing may be lost or reordered on the way into the engine.
    QCOMPARE(FormatTrees(read.lesson->scenes.front().heap.trees), canonical);
}

void TestLesson::badFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    const QByteArray h = kHeader;
    const QByteArray s = h + "[scene]\n";
    const auto row = [](const char* name, const QByteArray& file, const char* message) {
        QTest::newRow(name) << file << U(message);
    };
    row("not a lesson", "keys = 1 2\n", "l.vorant, строка 1: это не файл урока: первая строка должна быть «vorant-lesson 1»");
    row("empty file", "", "l.vorant, строка 1: это не файл урока: первая строка должна быть «vorant-lesson 1»");
    // A known header with a higher version gets its own message, although the rest of the file
    // could be read.
    row("newer version", "vorant-lesson 2\n[scene]\nkeys = 1\n",
        "l.vorant, строка 1: урок записан в формате версии 2, а эта программа читает версию 1: нужна более "
        "новая программа");
    row("line without a name", s + "keys = 1\nthis line\n",
        "l.vorant, строка 4: строку не прочитать: нужно «имя = значение», «[scene]» или комментарий с «#»");
    row("not UTF-8", s + "keys = 1\ntitle = \xff\xfe\n", "l.vorant, строка 4: строка не в кодировке UTF-8");
    row("unknown name", s + "keys = 1\n\n# x\ncolour = red\n", "l.vorant, строка 6: неизвестное имя «colour»");
    row("unknown section", s + "keys = 1\n[scenes]\n",
        "l.vorant, строка 4: неизвестный раздел «[scenes]»: сцена начинается строкой «[scene]»");
    row("scene value before a scene", h + "keys = 1\n",
        "l.vorant, строка 2: «keys» задаётся в сцене, после строки «[scene]»");
    row("key out of range", s + "keys = 1 100\n",
        "l.vorant, строка 3: «keys»: «100» вне диапазона: ключи — целые числа от -99 до 99.");
    row("seventeen keys", s + "keys = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n",
        "l.vorant, строка 3: «keys»: Слишком много ключей: 17; в куче не больше 16 узлов.");
    // The trees hold 1 + 2 + 4 + 8 nodes and two more roots make 17. Those two roots also break
    // the order of degrees, but the node limit is what must be reported.
    row("seventeen nodes in trees", s + "heap = 1 2(3) 4(5(6) 7) 8(9(10(11) 12) 13(14) 15) 16 17\n",
        "l.vorant, строка 3: «heap»: больше 16 узлов");
    row("count out of range", s + "seed = 1\ncount = 17\n",
        "l.vorant, строка 4: «count» — целое число от 1 до 16 (получено «17»)");
    row("seed not a number", s + "seed = -1\ncount = 3\n",
        "l.vorant, строка 3: «seed» — целое число от 0 до 4294967295 (получено «-1»)");
    row("seed without count", s + "keys = 1\noperation = union\nsecond-seed = 4\n",
        "l.vorant, строка 5: «second-seed» без «second-count»: случайная куча задаётся обоими");
    row("insert into sixteen", s + "seed = 1\ncount = 16\noperation = insert\n",
        "l.vorant, строка 5: вставка в кучу из 16 узлов дала бы 17: в куче не больше 16 узлов");
    row("union of seventeen", s + "keys = 1 2 3 4 5 6 7 8 9 10\noperation = union\nsecond = 1 2 3 4 5 6 7\n",
        "l.vorant, строка 5: в объединении 10 + 7 = 17 узлов, а можно не больше 16");
    row("insert key out of range", s + "keys = 1\noperation = insert\ninsert = -100\n",
        "l.vorant, строка 5: «insert»: «-100» вне диапазона: ключи — целые числа от -99 до 99.");
    row("unknown operation", s + "keys = 1\noperation = sort\n",
        "l.vorant, строка 4: «operation» — find-min, delete-min, insert, union, decrease-key или delete "
        "(получено «sort»)");
    row("practice neither on nor off", s + "keys = 1\npractice = yes\n",
        "l.vorant, строка 4: «practice» — on или off (получено «yes»)");
    row("to not smaller", s + "keys = 5 3\noperation = decrease-key\nnode = 5\nto = 5\n",
        "l.vorant, строка 6: «to» 5 не меньше ключа узла 5: ключ можно только уменьшить");
    // A missing value has no line of its own, so the error points at the operation that needs it.
    row("decrease-key without to", s + "keys = 5 3\noperation = decrease-key\nnode = 5\n",
        "l.vorant, строка 4: для operation = decrease-key нужно «to»");
    row("node without its operation", s + "keys = 5 3\noperation = find-min\nnode = 5\n",
        "l.vorant, строка 5: «node» нужно только с operation = decrease-key или delete");
    row("second without union", s + "keys = 5 3\nsecond = 1\n",
        "l.vorant, строка 4: «second» нужно только с operation = union");
    row("a name twice", s + "keys = 5 3\ntitle = a\n\ntitle = b\n", "l.vorant, строка 6: «title» уже задано в строке 4");
    // Two different names can still give the same thing twice: `keys` and `heap` both set the
    // scene's heap.
    row("two heaps", s + "keys = 5 3\nheap = 1\n", "l.vorant, строка 4: куча сцены уже задана в строке 3");
    // With two children, 1 would need degree 2 and children of degrees 1 and 0; here both have
    // degree 0.
    row("not a binomial tree", s + "heap = 1(2 3)\n",
        "l.vorant, строка 3: «heap»: узел 1 с детьми — не биномиальное дерево: у узла степени d ровно d "
        "детей, степеней от d − 1 до 0 по порядку");
    // The children have the right degrees, 0 and 1, but in rising order, while a node's children
    // must go from the highest to the lowest.
    row("children from the lowest degree", s + "heap = 1(2 3(4))\n",
        "l.vorant, строка 3: «heap»: узел 1 с детьми — не биномиальное дерево: у узла степени d ровно d "
        "детей, степеней от d − 1 до 0 по порядку");
    row("heap order", s + "heap = 5(3)\n", "l.vorant, строка 3: «heap»: ключ 3 меньше ключа родителя 5: порядок кучи нарушен");
    row("root degrees", s + "heap = 1(2) 3\n",
        "l.vorant, строка 3: «heap»: степени корней должны расти слева направо: дерево степени 0 после "
        "дерева степени 1");
    row("unclosed bracket", s + "heap = 1(2\n", "l.vorant, строка 3: «heap»: нет закрывающей скобки «)»");
    row("tree key not a number", s + "heap = 1(x)\n",
        "l.vorant, строка 3: «heap»: «x» — не целое число; ключи — целые числа от -99 до 99.");
    // Nothing in the file is at the wrong place, so this message names no line.
    row("no scene", h + "title = a\n", "l.vorant: в уроке нет ни одной сцены: сцена начинается строкой «[scene]»");
    row("first scene without a heap", h + "\n[scene]\noperation = find-min\n",
        "l.vorant, строка 3: первой сцене нужна куча: «keys», «heap» или «seed» и «count»");
    QByteArray big = h + "[scene]\nkeys = 1\n";
    // The comment alone is as long as the limit, so the lines around it push an otherwise valid
    // lesson over it.
    big += "# " + QByteArray(kMaxLessonBytes, 'x') + '\n';
    // This message contains the file's size, so the row is added directly and not through `row`,
    // which takes fixed text.
    QTest::newRow("over 1 MiB") << big << U("l.vorant: файл больше 1 МиБ (%1 байт): это не урок").arg(big.size());
    // The checks that need a heap: found when the lesson is played.
    row("node no node has", s + "keys = 5 3\n[scene]\noperation = delete\nnode = 4\n",
        "l.vorant, строка 6: «node» 4: в куче нет узла с этим ключом (ключи: 3 5)");
    // The first scene removes 3 and leaves 5, so a node that the file itself mentions is gone by
    // the time it is named.
    row("node gone after an earlier scene", s + "keys = 5 3\noperation = delete-min\n[scene]\n\noperation = decrease-key\nnode = 3\nto = 1\n",
        "l.vorant, строка 8: «node» 3: в куче нет узла с этим ключом (ключи: 5)");
    row("union of seventeen, heap from before", s + "seed = 3\ncount = 10\n[scene]\noperation = union\nsecond = 1 2 3 4 5 6 7\n",
        "l.vorant, строка 6: в объединении 10 + 7 = 17 узлов, а можно не больше 16");
    row("insert into sixteen from before", s + "keys = 1 2 3 4 5 6 7 8\noperation = union\nsecond = 1 2 3 4 5 6 7 8\n"
                                               "[scene]\noperation = insert\n",
        "l.vorant, строка 7: вставка в кучу из 16 узлов дала бы 17: в куче не больше 16 узлов");
    row("nothing left", s + "keys = 5\noperation = delete-min\n[scene]\noperation = find-min\n",
        "l.vorant, строка 5: предыдущая сцена оставила пустую кучу: задайте сцене «keys», «heap» или "
        "«seed» и «count»");
}

void TestLesson::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const LessonRead read = ReadLesson(file);
    LessonError error = read.error;
    // A file that reads well must then fail when played, so both kinds of error share one table.
    // The check for a value returns from the test before the dereference below.
    if (read.lesson) {
        const std::optional<LessonError> played = CheckLesson(*read.lesson);
        QVERIFY2(played, "the file reads and plays");
        error = *played;
    }
    QCOMPARE(LessonErrorText(QStringLiteral("l.vorant"), error), message);
}

void TestLesson::secondHeap_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("united");
    // The first heap is 40 41 42: the second heap's keys are the others.
    QTest::newRow("keys") << QByteArray("second = 7 -3 5\n") << "-3 5 7 40 41 42";
    QTest::newRow("trees") << QByteArray("second-heap = 9 -8(1)\n") << "-8 1 9 40 41 42";
    // The text in this row and the next is a mark for secondHeap(), not a list of keys to compare.
    QTest::newRow("seed and count") << QByteArray("second-seed = 5\nsecond-count = 4\n") << "seed 5, 4 nodes";
    // The first heap has k = 3 nodes, so min(3, 13) = 3 random ones join it. Their keys are
    // unknown, and the total of 6 is checked instead.
    QTest::newRow("none: min(k, 16 - k) random nodes") << QByteArray() << "6 nodes";
}

void TestLesson::secondHeap()
{
    QFETCH(QByteArray, second);
    QFETCH(QString, united);
    const LessonRead read =
        ReadLesson(QByteArray(kHeader) + "[scene]\nkeys = 40 41 42\noperation = union\n" + second);
    QVERIFY2(read.lesson, qPrintable(read.error.what));
    CVisualVorant engine;
    const LessonScene& scene = read.lesson->scenes.front();
    ShowSceneHeap(engine, scene);
    SceneStart start;
    // No value means no error: the scene is ready to play.
    QVERIFY(!PrepareScene(engine, scene, start));
    QCOMPARE(start.operation, std::optional(Operation::Union));
    QCOMPARE(PlayToEnd(engine, start), StartOutcome::Started);
    QCOMPARE(CheckRootList(engine.m_head, true), QString());
    // The union has taken over the second heap's nodes, so none may be left under m_second.
    QCOMPARE(engine.m_second, nullptr);
    const std::vector<int> keys = AllKeys(engine.m_head);
    if (united == QLatin1String("6 nodes")) {
        QCOMPARE(int(keys.size()), 6);
        return;
    }
    if (united.startsWith(QLatin1String("seed"))) {
        // Exactly the heap that seed gives, beside the first one's keys.
        CVisualVorant other;
        // The source is seeded just before the heap is drawn, so RandomHeap(4) starts from the
        // same numbers as the scene's second-seed of 5. The scene has been played by now, so this
        // cannot disturb it.
        CVisualVorant::Seed(5);
        std::vector<int> expected = AllKeys(other.RandomHeap(4));
        expected.insert(expected.end(), {40, 41, 42});
        // AllKeys gives the united keys in ascending order, so the joined list has to be sorted
        // before the comparison.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(keys, expected);
        return;
    }
    QStringList shown;
    for (int key : keys)
        shown << QString::number(key);
    QCOMPARE(shown.join(u' '), united);
}

void TestLesson::checkLeavesRandomSource()
{
    // The lesson makes the check use random numbers in several ways: a seeded heap, a union with
    // no second heap and an insert with no key.
    const LessonRead read = ReadLesson(QByteArray(kHeader)
                                       + "[scene]\nseed = 9\ncount = 5\noperation = union\n"
                                         "[scene]\noperation = insert\n");
    QVERIFY(read.lesson);
    CVisualVorant::Seed(1234);
    // The first number that follows this seed, taken before the check runs.
    const int expected = [] {
        CVisualVorant::Seed(1234);
        return CVisualVorant::Rand();
    }();
    // Taking the expected number moved the source on, so it is seeded again.
    CVisualVorant::Seed(1234);
    QVERIFY(!CheckLesson(*read.lesson));
    // The next number must still be the first one after the seed: checking a lesson may not change
    // what the program draws afterwards.
    QCOMPARE(CVisualVorant::Rand(), expected);
}

QTEST_GUILESS_MAIN(TestLesson)
#include "tst_lesson.moc"
