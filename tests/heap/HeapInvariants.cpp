#include "HeapInvariants.h"

// Filled in with the engine.
QString CheckRootList(const HeapNode*, bool) { return {}; }
