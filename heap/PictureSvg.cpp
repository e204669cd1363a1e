#include "PictureSvg.h"

#include "PicturePainter.h"
#include "Narrator.h"
#include "VisualVorant.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdlib>

namespace {

// The stroke rectangle of a box's outline: midway between the outline's
// outer edge (the extra pixel of an even width falls outside) and its inner
// edge, so a stroke of the pen's width covers exactly the outline's pixels.
QRectF StrokeRect(const NodeBox& node, int width)
{
    const int outside = width / 2;
    const int inside = (width - 1) / 2;
    const QRectF box(node.box.left(), node.box.top(), node.box.width(), node.box.height());
    const qreal outer = outside;
    const qreal inner = 1 + inside;
    const qreal middle = (inner - outer) / 2; // inward from the box's edge
    return box.adjusted(middle, middle, -middle, -middle);
}

void PaintBox(QPainter& painter, const NodeBox& node, const QFont& font)
{
    const int width = std::max(1, node.penWidth);
    painter.setPen(QPen(ToQColor(node.pen), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(ToQColor(node.fill));
    painter.drawRect(StrokeRect(node, width));

    painter.setPen(ToQColor(Colors::OrdinaryPen));
    painter.setFont(font);
    const QRectF clip(node.box.left(), node.box.top() + Picture::TextTop, node.box.width(),
                      Picture::TextBottom - Picture::TextTop);
    painter.drawText(clip, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     node.minusInfinity ? Narrator::MinusInfinity() : CVisualVorant::KeyText(node.key));
}

// From the middle of the first pixel to where the left-out end pixel begins
// along the major axis.
void PaintSegment(QPainter& painter, const Segment& segment)
{
    const QPointF half(0.5, 0.5);
    const QPointF from = QPointF(segment.from) + half;
    const QPointF to = QPointF(segment.to) + half;
    const QPoint d = segment.to - segment.from;
    const int major = std::max(std::abs(d.x()), std::abs(d.y()));
    if (major == 0)
        return;
    const QPointF end = from + (to - from) * ((major - 0.5) / major);
    painter.setPen(QPen(ToQColor(Colors::OrdinaryPen), 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, end);
}

// The document as the generator writes it: its size in millimetres at the
// generator's resolution.
bool Generate(QIODevice& device, const PictureLayout& layout, const QRect& shown, const QString& title)
{
    QSvgGenerator generator;
    generator.setOutputDevice(&device);
    generator.setSize(shown.size());
    generator.setViewBox(shown);
    if (!title.isEmpty())
        generator.setTitle(title);

    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    PaintPictureShapes(painter, layout, shown);
    return painter.end();
}

} // namespace

void PaintPictureShapes(QPainter& painter, const PictureLayout& layout, const QRect& shown)
{
    painter.fillRect(shown, ToQColor(Colors::Background));
    const QFont font = KeyFont();
    ForEachInPaintOrder(
        layout,
        [&](const NodeBox& node) {
            painter.setOpacity(node.opacity);
            PaintBox(painter, node, font);
        },
        [&](const Segment& segment) {
            painter.setOpacity(segment.opacity);
            PaintSegment(painter, segment);
        });
}

bool WritePictureSvg(QIODevice& device, const PictureLayout& layout, QSize interior,
                     const QString& title, const QRect& area)
{
    const QRect shown = area.isNull() ? QRect(QPoint(), interior) : area;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Generate(buffer, layout, shown, title))
        return false;
    // The size in user units (CSS pixels), one per logical pixel, instead of
    // the generator's millimetres, which renderers turn into pixels at
    // differing resolutions.
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString svg =
        QString::fromUtf8(bytes).replace(size, QStringLiteral("<svg width=\"%1\" height=\"%2\"")
                                                   .arg(shown.width())
                                                   .arg(shown.height()));
    const QByteArray out = svg.toUtf8();
    return device.write(out) == out.size();
}
QByteArray PictureSvg(const PictureLayout& layout, QSize interior, const QString& title,
                      const QRect& area)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WritePictureSvg(buffer, layout, interior, title, area);
    return bytes;
}
