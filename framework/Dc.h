#pragma once

#include <QImage>
#include <functional>

// A drawing surface for a window's client area (or, in tests, for a plain
// image of the same size). Pictures are composed off-screen in an image made
// by CreateCompatibleBitmap and land on the surface with one BitBlt; nothing
// else ever writes to the surface, so a frame never shows a half-drawn picture.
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

    // An off-screen image of the given size in the surface's colour format.
    QImage CreateCompatibleBitmap(int width, int height) const;

    // Copies the whole of `source` with its top-left pixel at (x, y) in client
    // coordinates. This is the MERGECOPY of the surface's default white brush,
    // which leaves every source pixel as it is; pixels outside the target are
    // dropped. A source that covers the target exactly is taken over by
    // implicit sharing rather than copied pixel by pixel: the result is the
    // same, and the composed picture and the surface need no second buffer.
    void BitBlt(int x, int y, const QImage& source);

    const QImage& Target() const { return *m_target; }

private:
    QImage* m_target;
    QPoint m_origin;
    std::function<void(const QRect&)> m_changed;
};
