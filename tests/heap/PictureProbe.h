#pragma once

#include "framework/Dc.h"
#include "framework/Geometry.h"
#include "heap/Colors.h"

#include <QImage>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class CVisualVorant;

// A client area with the picture's frame in it: the engine draws into it
// through a CDC, and the probes read the result back.
//
// Picture coordinates: (0, 0) is the first pixel inside the frame's 1-pixel
// border, i.e. client pixel (frame.left + 1, frame.top + 1).
//
// The checks return an empty string when they hold and otherwise a description
// of the first pixel that does not, for QVERIFY2(check.isEmpty(), qPrintable(check)).
class PictureProbe {
public:
    // The main window's frame: 920 x 473 pixels, an interior of 918 x 471.
    static constexpr int FrameWidth = 920;
    static constexpr int FrameHeight = 473;
    static CRect FrameAt(int left, int top) { return {left, top, left + FrameWidth, top + FrameHeight}; }

    // A client area of clientSize, filled with `prefill`, holding `frame`.
    explicit PictureProbe(const CRect& frame = FrameAt(16, 24), QSize clientSize = {960, 520},
                          QRgb prefill = qRgb(0, 128, 128));
    // Probes over a copy of a client area drawn elsewhere (a main window's
    // surface); Prefill() is then black and means nothing.
    PictureProbe(const QImage& client, const CRect& frame);
    PictureProbe(const PictureProbe&) = delete;
    PictureProbe& operator=(const PictureProbe&) = delete;

    CDC& Dc() { return m_dc; }
    const CRect& Frame() const { return m_frame; }
    CSize FrameSize() const { return m_frame.Size(); }
    const QImage& Client() const { return m_client; }
    QRgb Prefill() const { return m_prefill; }

    void DrawHeap(CVisualVorant& heap, int gap);
    void DrawBothHeaps(CVisualVorant& heap);

    // The frame's interior as an image: picture coordinates.
    QImage Picture() const;
    QSize PictureSize() const { return {m_frame.Width() - 2, m_frame.Height() - 2}; }
    QRgb At(int x, int y) const;
    QRgb At(QPoint p) const { return At(p.x(), p.y()); }
    static QRgb Rgb(COLORREF c) { return ToQColor(c).rgb(); }

    // The smallest rectangle holding every pixel that is not the background
    // colour; null for an all-white picture.
    QRect InkBounds() const;

    // A node's box with its top-left pixel at topLeft: a 57 x 20 box with right
    // and bottom exclusive. Its outline is `pen`, penWidth pixels wide (a
    // 2-pixel outline is the box's edge pixels and the ring just outside them);
    // every pixel inside the outline is `fill` or the key's black. Points in
    // coveredLater are skipped: there a line drawn after the box crosses it.
    QString CheckBox(QPoint topLeft, COLORREF fill = Colors::OrdinaryFill,
                     COLORREF pen = Colors::OrdinaryPen, int penWidth = 1,
                     const QList<QPoint>& coveredLater = {}) const;

    // The key's pixels inside the box at topLeft (black pixels within the
    // outline); null when the box shows no key.
    QRect KeyBounds(QPoint topLeft) const;

    // A 1-pixel line from `from` towards `to`: at every step along the major
    // axis, from the start up to the step before `to`, the pixel nearest the
    // exact line has the colour (steps where the exact line falls on a half
    // pixel are not looked at). Whether `to` itself is lit is the caller's
    // business: it usually lies on a box's outline.
    QString CheckLine(QPoint from, QPoint to, COLORREF color = Colors::OrdinaryPen) const;

    // Every non-background pixel lies inside one of the boxes (outer
    // rectangles, picture coordinates) or on one of the lines (within half a
    // pixel of the exact line, end point included).
    QString CheckInkOnly(const QList<QRect>& boxes, const QList<QLine>& lines) const;

    // Every client pixel outside the frame's interior, the border included,
    // still has the colour `expected`.
    QString CheckOutsideInterior(QRgb expected) const;

    // Pixels that differ between two pictures outside `ignore` (picture
    // coordinates): the first one described, or empty.
    static QString Compare(const QImage& a, const QImage& b, const QRect& ignore = {});

    bool Save(const QString& path) const { return m_client.save(path); }

private:
    QImage m_client;
    CRect m_frame;
    QRgb m_prefill;
    CDC m_dc;
};

// The rectangle of the 57 x 20 box whose top-left pixel is at topLeft.
QRect BoxRect(QPoint topLeft);
