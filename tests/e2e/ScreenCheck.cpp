// Reads screenshots of the running application, taken from outside its
// process, and checks them against the main window's layout and the heap
// picture's grid. Used by run_e2e.sh; prints what failed and exits non-zero.
//
//   vorant_screencheck locate IMAGE SCALE
//       Finds the picture frame and prints, as shell assignments, the frame's
//       outer rectangle and the screen point at the centre of every control of
//       the main window (CTRL_<id>_X, CTRL_<id>_Y).
//   vorant_screencheck picture IMAGE SCALE --main ORDERS [--marks MARKS]
//                      [--second ORDERS] [--gap N] [--red-count N] [--diff FILE]
//       Checks every pixel of the frame's interior. ORDERS lists the orders
//       of a root list's trees from the head ("1,3"; "" for none). MARKS has
//       one letter per main-list root: g grey, r red, b grey with the blue
//       outline, B red with the blue outline, ? grey or red, ! grey or red
//       with the blue outline; every other node is grey with a black outline.
//       Prints RED_ROOTS=<indices of the red main-list roots>.
//   vorant_screencheck same IMAGE SCALE PICTURE [--diff FILE]
//       Checks that the frame's interior on the screen is, pixel for pixel,
//       PICTURE: a picture the program composed itself at SCALE (an exported
//       step at --scale SCALE), so the screen shows the picture drawn at the
//       screen's resolution, keys included, not an enlarged one.
//
// SCALE is the window's device pixel ratio. `picture` checks the picture's
// grid: each picture pixel must appear on the screen as a SCALE x SCALE block
// of one colour, except where a key is written (keys are drawn at the
// screen's resolution, see `same`).

#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "res/Resources.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGrey = 0xFFAAAAAA;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;

// Grid of the heap picture, in picture pixels.
constexpr int kBoxWidth = 57;
constexpr int kBoxHeight = 20;
constexpr int kRowPitch = 40;
constexpr int kMainTop = 5;
constexpr int kSecondTop = 205;
constexpr int kRootLineBelowTop = 10;
constexpr int kFirstStub = 10;
constexpr int kLineX = 28; // parent-child lines leave and reach boxes here
// Where the key text may lie inside a box; the rest of the interior is plain fill.
constexpr int kTextLeft = 6, kTextRight = 50, kTextTop = 2, kTextBottom = 17;

[[noreturn]] void Die(const QString& message)
{
    std::fprintf(stderr, "FAIL: %s\n", qPrintable(message));
    std::exit(1);
}

