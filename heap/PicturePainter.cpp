#include "PicturePainter.h"

#include "Narrator.h"
#include "PixelWriter.h"
#include "VisualVorant.h"

#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Logical rectangles to device pixels: the one place the scale is applied.
class DevicePixels {
public:
    DevicePixels(QPainter& painter, double scale)
        : m_painter(painter), m_scale(scale), m_line(LineWidth(scale)),
          m_whole(double(m_line) == scale), m_writer(painter)
    {
    }

    int Edge(int logical) const { return ScaledEdge(logical, m_scale); }
    // Device pixels across a 1-pixel line or outline.
    int Line() const { return m_line; }
    // True at a whole scale (1, 2, 3...): a logical pixel is then a
    // Line() x Line() block and a picture the exact enlargement of scale 1.
    bool Whole() const { return m_whole; }
    // The device pixels of the logical pixels [left, right) x [top, bottom).
    QRect Rect(int left, int top, int right, int bottom) const
    {
        return QRect(QPoint(Edge(left), Edge(top)), QPoint(Edge(right) - 1, Edge(bottom) - 1));
    }
    void Fill(int left, int top, int right, int bottom, const QColor& color)
    {
        FillDevice(Edge(left), Edge(top), Edge(right), Edge(bottom), color);
    }
    // Device pixels [left, right) x [top, bottom).
    void FillDevice(int left, int top, int right, int bottom, const QColor& color)
    {
        if (right <= left || bottom <= top)
            return;
        if (!m_writer.Fill(left, top, right, bottom, color))
            m_painter.fillRect(QRect(left, top, right - left, bottom - top), color);
    }
    void SetOpacity(double opacity)
    {
        m_painter.setOpacity(opacity);
        m_writer.SetOpacity(opacity);
    }
    // Whether runs of an opaque colour go straight into the image, at any
    // opacity: the key's glyph runs are then written as fills.
    bool WritesPixels() const { return m_writer.Writes(); }
    PixelWriter& Writer() { return m_writer; }
    QPainter& Painter() { return m_painter; }
    double Scale() const { return m_scale; }

private:
    QPainter& m_painter;
    double m_scale;
    int m_line;
    bool m_whole;
    PixelWriter m_writer;
};

// The pixels of a 1-pixel segment from `from` to `to` with the end point
// left out, as runs of equal minor coordinate: run(xMajor, low, high, minor)
// for the pixels [low, high) along the major axis at `minor`. Along the major
// axis every pixel but the last is lit once; the minor coordinate is the
// nearest whole pixel to the exact line, and an exact half goes to the side
// of the start point.
template <class Run> void Bresenham(QPoint from, QPoint to, Run&& run)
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

    // The offset at step i is i * minor / major rounded, halves rounded down;
    // it grows by at most 1 a step. The run at offset r ends before the first
    // step whose offset is r + 1: i >= (major * (2r + 1) + 1) / (2 * minor).
    int offset = 0;
    for (int first = 0; first < major; ++offset) {
        const int next =
            minor == 0 ? major
                       : std::min(major, (major * (2 * offset + 1) + 2 * minor) / (2 * minor));
        const int a = majorStart + majorStep * first;
        const int b = majorStart + majorStep * (next - 1);
        run(xMajor, std::min(a, b), std::max(a, b) + 1, minorStart + minorStep * offset);
        first = next;
    }
}

