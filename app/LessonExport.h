#pragma once

#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "heap/LessonFile.h"

#include <QString>
#include <QStringList>

// `vorant --export DIR --lesson FILE`: every scene of a lesson for slides and
// a handout. Scene N's pictures go to DIR/scene-NN/ (scene-01, scene-02, ...):
// a scene with an operation is written as `--export` writes that operation
// with the step-picture formats asked for (png, svg; none: only its page and
// costs.csv), a scene without one gets one picture of its heap, step-00.png
// (and .svg), and a page of its own. DIR/index.html is the lesson's handout
// (LessonPageHtml, StepExport.h: the operation's handout's layout, scene by
// scene). With "pdf" DIR/handout.pdf holds the whole lesson (LessonHandoutPdf)
// and with "html" DIR/player.html plays all its scenes (PlayerPage::
// LessonHtml); the scene folders get neither, and the lesson page links both,
// which makes them the export's own files under --force.
//
// Ownership follows the export's rules, the scene folders too: a missing DIR
// is created, an existing one must be empty unless `force`; with force
// DIR/index.html must be a page of ours, and a scene-NN folder there is
// replaced only when that page lists it (its own files by the export's
// rules inside it). Everything is checked before anything is written. Folders
// of scenes beyond the lesson's last stay as they are. DIR is locked for the
// whole run; a failure while writing, or a signal (SIGINT, SIGTERM, SIGHUP,
// held back while a scene is written), takes back the page and the scene
// folders this run made (a scene folder replaced before it keeps its new
// pictures).

// The lesson page's links to its scene folders: "scene-01", ... in page order.
QStringList ListedSceneFolders(const QByteArray& page);

// The folder name of scene `index` (0-based): "scene-01".
QString SceneFolderName(int index);

// Reads and checks the lesson (one line for a bad file: LessonErrorText,
// exit code 2), seeds the random source (options.seed, else the clock) and
// writes it as described above, at FrameInterior() size.
ExportOutcome RunLessonExport(const LaunchOptions& options);
