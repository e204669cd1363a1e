/*
 * Treats an export as one transaction on a folder: each entry's state records what was last done
 * to its file, and from that Undo knows how to reverse it and Commit which old copy to drop. Begin
 * resolves and opens the folder, Add fills the hidden files in order, and Finish moves them into
 * place and commits. A failure in an active run goes through Fail and Abandon to Undo; OnSignal
 * reaches the same Undo through g_active. The folder and the matching state change with signals
 * held, so the handler can rely on the record.
 */
#include "ExportWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

std::function<void(const QString&)> ExportWriter::beforePlacing;

namespace {

const QString kIndex = QStringLiteral("index.html");
// Shared by SignalsHeld and UndoOnSignals: a signal handled but not held could run Undo between a
// system call and the state that records it.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The writer whose run a signal undoes; set only while signals are blocked.
ExportWriter* volatile g_active = nullptr;

// The texts are marked with QT_TRANSLATE_NOOP where they are used, since the translation tools
// cannot follow a variable; the context here must stay the same as there.
QString Tr(const char* text)
{
    return QCoreApplication::translate("Export", text);
}

ExportOutcome Failed(int exitCode, const QString& line)
{
    return {exitCode, QStringLiteral("vorant: ") + line};
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString FromBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// SIGINT, SIGTERM and SIGHUP held back while the folder and the record of
// what was done to it change together.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kSignals)
            sigaddset(&set, signal);
        // The former mask is saved rather than assumed empty because guards nest: a failed mkdir
        // in Begin calls Fail, whose Abandon holds the signals again. Ending the inner guard then
        // leaves them blocked until the outer one ends.
        sigprocmask(SIG_BLOCK, &set, &m_old);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &m_old, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t m_old;
};

// The folder a path reaches as the kernel resolves it: the deepest folder
// that exists (canonical, symbolic links followed) and the names still to
// create below it.
struct Target {
    ExportOutcome problem;            // exit code 2 when the path cannot be an export folder
    std::string existing;             // absolute, canonical
    std::vector<std::string> missing; // to create, outermost first

    // With existing "/srv" and missing "a", "b" this gives "/srv/a/b"; the root already ends in a
    // slash, so "/" and "a" give "/a", not "//a".
    std::string Path() const
    {
        std::string path = existing;
        for (const std::string& name : missing)
            path += (path == "/" ? "" : "/") + name;
        return path;
    }
};

// An empty result means failure, as a canonical path has at least its leading slash; `error` is
// set only then.
std::string Canonical(const std::string& path, int* error)
{
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) {
        *error = errno;
        return {};
    }
    return buffer;
}

