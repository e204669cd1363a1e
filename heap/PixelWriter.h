#pragma once

#include <QColor>
#include <QImage>

#include <algorithm>
#include <memory>
#include <vector>

class QPainter;

// Solid rectangles written straight into the pixels of the image a painter
// draws on, giving exactly the pixels the painter's own fill gives there.
// A picture is hundreds of small rectangles (box outlines, fills, the runs of
// a line, a key's glyph runs), and the painter's cost per rectangle is many
// times the cost of its pixels.
//
// It writes only where the result is known to be the painter's: opaque
// colours into an image of 32-bit pixels that owns its buffer, drawn with no
// transformation, no clipping and plain source-over. At full opacity the
// pixels are simply replaced; at a lower opacity (a fading element of a
// transition) they are blended with the painter's own arithmetic, which
// tst_picturescale checks pixel for pixel at every opacity the painter tells
// apart. Everything else (a translucent colour, an SVG or a clipped painter)
// is left to the painter: Fill then returns false.
//
// A fade over pixels of one known colour needs no reading: after KnowGround
// the writer remembers the rectangles it has painted and their colours, and
// a fading piece over a single known colour is worked out once and written
// like an opaque one. Pieces are painted in groups (a box, a line, a key)
// whose ground is looked up once.
class PixelWriter {
public:
    explicit PixelWriter(QPainter& painter);

    // The opacity the painter now draws with (its own opacity is set by the
    // caller).
    void SetOpacity(double opacity);
    // Device pixels [left, right) x [top, bottom) in `color` at the current
    // opacity, clipped to the image. False when the painter must draw them.
    bool Fill(int left, int top, int right, int bottom, const QColor& color);
    // Whether opaque colours are written here now, at any opacity (Fill of
    // one returns true).
    bool Writes() const { return m_bits != nullptr; }
    // Pixels [left, right) of row `y` in the opaque `pixel` at the current
    // opacity, clipped to the image; only while Writes(). For the many short
    // runs of a key's glyphs.
    void Row(int y, int left, int right, QRgb pixel)
    {
        if (y < 0 || y >= m_height)
            return;
        left = std::max(left, 0);
        right = std::min(right, m_width);
        if (m_level == kOpaque && !m_tracking) {
            auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
            for (int x = left; x < right; ++x)
                row[x] = pixel;
            return;
        }
        if (m_group.run && pixel == m_group.pixel && m_group.Holds(left, y, right, y + 1)) {
            // A glyph run of a fading key over its known fill.
            auto* row = reinterpret_cast<QRgb*>(m_bits + y * m_stride);
            for (int x = left; x < right; ++x)
                row[x] = m_group.written;
            return;
        }
        if (left < right)
            FadedRow(y, left, right, pixel);
    }

    // The image holds `ground` in every pixel now (it was just filled with
    // it): from here on the writer remembers what it paints where.
    void KnowGround(QRgb ground);
    // What the painter draws itself from here on is unknown to the writer:
    // it stops remembering, and every fade reads the pixels under it.
    void Forget() { m_tracking = false; }

    // How the pieces of a group are remembered: each one by itself (a box's
    // outline and fill, few and large), or only the group's bounds (a line's
    // runs, a key's glyph runs: many and small).
    enum class Pieces { EachOne, Many };
    // From BeginGroup to EndGroup the fills and rows lie inside device pixels
    // [left, right) x [top, bottom) and none covers another's pixels: what
    // lies under them is looked up once for the whole group. A piece found
    // outside the bounds is painted as if alone, so loose bounds cost only
    // speed. Groups do not nest; the opacity stays as it is within one.
    void BeginGroup(int left, int top, int right, int bottom, Pieces pieces)
    {
        if (m_tracking)
            OpenGroup(left, top, right, bottom, pieces);
    }
    void EndGroup() { m_group = Group(); }

    // The painter's opacity steps: it tells apart opacities only in steps of
    // 1/256, rounded down.
    static constexpr int kOpaque = 256;
    static int Level(double opacity);
    // An opaque colour at opacity level / 256, premultiplied, as the painter
    // fills with it.
    static QRgb Faded(QRgb color, int level);
    // A premultiplied source over a destination pixel.
    static QRgb Over(QRgb source, QRgb destination)
    {
        const uint rest = 255 - qAlpha(source);
        auto times = [rest](uint channel) {
            const uint t = channel * rest;
            return (t + (t >> 8) + 0x80) >> 8;
        };
        return qRgba(qRed(source) + times(qRed(destination)), qGreen(source) + times(qGreen(destination)),
                     qBlue(source) + times(qBlue(destination)), qAlpha(source) + times(qAlpha(destination)));
    }

private:
    // A rectangle painted since the ground was known, in paint order: every
    // pixel `colour` when `uniform`, else unknown.
    struct Painted {
        int left, top, right, bottom;
        QRgb colour;
        bool uniform;

