#pragma once

#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "heap/StepPictures.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// Writes the pictures of an operation for slides and handouts: DIR/step-00.png
// (the first picture), step-01.png, ... (and .svg where asked), plus
// DIR/index.html, a self-contained page (no network, no scripts, relative
// links) with the heading, the seed, and every picture with its step sentence
// beneath, which prints one picture per block.
//
// The files are handed to ExportWriter, which decides what may be written
// where: a missing DIR is created, an existing one must be empty unless
// `force`, and with force only the pictures and page of an earlier export
// (its page carries kGeneratorMark) are replaced; a failure leaves nothing of
// the run behind. Needs a QGuiApplication (fonts), no window.

struct PageOptions {
    QStringList formats{QStringLiteral("png")}; // "png" and/or "svg"
    double scale = 1;                            // PNG pixels per picture pixel
    QSize interior;                              // the picture's size (the frame's interior)
    std::optional<unsigned> seed;                // shown on the page when known
    bool force = false;
};

// The frame interior of the main window as its template lays it out: the
// size of every picture. Needs the application object (the dialog font).
QSize FrameInterior();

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

// The file name of step `index`'s picture: "step-07.png".
QString StepFileName(int index, const QString& format);
