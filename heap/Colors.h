#pragma once

#include <QColor>
#include <cstdint>

// Colours as the engine stores them: 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(r & 0xFF) | (COLORREF(g & 0xFF) << 8) | (COLORREF(b & 0xFF) << 16);
}

inline QColor ToQColor(COLORREF c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

namespace Colors {
inline constexpr COLORREF OrdinaryFill = RGB(170, 170, 170); // a node with no mark
inline constexpr COLORREF MinimumFill = RGB(255, 0, 0);      // smallest root found by a scan
inline constexpr COLORREF OrdinaryPen = RGB(0, 0, 0);        // outline, lines and key texts
inline constexpr COLORREF ScanPen = RGB(0, 0, 255);          // outline of the root under a scan
inline constexpr COLORREF RisingFill = RGB(255, 255, 0);    // the key a decrease-key lifts
inline constexpr COLORREF MinusInfinityFill = RGB(0, 255, 255); // the node a delete lifts, "−∞"
inline constexpr COLORREF Background = RGB(255, 255, 255);   // the picture's background
// The practice mode's marks, painted over the picture, never in it: dashed,
// in colours the picture itself never uses.
inline constexpr COLORREF ChosenRing = RGB(255, 140, 0);     // a root the reader has chosen, the answer not yet whole
inline constexpr COLORREF AnswerFocus = RGB(0, 150, 0);      // the keyboard's choice
inline constexpr int ChosenRingWidth = 2;
inline constexpr int ChosenRingMargin = 3; // ring's centre line this far outside the box
inline constexpr int AnswerFocusMargin = 5; // a root's box starts 5 pixels down: still inside
inline constexpr int OrdinaryPenWidth = 1;
inline constexpr int ScanPenWidth = 2;
} // namespace Colors
