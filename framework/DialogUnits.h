#pragma once

#include <QFont>
#include <QRect>

// Dialog units to pixels, the way the platform converts them: the base units
// are the average advance of the 52 letters A-Z and a-z (baseX) and the font's
// height (baseY); x = dlu * baseX / 4 and y = dlu * baseY / 8, each of x, y,
// width and height rounded to the nearest pixel.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(double baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    double BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }

    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;
    QSize ToPixels(int cx, int cy) const;

private:
    double m_baseX;
    int m_baseY;
};

// The dialog font's pixel size at zoom 1.
inline constexpr int DialogFontPixels = 12;

// The dialog font's pixel size at `zoom`: DialogFontPixels * zoom rounded to
// the nearest whole pixel, at least 1. Zooms that are multiples of 1/12 (all
// zoom steps among them) give exactly DialogFontPixels * zoom.
int DialogFontPixelsAt(double zoom);

// The font of every dialog of the application: Liberation Sans (metric
// compatible with the sans faces the templates were laid out for, with
// Cyrillic glyphs) at 12 pixels, fully hinted so that advances are whole
// pixels whatever the desktop's font settings. Base units 368/52 x 14: every
// label fits its control, and the main window's frame is 1085 x 509 pixels,
// more than the 918 x 471 interior the picture needs.
// At another zoom the same font at DialogFontPixelsAt(zoom): the base units,
// and through them every control, scale with it.
QFont DialogFont(double zoom = 1.0);
