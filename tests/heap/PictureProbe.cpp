/*
 * Draws a heap into an in-memory client image and examines the resulting pixels. The engine paints
 * through a device context bound to that image, and the probes then read it back in picture
 * coordinates, shifted past the frame's border. Some checks ask whether expected boxes and lines
 * are there, others whether ink lies anywhere else, so a test needs both kinds to pin a picture
 * down. Colours are compared with their alpha forced to opaque, because the image format does not
 * use that byte.
 */
#include "PictureProbe.h"

#include "heap/PictureGeometry.h"
#include "heap/VisualVorant.h"

#include <cstdlib>
#include <vector>

namespace {

QString Hex(QRgb c)
{
    // Drops the alpha byte, so black prints as #000000.
    return QStringLiteral("#%1").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString Where(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

// Calls visit(major step, minor offset times 2 * major) for each step of a
// line from `from` up to, not including, `to`; the exact line's position at
// that step is minorStart + sign * offset / (2 * major).
struct LineWalk {
    bool xMajor;
    int major;
    int minor;
    int majorSign;
    int minorSign;

    // The major axis is the longer one, with ties going to x. From (0, 0) to (10, -4) x is major
    // with 10 steps, minor is 4 and minorSign is -1. Equal ends give major 0, which callers must
    // not divide by.
    explicit LineWalk(QLine l)
    {
        const int dx = l.dx();
        const int dy = l.dy();
        xMajor = std::abs(dx) >= std::abs(dy);
        major = xMajor ? std::abs(dx) : std::abs(dy);
        minor = xMajor ? std::abs(dy) : std::abs(dx);
        majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
        minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    }
};

} // namespace

QRect BoxRect(QPoint topLeft)
{
    return QRect(topLeft, QSize(Picture::BoxWidth, Picture::BoxHeight));
}

// m_dc keeps working on m_client, so m_client has to be declared, and thus constructed, before it.
PictureProbe::PictureProbe(const CRect& frame, QSize clientSize, QRgb prefill)
    : m_client(clientSize, QImage::Format_RGB32), m_frame(frame), m_prefill(prefill),
      m_dc(&m_client)
{
    m_client.fill(prefill);
}

// The conversion gives 32-bit pixels whatever the source format, which InkBounds needs to read
// scan lines as QRgb.
PictureProbe::PictureProbe(const QImage& client, const CRect& frame)
    : m_client(client.convertToFormat(QImage::Format_RGB32)), m_frame(frame),
      m_prefill(0), m_dc(&m_client)
{
}

void PictureProbe::DrawHeap(CVisualVorant& heap, int gap)
{
    heap.DrawHeap(m_dc, m_frame, FrameSize(), gap);
}

void PictureProbe::DrawBothHeaps(CVisualVorant& heap)
{
    heap.DrawBothHeaps(m_dc, m_frame, FrameSize());
}

QImage PictureProbe::Picture() const
{
    return m_client.copy(QRect(QPoint(m_frame.left + 1, m_frame.top + 1), PictureSize()));
}

QRgb PictureProbe::At(int x, int y) const
{
    // A point beyond the client area yields 0, which is transparent and so never equals an opaque
    // colour. A point on the border or outside the frame but within the client area still returns
    // its real pixel.
    const QPoint p(m_frame.left + 1 + x, m_frame.top + 1 + y);
    if (!m_client.rect().contains(p))
        return 0;
    return m_client.pixel(p) | 0xFF000000;
}

QRect PictureProbe::InkBounds() const
{
    const QImage picture = Picture();
    const QRgb background = Rgb(Colors::Background);
    QRect bounds;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Uniting with a null rectangle gives the other one, so the first ink pixel starts the
            // bounds.
            if ((line[x] | 0xFF000000) != background)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString PictureProbe::CheckBox(QPoint topLeft, COLORREF fill, COLORREF pen, int penWidth,
                               const QList<QPoint>& coveredLater) const
{
    // Splits the pen around the box's edge pixels: width 1 gives 0 outside and 0 inside, width 2
    // gives 1 and 0, width 3 gives 1 and 1.
    const int outside = penWidth / 2;
    const int inside = (penWidth - 1) / 2;
    const QRect box = BoxRect(topLeft);
    const QRect outer = box.adjusted(-outside, -outside, outside, outside);
    // For a 57 x 20 box, width 1 leaves 55 x 18 pixels of fill; width 2 leaves the same, as its
    // second ring lies outside.
    const QRect filled = box.adjusted(1 + inside, 1 + inside, -1 - inside, -1 - inside);
    const QRgb penRgb = Rgb(pen);
    const QRgb fillRgb = Rgb(fill);
    const QRgb keyRgb = Rgb(Colors::OrdinaryPen);

    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x) {
            if (coveredLater.contains(QPoint(x, y)))
                continue;
            const QRgb got = At(x, y);
            if (filled.contains(x, y)) {
                // Key pixels are accepted anywhere inside; KeyBounds tells where they are.
                if (got != fillRgb && got != keyRgb)
                    return QStringLiteral("box at %1: %2 inside is %3, not the fill %4 or the key")
                        .arg(Where(topLeft.x(), topLeft.y()), Where(x, y), Hex(got), Hex(fillRgb));
            } else if (got != penRgb) {
                return QStringLiteral("box at %1: outline pixel %2 is %3, not %4")
                    .arg(Where(topLeft.x(), topLeft.y()), Where(x, y), Hex(got), Hex(penRgb));
            }
        }
    }
    return {};
}

QRect PictureProbe::KeyBounds(QPoint topLeft) const
{
    // An inset of 1 suits outlines of width 1 and 2 alike, since neither reaches further into the
    // box.
    const QRect filled = BoxRect(topLeft).adjusted(1, 1, -1, -1);
    const QRgb keyRgb = Rgb(Colors::OrdinaryPen);
    QRect bounds;
    for (int y = filled.top(); y <= filled.bottom(); ++y) {
        for (int x = filled.left(); x <= filled.right(); ++x) {
            if (At(x, y) == keyRgb)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QString PictureProbe::CheckLine(QPoint from, QPoint to, COLORREF color) const
{
    const LineWalk walk(QLine(from, to));
    // Without this the loop would run zero times and a line of no length would pass unexamined.
    if (walk.major == 0)
        return QStringLiteral("line from %1 to itself").arg(Where(from.x(), from.y()));
    const QRgb want = Rgb(color);
    for (int i = 0; i < walk.major; ++i) {
        // Twice the exact minor offset, in units of 1 / major.
        const int twice = 2 * i * walk.minor;
        // From (0, 0) to (4, 2), step 1 has twice = 4 and 4 % 8 == 4: the exact offset is 0.5, and
        // either pixel would be a fair choice.
        if (twice % (2 * walk.major) == walk.major)
            continue; // exactly half-way between two pixels
        // Adding half the divisor rounds to the nearest pixel. From (0, 0) to (10, 4), step 3
        // gives (24 + 10) / 20 = 1 for an exact offset of 1.2.
        const int offset = (twice + walk.major) / (2 * walk.major);
        const int a = walk.majorSign * i;
        const int b = walk.minorSign * offset;
        const QPoint p = from + (walk.xMajor ? QPoint(a, b) : QPoint(b, a));
        const QRgb got = At(p);
        if (got != want)
            return QStringLiteral("line %1-%2: pixel %3 is %4, not %5")
                .arg(Where(from.x(), from.y()), Where(to.x(), to.y()), Where(p.x(), p.y()),
                     Hex(got), Hex(want));
    }
    return {};
}

QString PictureProbe::CheckInkOnly(const QList<QRect>& boxes, const QList<QLine>& lines) const
{
    const QSize size = PictureSize();
    // One flag per interior pixel, row by row. Shapes may reach past the picture, as allow drops
    // such points before indexing.
    std::vector<bool> allowed(size_t(size.width()) * size_t(size.height()), false);
    auto allow = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < size.width() && y < size.height())
            allowed[size_t(y) * size_t(size.width()) + size_t(x)] = true;
    };
    for (const QRect& r : boxes) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                allow(x, y);
    }
    for (const QLine& l : lines) {
        const LineWalk walk(l);
        // Runs one step further than CheckLine, so that the end point is allowed as well. The two
        // ends must differ, because major is a divisor below.
        for (int i = 0; i <= walk.major; ++i) {
            // Both neighbours of the exact position: the nearest pixel, and
            // both pixels where the line runs half-way between them.
            const int twice = 2 * i * walk.minor;
            const int low = twice / (2 * walk.major);
            const bool half = twice % (2 * walk.major) == walk.major;
            const int nearest = (twice + walk.major) / (2 * walk.major);
            // At half-way the division for nearest rounds up and low rounds down: from (0, 0) to
            // (4, 2), step 1 allows offsets 1 and 0. Otherwise the same pixel is marked twice,
            // which does no harm.
            for (int offset : {nearest, half ? low : nearest}) {
                const int a = walk.majorSign * i;
                const int b = walk.minorSign * offset;
                const QPoint p = l.p1() + (walk.xMajor ? QPoint(a, b) : QPoint(b, a));
                allow(p.x(), p.y());
            }
        }
    }

    const QRgb background = Rgb(Colors::Background);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Reports stray ink only; an allowed pixel left in the background colour passes, so
            // missing lines are for CheckLine to find.
            if (At(x, y) != background && !allowed[size_t(y) * size_t(size.width()) + size_t(x)])
                return QStringLiteral("stray ink at %1: %2").arg(Where(x, y), Hex(At(x, y)));
        }
    }
    return {};
}

