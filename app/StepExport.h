#pragma once

#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "app/LessonContent.h"
#include "heap/StepPictures.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Writes the pictures of an operation for slides and handouts: DIR/step-00.png
// (the first picture), step-01.png, ... (and .svg where asked; no step
// pictures when neither png nor svg is asked for), each the
// window's picture pixel for pixel, plus DIR/index.html, a self-contained
// handout (no network, no scripts, relative links): the heading, the seed, a
// legend of the picture's marks once at the top, then every step as one block
// that is never split across printed pages: its sentence, its picture and the
// block of pseudocode lines the step ran (the lines the algorithm window
// highlights for it) with the step's counts under the sentence; after the
// last step the operation's totals (an insertion's and a union's amortised
// cost too) and a link to DIR/costs.csv, the same counts as a table.
//
// The handout's pictures are copies cropped to the operation's drawing area
// (PageArea: one rectangle for every step, so nothing jumps from step to
// step), DIR/step-00-page.png ... (or .svg, in the first format asked for),
// shown at the size HandoutLayout gives, so a printed A4 page holds
// StepsPerPage steps; each block links the full pictures. With "pdf",
// DIR/handout.pdf holds the same handout as a vector PDF (HandoutPdf.h),
// which the page links, and so lists as its own.
//
// The files are handed to ExportWriter, which decides what may be written
// where: a missing DIR is created, an existing one must be empty unless
// `force`, and with force only the pictures and page of an earlier export
// (its page carries kGeneratorMark) are replaced; a failure leaves nothing of
// the run behind. Needs a QGuiApplication (fonts), no window.

struct PageOptions {
    // Any of "png", "svg" (the step pictures), "pdf" (handout.pdf) and
    // "html" (DIR/player.html, PlayerPage.h, which the page links).
    QStringList formats{QStringLiteral("png")};
    double scale = 1;                            // PNG pixels per picture pixel
    QSize interior;                              // the picture's size (the frame's interior)
    std::optional<unsigned> seed;                // shown on the page when known
    bool force = false;
};

// The frame interior of the main window as its template lays it out: the
// size of every picture. Needs the application object (the dialog font).
QSize FrameInterior();

// The handout's print geometry, in CSS pixels (96 to the inch). The page's
// style sheet and the PDF are laid out from these numbers; the tests measure
// with them what a printed A4 page holds.
namespace Handout {
inline constexpr int PageMarginMm = 12;
// The text area of an A4 page, upright; a landscape page swaps them.
inline constexpr double PrintableWidth = (210 - 2 * PageMarginMm) / 25.4 * 96;
inline constexpr double PrintableHeight = (297 - 2 * PageMarginMm) / 25.4 * 96;
// White kept around the operation's drawing area, in the picture's logical pixels.
inline constexpr int CropMargin = 6;
// The pseudocode block's narrowest column beside a picture: a picture that
// leaves less takes a row of its own, the block below it.
inline constexpr int MinCodeColumn = 230;
inline constexpr int ColumnGap = 12;
// The sentence's text, the block's monospace text, the space after a step.
inline constexpr int TextPixels = 12;
inline constexpr int TextLine = 15;
inline constexpr int CaptionGap = 3;
inline constexpr int CodePixels = 11;
inline constexpr int CodeLine = 13;
inline constexpr int CodePadding = 2;
inline constexpr int StepGap = 10;
// The legend's text; its swatches are shown at the pictures' scale, their
// pixels painted at SwatchResolution times that (sharp in print).
inline constexpr int LegendPixels = 10;
inline constexpr int LegendLine = 12;
inline constexpr double SwatchResolution = 2;
// The PDF's page number, in the page's last PageNumberSpace pixels.
inline constexpr int PageNumberPixels = 9;
inline constexpr int PageNumberSpace = 18;
} // namespace Handout

