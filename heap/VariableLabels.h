#pragma once

#include "PictureLayout.h"
#include "StepRecord.h"

#include <QRect>
#include <QString>
#include <vector>

class CVisualVorant;
class QPainter;

// The pseudocode's variables on the picture: short labels beside the roots
// the algorithm is looking at. During a scan "min" (the red fill) and "x"
// (the blue outline); in the link loop "x" (the cursor) and "y" (the root
// after it). A label stands in the blank space left of its root's box, in
// the root's row, so it may cross the root-row line but never a box or a
// key; a label that does not fit there is left out.
struct VariableLabel {
    int nodeId = 0;
    QString text;  // "min", "x", "y", or two names joined: "min, x"
    QRect device;  // where it is painted, in device pixels of the picture at its scale
};

// The labels for the picture `layout` (the picture shown) of the frame whose
// step made `record`; `heap` is the engine standing at that frame (its link
// cursor names x in the link loop). None once the operation has finished.
std::vector<VariableLabel> VariableLabels(const PictureLayout& layout, const StepRecord& record,
                                          const CVisualVorant& heap, double scale);

// Paints the labels: their names in the label colour on a white ground, so
// a line they cross does not run through the letters.
void PaintVariableLabels(QPainter& painter, const std::vector<VariableLabel>& labels, double scale);

// The label colour: one the picture itself never uses.
QColor VariableLabelColor();