QString Rgb(QRgb c)
{
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

QImage Load(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        Die(QStringLiteral("cannot read screenshot %1").arg(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The frame control: the outer rectangle of its black border, `scale` pixels
// thick. Its top edge is the longest horizontal black run on the screen that
// has other colours at both ends (a black desktop around the window touches
// the screen's edges).
QRect FindFrame(const QImage& image, int scale)
{
    int bestLen = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if (line[x] != kBlack) {
                ++x;
                continue;
            }
            int end = x;
            while (end < image.width() && line[end] == kBlack)
                ++end;
            if (x > 0 && end < image.width() && end - x > bestLen) {
                bestLen = end - x;
                bestX = x;
                bestY = y;
            }
            x = end;
        }
    }
    if (bestLen < 200 * scale)
        Die(QStringLiteral("no picture frame on the screen (longest black line %1 pixels)").arg(bestLen));
    int bottom = bestY;
    while (bottom + 1 < image.height() && image.pixel(bestX, bottom + 1) == kBlack)
        ++bottom;
    const QRect frame(bestX, bestY, bestLen, bottom - bestY + 1);
    if (frame.height() < 100 * scale)
        Die(QStringLiteral("frame's left edge is only %1 pixels high").arg(frame.height()));
    if (frame.width() % scale || frame.height() % scale)
        Die(QStringLiteral("frame %1 x %2 is not a whole number of %3 x %3 blocks")
                .arg(frame.width()).arg(frame.height()).arg(scale));

    // The whole border is black and exactly `scale` pixels thick.
    for (int t = 0; t <= scale; ++t) {
        const bool inBorder = t < scale;
        for (int x = frame.left() + t; x <= frame.right() - t; x += 1) {
            const bool onTop = image.pixel(x, frame.top() + t) == kBlack;
            const bool onBottom = image.pixel(x, frame.bottom() - t) == kBlack;
            if (inBorder && !(onTop && onBottom))
                Die(QStringLiteral("frame border not black at x %1, %2 pixels inside").arg(x).arg(t));
        }
        for (int y = frame.top() + t; y <= frame.bottom() - t; ++y) {
            const bool onLeft = image.pixel(frame.left() + t, y) == kBlack;
            const bool onRight = image.pixel(frame.right() - t, y) == kBlack;
            if (inBorder && !(onLeft && onRight))
                Die(QStringLiteral("frame border not black at y %1, %2 pixels inside").arg(y).arg(t));
        }
    }
    // One pixel further in, the interior begins: white or picture, not a third border row.
    int black = 0;
    for (int x = frame.left() + scale; x <= frame.right() - scale; ++x)
        black += image.pixel(x, frame.top() + scale) == kBlack;
    if (black > frame.width() / 2)
        Die(QStringLiteral("frame border thicker than %1 pixel(s)").arg(scale));
    return frame;
}

const ControlTemplate& FrameTemplate(const DialogTemplate& dialog)
{
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == Res::IDC_FRAME)
            return control;
    Die(QStringLiteral("main window template has no frame control"));
}

// Dialog units of the window on the screen. The dialog font's own units give
// the control positions exactly as the window computed them; when this
// machine's font set-up gives other units than the window's, units fitted to
// the measured frame (exact to half a pixel) stand in for them.
DialogUnits ScreenUnits(const ControlTemplate& frame, QSize frameSize)
{
    const DialogUnits font(DialogFont());
    if (font.ToPixels(frame.x, frame.y, frame.cx, frame.cy).size() == frameSize)
        return font;
    const int baseY = int(std::lround(8.0 * frameSize.height() / frame.cy));
    const DialogUnits fitted(4.0 * frameSize.width() / frame.cx, baseY);
    const QSize fittedSize = fitted.ToPixels(frame.x, frame.y, frame.cx, frame.cy).size();
    std::fprintf(stderr, "note: dialog font units %.3f x %d give a frame of %d x %d, the screen shows %d x %d; "
                         "using %.3f x %d\n",
                 font.BaseX(), font.BaseY(), font.ToPixelsX(frame.cx), font.ToPixelsY(frame.cy),
                 frameSize.width(), frameSize.height(), fitted.BaseX(), fitted.BaseY());
    if (fittedSize != frameSize)
        Die(QStringLiteral("no dialog units give the frame's %1 x %2 pixels")
                .arg(frameSize.width()).arg(frameSize.height()));
    return fitted;
}

int Locate(const QImage& image, int scale)
{
    const QRect frame = FindFrame(image, scale);
    const DialogTemplate* dialog = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    if (!dialog)
        Die(QStringLiteral("main window template missing"));
    const ControlTemplate& frameControl = FrameTemplate(*dialog);
    const DialogUnits units = ScreenUnits(frameControl, frame.size() / scale);
    // The client area's origin on the screen, in window (logical) pixels.
    const QPoint origin = frame.topLeft() / scale - units.ToPixels(frameControl.x, frameControl.y, 1, 1).topLeft();

    std::printf("FRAME_X=%d\nFRAME_Y=%d\nFRAME_W=%d\nFRAME_H=%d\n", frame.x(), frame.y(), frame.width(),
                frame.height());
    for (const ControlTemplate& control : dialog->controls) {
        if (control.id <= 0)
            continue;
        // A drop-down list's template height includes its list; the closed box is one line high.
        const int cy = control.kind == ControlKind::ComboBox ? 12 : control.cy;
        const QRect r = units.ToPixels(control.x, control.y, control.cx, cy).translated(origin);
        const QPoint centre((r.left() + r.right() + 1) * scale / 2, (r.top() + r.bottom() + 1) * scale / 2);
        std::printf("CTRL_%d_X=%d\nCTRL_%d_Y=%d\n", control.id, centre.x(), control.id, centre.y());
    }
    return 0;
}

// ---------------------------------------------------------------------------
// The expected picture.

enum class Kind : unsigned char {
    Exact,    // exactly the expected colour
    Text,     // inside a box where the key may be written: any colour
    LineBand, // near a slanted line: white or black
    BlueEdge, // beside a 2-pixel outline: blue, the expected colour, or black where a line meets the box
};

struct Expected {
    int w = 0, h = 0;
    std::vector<QRgb> colour;
    std::vector<Kind> kind;
    struct Slant {
        int x0, y0, x1, y1; // from (x0, y0) to (x1, y1), the end pixel left out
    };
    std::vector<Slant> slants;

    Expected(int width, int height) : w(width), h(height), colour(size_t(w) * h, kWhite), kind(size_t(w) * h, Kind::Exact) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void Set(int x, int y, QRgb c, Kind k = Kind::Exact)
    {
        if (Inside(x, y)) {
            colour[size_t(y) * w + x] = c;
            kind[size_t(y) * w + x] = k;
        }
    }
    void SetKind(int x, int y, Kind k)
    {
        if (Inside(x, y))
            kind[size_t(y) * w + x] = k;
    }
};

// Columns a tree takes: 1 for order 0, otherwise 2^(order-1).
int TreeColumns(int order)
{
    return order <= 0 ? 1 : 1 << (order - 1);
}

// A node's children stand one row lower, their subtrees side by side at and
// left of the node's column, each child in its subtree's rightmost column,
// the child of order 0 directly below. So the child of order j stands as many
// columns left as the subtrees of the children of lower order take.
int ChildColumnsLeft(int order)
{
    int columns = 0;
    for (int lower = 0; lower < order; ++lower)
        columns += TreeColumns(lower);
    return columns;
}

// One node's box: top-left picture pixel, fill, outline, and for a root of
// the main list its place in the list (-1 otherwise). The mark is the
// letter given for a main-list root, 'g' for every other node.
struct NodeBox {
    int x, y;
    QRgb fill;
    bool blue;
    QChar mark;
    int root;
};

// The picture as the grid places it: boxes, root-row lines and parent-child
// lines, painted into an Expected.
class PictureModel {
public:
    PictureModel(Expected& e, int gap) : m_e(e), m_gap(gap) {}

    std::vector<NodeBox> boxes;

    // Lines and boxes of one root list whose first root's row starts at `top`.
    void PlaceList(const std::vector<int>& orders, int top, const QString& marks, bool main)
    {
        int column = 0;
        for (size_t i = 0; i < orders.size(); ++i) {
            const int rootColumn = column + TreeColumns(orders[i]) - 1;
            // Root-row line: from the list's stub or the previous box's right, up to this box.
            const int from = i == 0 ? kFirstStub : column * Width();
            for (int x = from; x < BoxX(rootColumn); ++x)
                m_e.Set(x, top + kRootLineBelowTop, kBlack);
            const QChar mark = main && int(i) < marks.size() ? marks[int(i)] : QChar('g');
            PlaceTree(orders[i], rootColumn, top, mark, main ? int(i) : -1);
            column += TreeColumns(orders[i]);
        }
    }

    // Boxes go over the lines; called once every box's fill is known.
    void PaintBoxes()
    {
        for (const NodeBox& b : boxes)
            PaintBox(b);
    }

private:
    int Width() const { return m_gap + kBoxWidth; }
    int BoxX(int column) const { return column * Width() + m_gap; }

    void PlaceTree(int order, int column, int y, QChar mark, int root)
    {
        const int x = BoxX(column);
        boxes.push_back({x, y, mark == 'r' || mark == 'B' ? kRed : kGrey, mark == 'b' || mark == 'B' || mark == '!',
                         mark, root});
        for (int child = order - 1; child >= 0; --child) {
            const int childColumn = column - ChildColumnsLeft(child);
            Line(x + kLineX, y + kBoxHeight, BoxX(childColumn) + kLineX, y + kRowPitch);
            PlaceTree(child, childColumn, y + kRowPitch, QChar('g'), -1);
        }
    }

    void Line(int x0, int y0, int x1, int y1)
    {
        if (x0 == x1) {
            for (int y = y0; y < y1; ++y)
                m_e.Set(x0, y, kBlack);
            return;
        }
        // A slanted line: which pixel of a column is lit is the rasteriser's
        // choice within a pixel of the ideal line; each column must have one.
        m_e.slants.push_back({x0, y0, x1, y1});
        for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
            const double ideal = y0 + double(x - x0) * (y1 - y0) / (x1 - x0);
            for (int y = y0; y < y1; ++y)
                if (std::abs(y - ideal) <= 1.5 && m_e.Inside(x, y) && m_e.colour[size_t(y) * m_e.w + x] == kWhite)
                    m_e.Set(x, y, kWhite, Kind::LineBand);
        }
    }

    void PaintBox(const NodeBox& b)
    {
        const int right = b.x + kBoxWidth - 1, bottom = b.y + kBoxHeight - 1;
        for (int y = b.y; y <= bottom; ++y)
            for (int x = b.x; x <= right; ++x) {
                const bool edge = x == b.x || x == right || y == b.y || y == bottom;
                const bool text = x >= b.x + kTextLeft && x <= b.x + kTextRight && y >= b.y + kTextTop &&
                                  y <= b.y + kTextBottom;
                m_e.Set(x, y, edge ? (b.blue ? kBlue : kBlack) : b.fill, edge || !text ? Kind::Exact : Kind::Text);
            }
        if (b.blue) {
            // The second pixel of a 2-pixel outline lies inside or outside the edge.
            for (int d : {-1, 1})
                for (int y = b.y - d; y <= bottom + d; ++y)
                    for (int x = b.x - d; x <= right + d; ++x)
                        if (x == b.x - d || x == right + d || y == b.y - d || y == bottom + d)
                            m_e.SetKind(x, y, Kind::BlueEdge);
        }
    }

    Expected& m_e;
    int m_gap;
};