// A 1-pixel segment at the device's scale. At a whole scale every logical
// pixel of the scale-1 line becomes a block. At any other scale the line is
// drawn anew between the scaled end points, Line() device pixels thick
// across its major axis, so that it stays continuous and of one width where
// blocks of the scaled logical pixels would leave gaps (below scale 1) or
// vary in width.
void LineTo(DevicePixels& device, QPoint from, QPoint to, const QColor& ink)
{
    if (device.Whole()) {
        Bresenham(from, to, [&](bool xMajor, int low, int high, int m) {
            if (xMajor)
                device.Fill(low, m, high, m + 1, ink);
            else
                device.Fill(m, low, m + 1, high, ink);
        });
        return;
    }
    const int width = device.Line();
    const QPoint start(device.Edge(from.x()), device.Edge(from.y()));
    const QPoint end(device.Edge(to.x()), device.Edge(to.y()));
    Bresenham(start, end, [&](bool xMajor, int low, int high, int m) {
        if (xMajor)
            device.FillDevice(low, m, high, m + width, ink);
        else
            device.FillDevice(m, low, m + width, high, ink);
    });
}

// A box: the outline `width` lines wide centred on the box's edge (the extra
// line of an even width falls outside), the interior in the fill. At a scale
// the box's edges land on the scaled edges and every line of the outline is
// Line() device pixels wide, so the outline stays closed at every scale.
// Every pixel is painted once, so a faded box blends each colour with what
// lies under it alone.
void Rectangle(DevicePixels& device, const NodeBox& node)
{
    const int width = std::max(1, node.penWidth);
    const int line = device.Line();
    const int outside = width / 2 * line;
    const int inside = (width - 1) / 2 * line;
    // The outline's outer and inner edges in device pixels, right and bottom
    // exclusive.
    const QRect outer = PaintedBox(node, device.Scale());
    const int outerLeft = outer.left(), outerTop = outer.top();
    const int outerRight = outer.left() + outer.width();
    const int outerBottom = outer.top() + outer.height();
    const int left = outerLeft + outside, top = outerTop + outside;
    const int right = outerRight - outside, bottom = outerBottom - outside;
    const int innerLeft = left + line + inside, innerTop = top + line + inside;
    const int innerRight = std::max(innerLeft, right - line - inside);
    const int innerBottom = std::max(innerTop, bottom - line - inside);
    const QColor pen = ToQColor(node.pen);
    device.FillDevice(outerLeft, outerTop, outerRight, innerTop, pen);
    device.FillDevice(outerLeft, innerBottom, outerRight, outerBottom, pen);
    device.FillDevice(outerLeft, innerTop, innerLeft, innerBottom, pen);
    device.FillDevice(innerRight, innerTop, outerRight, innerBottom, pen);
    device.FillDevice(innerLeft, innerTop, innerRight, innerBottom, ToQColor(node.fill));
}

int KeyPixels(double scale)
{
    return std::max(1, int(std::lround(Picture::KeyFontPixels * scale)));
}

QFont MakeKeyFont(int pixels)
{
    QFont font(QString::fromLatin1(Picture::KeyFontFamily));
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

// The key font at a pixel size, built once per size and kept for the life
// of the program; it describes the text, it is no drawing resource.
const QFont& KeyFontAt(int pixels)
{
    static auto* const fonts = new std::map<int, QFont>;
    auto found = fonts->find(pixels);
    if (found == fonts->end())
        found = fonts->emplace(pixels, MakeKeyFont(pixels)).first;
    return found->second;
}

// A key laid out in the key font, and the pixels its glyphs cover when
// drawn at a point: runs [left, right) on row y, relative to that point. The
// key font is drawn without antialiasing, so a glyph's pixel is either the
// pen's colour or untouched, and writing the runs in the pen's colour gives
// the very pixels the painter would. `exact` is false when the font engine
// blended any pixel after all: the key is then always drawn as text.
struct KeyGlyphs {
    struct Run {
        int y, left, right;
    };
    QStaticText text;
    std::vector<Run> runs;
    bool exact = false;
};

std::vector<KeyGlyphs::Run> InkOf(const QStaticText& text, const QFont& font, bool* exact)
{
    // Room around the text's box for glyphs that reach past it.
    const int margin = std::max(4, font.pixelSize());
    const QSize size = text.size().toSize();
    QImage image(size.width() + 2 * margin, size.height() + 2 * margin,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawStaticText(QPoint(margin, margin), text);
    }
    std::vector<KeyGlyphs::Run> runs;
    *exact = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            const int alpha = qAlpha(row[x]);
            if (alpha != 0 && alpha != 255)
                *exact = false;
            if (alpha != 255) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(row[x]) == 255)
                ++x;
            runs.push_back({y - margin, start - margin, x - margin});
        }
    }
    return runs;
}

