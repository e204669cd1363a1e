// Lessons in the main window: a lesson file opened and presented scene by
// scene (Ctrl+Page Down / Up), a scene without a heap going on from the one
// before, the practice mode of one scene, bad files refused with one message
// and nothing changed, saving that never replaces an unasked file, closing
// that asks while changes are unsaved, and the lessons that come with the
// program in both languages.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/LessonPlayer.h"
#include "app/PracticeMode.h"
#include "dialogs/LessonWindow.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapNotation.h"
#include "heap/LessonPlay.h"
#include "res/Translations.h"
#include "support/ModalWatcher.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Three scenes: an insert into 7 nodes, a delete-minimum of what it leaves
// (no heap of its own) with the practice mode, and a heap shown alone.
const char* const kThreeScenes = R"(vorant-lesson 1
title = Тест
[scene]
title = Первая
note = Заметка один
keys = 5 3 8 1 9 2 7
operation = insert
insert = 4
[scene]
title = Вторая
operation = delete-min
practice = on
[scene]
title = Третья
keys = 10 20
)";

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The main list exactly, tree by tree.
LessonHeap Shown(MainWindow& w)
{
    return DescribeHeap(w.Heap().m_head);
}

// Both lists of the run's current frame, keys and shape (not the nodes' ids).
std::pair<LessonHeap, LessonHeap> FrameHeaps(const MainWindow& w)
{
    CVisualVorant engine;
    w.Run().Current().state.RestoreInto(engine);
    return {DescribeHeap(engine.m_head), DescribeHeap(engine.m_second)};
}

struct LessonWindowFixture : MainWindow {
    LessonPlayer& lesson = dlg->Lessons();
    QStringList reports;
    LessonWindowFixture()
    {
        lesson.report = [this](const QString& message) { reports << message; };
    }
    QString Strip() const { return static_cast<ElidedLabel*>(dlg->GetDlgItem(Res::IDC_SENTENCE))->Text(); }
    bool PracticeOn() const { return MainWindow::PracticeOf(*dlg).On(); }
};

} // namespace

class TestLessonPlayer : public QObject {
    Q_OBJECT
private slots:
    void presentsScenesOneByOne();
    void opensTheFileGivenAtStart();
    void goingBackReplaysTheLesson();
    void badFileChangesNothing_data();
    void badFileChangesNothing();
    void badFileMessageIsAWarningBox();
    void saveAsksBeforeReplacingAnotherFile_data();
    void saveAsksBeforeReplacingAnotherFile();
    void savedLessonReopensWithTheSameHeaps();
    void addedSceneOfANodeOperationStartsAgain_data();
    void addedSceneOfANodeOperationStartsAgain();
    void nodeALessonCannotNameIsRefused();
    void lessonWindowEditsAndSavesWithCtrlS();
    void closingAsksWhileUnsaved_data();
    void closingAsksWhileUnsaved();
    void bundledLessonsRunToTheirEnd_data();
    void bundledLessonsRunToTheirEnd();
};