std::vector<int> ParseOrders(const QString& text)
{
    std::vector<int> orders;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int order = part.trimmed().toInt(&ok);
        if (!ok || order < 0 || order > 4)
            Die(QStringLiteral("bad tree order '%1'").arg(part));
        orders.push_back(order);
    }
    return orders;
}

struct Screen {
    const QImage& image;
    QPoint interior; // device pixel of the picture's (0, 0)
    int scale;

    // The colour of a picture pixel, or nullopt when its block is not one colour.
    std::optional<QRgb> Block(int x, int y) const
    {
        const QRgb first = image.pixel(interior.x() + x * scale, interior.y() + y * scale);
        for (int j = 0; j < scale; ++j)
            for (int i = 0; i < scale; ++i)
                if (image.pixel(interior.x() + x * scale + i, interior.y() + y * scale + j) != first)
                    return std::nullopt;
        return first;
    }
    QRgb At(int x, int y) const { return image.pixel(interior.x() + x * scale, interior.y() + y * scale); }
};

int Picture(const QImage& image, int scale, const QStringList& args)
{
    QString mainOrders, secondOrders, marks, diffPath;
    int gap = 57, redCount = -1;
    bool haveMain = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                Die(QStringLiteral("%1 needs a value").arg(a));
            return args[++i];
        };
        if (a == "--main") {
            mainOrders = value();
            haveMain = true;
        } else if (a == "--second")
            secondOrders = value();
        else if (a == "--marks")
            marks = value();
        else if (a == "--gap")
            gap = value().toInt();
        else if (a == "--red-count")
            redCount = value().toInt();
        else if (a == "--diff")
            diffPath = value();
        else
            Die(QStringLiteral("unknown option %1").arg(a));
    }
    if (!haveMain)
        Die(QStringLiteral("picture needs --main"));
    const std::vector<int> main = ParseOrders(mainOrders);
    if (!marks.isEmpty() && marks.size() != int(main.size()))
        Die(QStringLiteral("--marks has %1 letters for %2 roots").arg(marks.size()).arg(main.size()));

    const QRect frame = FindFrame(image, scale);
    const Screen screen{image, frame.topLeft() + QPoint(scale, scale), scale};
    Expected e(frame.width() / scale - 2, frame.height() / scale - 2);

    PictureModel model(e, gap);
    model.PlaceList(main, kMainTop, marks, true);
    model.PlaceList(ParseOrders(secondOrders), kSecondTop, QString(), false);

    // '?' and '!' roots take the fill the screen shows, if it is grey or red.
    QStringList red;
    for (NodeBox& b : model.boxes) {
        if (b.mark == '?' || b.mark == '!') {
            const QRgb seen = screen.At(b.x + 3, b.y + 10);
            if (seen != kGrey && seen != kRed)
                Die(QStringLiteral("box at (%1,%2) is neither grey nor red inside: %3").arg(b.x).arg(b.y).arg(Rgb(seen)));
            b.fill = seen;
        }
        if (b.root >= 0 && b.fill == kRed)
            red << QString::number(b.root);
    }
    model.PaintBoxes();

    // Every picture pixel against the model.
    QImage diff = image.copy(frame).convertToFormat(QImage::Format_RGB32);
    int failures = 0;
    auto report = [&](int x, int y, const QString& what) {
        if (++failures <= 12)
            std::fprintf(stderr, "  picture (%d,%d), screen (%d,%d): %s\n", x, y, screen.interior.x() + x * scale,
                         screen.interior.y() + y * scale, qPrintable(what));
        for (int j = 0; j < scale; ++j)
            for (int i = 0; i < scale; ++i)
                diff.setPixel(scale + x * scale + i, scale + y * scale + j, 0xFFFF00FF);
    };
    for (int y = 0; y < e.h; ++y)
        for (int x = 0; x < e.w; ++x) {
            const size_t at = size_t(y) * e.w + x;
            const QRgb want = e.colour[at];
            if (e.kind[at] == Kind::Text)
                continue;
            const std::optional<QRgb> got = screen.Block(x, y);
            if (!got) {
                report(x, y, QStringLiteral("not a %1x%1 block of one colour").arg(scale));
                continue;
            }
            switch (e.kind[at]) {
            case Kind::Exact:
                if (*got != want)
                    report(x, y, QStringLiteral("expected %1, got %2").arg(Rgb(want), Rgb(*got)));
                break;
            case Kind::LineBand:
                if (*got != kWhite && *got != kBlack)
                    report(x, y, QStringLiteral("beside a line: expected white or black, got %1").arg(Rgb(*got)));
                break;
            case Kind::BlueEdge:
                if (*got != kBlue && *got != want && *got != kBlack)
                    report(x, y, QStringLiteral("beside a blue outline: expected blue or %1, got %2").arg(Rgb(want), Rgb(*got)));
                break;
            case Kind::Text:
                break;
            }
        }

    // Each column of a slanted line has a black pixel near the ideal line.
    for (const Expected::Slant& s : e.slants) {
        const int step = s.x1 > s.x0 ? 1 : -1;
        for (int x = s.x0; x != s.x1; x += step) {
            if (x < 0 || x >= e.w)
                continue;
            const double ideal = s.y0 + double(x - s.x0) * (s.y1 - s.y0) / (s.x1 - s.x0);
            bool lit = false;
            // Near its end a line may run along the child box's top edge.
            for (int y = std::max(s.y0, int(std::floor(ideal - 1.5))); y <= std::min(s.y1, int(std::ceil(ideal + 1.5))); ++y)
                lit = lit || (y < e.h && screen.At(x, y) == kBlack);
            if (!lit)
                report(x, int(std::lround(ideal)), QStringLiteral("gap in the line from (%1,%2) to (%3,%4)")
                                                        .arg(s.x0).arg(s.y0).arg(s.x1).arg(s.y1));
        }
    }

    for (const NodeBox& b : model.boxes) {
        // A key is written in every box: some dark pixels where the text goes.
        int dark = 0;
        for (int y = b.y + kTextTop; y <= b.y + kTextBottom && y < e.h; ++y)
            for (int x = b.x + kTextLeft; x <= b.x + kTextRight && x < e.w; ++x) {
                const QRgb c = screen.At(x, y);
                dark += qMax(qMax(qRed(c), qGreen(c)), qBlue(c)) < 100;
            }
        if (dark < 3)
            report(b.x + kBoxWidth / 2, b.y + 8, QStringLiteral("no key text in the box"));
        // A blue outline is 2 pixels thick across every edge, measured away
        // from where the lines meet the box (the root row, the middle).
        if (b.blue) {
            const int cx = b.x + 10, cy = b.y + 5;
            const int right = b.x + kBoxWidth - 1, bottom = b.y + kBoxHeight - 1;
            auto count = [&](int x0, int y0, int dx, int dy) {
                int n = 0;
                for (int k = -2; k <= 2; ++k)
                    n += e.Inside(x0 + k * dx, y0 + k * dy) && screen.At(x0 + k * dx, y0 + k * dy) == kBlue;
                return n;
            };
            const int edges[4] = {count(cx, b.y, 0, 1), count(cx, bottom, 0, 1),
                                  count(b.x, cy, 1, 0), count(right, cy, 1, 0)};
            for (int n : edges)
                if (n != 2)
                    report(cx, cy, QStringLiteral("blue outline %1 pixels thick, expected 2").arg(n));
        }
    }

    if (redCount >= 0 && red.size() != redCount)
        report(0, 0, QStringLiteral("%1 red roots (%2), expected %3").arg(red.size()).arg(red.join(',')).arg(redCount));

    std::printf("RED_ROOTS=%s\n", qPrintable(red.join(',')));
    if (failures) {
        std::fprintf(stderr, "FAIL: %d picture pixels differ (main %s, second %s, marks %s, gap %d)\n", failures,
                     qPrintable(mainOrders), qPrintable(secondOrders), qPrintable(marks), gap);
        if (!diffPath.isEmpty())
            diff.save(diffPath);
        return 1;
    }
    return 0;
}

