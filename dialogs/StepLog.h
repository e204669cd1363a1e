#pragma once

#include <QDialog>
#include <QList>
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

// The picture a log line tells of: frame `step` (0 the first picture) of the
// `operation`-th operation its writer started (1 the first); a line of no
// picture (a heading, a question, a note) has operation 0.
struct LoggedStep {
    int operation = 0;
    int step = 0;
};

// Show it with show(), never exec(): the main window stays usable.
//
// A double click on a line, or Enter on the line that holds the text cursor,
// offers that line's picture (stepChosen) when it tells of one; whoever
// wrote the lines decides whether the operation is still there to go to.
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
    // One line (a step's sentence, already prefixed "Шаг 3 из 9. " by the
    // caller), with the picture it tells of.
    void AddLine(const QString& line, LoggedStep step = {});
    // Lines collected before the log existed, as they are (blank lines
    // included), at once, with what `window` counted of them and the
    // picture of each (`steps` as long as `lines`, or empty for none); the
    // log must be empty.
    void AddLines(const QStringList& lines, const StepLogWindow& window, const QList<LoggedStep>& steps = {});

    // The whole log as plain text, lines separated by '\n'.
    QString Text() const;
    QPlainTextEdit* View() const { return m_view; }
    // The picture line `line` (0 the first of the text) tells of.
    LoggedStep StepOf(int line) const;

signals:
    // A line of a picture was double-clicked or had Enter pressed on it.
    void stepChosen(int operation, int step);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The view's double clicks and Enter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Append(const QString& line, bool startsOperation = false, LoggedStep step = {});
    // Offers the picture of the line with `block` (nothing for a line of none).
    void Choose(int block);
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
