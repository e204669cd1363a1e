// Draws the artwork kept in res/:
//   res/bitmap136.bmp, res/bitmap137.bmp  the Help window's illustrations of
//                                          delete-minimum and union,
//   res/vorant.ico                        the application icon,
//   res/icons/hicolor/<n>x<n>/apps/vorant.png  the icon for desktop installs.
//
// Usage: draw_artwork [repository-root]      (default: the current directory)
//
// The BMP and ICO bytes are written here rather than by Qt's image writers:
// the resources must be exactly the classic Windows layouts (24-bit BI_RGB
// DIBs; 4- and 8-bit palette icon images with an AND mask), which Qt's
// writers do not promise.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Little-endian byte output

void put16(QByteArray &out, unsigned v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// BITMAPINFOHEADER, 40 bytes.
void putInfoHeader(QByteArray &out, int width, int height, int bitCount, quint32 imageSize, int colorsUsed)
{
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1); // planes
    put16(out, unsigned(bitCount));
    put32(out, 0); // BI_RGB
    put32(out, imageSize);
    put32(out, 0); // pixels per metre, x
    put32(out, 0); // pixels per metre, y
    put32(out, quint32(colorsUsed));
    put32(out, 0); // all colours important
}

int rowStride(int width, int bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A 24-bit bottom-up BI_RGB DIB behind a BITMAPFILEHEADER, no colour table.
QByteArray bmp24(const QImage &source)
{
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    const int stride = rowStride(img.width(), 24);
    const quint32 imageSize = quint32(stride * img.height());
    const quint32 offBits = 14 + 40;

    QByteArray out;
    out.append("BM", 2);
    put32(out, offBits + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offBits);
    putInfoHeader(out, img.width(), img.height(), 24, imageSize, 0);
    for (int y = img.height() - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        QByteArray row(stride, '\0');
        for (int x = 0; x < img.width(); ++x) {
            row[3 * x] = char(qBlue(line[x]));
            row[3 * x + 1] = char(qGreen(line[x]));
            row[3 * x + 2] = char(qRed(line[x]));
        }
        out.append(row);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The Help window's illustrations

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kNodeGrey(178, 178, 178);
const QColor kMinimumRed(165, 0, 32);

constexpr int kDiscRadius = 7; // a disc is 2 * 7 + 1 = 15 pixels across
constexpr int kColumnPitch = 23;

struct Tree {
    int key;
    std::vector<Tree> children;
};

struct Disc {
    QPoint centre; // the pixel in the middle of the disc
    int key;
    bool minimum;
};

struct Line {
    QPoint from, to; // pixel centres
    QColor color;
};

// A picture in the making: lines go under the discs, so both are collected
// first and painted in that order.
struct Figure {
    std::vector<Disc> discs;
    std::vector<Line> lines;
};

// Places the discs of heaps on a grid of columns and rows. A tree stands with
// its root straight above its last child and the earlier, larger children to
// the left, so every child's subtree has columns of its own.
struct Grid {
    QPoint origin; // centre pixel of column 0, row 0
    int rowPitch;
    int minimumKey = 0x7FFFFFFF; // the disc drawn in dark red, if any

    QPoint at(int col, int row) const { return origin + QPoint(col * kColumnPitch, row * rowPitch); }

    // Returns the column of the tree's root; `col` advances past the tree.
    int placeTree(Figure &fig, const Tree &tree, int &col, int row) const
    {
        std::vector<int> childCols;
        for (const Tree &child : tree.children)
            childCols.push_back(placeTree(fig, child, col, row + 1));
        const int rootCol = childCols.empty() ? col++ : childCols.back();
        for (int c : childCols)
            fig.lines.push_back({at(rootCol, row), at(c, row + 1), kBlack});
        fig.discs.push_back({at(rootCol, row), tree.key, tree.key == minimumKey});
        return rootCol;
    }

    // Places the roots left to right from `col` on `row`, joined by one
    // horizontal line of the given colour.
    void placeHeap(Figure &fig, const std::vector<Tree> &roots, int col, int row, const QColor &rootLine) const
    {
        std::vector<int> rootCols;
        for (const Tree &root : roots)
            rootCols.push_back(placeTree(fig, root, col, row));
        if (rootCols.size() > 1)
            fig.lines.push_back({at(rootCols.front(), row), at(rootCols.back(), row), rootLine});
    }
};

QFont keyFont()
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setBold(true);
    f.setPixelSize(9);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QPointF pixelCentre(QPoint p)
{
    return QPointF(p.x() + 0.5, p.y() + 0.5);
}

void paintFigure(QPainter &p, const Figure &fig)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Line &l : fig.lines) {
        p.setPen(QPen(l.color, 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(pixelCentre(l.from), pixelCentre(l.to));
    }

    const QFont font = keyFont();
    const QFontMetricsF fm(font);
    // Digits all share one height; centring on it keeps every key on the same
    // baseline whatever its digits.
    const QRectF digits = fm.tightBoundingRect(QStringLiteral("0123456789"));
    p.setFont(font);
    for (const Disc &d : fig.discs) {
        const QPointF c = pixelCentre(d.centre);
        p.setPen(QPen(kBlack, 1.0));
        p.setBrush(d.minimum ? kMinimumRed : kNodeGrey);
        p.drawEllipse(c, kDiscRadius, kDiscRadius);

        const QString text = QString::number(d.key);
        const QRectF ink = fm.tightBoundingRect(text);
        const qreal x = qRound(c.x() - ink.left() - ink.width() / 2);
        const qreal y = qRound(c.y() - digits.top() - digits.height() / 2);
        p.setPen(d.minimum ? kWhite : kBlack);
        p.drawText(QPointF(x, y), text);
    }
    p.setBrush(Qt::NoBrush);
}

QImage whiteImage(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kWhite);
    return img;
}

Tree leaf(int key)
{
    return Tree{key, {}};
}

// Delete-minimum: the heap 18, 6, 3 before, an arrow, and after cutting 3 its
// former children as a second heap below the remaining roots.
QImage drawDeleteMin()
{
    const Tree t8{8, {Tree{30, {Tree{45, {leaf(55)}}, leaf(32)}}, Tree{23, {leaf(24)}}, leaf(22)}};
    const Tree t29{29, {Tree{48, {leaf(50)}}, leaf(31)}};
    const Tree t10{10, {leaf(17)}};
    const Tree t44 = leaf(44);
    const Tree t18 = leaf(18);
    const Tree t6{6, {leaf(37)}};
    const Tree t3{3, {t8, t29, t10, t44}};

    constexpr int width = 539, height = 136;
    constexpr int margin = 6;
    constexpr int columns = 10; // 18, 6 and the sixteen nodes of 3 under eight columns
    constexpr int halfWidth = (columns - 1) * kColumnPitch + 2 * kDiscRadius + 1;
    constexpr int rowPitch = 29; // five rows must fit into 136 pixels
    constexpr int topRow = 10;

    Figure fig;
    Grid before{QPoint(margin + kDiscRadius, topRow), rowPitch};
    before.minimumKey = 3;
    before.placeHeap(fig, {t18, t6, t3}, 0, 0, kBlack);

    // Same columns as before, so every node keeps its place; only 3 is gone.
    Grid after{QPoint(width - margin - halfWidth + kDiscRadius, topRow), rowPitch};
    after.placeHeap(fig, {t18, t6}, 0, 0, kBlack);
    after.placeHeap(fig, {t8, t29, t10, t44}, 2, 1, kMinimumRed);

    QImage img = whiteImage(width, height);
    QPainter p(&img);
    paintFigure(p, fig);

    // The arrow in the free band between the two halves, level with row 2.
    const qreal left = margin + halfWidth + 18, right = width - margin - halfWidth - 18;
    const qreal cy = topRow + 2 * rowPitch + 0.5;
    const qreal shaft = 3, head = 9, headLength = 15;
    const QPolygonF arrow{{
        {left, cy - shaft},
        {right - headLength, cy - shaft},
        {right - headLength, cy - head},
        {right, cy},
        {right - headLength, cy + head},
        {right - headLength, cy + shaft},
        {left, cy + shaft},
    }};
    p.setPen(Qt::NoPen);
    p.setBrush(kBlack);
    p.drawPolygon(arrow);
    return img;
}

void drawPlus(QPainter &p, QPoint c, int size, int thick)
{
    p.fillRect(c.x() - size / 2, c.y() - thick / 2, size, thick, kBlack);
    p.fillRect(c.x() - thick / 2, c.y() - size / 2, thick, size, kBlack);
}

void drawEquals(QPainter &p, QPoint c, int size, int thick, int gap)
{
    p.fillRect(c.x() - size / 2, c.y() - gap / 2 - thick, size, thick, kBlack);
    p.fillRect(c.x() - size / 2, c.y() + (gap + 1) / 2, size, thick, kBlack);
}

// Union: heap 18, 6 plus heap 8, 3 equals the linked heap 8, 3.
QImage drawUnion()
{
    constexpr int width = 291, height = 86;
    constexpr int rowPitch = 30;
    constexpr int topRow = 13; // three rows centred in 86 pixels
    constexpr int twoColumns = kColumnPitch + 2 * kDiscRadius + 1;
    constexpr int threeColumns = 2 * kColumnPitch + 2 * kDiscRadius + 1;
    constexpr int sign = 15;
    constexpr int space = 25; // on either side of a sign
    constexpr int content = 2 * twoColumns + threeColumns + 2 * sign + 4 * space;
    constexpr int margin = (width - content) / 2;
    const int signRow = topRow + rowPitch / 2; // level between the operands' two rows

    Figure fig;
    int x = margin;
    const auto grid = [&](int widthInPixels) {
        const Grid g{QPoint(x + kDiscRadius, topRow), rowPitch};
        x += widthInPixels + space;
        return g;
    };
    const auto signAt = [&] {
        const QPoint c(x + sign / 2, signRow);
        x += sign + space;
        return c;
    };

    grid(twoColumns).placeHeap(fig, {leaf(18), Tree{6, {leaf(37)}}}, 0, 0, kBlack);
    const QPoint plus = signAt();
    grid(twoColumns).placeHeap(fig, {leaf(8), Tree{3, {leaf(44)}}}, 0, 0, kBlack);
    const QPoint equals = signAt();
    grid(threeColumns).placeHeap(fig, {Tree{8, {leaf(18)}}, Tree{3, {Tree{6, {leaf(37)}}, leaf(44)}}}, 0, 0, kBlack);

    QImage img = whiteImage(width, height);
    QPainter p(&img);
    paintFigure(p, fig);
    drawPlus(p, plus, sign, 4);
    drawEquals(p, equals, sign, 4, 4);
    return img;
}

// ---------------------------------------------------------------------------
// The icon: a binomial tree of order 2 in the picture's own style, grey boxes
// with black outlines and lines, the root red as the minimum of a scan.
//
//      [R]         R, the root, over its last child b;
//     /  |         a, its first child, to the left,
//   [a] [b]        with a's own child c below it.
//    |
//   [c]

const QColor kIconGrey(192, 192, 192); // silver: in the standard 16-colour palette
const QColor kIconRed(255, 0, 0);

struct IconGeometry {
    int size;
    int boxW, boxH; // outline included
    int gap;        // between the columns and between the rows
    int outline;
    int line;
};

QImage drawIcon(const IconGeometry &g)
{
    QImage img(g.size, g.size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);

    const int designW = 2 * g.boxW + g.gap;
    const int designH = 3 * g.boxH + 2 * g.gap;
    const int x0 = (g.size - designW) / 2;
    const int y0 = (g.size - designH) / 2;
    const int xLeft = x0, xRight = x0 + g.boxW + g.gap;
    const auto rowY = [&](int r) { return y0 + r * (g.boxH + g.gap); };

    // Vertical lines down the middle of a column, from box to box.
    const auto vertical = [&](int x, int row) {
        p.fillRect(x + (g.boxW - g.line) / 2, rowY(row) + g.boxH, g.line, g.gap, kBlack);
    };
    vertical(xRight, 0);
    vertical(xLeft, 1);
    // The slanting line from R's lower left corner to a's upper right corner:
    // a 45-degree staircase whose steps are wide enough to look as heavy as
    // the straight lines.
    const int step = g.line == 1 ? 1 : g.line + 1;
    for (int k = 0; k < g.gap; ++k)
        p.fillRect(xRight - 1 - k - (step - 1) / 2, rowY(0) + g.boxH + k, step, 1, kBlack);

    const auto box = [&](int x, int row, const QColor &fill) {
        const QRect r(x, rowY(row), g.boxW, g.boxH);
        p.fillRect(r, kBlack);
        p.fillRect(r.adjusted(g.outline, g.outline, -g.outline, -g.outline), fill);
    };
    box(xRight, 0, kIconRed);
    box(xLeft, 1, kIconGrey);
    box(xRight, 1, kIconGrey);
    box(xLeft, 2, kIconGrey);
    return img;
}

// The standard Windows 16-colour palette.
const QRgb kPalette16[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

int nearest(const std::vector<QRgb> &palette, QRgb c)
{
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best;
}

struct IconImage {
    QByteArray dib; // BITMAPINFOHEADER, palette, XOR bits, AND mask
    int size;
    int bitCount;
};

// One icon image as icon groups store it: a palette DIB of twice the height,
// the colour (XOR) bits followed by the 1-bit transparency (AND) mask, both
// bottom-up. Transparent pixels carry colour 0 (black) under a set mask bit.
IconImage iconDib(const QImage &art, int bitCount)
{
    const QImage img = art.convertToFormat(QImage::Format_ARGB32);
    const int n = img.width();

    std::vector<QRgb> palette;
    if (bitCount == 4) {
        palette.assign(std::begin(kPalette16), std::end(kPalette16));
    } else {
        palette.push_back(qRgb(0, 0, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const QRgb c = img.pixel(x, y);
                const QRgb opaque = c | 0xFF000000u;
                if (qAlpha(c) >= 128 && std::find(palette.begin(), palette.end(), opaque) == palette.end())
                    palette.push_back(opaque);
            }
        palette.resize(256, qRgb(0, 0, 0));
    }

    const int xorStride = rowStride(n, bitCount);
    const int andStride = rowStride(n, 1);
    QByteArray xorBits(xorStride * n, '\0');
    QByteArray andBits(andStride * n, '\0');
    for (int y = 0; y < n; ++y) {
        char *xorRow = xorBits.data() + (n - 1 - y) * xorStride;
        char *andRow = andBits.data() + (n - 1 - y) * andStride;
        for (int x = 0; x < n; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) < 128) {
                andRow[x / 8] = char(andRow[x / 8] | (0x80 >> (x % 8)));
                continue;
            }
            const int index = nearest(palette, c);
            if (bitCount == 4)
                xorRow[x / 2] = char(xorRow[x / 2] | (x % 2 ? index : index << 4));
            else
                xorRow[x] = char(index);
        }
    }

    IconImage out{{}, n, bitCount};
    putInfoHeader(out.dib, n, 2 * n, bitCount, quint32(xorBits.size() + andBits.size()), 0);
    for (QRgb c : palette) {
        out.dib.append(char(qBlue(c)));
        out.dib.append(char(qGreen(c)));
        out.dib.append(char(qRed(c)));
        out.dib.append('\0');
    }
    out.dib.append(xorBits);
    out.dib.append(andBits);
    return out;
}

// ICONDIR, its ICONDIRENTRYs, then the images.
QByteArray ico(const std::vector<IconImage> &images)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, unsigned(images.size()));
    quint32 offset = quint32(6 + 16 * images.size());
    for (const IconImage &im : images) {
        out.append(char(im.size >= 256 ? 0 : im.size));
        out.append(char(im.size >= 256 ? 0 : im.size));
        out.append(char(im.bitCount == 4 ? 16 : 0)); // colour count, 0 for 256
        out.append('\0');
        put16(out, 1); // planes
        put16(out, unsigned(im.bitCount));
        put32(out, quint32(im.dib.size()));
        put32(out, offset);
        offset += quint32(im.dib.size());
    }
    for (const IconImage &im : images)
        out.append(im.dib);
    return out;
}

