#include "VisualVorant.h"

#include "PictureGeometry.h"

#include <cmath>
#include <utility>
#include <cstdint>

namespace {

// The C runtime's generator (the Microsoft LCG): the same seed gives the same
// heaps as the original program did on the same seed.
std::uint32_t randState = 1;

} // namespace

CVisualVorant::~CVisualVorant()
{
    ReplaceList(m_head, nullptr);
    ReplaceList(m_second, nullptr);
}

void CVisualVorant::Seed(unsigned seed)
{
    randState = seed;
}

unsigned CVisualVorant::RandState()
{
    return randState;
}

int CVisualVorant::Rand()
{
    randState = randState * 214013u + 2531011u;
    return int((randState >> 16) & 0x7FFF);
}

// --- nodes and random heaps ---------------------------------------------------

HeapNode* CVisualVorant::CreateNode(int degree, int key)
{
    return new HeapNode{degree,  key,     Colors::OrdinaryFill,     Colors::OrdinaryPen,
                        nullptr, nullptr, nullptr,                  nullptr,
                        Colors::OrdinaryPenWidth, m_nextId++};
}

HeapNode* CVisualVorant::KeysHeap(const std::vector<int>& keys)
{
    // The engine's own merge and links work on its two lists: lend them to the
    // new heap and give them back afterwards, step state included.
    HeapNode* const head = m_head;
    HeapNode* const second = m_second;
    HeapNode* const linkCursor = m_linkCursor;
    const bool linkCursorSet = m_linkCursorSet;
    HeapNode* const scanMin = m_scanMin;
    HeapNode* const scanNode = m_scanNode;
    const bool scanSet = m_scanSet;

    m_head = nullptr;
    m_second = nullptr;
    for (int key : keys) {
        m_second = CreateNode(0, key);
        MergeRootLists();
        HeapNode* root = m_head;
        while (root != nullptr && root->next != nullptr) {
            if (root->next->degree == root->degree)
                root = LinkPair(root);
            else
                root = root->next;
        }
    }
    HeapNode* const built = m_head;

    m_head = head;
    m_second = second;
    m_linkCursor = linkCursor;
    m_linkCursorSet = linkCursorSet;
    m_scanMin = scanMin;
    m_scanNode = scanNode;
    m_scanSet = scanSet;
    return built;
}

int CVisualVorant::NodeCount(const HeapNode* list)
{
    int count = 0;
    for (const HeapNode* root = list; root != nullptr; root = root->next)
        count += 1 << root->degree;
    return count;
}

HeapNode* CVisualVorant::RandomTree(int k)
{
    if (k <= 0)
        return CreateNode(0, Rand() % 199 - 99);

    // Both subtrees are built before either is attached, so the keys come out
    // depth first, the first-built subtree's keys before the second's.
    HeapNode* first = RandomTree(k - 1);
    HeapNode* second = RandomTree(k - 1);
    HeapNode* root = first->key < second->key ? first : second;
    HeapNode* below = root == first ? second : first;

    if (root->child != nullptr) {
        root->child->next = below;
        below->prev = root->child;
    }
    below->parent = root;
    root->child = below;
    root->degree = k;
    return root;
}

HeapNode* CVisualVorant::RandomHeap(int count)
{
    HeapNode* previous = nullptr;
    int remaining = count;
    while (remaining > 0) {
        // ln 8 / ln 2 is not safe from truncating to 2, so 8 is taken as it is.
        const int order = remaining == 8 ? 3 : LogBase(2, remaining);
        HeapNode* tree = RandomTree(order);
        if (previous != nullptr) {
            previous->prev = tree;
            tree->next = previous;
        }
        previous = tree;
        remaining -= 1 << order;
    }
    return previous;
}

int CVisualVorant::LogBase(int base, int x)
{
    return int(std::log(double(x)) / std::log(double(base)));
}

int CVisualVorant::SlotCount() const
{
    int columns = 0;
    for (const HeapNode* root = m_head; root != nullptr; root = root->next)
        columns += Picture::TreeColumns(root->degree);
    return columns;
}

QString CVisualVorant::KeyText(int key)
{
    const int magnitude = key >= 0 ? key : -key;
    const int units = magnitude % 10;
    const int tens = (magnitude - units) / 10;
    QString text;
    if (key < 0)
        text += QLatin1Char('-');
    if (tens != 0)
        text += QLatin1Char(char('0' + tens));
    text += QLatin1Char(char('0' + units));
    return text;
}

// --- ownership -----------------------------------------------------------------

