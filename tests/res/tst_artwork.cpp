// The artwork in res/: the Help window's two 24-bit bitmaps and the icon group,
// checked byte by byte against the Windows layouts they must keep, and the
// pictures at a few points that show they say what they should.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

#include <iterator>

namespace {

// A file that can't be opened comes back as an empty array, so the caller's own size or null check
// fails, not this helper.
QByteArray resource(const QString &name)
{
    QFile f(QStringLiteral(":/res/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The three readers take little-endian values at any byte offset, aligned or not, on any host.
// They don't check bounds: the caller must know that the bytes from `at` on exist.
quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Signed, because a bitmap's height carries its row order in its sign.
qint32 i32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<qint32>(b.constData() + at);
}

// Bytes in one row: the bits rounded up to whole 32-bit words. At 539 pixels of 24 bits, 12936
// bits make 405 words, 1620 bytes, 3 of them padding; a 48-pixel mask row takes 8 bytes, not 6.
int stride(int width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(178, 178, 178);
const QRgb kDarkRed = qRgb(165, 0, 32);

} // namespace

// Qt Test runs each test slot once per row of the `_data` slot of the same name, and each run
// loads its file afresh, so no state passes between them.
class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bitmapLayout_data();
    void bitmapLayout();
    void bitmapPixels_data();
    void bitmapPixels();
    void iconGroup();
    void desktopIcons_data();
    void desktopIcons();
};

// Runs before the tests. Resources linked in from a static library are registered only by this
// call, and the macro must be used outside any namespace.
void TestArtwork::initTestCase()
{
    Q_INIT_RESOURCE(resources);
}

void TestArtwork::bitmapLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("136 delete-minimum") << "bitmap136.bmp" << 539 << 136;
    QTest::newRow("137 union") << "bitmap137.bmp" << 291 << 86;
}

// BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER, 24 bits, BI_RGB, no colour
// table, bottom-up rows padded to four bytes.
void TestArtwork::bitmapLayout()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);

    const QByteArray b = resource(name);
    // For the 539 x 136 bitmap: 1620 * 136 = 220320 bytes of pixels, so a file of 220374 with its
    // 54 bytes of headers.
    const quint32 pixels = quint32(stride(width, 24) * height);
    // A failed check returns from the test, so this one guards the fixed offsets read below.
    QVERIFY(b.size() >= 54);
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(u32(b, 2), quint32(b.size()));
    QCOMPARE(u32(b, 10), 54u);
    QCOMPARE(u32(b, 14), 40u);
    QCOMPARE(i32(b, 18), width);
    QCOMPARE(i32(b, 22), height); // positive: bottom-up
    QCOMPARE(u16(b, 26), quint16(1));
    QCOMPARE(u16(b, 28), quint16(24));
    QCOMPARE(u32(b, 30), 0u); // BI_RGB
    // An uncompressed bitmap may leave its image size 0; otherwise it must be exact.
    QVERIFY(u32(b, 34) == 0 || u32(b, 34) == pixels);
    QCOMPARE(u32(b, 46), 0u); // no colour table
    // Exact equality also rules out bytes trailing the pixels.
    QCOMPARE(quint32(b.size()), 54 + pixels);

    const QImage img = QImage::fromData(b);
    QCOMPARE(img.size(), QSize(width, height));
}

// Points are in the decoded image, counted from the top left, whatever the row order in the file.
// Colours must match exactly, so smoothed edges or a shifted drawing fail.
void TestArtwork::bitmapPixels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("color");

    const QString dm = QStringLiteral("bitmap136.bmp");
    QTest::newRow("136 top left") << dm << QPoint(0, 0) << kWhite;
    QTest::newRow("136 top right") << dm << QPoint(538, 0) << kWhite;
    QTest::newRow("136 bottom left") << dm << QPoint(0, 135) << kWhite;
    QTest::newRow("136 bottom right") << dm << QPoint(538, 135) << kWhite;
    QTest::newRow("136 root 18 grey") << dm << QPoint(13, 15) << kGrey;
    QTest::newRow("136 minimum 3 dark red") << dm << QPoint(215, 10) << kDarkRed;
    QTest::newRow("136 root line before") << dm << QPoint(120, 10) << kBlack;
    QTest::newRow("136 lowest node 55 grey") << dm << QPoint(59, 131) << kGrey;
    QTest::newRow("136 arrow") << dm << QPoint(269, 68) << kBlack;
    QTest::newRow("136 arrow head") << dm << QPoint(288, 68) << kBlack;
    QTest::newRow("136 second heap line") << dm << QPoint(456, 39) << kDarkRed;
    QTest::newRow("136 root 44 after grey") << dm << QPoint(525, 44) << kGrey;
    QTest::newRow("136 node 3 gone") << dm << QPoint(520, 10) << kWhite;
    QTest::newRow("136 roots after unjoined to 3") << dm << QPoint(420, 10) << kWhite;

    const QString un = QStringLiteral("bitmap137.bmp");
    QTest::newRow("137 top left") << un << QPoint(0, 0) << kWhite;
    QTest::newRow("137 bottom right") << un << QPoint(290, 85) << kWhite;
    QTest::newRow("137 root 18 grey") << un << QPoint(19, 18) << kGrey;
    QTest::newRow("137 plus") << un << QPoint(82, 28) << kBlack;
    QTest::newRow("137 equals upper bar") << un << QPoint(185, 23) << kBlack;
    // Five pixels below the bar's black point: white here tells two bars from one solid block.
    QTest::newRow("137 equals gap") << un << QPoint(185, 28) << kWhite;
    QTest::newRow("137 result 37 grey") << un << QPoint(248, 78) << kGrey;
    QTest::newRow("137 result root line") << un << QPoint(248, 13) << kBlack;
}

