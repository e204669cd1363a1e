#include "Legend.h"

#include "PictureGeometry.h"
#include "PicturePainter.h"
#include "VariableLabels.h"
#include "VisualVorant.h"

#include <QPainter>

namespace {

constexpr int kMargin = 3; // room for a 2-pixel outline's ring and some air

NodeBox Box(int key, QPoint at, COLORREF fill = Colors::OrdinaryFill,
            COLORREF pen = Colors::OrdinaryPen, int penWidth = Colors::OrdinaryPenWidth)
{
    NodeBox box;
    box.key = key;
    box.fill = fill;
    box.pen = pen;
    box.penWidth = penWidth;
    box.box = QRect(at, QSize(Picture::BoxWidth, Picture::BoxHeight));
    return box;
}

QImage Swatch(const PictureLayout& layout, double scale)
{
    return ComposePicture(layout, Legend::SwatchArea(layout), scale);
}

// One box, as a root of the picture shows it.
PictureLayout OneBox(COLORREF fill, COLORREF pen, int penWidth)
{
    PictureLayout layout;
    layout.Add(Box(7, QPoint(kMargin, kMargin), fill, pen, penWidth));
    return layout;
}

// A parent and its child joined by a line, as a tree of degree 1.
PictureLayout Tree()
{
    PictureLayout layout;
    const NodeBox parent = Box(3, QPoint(kMargin, kMargin));
    const NodeBox child = Box(8, QPoint(kMargin, kMargin + Picture::RowPitch));
    layout.Add(parent);
    layout.Add(child);
    Segment line;
    line.from = QPoint(parent.box.center().x(), parent.box.top() + Picture::BoxHeight);
    line.to = QPoint(child.box.center().x(), child.box.top());
    layout.Add(line);
    return layout;
}

// The main list's root above, the second list's below it, as the picture
// stands them when both lists show (a shorter distance: the swatch is small).
PictureLayout TwoLists()
{
    PictureLayout layout;
    layout.Add(Box(5, QPoint(kMargin, kMargin)));
    layout.Add(Box(2, QPoint(kMargin + Picture::BoxWidth / 2, kMargin + Picture::RowPitch)));
    return layout;
}

// The node a delete lifts: its mark "−∞" in the key's place.
PictureLayout MarkedMinusInfinity()
{
    PictureLayout layout;
    NodeBox box = Box(0, QPoint(kMargin, kMargin), Colors::MinusInfinityFill);
    box.minusInfinity = true;
    layout.Add(box);
    return layout;
}

// A mark the picture itself shows: its swatch and the layout it is painted from.
Legend::Entry Drawn(Legend::Mark mark, const PictureLayout& layout, double scale, const QString& text)
{
    return {mark, Swatch(layout, scale), text, layout};
}

// A root named by the labels, as the frame's overlay paints them.
QImage Labelled(double scale)
{
    PictureLayout layout;
    // Where a root stands in the picture, so the labels take it for one.
    NodeBox root = Box(4, QPoint(kMargin + Picture::WideGap, Picture::MainOriginY));
    root.id = 1;
    StepRecord scan;
    scan.kind = StepRecord::Kind::ScanMove;
    scan.operation = Operation::FindMin;
    root.fill = Colors::MinimumFill;
    root.pen = Colors::ScanPen;
    root.penWidth = Colors::ScanPenWidth;
    layout.Add(root);
    QImage image = Swatch(layout, scale);
    const CVisualVorant none;
    QPainter painter(&image);
    painter.scale(1 / image.devicePixelRatio(), 1 / image.devicePixelRatio());
    PaintVariableLabels(painter, VariableLabels(layout, scan, none, scale), scale);
    return image;
}

// One box with a mark of the frame's overlay around it, drawn by the
// overlay's own code.
QImage Overlaid(void (*paint)(QPainter&, const PictureLayout&, int, double), double scale)
{
    constexpr int room = Colors::AnswerFocusMargin + 3; // the widest mark and some air
    PictureLayout layout;
    NodeBox box = Box(6, QPoint(room, room));
    box.id = 1;
    layout.Add(box);
    QImage image = ComposePicture(layout, QSize(2 * room + Picture::BoxWidth, 2 * room + Picture::BoxHeight), scale);
    QPainter painter(&image);
    painter.scale(1 / image.devicePixelRatio(), 1 / image.devicePixelRatio());
    paint(painter, layout, box.id, scale);
    return image;
}

} // namespace

QSize Legend::SwatchArea(const PictureLayout& layout)
{
    const QRect bounds = layout.Bounds();
    return bounds.size() + QSize(bounds.left() + kMargin, bounds.top() + kMargin);
}

bool Legend::InExportedPictures(Mark mark)
{
    return mark != Mark::Labels && mark != Mark::FocusBox && mark != Mark::ChosenRing;
}

std::vector<Legend::Entry> Legend::Entries(double scale)
{
    return {
        Drawn(Mark::Node, Tree(), scale,
              tr("Узел с ключом; линия вниз ведёт к ребёнку, линия вдоль верхнего ряда — список корней.")),
        Drawn(Mark::Minimum, OneBox(Colors::MinimumFill, Colors::OrdinaryPen, Colors::OrdinaryPenWidth), scale,
              tr("Красная заливка — наименьший корень, найденный просмотром (min); из равных — первый.")),
        Drawn(Mark::Scanned, OneBox(Colors::OrdinaryFill, Colors::ScanPen, Colors::ScanPenWidth), scale,
              tr("Синяя рамка — корень, который просмотр сравнивает сейчас (x).")),
        Drawn(Mark::SecondList, TwoLists(), scale,
              tr("Нижний ряд — вторая куча H′: вставляемый узел, другая куча объединения или дети "
                 "удалённого корня; она сливается с верхней.")),
        {Mark::Labels, Labelled(scale),
         tr("Метки при корнях (пока открыто это окно) — переменные псевдокода: min и x при просмотре, "
            "x и y = next(x) при связывании.")},
        Drawn(Mark::Rising, OneBox(Colors::RisingFill, Colors::OrdinaryPen, Colors::OrdinaryPenWidth), scale,
              tr("Жёлтая заливка — уменьшенный ключ (x): он поднимается, пока ключ родителя больше.")),
        Drawn(Mark::MinusInfinity, MarkedMinusInfinity(), scale,
              tr("Голубая заливка и −∞ — удаляемый узел: его ключ меньше всех, он поднимается в корень и "
                 "удаляется как минимум.")),
        {Mark::FocusBox, Overlaid(&PaintFocusBox, scale),
         tr("Зелёная пунктирная рамка — узел, до которого дошли клавиши со стрелками, когда выбирается "
            "узел (вопрос самопроверки, уменьшение ключа, удаление); Enter или пробел выбирают его.")},
        {Mark::ChosenRing, Overlaid(&PaintChosenRing, scale),
         tr("Оранжевая рамка — корень, который вы уже выбрали для пары при самопроверке; "
            "выбор его ещё раз отменяет выбор.")},
    };
}