Target Resolve(const QString& dir)
{
    Target target;
    // The target goes back half filled, so callers must look at problem.exitCode before they use
    // its paths.
    auto problem = [&](const QString& line) {
        target.problem = Failed(2, line);
        return target;
    };
    // A name that is not UTF-8 reaches the program with replacement characters:
    // the folder it names cannot be told apart from others.
    if (dir.contains(QChar::ReplacementCharacter))
        return problem(Tr(QT_TRANSLATE_NOOP("Export", "%1: имя не в кодировке UTF-8")).arg(dir));
    const QByteArray bytes = QFile::encodeName(dir);
    int error = 0;
    // Starting from a canonical folder lets ".." below be done by cutting the last name off.
    target.existing = Canonical(bytes.startsWith('/') ? "/" : ".", &error);
    if (target.existing.empty())
        return problem(QStringLiteral(".: ") + Reason(error));

    // The path is walked name by name. For "/srv/a/b" where only "/srv" exists, the empty part
    // before the first slash is skipped, "srv" goes into existing, and "a" and "b" into missing.
    const QList<QByteArray> parts = bytes.split('/');
    QByteArray typed = bytes.startsWith('/') ? QByteArray("/") : QByteArray();
    bool isFile = false; // the name before was not a folder
    for (const QByteArray& part : parts) {
        const QString shownBefore = QFile::decodeName(typed);
        if (!typed.isEmpty() && !typed.endsWith('/'))
            typed += '/';
        typed += part;
        const QString shown = QFile::decodeName(typed);
        // Tested before empty parts are skipped, so "notes.txt/" and "notes.txt/.." are refused
        // too when notes.txt is a file.
        if (isFile)
            return problem(Tr(QT_TRANSLATE_NOOP("Export", "%1 — не папка")).arg(shownBefore));
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            // The kernel cannot step back out of a folder that does not exist, so the names are
            // not simply cancelled against each other.
            if (!target.missing.empty())
                return problem(Tr(QT_TRANSLATE_NOOP("Export", "%1: «..» после имени, которого нет"))
                                   .arg(shown));
            const std::size_t slash = target.existing.rfind('/');
            // "/usr/lib" is cut to "/usr"; for "/usr" the slash is at 0 and one character is kept,
            // so the root stays "/" and its parent is itself.
            target.existing.resize(slash == 0 ? 1 : slash);
            continue;
        }
        // Names below a missing folder never reach stat, so an overlong one is refused here,
        // before mkdir has made the folders above it.
        if (part.size() > NAME_MAX)
            return problem(shown + QStringLiteral(": ") + Reason(ENAMETOOLONG));
        // Nothing can exist below a missing folder, so the remaining names are only collected.
        if (!target.missing.empty()) {
            target.missing.push_back(part.toStdString());
            continue;
        }
        const std::string candidate =
            target.existing + (target.existing == "/" ? "" : "/") + part.toStdString();
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                // Made canonical at once, so that a following ".." leaves the folder a link points
                // to: if /a/l links to /b/c, then /a/l/.. is /b, not /a.
                target.existing = Canonical(candidate, &error);
                if (target.existing.empty())
                    return problem(shown + QStringLiteral(": ") + Reason(error));
            } else {
                isFile = true;
            }
            continue;
        }
        error = errno;
        // Only ENOENT means the name is free to create; a folder that may not be searched, for
        // instance, is reported instead of taken as missing.
        if (error != ENOENT)
            return problem(shown + QStringLiteral(": ") + Reason(error));
        // stat followed a link and found nothing, yet lstat finds the link itself. mkdir would
        // fail on that name, so it does not count as missing.
        if (::lstat(candidate.c_str(), &info) == 0)
            return problem(
                Tr(QT_TRANSLATE_NOOP("Export", "%1 — символьная ссылка в никуда")).arg(shown));
        target.missing.push_back(part.toStdString());
    }
    if (isFile)
        return problem(
            Tr(QT_TRANSLATE_NOOP("Export", "%1 — не папка")).arg(QFile::decodeName(typed)));
    return target;
}

// The names in a folder, "." and ".." left out; false when it cannot be read.
bool Names(int fd, QStringList* names, int* error)
{
    // Opened afresh instead of duplicated: closedir then closes this descriptor and not the
    // caller's, and the listing starts at the beginning however often the same folder is read.
    const int copy = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folder = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!folder) {
        *error = errno;
        // fdopendir takes the descriptor over only when it succeeds, so after a failure it is
        // still ours to close.
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            *names << QFile::decodeName(entry->d_name);
    }
    ::closedir(folder);
    return true;
}

