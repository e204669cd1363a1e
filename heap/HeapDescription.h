#pragma once

#include <QString>

class CVisualVorant;
struct HeapNode;

// The picture as text, for assistive technology (the frame's accessible
// description), in the current language (context "HeapDescription"):
//   "Куча из 10 узлов: 2 дерева, степени 1 и 3; корни 12 и -63; минимум -63"
// Trees and roots are listed in root-list order (the picture's left to right);
// the minimum is the smallest root key. An empty main list reads "Куча пуста".
// When the second list holds trees, "; вторая куча из N узлов: ..." follows in
// the same form. Counts take their plural forms from the installed catalogue,
// so Russian needs its own catalogue loaded (see res/Translations.h).
QString DescribeHeap(const CVisualVorant& heap);
// One root list described as the main list is (empty list: "Куча пуста").
QString DescribeRootList(const HeapNode* list);