QString PictureProbe::CheckOutsideInterior(QRgb expected) const
{
    const QRect interior(QPoint(m_frame.left + 1, m_frame.top + 1), PictureSize());
    // Callers may pass the colour with or without alpha, as both sides are made opaque.
    expected |= 0xFF000000;
    for (int y = 0; y < m_client.height(); ++y) {
        for (int x = 0; x < m_client.width(); ++x) {
            if (interior.contains(x, y))
                continue;
            const QRgb got = m_client.pixel(x, y) | 0xFF000000;
            if (got != expected)
                return QStringLiteral("client pixel %1 outside the interior is %2, not %3")
                    .arg(Where(x, y), Hex(got), Hex(expected));
        }
    }
    return {};
}

QString PictureProbe::Compare(const QImage& a, const QImage& b, const QRect& ignore)
{
    // Must come first, since the loops use a's size to read b.
    if (a.size() != b.size())
        return QStringLiteral("pictures of different sizes");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A null ignore rectangle contains no point, so by default the whole picture is
            // compared.
            if (ignore.contains(x, y))
                continue;
            const QRgb pa = a.pixel(x, y) | 0xFF000000;
            const QRgb pb = b.pixel(x, y) | 0xFF000000;
            if (pa != pb)
                return QStringLiteral("pictures differ at %1: %2 and %3")
                    .arg(Where(x, y), Hex(pa), Hex(pb));
        }
    }
    return {};
}