        bool Meets(int l, int t, int r, int b) const
        {
            return left < r && l < right && top < b && t < bottom;
        }
        bool Holds(int l, int t, int r, int b) const
        {
            return left <= l && top <= t && r <= right && b <= bottom;
        }
        // What it says of the pixels of a rectangle it meets: all `colour`
        // (true) when it holds the rectangle and is of one colour.
        bool Tells(int l, int t, int r, int b, QRgb& known) const
        {
            if (!uniform || !Holds(l, t, r, b))
                return false;
            known = colour;
            return true;
        }
    };
    // The open group, and what lies under it.
    struct Group {
        bool open = false;
        Pieces pieces = Pieces::EachOne;
        int left = 0, top = 0, right = 0, bottom = 0;
        // Every pixel under the group is `under`. Else the rectangles that
        // meet the group, latest first, tell each piece what lies under it.
        bool known = false;
        QRgb under = 0;
        // In a Many group over a known ground, the last colour painted and
        // what it gave there: a key's runs are all of one colour.
        bool run = false;
        QRgb pixel = 0;
        QRgb written = 0;

        bool Holds(int l, int t, int r, int b) const
        {
            return open && left <= l && top <= t && r <= right && b <= bottom;
        }
    };

    // Cuts the rectangle to the image; false when nothing is left.
    bool ClipToImage(int& left, int& top, int& right, int& bottom) const
    {
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, m_width);
        bottom = std::min(bottom, m_height);
        return left < right && top < bottom;
    }
    void OpenGroup(int left, int top, int right, int bottom, Pieces pieces);
    // Calls on(i) for each painted rectangle m_painted[i] that meets the
    // rectangle, latest first, for as long as it returns true.
    template <class On> void ForEachMeeting(int left, int top, int right, int bottom, On&& on) const
    {
        for (std::size_t b = (m_count + kBlock - 1) / kBlock; b-- > 0;) {
            if (!m_blocks[b].Meets(left, top, right, bottom))
                continue;
            const std::size_t first = b * kBlock;
            for (std::size_t i = std::min(m_count, first + kBlock); i-- > first;) {
                if (m_painted[i].Meets(left, top, right, bottom) && !on(int(i)))
                    return;
            }
        }
    }
    // Whether every pixel of the rectangle is known to be one colour, and
    // which: the latest painted rectangle that meets it must hold it whole
    // and be of one colour; with none, it is the ground. Among all painted
    // rectangles, or among those that meet the open group (for its pieces).
    bool KnownUnder(int left, int top, int right, int bottom, QRgb& colour) const;
    bool KnownUnderGroup(int left, int top, int right, int bottom, QRgb& colour) const;
    // One opaque `pixel` over the rectangle (inside the image, not empty) at
    // the current opacity, remembered as the group asks.
    void Piece(int left, int top, int right, int bottom, QRgb pixel);
    // Row() for a fade or while remembering.
    void FadedRow(int y, int left, int right, QRgb pixel);
    // Room for `capacity` painted rectangles (a multiple of kBlock), those
    // there are kept.
    void Grow(std::size_t capacity);
    void Remember(int left, int top, int right, int bottom, bool uniform, QRgb colour);
    void Write(int left, int top, int right, int bottom, QRgb pixel);
    void Blend(int left, int top, int right, int bottom, QRgb source);
    // Faded(color, m_level), remembered for the last colour: a fading key's
    // glyph runs are many rows of one colour.
    QRgb FadedNow(QRgb color)
    {
        if (color != m_fadedColor || m_level != m_fadedLevel) {
            m_fadedColor = color;
            m_fadedLevel = m_level;
            m_faded = Faded(color, m_level);
        }
        return m_faded;
    }
    // Over(FadedNow(color), under), remembered likewise: a box's outline is
    // four pieces of one colour over one ground.
    QRgb OverNow(QRgb color, QRgb under)
    {
        const QRgb source = FadedNow(color);
        if (source != m_overSource || under != m_overUnder) {
            m_overSource = source;
            m_overUnder = under;
            m_overGiven = Over(source, under);
        }
        return m_overGiven;
    }

    // The painter's buffer (null when the painter draws everything).
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    int m_level = kOpaque;
    // The last row Blend found under a fill, and what it made of it.
    std::vector<QRgb> m_under;
    std::vector<QRgb> m_over;
    QRgb m_fadedColor = 0;
    int m_fadedLevel = -1;
    QRgb m_faded = 0;
    QRgb m_overSource = 0;
    QRgb m_overUnder = 0;
    QRgb m_overGiven = Over(0, 0);
    // What was painted where since the ground was known.
    bool m_tracking = false;
    QRgb m_ground = 0;
    // The first m_count of m_capacity, and the bounds of each kBlock of them
    // in turn, so that a look-up passes over a block that meets nothing of
    // what it asks for (their colours unused). Left uninitialised beyond
    // m_count: a frame's writer is made anew and fills only what it uses.
    static constexpr std::size_t kBlock = 8;
    std::unique_ptr<Painted[]> m_painted;
    std::unique_ptr<Painted[]> m_blocks;
    std::size_t m_count = 0;
    std::size_t m_capacity = 0;
    Group m_group;
    std::vector<int> m_meeting; // of m_painted, those that meet the open group, latest first
};
