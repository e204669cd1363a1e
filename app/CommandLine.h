#pragma once

#include "heap/Operation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Pictures written without a window: `--export DIR --operation OP`.
struct ExportJob {
    QString dir;                                  // created when missing
    Operation operation = Operation::FindMin;
    // Any of "png", "svg", "pdf" and "html", no repeats, in the order given.
    QStringList formats{QStringLiteral("png")};
    double scale = 1;                             // kMinExportScale..kMaxExportScale
    bool force = false;                           // overwrite existing files
    // decrease-key, delete: the node's key (the first node with it in the
    // picture's walk: roots left to right, each tree depth first, children
    // left to right); decrease-key: its new key. Both kMinKey..kMaxKey.
    std::optional<int> node;
    std::optional<int> to;
    // --lesson FILE: every scene of this lesson file instead of one
    // operation (then `operation`, `node` and `to` are unused). The path as
    // typed; the file is read when the export runs.
    std::optional<QString> lesson;
};

// What the command line asks of this run. Defaults are the plain start.
struct LaunchOptions {
    std::optional<unsigned> seed;    // seeds the random source instead of the clock
    std::optional<QString> keys;     // the first heap's keys as typed, e.g. "12 -5 3": 1..kMaxNodes
                                     // keys that ParseKeys accepts
    // --second: the second heap of a union as typed, 1..kMaxNodes keys that
    // ParseKeys accepts; only with `keys`, the two at most kMaxNodes keys
    // together. The window's first union takes it; the export's union too.
    std::optional<QString> second;
    int count = 10;                  // the first random heap's node count, kMinNodes..kMaxNodes
    QString lang;                    // "" (the system's language), "ru" or "en"
    bool lecture = false;            // the window opens in the lecture view
    std::optional<ExportJob> exportJob;
    // `vorant FILE`: the lesson file to open in the window, the path as
    // typed (never with exportJob; not read or checked here).
    std::optional<QString> lesson;
};

inline constexpr double kMinExportScale = 0.5;
inline constexpr double kMaxExportScale = 4;

// The result of reading the command line. `text` is what to print before
// exiting: the whole help or version text for stdout (Exit), or one line
// without a newline for stderr (Error), whatever the user typed into it shown
// by Printable. For Run, `text` is empty.
struct CommandLine {
    enum class Status { Run, Exit, Error };
    Status status = Status::Run;
    LaunchOptions options;
    QString text;
    // For Exit: the line for stderr (without a newline) when `text` cannot be
    // written to stdout (closed, or a full disk); the exit status is then 1.
    QString writeFailure;
    // The toolkit's own platform was named with -platform (then the display
    // check is the toolkit's business).
    bool platformArgument = false;
    // The Error's text holds ParseKeys' message, which the application's
    // catalogue translates (QCoreApplication::translate): main prints it
    // with an application object and that catalogue in place.
    bool keysMistake = false;

    int ExitCode() const { return status == Status::Error ? 2 : 0; }
};

// Reads `arguments` (the program's name first, as in argv). Needs no
// application object, so it runs before the toolkit starts. The toolkit's own
// arguments (-platform NAME, -style NAME, -reverse ...) are accepted and left
// for the toolkit. The language of its messages is settled first
// (SettleCommandLineLanguage with the --lang given, else the system's).
CommandLine ParseCommandLine(const QStringList& arguments);

// Loads the command line's own catalogue for ChooseLanguage(requested): a
// standalone translator, as no application object exists yet.
void SettleCommandLineLanguage(const QString& requested);
// The language settled ("ru" or "en"); empty before the first settling.
QString CommandLineLanguage();
// `source` (a Russian text in the context "CommandLine") in that language.
QString CommandLineText(const char* source);

// The indices of `arguments` that an export hands to the toolkit: all but
// -platform and -platformpluginpath with their values, since an export draws
// on the offscreen platform whatever display was named.
std::vector<int> ArgumentsForExport(const QStringList& arguments);

// `text` with every control character (C0, DEL, C1) spelled out: \n, \r,
// \t, the others as \xNN (ESC is \x1b). What the user typed reaches a
// message through it, so a message stays one line and no terminal control
// sequence gets through; everything else is kept as it is.
QString Printable(const QString& text);

// "vorant 1.1": the project's version as --version prints it.
QString VersionText();

// The options of this run: set once by main before any window exists; the
// defaults when never set (tests).
const LaunchOptions& Launch();
void SetLaunch(const LaunchOptions& options);
