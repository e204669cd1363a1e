#pragma once

#include <QImage>
#include <functional>

// A drawing surface for a window's client area (or, in tests, for a plain
// image of the same size). Pictures are composed off-screen in an image made
// by CreateCompatibleBitmap and land on the surface with one BitBlt; nothing
// else ever writes to the surface, so a frame never shows a half-drawn picture.
//
// Coordinates are logical pixels. A surface may hold more pixels than that
// (a zoomed window, a high-density screen): its device pixel ratio is the
// DC's Scale(), images made by CreateCompatibleBitmap carry the same ratio, so
// a QPainter on them draws in logical pixels at the surface's resolution.
class CDC {
public:
    // target: client pixels from `origin` on (the whole client area when the
    // origin is 0, 0), owned by the caller and outliving the DC.
    // changed: told which client rectangle a BitBlt replaced.
    explicit CDC(QImage* target, std::function<void(const QRect&)> changed = {});
    CDC(QImage* target, QPoint origin, std::function<void(const QRect&)> changed = {});
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    // Device pixels per logical pixel of the surface (1 for a plain image).
    qreal Scale() const { return m_target->devicePixelRatio(); }

    // An off-screen image of the given logical size in the surface's colour
    // format and scale: width * Scale() by height * Scale() device pixels,
    // rounded, with the surface's device pixel ratio.
    QImage CreateCompatibleBitmap(int width, int height) const;

    // Copies the whole of `source` with its top-left pixel at (x, y) in client
    // coordinates (logical pixels; the source's own ratio gives its logical size). This is the MERGECOPY of the surface's default white brush,
    // which leaves every source pixel as it is; pixels outside the target are
    // dropped. A source that covers the target exactly is taken over by
    // implicit sharing rather than copied pixel by pixel: the result is the
    // same, and the composed picture and the surface need no second buffer.
    void BitBlt(int x, int y, const QImage& source);

    const QImage& Target() const { return *m_target; }

private:
    void ScaledBitBlt(int x, int y, const QImage& source);

    QImage* m_target;
    QPoint m_origin;
    std::function<void(const QRect&)> m_changed;
};
