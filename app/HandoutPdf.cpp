/*
 * Lays out the handout of one operation, or of a whole lesson, and paints it onto a paged device
 * or into the bytes of a PDF. The work has two passes: builder functions measure their text and
 * return Piece objects, each a height and a paint closure, and then the pieces are dealt out to
 * pages by height and their closures run from top to bottom. Measuring uses the same painter that
 * later draws, so it must be begun and scaled to CSS pixels before the first piece is built. Page
 * breaks rest on the measured heights, so a closure has to use the same fonts, widths and gaps as
 * the sum that gave its height. An operation keeps one orientation throughout and goes through
 * Paginate; a lesson may turn the page between scenes and goes through PaginateSheets.
 */
#include "HandoutPdf.h"

#include "app/StepExport.h"
#include "app/WindowMenu.h"
#include "heap/Legend.h"
#include "heap/PictureSvg.h"
#include "res/Resources.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <vector>

namespace
{

using namespace Handout;

// Shared by TextHeight and DrawText, so that text wraps when drawn exactly where it wrapped when
// measured.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
const QColor kBlockBackground(0xff, 0xf5, 0xb8);

// Sizes are in pixels, not points: the painter is scaled to CSS pixels, and a point size would be
// converted by the device's resolution and then scaled a second time.
QFont PixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A part of the handout that is never split across pages: its height in
// CSS pixels at the page's width, and how it paints itself at a height.
struct Piece {
    // Includes the blank space the piece wants below itself; the page loops add nothing between
    // pieces.
    double height = 0;
    // Runs after the builder has returned, so the closures capture what they need by value. `top`
    // is the piece's upper edge on the current page.
    std::function<void(QPainter&, double top)> paint;
    // LessonPieces sets it and PaginateSheets reads it; Paginate ignores both this flag and
    // withNext.
    bool landscape = false; // on a landscape page (a lesson's pages may differ)
    bool withNext = false;  // on the page of the piece after it
};

// Wrapped text in the painter's coordinates (CSS pixels).
double TextHeight(QPainter& painter, const QFont& font, double width, const QString& text)
{
    // The font stays set on the painter after the call. That does no harm to drawing, because
    // DrawText sets its own font and pen each time.
    painter.setFont(font);
    // The width decides the wrapping; the height of 1e6 is just room enough that the box doesn't
    // limit the text.
    return painter.boundingRect(QRectF(0, 0, width, 1e6), kTextFlags, text).height();
}

void DrawText(QPainter& painter, const QFont& font, const QRectF& rect, const QString& text)
{
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, kTextFlags, text);
}

// A picture of `area`, its top left at `at`, at `scale` CSS pixels per
// logical pixel: the layout's shapes, clipped to the area.
void DrawPicture(QPainter& painter, const PictureLayout& layout, const QRect& area, QPointF at,
                 double scale)
{
    painter.save();
    // Together the three transforms map a layout point p to at + (p - area.topLeft()) * scale.
    // With an area starting at (10, 20) and a scale of 0.5, the point (30, 40) lands 10 right of
    // and 10 below `at`.
    painter.translate(at);
    painter.scale(scale, scale);
    painter.translate(-area.topLeft());
    // Set after the transforms, so the clip is given in the layout's own logical pixels.
    painter.setClipRect(area);
    PaintPictureShapes(painter, layout, area);
    painter.restore();
}

// The step's picture with its 1-pixel border outside it.
void DrawFramedPicture(QPainter& painter, const PictureLayout& layout, const QRect& area,
                       const HandoutGeometry& geometry, QPointF at)
{
    const QSizeF size(geometry.picture);
    // The smaller of the two ratios keeps the whole area inside the frame without distorting it.
    // The offset of (1, 1) leaves room for the border on the top and left.
    DrawPicture(painter, layout, area, at + QPointF(1, 1),
                std::min(size.width() / area.width(), size.height() / area.height()));
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen is centred on its path, hence the half pixels. For a 300 by 200 picture the
    // path is 301 by 201 from (0.5, 0.5), so the ink covers 302 by 202; Step adds the same 2
    // pixels to the picture's size.
    painter.drawRect(QRectF(at + QPointF(0.5, 0.5), size + QSizeF(1, 1)));
    painter.restore();
}

