#pragma once

#include "heap/LessonFile.h"

#include <QDialog>
#include <QPoint>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The lesson window (window menu "Урок…"): a modeless window beside the main
// window that lists the lesson's scenes and shows the title and note of the
// scene on screen. Here the lecturer names the lesson, adds the heap on
// screen as a new scene ("Добавить сцену"), removes and moves scenes, renames
// them and edits their notes; "Показать" (or a double click) shows the
// selected scene from its start. Ctrl+S saves ("Сохранить урок"),
// "Сохранить урок как…" asks for a name; Ctrl+Page Down and Ctrl+Page Up go
// to the next and previous scene here too.
//
// The window edits the lesson it is given in place and says so (edited,
// removed, moved); what needs the main window (adding the heap on screen,
// showing a scene, saving) it asks for with a signal. Closing it only hides
// it; where the user put it, it opens next time.
class LessonWindow : public QDialog {
    Q_OBJECT
public:
    LessonWindow(QWidget* owner, Lesson& lesson);
    ~LessonWindow() override;

    // The scenes anew from the lesson (a scene added, a lesson opened).
    void Reload();
    // The scene on screen (-1: none), its heading and its note.
    void SetShown(int index, const QString& heading, const QStringList& note);
    // The window title names the file and marks unsaved changes.
    void SetFile(const QString& name, bool modified);
    // The selected scene, -1 when none is.
    int Selected() const;
    void Select(int index);

    // The controls (tests use them as a user would).
    QListWidget* Scenes() const { return m_list; }
    QLineEdit* LessonTitle() const { return m_lessonTitle; }
    QLineEdit* SceneTitle() const { return m_title; }
    QPlainTextEdit* SceneNote() const { return m_note; }
    QLabel* ShownScene() const { return m_shown; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* ShowButton() const { return m_show; }
    QPushButton* SaveButton() const { return m_save; }
    QPushButton* SaveAsButton() const { return m_saveAs; }

signals:
    void edited();
    void removed(int index);
    void moved(int from, int to);
    void addRequested();
    void showRequested(int index);
    void saveRequested();
    void saveAsRequested();
    void nextRequested();
    void previousRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QString ItemText(int index) const;
    // The title and note boxes follow the selection.
    void SelectionChanged();
    void Rename(const QString& title);
    void EditNote();
    void Remove();
    void Move(int by);
    void UpdateButtons();

    Lesson& m_lesson;
    QLineEdit* m_lessonTitle = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_note = nullptr;
    QLabel* m_shown = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_show = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_saveAs = nullptr;
    int m_shownIndex = -1;
    bool m_loading = false; // the boxes are being filled, not edited
    bool m_placed = false;
    QPoint m_placedAt;
};