void TestLessonPlayer::presentsScenesOneByOne()
{
    QTemporaryDir dir;
    LessonWindowFixture w;
    QVERIFY(w.lesson.OpenFile(Write(dir, "three.vorant", kThreeScenes)));
    QVERIFY(w.reports.isEmpty());

    // Scene 1 on its operation's first picture, its title and note in the strip.
    QCOMPARE(w.lesson.SceneIndex(), 0);
    QVERIFY(w.Run().Running());
    QCOMPARE(w.Run().CurrentOperation(), Operation::Insert);
    QCOMPARE(w.Run().StepIndex(), 0);
    QCOMPARE(w.OperationIndex(), int(Operation::Insert));
    QCOMPARE(CountNodes(w.Heap().m_head), 7);
    QVERIFY2(w.Strip().contains("Сцена 1 из 3: Первая.") && w.Strip().contains("Заметка один"),
             qPrintable(w.Strip()));
    QCOMPARE(w.lesson.Heading(), QStringLiteral("Урок: Тест, сцена 1 из 3: Первая"));
    QVERIFY(!w.PracticeOn());

    // ">>" steps it; the note gives way to the step's sentence.
    w.Click(Res::IDC_STEP);
    QCOMPARE(w.Run().StepIndex(), 1);
    QVERIFY(!w.Strip().contains("Заметка один"));

    // Scene 2 has no heap: it starts from the insertion run to its end (one
    // tree of 8 nodes), with the practice mode on for it.
    w.Key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w.lesson.SceneIndex(), 1);
    QCOMPARE(w.Run().CurrentOperation(), Operation::DeleteMin);
    QCOMPARE(w.Run().StepIndex(), 0);
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("3"));
    QVERIFY(w.PracticeOn());

    // Scene 3: its heap alone; the practice mode is off again.
    w.Key(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w.lesson.SceneIndex(), 2);
    QVERIFY(!w.Run().Running());
    QCOMPARE(AllKeys(w.Heap().m_head), (std::vector<int>{10, 20}));
    QVERIFY(!w.PracticeOn());
    QVERIFY(w.Strip().startsWith("Сцена 3 из 3: Третья."));

    // Never past the last scene: nothing changes.
    const LessonHeap last = Shown(w);
    w.Key(Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(!w.lesson.NextScene());
    QCOMPARE(w.lesson.SceneIndex(), 2);
    QCOMPARE(Shown(w), last);
    QCOMPARE(w.lesson.Heading(), QStringLiteral("Урок: Тест, сцена 3 из 3: Третья"));

    // Ctrl+Page Up: scene 2 again from its start, practice on again.
    w.Key(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w.lesson.SceneIndex(), 1);
    QCOMPARE(w.Run().StepIndex(), 0);
    QCOMPARE(Degrees(w.Heap().m_head), QStringLiteral("3"));
    QVERIFY(w.PracticeOn());
    w.Key(Qt::Key_PageUp, Qt::ControlModifier);
    w.Key(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(w.lesson.SceneIndex(), 0);
    QVERIFY(!w.PracticeOn());
    QVERIFY(w.reports.isEmpty());
}

void TestLessonPlayer::opensTheFileGivenAtStart()
{
    QTemporaryDir dir;
    LaunchOptions options;
    options.lesson = Write(dir, "start.vorant", kThreeScenes);
    SetLaunch(options);
    MainWindow w;
    SetLaunch(LaunchOptions());
    QTRY_COMPARE(w.dlg->Lessons().SceneIndex(), 0);
    QCOMPARE(w.Run().CurrentOperation(), Operation::Insert);
    QCOMPARE(CountNodes(w.Heap().m_head), 7);
}

void TestLessonPlayer::goingBackReplaysTheLesson()
{
    // A random insert key and a random second heap of a union: shown again
    // with Ctrl+Page Up, each scene starts exactly as it first did, and a
    // scene without a heap starts from the lesson's heap, not the screen's.
    QTemporaryDir dir;
    LessonWindowFixture w;
    QVERIFY(w.lesson.OpenFile(Write(dir, "random.vorant", R"(vorant-lesson 1
[scene]
keys = 1 2 3
operation = insert
[scene]
operation = union
[scene]
operation = find-min
)")));
    std::vector<std::pair<LessonHeap, LessonHeap>> first;
    for (int scene = 0; scene < 3; ++scene) {
        if (scene > 0)
            QVERIFY(w.lesson.NextScene());
        first.push_back(FrameHeaps(w));
    }
    // The lecturer makes a heap of his own meanwhile.
    w.Click(Res::IDC_RANDOM);
    for (int scene = 2; scene-- > 0;) {
        QVERIFY(w.lesson.PreviousScene());
        QCOMPARE(w.lesson.SceneIndex(), scene);
        QVERIFY(FrameHeaps(w) == first[size_t(scene)]);
    }
    QVERIFY(w.lesson.NextScene());
    QVERIFY(w.lesson.NextScene());
    QVERIFY(FrameHeaps(w) == first[2]);
}

void TestLessonPlayer::badFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line"); // the line the message names, 0 for none

    QTest::newRow("not a lesson") << QByteArray("hello\n") << 1;
    QTest::newRow("unknown name") << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\ncolour = red\n") << 4;
    QTest::newRow("no such node")
        << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\noperation = delete\nnode = 42\n") << 5;
    QTest::newRow("to not smaller")
        << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\noperation = decrease-key\nnode = 2\nto = 2\n")
        << 6;
    QTest::newRow("bad node in a later scene")
        << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\n[scene]\noperation = delete\nnode = 9\n") << 6;
    QByteArray big("vorant-lesson 1\n[scene]\nkeys = 1\n");
    big += QByteArray(int(kMaxLessonBytes), '#');
    QTest::newRow("over 1 MiB") << big << 0;
}

void TestLessonPlayer::badFileChangesNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QTemporaryDir dir;
    LessonWindowFixture w;
    // A lesson is open and its first scene under way.
    QVERIFY(w.lesson.OpenFile(Write(dir, "good.vorant", kThreeScenes)));
    w.Click(Res::IDC_STEP);
    const HeapSnapshot before = HeapSnapshot::Capture(w.Heap());
    const QString strip = w.Strip();

    const QString path = Write(dir, "bad.vorant", text);
    QVERIFY(!w.lesson.OpenFile(path));
    QCOMPARE(w.reports.size(), 1);
    const QString message = w.reports.first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    if (line > 0)
        QVERIFY2(message.contains(QString::number(line)), qPrintable(message));
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == before);
    QCOMPARE(w.Run().StepIndex(), 1);
    QCOMPARE(w.Strip(), strip);
    QCOMPARE(w.lesson.SceneIndex(), 0);
    QCOMPARE(w.lesson.Heading(), QStringLiteral("Урок: Тест, сцена 1 из 3: Первая"));
}

