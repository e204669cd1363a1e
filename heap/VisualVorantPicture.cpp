#include "VisualVorant.h"

#include "Colors.h"
#include "PictureGeometry.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>

#include <algorithm>
#include <cstdlib>

// The picture is composed in an image as large as the frame's interior and
// copied into the frame in one piece. Everything is drawn without
// antialiasing, so every pixel is either a node's colour, black or white.
//
// Pixel rules the layout depends on:
//  - A box given as left, top, right, bottom has right and bottom exclusive:
//    a 1-pixel outline is exactly the box's edge pixels, the fill is inside it.
//  - A wider outline is centred on the box's edge: a 2-pixel outline is the
//    edge pixels plus the ring just outside them (a miter join: the corners
//    are full), so the fill keeps its size and the outline reaches one pixel
//    past the box. Elements drawn later cover that ring where they meet it.
//  - A line lights every pixel from its start up to, not including, its end.

namespace {

// A 1-pixel line from `from` to `to` with the end point left out, in the
// current pen's colour. Along the major axis every pixel but the last is lit
// once; the minor coordinate is the nearest whole pixel to the exact line, and
// an exact half goes to the side of the start point. Pixels are filled as
// runs of equal minor coordinate.
void LineTo(QPainter& surface, QPoint from, QPoint to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int major = xMajor ? std::abs(dx) : std::abs(dy);
    const int minor = xMajor ? std::abs(dy) : std::abs(dx);
    if (major == 0)
        return;
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int majorStart = xMajor ? from.x() : from.y();
    const int minorStart = xMajor ? from.y() : from.x();
    const QBrush ink = surface.pen().brush();

    // Steps first..last along the major axis, all at the same minor offset.
    auto run = [&](int first, int last, int offset) {
        const int a = majorStart + majorStep * first;
        const int b = majorStart + majorStep * last;
        const int m = minorStart + minorStep * offset;
        const int low = std::min(a, b);
        const int length = std::abs(b - a) + 1;
        surface.fillRect(xMajor ? QRect(low, m, length, 1) : QRect(m, low, 1, length), ink);
    };

    // The offset at step i is i * minor / major rounded, halves rounded down;
    // it grows by at most 1 a step. The run at offset r ends before the first
    // step whose offset is r + 1: i >= (major * (2r + 1) + 1) / (2 * minor).
    int offset = 0;
    for (int first = 0; first < major; ++offset) {
        const int next = minor == 0 ? major
                                    : std::min(major, (major * (2 * offset + 1) + 2 * minor) /
                                                          (2 * minor));
        run(first, next - 1, offset);
        first = next;
    }
}

// A box with right and bottom exclusive: the interior in the current brush,
// the outline in the current pen, `width` pixels centred on the box's edge
// (the extra pixel of an even width falls outside).
void Rectangle(QPainter& surface, int left, int top, int right, int bottom)
{
    const int width = std::max(1, surface.pen().width());
    const int outside = width / 2;
    const int inside = (width - 1) / 2;
    surface.fillRect(QRect(QPoint(left - outside, top - outside),
                           QPoint(right - 1 + outside, bottom - 1 + outside)),
                     surface.pen().brush());
    surface.fillRect(QRect(QPoint(left + 1 + inside, top + 1 + inside),
                           QPoint(right - 2 - inside, bottom - 2 - inside)),
                     surface.brush());
}

// The key font: a plain sans face at a fixed pixel size, drawn in one colour
// without smoothing, with the font's own hinting. Built once and kept for the
// life of the program; it describes the text, it is no drawing resource.
const QFont& KeyFont()
{
    static const QFont* const font = [] {
        auto* f = new QFont(QString::fromLatin1(Picture::KeyFontFamily));
        f->setPixelSize(Picture::KeyFontPixels);
        f->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        f->setHintingPreference(QFont::PreferFullHinting);
        f->setKerning(false);
        return f;
    }();
    return *font;
}

QStaticText LayKey(int key)
{
    QStaticText text(CVisualVorant::KeyText(key));
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), KeyFont());
    return text;
}

// The laid-out text of a key. Laying out text costs more than drawing it, and
// a key's layout depends on nothing but the key, so the layouts of the keys a
// heap can hold are made once and kept.
QStaticText KeyLayout(int key)
{
    constexpr int lowest = -99;
    constexpr int highest = 99;
    if (key < lowest || key > highest)
        return LayKey(key);
    static QStaticText* const layouts = new QStaticText[highest - lowest + 1];
    QStaticText& layout = layouts[key - lowest];
    if (layout.text().isEmpty())
        layout = LayKey(key);
    return layout;
}

// Writes the key in the current pen's colour, on a transparent background:
// one line, centred horizontally in `clip` (an odd spare pixel goes to the
// right), its top at the top of `clip`, cut off at `clip`'s edges.
void DrawKey(QPainter& surface, const QRect& clip, int key)
{
    const QStaticText text = KeyLayout(key);
    const QSize size = text.size().toSize();
    const QPoint at(clip.left() + (clip.width() - size.width()) / 2, clip.top());
    surface.setBackgroundMode(Qt::TransparentMode);
    if (clip.contains(QRect(at, size))) {
        surface.drawStaticText(at, text);
    } else {
        surface.save();
        surface.setClipRect(clip, Qt::IntersectClip);
        surface.drawStaticText(at, text);
        surface.restore();
    }
}

} // namespace

