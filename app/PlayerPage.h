#pragma once

#include "app/ExportWriter.h"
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

    // The steps' JSON document as the page holds it: {"steps": [{"svg",
    // "sentence", "counts", "block": [{"text", "gap"}]}]}.
    static QByteArray StepsJson(const OperationPictures& pictures, QSize interior);
};