void TestLessonPlayer::badFileMessageIsAWarningBox()
{
    QTemporaryDir dir;
    MainWindow w;
    const QString path = Write(dir, "bad.vorant", "vorant-lesson 1\n[scene]\nkeys = 1 2\ncolour = red\n");
    ModalWatcher watcher;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    watcher.inspect = [&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            icon = box->icon();
    };
    QVERIFY(!w.dlg->Lessons().OpenFile(path));
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(icon, QMessageBox::Warning);
    QVERIFY(watcher.texts.first().contains(QDir::toNativeSeparators(path)));
}

void TestLessonPlayer::saveAsksBeforeReplacingAnotherFile_data()
{
    QTest::addColumn<QString>("target"); // "own", "other" or "new"
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");

    QTest::newRow("the lesson's own file") << "own" << false << false << true;
    QTest::newRow("a new file") << "new" << false << false << true;
    QTest::newRow("another file, kept") << "other" << false << true << false;
    QTest::newRow("another file, replaced") << "other" << true << true << true;
}

void TestLessonPlayer::saveAsksBeforeReplacingAnotherFile()
{
    QFETCH(QString, target);
    QFETCH(bool, agree);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    QTemporaryDir dir;
    LessonWindowFixture w;
    const QString own = Write(dir, "own.vorant", kThreeScenes);
    const QByteArray otherText = "not mine\n";
    const QString other = Write(dir, "other.vorant", otherText);
    QVERIFY(w.lesson.OpenFile(own));
    w.lesson.AddScene();
    QVERIFY(w.lesson.Modified());

    const QString path = target == "own" ? own : target == "other" ? other : dir.filePath("new.vorant");
    const QByteArray old = Read(path);
    w.lesson.chooseSavePath = [&] { return path; };
    int questions = 0;
    w.lesson.confirm = [&](const QString&) {
        ++questions;
        return agree;
    };
    QCOMPARE(w.lesson.SaveAs(), written);
    QCOMPARE(questions, asked ? 1 : 0);
    QCOMPARE(Read(path) != old, written);
    QCOMPARE(w.lesson.Modified(), !written);
    if (written) {
        QCOMPARE(ReadLesson(Read(path)).lesson->scenes.size(), std::size_t(4));
        // From now on that file is the lesson's own: saved without a question.
        w.lesson.AddScene();
        QVERIFY(w.lesson.Save());
        QCOMPARE(questions, asked ? 1 : 0);
    }
    if (target != "other" || !agree)
        QCOMPARE(Read(other), otherText);
}

void TestLessonPlayer::savedLessonReopensWithTheSameHeaps()
{
    // Heaps made by operations (not by inserting keys) kept tree by tree:
    // the saved lesson opens with the same scenes and the same heaps.
    QTemporaryDir dir;
    LessonWindowFixture w;
    w.lesson.chooseSavePath = [&] { return dir.filePath("made"); }; // the suffix is added
    CVisualVorant::Seed(7);
    std::vector<LessonHeap> heaps;
    for (Operation operation : {Operation::DeleteMin, Operation::Union, Operation::DeleteMin}) {
        w.SelectOperation(int(operation));
        w.Click(Res::IDC_START);
        while (w.Run().Running())
            w.Click(Res::IDC_STEP);
        heaps.push_back(Shown(w));
        w.SelectOperation(int(Operation::DeleteMin));
        w.lesson.AddScene();
    }
    QVERIFY(w.lesson.Save());
    const Lesson saved = w.lesson.Current();

    LessonWindowFixture again;
    QVERIFY(again.lesson.OpenFile(dir.filePath("made.vorant")));
    QVERIFY(again.reports.isEmpty());
    QVERIFY(again.lesson.Current() == saved);
    for (int scene = 0; scene < 3; ++scene) {
        if (scene > 0)
            QVERIFY(again.lesson.NextScene());
        CVisualVorant first;
        again.Run().Timeline().Frame(0).state.RestoreInto(first);
        QCOMPARE(DescribeHeap(first.m_head), heaps[size_t(scene)]);
    }
}

