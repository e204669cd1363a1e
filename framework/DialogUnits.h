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

private:
    double m_baseX;
    int m_baseY;
};

// The font of every dialog of the application: a sans face with Cyrillic
// glyphs, sized so that every label fits its control and the main window's
// frame leaves at least 918 x 471 pixels for the picture.
QFont DialogFont();
