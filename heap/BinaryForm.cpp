#include "heap/BinaryForm.h"

QString BinaryForm::Digits(int count)
{
    return QString::number(count < 0 ? 0 : count, 2);
}

std::vector<int> BinaryForm::Degrees(int count)
{
    std::vector<int> degrees;
    for (int k = 30; k >= 0; --k)
        if (count > 0 && (count >> k) & 1)
            degrees.push_back(k);
    return degrees;
}

QString BinaryForm::JoinNumbers(const std::vector<int>& numbers)
{
    QString joined;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            joined += i + 1 == numbers.size() ? tr(" и ") : QStringLiteral(", ");
        joined += QString::number(numbers[i]);
    }
    return joined;
}

QString BinaryForm::Describe(int count)
{
    const std::vector<int> degrees = Degrees(count);
    const QString head = QStringLiteral("%1 = %2: ").arg(count < 0 ? 0 : count).arg(Digits(count));
    if (degrees.empty())
        return head + tr("ни одного дерева");
    if (degrees.size() == 1)
        return head + tr("одно дерево степени %1").arg(degrees.front());
    return head + tr("деревья степеней %1").arg(JoinNumbers(degrees));
}