// The heading, the seed and the legend of the marks the pictures show.
Piece Heading(QPainter& painter, const QString& heading, const HandoutPdfOptions& options,
              const HandoutGeometry& geometry)
{
    const double width = geometry.textWidth;
    const QFont title = PixelFont("Liberation Sans", 18, true);
    const QFont text = PixelFont("Liberation Sans", TextPixels);
    const QFont legendTitle = PixelFont("Liberation Sans", LegendPixels, true);
    const QFont legend = PixelFont("Liberation Sans", LegendPixels);
    const QString seed =
        options.seed ? WindowMenu::Text(Res::IDM_SEED).arg(*options.seed) : QString();
    const QString legendHeading = QCoreApplication::translate("Export", "Обозначения");

    struct Row {
        double height;
        std::vector<std::pair<Legend::Entry, double>> entries; // and their text's height
    };
    // Two columns with 12 pixels between them. At a width of 700 each is 344 wide, and the second
    // runs from 356 to 700.
    const double column = (width - 12) / 2;
    std::vector<Legend::Entry> entries = Legend::Entries(1);
    // Filtered before the entries are paired, so a mark left out of the pictures leaves no hole in
    // the table.
    std::erase_if(entries,
                  [](const Legend::Entry& e) { return !Legend::InExportedPictures(e.mark); });
    std::vector<Row> rows;
    // Two entries to a row, and an odd last one alone: five entries give rows of 2, 2 and 1.
    for (std::size_t i = 0; i < entries.size(); i += 2) {
        Row row{0, {}};
        for (std::size_t j = i; j < std::min(i + 2, entries.size()); ++j) {
            // Swatches use the scale of the pictures, so a mark in the legend is the size it has
            // in the steps.
            const QSizeF swatch = QSizeF(Legend::SwatchArea(entries[j].layout)) * geometry.scale;
            const double h =
                TextHeight(painter, legend, column - swatch.width() - 6, entries[j].text);
            // The row is as tall as its tallest swatch or text; the closure centres the others in
            // that height.
            row.height = std::max({row.height, swatch.height(), h});
            row.entries.emplace_back(entries[j], h);
        }
        rows.push_back(row);
    }
    const double titleHeight = TextHeight(painter, title, width, heading);
    // Zero without a seed, so that neither the line nor its 6-pixel gap takes room.
    const double seedHeight = seed.isEmpty() ? 0 : TextHeight(painter, text, width, seed) + 6;
    const double legendHeadingHeight = TextHeight(painter, legendTitle, width, legendHeading);
    // The gaps 4, 2 and 3 are added again in the closure as it moves y down. Change them in both
    // places, or the following piece will overlap this one or drift away from it.
    double height = titleHeight + 4 + seedHeight + legendHeadingHeight + 2;
    for (const Row& row : rows)
        height += row.height + 3;
    // Space between the legend and whatever comes next; the closure draws nothing there.
    height += 10;

    Piece piece;
    piece.height = height;
    // Copies the rows with their layouts, since `entries` and `rows` are gone by the time the page
    // is painted. The painter used for measuring is not captured; the closure draws on the one it
    // is given.
    piece.paint = [=](QPainter& p, double top) {
        double y = top;
        DrawText(p, title, QRectF(0, y, width, titleHeight), heading);
        y += titleHeight + 4;
        if (!seed.isEmpty()) {
            DrawText(p, text, QRectF(0, y, width, seedHeight), seed);
            y += seedHeight;
        }
        DrawText(p, legendTitle, QRectF(0, y, width, legendHeadingHeight), legendHeading);
        y += legendHeadingHeight + 2;
        for (const Row& row : rows) {
            for (std::size_t j = 0; j < row.entries.size(); ++j) {
                const auto& [entry, textHeight] = row.entries[j];
                const double x = j * (column + 12);
                const QSize area = Legend::SwatchArea(entry.layout);
                const QSizeF swatch = QSizeF(area) * geometry.scale;
                DrawPicture(p, entry.layout, QRect(QPoint(), area),
                            QPointF(x, y + (row.height - swatch.height()) / 2), geometry.scale);
                DrawText(p, legend,
                         QRectF(x + swatch.width() + 6, y + (row.height - textHeight) / 2,
                                column - swatch.width() - 6, textHeight),
                         entry.text);
            }
            y += row.height + 3;
        }
    };
    return piece;
}

