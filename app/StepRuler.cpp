#include "StepRuler.h"

#include "StepRulerAccessible.h"
#include "heap/Narrator.h"
#include "heap/OperationRun.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
// The marks' sizes in units of the radius: a mark's middle to the next one's,
// the highlight's ring, the square's half side and the diamond's half
// diagonal (the three shapes about as heavy).
constexpr double kPitch = 3.4;
constexpr double kRing = 1.75;
constexpr double kSquare = 0.9;
constexpr double kDiamond = 1.25;
constexpr int kPageStep = 5;
} // namespace

StepRuler::StepRuler(QWidget* parent) : QAbstractSlider(parent)
{
    StepRulerAccessible::Install();
    setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setRange(0, 0);
    setSingleStep(1);
    setPageStep(kPageStep);
    setAccessibleName(tr("Шаги операции"));
    connect(this, &QAbstractSlider::actionTriggered, this, &StepRuler::OnAction);
}

void StepRuler::Attach(const OperationRun& run)
{
    if (m_run)
        disconnect(m_run, nullptr, this, nullptr);
    m_run = &run;
    connect(&run, &OperationRun::settled, this, [this] { Refresh(); });
    Refresh();
}

void StepRuler::SetPracticeOn(bool on)
{
    m_practice = on;
    Refresh();
}

void StepRuler::Refresh()
{
    const bool frames = m_run && !m_run->Timeline().Empty();
    const int here = frames ? m_run->StepIndex() : 0;
    // The practice mode ends the ruler at the current picture.
    setRange(0, !frames ? 0 : m_practice ? here : m_run->Timeline().Total());
    setValue(here);
    update();
}

int StepRuler::MarkCount() const
{
    return m_run && !m_run->Timeline().Empty() ? maximum() + 1 : 0;
}

double StepRuler::Radius() const
{
    return std::max(7.0, fontMetrics().height() * 0.55);
}

double StepRuler::Margin() const
{
    return Radius() * (kRing + 0.5);
}

double StepRuler::Pitch() const
{
    // Spread over the whole ruler, so that a mark's place tells how far the
    // operation has gone. While the practice mode withholds the total, as
    // far apart as the marks are meant to stand (closer only when they would
    // not fit), so the spacing tells nothing of what is to come.
    const double natural = Radius() * kPitch;
    if (maximum() <= 0)
        return natural;
    const double spread = (width() - 2 * Margin()) / maximum();
    return PracticeOn() ? std::min(natural, spread) : spread;
}

QPointF StepRuler::MarkCenter(int frame) const
{
    // On the screen's pixel grid, so that every mark is drawn alike.
    const double ratio = devicePixelRatioF();
    return {std::round((Margin() + frame * Pitch()) * ratio) / ratio, height() / 2.0};
}

int StepRuler::FrameAt(QPoint pos) const
{
    if (MarkCount() == 0)
        return -1;
    const int frame = int(std::lround((pos.x() - Margin()) / Pitch()));
    return std::clamp(frame, 0, maximum());
}

StepRuler::Shape StepRuler::ShapeOf(StepRecord::Kind kind)
{
    switch (kind) {
    case StepRecord::Kind::Link: return Shape::Diamond;
    case StepRecord::Kind::Cut:
    case StepRecord::Kind::Merge: return Shape::Square;
    default: return Shape::Circle;
    }
}

StepRuler::Shape StepRuler::ShapeOf(int frame) const
{
    return ShapeOf(m_run->Timeline().Frame(frame).record.kind);
}

QString StepRuler::Sentence(int frame) const
{
    const OperationTimeline& timeline = m_run->Timeline();
    if (!m_practice)
        return timeline.Sentence(frame);
    return Narrator::StepPrefixWithoutTotal(frame) + Narrator::Sentence(timeline.Frame(frame).record);
}

QString StepRuler::ValueText() const
{
    if (MarkCount() == 0)
        return QString();
    const int step = value();
    if (m_practice)
        return step == 0 ? tr("Начальная картина") : tr("Шаг %1").arg(step);
    const int total = m_run->Timeline().Total();
    return step == 0 ? tr("Начальная картина (всего шагов: %1)").arg(total)
                     : tr("Шаг %1 из %2").arg(step).arg(total);
}

void StepRuler::Request(int frame)
{
    if (MarkCount() == 0)
        return;
    frame = std::clamp(frame, 0, maximum());
    if (frame != value())
        emit frameRequested(frame);
}

void StepRuler::OnAction(int)
{
    const int wanted = sliderPosition();
    setSliderPosition(value());
    Request(wanted);
}

QSize StepRuler::sizeHint() const
{
    return {int(std::ceil(2 * Margin() + 12 * Radius() * kPitch)), int(std::ceil(2 * Margin()))};
}

QSize StepRuler::minimumSizeHint() const
{
    return {int(std::ceil(2 * Margin() + 2 * Radius() * kPitch)), int(std::ceil(2 * Margin()))};
}

bool StepRuler::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractSlider::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int frame = FrameAt(help->pos());
    const QPointF center = frame < 0 ? QPointF() : MarkCenter(frame);
    const double reach = Radius() * kRing;
    if (frame < 0 || std::abs(help->pos().x() - center.x()) > std::max(reach, Pitch() / 2) ||
        std::abs(help->pos().y() - center.y()) > reach) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const QRect mark = QRectF(center - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect();
    QToolTip::showText(help->globalPos(), Sentence(frame), this, mark);
    return true;
}

void StepRuler::PaintMark(QPainter& painter, int frame) const
{
    const QPointF c = MarkCenter(frame);
    const double r = Radius();
    switch (ShapeOf(frame)) {
    case Shape::Circle: painter.drawEllipse(c, r, r); break;
    case Shape::Square: {
        const double s = r * kSquare;
        painter.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
    }
    case Shape::Diamond: {
        const double d = r * kDiamond;
        const QPointF corners[] = {{c.x(), c.y() - d}, {c.x() + d, c.y()}, {c.x(), c.y() + d}, {c.x() - d, c.y()}};
        painter.drawPolygon(corners, 4);
        break;
    }
    }
}

void StepRuler::paintEvent(QPaintEvent*)
{
    const int marks = MarkCount();
    if (marks == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = Radius();
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor highlight = palette().color(QPalette::Highlight);
    // The pictures still to come, paler than those seen.
    QColor coming = ink;
    coming.setAlphaF(0.55);

    // The rail through the marks shown, and no further.
    painter.setPen(QPen(palette().color(QPalette::Mid), std::max(1.0, r / 4), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(MarkCenter(0), MarkCenter(marks - 1));

    painter.setPen(Qt::NoPen);
    for (int frame = 0; frame < marks; ++frame) {
        painter.setBrush(frame == value() ? highlight : frame < value() ? ink : coming);
        PaintMark(painter, frame);
    }

    // The current picture: a ring around its mark, dashed while the ruler
    // has the keyboard.
    QPen ring(highlight, std::max(1.5, r / 3));
    if (hasFocus())
        ring.setStyle(Qt::DashLine);
    painter.setPen(ring);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(MarkCenter(value()), r * kRing, r * kRing);
}

void StepRuler::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Request(FrameAt(event->position().toPoint()));
}

void StepRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    Request(FrameAt(event->position().toPoint()));
}

void StepRuler::mouseReleaseEvent(QMouseEvent* event)
{
    event->ignore();
}

void StepRuler::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