QString CVisualVorant::KeyText(int key)
{
    const int magnitude = key >= 0 ? key : -key;
    const int units = magnitude % 10;
    const int tens = (magnitude - units) / 10;
    QString text;
    if (key < 0)
        text += QLatin1Char('-');
    if (tens != 0)
        text += QLatin1Char(char('0' + tens));
    text += QLatin1Char(char('0' + units));
    return text;
}

void CVisualVorant::DrawTree(QPainter& surface, int x, int y, HeapNode* node, int gap)
{
    const int column = Picture::ColumnWidth(gap);

    // A child of order 3 or more stands further left than its place in the
    // child list suggests, making room for the subtrees of its lower siblings.
    // Roots stand where the list puts them.
    const int shift = node->parent != nullptr ? column * Picture::ShiftColumns(node->degree) : 0;
    const int left = x - shift + gap;
    const int right = left + Picture::BoxWidth;

    {
        const QPen pen(ToQColor(node->penColor), std::max(1, node->penWidth), Qt::SolidLine,
                       Qt::SquareCap, Qt::MiterJoin);
        const QBrush brush(ToQColor(node->fillColor));
        const QPen previousPen = surface.pen();
        const QBrush previousBrush = surface.brush();
        surface.setPen(pen);
        surface.setBrush(brush);
        Rectangle(surface, left, y, right, y + Picture::BoxHeight);
        surface.setPen(previousPen);
        surface.setBrush(previousBrush);
    }

    DrawKey(surface,
            QRect(QPoint(left, y + Picture::TextTop), QPoint(right - 1, y + Picture::TextBottom - 1)),
            node->key);

    if (node->child != nullptr) {
        DrawTree(surface, x - shift - column * (node->degree - 1), y + Picture::RowPitch,
                 node->child, gap);
        const QPoint start(left + Picture::BoxWidth / 2, y + Picture::BoxHeight);
        for (int order = 0; order < node->degree; ++order)
            LineTo(surface, start,
                   QPoint(start.x() - column * Picture::ChildColumnsLeft(order),
                          y + Picture::RowPitch));
    }

    if (node->parent != nullptr && node->prev != nullptr)
        DrawTree(surface, x + column, y, node->prev, gap);
}

void CVisualVorant::DrawRootList(QPainter& surface, int x, int y, HeapNode* root, int gap)
{
    const int column = Picture::ColumnWidth(gap);
    for (; root != nullptr; root = root->next) {
        const int columns = Picture::TreeColumns(root->degree);
        const int rootColumn = x + column * (columns - 1);
        const int lineY = y + Picture::RootLineY;
        LineTo(surface, QPoint(root->prev != nullptr ? x : x + Picture::FirstStub, lineY),
               QPoint(rootColumn + gap, lineY));
        DrawTree(surface, rootColumn, y, root, gap);
        x += column * columns;
    }
}

void CVisualVorant::ComposeAndCopy(CDC& dc, const CRect& frame, const CSize& frameSize,
                                   const std::function<void(QPainter&)>& draw)
{
    // The frame's 1-pixel border stays as it is; the image is its interior.
    const int width = frameSize.cx - 2;
    const int height = frameSize.cy - 2;
    if (width <= 0 || height <= 0)
        return;
    QImage image = dc.CreateCompatibleBitmap(width, height);
    if (image.isNull())
        return; // no image: the frame keeps its old picture
    image.fill(ToQColor(Colors::Background));

    QPainter surface(&image);
    surface.setRenderHint(QPainter::Antialiasing, false);
    surface.setRenderHint(QPainter::TextAntialiasing, false);
    surface.setPen(QPen(ToQColor(Colors::OrdinaryPen), Colors::OrdinaryPenWidth));
    surface.setBrush(QBrush(ToQColor(Colors::Background)));
    surface.setFont(KeyFont());
    draw(surface);
    surface.end();

    dc.BitBlt(frame.left + 1, frame.top + 1, image);
}

void CVisualVorant::DrawHeap(CDC& dc, const CRect& frame, const CSize& frameSize, int gap)
{
    ComposeAndCopy(dc, frame, frameSize, [&](QPainter& surface) {
        DrawRootList(surface, Picture::MainOriginX, Picture::MainOriginY, m_head, gap);
    });
}

void CVisualVorant::DrawBothHeaps(CDC& dc, const CRect& frame, const CSize& frameSize)
{
    ComposeAndCopy(dc, frame, frameSize, [&](QPainter& surface) {
        DrawRootList(surface, Picture::MainOriginX, Picture::MainOriginY, m_head,
                     Picture::WideGap);
        DrawRootList(surface, Picture::SecondOriginX, Picture::SecondOriginY, m_second,
                     Picture::WideGap);
    });
}
