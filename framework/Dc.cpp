#include "Dc.h"

#include <QPainter>

CDC::CDC(QImage* target, std::function<void(const QRect&)> changed)
    : m_target(target), m_changed(std::move(changed))
{
}

QImage CDC::CreateCompatibleBitmap(int width, int height) const
{
    return QImage(width, height, m_target->format());
}

void CDC::BitBlt(int x, int y, const QImage& source)
{
    const QRect placed = QRect(QPoint(x, y), source.size()).intersected(m_target->rect());
    if (placed.isEmpty())
        return;
    QPainter painter(m_target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(placed.topLeft(), source, placed.translated(-x, -y));
    painter.end();
    if (m_changed)
        m_changed(placed);
}