// The pseudocode block: its lines at their indent (a wrapped line keeps it),
// a dashed rule over a line after left-out lines.
Piece CodeBlock(QPainter& painter, const std::vector<BlockLine>& block, double width)
{
    const QFont code = PixelFont("Liberation Mono", CodePixels);
    // Must come before the metrics are read: the painter's fontMetrics are those of its current
    // font on its device.
    painter.setFont(code);
    const double blank = painter.fontMetrics().horizontalAdvance(u' ');
    struct Line {
        QString text;
        double indent, height;
        bool afterGap;
    };
    std::vector<Line> lines;
    double height = 2 * CodePadding;
    for (const BlockLine& line : block) {
        qsizetype blanks = 0;
        // Leading spaces are turned into an offset and removed from the text, so every wrapped
        // part of the line starts at the same indent.
        while (blanks < line.text.size() && line.text[blanks] == u' ')
            ++blanks;
        const double indent = blanks * blank;
        const QString text = line.text.mid(blanks);
        // The width less 8 leaves 4 pixels on each side, and the indent comes off as well, as in
        // the rectangle drawn below. CodeLine is the least height, so a blank line still takes its
        // place.
        const double lineHeight =
            std::max(double(CodeLine), TextHeight(painter, code, width - 8 - indent, text));
        lines.push_back({text, indent, lineHeight, line.afterGap});
        // The extra pixel is the row in which the dashed rule is drawn.
        height += lineHeight + (line.afterGap ? 1 : 0);
    }
    Piece piece;
    // An empty block takes no height at all, not even its padding, and the closure returns before
    // it fills any background.
    piece.height = block.empty() ? 0 : height;
    piece.paint = [=](QPainter& p, double top) {
        if (lines.empty())
            return;
        p.fillRect(QRectF(0, top, width, height), kBlockBackground);
        double y = top + CodePadding;
        for (const Line& line : lines) {
            if (line.afterGap) {
                p.save();
                p.setPen(QPen(QColor(0x77, 0x77, 0x77), 1, Qt::DashLine));
                // Half a pixel down, so that the 1-pixel line fills exactly the row counted for
                // it.
                p.drawLine(QPointF(4, y + 0.5), QPointF(width - 4, y + 0.5));
                p.restore();
                y += 1;
            }
            DrawText(p, code, QRectF(4 + line.indent, y, width - 8 - line.indent, line.height),
                     line.text);
            y += line.height;
        }
    };
    return piece;
}

// One step: its sentence, its picture, its counts and its block.
Piece Step(QPainter& painter, const OperationPictures& pictures, int index, const QRect& area,
           const HandoutGeometry& geometry, bool counted = true)
{
    const StepPicture& step = pictures.steps[std::size_t(index)];
    const QFont text = PixelFont("Liberation Sans", TextPixels);
    const double width = geometry.textWidth;
    const double code = geometry.CodeWidth();
    // The gap is part of the caption's height. DrawText aligns to the top, so the surplus stays
    // blank under the sentence.
    const double caption = TextHeight(painter, text, width, step.sentence) + CaptionGap;
    // An empty string stands for "no counts": for a refused operation, and for a lesson's still
    // scene, which passes counted as false.
    const QString counts = pictures.Refused() || !counted ? QString() : CountsText(step.counts);
    const double countsHeight =
        counts.isEmpty() ? 0 : TextHeight(painter, text, code, counts) + CaptionGap;
    // Measured at the width of the code column. An uncounted step gets an empty block, so its
    // height is the caption, the picture and the gap below.
    const Piece block =
        CodeBlock(painter, counted ? PageBlock(pictures, index) : std::vector<BlockLine>(), code);
    // The 2 pixels are the border that DrawFramedPicture draws around the picture.
    const double picture = geometry.picture.height() + 2;
    const double besides = countsHeight + block.height;
    // Beside the picture, or under it when the picture takes the width.
    const double body = geometry.wide ? picture + CaptionGap + besides : std::max(picture, besides);
    // The counts and the code share one origin: right of the framed picture when they stand beside
    // it, or at the left edge and below the picture in the wide layout.
    const double codeX = geometry.wide ? 0 : geometry.picture.width() + 2 + ColumnGap;
    const double codeTop = geometry.wide ? picture + CaptionGap : 0;

    Piece piece;
    piece.height = caption + body + StepGap;
    // The layout and the sentence are copied by name, because `step` is a reference into the
    // caller's pictures.
    piece.paint = [=, layout = step.layout, sentence = step.sentence](QPainter& p, double top) {
        DrawText(p, text, QRectF(0, top, width, caption), sentence);
        const double y = top + caption;
        DrawFramedPicture(p, layout, area, geometry, QPointF(0, y));
        if (!counts.isEmpty())
            DrawText(p, text, QRectF(codeX, y + codeTop, code, countsHeight), counts);
        p.save();
        // CodeBlock draws from x = 0, so the painter is moved to the column; the save and restore
        // around it keep the shift from the next piece.
        p.translate(codeX, y + codeTop + countsHeight);
        block.paint(p, 0);
        p.restore();
    };
    return piece;
}

