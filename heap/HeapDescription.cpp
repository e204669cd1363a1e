/*
 * Turns a heap's root lists into one translated sentence. DescribeHeap starts with the main list's
 * text and appends the second list's when there is one. DescribeTrees words both: it walks the
 * roots along next, collecting degrees, keys and the smallest key, and JoinList makes each
 * collection readable. The node counts come from CVisualVorant::NodeCount.
 */
#include "HeapDescription.h"

#include "VisualVorant.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// "a", "a и b", "a, b и c".
QString JoinList(const QStringList& items)
{
    // An empty list gives an empty string, since value(0) returns a default-made QString when
    // there is no such item.
    if (items.size() < 2)
        return items.value(0);
    QString head = items.first();
    // Stops one short of the last item, which takes the other joiner: for a, b, c the loop makes
    // "a, b" and the return adds "и c".
    for (qsizetype i = 1; i + 1 < items.size(); ++i)
        head = QCoreApplication::translate("HeapDescription", "%1, %2").arg(head, items[i]);
    return QCoreApplication::translate("HeapDescription", "%1 и %2").arg(head, items.last());
}

// "2 дерева, степени 1 и 3; корни 12 и -63; минимум -63" for a non-empty list.
QString DescribeTrees(const HeapNode* list)
{
    QStringList orders;
    QStringList roots;
    // Reads the first root before the loop tests for null, so callers must rule out an empty list.
    int minimum = list->key;
    for (const HeapNode* root = list; root; root = root->next) {
        orders << QString::number(root->degree);
        roots << QString::number(root->key);
        minimum = std::min(minimum, root->key);
    }
    const int trees = int(roots.size());
    const QString treeCount =
        QCoreApplication::translate("HeapDescription", "%n деревьев", nullptr, trees);
    const QString orderText = trees == 1
                                  ? QCoreApplication::translate("HeapDescription", "степень %1")
                                  : QCoreApplication::translate("HeapDescription", "степени %1");
    const QString rootText = trees == 1
                                 ? QCoreApplication::translate("HeapDescription", "корень %1")
                                 : QCoreApplication::translate("HeapDescription", "корни %1");
    return QCoreApplication::translate("HeapDescription", "%1, %2; %3; минимум %4")
        .arg(treeCount, orderText.arg(JoinList(orders)), rootText.arg(JoinList(roots)),
             QString::number(minimum));
}

} // namespace

QString DescribeRootList(const HeapNode* list)
{
    // Must come before DescribeTrees, which dereferences the list at once.
    if (!list)
        return QCoreApplication::translate("HeapDescription", "Куча пуста");
    const int nodes = CVisualVorant::NodeCount(list);
    return QCoreApplication::translate("HeapDescription", "Куча из %n узлов: %1", nullptr, nodes)
        .arg(DescribeTrees(list));
}

QString DescribeHeap(const CVisualVorant& heap)
{
    const QString main = DescribeRootList(heap.m_head);
    if (!heap.m_second)
        return main;
    const int nodes = CVisualVorant::NodeCount(heap.m_second);
    return QCoreApplication::translate("HeapDescription", "%1; вторая куча из %n узлов: %2",
                                       nullptr, nodes)
        .arg(main, DescribeTrees(heap.m_second));
}
