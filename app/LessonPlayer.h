#pragma once

#include "heap/LessonFile.h"
#include "heap/Operation.h"
#include "heap/OperationProtocol.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class CVisualVorant;
class LessonWindow;
class OperationRun;
class QShortcut;
class QWidget;
struct HeapNode;

// A lesson in the main window: opened from a file ("Открыть урок…", Ctrl+O,
// or `vorant FILE.vorant`), presented scene by scene, made and saved in the
// lesson window ("Урок…").
//
// A scene is shown as the window would show it by hand: its heap replaces the
// heap on screen, and its operation starts on it at once (decrease-key and
// delete as from the node's menu), so ">>" steps it. Until the first step the
// strip says the scene's title and note. Ctrl+Page Down goes on to the next
// scene (never past the last), Ctrl+Page Up shows the previous scene again
// from its start. A scene without a heap goes on from the heap the one before
// it ended with: going forward, the heap on screen once the running operation
// is run to its end; going back, the heap the lesson gives there, played on
// an engine of its own with the random numbers each scene first started with,
// so the same scene always starts the same way. A scene with `practice = on`
// switches the practice mode on for itself and off again after it.
//
// A file that does not read, or whose scenes do not play, gives one message
// naming the file, the line and what is wrong, and nothing changes.
// Saving writes the whole file at once (QSaveFile) and never replaces another
// file than the lesson's own without asking. While the lesson has unsaved
// changes, closing the main window asks first (MayClose).
//
// Nothing of this exists until a lesson command is first used: the window's
// keys and behaviour stay as they are without a lesson.
class LessonPlayer : public QObject {
    Q_OBJECT
public:
    // What the main window does for the lesson.
    struct Window {
        QWidget* widget = nullptr;                    // the main window: owner and shortcut scope
        std::function<CVisualVorant&()> heap;         // the window's engine
        std::function<const OperationRun&()> run;     // the window's operation
        // Abandons any operation and shows `list` (a new root list) as the heap,
        // with an empty second list.
        std::function<void(HeapNode* list)> showHeap;
        // Starts `operation` as Ok (or the node's menu) would, on the heap shown.
        std::function<void(Operation, const OperationInput&)> start;
        std::function<Operation()> selected;          // the operation list's selection
        std::function<bool()> practiceOn;
        std::function<void(bool)> setPractice;
        std::function<QString()> strip;               // the strip's line now
        std::function<void(const QString&)> writeStrip; // a line for the strip only
        std::function<void(const QString&)> logHeading; // a heading in the step log
        std::function<void(const QString&)> logLine;
        // What the next insert and union of the window would take.
        std::function<std::optional<int>()> waitingInsert;
        std::function<std::optional<std::vector<int>>()> waitingSecond;
    };

    explicit LessonPlayer(Window window);
    ~LessonPlayer() override;

    // --- presenting (the lecture view uses these too) ------------------------
    // True while a lesson with at least one scene is open.
    bool Open() const;
    // Reads, checks and presents `path` from its first scene. A bad file gives
    // one message (report) and changes nothing; false then.
    bool OpenFile(const QString& path);
    // Ctrl+Page Down: the next scene; false (and nothing changes) at the last.
    bool NextScene();
    // Ctrl+Page Up: the previous scene from its start; false at the first.
    bool PreviousScene();
    // Shows scene `index` (0-based) from its start; false when there is none.
    bool ShowScene(int index);
    // The scene shown (0-based), -1 before the first.
    int SceneIndex() const { return m_index; }
    int SceneCount() const { return int(m_lesson.scenes.size()); }
    // "Урок: …, сцена 1 из 5: …" for the scene shown ("" when none is).
    QString Heading() const;
    // The scene shown's note, one entry per line.
    QStringList Note() const;
    const Lesson& Current() const { return m_lesson; }
    QString Path() const { return m_path; }

    // --- making and saving ----------------------------------------------------
    // "Добавить сцену": the heap on screen (tree by tree, exactly) and the
    // selected operation (or the one running) as a new last scene.
    void AddScene();
    bool Modified() const { return m_modified; }
    // Ctrl+S in the lesson window: into the lesson's own file, else as Save As.
    bool Save();
    // "Сохранить урок как…": asks for a name (chooseSavePath); a file there that
    // is not the lesson's own is replaced only when the user agrees (confirm).
    bool SaveAs();
    // Before the main window closes: true when it may (nothing unsaved, or the
    // user saved or discarded the changes); false to stay open.
    bool MayClose();

    // --- the window menu ------------------------------------------------------
    // "Открыть урок…": asks for a file in the lessons' folder, opens it.
    void OnOpen();
    // "Урок…": the lesson window, made on first use.
    void ShowWindow();
    LessonWindow* Editor() const;

    // The folder of the lessons that come with the program, in the interface
    // language: the build tree's copy when run from there, else the installed
    // one (share/vorant/lessons/<lang> in the standard data locations); "" if
    // neither exists.
    static QString LessonFolder();

    // Replaceable (tests): the file dialogs, the warning box, the yes/no
    // question and the Save/Discard/Cancel question (QMessageBox button).
    std::function<QString()> chooseOpenPath;
    std::function<QString()> chooseSavePath;
    std::function<void(const QString& message)> report;
    std::function<bool(const QString& question)> confirm;
    std::function<int()> askToSave;

signals:
    // The lesson, the scene shown or its unsaved state changed.
    void changed();

private:
    // The heap scene `index` starts from, played from the lesson.
    LessonHeap StartHeap(int index);
    // The heap scene `index` ends with, played on an engine of its own.
    LessonHeap EndHeap(int index);
    // The heap on screen with the running operation run to its end.
    LessonHeap HeapOnScreen() const;
    // Shows scene `index` from `start` (a heap of Form::None: the heap on screen).
    bool Present(int index, const LessonHeap& start);
    // The practice mode back off when the scene shown switched it on.
    void LeaveScene();
    void Edited();
    // Writes the lesson to `path`, which becomes its own file; a failure is reported.
    bool WriteTo(const QString& path);
    // Writes the whole file at once, and only when it would open again exactly
    // as the lesson is; "" on success, else the reason.
    QString Write(const QString& path) const;
    void BindKeys(QWidget* window);
    QString FileName() const;
    QString AskOpenPath() const;
    QString AskSavePath() const;

    Window m_host;
    Lesson m_lesson;
    QString m_path;
    bool m_modified = false;
    int m_index = -1;
    // The random source's state just before each scene first started (so a
    // scene shown again starts the same); unset for a scene not yet shown.
    std::vector<std::optional<unsigned>> m_random;
    // The heap on screen when the lesson opened: where a first scene without a
    // heap starts.
    LessonHeap m_base;
    bool m_practiceByScene = false;
    QPointer<LessonWindow> m_lessonWindow;
    std::vector<QShortcut*> m_keys;
};