// The frame's interior on the screen against a picture composed at `scale`.
int Same(const QImage& image, int scale, const QStringList& args)
{
    if (args.isEmpty())
        Die(QStringLiteral("same needs a picture"));
    QString diffPath;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--diff" && i + 1 < args.size())
            diffPath = args[++i];
        else
            Die(QStringLiteral("unknown option %1").arg(args[i]));
    }
    const QImage composed = Load(args[0]);
    const QRect frame = FindFrame(image, scale);
    const QRect interior = frame.adjusted(scale, scale, -scale, -scale);
    if (interior.size() != composed.size())
        Die(QStringLiteral("the frame's interior is %1 x %2 screen pixels, the composed picture %3 x %4")
                .arg(interior.width()).arg(interior.height())
                .arg(composed.width()).arg(composed.height()));
    QImage diff = image.copy(interior);
    int failures = 0;
    for (int y = 0; y < composed.height(); ++y)
        for (int x = 0; x < composed.width(); ++x) {
            const QRgb want = composed.pixel(x, y), got = diff.pixel(x, y);
            if (want == got)
                continue;
            if (++failures <= 12)
                std::fprintf(stderr, "  screen (%d,%d): expected %s, got %s\n", interior.x() + x,
                             interior.y() + y, qPrintable(Rgb(want)), qPrintable(Rgb(got)));
            diff.setPixel(x, y, 0xFFFF00FF);
        }
    if (failures) {
        std::fprintf(stderr, "FAIL: %d screen pixels differ from %s\n", failures, qPrintable(args[0]));
        if (!diffPath.isEmpty())
            diff.save(diffPath);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3)
        Die(QStringLiteral("usage: vorant_screencheck locate|picture IMAGE SCALE [options]"));
    bool ok = false;
    const int scale = args[2].toInt(&ok);
    if (!ok || scale < 1)
        Die(QStringLiteral("bad scale '%1'").arg(args[2]));
    const QImage image = Load(args[1]);
    if (args[0] == "locate")
        return Locate(image, scale);
    if (args[0] == "picture")
        return Picture(image, scale, args.mid(3));
    if (args[0] == "same")
        return Same(image, scale, args.mid(3));
    Die(QStringLiteral("unknown command %1").arg(args[0]));
}