KeyGlyphs LayText(const QString& key, const QFont& font)
{
    KeyGlyphs glyphs;
    glyphs.text = QStaticText(key);
    glyphs.text.setTextFormat(Qt::PlainText);
    glyphs.text.prepare(QTransform(), font);
    glyphs.runs = InkOf(glyphs.text, font, &glyphs.exact);
    return glyphs;
}

// The laid-out key at a font size. Laying out text costs more than drawing
// it, and a key's layout depends on nothing but the key and the size, so
// the layouts of the keys a heap can hold are made once per size and kept.
const KeyGlyphs& KeyLayout(int key, int pixels)
{
    constexpr int lowest = -99;
    constexpr int highest = 99;
    if (key < lowest || key > highest) {
        static KeyGlyphs other;
        other = LayText(CVisualVorant::KeyText(key), KeyFontAt(pixels));
        return other;
    }
    static auto* const layouts = new std::map<int, std::vector<KeyGlyphs>>;
    std::vector<KeyGlyphs>& sized = (*layouts)[pixels];
    if (sized.empty())
        sized.resize(highest - lowest + 1);
    KeyGlyphs& layout = sized[std::size_t(key - lowest)];
    if (layout.text.text().isEmpty())
        layout = LayText(CVisualVorant::KeyText(key), KeyFontAt(pixels));
    return layout;
}

// The delete's mark "−∞" in the key font, laid out once per size. Two
// characters of the key font are narrower than a box at every scale.
const KeyGlyphs& MinusInfinityLayout(int pixels)
{
    static auto* const layouts = new std::map<int, KeyGlyphs>;
    auto found = layouts->find(pixels);
    if (found == layouts->end())
        found = layouts->emplace(pixels, LayText(Narrator::MinusInfinity(), KeyFontAt(pixels))).first;
    return found->second;
}

// Writes the key in the painter's pen on a transparent background, as the
// pixel rules say; the painter's font is the key font at `pixels`.
void DrawKey(DevicePixels& device, const NodeBox& node, int pixels, const QColor& ink)
{
    const int left = node.box.left();
    const int top = node.box.top();
    const QRect clip = device.Rect(left, top + Picture::TextTop, left + node.box.width(),
                                   top + Picture::TextBottom);
    const KeyGlyphs& glyphs =
        node.minusInfinity ? MinusInfinityLayout(pixels) : KeyLayout(node.key, pixels);
    const QSize size = glyphs.text.size().toSize();
    const QPoint at(clip.left() + (clip.width() - size.width()) / 2, clip.top());
    // A key that fits its line is drawn whole, one that does not is cut to it.
    const bool fits = clip.contains(QRect(at, size));
    if (glyphs.exact && device.WritesPixels() && ink.alpha() == 255) {
        const QRgb pixel = ink.rgba();
        for (const KeyGlyphs::Run& run : glyphs.runs) {
            const int y = at.y() + run.y;
            int from = at.x() + run.left, to = at.x() + run.right;
            if (!fits) {
                if (y < clip.top() || y > clip.bottom())
                    continue;
                from = std::max(from, clip.left());
                to = std::min(to, clip.right() + 1);
            }
            device.Writer().Row(y, from, to, pixel);
        }
        return;
    }
    QPainter& painter = device.Painter();
    if (fits) {
        painter.drawStaticText(at, glyphs.text);
    } else {
        painter.save();
        painter.setClipRect(clip, Qt::IntersectClip);
        painter.drawStaticText(at, glyphs.text);
        painter.restore();
    }
}

} // namespace