void TestLessonPlayer::addedSceneOfANodeOperationStartsAgain_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::newRow("decrease-key") << QByteArray("operation = decrease-key\nnode = 4\nto = -1\n");
    QTest::newRow("delete") << QByteArray("operation = delete\nnode = 4\n");
}

// A scene added while decrease-key or delete runs keeps the heap before the
// node was marked, and the node and its new key: it starts the same again.
void TestLessonPlayer::addedSceneOfANodeOperationStartsAgain()
{
    QFETCH(QByteArray, operation);
    QTemporaryDir dir;
    LessonWindowFixture w;
    const QString path = Write(dir, QStringLiteral("node.vorant"),
                               "vorant-lesson 1\n[scene]\nheap = 1(2(3(4) 5) 6(7) 8)\n" + operation);
    QVERIFY(w.lesson.OpenFile(path));
    QVERIFY(w.Run().Running());
    const std::pair<LessonHeap, LessonHeap> started = FrameHeaps(w);
    w.Click(Res::IDC_STEP);
    QVERIFY(w.Run().Running()); // still under way: its first picture is what the scene keeps
    w.lesson.AddScene();
    QVERIFY(w.reports.isEmpty());
    const LessonScene first = w.lesson.Current().scenes[0];
    const LessonScene added = w.lesson.Current().scenes[1];
    QCOMPARE(added.operation, first.operation);
    QCOMPARE(added.node, first.node);
    QCOMPARE(added.to, first.to);
    QVERIFY(w.lesson.NextScene());
    QCOMPARE(w.Run().CurrentOperation(), *first.operation);
    QCOMPARE(w.Run().StepIndex(), 0);
    QCOMPARE(FrameHeaps(w), started);
}

// A lesson names a node by its key, the first with it in the picture's
// order: deleting a later node with the same key cannot become a scene.
void TestLessonPlayer::nodeALessonCannotNameIsRefused()
{
    QTemporaryDir dir;
    LessonWindowFixture w;
    QVERIFY(w.lesson.OpenFile(Write(dir, QStringLiteral("twice.vorant"), "vorant-lesson 1\n[scene]\nheap = 4 1(4)\n")));
    // The picture's order: 4, 1, then the 4 below 1.
    w.dlg->SendSysCommand(Res::IDM_DELETE_NODE);
    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    QTest::keyClick(frame, Qt::Key_Right);
    QTest::keyClick(frame, Qt::Key_Right);
    QTest::keyClick(frame, Qt::Key_Return);
    QCOMPARE(w.Run().CurrentOperation(), Operation::Delete);
    QVERIFY(w.Heap().m_head->child == nullptr); // not the root 4 of degree 0
    QVERIFY(w.Heap().m_head->next->child->minusInfinity);
    w.lesson.AddScene();
    QCOMPARE(w.lesson.SceneCount(), 1);
    QCOMPARE(w.reports.size(), 1);
    QVERIFY2(w.reports.front().contains(QStringLiteral("ключ 4")), qPrintable(w.reports.front()));
}

