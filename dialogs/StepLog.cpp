/*
 * Shows a growing text log whose lines can carry the picture they tell of, and trims whole
 * operations from its top. AddHeading and AddLine go through Append, which counts the line in
 * m_window, adds it as a text block and tags that block; AddLines takes over lines counted
 * beforehand. The count and the blocks must stay in step, because Trim removes as many blocks as
 * m_window reports. Double clicks and Enter lead from a block's tag to stepChosen.
 */
#include "StepLog.h"

#include "OwnedWindowPlace.h"

#include "framework/DialogUnits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;
constexpr int kGap = 8; // the margin around the text
const char* const kPositionKey = "stepLog/position";

// A line's picture, kept with its block: it stays with the line when older
// lines are trimmed away above it.
struct StepData : QTextBlockUserData {
    explicit StepData(LoggedStep s) : step(s) {}
    LoggedStep step;
};

// The block takes ownership of the StepData. A line with operation 0 gets none, which StepOf reads
// back as no picture.
void Tag(QTextBlock block, LoggedStep step)
{
    if (step.operation > 0)
        block.setUserData(new StepData(step));
}

} // namespace

// Start numbers count from the first line ever appended, so they need no shifting when lines are
// removed from the top.
void StepLogWindow::Appended(bool startsOperation)
{
    if (startsOperation)
        m_starts.push_back(m_lines);
    ++m_lines;
}

int StepLogWindow::TakeExcess()
{
    if (m_starts.size() <= std::size_t(kMaxOperations))
        return 0;
    m_starts.erase(m_starts.begin(), m_starts.end() - kMaxOperations);
    const int excess = int(m_starts.front() - m_removed);
    m_removed = m_starts.front();
    m_dropped = true;
    return excess;
}

QString StepLog::DroppedNote()
{
    return tr("Показаны последние %n операций; более ранние удалены.", nullptr, kMaxOperations);
}

StepLog::StepLog(QWidget* owner) : QDialog(owner), m_view(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Журнал шагов"));
    setModal(false);
    setFont(DialogFont());

    m_view->setReadOnly(true);
    // setReadOnly resets these flags to mouse selection, so keyboard selection is added after it;
    // Enter acts on the line of the text cursor.
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A read-only log has nothing to undo: without this every line appended
    // would be kept a second time, in the undo history.
    m_view->setUndoRedoEnabled(false);
    m_view->setAccessibleName(windowTitle());
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->addWidget(m_view);
    resize(kWidth, kHeight);
}

void StepLog::AddHeading(const QString& heading)
{
    if (m_view->document()->isEmpty()) {
        Append(heading, true);
    } else {
        Append(QString(), true);
        Append(heading);
    }
    Trim();
}

void StepLog::AddLine(const QString& line, LoggedStep step)
{
    // No Trim here: only a heading starts an operation and can push an old one out.
    Append(line, false, step);
}

void StepLog::AddLines(const QStringList& lines, const StepLogWindow& window, const QList<LoggedStep>& steps)
{
    m_window = window;
    QStringList text = lines;
    if (m_window.Dropped())
        text.prepend(DroppedNote());
    if (!text.isEmpty()) {
        m_view->appendPlainText(text.join(QLatin1Char('\n')));
        QScrollBar* bar = m_view->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
    // The note, when there is one, takes block 0 and shifts the collected lines down by one.
    const int first = m_window.Dropped() ? 1 : 0;
    for (qsizetype i = 0; i < steps.size(); ++i)
        Tag(m_view->document()->findBlockByNumber(first + int(i)), steps[i]);
}

LoggedStep StepLog::StepOf(int line) const
{
    // The cast relies on Tag being what sets user data. A number outside the text gives an invalid
    // block, whose data is null.
    const auto* data = static_cast<const StepData*>(m_view->document()->findBlockByNumber(line).userData());
    return data ? data->step : LoggedStep{};
}

void StepLog::Choose(int block)
{
    const LoggedStep step = StepOf(block);
    if (step.operation > 0)
        emit stepChosen(step.operation, step.step);
}

bool StepLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            Choose(m_view->cursorForPosition(mouse->position().toPoint()).blockNumber());
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the keypad carries KeypadModifier, which must not count as a modifier here.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            Choose(m_view->textCursor().blockNumber());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString StepLog::Text() const
{
    return m_view->toPlainText();
}

void StepLog::Trim()
{
    // Read before TakeExcess, which sets the flag on the first removal, when the note is not in
    // the text yet.
    const bool noted = m_window.Dropped();
    const int excess = m_window.TakeExcess();
    if (excess == 0)
        return;
    // Whole blocks from the top, below the note. The user's selection keeps
    // its text where that text stays (the document moves the cursor with it).
    QTextDocument* document = m_view->document();
    const int first = noted ? 1 : 0;
    QTextCursor cursor(document->findBlockByNumber(first));
    // Ends at the start of the first block kept: with the note present and 5 excess lines, blocks
    // 1 to 5 go and block 6 becomes block 1.
    cursor.setPosition(document->findBlockByNumber(first + excess).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (!noted) {
        // The operation now first begins with its blank line: the note
        // stands above it.
        cursor.setPosition(0);
        cursor.insertText(DroppedNote() + QLatin1Char('\n'));
    }
}

void StepLog::Append(const QString& line, bool startsOperation, LoggedStep step)
{
    m_window.Appended(startsOperation);
    m_view->appendPlainText(line);
    Tag(m_view->document()->lastBlock(), step);
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

double StepLog::OwnerZoom() const
{
    return OwnedWindowPlace::OwnerZoom(this);
}

void StepLog::showEvent(QShowEvent* event)
{
    // The owner's zoom, also when it changed while the log was hidden.
    const double zoom = OwnerZoom();
    setFont(DialogFont(zoom));
    if (!m_placed) {
        m_placed = true;
        // Place works from the window's current size, so the resize comes first.
        resize(QSize(kWidth, kHeight) * zoom);
        Place();
    }
    QDialog::showEvent(event);
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void StepLog::hideEvent(QHideEvent* event)
{
    if (m_placed)
        OwnedWindowPlace::RememberPosition(this, kPositionKey, m_placedAt);
    QDialog::hideEvent(event);
}

void StepLog::Place()
{
    m_placedAt = OwnedWindowPlace::Place(this, kPositionKey);
}