// The end: the result and the totals.
Piece Ending(QPainter& painter, const OperationPictures& pictures, const HandoutGeometry& geometry)
{
    const QFont text = PixelFont("Liberation Sans", TextPixels);
    QStringList lines;
    // Either line may be missing: an empty result is skipped, and a refused operation has no
    // totals. With neither, the piece has height 0 and paints nothing.
    if (!pictures.result.isEmpty())
        lines << pictures.result;
    if (!pictures.Refused())
        lines << TotalsText(pictures);
    std::vector<double> heights;
    double height = 0;
    for (const QString& line : lines) {
        heights.push_back(TextHeight(painter, text, geometry.textWidth, line));
        height += heights.back() + 6;
    }
    Piece piece;
    piece.height = height;
    // `top` is the closure's own copy, so moving it down here doesn't affect the page loop, which
    // adds the piece's height itself.
    piece.paint = [=](QPainter& p, double top) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            DrawText(p, text, QRectF(0, top, geometry.textWidth, heights[std::size_t(i)]),
                     lines[i]);
            top += heights[std::size_t(i)] + 6;
        }
    };
    return piece;
}

// Which pieces go on which page: a piece that does not fit the rest of a
// page starts the next one (a page's first piece stays, however tall).
std::vector<std::vector<std::size_t>> Paginate(const std::vector<Piece>& pieces, double pageHeight)
{
    // Starts with one empty page, so that back() is valid from the first piece on.
    std::vector<std::vector<std::size_t>> pages(1);
    double used = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The check for an empty page keeps an oversized piece from leaving a blank page before
        // it. With 100 to fill, pieces of 60, 50 and 40 give the pages {60} and {50, 40}.
        if (!pages.back().empty() && used + pieces[i].height > pageHeight) {
            pages.emplace_back();
            used = 0;
        }
        pages.back().push_back(i);
        used += pieces[i].height;
    }
    return pages;
}

// A lesson's scene above its steps: its heading, its note and the heading
// of its operation (none for a still scene).
Piece SceneHead(QPainter& painter, const LessonContent::Scene& scene, double width)
{
    const QFont title = PixelFont("Liberation Sans", 15, true);
    QFont note = PixelFont("Liberation Sans", TextPixels);
    note.setItalic(true);
    const QFont text = PixelFont("Liberation Sans", TextPixels);
    struct Line {
        QFont font;
        QString text;
        double height;
    };
    // Heights start at 0 and are filled in by the measuring loop below, which must run before the
    // closure copies the lines.
    std::vector<Line> lines{{title, scene.heading, 0}};
    for (const QString& line : scene.note)
        lines.push_back({note, line, 0});
    // A still scene has no operation, so only its heading and note are shown.
    if (!scene.still)
        lines.push_back({text, scene.pictures->heading, 0});
    double height = 14; // the space above, as the page's h2 has
    for (Line& line : lines) {
        line.height = TextHeight(painter, line.font, width, line.text) + 4;
        height += line.height;
    }
    Piece piece;
    piece.height = height;
    // Keeps the scene's heading from being left at the foot of a page with its first step on the
    // next one.
    piece.withNext = true;
    piece.paint = [=](QPainter& p, double top) {
        double y = top + 14;
        for (const Line& line : lines) {
            DrawText(p, line.font, QRectF(0, y, width, line.height), line.text);
            y += line.height;
        }
    };
    return piece;
}

