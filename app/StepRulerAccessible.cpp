/*
 * A factory gives Qt this wrapper for a step ruler, and the wrapper reads the widget afresh on
 * each call instead of caching, so its answers follow the ruler's current state.
 */
#include "StepRulerAccessible.h"

#include "StepRuler.h"

namespace {
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    // The type checks come before the cast, which checks nothing itself; null tells Qt that this
    // factory has no interface for the object.
    if (className == QLatin1String("StepRuler") && object != nullptr && object->isWidgetType())
        return new StepRulerAccessible(static_cast<StepRuler*>(object));
    return nullptr;
}
} // namespace

StepRulerAccessible::StepRulerAccessible(StepRuler* ruler) : QAccessibleWidget(ruler, QAccessible::Slider) {}

void StepRulerAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

StepRuler* StepRulerAccessible::Ruler() const
{
    return static_cast<StepRuler*>(widget());
}

void* StepRulerAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast to the value base must precede the conversion to void*, because with two bases that
    // part can lie at another address than the whole object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString StepRulerAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Ruler()->ValueText();
    return QAccessibleWidget::text(t);
}

QVariant StepRulerAccessible::currentValue() const
{
    return Ruler()->value();
}

void StepRulerAccessible::setCurrentValue(const QVariant& value)
{
    Ruler()->Request(value.toInt());
}

QVariant StepRulerAccessible::maximumValue() const
{
    return Ruler()->maximum();
}

QVariant StepRulerAccessible::minimumValue() const
{
    return Ruler()->minimum();
}

QVariant StepRulerAccessible::minimumStepSize() const
{
    return 1;
}
