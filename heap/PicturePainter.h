#pragma once

#include "PictureLayout.h"

#include <QFont>
#include <QImage>
#include <QSize>

class QPainter;

// Paints a PictureLayout as pixels. Everything is drawn without
// antialiasing, so at opacity 1 every pixel is a node's colour, black or
// white, and boxes, lines and keys stay crisp at any scale.
//
// Pixel rules (logical pixels). At a scale every logical edge x becomes the
// device edge ScaledEdge(x, scale), and everything 1 logical pixel wide (an
// outline's line, a segment) is LineWidth(scale) device pixels wide, so
// elements that meet at scale 1 meet at every scale, nothing drawn at scale 1
// vanishes below it, and at a whole scale a logical pixel becomes a
// scale x scale block:
//  - A box's rectangle holds exactly its pixels. A 1-pixel outline is the
//    box's edge pixels, the fill is inside it.
//  - A wider outline is centred on the box's edge: a 2-pixel outline is the
//    edge pixels plus the ring just outside them (a miter join: the corners
//    are full), so the fill keeps its size and the outline reaches one pixel
//    past the box. Elements painted later cover that ring where they meet it.
//  - A segment lights every pixel from its start up to, not including, its
//    end; along the major axis one pixel a step, the minor coordinate the
//    nearest whole pixel to the exact line (an exact half goes to the side of
//    the start point). At a scale that is not whole the segment is drawn so
//    between its scaled end points, LineWidth device pixels thick across its
//    major axis (the band starting at the computed pixel).
//  - A key is one line of text in the key font, black, centred horizontally
//    in the clip rectangle from the box's left to its right and from
//    Picture::TextTop to Picture::TextBottom below its top (an odd spare
//    pixel goes to the right), its top at the clip's top, cut off at the
//    clip. At a scale the font has the scaled pixel size and the centring is
//    done in device pixels: the text is laid out at that size, not enlarged.

// Device pixels across a 1-pixel line at a scale: max(1, round(scale)).
int LineWidth(double scale);
// The device rectangle that QPainter::drawRect outlines (pen LineWidth(scale))
// for the logical rectangle `r` at a scale: at scale 1 `r` itself. For marks
// painted over the picture (overlays).
QRect DeviceOutline(const QRect& r, double scale);

// Marks drawn over the picture by the window's frame overlay (never part of a
// picture that is copied, saved or exported), in device pixels at `scale`;
// nothing for a node the layout does not have.
// The dashed focus box around node `id`'s box: the node the arrow keys have
// reached while a node is being chosen.
void PaintFocusBox(QPainter& painter, const PictureLayout& layout, int id, double scale);
// The ring around node `id`'s box: a root the reader has chosen for an answer
// not yet whole (the first root of a pair).
void PaintChosenRing(QPainter& painter, const PictureLayout& layout, int id, double scale);

// The device pixels a box paints at a scale, its outline's ring included:
// its hit area in a picture painted at that scale.
QRect PaintedBox(const NodeBox& node, double scale);

// The key font at round(Picture::KeyFontPixels * scale) pixels: a plain sans
// face drawn in one colour without smoothing or kerning, fully hinted.
QFont KeyFont(double scale = 1);

// Paints the layout's elements in paint order into `painter`, whose
// coordinates are taken as device pixels: logical edge x lands on
// ScaledEdge(x, scale). A painter that scales by itself (a widget's painter
// on a high-density screen) multiplies that once more. Leaves the painter's
// state as it found it. Nothing is painted under the elements: the
// background is the caller's.
void PaintLayout(QPainter& painter, const PictureLayout& layout, double scale = 1);

// Fills `image` with the background colour and paints the layout into it at
// `scale` (image pixels per logical pixel), moved by `offset` image pixels
// (a magnified picture centred in its frame). The image's own device pixel
// ratio is left out of it: image pixels are device pixels.
void ComposeInto(QImage& image, const PictureLayout& layout, double scale = 1,
                 QPoint offset = {});

// The picture of a frame interior of `interior` logical pixels at a device
// scale factor: an image of round(interior * scale) pixels whose device
// pixel ratio is `scale`. At scale 1 it is, pixel for pixel, the image that
// DrawHeap or DrawBothHeaps copies into the frame for the same layout.
// A null image for an empty interior or scale <= 0.
QImage ComposePicture(const PictureLayout& layout, QSize interior, double scale,
                      QImage::Format format = QImage::Format_RGB32);
