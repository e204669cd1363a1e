/*
 * Collects text lines in a read-only view and keeps the newest in sight. The adding methods end in
 * one append that also scrolls down. Showing applies the owner's zoom to the font each time, but
 * size and position only once; hiding stores the position if the user moved the window.
 */
#include "StepLog.h"

#include "OwnedWindowPlace.h"

#include "framework/DialogUnits.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;
constexpr int kGap = 8; // the margin around the text
const char* const kPositionKey = "stepLog/position";

} // namespace

StepLog::StepLog(QWidget* owner) : QDialog(owner), m_view(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Журнал шагов"));
    setModal(false);
    setFont(DialogFont());

    m_view->setReadOnly(true);
    // Set after setReadOnly, which resets these flags and would drop selection by keyboard.
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setMaximumBlockCount(kMaxLines);
    m_view->setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kGap, kGap, kGap, kGap);
    layout->addWidget(m_view);
    resize(kWidth, kHeight);
}

void StepLog::AddHeading(const QString& heading)
{
    // The first heading gets no blank line above it.
    if (!m_view->document()->isEmpty())
        Append(QString());
    Append(heading);
}

void StepLog::AddLine(const QString& line)
{
    Append(line);
}

void StepLog::AddLines(const QStringList& lines)
{
    // Joining an empty list would append one blank line. Otherwise each '\n' starts a new block,
    // so the line limit counts every line.
    if (!lines.isEmpty())
        Append(lines.join(QLatin1Char('\n')));
}

QString StepLog::Text() const
{
    return m_view->toPlainText();
}

void StepLog::Append(const QString& line)
{
    m_view->appendPlainText(line);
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
    // Later shows keep the size and place the user chose. At a zoom of 1.5 the first size is 840
    // by 540.
    if (!m_placed) {
        m_placed = true;
        resize(QSize(kWidth, kHeight) * zoom);
        Place();
    }
    QDialog::showEvent(event);
    // Font and width decide how lines wrap, so the bottom is found again after the show.
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void StepLog::hideEvent(QHideEvent* event)
{
    // Before the first show m_placedAt holds no real place to compare with.
    if (m_placed)
        OwnedWindowPlace::RememberPosition(this, kPositionKey, m_placedAt);
    QDialog::hideEvent(event);
}

void StepLog::Place()
{
    m_placedAt = OwnedWindowPlace::Place(this, kPositionKey);
}
