#include "Examples.h"

#include <QCoreApplication>

std::vector<HeapExample> HeapExamples()
{
    std::vector<HeapExample> examples;

    // 16 inserts leave a single tree of order 4; deleting its root leaves its
    // children, orders 0 to 3, which need no link at all.
    examples.push_back(
        {QCoreApplication::translate("Examples", "Одно дерево степени 4"),
         Operation::DeleteMin,
         {12, 5, 31, 8, 17, 3, 25, 40, 9, 14, 6, 22, 35, 11, 28, 19},
         std::nullopt});

    // 15 nodes: trees of orders 0, 1, 2, 3, the minimum (the 2nd key) at the
    // root of the order-3 tree, which holds the first eight keys. Its children,
    // orders 0, 1, 2, meet the other three trees: one link at every degree.
    examples.push_back(
        {QCoreApplication::translate("Examples", "Удаление минимума: связывания на всех степенях"),
         Operation::DeleteMin,
         {20, 4, 15, 9, 31, 12, 26, 7, 45, 18, 33, 27, 38, 41, 50},
         std::nullopt});

    // 7 + 9 = 16, as 0111 + 1001 = 10000 in binary: orders 0, 1, 2 against 0
    // and 3, a carry through every order into one tree of order 4.
    examples.push_back(
        {QCoreApplication::translate("Examples", "Объединение 7 + 9: перенос через все степени"),
         Operation::Union,
         {10, 24, 3, 17, 30, 8, 21},
         std::vector<int>{14, 5, 27, 12, 36, 19, 1, 33, 9}});

    // 7 + 7: after the first link three trees of order 1 stand side by side;
    // the grown one keeps its place and the two behind it are linked.
    examples.push_back(
        {QCoreApplication::translate("Examples", "Объединение 7 + 7: три дерева одной степени"),
         Operation::Union,
         {16, 2, 23, 11, 29, 6, 18},
         std::vector<int>{13, 26, 4, 20, 9, 32, 15}});

    return examples;
}
