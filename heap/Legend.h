#pragma once

#include "PictureLayout.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <vector>

// The marks of the picture and what they mean, each with a small swatch
// painted by the picture's own painter (PaintLayout) from a layout of a box
// or two, so the swatch is exactly what the picture shows.
class Legend {
    Q_DECLARE_TR_FUNCTIONS(Legend)

public:
    enum class Mark {
        Node,       // an ordinary node and the lines between nodes
        Minimum,    // the red fill: the smallest root the scan has found (min)
        Scanned,    // the blue outline: the root the scan looks at (x)
        SecondList, // the second list below the main one (H′)
        Labels,     // the names of the pseudocode's variables beside roots
        Rising,     // the yellow fill: the key a decrease-key lifts
        MinusInfinity, // the cyan "−∞": the node a delete lifts to the root
        FocusBox,   // the dashed green box: the node the arrow keys have reached
        ChosenRing, // the orange ring: a root the reader chose for a pair
    };
    struct Entry {
        Mark mark;
        QImage swatch; // device pixel ratio `scale`
        QString text;
        // What the swatch is painted from, for vector output (a PDF): a
        // picture of SwatchArea(layout) logical pixels. Empty for the marks
        // drawn over the frame (their swatches add the overlay's own marks).
        PictureLayout layout = {};
    };

    // Every mark, in the order above, its swatch painted at `scale`.
    static std::vector<Entry> Entries(double scale = 1);
    // The logical size of a swatch painted from `layout`: its boxes and lines
    // with a little white around them.
    static QSize SwatchArea(const PictureLayout& layout);
    // Whether the step pictures that are copied, saved and exported can show
    // the mark; the others are drawn over the frame only while the window
    // needs them (the labels, the marks of choosing a node).
    static bool InExportedPictures(Mark mark);
};