void TestLessonPlayer::lessonWindowEditsAndSavesWithCtrlS()
{
    QTemporaryDir dir;
    LessonWindowFixture w;
    const QString path = Write(dir, "edit.vorant", kThreeScenes);
    QVERIFY(w.lesson.OpenFile(path));
    w.lesson.ShowWindow();
    LessonWindow* window = w.lesson.Editor();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->Scenes()->count(), 3);
    QVERIFY(window->ShownScene()->text().contains("Заметка один"));

    // "Добавить сцену" while scene 1's insertion runs: its heap and that insertion.
    w.Click(Res::IDC_STEP);
    window->AddButton()->click();
    QCOMPARE(window->Scenes()->count(), 4);
    const LessonScene& added = w.lesson.Current().scenes.back();
    CVisualVorant keys;
    keys.ReplaceList(keys.m_head, keys.KeysHeap({5, 3, 8, 1, 9, 2, 7}));
    QCOMPARE(added.heap, DescribeHeap(keys.m_head));
    QCOMPARE(added.operation, std::optional<Operation>(Operation::Insert));
    QCOMPARE(added.insert, std::optional<int>(4));
    QCOMPARE(window->Selected(), 3);
    window->RemoveButton()->click();
    QCOMPARE(window->Scenes()->count(), 3);

    // Rename the third scene, move it up, remove the first.
    window->Select(2);
    QVERIFY(UserInput::Fill(window->SceneTitle(), "Куча"));
    window->UpButton()->click();
    QCOMPARE(window->Selected(), 1);
    window->Select(0);
    window->RemoveButton()->click();
    QVERIFY(w.lesson.Modified());
    QVERIFY(window->windowTitle().endsWith("*"));

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!w.lesson.Modified());
    const Lesson reopened = *ReadLesson(Read(path)).lesson;
    QCOMPARE(reopened.scenes.size(), std::size_t(2));
    QCOMPARE(reopened.scenes[0].title, QStringLiteral("Куча"));
    QCOMPARE(reopened.scenes[1].title, QStringLiteral("Вторая"));
    // The main window's Ctrl+S still saves the picture: nothing of the lesson's.
    QCOMPARE(w.dlg->MenuShortcut(Res::IDM_SAVE_PICTURE)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

void TestLessonPlayer::closingAsksWhileUnsaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");

    for (const char* how : {"Esc", "close box", "Выход"}) {
        QTest::addRow("%s, saved", how) << how << false << int(QMessageBox::Cancel) << true;
        QTest::addRow("%s, cancel", how) << how << true << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s, discard", how) << how << true << int(QMessageBox::Discard) << true;
        QTest::addRow("%s, save", how) << how << true << int(QMessageBox::Save) << true;
    }
}

void TestLessonPlayer::closingAsksWhileUnsaved()
{
    QFETCH(QString, how);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QTemporaryDir dir;
    LessonWindowFixture w;
    const QString path = Write(dir, "close.vorant", kThreeScenes);
    QVERIFY(w.lesson.OpenFile(path));
    if (modified)
        w.lesson.AddScene();
    int asked = 0;
    w.lesson.askToSave = [&] {
        ++asked;
        return answer;
    };
    if (how == "Esc")
        w.Key(Qt::Key_Escape);
    else if (how == "close box")
        w.dlg->close();
    else
        w.Click(IDOK);
    QCOMPARE(asked, modified ? 1 : 0);
    QCOMPARE(!w.dlg->isVisible(), closes);
    QCOMPARE(ReadLesson(Read(path)).lesson->scenes.size(),
             std::size_t(answer == int(QMessageBox::Save) && modified ? 4 : 3));
}

void TestLessonPlayer::bundledLessonsRunToTheirEnd_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("file");
    for (const char* lang : {"ru", "en"}) {
        for (const char* file : {"01-insert-binary-counter.vorant", "02-delete-min-degree-4.vorant",
                                 "03-union-link-cases.vorant", "04-decrease-key-delete.vorant"})
            QTest::addRow("%s/%s", lang, file) << lang << file;
    }
}

void TestLessonPlayer::bundledLessonsRunToTheirEnd()
{
    QFETCH(QString, lang);
    QFETCH(QString, file);
    QVERIFY(InstallTranslations(lang));
    const QString folder = LessonPlayer::LessonFolder();
    QVERIFY2(folder.endsWith(QStringLiteral("/lessons/") + lang), qPrintable(folder));
    QCOMPARE(QDir(folder).entryList({"*.vorant"}).size(), 4);
    {
        LessonWindowFixture w;
        QVERIFY(w.lesson.OpenFile(QDir(folder).filePath(file)));
        QVERIFY2(w.reports.isEmpty(), qPrintable(w.reports.join('\n')));
        QVERIFY(w.lesson.SceneCount() >= 3);
        for (int scene = 0; scene < w.lesson.SceneCount(); ++scene) {
            QCOMPARE(w.lesson.SceneIndex(), scene);
            QVERIFY(!w.lesson.Heading().isEmpty());
            while (w.Run().Running())
                w.Click(Res::IDC_STEP);
            QCOMPARE(w.lesson.NextScene(), scene + 1 < w.lesson.SceneCount());
        }
        QVERIFY(w.reports.isEmpty());
    }
    QVERIFY(InstallTranslations("ru"));
}

QTEST_MAIN(TestLessonPlayer)
#include "tst_lessonplayer.moc"
