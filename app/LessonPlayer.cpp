/*
 * Presents a lesson's scenes in the host window and edits and saves the lesson. OpenFile replaces
 * the lesson after the new one has passed its checks, and ShowScene and NextScene both end in
 * Present, which puts a start heap on screen, seeds the random source, prepares the scene and
 * starts its operation. They differ in where a scene without a heap begins: NextScene takes the
 * heap on screen, ShowScene replays the lesson through StartHeap and EndHeap. m_random runs
 * parallel to the lesson's scenes, so adding, removing or moving a scene must change both. Saving
 * goes through Write, which tests a round trip first.
 */
#include "LessonPlayer.h"

#include "app/WindowMenu.h"
#include "dialogs/LessonWindow.h"
#include "heap/LessonPlay.h"
#include "heap/OperationRun.h"
#include "heap/OperationTimeline.h"
#include "heap/VisualVorant.h"
#include "res/Resources.h"
#include "res/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QShortcut>
#include <QStandardPaths>

namespace {

// Translates at run time in the context "LessonPlayer". The literals passed in are wrapped in
// QT_TRANSLATE_NOOP with the same context, because the extraction tool cannot see them through
// this function; with differing contexts the lookup would miss and the Russian source would be
// shown.
QString Text(const char* source)
{
    return QCoreApplication::translate("LessonPlayer", source);
}

QString FileFilter()
{
    return Text(QT_TRANSLATE_NOOP("LessonPlayer", "Уроки (*.vorant)"));
}

// A menu item's text as a dialog caption: without the shortcut and the dots.
QString Caption(unsigned id)
{
    // A text such as "Открыть урок…", a tab and "Ctrl+O" is cut at the tab, then loses its final
    // ellipsis, leaving "Открыть урок".
    QString text = WindowMenu::Text(id).section(u'\t', 0, 0);
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

// The heap of the engine's main list once `timeline` has run to its end.
LessonHeap EndOf(const OperationTimeline& timeline)
{
    // The last frame is restored into a scratch engine, so neither the heap on screen nor the step
    // reached by the running operation changes.
    CVisualVorant end;
    timeline.Frame(timeline.Total()).state.RestoreInto(end);
    end.Consolidate();
    return DescribeHeap(end.m_head);
}

// Why `lesson` would not open again exactly as it is; nothing when it would.
std::optional<LessonError> NotReopened(const Lesson& lesson)
{
    // The round trip stays in memory. A text the reader refuses gives the reader's own error; one
    // that reads back as a different lesson gives the message below.
    const LessonRead read = ReadLesson(WriteLesson(lesson));
    if (!read.lesson)
        return read.error;
    if (!(*read.lesson == lesson))
        return LessonError{0, Text(QT_TRANSLATE_NOOP("LessonPlayer", "урок не открылся бы таким же"))};
    return std::nullopt;
}

} // namespace

// The base class is initialised before m_host, so window.widget is read before the struct is moved
// from. The body must use m_host, since `window` is empty-handed by then.
LessonPlayer::LessonPlayer(Window window) : QObject(window.widget), m_host(std::move(window))
{
    chooseOpenPath = [this] { return AskOpenPath(); };
    chooseSavePath = [this] { return AskSavePath(); };
    report = [this](const QString& message) {
        QMessageBox::warning(m_host.widget, m_host.widget->windowTitle(), message);
    };
    confirm = [this](const QString& question) {
        return QMessageBox::question(m_host.widget, m_host.widget->windowTitle(), question) ==
               QMessageBox::Yes;
    };
    // The box belongs to the lesson window while that is visible, so it does not open behind it.
    // The button comes back as an int, which MayClose interprets.
    askToSave = [this] {
        return QMessageBox::question(
            m_lessonWindow && m_lessonWindow->isVisible() ? static_cast<QWidget*>(m_lessonWindow)
                                                          : m_host.widget,
            m_host.widget->windowTitle(),
            Text(QT_TRANSLATE_NOOP("LessonPlayer", "В уроке есть несохранённые изменения. Сохранить их?")),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    };
    BindKeys(m_host.widget);
}

// m_lessonWindow is a QPointer: if the window has already been destroyed it reads null, and the
// delete does nothing.
LessonPlayer::~LessonPlayer()
{
    // The window edits this lesson in place: it goes first.
    delete m_lessonWindow;
}

void LessonPlayer::BindKeys(QWidget* window)
{
    // Both shortcuts are children of `window`, which deletes them; m_keys holds plain pointers and
    // owns nothing.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), window);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), window);
    connect(next, &QShortcut::activated, this, [this] { NextScene(); });
    connect(previous, &QShortcut::activated, this, [this] { PreviousScene(); });
    m_keys = {next, previous};
}

bool LessonPlayer::Open() const
{
    return !m_lesson.scenes.empty();
}

QString LessonPlayer::FileName() const
{
    return m_path.isEmpty() ? QString() : QFileInfo(m_path).fileName();
}

// The file is read and checked before the user is asked about unsaved changes, so a bad file never
// leads to that question, and a refusal at any point leaves the present lesson as it was.
bool LessonPlayer::OpenFile(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    // Refused before a byte is read.
    if (const qint64 size = QFileInfo(path).size(); size > kMaxLessonBytes) {
        report(LessonErrorText(
            name, {0, Text(QT_TRANSLATE_NOOP("LessonPlayer", "файл больше 1 МиБ (%1 байт): это не урок")).arg(size)}));
        return false;
    }
    const LessonRead read = ReadLessonFile(path);
    if (!read.lesson) {
        report(LessonErrorText(name, read.error));
        return false;
    }
    if (const std::optional<LessonError> error = CheckLesson(*read.lesson)) {
        report(LessonErrorText(name, *error));
        return false;
    }
    // Must come before m_lesson and m_path are replaced: answering Save writes the old lesson to
    // the old path.
    if (!MayClose())
        return false;
    LeaveScene();
    m_lesson = *read.lesson;
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    m_index = -1;
    // One unset entry per scene: random states remembered for the previous lesson's scenes must
    // not seed the new ones.
    m_random.assign(m_lesson.scenes.size(), std::nullopt);
    // Taken before ShowScene, which replaces the heap on screen.
    m_base = DescribeHeap(m_host.heap().m_head);
    if (m_lessonWindow)
        m_lessonWindow->Reload();
    ShowScene(0);
    return true;
}

QString LessonPlayer::Heading() const
{
    if (m_index < 0 || m_index >= SceneCount())
        return {};
    // The name falls back from the title to the file name without its last suffix ("a.b.vorant"
    // gives "a.b"), then to a fixed text for a lesson that has neither.
    QString lesson = m_lesson.title.isEmpty() ? QFileInfo(m_path).completeBaseName() : m_lesson.title;
    if (lesson.isEmpty())
        lesson = Text(QT_TRANSLATE_NOOP("LessonPlayer", "без названия"));
    return Text(QT_TRANSLATE_NOOP("LessonPlayer", "Урок: %1, сцена %2 из %3: %4"))
        .arg(lesson)
        .arg(m_index + 1)
        .arg(SceneCount())
        .arg(m_lesson.scenes[size_t(m_index)].title);
}

QStringList LessonPlayer::Note() const
{
    if (m_index < 0 || m_index >= SceneCount())
        return {};
    return m_lesson.scenes[size_t(m_index)].note;
}

// With three scenes and the last one shown, 2 + 1 >= 3 stops here. At m_index -1 the same sum
// leads to scene 0.
bool LessonPlayer::NextScene()
{
    if (m_index + 1 >= SceneCount())
        return false;
    const LessonScene& next = m_lesson.scenes[size_t(m_index + 1)];
    // HeapOnScreen has to be read before Present runs, because showHeap there abandons the running
    // operation whose end is wanted.
    return Present(m_index + 1, next.heap.form != LessonHeap::Form::None ? next.heap : HeapOnScreen());
}

bool LessonPlayer::PreviousScene()
{
    if (m_index <= 0 || m_index > SceneCount())
        return false;
    return ShowScene(m_index - 1);
}

bool LessonPlayer::ShowScene(int index)
{
    if (index < 0 || index >= SceneCount())
        return false;
    return Present(index, StartHeap(index));
}

// The timeline already holds the operation's last frame, so its result is known however few steps
// have been shown. With nothing running, the engine's main list is the answer.
LessonHeap LessonPlayer::HeapOnScreen() const
{
    const OperationRun& run = m_host.run();
    if (run.Running() && !run.Timeline().Empty())
        return EndOf(run.Timeline());
    return DescribeHeap(m_host.heap().m_head);
}

// Works with EndHeap as a recursion that falls by one scene each time, back to a scene with its
// own heap or to m_base. If only scene 0 has a heap, StartHeap(2) asks for EndHeap(1), which asks
// for EndHeap(0); scenes 0 and 1 are then played in that order.
LessonHeap LessonPlayer::StartHeap(int index)
{
    const LessonScene& scene = m_lesson.scenes[size_t(index)];
    if (scene.heap.form != LessonHeap::Form::None)
        return scene.heap;
    return index == 0 ? m_base : EndHeap(index - 1);
}

LessonHeap LessonPlayer::EndHeap(int index)
{
    const LessonScene& scene = m_lesson.scenes[size_t(index)];
    CVisualVorant engine;
    engine.ReplaceList(engine.m_head, MakeHeap(engine, StartHeap(index)));
    // Seeding must follow the StartHeap call above: that may play earlier scenes, which set the
    // shared random source for themselves.
    if (m_random[size_t(index)])
        CVisualVorant::Seed(*m_random[size_t(index)]);
    SceneStart begin;
    // An empty result from PrepareScene means success. On an error the operation is not played and
    // the scene ends with the heap it started from, as Present also leaves it.
    if (!PrepareScene(engine, scene, begin))
        PlayToEnd(engine, begin);
    return DescribeHeap(engine.m_head);
}

// Callers work out `start` beforehand. The order inside matters: the old scene's practice mode
// goes off, the heap is replaced, the random state is set or recorded, and only then is the
// operation prepared and started.
bool LessonPlayer::Present(int index, const LessonHeap& start)
{
    LeaveScene();
    const LessonScene& scene = m_lesson.scenes[size_t(index)];
    CVisualVorant& engine = m_host.heap();
    m_host.showHeap(MakeHeap(engine, start));
    m_index = index;
    // The same scene starts with the same random numbers every time.
    if (m_random[size_t(index)])
        CVisualVorant::Seed(*m_random[size_t(index)]);
    else
        m_random[size_t(index)] = CVisualVorant::RandState();
    // The flag is set only when practice was off before. If the user had switched it on,
    // LeaveScene leaves it on.
    if (scene.practice && !m_host.practiceOn()) {
        m_host.setPractice(true);
        m_practiceByScene = true;
    }
    m_host.logHeading(Heading());
    for (const QString& line : scene.note)
        m_host.logLine(line);
    SceneStart begin;
    if (const std::optional<LessonError> error = PrepareScene(engine, scene, begin)) {
        // The heap on screen is not the lesson's (the lecturer made another):
        // the scene shows it without its operation.
        engine.ReplaceList(engine.m_second, nullptr);
        report(LessonErrorText(QDir::toNativeSeparators(m_path), *error));
    } else if (begin.operation) {
        m_host.start(*begin.operation, begin.input);
    }
    QString line = Text(QT_TRANSLATE_NOOP("LessonPlayer", "Сцена %1 из %2: %3."))
                       .arg(index + 1)
                       .arg(SceneCount())
                       .arg(scene.title);
    if (!scene.note.isEmpty())
        line += u' ' + scene.note.join(u' ');
    // Read after the operation has started, so that its own line in the strip follows the scene's
    // title and note instead of being overwritten.
    const QString said = m_host.strip();
    m_host.writeStrip(said.isEmpty() ? line : line + u' ' + said);
    if (m_lessonWindow)
        m_lessonWindow->SetShown(m_index, Heading(), Note());
    emit changed();
    return true;
}

void LessonPlayer::LeaveScene()
{
    // Practice may have been switched off by hand during the scene; then there is nothing to undo,
    // but the flag is still cleared.
    if (m_practiceByScene && m_host.practiceOn())
        m_host.setPractice(false);
    m_practiceByScene = false;
}

// Builds the scene in a local variable and tries it on a copy of the lesson. Each early return
// therefore leaves m_lesson, m_random and the modified flag untouched.
void LessonPlayer::AddScene()
{
    LessonScene scene;
    const OperationRun& run = m_host.run();
    const bool running = run.Running() && !run.Timeline().Empty();
    Operation operation = m_host.selected();
    if (running) {
        // The heap the operation started from, and that operation.
        CVisualVorant first;
        // Frame 0 is used because the window's engine may already be some steps into the
        // operation.
        run.Timeline().Frame(0).state.RestoreInto(first);
        operation = run.CurrentOperation();
        // Decrease-key and delete have marked their node in the first
        // picture already: the scene keeps the heap before that and names
        // the node and its new key instead.
        const StepRecord& start = run.Timeline().Frame(0).record;
        if (operation == Operation::DecreaseKey || operation == Operation::Delete) {
            if (HeapNode* node = first.NodeWithId(start.nodeId)) {
                if (operation == Operation::DecreaseKey) {
                    // For a node going from 12 to 5, the record has oldKey 12 and key 5: the node
                    // gets 12 back, scene.to becomes 5 and scene.node below becomes 12.
                    node->key = start.oldKey;
                    scene.to = start.key;
                }
                node->minusInfinity = false;
                // A lesson names the node by its key, meaning the first node
                // with it in the picture's order: another node first with
                // the same key could not be named.
                if (first.NodeWithKey(node->key) != node) {
                    report(Text(QT_TRANSLATE_NOOP("LessonPlayer", "Эту сцену в урок не добавить: %1"))
                               .arg(Text(QT_TRANSLATE_NOOP(
                                             "LessonPlayer",
                                             "урок называет узел его ключом, а ключ %1 есть и у узла "
                                             "раньше этого; выберите узел с ключом, которого нет у других"))
                                        .arg(node->key)));
                    return;
                }
                scene.node = node->key;
                scene.operation = operation;
            }
        }
        scene.heap = DescribeHeap(first.m_head);
        if (operation == Operation::Union && first.m_second != nullptr)
            scene.second = DescribeHeap(first.m_second);
        // At the start of an insertion the second list holds the new node, so its key is the
        // number to insert.
        if (operation == Operation::Insert && first.m_second != nullptr)
            scene.insert = first.m_second->key;
    } else {
        scene.heap = DescribeHeap(m_host.heap().m_head);
        if (operation == Operation::Insert)
            scene.insert = m_host.waitingInsert();
        if (const std::optional<std::vector<int>> second = m_host.waitingSecond();
            operation == Operation::Union && second) {
            scene.second.form = LessonHeap::Form::Keys;
            scene.second.keys = *second;
        }
    }
    if (InOperationList(operation))
        scene.operation = operation;
    scene.practice = m_host.practiceOn();
    // Numbered from 1 by position: added to a lesson of four scenes, it is "Сцена 5".
    scene.title = Text(QT_TRANSLATE_NOOP("LessonPlayer", "Сцена %1")).arg(SceneCount() + 1);
    // Only a scene the file can hold (an insertion into 16 nodes, a 100th scene cannot be).
    Lesson added = m_lesson;
    added.scenes.push_back(scene);
    if (SceneCount() >= kMaxLessonScenes) {
        report(Text(QT_TRANSLATE_NOOP("LessonPlayer", "В уроке не больше %1 сцен.")).arg(kMaxLessonScenes));
        return;
    }
    if (const std::optional<LessonError> error = NotReopened(added)) {
        report(Text(QT_TRANSLATE_NOOP("LessonPlayer", "Эту сцену в урок не добавить: %1")).arg(error->what));
        return;
    }
    m_lesson.scenes.push_back(scene);
    // Keeps m_random as long as the scene list. The entry stays unset until Present first shows
    // the scene.
    m_random.emplace_back();
    if (m_lessonWindow) {
        m_lessonWindow->Reload();
        m_lessonWindow->Select(SceneCount() - 1);
    }
    Edited();
}

void LessonPlayer::Edited()
{
    m_modified = true;
    if (m_lessonWindow)
        m_lessonWindow->SetFile(FileName(), m_modified);
    emit changed();
}

QString LessonPlayer::Write(const QString& path) const
{
    // A lesson saved opens again exactly as it is, or is not written.
    if (const std::optional<LessonError> error = NotReopened(m_lesson))
        return error->what;
    // QSaveFile writes to a temporary file and replaces the target on commit, so the early returns
    // below leave an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray text = WriteLesson(m_lesson);
    if (file.write(text) != text.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

bool LessonPlayer::Save()
{
    // A lesson of the program's own folder, say, is saved under a name of the user's.
    const QFileInfo own(m_path);
    // A file that has since been deleted does not count as read-only: it is written again at its
    // old path without asking for a name.
    if (m_path.isEmpty() || (own.exists() && !own.isWritable()))
        return SaveAs();
    return WriteTo(m_path);
}

// The path and the modified flag change only after a successful write. After a failure the lesson
// still counts as unsaved, and MayClose will ask again.
bool LessonPlayer::WriteTo(const QString& path)
{
    if (const QString error = Write(path); !error.isEmpty()) {
        report(Text(QT_TRANSLATE_NOOP("LessonPlayer", "Не удалось сохранить урок %1: %2"))
                   .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    m_path = path;
    m_modified = false;
    if (m_lessonWindow)
        m_lessonWindow->SetFile(FileName(), m_modified);
    emit changed();
    return true;
}

bool LessonPlayer::SaveAs()
{
    QString path = chooseSavePath();
    if (path.isEmpty())
        return false;
    // The suffix is added before the existence test, so the question is about the file really
    // written: "heap" becomes "heap.vorant", while "heap.txt" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".vorant");
    // OpenFile stores m_path as an absolute path too, which lets the comparison below recognise
    // the lesson's own file.
    path = QFileInfo(path).absoluteFilePath();
    // Only the lesson's own file is replaced without a question.
    if (QFileInfo::exists(path) && path != m_path &&
        !confirm(Text(QT_TRANSLATE_NOOP("LessonPlayer", "Файл %1 уже есть. Заменить его?"))
                     .arg(QDir::toNativeSeparators(path))))
        return false;
    return WriteTo(path);
}

// OpenFile uses this as well, before it drops the lesson.
bool LessonPlayer::MayClose()
{
    if (!m_modified)
        return true;
    switch (askToSave()) {
    case QMessageBox::Save:
        // A failed save, or a cancelled file dialog, returns false and so keeps the lesson open.
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void LessonPlayer::OnOpen()
{
    const QString path = chooseOpenPath();
    if (!path.isEmpty())
        OpenFile(path);
}

void LessonPlayer::ShowWindow()
{
    // The signals are connected only when the window is created; connecting on every call would
    // make one click act several times.
    if (!m_lessonWindow) {
        m_lessonWindow = new LessonWindow(m_host.widget, m_lesson);
        LessonWindow* window = m_lessonWindow;
        connect(window, &LessonWindow::edited, this, [this] { Edited(); });
        connect(window, &LessonWindow::addRequested, this, [this] { AddScene(); });
        connect(window, &LessonWindow::showRequested, this, [this](int index) { ShowScene(index); });
        connect(window, &LessonWindow::saveRequested, this, [this] { Save(); });
        connect(window, &LessonWindow::saveAsRequested, this, [this] { SaveAs(); });
        connect(window, &LessonWindow::nextRequested, this, [this] { NextScene(); });
        connect(window, &LessonWindow::previousRequested, this, [this] { PreviousScene(); });
        // The window edits m_lesson itself, so only m_random and m_index are adjusted here. With
        // scene 3 shown, removing scene 1 gives m_index 2. Removing the shown scene 3 also gives
        // 2, so NextScene goes to the one that followed it; removing a shown scene 0 gives -1, no
        // scene shown.
        connect(window, &LessonWindow::removed, this, [this](int index) {
            m_random.erase(m_random.begin() + index);
            if (index <= m_index)
                --m_index;
            m_lessonWindow->SetShown(m_index, Heading(), Note());
        });
        connect(window, &LessonWindow::moved, this, [this](int from, int to) {
            // The two entries trade places, which fits a move by one position. If scene 2 is shown
            // and moves to 1, m_index becomes 1; if scene 1 was shown, it becomes 2.
            std::swap(m_random[size_t(from)], m_random[size_t(to)]);
            if (m_index == from || m_index == to)
                m_index = m_index == from ? to : from;
            m_lessonWindow->SetShown(m_index, Heading(), Note());
        });
        window->SetFile(FileName(), m_modified);
        window->SetShown(m_index, Heading(), Note());
    }
    m_lessonWindow->show();
    m_lessonWindow->raise();
    m_lessonWindow->activateWindow();
}

QString LessonPlayer::LessonFolder()
{
    const QString lang = InstalledLanguage();
#ifdef VORANT_SOURCE_LESSONS
    // Run from the build tree: the lessons of the sources beside it.
    if (QDir(QCoreApplication::applicationDirPath())
            .canonicalPath()
            .startsWith(QDir(QStringLiteral(VORANT_BUILD_TREE)).canonicalPath())) {
        // Without a folder for this language among the sources, the search goes on to the
        // installed lessons.
        const QString source = QDir(QStringLiteral(VORANT_SOURCE_LESSONS)).filePath(lang);
        if (QFileInfo(source).isDir())
            return source;
    }
#endif
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("vorant/lessons/") + lang,
                                  QStandardPaths::LocateDirectory);
}

QString LessonPlayer::AskOpenPath() const
{
    const QString folder = m_path.isEmpty() ? LessonFolder() : QFileInfo(m_path).absolutePath();
    return QFileDialog::getOpenFileName(m_host.widget, Caption(Res::IDM_OPEN_LESSON), folder, FileFilter());
}

QString LessonPlayer::AskSavePath() const
{
    const QFileInfo own(m_path);
    // A lesson opened from a folder the user cannot write to is offered in the documents folder,
    // under its own file name.
    const QString folder = m_path.isEmpty() || !QFileInfo(own.absolutePath()).isWritable()
                               ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : own.absolutePath();
    const QString name = m_path.isEmpty() ? Text(QT_TRANSLATE_NOOP("LessonPlayer", "урок.vorant")) : own.fileName();
    QWidget* owner = m_lessonWindow ? static_cast<QWidget*>(m_lessonWindow) : m_host.widget;
    // The question whether to replace a file is ours (SaveAs), for every way of naming one.
    return QFileDialog::getSaveFileName(owner, Text(QT_TRANSLATE_NOOP("LessonPlayer", "Сохранить урок как")),
                                        QDir(folder).filePath(name), FileFilter(), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

// Null until ShowWindow has made the window.
LessonWindow* LessonPlayer::Editor() const
{
    return m_lessonWindow;
}
