/*
 * Walks the heap's linked lists and reports the first broken rule as text, or an empty string when
 * the rules hold. The shape check goes along the roots and recurses into their trees, sharing one
 * set of visited nodes so that a cycle or a node in two places shows up as a second visit. The
 * mark check relies on step and depth limits instead, so it ends even on a cyclic list. The
 * position check gathers the nodes of both lists first and then looks up the remembered pointers
 * among them.
 */
#include "HeapInvariants.h"

#include "HeapNotation.h"

#include <unordered_set>

namespace {

QString Where(const HeapNode* node)
{
    return QStringLiteral("node (degree %1, key %2)").arg(node->degree).arg(node->key);
}

class Checker {
public:
    explicit Checker(int maxDegree) : m_maxDegree(maxDegree) {}

    // Needs a fresh Checker per call: m_seen keeps the nodes of earlier walks, so a second walk
    // over the same list would report its head as reached twice. An empty list passes.
    QString List(const HeapNode* head, bool strict)
    {
        if (head != nullptr && head->prev != nullptr)
            return Where(head) + QStringLiteral(": head has a prev");
        int index = 0;
        for (const HeapNode* root = head; root != nullptr; root = root->next, ++index) {
            const QString at = QStringLiteral("root %1, ").arg(index) + Where(root);
            if (!m_seen.insert(root).second)
                return at + QStringLiteral(": reached twice (cycle or shared node)");
            if (root->parent != nullptr)
                return at + QStringLiteral(": a root with a parent");
            if (root->next != nullptr) {
                if (root->next->prev != root)
                    return at + QStringLiteral(": next's prev does not lead back");
                // Degrees 0 1 1 3 pass when not strict, while strict rejects the second 1.
                if (root->next->degree < root->degree ||
                    (strict && root->next->degree == root->degree))
                    return at + QStringLiteral(": followed by degree %1%2")
                                    .arg(root->next->degree)
                                    .arg(strict ? QStringLiteral(" (strict)") : QString());
            }
            int nodes = 0;
            const QString fault = Tree(root, nodes);
            if (!fault.isEmpty())
                return at + QStringLiteral(": ") + fault;
        }
        return {};
    }

private:
    // Checks the tree below `node` and counts its nodes.
    QString Tree(const HeapNode* node, int& nodes)
    {
        const int k = node->degree;
        // Must come first: k drives the child loop and the shift 1 << k below, which a negative
        // degree would make undefined.
        if (k < 0 || k > m_maxDegree)
            return Where(node) + QStringLiteral(": degree outside 0..%1").arg(m_maxDegree);
        nodes = 1;
        const HeapNode* child = node->child;
        if (k == 0 && child != nullptr)
            return Where(node) + QStringLiteral(": degree 0 with a child");
        // The loop below compares each child with its prev, which leaves the highest child's own
        // next unchecked; this covers it.
        if (child != nullptr && child->next != nullptr)
            return Where(child) + QStringLiteral(": highest child has a next");
        // Follows prev from the highest child downwards. For k = 3 the degrees must read 2, 1, 0;
        // a missing one leaves child null too early.
        for (int expected = k - 1; expected >= 0; --expected) {
            if (child == nullptr)
                return Where(node) + QStringLiteral(": no child of degree %1").arg(expected);
            // The set also holds the roots and the nodes of trees already walked, so a subtree
            // hanging in two trees is caught at its second parent.
            if (!m_seen.insert(child).second)
                return Where(child) + QStringLiteral(": reached twice (cycle or shared node)");
            if (child->degree != expected)
                return Where(child) + QStringLiteral(": child where degree %1 belongs").arg(expected);
            if (child->parent != node)
                return Where(child) + QStringLiteral(": parent does not lead to ") + Where(node);
            // Equal keys are allowed, so duplicates may sit in one branch.
            if (child->key < node->key)
                return Where(child) + QStringLiteral(": key below its parent's");
            if (child->prev != nullptr && child->prev->next != child)
                return Where(child) + QStringLiteral(": prev's next does not lead back");
            // The loop stops after degree 0, so a surplus child beyond it would otherwise go
            // unseen.
            if (expected == 0 && child->prev != nullptr)
                return Where(child) + QStringLiteral(": degree-0 child has a prev");
            int below = 0;
            const QString fault = Tree(child, below);
            if (!fault.isEmpty())
                return fault;
            nodes += below;
            child = child->prev;
        }
        // Adds up the recursive counts: for k = 3 that is 1 + 4 + 2 + 1 = 8, which equals 1 << 3.
        if (nodes != 1 << k)
            return Where(node) + QStringLiteral(": tree of %1 nodes").arg(nodes);
        return {};
    }

