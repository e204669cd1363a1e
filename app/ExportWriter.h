#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

// The result of an export, for the command line and the window.
struct ExportOutcome {
    // 0 written; 1 written with a refused operation, or a failure met while
    // writing or placing the files (nothing of the run is left then);
    // 2 a bad argument or a folder that may not be written (nothing written).
    int exitCode = 0;
    // One line for stderr, "vorant: ..."; empty on success.
    QString message;
};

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
// Every file is first written under a hidden name inside the folder, so only
// that folder needs to be writable; Finish then puts the files in place one by
// one, the page last: a new name with a rename that refuses to replace
// (renameat2 RENAME_NOREPLACE, else link and unlink), an own file by
// exchanging it (RENAME_EXCHANGE, else a hard link of the old one kept aside).
// A file found in the way, a failed write or a signal undoes the run: the old
// files are back, the new and hidden ones gone, the folders it made removed.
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

    // Whether `dir` may take an export now; writes nothing. `names` are the
    // files the export will write (may be empty: then only the page and what
    // it lists are checked). Exit code 2 when not.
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

    // Called before the folder is checked a last time (with an empty name)
    // and before each file is put in place (with its name): a test's second
    // writer steps in here.
    static std::function<void(const QString& next)> beforePlacing;

private:
    struct Entry {
        std::string name;    // the file's name in the folder
        std::string hidden;  // the new contents until placed; then the old ones (replaced)
        std::string aside;   // the old contents when kept by a hard link
        bool obsolete = false; // an old picture the new page no longer lists
        // What has been done to the folder (changed with signals blocked, so a
        // handler always sees a state that matches it).
        volatile sig_atomic_t state = 0;
    };
    enum State : sig_atomic_t { Nothing, Written, Placed, ReplacedByExchange, ReplacedAside, MovedAside };

    // Undoes the run (nothing when none is under way).
    void Abandon();
    ExportOutcome Fail(int exitCode, const QString& file, const QString& reason);
    ExportOutcome Place(Entry& entry);
    ExportOutcome MoveAside(Entry& entry);
    bool StillOurs(const Entry& entry) const;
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
    std::size_t m_next = 0;              // the next entry Add writes
    bool m_active = false;
};
