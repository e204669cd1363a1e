#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>

class QPlainTextEdit;

// The step log "Журнал шагов": a modeless window beside its owner (the main
// window) that collects, as plain text, a heading per operation and the
// sentences of its steps. The newest line is at the bottom and scrolled into
// view. Closing (the close box or Esc) only hides the window; its contents
// stay until the window is destroyed. The text can be selected with mouse or
// keyboard and copied as plain text; it cannot be edited.
//
// Keeps the step log to its newest operations: an operation is its heading
// (with the blank line that sets it off) and the lines after it, up to the
// next heading. Told of every line as it is appended, it says how many lines
// at the top belong to operations beyond the newest kMaxOperations; lines
// before the first heading go with the first operation dropped. One rule for
// the window's text and for the lines kept while there is no window.
class StepLogWindow {
public:
    static constexpr int kMaxOperations = 200;

    // A line was appended; `startsOperation` for the first line of an
    // operation (its blank line, or its heading when the log was empty).
    void Appended(bool startsOperation);
    // The lines at the top of what is kept that belong to operations beyond
    // the newest kMaxOperations (0 when none do); the caller removes them.
    int TakeExcess();
    // True once any operation has been dropped.
    bool Dropped() const { return m_dropped; }

private:
    long long m_lines = 0; // lines appended since the start
    long long m_removed = 0; // lines at the top taken away
    std::deque<long long> m_starts; // the first line of every operation kept
    bool m_dropped = false;
};

// Show it with show(), never exec(): the main window stays usable.
class StepLog : public QDialog {
    Q_OBJECT
public:
    explicit StepLog(QWidget* owner);

    // The log keeps the newest kMaxOperations operations (a new heap's
    // heading counts as one); once it has dropped older ones, its first
    // line says so (DroppedNote).
    static constexpr int kMaxOperations = StepLogWindow::kMaxOperations;
    static QString DroppedNote();

    // A heading for a new operation: set off from what came before by a blank line.
    void AddHeading(const QString& heading);
    // One line (a step's sentence, already prefixed "Шаг 3 из 9. " by the caller).
    void AddLine(const QString& line);
    // Lines collected before the log existed, as they are (blank lines
    // included), at once, with what `window` counted of them; the log must
    // be empty.
    void AddLines(const QStringList& lines, const StepLogWindow& window);

    // The whole log as plain text, lines separated by '\n'.
    QString Text() const;
    QPlainTextEdit* View() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Append(const QString& line, bool startsOperation = false);
    // Removes the operations beyond the newest kMaxOperations from the top,
    // below the note that says so (written with the first removal).
    void Trim();
    // The first show: where the user last put the log (not on Wayland, where
    // a window cannot place itself), when that lies on the owner's screen;
    // else beside the owner, right or left, where the screen has room; else
    // over the lower right of the owner's picture frame, never over its
    // controls (the log is made smaller to fit the frame if need be).
    void Place();
    // The owner's zoom (1 for an owner that does not zoom): the log's font
    // and size follow it.
    double OwnerZoom() const;

    QPlainTextEdit* m_view;
    StepLogWindow m_window;
    bool m_placed = false;
    QPoint m_placedAt; // where Place put the log: a different place on hiding is the user's
};