    int m_maxDegree;
    std::unordered_set<const HeapNode*> m_seen;
};

// A difference in any one of the three attributes counts as a mark, so a changed width in the
// ordinary colour does too.
bool Marked(const HeapNode* node)
{
    return node->fillColor != Colors::OrdinaryFill || node->penColor != Colors::OrdinaryPen ||
           node->penWidth != Colors::OrdinaryPenWidth;
}

// Every node below `node` (not its siblings) must be unmarked.
QString Unmarked(const HeapNode* node, int depth)
{
    // Bounds the recursion when a child link leads back up. A tree of degree 4 is only 4 levels
    // deep, well under the limit.
    if (depth > 8)
        return QStringLiteral("too deep: cycle below a root");
    int siblings = 0;
    for (const HeapNode* child = node->child; child != nullptr; child = child->prev) {
        // Bounds the walk along prev in the same way; a node of degree 4 has 4 children.
        if (++siblings > 8)
            return Where(node) + QStringLiteral(": child list too long: cycle");
        if (Marked(child))
            return Where(child) + QStringLiteral(": a child carries a mark");
        const QString fault = Unmarked(child, depth + 1);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

} // namespace

QString CheckRootList(const HeapNode* head, bool strict, int maxDegree)
{
    return Checker(maxDegree).List(head, strict);
}

QString CheckMarks(const CVisualVorant& heap)
{
    constexpr int walkLimit = 64; // a heap holds at most 16 nodes, so 16 roots
    int walked = 0;
    for (const HeapNode* root = heap.m_second; root != nullptr; root = root->next) {
        if (++walked > walkLimit)
            return QStringLiteral("second list too long: cycle");
        // Roots are tested here because Unmarked looks only below the node it is given.
        if (Marked(root))
            return Where(root) + QStringLiteral(": a root of the second list carries a mark");
        const QString fault = Unmarked(root, 0);
        if (!fault.isEmpty())
            return fault;
    }
    int red = 0;
    int blue = 0;
    walked = 0;
    for (const HeapNode* root = heap.m_head; root != nullptr; root = root->next) {
        if (++walked > walkLimit)
            return QStringLiteral("main list too long: cycle");
        // Fill and outline are judged separately, so one root may be both red and blue and count
        // once in each total.
        if (root->fillColor == Colors::MinimumFill)
            ++red;
        else if (root->fillColor != Colors::OrdinaryFill)
            return Where(root) + QStringLiteral(": fill neither grey nor red");
        // Colour and width must match as a pair: the scan colour at the ordinary width fails here
        // and is reported below.
        if (root->penColor == Colors::ScanPen && root->penWidth == Colors::ScanPenWidth)
            ++blue;
        else if (root->penColor != Colors::OrdinaryPen ||
                 root->penWidth != Colors::OrdinaryPenWidth)
            return Where(root) + QStringLiteral(": outline neither black 1 nor blue 2");
        const QString fault = Unmarked(root, 0);
        if (!fault.isEmpty())
            return fault;
    }
    // The totals cover the whole main list, so two red roots are found however far apart they
    // stand.
    if (red > 1 || blue > 1)
        return QStringLiteral("%1 red and %2 blue roots").arg(red).arg(blue);
    return {};
}

QString CheckPositions(const CVisualVorant& heap)
{
    // Both lists go into one set because a position may refer to a node in either. AllNodes has no
    // step limit, so the lists must be free of cycles before this runs.
    std::unordered_set<const HeapNode*> held;
    for (const HeapNode* node : AllNodes(heap.m_head))
        held.insert(node);
    for (const HeapNode* node : AllNodes(heap.m_second))
        held.insert(node);
    const struct {
        const char* name;
        const HeapNode* node;
    } positions[] = {{"link cursor", heap.LinkCursor()},
                     {"scan minimum", heap.ScanMin()},
                     {"scan node", heap.ScanNode()},
                     {"rising node", heap.Rising()}};
    for (const auto& position : positions) {
        // The pointer is looked up by address and not followed, so a node that has left both lists
        // is reported without being read.
        if (position.node != nullptr && held.count(position.node) == 0)
            return QStringLiteral("%1 refers to a node neither list holds")
                .arg(QLatin1String(position.name));
    }
    return {};
}