void CVisualVorant::ReplaceList(HeapNode*& slot, HeapNode* replacement)
{
    if (slot == replacement)
        return;
    HeapNode* root = slot;
    while (root != nullptr) {
        HeapNode* next = root->next;
        ReleaseTree(root);
        root = next;
    }
    slot = replacement;
}

// Releases `node` and everything below it; its siblings are the caller's.
void CVisualVorant::ReleaseTree(HeapNode* node)
{
    HeapNode* child = node->child;
    while (child != nullptr) {
        HeapNode* lower = child->prev;
        ReleaseTree(child);
        child = lower;
    }
    Forget(node);
    delete node;
}

// No remembered step position may outlive the node it refers to.
void CVisualVorant::Forget(HeapNode* node)
{
    if (m_linkCursor == node)
        m_linkCursor = nullptr;
    if (m_scanMin == node)
        m_scanMin = nullptr;
    if (m_scanNode == node)
        m_scanNode = nullptr;
    if (m_rising == node)
        m_rising = nullptr;
}

void CVisualVorant::Consolidate()
{
    if (m_rising != nullptr) {
        while (RiseStep()) {
        }
        if (m_rising->minusInfinity) {
            // A delete: its marked root goes as delete-minimum's cut takes it,
            // and the delete then stands at its links.
            MinScanStep(true);
            CutMinRoot();
            m_scanMin = m_head;
            m_scanNode = m_head;
            m_deleteState = 3;
            m_deleteMinState = 4;
        } else {
            EndRise();
        }
    }
    MergeRootLists();
    // Not LinkStep from the head: an operation abandoned right after a link
    // that left three trees of one degree side by side must link the second
    // and third of them, and LinkStep knows that only from its own cursor.
    HeapNode* root = m_head;
    while (root != nullptr && root->next != nullptr) {
        HeapNode* next = root->next;
        const bool third = next->next != nullptr && next->next->degree == root->degree;
        if (next->degree != root->degree || third)
            root = next;
        else
            root = LinkPair(root);
    }
    LinkStep(true);
    // An abandoned scan leaves a red and a blue mark behind, perhaps on roots
    // just hung below others. Both marks sit on the scan's own two nodes, so
    // resetting the scan, as the end of an operation does, clears them.
    MinScanStep(true);
}

// --- root-list primitives --------------------------------------------------------

HeapNode* CVisualVorant::FindMinRoot() const
{
    HeapNode* best = m_head;
    for (HeapNode* root = m_head; root != nullptr; root = root->next) {
        if (KeyBelow(root, best))
            best = root;
    }
    return best;
}

void CVisualVorant::CutMinRoot()
{
    HeapNode* min = FindMinRoot();
    if (min == nullptr)
        return;

    // The children, highest order first along prev, become the second list
    // from order 0 up; their sibling links already read that way. A second
    // list left behind is released, not leaked.
    HeapNode* lowest = nullptr;
    for (HeapNode* child = min->child; child != nullptr; child = child->prev) {
        child->parent = nullptr;
        lowest = child;
    }
    ReplaceList(m_second, lowest);

    if (min->next != nullptr) {
        min->next->prev = min->prev;
        if (min->prev != nullptr)
            min->prev->next = min->next;
        else
            m_head = min->next;
    } else if (min->prev != nullptr) {
        min->prev->next = nullptr;
    } else {
        m_head = nullptr;
    }

    Forget(min);
    delete min;
}

void CVisualVorant::MergeRootLists()
{
    if (m_head == nullptr) {
        m_head = m_second;
        m_second = nullptr;
        return;
    }
    HeapNode* tree = m_second;
    while (tree != nullptr) {
        HeapNode* following = tree->next;
        // Each tree searches from the head again and stops at the first root
        // not of lower degree, so it lands in front of an equal-degree tree.
        HeapNode* at = m_head;
        while (at->degree < tree->degree && at->next != nullptr)
            at = at->next;
        if (at->degree < tree->degree) {
            at->next = tree;
            tree->prev = at;
            tree->next = nullptr;
        } else {
            if (at->prev != nullptr) {
                at->prev->next = tree;
                tree->prev = at->prev;
            } else {
                m_head = tree;
                tree->prev = nullptr;
            }
            tree->next = at;
            at->prev = tree;
        }
        tree = following;
    }
    m_second = nullptr;
}