// The whole of a small regular file, or nothing for anything else.
std::optional<QByteArray> ReadPage(int fd, const QString& name)
{
    // O_NOFOLLOW refuses a link in the page's place, and O_NONBLOCK keeps the open from waiting
    // for a writer if the name is a pipe. The type is then asked of the opened file, which cannot
    // be swapped in between.
    const int file = ::openat(fd, QFile::encodeName(name).constData(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    struct stat info {};
    QByteArray bytes;
    // The limit is 16 MiB, 16777216 bytes; a file of exactly that size is already refused.
    if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_size < (16 << 20)) {
        char buffer[65536];
        ssize_t n;
        while ((n = ::read(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        ::close(file);
        // The loop ends with 0 at the end of the file and with -1 on an error; a page read only in
        // part is not judged.
        return n == 0 ? std::optional(bytes) : std::nullopt;
    }
    ::close(file);
    return std::nullopt;
}

bool IsOurPage(const QByteArray& page)
{
    return page.contains(kGeneratorMark);
}

// The step pictures (and their handout copies) a page of ours shows or links.
QStringList ListedPictures(const QByteArray& page)
{
    // Matches src="step-3.png" and href="step-3-page.svg". The captured name cannot hold a slash,
    // so a page cannot put anything outside the folder on the list of files to remove.
    static const QRegularExpression link(
        QStringLiteral("(?:src|href)=\"(step-\\d+(?:-page)?\\.(?:png|svg))\""));
    QStringList names;
    for (auto it = link.globalMatch(QString::fromUtf8(page)); it.hasNext();) {
        const QString name = it.next().captured(1);
        // A picture both shown and linked is found twice but must become one entry.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// The force rules for an existing folder: whether its page is ours and every
// name to replace or remove is a plain file. Fills `obsolete` with what the
// old page lists and `names` does not hold.
ExportOutcome CheckOwnFiles(int fd, const QString& shownDir, const QStringList& names,
                            QStringList* obsolete)
{
    auto shown = [&](const QString& name) { return shownDir + u'/' + name; };
    QStringList listed;
    struct stat info {};
    // Without a page there is nothing listed and nothing obsolete; only the names this run writes
    // are then checked.
    if (::fstatat(fd, "index.html", &info, AT_SYMLINK_NOFOLLOW) == 0) {
        const std::optional<QByteArray> page = ReadPage(fd, kIndex);
        if (!page || !IsOurPage(*page))
            return Failed(
                2, Tr(QT_TRANSLATE_NOOP("Export",
                                        "%1 написан не Vorant: --force заменяет только страницу "
                                        "своего экспорта"))
                       .arg(shown(kIndex)));
        listed = ListedPictures(*page);
    }
    // If the run writes step-1.png and the old page lists step-1.png and step-2.png, both are
    // checked but only step-2.png becomes obsolete.
    QStringList touched = names;
    for (const QString& name : listed) {
        if (!touched.contains(name)) {
            touched << name;
            obsolete->append(name);
        }
    }
    for (const QString& name : touched) {
        // The page has passed a stricter test above: ReadPage accepts only a regular file.
        if (name == kIndex)
            continue;
        // A name that does not exist is no obstacle. Links are not followed, so a link to a
        // picture is refused like a folder would be.
        if (::fstatat(fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISREG(info.st_mode))
            return Failed(2,
                          Tr(QT_TRANSLATE_NOOP("Export", "%1 — не файл рисунка, его не заменить"))
                              .arg(shown(name)));
    }
    return {};
}

// Whether the open folder `fd` may take the export: empty, or with `force`
// holding only replaceable files of ours where the export writes.
ExportOutcome CheckFolder(int fd, const QString& dir, bool force, const QStringList& names,
                          QStringList* obsolete)
{
    QStringList present;
    int error = 0;
    if (!Names(fd, &present, &error))
        return Failed(2, dir + QStringLiteral(": ") + Reason(error));
    if (present.isEmpty())
        return {};
    if (!force)
        return Failed(
            2, Tr(QT_TRANSLATE_NOOP("Export",
                                    "%1 не пуста (--force заменяет рисунки и страницу прежнего "
                                    "экспорта)"))
                   .arg(dir));
    return CheckOwnFiles(fd, dir, names, obsolete);
}

QString HiddenName(const QString& name)
{
    // For "index.html" the result looks like ".index.html.vorant-a1B2c3". The array's size counts
    // the closing zero, hence the minus one: bounded gives 0 to 61 for the 62 characters.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return u'.' + name + QStringLiteral(".vorant-") + suffix;
}

// rename that never replaces: renameat2 RENAME_NOREPLACE, else where the file
// system refuses the flag a hard link and unlink. 0 or the errno.
int RenameNoReplace(int fd, const char* from, const char* to)
{
    if (::renameat2(fd, from, fd, to, RENAME_NOREPLACE) == 0)
        return 0;
    // These three say that the flag is not supported; any other error, EEXIST above all, is the
    // real answer and must not lead to a second try.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // link refuses an existing name just as the flag would. Its other failures become ENOTSUP,
    // which Place words as a limit of the file system.
    if (::linkat(fd, from, fd, to, 0) != 0)
        return errno == EEXIST ? EEXIST : ENOTSUP;
    ::unlinkat(fd, from, 0);
    return 0;
}

} // namespace

ExportWriter::ExportWriter(QString dir, bool force) : m_dir(std::move(dir)), m_force(force)
{
    // "out//" becomes "out", so messages join names with one slash; a lone "/" is kept.
    while (m_dir.size() > 1 && m_dir.endsWith(u'/'))
        m_dir.chop(1);
}

ExportWriter::~ExportWriter()
{
    // Must come before the close, because Undo reaches the files through m_fd.
    Abandon();
    if (m_fd >= 0)
        ::close(m_fd);
}

ExportOutcome ExportWriter::Check(const QString& dir, bool force, const QStringList& names)
{
    const Target target = Resolve(dir);
    // A path with missing folders is acceptable as it is: problem then still holds its default
    // exit code 0, and there is no folder to look into.
    if (target.problem.exitCode != 0 || !target.missing.empty())
        return target.problem;
    const int fd = ::open(target.existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failed(2, dir + QStringLiteral(": ") + Reason(errno));
    // Filled by the check but not needed here; Begin collects its own list when the run starts.
    QStringList obsolete;
    const ExportOutcome outcome = CheckFolder(fd, dir, force, names, &obsolete);
    ::close(fd);
    return outcome;
}

QString ExportWriter::Shown(const std::string& name) const
{
    return m_dir + u'/' + FromBytes(name);
}

void ExportWriter::Abandon()
{
    if (!m_active)
        return;
    // Held so that a signal cannot start a second Undo in the middle of this one; once released,
    // the handler finds no active writer.
    SignalsHeld held;
    Undo();
    g_active = nullptr;
    m_active = false;
}

// Ends the run before it reports. Callers pass the reason as finished text, so the system calls of
// the undo cannot change the errno it came from. Outside an active run only the message is made.
ExportOutcome ExportWriter::Fail(int exitCode, const QString& file, const QString& reason)
{
    Abandon();
    return Failed(exitCode, file + QStringLiteral(": ") + reason);
}

ExportOutcome ExportWriter::Begin(const QStringList& names)
{
    const Target target = Resolve(m_dir);
    if (target.problem.exitCode != 0)
        return target.problem;
    QStringList obsolete;
    if (target.missing.empty()) {
        // Checked on the folder actually opened, which the run then writes.
        m_fd = ::open(target.existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return Failed(2, m_dir + QStringLiteral(": ") + Reason(errno));
        if (ExportOutcome check = CheckFolder(m_fd, m_dir, m_force, names, &obsolete);
            check.exitCode != 0)
            return check;
    }
    // Every path the signal handler may need is in place before it may run.
    m_created.reserve(target.missing.size());
    m_entries.reserve(std::size_t(names.size() + obsolete.size()));
    for (const QString& name : names) {
        // A new file gets both spare names, as it is not known yet whether an old file will have
        // to be kept aside.
        Entry& entry = m_entries.emplace_back();
        entry.name = QFile::encodeName(name).toStdString();
        entry.hidden = QFile::encodeName(HiddenName(name)).toStdString();
        entry.aside = QFile::encodeName(HiddenName(name)).toStdString();
    }
    // Obsolete entries follow the new ones, so m_next can count through the files to write without
    // meeting them. They have no hidden name because nothing is written for them.
    for (const QString& name : obsolete) {
        Entry& entry = m_entries.emplace_back();
        entry.name = QFile::encodeName(name).toStdString();
        entry.aside = QFile::encodeName(HiddenName(name)).toStdString();
        entry.obsolete = true;
    }
    {
        SignalsHeld held;
        m_active = true;
        g_active = this;
        std::string path = target.existing;
        for (const std::string& name : target.missing) {
            path += (path == "/" ? "" : "/") + name;
            // 0777: the user's umask decides, as with mkdir -p.
            if (::mkdir(path.c_str(), 0777) != 0) {
                const int error = errno;
                return Fail(1,
                            Tr(QT_TRANSLATE_NOOP("Export", "%1: не удалось создать папку"))
                                .arg(FromBytes(path)),
                            Reason(error));
            }
            m_created.push_back(path);
            // Raised only after mkdir succeeded and the path is stored, so Undo never reads past
            // the recorded folders.
            m_createdCount = sig_atomic_t(m_created.size());
        }
    }
    // True when folders had to be created. The exit code is 1, not 2, since the disk has already
    // been changed and Fail has to remove them.
    if (m_fd < 0) {
        m_fd = ::open(target.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return Fail(1, m_dir, Reason(errno));
    }
    return {};
}

ExportOutcome ExportWriter::Add(const QString& name, const QByteArray& bytes)
{
    // The name must be exactly the next one of Begin's list; a skipped, repeated or extra name
    // undoes the whole run.
    if (!m_active || m_next >= m_entries.size() || m_entries[m_next].obsolete ||
        m_entries[m_next].name != QFile::encodeName(name).toStdString())
        return Fail(1, Shown(QFile::encodeName(name).toStdString()),
                    QStringLiteral("written out of order"));
    Entry& entry = m_entries[m_next++];
    int file = -1;
    {
        SignalsHeld held;
        // O_EXCL never opens a file that is already there. Only EEXIST earns a new random name, at
        // most 100 tries in all; any other error ends the loop. The name changes with signals held
        // because Undo reads it.
        for (int attempt = 0; file < 0 && attempt < 100; ++attempt) {
            file = ::openat(m_fd, entry.hidden.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (file < 0 && errno == EEXIST)
                entry.hidden = QFile::encodeName(HiddenName(name)).toStdString();
            else
                break;
        }
        // Set before the signals are let through and before any byte is written, so even a
        // half-written file is removed by Undo.
        if (file >= 0)
            entry.state = Written;
    }
    if (file < 0)
        return Fail(1, Shown(entry.name), Reason(errno));
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    // The signals are free again during the writing, so a long write can be broken off. Empty
    // contents skip the loop and leave an empty file.
    while (left > 0) {
        const ssize_t n = ::write(file, data, std::size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing without an error is reported as a full disk instead of
            // being tried forever.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(file);
            return Fail(1, Shown(entry.name), Reason(error));
        }
        // write may take only part, say 4096 of 10000 bytes; the next round goes on with the
        // remaining 5904.
        data += n;
        left -= n;
    }
    // Some file systems report a failed write only at close, so the file does not count as written
    // before this.
    if (::close(file) != 0)
        return Fail(1, Shown(entry.name), Reason(errno));
    return {};
}

// Called by Place after the swap, when the old file can no longer change under its visible name. A
// picture only has to be a regular file; the page must still carry the mark. On false, Place fails
// and Undo moves the file back.
bool ExportWriter::StillOurs(const Entry& entry) const
{
    // The old file, now under the hidden or the aside name.
    const std::string& old = entry.state == ReplacedAside ? entry.aside : entry.hidden;
    if (FromBytes(entry.name) != kIndex) {
        struct stat info {};
        return ::fstatat(m_fd, old.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(info.st_mode);
    }
    const std::optional<QByteArray> page = ReadPage(m_fd, FromBytes(old));
    return page && IsOurPage(*page);
}

ExportOutcome ExportWriter::Place(Entry& entry)
{
    const char* name = entry.name.c_str();
    int error = 0;
    {
        SignalsHeld held;
        // First tried as a new name, even with --force: only an EEXIST shows that there is
        // something to replace.
        error = RenameNoReplace(m_fd, entry.hidden.c_str(), name);
        if (error == 0)
            entry.state = Placed;
    }
    if (error == 0)
        return {};
    const bool ours = m_force && error == EEXIST;
    if (error == EEXIST && !ours)
        return Fail(
            1, Shown(entry.name),
            Tr(QT_TRANSLATE_NOOP("Export", "появился во время экспорта; ничего не записано")));
    if (!ours)
        return Fail(
            1, Shown(entry.name),
            error == ENOTSUP
                ? Tr(QT_TRANSLATE_NOOP(
                      "Export",
                      "эта файловая система не даёт положить файл, не рискуя заменить другой"))
                : Reason(error));
    // --force and an own file there: exchanged, so the old one stays at hand
    // until the whole run is in place.
    {
        SignalsHeld held;
        // Both names change hands in one step, so there is no moment without a file under the
        // final name, and the hidden name now holds the old contents.
        if (::renameat2(m_fd, entry.hidden.c_str(), m_fd, name, RENAME_EXCHANGE) == 0) {
            entry.state = ReplacedByExchange;
        } else {
            error = errno;
            if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
                // Without the exchange, the old file first gets a second name and only then is its
                // first name overwritten. If the link fails, nothing has been touched yet.
                if (::linkat(m_fd, name, m_fd, entry.aside.c_str(), 0) != 0) {
                    error = ENOTSUP;
                } else if (::renameat(m_fd, entry.hidden.c_str(), m_fd, name) != 0) {
                    // The old file is still under its own name, so the extra link goes. The state
                    // stays Written, and Undo will remove the hidden file.
                    error = errno;
                    ::unlinkat(m_fd, entry.aside.c_str(), 0);
                } else {
                    entry.state = ReplacedAside;
                    error = 0;
                }
            }
        }
    }
    // The state decides, not `error`, which after a successful exchange still holds the EEXIST of
    // the first try.
    if (entry.state != ReplacedByExchange && entry.state != ReplacedAside)
        return Fail(1, Shown(entry.name),
                    error == ENOTSUP
                        ? Tr(QT_TRANSLATE_NOOP(
                              "Export",
                              "эта файловая система не даёт заменить файл, не рискуя его потерять"))
                        : Reason(error));
    // What was replaced may have become someone else's since the check.
    if (!StillOurs(entry))
        return Fail(1, Shown(entry.name),
                    Tr(QT_TRANSLATE_NOOP(
                        "Export", "во время экспорта заменён чужим файлом; ничего не записано")));
    return {};
}

// Renames an obsolete picture instead of deleting it, so that a later failure can still bring it
// back; Commit does the deleting.
ExportOutcome ExportWriter::MoveAside(Entry& entry)
{
    int error = 0;
    {
        SignalsHeld held;
        error = RenameNoReplace(m_fd, entry.name.c_str(), entry.aside.c_str());
        if (error == 0)
            entry.state = MovedAside;
    }
    if (error == 0 || error == ENOENT) // gone already: nothing to remove
        return {};
    return Fail(1, Shown(entry.name), Reason(error));
}

ExportOutcome ExportWriter::Finish()
{
    // With 3 files to write and 2 obsolete ones there are 5 entries, and m_next must be 3.
    if (!m_active ||
        m_next != std::size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                            [](const Entry& e) { return !e.obsolete; })))
        return Fail(1, m_dir, QStringLiteral("not every file was written"));
    if (beforePlacing)
        beforePlacing(QString());
    if (!m_force) {
        // Nothing but this run's hidden files may have come in meanwhile.
        QStringList present;
        int error = 0;
        if (!Names(m_fd, &present, &error))
            return Fail(1, m_dir, Reason(error));
        // After this run's own hidden names are taken out, a folder that was empty or new at Begin
        // must have nothing left.
        for (const Entry& entry : m_entries)
            present.removeOne(FromBytes(entry.hidden));
        if (!present.isEmpty()) {
            // A name the user sees first.
            std::sort(present.begin(), present.end(), [](const QString& x, const QString& y) {
                // false sorts before true, so "notes.txt" is named before ".cache".
                return std::pair(x.startsWith(u'.'), x) < std::pair(y.startsWith(u'.'), y);
            });
            return Fail(
                1, m_dir + u'/' + present.constFirst(),
                Tr(QT_TRANSLATE_NOOP("Export", "появился во время экспорта; ничего не записано")));
        }
    }
    for (Entry& entry : m_entries) {
        if (entry.obsolete)
            continue;
        if (beforePlacing)
            beforePlacing(FromBytes(entry.name));
        if (ExportOutcome placed = Place(entry); placed.exitCode != 0)
            return placed;
    }
    // Old pictures go only after every new file is in place, the new page included, so the page on
    // view does not lose pictures it links.
    for (Entry& entry : m_entries) {
        if (entry.obsolete) {
            if (ExportOutcome moved = MoveAside(entry); moved.exitCode != 0)
                return moved;
        }
    }
    // Held until the return, so a signal either comes before Commit and undoes everything, or
    // finds no writer and leaves the finished export alone.
    SignalsHeld held;
    Commit();
    g_active = nullptr;
    m_active = false;
    return {};
}

// Runs with signals held or inside the handler, whose mask blocks them, so nothing interrupts it.
// It works on strings Begin and Add prepared and allocates nothing.
void ExportWriter::Undo() noexcept
{
    // Newest first: the page before the pictures it links.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry& entry = *it;
        const char* name = entry.name.c_str();
        switch (entry.state) {
        case Written:
            ::unlinkat(m_fd, entry.hidden.c_str(), 0);
            break;
        case Placed:
            ::unlinkat(m_fd, name, 0);
            break;
        // One rename puts the old file back and drops the new one.
        case ReplacedByExchange:
            ::renameat(m_fd, entry.hidden.c_str(), m_fd, name);
            break;
        case ReplacedAside:
            ::renameat(m_fd, entry.aside.c_str(), m_fd, name);
            break;
        // Here the name was left free, so a file that has taken it since is not overwritten.
        case MovedAside:
            ::renameat2(m_fd, entry.aside.c_str(), m_fd, name, RENAME_NOREPLACE);
            break;
        default:
            break;
        }
        // Makes a second Undo do nothing for this entry.
        entry.state = Nothing;
    }
    // Deepest first, as a folder must be empty to be removed; rmdir refuses one that holds someone
    // else's files, which then stays.
    for (sig_atomic_t i = m_createdCount; i > 0; --i)
        ::rmdir(m_created[std::size_t(i - 1)].c_str());
    m_createdCount = 0;
}

// Deletes the old contents, after which there is no way back. They lie under the hidden name after
// an exchange and under the aside name otherwise; a file placed under a free name left nothing
// behind.
void ExportWriter::Commit() noexcept
{
    for (Entry& entry : m_entries) {
        if (entry.state == ReplacedByExchange)
            ::unlinkat(m_fd, entry.hidden.c_str(), 0);
        else if (entry.state == ReplacedAside || entry.state == MovedAside)
            ::unlinkat(m_fd, entry.aside.c_str(), 0);
        entry.state = Nothing;
    }
    m_createdCount = 0;
}

void ExportWriter::OnSignal(int signal)
{
    if (ExportWriter* writer = g_active) {
        // Cleared first, so the writer is undone once only.
        g_active = nullptr;
        writer->Undo();
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void ExportWriter::UndoOnSignals()
{
    struct sigaction action {};
    action.sa_handler = &ExportWriter::OnSignal;
    // All three are blocked while the handler runs, so a SIGTERM cannot break into the undo begun
    // by a SIGINT. The signal raised at the handler's end waits for its return and then ends the
    // process.
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}