// How the handout shows the pictures of an operation whose drawing area is
// `area` logical pixels. Every picture of the page is shown at one scale
// (CSS pixels per logical pixel) at which a key's text is at least as tall as
// the body text (Handout::TextPixels), whatever scale the picture files have:
//  - beside the pseudocode block, at exactly that scale, when the picture
//    leaves the block Handout::MinCodeColumn pixels of the page's width;
//  - else `wide`: on a row of its own across the page's whole text width,
//    the block below it, on an upright page when the keys there are still
//    as tall as the body text, else on a landscape page.
struct HandoutGeometry {
    bool landscape = false;
    bool wide = false;
    double scale = 1; // CSS pixels per logical pixel of the picture
    QSize picture;    // the picture's CSS size, its 1-pixel border outside it
    double textWidth = Handout::PrintableWidth;
    double textHeight = Handout::PrintableHeight;
    // The width left to the block beside the picture, or under it.
    double CodeWidth() const
    {
        return wide ? textWidth : textWidth - (picture.width() + 2) - Handout::ColumnGap;
    }
};
HandoutGeometry HandoutLayout(QSize area);

// The steps a printed page of the handout holds at least, the first page
// (under the heading and the legend) one fewer: three beside the block,
// one on a row of its own (every step's block is never split).
int StepsPerPage(const HandoutGeometry& geometry);

// The part of every picture of `pictures` that the handout shows, in the
// pictures' logical pixels: the operation's drawing area (its bounds) with
// Handout::CropMargin around it, inside the interior; the whole interior
// when every picture is blank.
QRect PageArea(const OperationPictures& pictures, QSize interior);

// The size in CSS pixels at which the handout shows a picture of `area`'s
// size: HandoutLayout(area).picture.
QSize PagePictureSize(QSize area);

// The block of pseudocode the handout shows beside step `index`: the lines
// the algorithm window highlights for that step, each marked when lines of
// the listing are left out before it; empty when the operation has no
// listing or was refused.
struct BlockLine {
    QString text;          // as Pseudocode::Lines gives it, indented
    bool afterGap = false; // the listing's lines before it are left out
};
std::vector<BlockLine> PageBlock(const OperationPictures& pictures, int index);

// Why `dir` cannot take an export now (exit code 2), or an empty outcome.
ExportOutcome CheckExportDir(const QString& dir, bool force);

// Writes `pictures` into `dir` as described above.
ExportOutcome WriteStepPictures(const OperationPictures& pictures, const QString& dir,
                                const PageOptions& options);

// A lesson's handout page, DIR/index.html of `vorant --export DIR --lesson`:
// the lesson's title, the seed, the links to handout.pdf ("pdf") and
// player.html ("html") when asked for, the legend once, then every scene in
// order: its heading, note and operation's heading kept with its first
// step, its steps as WriteStepPictures's page shows them (the pictures in
// the scene's folder, scene-NN/, the first of png and svg asked for; none
// without either), each laid out by HandoutLayout of the scene's own area
// (a scene that needs a landscape page gets one), the result and totals,
// and a link to the folder's page, scene-NN/index.html. A still scene shows
// its heap's picture and sentence, no counts and no pseudocode.
QByteArray LessonPageHtml(const LessonContent& lesson, const PageOptions& options);

// The formats of the step pictures among `formats` (png, svg), in their order.
QStringList PictureFormats(const QStringList& formats);

// The command line's export: seeds the random source (options.seed, else the
// clock), builds the start heap as the window does (a random heap of
// options.count nodes, or the heap of options.keys), runs the job's operation
// to its end and writes it at FrameInterior() size.
ExportOutcome RunExport(const LaunchOptions& options);

// The costs of the operation's pictures, DIR/costs.csv beside them (UTF-8,
// LF): the header "step,comparisons,links,trees", one row per picture
// (step 0 the first; its trees counted after it, both root lists), then
// "total,C,L," with the sums of comparisons and links (no trees).
QByteArray CostsCsv(const OperationPictures& pictures);
// The comparisons and links of all the pictures, and the trees after the last.
StepCounts CostTotals(const OperationPictures& pictures);
// What one step cost, as the handout shows it beside the picture:
// "Сравнений ключей: 1, связываний: 1, деревьев: 4".
QString CountsText(const StepCounts& counts);
// An image as a PNG file's bytes; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image);
// The handout's totals after the last step; for an insertion and a union a
// second line, the amortised cost (an operation that was refused has none).
QStringList TotalsText(const OperationPictures& pictures);

// The file name of step `index`'s picture: "step-07.png".
QString StepFileName(int index, const QString& format);
// The file name of the handout's cropped copy of it: "step-07-page.png".
QString PageFileName(int index, const QString& format);
