/*
 * Copies images onto a target image that stands for part of a larger area, and reports what
 * changed. Callers use coordinates of that area; the origin is subtracted to reach the target and
 * added again for the report. Images with a pixel ratio other than 1 take a second path that clips
 * in logical units and reads the source in its own pixels.
 */
#include "Dc.h"

#include <QPainter>

CDC::CDC(QImage* target, std::function<void(const QRect&)> changed)
    : CDC(target, QPoint(0, 0), std::move(changed))
{
}

CDC::CDC(QImage* target, QPoint origin, std::function<void(const QRect&)> changed)
    : m_target(target), m_origin(origin), m_changed(std::move(changed))
{
}

QImage CDC::CreateCompatibleBitmap(int width, int height) const
{
    const qreal scale = Scale();
    if (scale == 1.0)
        return QImage(width, height, m_target->format());
    // At a scale of 1.5, 101 by 33 becomes 152 by 50 pixels. The ratio set below lets painters go
    // on using logical units.
    QImage image(qRound(width * scale), qRound(height * scale), m_target->format());
    image.setDevicePixelRatio(scale);
    return image;
}

void CDC::BitBlt(int x, int y, const QImage& source)
{
    if (Scale() != 1.0 || source.devicePixelRatio() != 1.0) {
        ScaledBitBlt(x, y, source);
        return;
    }
    const QPoint at = QPoint(x, y) - m_origin; // in target pixels
    const QRect placed = QRect(at, source.size()).intersected(m_target->rect());
    if (placed.isEmpty())
        return;
    // A source that matches the whole target replaces it without painting.
    if (at == QPoint(0, 0) && source.size() == m_target->size() &&
        source.format() == m_target->format()) {
        *m_target = source;
    } else {
        QPainter painter(m_target);
        // Source mode overwrites the target, alpha included, instead of blending.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // With origin (10, 10), a 20 by 20 source at (5, 10) lands at (-5, 0): its columns from 5
        // on are drawn at the target's left edge, 15 wide.
        painter.drawImage(placed.topLeft(), source, placed.translated(-at));
    }
    if (m_changed)
        m_changed(placed.translated(m_origin));
}

void CDC::ScaledBitBlt(int x, int y, const QImage& source)
{
    const QPoint at = QPoint(x, y) - m_origin; // in logical target pixels
    const QRect targetRect(QPoint(0, 0), m_target->deviceIndependentSize().toSize());
    const QRect placed =
        QRect(at, source.deviceIndependentSize().toSize()).intersected(targetRect);
    if (placed.isEmpty())
        return;
    // The ratios must match too, as assignment would bring the source's ratio into the target.
    if (at == QPoint(0, 0) && source.size() == m_target->size() &&
        source.format() == m_target->format() &&
        source.devicePixelRatio() == m_target->devicePixelRatio()) {
        *m_target = source;
    } else {
        const qreal ratio = source.devicePixelRatio();
        // drawImage takes the source rectangle in image pixels: at ratio 2, a logical offset of 5
        // and width of 15 become 10 and 30.
        const QRectF from(QPointF(placed.translated(-at).topLeft()) * ratio,
                          QSizeF(placed.size()) * ratio);
        QPainter painter(m_target);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(placed), source, from);
    }
    if (m_changed)
        m_changed(placed.translated(m_origin));
}
