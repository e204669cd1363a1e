#pragma once

#include "PictureLayout.h"

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

class QIODevice;
class QPainter;

// The picture as an SVG document, for slides and print: the same layout,
// colours and paint order as the pixel picture, as shapes that stay sharp at
// any size.
//
// The document is `interior` logical pixels wide and high (its viewBox is
// 0 0 width height, one unit a logical pixel) on the white background. Each
// box is a rectangle stroked in its pen, the stroke centred where the pixel
// picture's outline lies (so the outline covers the same pixels), filled in
// its fill; each segment a 1-unit line from the middle of its first pixel to
// the edge of its left-out end pixel; each key a <text> element in the key
// font's family and size, centred in the box's text area as in the pixel
// picture, not clipped. Opacities below 1 become the shapes' opacities.
// Rendered at its own size it matches the pixel picture up to antialiasing
// and the text's exact glyph positions.

//
// With a non-null `area` (inside the interior) the document shows only that
// part of the picture: it is area's size, its viewBox the area, the shapes
// where the whole picture has them (the handout's cropped pictures).

// Writes the document to `device` (open for writing); false when the writer
// reports an error.
bool WritePictureSvg(QIODevice& device, const PictureLayout& layout, QSize interior,
                     const QString& title = {}, const QRect& area = {});

// The same shapes painted into `painter`, in the picture's logical pixels:
// the background over `shown`, then every box (its key as text) and line in
// paint order. For vector devices (the SVG generator, a PDF writer or a
// printer), where the keys stay text and the lines sharp at any size. Leaves
// the painter's pen, brush, font and opacity changed (the caller saves them).
void PaintPictureShapes(QPainter& painter, const PictureLayout& layout, const QRect& shown);

// The document as bytes (UTF-8).
QByteArray PictureSvg(const PictureLayout& layout, QSize interior, const QString& title = {},
                      const QRect& area = {});
