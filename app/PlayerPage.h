#pragma once

#include "app/ExportWriter.h"
#include "app/LessonContent.h"
#include "heap/StepPictures.h"

#include <QByteArray>
#include <QSize>
#include <QString>

// DIR/player.html: one self-contained web page that plays an operation step
// by step in a browser, from a file or a web site, with no network and no
// other file.
//
// Every step goes into the page as the export writes it: its picture (the
// SVG document of the handout's copy, step-NN-page.svg: the operation's
// area, PageArea, of step-NN.svg), its sentence, its counts as the
// handout shows them and the handout's block of pseudocode lines. The steps
// are one JSON document in a <script type="application/json"> element (each
// "<" written as \u003c, so no text can end the element or open a comment);
// the page's own script (standard JavaScript only) shows one step at a time
// with ">>", "<<", first, last, a slider, "Авто" with a delay and the keys
// Right, Left, Home, End and Space, the sentence in a live region. Its texts
// are in the interface language (InstalledLanguage), as the handout's are.
//
// The page's Content-Security-Policy allows nothing (default-src 'none') but
// its one inline style sheet and its one inline script, named by their
// SHA-256 hashes. The page's HTML, style and script are the resource
// :/res/player/player.html with {{NAME}} placeholders outside the style and
// the script.
class PlayerPage {
public:
    static const QString kFileName; // "player.html"

    // The page's bytes (UTF-8). Needs the application object (fonts for the
    // pictures, the catalogue for the texts).
    static QByteArray Html(const OperationPictures& pictures, QSize interior);

    // Adds the page to `writer` (between its Begin and Finish, kFileName in
    // its list): the export's one call of the player.
    static ExportOutcome Write(ExportWriter& writer, const OperationPictures& pictures,
                               QSize interior);

    // The page of a whole lesson (`--export DIR --lesson FILE --format html`):
    // the same page and controls, the lesson's title at the top, a chooser of
    // its scenes, and above the picture the scene's heading, note and
    // operation's heading. The controls, keys and slider act within the
    // scene shown, except that ">>" and Right at its last step go on to the
    // next scene's first step, as a presenter's clicker does. A still scene
    // is one step, its heap's picture.
    static QByteArray LessonHtml(const LessonContent& lesson, QSize interior);
    static ExportOutcome WriteLesson(ExportWriter& writer, const LessonContent& lesson, QSize interior);
    // The lesson's JSON document: {"scenes": [{"heading", "note": [lines],
    // "operation", "steps": [as StepsJson's]}]}.
    static QByteArray LessonJson(const LessonContent& lesson, QSize interior);

    // The steps' JSON document as the page holds it: {"steps": [{"svg",
    // "sentence", "counts", "block": [{"text", "gap"}]}]}.
    static QByteArray StepsJson(const OperationPictures& pictures, QSize interior);
};
