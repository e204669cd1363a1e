#pragma once

#include <QPoint>

class QWidget;

// Where a modeless window of the main window (the step log, the algorithm
// window) opens, and where the user put it.
namespace OwnedWindowPlace {

// The owner's zoom (1 for an owner that does not zoom): such a window's font
// and size follow it.
double OwnerZoom(const QWidget* window);

// Places `window` (its owner is its parent's window) for its first show:
// where the user last put it (settings key `positionKey`; not on Wayland,
// where a window cannot place itself), when that is a point, lies on the
// owner's screen and leaves the owner's controls (all but its picture frame)
// uncovered; else beside the owner where the screen has room, on the right first (the
// left first with `leftFirst`); else over the lower right of the owner's
// picture frame, never over its controls (the window is made smaller to fit
// the frame if need be). Returns where it put the window.
QPoint Place(QWidget* window, const char* positionKey, bool leftFirst = false);

// On hiding: remembers the window's position when it differs from
// `placedAt` (where Place put it, or where it was last remembered), the
// user's own place; updates `placedAt`.
void RememberPosition(const QWidget* window, const char* positionKey, QPoint& placedAt);

} // namespace OwnedWindowPlace