const IconGeometry kIcon16{16, 7, 4, 2, 1, 1};
const IconGeometry kIcon32{32, 12, 8, 4, 1, 2};
const IconGeometry kIcon48{48, 18, 12, 6, 2, 2};

// Reads everything back through Qt's own readers, as the application will.
bool verify(const QString &res)
{
    bool ok = true;
    for (const auto &[name, w, h] : {std::tuple{"bitmap136.bmp", 539, 136}, std::tuple{"bitmap137.bmp", 291, 86}}) {
        const QImage img(res + QLatin1Char('/') + QLatin1String(name));
        if (img.size() != QSize(w, h)) {
            std::fprintf(stderr, "%s: read back as %dx%d\n", name, img.width(), img.height());
            ok = false;
        }
    }
    QImageReader reader(res + QStringLiteral("/vorant.ico"));
    const int count = reader.imageCount();
    std::printf("vorant.ico: %d images:", count);
    for (int i = 0; i < count; ++i) {
        reader.jumpToImage(i);
        const QImage img = reader.read();
        std::printf(" %dx%d", img.width(), img.height());
        ok = ok && !img.isNull();
    }
    std::printf("\n");
    const QIcon icon(res + QStringLiteral("/vorant.ico"));
    std::printf("QIcon sizes:");
    for (const QSize &s : icon.availableSizes())
        std::printf(" %dx%d", s.width(), s.height());
    std::printf("\n");
    return ok && count == 4;
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need a GUI application; no display is needed for any of this.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString res = QDir(root).filePath(QStringLiteral("res"));
    if (!QFileInfo(res).isDir()) {
        std::fprintf(stderr, "usage: draw_artwork [repository-root]\nno res/ directory in %s\n", qPrintable(root));
        return 2;
    }
    if (!QFontInfo(keyFont()).family().contains(QLatin1String("DejaVu")))
        std::fprintf(stderr, "warning: DejaVu Sans Condensed Bold not found, keys drawn in %s\n",
                     qPrintable(QFontInfo(keyFont()).family()));

    bool ok = writeFile(res + QStringLiteral("/bitmap136.bmp"), bmp24(drawDeleteMin()))
              && writeFile(res + QStringLiteral("/bitmap137.bmp"), bmp24(drawUnion()));

    const QImage icon16 = drawIcon(kIcon16), icon32 = drawIcon(kIcon32), icon48 = drawIcon(kIcon48);
    // The order of the icon group: 16-colour images first, then 256-colour.
    ok = ok
         && writeFile(res + QStringLiteral("/vorant.ico"),
                      ico({iconDib(icon32, 4), iconDib(icon16, 4), iconDib(icon32, 8), iconDib(icon48, 8)}));
    for (const QImage &img : {icon16, icon32, icon48}) {
        const QString dir = QStringLiteral("%1/icons/hicolor/%2x%2/apps").arg(res).arg(img.width());
        QDir().mkpath(dir);
        ok = ok && img.save(dir + QStringLiteral("/vorant.png"), "PNG");
    }

    ok = ok && verify(res);
    std::printf("%s\n", ok ? "artwork written" : "artwork incomplete");
    return ok ? 0 : 1;
}