void CVisualVorant::LinkTrees(HeapNode* tree, HeapNode* root)
{
    tree->next = nullptr;
    tree->prev = nullptr;
    if (root->child != nullptr) {
        root->child->next = tree;
        tree->prev = root->child;
    }
    root->degree += 1;
    tree->parent = root;
    root->child = tree;
}

bool CVisualVorant::LinkStep(bool reset)
{
    if (reset || !m_linkCursorSet) {
        m_linkCursor = m_head;
        m_linkCursorSet = true;
        if (reset)
            return false;
    }
    if (m_linkCursor == nullptr || m_linkCursor->next == nullptr)
        return true;

    while (m_linkCursor->next->degree != m_linkCursor->degree) {
        m_linkCursor = m_linkCursor->next;
        if (m_linkCursor->next == nullptr)
            return true;
    }

    HeapNode* stays = LinkPair(m_linkCursor);

    if (stays->next == nullptr)
        return true;
    m_linkCursor = stays;
    // Three neighbours of one degree: the grown tree keeps its place and the
    // next call links the two behind it.
    HeapNode* second = stays->next;
    if (second->next != nullptr && second->degree == stays->degree &&
        second->next->degree == stays->degree)
        m_linkCursor = second;

    for (const HeapNode* root = stays; root->next != nullptr; root = root->next) {
        if (root->next->degree == root->degree)
            return false;
    }
    return true;
}

// Links `first` with the root after it, both of one degree, and returns the one
// that stays a root: the smaller key, or on equal keys the one nearer the end.
HeapNode* CVisualVorant::LinkPair(HeapNode* first)
{
    HeapNode* second = first->next;
    if (first->key < second->key) {
        first->next = second->next;
        if (first->next != nullptr)
            first->next->prev = first;
        LinkTrees(second, first);
        return first;
    }
    second->prev = first->prev;
    if (second->prev != nullptr)
        second->prev->next = second;
    else
        m_head = second;
    LinkTrees(first, second);
    return second;
}

// --- operation steppers ------------------------------------------------------------

bool CVisualVorant::MinScanStep(bool reset)
{
    if (!m_scanSet) {
        m_scanMin = m_head;
        m_scanNode = m_head;
        m_scanSet = true;
    }
    if (m_scanNode != nullptr) {
        m_scanNode->penColor = Colors::OrdinaryPen;
        m_scanNode->penWidth = Colors::OrdinaryPenWidth;
        m_scanNode = m_scanNode->next;
    }
    if (reset) {
        if (m_scanMin != nullptr)
            m_scanMin->fillColor = Colors::OrdinaryFill;
        m_scanMin = m_head;
        m_scanNode = m_head;
        return false;
    }
    if (m_scanNode == nullptr)
        return true;

    m_scanNode->penColor = Colors::ScanPen;
    m_scanNode->penWidth = Colors::ScanPenWidth;
    if (m_scanMin == nullptr || KeyBelow(m_scanNode, m_scanMin)) {
        if (m_scanMin != nullptr)
            m_scanMin->fillColor = Colors::OrdinaryFill;
        m_scanMin = m_scanNode;
        m_scanMin->fillColor = Colors::MinimumFill;
    }
    return false;
}

CVisualVorant::Advanced CVisualVorant::AdvanceFindMin()
{
    return {MinScanStep(false), Picture::Plan{false, Picture::WideGap}};
}

CVisualVorant::Advanced CVisualVorant::AdvanceDeleteMin()
{
    switch (m_deleteMinState) {
    case 1: // scan
        if (AdvanceFindMin().finished)
            m_deleteMinState = 2;
        return {false, Picture::Plan{false, Picture::WideGap}};
    case 2: // cut: the minimum goes, its children become the second list
        MinScanStep(true);
        CutMinRoot();
        m_scanMin = m_head;
        m_scanNode = m_head;
        m_deleteMinState = 3;
        return {m_second == nullptr, Picture::Plan{true, Picture::WideGap}};
    case 3: // merge
        MergeRootLists();
        LinkStep(true);
        m_deleteMinState = 4;
        return {false, Picture::Plan{false, Picture::WideGap}};
    default: // link
        return {LinkStep(false), Picture::Plan{false, Picture::WideGap}};
    }
}

CVisualVorant::Advanced CVisualVorant::AdvanceUnion()
{
    bool finished = false;
    if (m_unionState == 1) {
        MergeRootLists();
        LinkStep(true);
        m_unionState = 2;
    } else {
        finished = LinkStep(false);
    }
    // Nine columns (one node merged into fifteen) only fit the frame narrowed.
    const int gap =
        SlotCount() == Picture::NarrowColumns ? Picture::NarrowGap : Picture::WideGap;
    return {finished, Picture::Plan{false, gap}};
}

