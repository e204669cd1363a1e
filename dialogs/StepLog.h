#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

// The step log "Журнал шагов": a modeless window beside its owner (the main
// window) that collects, as plain text, a heading per operation and the
// sentences of its steps. The newest line is at the bottom and scrolled into
// view. Closing (the close box or Esc) only hides the window; its contents
// stay until the window is destroyed. The text can be selected with mouse or
// keyboard and copied as plain text; it cannot be edited.
//
// Show it with show(), never exec(): the main window stays usable.
class StepLog : public QDialog {
    Q_OBJECT
public:
    explicit StepLog(QWidget* owner);

    // The most lines the log keeps: the oldest go beyond this.
    static constexpr int kMaxLines = 10000;

    // A heading for a new operation: set off from what came before by a blank line.
    void AddHeading(const QString& heading);
    // One line (a step's sentence, already prefixed "Шаг 3 из 9. " by the caller).
    void AddLine(const QString& line);
    // Lines collected before the log existed, as they are (blank lines
    // included), at once.
    void AddLines(const QStringList& lines);

    // The whole log as plain text, lines separated by '\n'.
    QString Text() const;
    QPlainTextEdit* View() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Append(const QString& line);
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
    bool m_placed = false;
    QPoint m_placedAt; // where Place put the log: a different place on hiding is the user's
};
