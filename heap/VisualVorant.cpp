#include "VisualVorant.h"

#include "PictureGeometry.h"

#include <cmath>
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

int CVisualVorant::Rand()
{
    randState = randState * 214013u + 2531011u;
    return int((randState >> 16) & 0x7FFF);
}

// --- nodes and random heaps ---------------------------------------------------

HeapNode* CVisualVorant::CreateNode(int degree, int key)
{
    return new HeapNode{degree,  key,     Colors::OrdinaryFill, Colors::OrdinaryPen,
                        nullptr, nullptr, nullptr,              nullptr,
                        Colors::OrdinaryPenWidth};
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
}
