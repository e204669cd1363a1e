#include "StepLog.h"

#include "framework/DialogUnits.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;
constexpr int kGap = 8;            // between the owner's frame and the log's
constexpr int kMaxLines = 10000;   // the oldest lines go beyond this

} // namespace

StepLog::StepLog(QWidget* owner) : QDialog(owner), m_view(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Журнал шагов"));
    setModal(false);
    setFont(DialogFont());

    m_view->setReadOnly(true);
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
    if (!m_view->document()->isEmpty())
        Append(QString());
    Append(heading);
}

void StepLog::AddLine(const QString& line)
{
    Append(line);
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

void StepLog::showEvent(QShowEvent* event)
{
    if (!m_placed) {
        m_placed = true;
        Place();
    }
    QDialog::showEvent(event);
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void StepLog::Place()
{
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect available = owner->screen()->availableGeometry();
    const QSize size = frameGeometry().size().expandedTo(this->size());

    QPoint at(ownerFrame.right() + 1 + kGap, ownerFrame.top());
    if (at.x() + size.width() > available.right() + 1)
        at.setX(ownerFrame.right() + 1 - size.width() - kGap);
    at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
    at.setY(std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    move(at);
}
