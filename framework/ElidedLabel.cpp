/*
 * Draws a single line of text, shortened with an ellipsis when it is wider than the widget, while
 * the whole text stays available for size hints, the signal and accessibility. setText flattens
 * and stores the text, then notifies everyone concerned. The shortened form is not stored: each
 * paint asks ShownText, so it follows the current width, font and note.
 */
#include "ElidedLabel.h"

#include "DialogUnits.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace {

// Static text whose name is the label's whole text, not what fits on screen.
class ElidedLabelAccessible : public QAccessibleWidget {
public:
    explicit ElidedLabelAccessible(ElidedLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const ElidedLabel*>(widget())->Text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ElidedLabel"))
        if (auto* label = qobject_cast<ElidedLabel*>(object))
            return new ElidedLabelAccessible(label);
    return nullptr;
}

QString OneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    return text;
}

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent)
{
    // A function-local static is initialized once, so further labels do not install the factory
    // again. The comma operator supplies the value, since installFactory returns void.
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleFactory), true);
    Q_UNUSED(factoryInstalled);
    setFont(DialogFont());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    // Flattened before the comparison: "a\nb" set after "a b" counts as unchanged and announces
    // nothing.
    const QString line = OneLine(text);
    if (line == m_text)
        return;
    m_text = line;
    updateGeometry();
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
    emit textChanged(m_text);
}

QString ElidedLabel::ShownText() const
{
    const int width = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    if (!m_note.isEmpty() && metrics.horizontalAdvance(m_text) > width) {
        const int room = width - metrics.horizontalAdvance(m_note);
        const QString cut = metrics.elidedText(m_text, Qt::ElideRight, room);
        // A single character here is the bare ellipsis, with no text left beside the note. The
        // note is then dropped and the text gets the full width.
        if (cut.size() > 1)
            return cut + m_note;
    }
    return metrics.elidedText(m_text, Qt::ElideRight, width);
}

void ElidedLabel::SetOverflowNote(const QString& note)
{
    if (note == m_note)
        return;
    m_note = note;
    update();
}

QSize ElidedLabel::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Zero width lets a layout shrink the label below its text; eliding covers the difference.
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, palette(),
                          isEnabled(), ShownText(), foregroundRole());
}
