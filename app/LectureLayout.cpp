#include "LectureLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The zooms tried for the controls' row, largest first.
constexpr double kZooms[] = {LectureLayout::LargestZoom, 1.25, 1.0, 11.0 / 12, 10.0 / 12,
                             LectureLayout::SmallestZoom};

int Clamped(double value, int low, int high)
{
    return std::clamp(int(std::lround(value)), low, high);
}

// Two lines of text of `pixels` high, with the room a line needs between them.
int TwoLines(int pixels)
{
    return int(std::ceil(pixels * 1.3)) * 2 + 6;
}

// Whether logical coordinate `v` falls on a whole device pixel at `ratio`.
bool Whole(int v, double ratio)
{
    const double device = v * ratio;
    return std::abs(device - std::round(device)) < 1e-6;
}

// A rectangle shrunk inwards until its edges fall on whole device pixels at
// `ratio` (at most a few logical pixels for ratios such as 1.25 or 1.5).
QRect OnDevicePixels(const QRect& rect, double ratio)
{
    if (rect.isEmpty())
        return rect;
    int left = rect.left();
    int top = rect.top();
    int right = rect.left() + rect.width(); // exclusive
    int bottom = rect.top() + rect.height();
    for (int i = 0; i < 8 && !Whole(left, ratio); ++i)
        ++left;
    for (int i = 0; i < 8 && !Whole(top, ratio); ++i)
        ++top;
    for (int i = 0; i < 8 && !Whole(right, ratio); ++i)
        --right;
    for (int i = 0; i < 8 && !Whole(bottom, ratio); ++i)
        --bottom;
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

LectureLayout LectureLayout::For(QSize screen, double ratio, const Controls& controls, bool heading)
{
    LectureLayout l;
    const int w = screen.width();
    const int h = screen.height();
    const int pad = Clamped(h / 120.0, 6, 24);

    // Print for the back of a room, growing with the screen.
    l.sentencePixels = Clamped(h / 36.0, 20, 44);
    l.headingPixels = Clamped(l.sentencePixels * 0.8, 16, 36);
    l.codePixels = Clamped(h / 72.0, 14, 24);

    // The largest zoom at which the row fits the width.
    l.zoom = SmallestZoom;
    for (double zoom : kZooms) {
        if (controls.row(zoom).width() + 2 * pad <= w) {
            l.zoom = zoom;
            break;
        }
    }
    const QSize row = controls.row(l.zoom);
    l.row = QRect(QPoint(std::max(pad, (w - row.width()) / 2), pad), row);

    const int top = l.row.bottom() + 1 + pad;
    // A wide screen keeps the panel beside the picture, from the row to the
    // bottom; a narrower one puts it below, so the picture keeps the whole width.
    l.beside = w * 2 >= h * 3;
    const int panelWidth = Clamped(w * 0.27, 320, 1000);
    const int textRight = l.beside ? w - 2 * pad - panelWidth : w - pad; // exclusive
    if (l.beside)
        l.panel = QRect(w - pad - panelWidth, top, panelWidth, h - pad - top);

    // The sentence at the bottom, "<<" at its right.
    const QSize back = controls.back(l.zoom);
    const int sentenceHeight = std::max(TwoLines(l.sentencePixels), back.height());
    const int sentenceTop = h - pad - sentenceHeight;
    l.back = QRect(QPoint(textRight - back.width(), sentenceTop + (sentenceHeight - back.height()) / 2), back);
    l.sentence = QRect(pad, sentenceTop, l.back.left() - 2 * pad, sentenceHeight);
    int bottom = sentenceTop - pad; // the last row of the content above
    if (heading) {
        const int headingHeight = int(std::ceil(l.headingPixels * 1.4));
        l.heading = QRect(pad, sentenceTop - headingHeight, textRight - pad, headingHeight);
        bottom = l.heading.top() - pad;
    }

    const int rulerHeight = controls.ruler ? controls.ruler(l.zoom) : std::max(28, l.sentencePixels + 8);
    QRect column;
    if (l.beside) {
        column = QRect(pad, top, textRight - pad, bottom - top + 1);
    } else {
        const int panelHeight = Clamped(h * 0.21, 150, 600);
        l.panel = QRect(pad, bottom - panelHeight + 1, w - 2 * pad, panelHeight);
        column = QRect(pad, top, w - 2 * pad, l.panel.top() - pad - top);
    }
    l.ruler = QRect(column.left(), column.bottom() - rulerHeight + 1, column.width(), rulerHeight);
    l.picture = QRect(column.left(), column.top(), column.width(), l.ruler.top() - pad - column.top());
    // Below the picture the panel is short: the legend folds behind a button.
    l.legendFolded = !l.beside;

    for (QRect* part : {&l.row, &l.picture, &l.ruler, &l.panel, &l.heading, &l.sentence, &l.back})
        *part = OnDevicePixels(*part, ratio);
    return l;
}

std::vector<QRect> LectureLayout::Parts() const
{
    std::vector<QRect> parts;
    for (const QRect& part : {row, picture, ruler, panel, heading, sentence, back})
        if (!part.isEmpty())
            parts.push_back(part);
    return parts;
}