void CVisualVorant::ResetFindMin()
{
    MinScanStep(true);
}

void CVisualVorant::ResetDeleteMin()
{
    m_deleteMinState = 1;
    LinkStep(true);
    MinScanStep(true);
}

void CVisualVorant::ResetUnion()
{
    m_unionState = 1;
    LinkStep(true);
}

// --- decrease-key and delete of one node ---------------------------------------------

namespace {

// The picture's walk from `node` on: the node, its children's trees from the
// highest order down (child, then prev), then, for a child, its lower siblings.
template <class Match>
HeapNode* WalkTree(HeapNode* node, const Match& match)
{
    for (; node != nullptr; node = node->prev) {
        if (match(node))
            return node;
        if (HeapNode* found = WalkTree(node->child, match))
            return found;
    }
    return nullptr;
}

template <class Match>
HeapNode* WalkList(HeapNode* list, const Match& match)
{
    for (HeapNode* root = list; root != nullptr; root = root->next) {
        if (match(root))
            return root;
        if (HeapNode* found = WalkTree(root->child, match))
            return found;
    }
    return nullptr;
}

} // namespace

HeapNode* CVisualVorant::NodeWithKey(int key) const
{
    return WalkList(m_head, [key](const HeapNode* n) { return n->key == key; });
}

HeapNode* CVisualVorant::NodeWithId(int id) const
{
    return WalkList(m_head, [id](const HeapNode* n) { return n->id == id; });
}

bool CVisualVorant::KeyBelow(const HeapNode* a, const HeapNode* b)
{
    if (a->minusInfinity != b->minusInfinity)
        return a->minusInfinity;
    return a->key < b->key;
}

void CVisualVorant::StartDecreaseKey(HeapNode* node, int key)
{
    EndRise();
    // The scan starts over at the head, so no scan mark can later land on a
    // place the rising key passed through.
    MinScanStep(true);
    node->key = key;
    node->fillColor = Colors::RisingFill;
    m_rising = node;
}

void CVisualVorant::StartDelete(HeapNode* node)
{
    EndRise();
    MinScanStep(true);
    node->minusInfinity = true;
    node->fillColor = Colors::MinusInfinityFill;
    m_rising = node;
    m_deleteState = node->parent != nullptr ? 1 : 2;
}

bool CVisualVorant::RiseStep()
{
    HeapNode* const node = m_rising;
    if (node == nullptr || node->parent == nullptr || !KeyBelow(node, node->parent))
        return false;
    HeapNode* const parent = node->parent;
    std::swap(node->key, parent->key);
    std::swap(node->id, parent->id);
    std::swap(node->minusInfinity, parent->minusInfinity);
    std::swap(node->fillColor, parent->fillColor);
    std::swap(node->penColor, parent->penColor);
    std::swap(node->penWidth, parent->penWidth);
    m_rising = parent;
    return true;
}

bool CVisualVorant::RiseDone() const
{
    return m_rising == nullptr || m_rising->parent == nullptr || !KeyBelow(m_rising, m_rising->parent);
}

CVisualVorant::Advanced CVisualVorant::AdvanceDecreaseKey()
{
    const bool exchanged = RiseStep();
    return {!exchanged || RiseDone(), Picture::Plan{false, Picture::WideGap}};
}

CVisualVorant::Advanced CVisualVorant::AdvanceDelete()
{
    switch (m_deleteState) {
    case 1: // rise: the marked node is below every key, so it always rises
        RiseStep();
        if (m_rising == nullptr || m_rising->parent == nullptr)
            m_deleteState = 2;
        return {false, Picture::Plan{false, Picture::WideGap}};
    case 2: // delete-minimum's first picture: the scan starts at the first root
        ResetDeleteMin();
        if (m_head != nullptr) {
            m_head->fillColor = Colors::MinimumFill;
            m_head->penColor = Colors::ScanPen;
            m_head->penWidth = Colors::ScanPenWidth;
        }
        m_deleteState = 3;
        return {false, Picture::Plan{false, Picture::WideGap}};
    default:
        return AdvanceDeleteMin();
    }
}

void CVisualVorant::EndRise()
{
    if (m_rising != nullptr && !m_rising->minusInfinity)
        m_rising->fillColor = Colors::OrdinaryFill;
    if (m_rising == nullptr || !m_rising->minusInfinity)
        m_rising = nullptr;
}
