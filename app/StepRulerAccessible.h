#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class StepRuler;

// What screen readers are told of the step ruler: a slider named "Шаги
// операции" whose value reads "Шаг 3 из 9" (StepRuler::ValueText), the
// current picture as a number, and as its maximum the last picture the ruler
// shows (the current one while the practice mode is on). Setting the value
// asks for that picture as a click does.
class StepRulerAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit StepRulerAccessible(StepRuler* ruler);

    // Makes Qt ask this class for every StepRuler; once is enough.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    StepRuler* Ruler() const;
};
