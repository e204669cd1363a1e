#pragma once

#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "heap/StepPictures.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Writes the pictures of an operation for slides and handouts: DIR/step-00.png
// (the first picture), step-01.png, ... (and .svg where asked), each the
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
// drawn at the size PagePictureSize gives, so a printed A4 page holds
// Handout::StepsPerPage steps; each block links the full pictures.
//
// The files are handed to ExportWriter, which decides what may be written
// where: a missing DIR is created, an existing one must be empty unless
// `force`, and with force only the pictures and page of an earlier export
// (its page carries kGeneratorMark) are replaced; a failure leaves nothing of
// the run behind. Needs a QGuiApplication (fonts), no window.

struct PageOptions {
    // "png" and/or "svg"; "html" adds DIR/player.html (PlayerPage.h), which
    // the page links, and alone gives PNG pictures.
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
// style sheet is written from these numbers; a test checks with them that
// every step's block fits a quarter of the printable A4 height.
namespace Handout {
inline constexpr int PageMarginMm = 12;
inline constexpr double PrintableWidth = (210 - 2 * PageMarginMm) / 25.4 * 96;
inline constexpr double PrintableHeight = (297 - 2 * PageMarginMm) / 25.4 * 96;
inline constexpr int StepsPerPage = 4;
// White kept around the operation's drawing area, in the picture's logical pixels.
inline constexpr int CropMargin = 6;
// The box a handout picture is fitted into (never enlarged), its 1-pixel
// border outside it; the pseudocode block takes the rest of the width.
inline constexpr int PictureWidth = 380;
inline constexpr int PictureHeight = 150;
inline constexpr int ColumnGap = 12;
// The sentence's text, the block's monospace text, the space after a step.
inline constexpr int TextPixels = 12;
inline constexpr int TextLine = 15;
inline constexpr int CaptionGap = 3;
inline constexpr int CodePixels = 9;
inline constexpr int CodeLine = 11;
inline constexpr int CodePadding = 2;
inline constexpr int StepGap = 10;
// The legend's text and swatches (painted at twice their size, for print).
inline constexpr int LegendPixels = 10;
inline constexpr int LegendLine = 12;
inline constexpr double SwatchSize = 0.4;
} // namespace Handout

// The part of every picture of `pictures` that the handout shows, in the
// pictures' logical pixels: the operation's drawing area (its bounds) with
// Handout::CropMargin around it, inside the interior; the whole interior
// when every picture is blank.
QRect PageArea(const OperationPictures& pictures, QSize interior);

// The size in CSS pixels at which the handout shows a picture of `area`'s
// size: fitted into Handout::PictureWidth x PictureHeight, never enlarged.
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
// "Сравнений ключей: 1, связываний: 1, деревьев: 4": what one step cost, as
// the handout shows it under the step's sentence.
QString StepCountsLine(const StepCounts& counts);
// The comparisons and links of all the pictures, and the trees after the last.
StepCounts CostTotals(const OperationPictures& pictures);

// The file name of step `index`'s picture: "step-07.png".
QString StepFileName(int index, const QString& format);
// The file name of the handout's cropped copy of it: "step-07-page.png".
QString PageFileName(int index, const QString& format);
