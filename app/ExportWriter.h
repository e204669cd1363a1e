#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

// Why a folder cannot take an export, for a caller that words it its own way
// (the window speaks of folders, not of command-line options).
enum class ExportProblem {
    None,
    NotEmpty,    // files of the user's there, and no --force
    Interrupted, // a killed export left pictures of two exports; file: one of them
    ForeignPage, // index.html is not a page of ours
    ForeignFile, // file: named like a picture of ours, but no page of ours lists it
    Busy,        // another export is writing into the folder
    Other,       // see the message
};

// The result of an export, for the command line and the window.
struct ExportOutcome {
    // 0 written; 1 written with a refused operation, another export writing
    // into the folder, or a failure met while writing or placing the files
    // (nothing of the run is left then); 2 a bad argument or a folder that
    // may not be written (nothing written).
    int exitCode = 0;
    // One line for stderr, "vorant: ..."; empty on success.
    QString message;
    ExportProblem problem = ExportProblem::None;
    QString file; // the name in the folder the problem is about, if any
    // Check with force: the files of an earlier export there that the export
    // would replace or remove (the page last); empty when there is none.
    QStringList earlier;
};

// SIGINT, SIGTERM and SIGHUP held back while it lives; they arrive, with
// whatever they do, once it is gone. A run of several writers that stands or
// falls as a whole (a lesson's scene folders) holds them for its length,
// looks whether one arrived between its writers, and then undoes what it
// made before letting it go on.
class ExportSignalsHeld {
public:
    ExportSignalsHeld();
    ~ExportSignalsHeld();
    ExportSignalsHeld(const ExportSignalsHeld&) = delete;
    ExportSignalsHeld& operator=(const ExportSignalsHeld&) = delete;
    // True while one of them waits.
    bool Arrived() const;

private:
    sigset_t m_old;
};

// A failure that is no file's: `exitCode` and the line "vorant: `line`".
ExportOutcome Failed(int exitCode, const QString& line);

// The mark that the page of an export carries in its head; a page without it
// is the user's and is never replaced.
inline constexpr char kGeneratorMark[] = "<meta name=\"generator\" content=\"vorant\">";

// Puts the files of one export into a folder without ever losing a file that
// is not the export's own.
//
// The folder is the one the kernel reaches for the path (symbolic links
// followed, ".." applied to what exists); missing folders are created as
// `mkdir -p` creates them (the user's umask), an existing one is written into
// as it stands. Without `force` the folder must be missing or empty (hidden
// files count). With `force`, index.html is replaced only when it carries
// kGeneratorMark, and only the step pictures this run writes or that page
// lists are replaced or removed; every other file stays as it is.
//
// What --force owns is what a page of ours lists: a file named like a step
// picture or its page copy that the export would write is replaced only when
// the folder's page (ours) lists it; otherwise nothing is written and the
// file is named (exit code 2).
//
// One export at a time per folder: from its check to its last rename a writer
// holds flock(LOCK_EX) on the opened folder; a second one waits a moment for
// it, then gives up (exit code 1, ExportProblem::Busy) and changes nothing.
//
// Every file is first written under a hidden name inside the folder,
// ".NAME.vorant-XXXXXX", so only that folder needs to be writable; Finish
// then puts the files in place one by one, the page last, each with a rename
// that refuses to replace (renameat2 RENAME_NOREPLACE, else link and unlink).
// A file of an earlier export is first renamed to ".NAME.vorant-old" and kept
// there until the new page is in place; then the kept files are removed. A
// file found in the way, a failed write or a signal undoes the run: the old
// files are back, the new and hidden ones gone, the folders it made removed.
//
// A killed run (SIGKILL, a power cut aside) leaves those hidden names; they
// never count as the user's files. The next check or export of the folder
// removes the hidden new files and, while the new page was not in place yet,
// puts the kept old files back (the earlier export whole again); when the new
// page was in place, it removes the kept files (the new export whole). When
// neither can be told apart (the folder changed since), the pictures of the
// two exports are reported as mixed, and --force replaces them all.
//
// Usage: Begin(names), Add(name, bytes) for every name in Begin's order, then
// Finish(). Destroying the writer before Finish succeeded undoes the run.
class ExportWriter {
public:
    // `dir` as the user gave it (the messages name files under it).
    ExportWriter(QString dir, bool force);
    ~ExportWriter();
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // Whether `dir` may take an export now; writes nothing but tidies what a
    // killed export left (see above). `names` are the files the export will
    // write (may be empty: then only the page and what it lists are checked).
    // Exit code 2 when not, 1 when another export is writing there.
    static ExportOutcome Check(const QString& dir, bool force, const QStringList& names = {});

    // Checks as Check does, creates the missing folders and prepares the
    // hidden names of `names` (the page, "index.html", last).
    ExportOutcome Begin(const QStringList& names);
    // Writes the next file of Begin's list under its hidden name.
    ExportOutcome Add(const QString& name, const QByteArray& bytes);
    // Puts every file in place and removes what the replaced page listed
    // and this run did not write.
    ExportOutcome Finish();

    // While a writer is between Begin and the end of Finish, SIGINT, SIGTERM
    // and SIGHUP undo its run, then end the process by the same signal with
    // its default action. For the command line; the window keeps its own.
    static void UndoOnSignals();

    // Called before the folder is checked a last time (with an empty name),
    // before each file is put in place or an old one no longer listed is moved
    // aside (with its name), and once everything is in place, before the kept
    // old files are removed (with "."): a test's second writer, or a kill,
    // steps in here.
    static std::function<void(const QString& next)> beforePlacing;

private:
    struct Entry {
        std::string name;    // the file's name in the folder
        std::string hidden;  // the new contents until placed
        std::string aside;   // the old contents while kept (".NAME.vorant-old")
        bool obsolete = false; // an old picture the new page no longer lists
        bool replaces = false; // an earlier export's file is at the name
        // What has been done to the folder (changed with signals blocked, so a
        // handler always sees a state that matches it).
        volatile sig_atomic_t state = 0;
    };
    // Aside: the old file kept, the new one still hidden; Replaced: the old
    // file kept, the new one in place.
    enum State : sig_atomic_t { Nothing, Written, Placed, Aside, Replaced, MovedAside };

    // Undoes the run (nothing when none is under way).
    void Abandon();
    ExportOutcome Fail(int exitCode, const QString& file, const QString& reason);
    ExportOutcome Place(Entry& entry);
    ExportOutcome MoveAside(Entry& entry);
    bool KeptIsOurs(const Entry& entry) const;
    QString Shown(const std::string& name) const;
    // Only system calls: safe in a signal handler.
    void Undo() noexcept;
    void Commit() noexcept;
    static void OnSignal(int signal);

    QString m_dir;
    bool m_force;
    int m_fd = -1;                       // the target folder
    std::vector<std::string> m_created;  // folders this run made, outermost first
    volatile sig_atomic_t m_createdCount = 0; // how many of them exist now
    std::vector<Entry> m_entries;        // the files of the run, then the obsolete ones
    std::vector<std::size_t> m_order;    // m_entries in the order Finish puts them
    std::size_t m_next = 0;              // the next entry Add writes
    bool m_active = false;
};
