#pragma once

#include <QCoreApplication>
#include <QString>
#include <vector>

// A heap of n nodes has one tree of degree k for every 1 in n's binary form,
// and no other tree. This is the one place that writes that form and the
// sentence that reads it, for the algorithm window's binary view and for the
// practice mode's explanations.
class BinaryForm {
    Q_DECLARE_TR_FUNCTIONS(BinaryForm)

public:
    // n in binary, most significant digit first; "0" for 0.
    static QString Digits(int count);
    // The degrees of the trees a heap of `count` nodes has, largest first.
    static std::vector<int> Degrees(int count);
    // "13 = 1101: деревья степеней 3, 2 и 0" in the interface's language.
    static QString Describe(int count);
    // A list "3, 2 и 0" of numbers, joined as a sentence joins them.
    static QString JoinNumbers(const std::vector<int>& numbers);
};