// Which pieces go on which page: a piece starts a new page when it does not
// fit the rest of the page (with the piece it goes with), or when it needs
// the other orientation; a page's first piece stays, however tall.
struct Sheet {
    bool landscape = false;
    std::vector<std::size_t> pieces;
};
std::vector<Sheet> PaginateSheets(const std::vector<Piece>& pieces)
{
    std::vector<Sheet> sheets;
    double used = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        // Turning the sheet swaps its sides, so a landscape page is PrintableWidth high. The strip
        // for the page number is not available to pieces.
        const double room = (piece.landscape ? PrintableWidth : PrintableHeight) - PageNumberSpace;
        // Looks one piece ahead. With a room of 1000 and 700 used, a head of 50 would fit alone,
        // but with its step of 300 it needs 1050 in all, so both go to the next page.
        const double needs =
            piece.height + (piece.withNext && i + 1 < pieces.size() ? pieces[i + 1].height : 0);
        // The test for no sheets comes first because back() may not be called on an empty vector.
        // A change of orientation starts a new sheet even when there is room left.
        if (sheets.empty() || sheets.back().landscape != piece.landscape ||
            (!sheets.back().pieces.empty() && used + needs > room)) {
            sheets.push_back({piece.landscape, {}});
            used = 0;
        }
        sheets.back().pieces.push_back(i);
        // Adds only the piece's own height: the one after it is counted when its turn comes.
        used += piece.height;
    }
    return sheets;
}

// The margins are equal on all four sides, so landscape has the printable sides of portrait
// swapped, which PaginateSheets and the page-number code rely on.
QPageLayout A4(bool landscape)
{
    return QPageLayout(
        QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm), QPageLayout::Millimeter);
}

// The pieces of a lesson: its title, the seed and the legend, then each
// scene's head, steps and end, each scene on pages of its own orientation.
std::vector<Piece> LessonPieces(QPainter& painter, const LessonContent& lesson,
                                const HandoutPdfOptions& options)
{
    std::vector<Piece> pieces;
    for (std::size_t s = 0; s < lesson.scenes.size(); ++s) {
        const LessonContent::Scene& scene = lesson.scenes[s];
        const OperationPictures& pictures = *scene.pictures;
        // Worked out for each scene, so the scale, text width and orientation can differ from one
        // scene to the next.
        const QRect area = PageArea(pictures, options.interior);
        const HandoutGeometry geometry = HandoutLayout(area.size());
        std::vector<Piece> own;
        // The title and legend are measured with the first scene's geometry and take its
        // orientation, so they open the page on which that scene begins.
        if (s == 0)
            own.push_back(Heading(painter, lesson.title, options, geometry));
        own.push_back(SceneHead(painter, scene, geometry.textWidth));
        for (int i = 0; i < int(pictures.steps.size()); ++i)
            own.push_back(Step(painter, pictures, i, area, geometry, !scene.still));
        if (!scene.still)
            own.push_back(Ending(painter, pictures, geometry));
        // One orientation is stamped on every piece of the scene, so its steps are never parted by
        // a turn of the page.
        for (Piece& piece : own) {
            piece.landscape = geometry.landscape;
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

} // namespace

void SetHandoutPage(QPagedPaintDevice& device, const OperationPictures& pictures, QSize interior)
{
    // The same calculation as in PaintHandout. Both need the same pictures and interior, or the
    // page may be turned one way and the pieces laid out for the other.
    const HandoutGeometry geometry = HandoutLayout(PageArea(pictures, interior).size());
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4),
                    geometry.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                    QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                    QPageLayout::Millimeter));
}

