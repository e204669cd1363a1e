#pragma once

#include "app/LessonContent.h"
#include "heap/StepPictures.h"

#include <QByteArray>
#include <QSize>

#include <optional>

class QPagedPaintDevice;
class QPdfWriter;

// The handout of an operation on paper: the same content as the export's
// index.html (StepExport.h), laid out by the same geometry (HandoutLayout),
// for a PDF file (handout.pdf, "Сохранить как PDF…") and for a printer
// ("Печать…").
//
// Each page is A4 with 12 mm margins, upright or landscape as the page's
// pictures need (HandoutLayout). The first page starts with the operation's
// heading (its name and heap), the seed when known and the legend of the
// picture's marks; then every step as one block never split across pages:
// its sentence, its picture and, beside the picture or under it, the step's
// counts and the block of pseudocode it ran (wrapped lines keep their
// indent, a dashed rule where lines of the listing are left out); after the
// last step the result and the totals. Every page carries its number,
// "Страница 2 из 5", at its foot.
//
// Everything is drawn as vectors: a picture's boxes and lines as shapes, its
// keys as text in the key font at the page's scale (at least as tall as the
// body text), the legend's swatches from their layouts, so nothing in the
// PDF is an image and every key is text a PDF reader can find and copy.
struct HandoutPdfOptions {
    QSize interior;               // the pictures' size (the frame's interior)
    std::optional<unsigned> seed; // shown under the heading when known
};

// Sets `device`'s page to what the handout of `pictures` needs: A4, upright
// or landscape, 12 mm margins. Before PaintHandout, and before a print dialog
// so that it offers that page.
void SetHandoutPage(QPagedPaintDevice& device, const OperationPictures& pictures, QSize interior);

// Paints the handout onto `device` (a QPdfWriter or a QPrinter), fitted to
// its page's width whatever page the device has; false when the device
// cannot be painted on.
bool PaintHandout(QPagedPaintDevice& device, const OperationPictures& pictures,
                  const HandoutPdfOptions& options);

// The handout as the bytes of a PDF file; empty when it cannot be made.
QByteArray HandoutPdf(const OperationPictures& pictures, const HandoutPdfOptions& options);

// The handout of a whole lesson, `vorant --export DIR --lesson FILE --format
// pdf`: its title, the seed and the legend on the first page, then every
// scene in order, its heading, note and operation's heading above its
// steps (kept on the page of its first step), each step painted as the
// operation's handout paints it, laid out by the scene's own geometry, and
// after an operation's last step its result and totals. A scene whose
// pictures need the other orientation starts a page of that orientation.
// Every page carries its number of all the lesson's pages. A still scene
// shows its heap's picture and sentence, no counts and no pseudocode.
bool PaintLessonHandout(QPdfWriter& device, const LessonContent& lesson,
                        const HandoutPdfOptions& options);
QByteArray LessonHandoutPdf(const LessonContent& lesson, const HandoutPdfOptions& options);