void TestArtwork::bitmapPixels()
{
    QFETCH(QString, name);
    QFETCH(QPoint, at);
    QFETCH(QRgb, color);

    const QImage img = QImage::fromData(resource(name));
    // Stops before pixel() is asked of an image that didn't load.
    QVERIFY(!img.isNull());
    // QColor drops the alpha of a QRgb, so only red, green and blue are compared.
    QCOMPARE(QColor(img.pixel(at)), QColor(color));
}

// Icon group 128: 32 and 16 pixels at 16 colours, 32 and 48 at 256 colours,
// each a palette DIB of twice the height holding the colour bits and the
// AND mask; Qt's reader must decode them to the red-rooted tree on a
// transparent ground.
void TestArtwork::iconGroup()
{
    struct Expected {
        int size;
        int bitCount;
    };
    // The order is part of the check: the index picks the directory entry and the reader's image
    // here, and desktopIcons_data() counts on it too.
    const Expected expected[] = {{32, 4}, {16, 4}, {32, 8}, {48, 8}};

    QByteArray b = resource(QStringLiteral("vorant.ico"));
    QVERIFY(b.size() >= 6);
    QCOMPARE(u16(b, 0), quint16(0));
    QCOMPARE(u16(b, 2), quint16(1)); // icon, not cursor
    QCOMPARE(u16(b, 4), quint16(std::size(expected)));

    for (int i = 0; i < int(std::size(expected)); ++i) {
        const auto [size, bitCount] = expected[i];
        // A 6-byte header, then 16 bytes per entry: the third starts at 38.
        const qsizetype entry = 6 + 16 * i;
        QCOMPARE(int(quint8(b[entry])), size);
        QCOMPARE(int(quint8(b[entry + 1])), size);
        // One byte can't hold 256, so 256 colours are written as 0.
        QCOMPARE(int(quint8(b[entry + 2])), bitCount == 4 ? 16 : 0);
        QCOMPARE(u16(b, entry + 6), quint16(bitCount));
        const quint32 bytes = u32(b, entry + 8);
        const quint32 offset = u32(b, entry + 12);
        // Keeps the image's bytes inside the file before its header is read.
        QVERIFY(offset + bytes <= quint32(b.size()));

        // Header, palette of 4-byte colours, colour rows, mask rows. For 32 pixels at 4 bits: 40 +
        // 64 + 16 * 32 + 4 * 32 = 744.
        const quint32 expectedBytes =
            40 + (4u << bitCount) + quint32(stride(size, bitCount) * size + stride(size, 1) * size);
        QCOMPARE(bytes, expectedBytes);
        QCOMPARE(u32(b, offset), 40u);
        QCOMPARE(i32(b, offset + 4), size);
        QCOMPARE(i32(b, offset + 8), 2 * size);
        QCOMPARE(u16(b, offset + 14), quint16(bitCount));
        QCOMPARE(u32(b, offset + 16), 0u);
    }

    QBuffer buffer(&b);
    QImageReader reader(&buffer, "ico");
    QCOMPARE(reader.imageCount(), int(std::size(expected)));
    for (int i = 0; i < int(std::size(expected)); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(expected[i].size, expected[i].size));
        QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
        // The point scales with the size: (12, 2) at 16 pixels, (24, 3) at 32, (36, 4) at 48.
        // qRgb() is opaque, so this also shows the mask leaves the root visible.
        QCOMPARE(img.pixel(img.width() * 3 / 4, img.height() / 16 + 1), qRgb(255, 0, 0));
    }
}

void TestArtwork::desktopIcons_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("icoImage"); // the deepest image of the same size
    QTest::newRow("16") << 16 << 1;
    // Image 0 is 32 pixels too, but with only 16 colours.
    QTest::newRow("32") << 32 << 2;
    QTest::newRow("48") << 48 << 3;
}

// The PNGs carry the icon's own pixels, with real alpha.
void TestArtwork::desktopIcons()
{
    QFETCH(int, size);
    QFETCH(int, icoImage);

    const QString path =
        QFINDTESTDATA(QStringLiteral("../../res/icons/hicolor/%1x%1/apps/vorant.png").arg(size));
    // QFINDTESTDATA gives an empty path when the file isn't found.
    QVERIFY2(!path.isEmpty(), "PNG not found next to the sources");
    const QImage png = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(png.size(), QSize(size, size));

    QByteArray b = resource(QStringLiteral("vorant.ico"));
    QBuffer buffer(&b);
    QImageReader reader(&buffer, "ico");
    QVERIFY(reader.jumpToImage(icoImage));
    const QImage ico = reader.read().convertToFormat(QImage::Format_ARGB32);
    // Equal sizes keep the loop below inside both images.
    QCOMPARE(ico.size(), png.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb p = png.pixel(x, y), i = ico.pixel(x, y);
            // Alpha must always match, colour only where the pixel shows: 00000000 against
            // 00ffffff passes, ffff0000 against fffe0000 fails. The first mismatch ends the test.
            if (qAlpha(p) != qAlpha(i) || (qAlpha(p) != 0 && p != i))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: png %3, ico %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(p, 8, 16, QLatin1Char('0'))
                                     .arg(i, 8, 16, QLatin1Char('0'))));
        }
}

// QImage needs no GUI application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestArtwork)
#include "tst_artwork.moc"
