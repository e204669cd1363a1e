/*
 * Turns compact text into linked binomial trees and reads lists back as text, keys or nodes.
 * Building goes from the list to its trees and then recursively down the orders, with one running
 * key shared by the whole tree. Reading back recurses as well, entering a child list at its lowest
 * order and following next. The walks have no cycle guard and need well-formed links.
 */
#include "HeapNotation.h"

#include <algorithm>

namespace {

// The key is passed by reference so that it runs on through the recursion. Degree 2 from key 5
// gives root 5, its degree-1 child 6 with child 7 below it, and its degree-0 child 8.
HeapNode* BuildTree(CVisualVorant& heap, int degree, int& key)
{
    HeapNode* root = heap.CreateNode(degree, key++);
    HeapNode* higher = nullptr; // the child built before, one order higher
    for (int order = degree - 1; order >= 0; --order) {
        HeapNode* child = BuildTree(heap, order, key);
        child->parent = root;
        if (higher == nullptr) {
            root->child = child;
        } else {
            // Children are made from the highest order down, so the new one becomes prev of the
            // one before; root->child stays on the first.
            higher->prev = child;
            child->next = higher;
        }
        higher = child;
    }
    return root;
}

void CollectKeys(const HeapNode* node, std::vector<int>& keys)
{
    for (; node != nullptr; node = node->next) {
        keys.push_back(node->key);
        if (node->child != nullptr) {
            // The child pointer names the highest order, so step back to the lowest; from there
            // next reaches all the siblings. The tree above comes out as 5, 8, 6, 7, hence the
            // sort in AllKeys.
            const HeapNode* lowest = node->child;
            while (lowest->prev != nullptr)
                lowest = lowest->prev;
            CollectKeys(lowest, keys);
        }
    }
}

void CollectNodes(HeapNode* node, std::vector<HeapNode*>& nodes)
{
    for (; node != nullptr; node = node->next) {
        nodes.push_back(node);
        if (node->child != nullptr) {
            HeapNode* lowest = node->child;
            while (lowest->prev != nullptr)
                lowest = lowest->prev;
            CollectNodes(lowest, nodes);
        }
    }
}

} // namespace

HeapNode* MakeTree(CVisualVorant& heap, int degree, int rootKey)
{
    // BuildTree advances this copy; the caller's rootKey is untouched.
    int key = rootKey;
    return BuildTree(heap, degree, key);
}

HeapNode* MakeList(CVisualVorant& heap, const QString& notation)
{
    HeapNode* head = nullptr;
    HeapNode* last = nullptr;
    const QStringList trees = notation.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& tree : trees) {
        // Skipped without a node, so "-" gives null, as does an empty text.
        if (tree == QLatin1String("-"))
            continue;
        const QStringList parts = tree.split(QLatin1Char(':'));
        Q_ASSERT(parts.size() == 2);
        HeapNode* root = MakeTree(heap, parts[0].toInt(), parts[1].toInt());
        if (last == nullptr) {
            head = root;
        } else {
            last->next = root;
            root->prev = last;
        }
        last = root;
    }
    return head;
}

QString Degrees(const HeapNode* head)
{
    QStringList out;
    for (; head != nullptr; head = head->next)
        out << QString::number(head->degree);
    return out.isEmpty() ? QStringLiteral("-") : out.join(QLatin1Char(' '));
}

QString RootKeys(const HeapNode* head)
{
    QStringList out;
    for (; head != nullptr; head = head->next)
        out << QString::number(head->key);
    return out.isEmpty() ? QStringLiteral("-") : out.join(QLatin1Char(' '));
}

std::vector<int> AllKeys(const HeapNode* head)
{
    std::vector<int> keys;
    CollectKeys(head, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<int> KeysOfBoth(const CVisualVorant& heap)
{
    std::vector<int> keys = AllKeys(heap.m_head);
    const std::vector<int> second = AllKeys(heap.m_second);
    // Two sorted runs joined are not sorted as a whole, so sort again.
    keys.insert(keys.end(), second.begin(), second.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

int CountNodes(const HeapNode* head)
{
    // Duplicate keys stay in the vector, so the count is of nodes and not of distinct keys.
    return int(AllKeys(head).size());
}

HeapNode* RootAt(HeapNode* head, int index)
{
    // Running past the end gives null; an index of 0 or less gives the head itself.
    while (head != nullptr && index-- > 0)
        head = head->next;
    return head;
}

std::vector<HeapNode*> AllNodes(HeapNode* head)
{
    std::vector<HeapNode*> nodes;
    CollectNodes(head, nodes);
    return nodes;
}