bool PaintHandout(QPagedPaintDevice& device, const OperationPictures& pictures,
                  const HandoutPdfOptions& options)
{
    // Checked before the painter begins, so nothing has been drawn on the device when there is
    // nothing to print.
    if (pictures.steps.empty())
        return false;
    const QRect area = PageArea(pictures, options.interior);
    const HandoutGeometry geometry = HandoutLayout(area.size());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // CSS pixels across the page's text width, whatever the device's resolution.
    const double unit = device.width() / geometry.textWidth;
    // Has to come before the pieces are built, because they measure text in the painter's
    // coordinates. If the device is 7000 units wide and the text 700, the unit is 10 and the
    // 18-pixel title is set at 180 units.
    painter.scale(unit, unit);
    // Taken from the device and not from the A4 constants, so a printer with another page gets
    // page breaks that suit its own height.
    const double pageHeight = device.height() / unit;

    std::vector<Piece> pieces;
    pieces.push_back(Heading(painter, pictures.heading, options, geometry));
    for (int i = 0; i < int(pictures.steps.size()); ++i)
        pieces.push_back(Step(painter, pictures, i, area, geometry));
    pieces.push_back(Ending(painter, pictures, geometry));
    // All pages are settled before the first is painted, since each foot shows the total number.
    const std::vector<std::vector<std::size_t>> pages =
        Paginate(pieces, pageHeight - PageNumberSpace);

    const QFont number = PixelFont("Liberation Sans", PageNumberPixels);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Beginning the painter has already opened the first page; asking for a new one there
        // would leave a blank sheet in front.
        if (page > 0 && !device.newPage())
            return false;
        double top = 0;
        for (std::size_t i : pages[page]) {
            pieces[i].paint(painter, top);
            top += pieces[i].height;
        }
        // Set anew on every page, because the pieces leave their own font and pen on the painter.
        painter.setFont(number);
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, pageHeight - PageNumberSpace, geometry.textWidth, PageNumberSpace),
            Qt::AlignHCenter | Qt::AlignBottom,
            QCoreApplication::translate("Export", "Страница %1 из %2")
                .arg(page + 1)
                .arg(pages.size()));
    }
    return painter.end();
}

QByteArray HandoutPdf(const OperationPictures& pictures, const HandoutPdfOptions& options)
{
    // The inner scope destroys the writer, then the buffer, before the bytes are returned.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(pictures.heading);
        writer.setCreator(QStringLiteral("vorant"));
        // The layout must be set before painting starts, since the first page takes the one in
        // force when the painter begins.
        SetHandoutPage(writer, pictures, options.interior);
        // A failed painting gives an empty array, not the part of the PDF written so far.
        if (!PaintHandout(writer, pictures, options))
            return {};
    }
    return bytes;
}

bool PaintLessonHandout(QPdfWriter& device, const LessonContent& lesson,
                        const HandoutPdfOptions& options)
{
    // Also guards the call to front() below.
    if (lesson.scenes.empty())
        return false;
    const bool firstLandscape =
        HandoutLayout(PageArea(*lesson.scenes.front().pictures, options.interior).size()).landscape;
    // Set before the painter begins, so the first page already has its orientation. That is why
    // LessonHandoutPdf doesn't set the page itself.
    device.setPageLayout(A4(firstLandscape));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // CSS pixels across the text width: the same unit on either orientation.
    const double unit = device.width() / (firstLandscape ? PrintableHeight : PrintableWidth);
    painter.scale(unit, unit);
    // The painter is used here for measuring only; nothing is drawn until the loop over the
    // sheets.
    const std::vector<Piece> pieces = LessonPieces(painter, lesson, options);
    const std::vector<Sheet> sheets = PaginateSheets(pieces);

    const QFont number = PixelFont("Liberation Sans", PageNumberPixels);
    for (std::size_t page = 0; page < sheets.size(); ++page) {
        const Sheet& sheet = sheets[page];
        if (page > 0) {
            // A new orientation takes effect with the next page.
            if (sheet.landscape != sheets[page - 1].landscape)
                device.setPageLayout(A4(sheet.landscape));
            if (!device.newPage())
                return false;
            // scale() multiplies the current transform, so without the reset the unit would be
            // applied again on each page. The unit itself stays as it was for the first page.
            painter.resetTransform();
            painter.scale(unit, unit);
        }
        double top = 0;
        for (std::size_t i : sheet.pieces) {
            pieces[i].paint(painter, top);
            top += pieces[i].height;
        }
        // The printable sides are swapped for landscape, so that the number is centred at the foot
        // of the page as it is turned now.
        const double width = sheet.landscape ? PrintableHeight : PrintableWidth;
        const double height = sheet.landscape ? PrintableWidth : PrintableHeight;
        painter.setFont(number);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, height - PageNumberSpace, width, PageNumberSpace),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QCoreApplication::translate("Export", "Страница %1 из %2")
                             .arg(page + 1)
                             .arg(sheets.size()));
    }
    return painter.end();
}

QByteArray LessonHandoutPdf(const LessonContent& lesson, const HandoutPdfOptions& options)
{
    QByteArray bytes;
    {
        // As in HandoutPdf, the writer and the buffer are gone before the bytes are returned, and
        // a failure gives an empty array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(lesson.title);
        writer.setCreator(QStringLiteral("vorant"));
        if (!PaintLessonHandout(writer, lesson, options))
            return {};
    }
    return bytes;
}
