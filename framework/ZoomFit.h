#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <functional>

// The zooms a window offers and the rule that fits a zoomed window to a
// screen. Pure functions: the screen comes in as values, so the rule is the
// same on any machine.
namespace Zoom {

// The steps ZoomIn and ZoomOut move between.
inline constexpr double Steps[] = {1.0, 1.25, 1.5, 2.0, 2.5, 3.0};
inline constexpr double Largest = 3.0;
// The smallest dialog font, in the screen's device pixels, that still reads
// without effort; no fitting goes below it.
inline constexpr int MinReadableDevicePixels = 9;

// The first step above `zoom`, or `zoom` when none is above it.
double NextStep(double zoom);
// The last step below `zoom`, or `zoom` when none is below it.
double PreviousStep(double zoom);

// Where a window has to fit: a screen's available geometry (or its whole
// geometry for full screen), in logical pixels, with its device pixel ratio,
// and the decorations the window system adds around the client area.
struct Area {
    QRect geometry;
    double devicePixelRatio = 1.0;
    QMargins decorations;
};

// The client size of the window at a zoom.
using SizeAt = std::function<QSize(double zoom)>;

// Whether the window at `zoom`, with its decorations, lies inside the area.
bool Fits(const Area& area, const SizeAt& sizeAt, double zoom);

// The smallest zoom whose dialog font still reads on this area's screen:
// a whole number of logical font pixels, at least MinReadableDevicePixels
// device pixels.
double SmallestReadable(const Area& area);

// The zoom to use when `requested` is asked for: `requested` itself when the
// window fits the area at it, else the largest zoom below it that fits, among
// those whose dialog font is a whole number of pixels (n / 12), and never
// below SmallestReadable. When even that does not fit, SmallestReadable: the
// window then overhangs the area, but its labels stay readable.
double Fit(const Area& area, const SizeAt& sizeAt, double requested);

// Where a window's frame of `size` stands so that it lies inside `area`
// (an available geometry): centred on `centre` (where it was centred before
// a zoom) as far as the area allows, else moved just enough to lie inside;
// at the area's top-left corner when it is larger than the area. Returns the
// frame's top-left corner.
QPoint KeptInside(QPoint centre, QSize size, const QRect& area);

} // namespace Zoom