void PaintFocusBox(QPainter& painter, const PictureLayout& layout, int id, double scale)
{
    const NodeBox* box = layout.Find(id);
    if (box == nullptr)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(Colors::AnswerFocus), LineWidth(scale), Qt::DashLine));
    const int m = Colors::AnswerFocusMargin;
    // drawRect covers one pixel more than its size: the box's right and
    // bottom edge stay as far out as its left and top.
    painter.drawRect(DeviceOutline(box->box.adjusted(-m, -m, m - 1, m - 1), scale));
}

void PaintChosenRing(QPainter& painter, const PictureLayout& layout, int id, double scale)
{
    const NodeBox* box = layout.Find(id);
    if (box == nullptr)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ToQColor(Colors::ChosenRing), Colors::ChosenRingWidth * LineWidth(scale)));
    const int m = Colors::ChosenRingMargin;
    painter.drawRect(DeviceOutline(box->box.adjusted(-m, -m, m, m), scale));
}

int LineWidth(double scale)
{
    return std::max(1, int(std::lround(scale)));
}

QRect DeviceOutline(const QRect& r, double scale)
{
    const int line = LineWidth(scale);
    return QRect(
        QPoint(ScaledEdge(r.left(), scale), ScaledEdge(r.top(), scale)),
        QPoint(ScaledEdge(r.right() + 1, scale) - line, ScaledEdge(r.bottom() + 1, scale) - line));
}

QRect PaintedBox(const NodeBox& node, double scale)
{
    const int outside = std::max(1, node.penWidth) / 2 * LineWidth(scale);
    const int left = ScaledEdge(node.box.left(), scale) - outside;
    const int top = ScaledEdge(node.box.top(), scale) - outside;
    const int right = ScaledEdge(node.box.left() + node.box.width(), scale) + outside;
    const int bottom = ScaledEdge(node.box.top() + node.box.height(), scale) + outside;
    return QRect(left, top, right - left, bottom - top);
}

QFont KeyFont(double scale)
{
    return KeyFontAt(KeyPixels(scale));
}

void PaintLayout(QPainter& painter, const PictureLayout& layout, double scale)
{
    const int pixels = KeyPixels(scale);
    const QColor ink = ToQColor(Colors::OrdinaryPen);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setPen(QPen(ink, Colors::OrdinaryPenWidth));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(KeyFontAt(pixels));
    DevicePixels device(painter, scale);
    const double opacity = painter.opacity();
    // A change of opacity costs the painter a state change: elements of the
    // same opacity (a transition fades whole groups alike) share one.
    double current = 1;
    auto fade = [&](double elementOpacity) {
        if (elementOpacity != current) {
            device.SetOpacity(opacity * elementOpacity);
            current = elementOpacity;
        }
    };

    ForEachInPaintOrder(
        layout,
        [&](const NodeBox& node) {
            fade(node.opacity);
            Rectangle(device, node);
            DrawKey(device, node, pixels, ink);
        },
        [&](const Segment& segment) {
            fade(segment.opacity);
            LineTo(device, segment.from, segment.to, ink);
        });
    painter.restore();
}

void ComposeInto(QImage& image, const PictureLayout& layout, double scale, QPoint offset)
{
    const qreal ratio = image.devicePixelRatio();
    image.setDevicePixelRatio(1);
    image.fill(ToQColor(Colors::Background));
    QPainter painter(&image);
    painter.translate(offset);
    PaintLayout(painter, layout, scale);
    painter.end();
    image.setDevicePixelRatio(ratio);
}

QImage ComposePicture(const PictureLayout& layout, QSize interior, double scale,
                      QImage::Format format)
{
    if (interior.isEmpty() || !(scale > 0))
        return {};
    QImage image(ScaledEdge(interior.width(), scale), ScaledEdge(interior.height(), scale), format);
    if (image.isNull())
        return {};
    ComposeInto(image, layout, scale);
    image.setDevicePixelRatio(scale);
    return image;
}
