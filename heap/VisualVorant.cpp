#include "VisualVorant.h"
// Filled in with the engine.
