/*
 * Measures a font once, in the constructor, and scales dialog units by the two stored base units,
 * with one helper rounding every pixel result to the nearest integer.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace {

int RoundToPixel(double value)
{
    return int(std::lround(value));
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = QFontMetricsF(font).horizontalAdvance(letters) / 52.0;
    m_baseY = QFontMetrics(font).height();
}

int DialogUnits::ToPixelsX(int dlu) const
{
    return RoundToPixel(dlu * m_baseX / 4.0);
}

int DialogUnits::ToPixelsY(int dlu) const
{
    return RoundToPixel(dlu * double(m_baseY) / 8.0);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const
{
    // Width and height are rounded on their own, not as differences of rounded edges. With baseX
    // 368/52, x = 3 and cx = 3 give 5 + 5 = 10, while ToPixelsX(6) is 11.
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}

QSize DialogUnits::ToPixels(int cx, int cy) const
{
    return QSize(ToPixelsX(cx), ToPixelsY(cy));
}

int DialogFontPixelsAt(double zoom)
{
    // The floor of 1 matters because QFont::setPixelSize needs a size above zero.
    return std::max(1, RoundToPixel(DialogFontPixels * zoom));
}

QFont DialogFont(double zoom)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(DialogFontPixelsAt(zoom));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}
