#include "StepLog.h"

#include "framework/Dialog.h"
#include "framework/DialogUnits.h"
#include "res/Resources.h"

#include <QGuiApplication>
#include <QSettings>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 360;
constexpr int kGap = 8;            // between the owner's frame and the log's
const char* const kPositionKey = "stepLog/position";

bool PlacesItself()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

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

void StepLog::AddLines(const QStringList& lines)
{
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
    const auto* owner = qobject_cast<const CDialog*>(parentWidget());
    return owner != nullptr ? owner->ZoomFactor() : 1.0;
}

void StepLog::showEvent(QShowEvent* event)
{
    // The owner's zoom, also when it changed while the log was hidden.
    const double zoom = OwnerZoom();
    setFont(DialogFont(zoom));
    if (!m_placed) {
        m_placed = true;
        resize(QSize(kWidth, kHeight) * zoom);
        Place();
    }
    QDialog::showEvent(event);
    QScrollBar* bar = m_view->verticalScrollBar();
    bar->setValue(bar->maximum());
}

void StepLog::hideEvent(QHideEvent* event)
{
    if (m_placed && PlacesItself() && pos() != m_placedAt) {
        QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        settings.setValue(kPositionKey, pos());
        m_placedAt = pos();
    }
    QDialog::hideEvent(event);
}

void StepLog::Place()
{
    QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (owner == nullptr)
        return;
    const QRect ownerFrame = owner->frameGeometry();
    const QRect available = owner->screen()->availableGeometry();
    // The frame's decorations are not known before the first show: the
    // owner's stand in for them.
    const QSize decorations = ownerFrame.size() - owner->size();
    QSize size = this->size() + decorations;

    if (PlacesItself()) {
        const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
        const QPoint remembered = settings.value(kPositionKey).toPoint();
        if (settings.contains(kPositionKey) && available.contains(QRect(remembered, size))) {
            move(remembered);
            m_placedAt = pos();
            return;
        }
    }

    QPoint at;
    const int top = std::max(available.top(),
                             std::min(ownerFrame.top(), available.bottom() + 1 - size.height()));
    if (ownerFrame.right() + kGap + size.width() <= available.right()) {
        at = QPoint(ownerFrame.right() + 1 + kGap, top);
    } else if (ownerFrame.left() - kGap - size.width() >= available.left()) {
        at = QPoint(ownerFrame.left() - kGap - size.width(), top);
    } else {
        // No room beside the owner: over its picture, clear of its controls.
        const auto* dialog = qobject_cast<const CDialog*>(owner);
        const QWidget* frame = dialog != nullptr ? dialog->GetDlgItem(Res::IDC_FRAME) : nullptr;
        QRect over = ownerFrame;
        if (frame != nullptr)
            over = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size())
                       .adjusted(kGap, kGap, -kGap, -kGap);
        size = size.boundedTo(over.size());
        resize(size - decorations);
        at = over.bottomRight() + QPoint(1, 1) - QPoint(size.width(), size.height());
        at.setX(std::max(available.left(), std::min(at.x(), available.right() + 1 - size.width())));
        at.setY(
            std::max(available.top(), std::min(at.y(), available.bottom() + 1 - size.height())));
    }
    move(at);
    m_placedAt = pos();
}
