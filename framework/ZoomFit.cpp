/*
 * Chooses zooms and window positions by plain arithmetic, with no state kept between calls. Fit
 * takes its floor from SmallestReadable, tries the requested zoom through Fits and then walks down
 * in whole font pixels. The caller's sizeAt is asked anew for each zoom tried, including ones that
 * are not among Steps.
 */
#include "ZoomFit.h"

#include "DialogUnits.h"

#include <algorithm>
#include <cmath>

namespace Zoom {

namespace {

// Steps closer than this are the same zoom.
constexpr double Tolerance = 1e-6;

} // namespace

double NextStep(double zoom)
{
    for (double step : Steps) {
        if (step > zoom + Tolerance)
            return step;
    }
    return zoom;
}

double PreviousStep(double zoom)
{
    double previous = zoom;
    for (double step : Steps) {
        // Steps ascend, so the last one that passes is the nearest below.
        if (step < zoom - Tolerance)
            previous = step;
    }
    return previous;
}

bool Fits(const Area& area, const SizeAt& sizeAt, double zoom)
{
    const QSize outer = sizeAt(zoom).grownBy(area.decorations);
    return outer.width() <= area.geometry.width() && outer.height() <= area.geometry.height();
}

double SmallestReadable(const Area& area)
{
    const double ratio = area.devicePixelRatio > 0.0 ? area.devicePixelRatio : 1.0;
    // At ratio 2 this is 9 / 2 = 4.5, so 5 pixels and zoom 5/12. The tolerance keeps a quotient a
    // hair above a whole number from rounding up.
    const int pixels = std::max(1, int(std::ceil(MinReadableDevicePixels / ratio - Tolerance)));
    return double(pixels) / DialogFontPixels;
}

double Fit(const Area& area, const SizeAt& sizeAt, double requested)
{
    const double smallest = SmallestReadable(area);
    if (requested <= smallest)
        return smallest;
    if (Fits(area, sizeAt, requested))
        return requested;
    // Below the requested zoom, whole font pixels only: each is a different
    // layout, anything between them lays out like the one below.
    for (int pixels = int(std::ceil(requested * DialogFontPixels - Tolerance)) - 1; pixels >= 1;
         --pixels) {
        // For a request of 1.25 (15 pixels) the first try is 14; for 1.3 (15.6 pixels) it is 15.
        const double zoom = double(pixels) / DialogFontPixels;
        if (zoom < smallest - Tolerance)
            break;
        if (Fits(area, sizeAt, zoom))
            return zoom;
    }
    return smallest;
}

QPoint KeptInside(QPoint centre, QSize size, const QRect& area)
{
    auto along = [](int middle, int length, int first, int room) {
        const int start = middle - length / 2;
        // The outer max makes the near edge win when the length exceeds the room.
        return std::max(first, std::min(start, first + room - length));
    };
    return {along(centre.x(), size.width(), area.left(), area.width()),
            along(centre.y(), size.height(), area.top(), area.height())};
}

} // namespace Zoom
