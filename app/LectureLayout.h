#pragma once

#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// Where the lecture view puts its parts on a screen, in the window's logical
// pixels: a pure computation (no widgets), so every screen can be checked.
//
// From top to bottom: the row of the main window's controls (laid out from
// their template at Zoom, centred), the picture with the step ruler's slot
// under it, the lesson's heading when there is one, and the step's sentence
// in two lines of large print with "<<" at its right. The algorithm's panel
// stands beside all but the row, down to the bottom (on a screen narrower
// than 3 : 2 below the ruler, as wide as the screen). The parts never
// overlap and lie inside the screen, a margin apart.
struct LectureLayout {
    // What the main window's controls need at a zoom: the row of the
    // template's controls (the frame and the strip left out) and "<<".
    struct Controls {
        std::function<QSize(double zoom)> row;
        std::function<QSize(double zoom)> back;
        // The step ruler's height at the row's zoom; none: a height of its own.
        std::function<int(double zoom)> ruler;
    };

    // The largest zoom the row is laid out at, and the smallest it may get.
    static constexpr double LargestZoom = 1.5;
    static constexpr double SmallestZoom = 0.75;

    double zoom = 1;
    QRect row;       // the controls' row
    QRect picture;   // the picture frame, border included
    QRect ruler;     // the step ruler, as wide as the picture
    QRect panel;     // the algorithm's panel
    bool beside = true; // the panel beside the picture (else below it)
    QRect heading;   // the lesson's heading; empty when there is none
    QRect sentence;  // the step's sentence
    QRect back;      // "<<"
    int sentencePixels = 20; // font heights in pixels
    int headingPixels = 16;
    int codePixels = 14;
    // The legend folds behind a button in a panel too small to show it beside
    // the listing.
    bool legendFolded = false;

    // screen: the screen's size in logical pixels; ratio: its device pixel
    // ratio (the rectangles' edges fall on whole device pixels); heading:
    // whether a lesson's heading is shown.
    static LectureLayout For(QSize screen, double ratio, const Controls& controls, bool heading);

    // All the rectangles that are not empty, in the order above.
    std::vector<QRect> Parts() const;
};
