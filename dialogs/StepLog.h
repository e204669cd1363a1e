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

    // A heading for a new operation: set off from what came before by a blank line.
    void AddHeading(const QString& heading);
    // One line (a step's sentence, already prefixed "Шаг 3 из 9. " by the caller).
    void AddLine(const QString& line);

    // The whole log as plain text, lines separated by '\n'.
    QString Text() const;
    QPlainTextEdit* View() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Append(const QString& line);
    // The first show: to the right of the owner when the screen has room,
    // otherwise over the owner's right side; always on the owner's screen.
    void Place();

    QPlainTextEdit* m_view;
    bool m_placed = false;
};
