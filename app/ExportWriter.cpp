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
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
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

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString FromBytes(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Held back while the folder and the record of what was done to it change
// together.
using SignalsHeld = ExportSignalsHeld;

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

// The step pictures (and their handout copies), the table of costs and the
// player or handout's PDF a page of ours shows or links: the files of that
// export besides the page.
QStringList ListedPictures(const QByteArray& page)
{
    static const QRegularExpression link(QStringLiteral(
        "(?:src|href)=\"(step-\\d+(?:-page)?\\.(?:png|svg)|costs\\.csv|handout\\.pdf|player\\.html)\""));
    QStringList names;
    for (auto it = link.globalMatch(QString::fromUtf8(page)); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// The names an export writes and their hidden forms: the new contents
// ".NAME.vorant-XXXXXX" and the kept old ones ".NAME.vorant-old". Nothing
// else hidden is ever taken for ours.
const char kOwnName[] = "index\\.html|costs\\.csv|handout\\.pdf|player\\.html|step-\\d+(?:-page)?\\.(?:png|svg)";
const char kKeptSuffix[] = ".vorant-old";

QString KeptName(const QString& name)
{
    return u'.' + name + QLatin1String(kKeptSuffix);
}

// The visible name a hidden file of ours stands for; empty when it is none.
QString OwnHidden(const QString& hidden, bool* kept)
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(%1)\\.vorant-(?:([A-Za-z0-9]{6})|old)$")
                                                .arg(QLatin1String(kOwnName)));
    const QRegularExpressionMatch match = pattern.match(hidden);
    if (!match.hasMatch())
        return {};
    *kept = !match.hasCaptured(2);
    return match.captured(1);
}

bool Exists(int fd, const QString& name, struct stat* info = nullptr)
{
    struct stat own {};
    return ::fstatat(fd, QFile::encodeName(name).constData(), info ? info : &own,
                     AT_SYMLINK_NOFOLLOW) == 0;
}

void Remove(int fd, const QString& name)
{
    ::unlinkat(fd, QFile::encodeName(name).constData(), 0);
}

int RenameNoReplace(int fd, const char* from, const char* to);

bool Rename(int fd, const QString& from, const QString& to)
{
    return RenameNoReplace(fd, QFile::encodeName(from).constData(),
                           QFile::encodeName(to).constData()) == 0;
}

// One export at a time: flock on the opened folder, retried for a moment in
// case another export is just finishing. A file system without locks is
// written without one.
bool LockFolder(int fd)
{
    constexpr int kTries = 40;          // 2 seconds in all
    constexpr long kPauseNs = 50'000'000;
    for (int i = 0;; ++i) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (i + 1 >= kTries)
            return false;
        const timespec pause{0, kPauseNs};
        ::nanosleep(&pause, nullptr);
    }
}

ExportOutcome Busy(const QString& dir)
{
    ExportOutcome outcome = Failed(
        1, Tr(QT_TRANSLATE_NOOP("Export",
                                "%1: в эту папку уже пишет другой экспорт; ничего не записано"))
               .arg(dir));
    outcome.problem = ExportProblem::Busy;
    return outcome;
}

// What a killed export left in the folder, once tidied: the hidden names of
// ours still there (only when its pictures are mixed) and the visible files
// of the two exports then.
struct Leftovers {
    QStringList hidden;
    QStringList mixed;
};

// Tidies what a killed export left in the locked folder `fd` (see
// ExportWriter.h): the new hidden files go; the kept old files come back
// while the new page was not in place, else they go.
Leftovers Recover(int fd)
{
    QStringList present;
    int error = 0;
    Leftovers left;
    if (!Names(fd, &present, &error))
        return left;
    QStringList temps;          // hidden names
    QStringList kept;           // visible names whose old file is kept
    QStringList newPages;       // hidden names of new pages of ours
    for (const QString& name : present) {
        bool isKept = false;
        const QString own = OwnHidden(name, &isKept);
        if (own.isEmpty())
            continue;
        if (isKept) {
            kept << own;
        } else {
            temps << name;
            if (own == kIndex) {
                const std::optional<QByteArray> page = ReadPage(fd, name);
                if (page && IsOurPage(*page))
                    newPages << name;
            }
        }
    }
    const auto removeTemps = [&] {
        for (const QString& name : temps)
            Remove(fd, name);
    };
    const auto pageAt = [&](const QString& name) {
        const std::optional<QByteArray> page = ReadPage(fd, name);
        return page && IsOurPage(*page) ? std::optional(*page) : std::nullopt;
    };
    const std::optional<QByteArray> shownPage = Exists(fd, kIndex) ? pageAt(kIndex) : std::nullopt;
    const std::optional<QByteArray> keptPage =
        kept.contains(kIndex) ? pageAt(KeptName(kIndex)) : std::nullopt;
    QStringList newListed;
    if (newPages.size() == 1)
        newListed = ListedPictures(*pageAt(newPages.constFirst()));
    const QStringList oldListed =
        keptPage ? ListedPictures(*keptPage) : shownPage ? ListedPictures(*shownPage) : QStringList();
    // The new page still hidden: the run stopped before it was in place, so
    // every file at a kept one's name is a new one, which that page lists,
    // and so is every file it lists that the old page does not.
    bool restorable = newPages.size() == 1 && (kept.isEmpty() || keptPage || shownPage);
    for (const QString& name : kept) {
        if (Exists(fd, name) && !newListed.contains(name))
            restorable = false;
    }
    if (restorable) {
        kept.removeOne(kIndex);
        if (keptPage)
            kept << kIndex; // the page back last
        for (const QString& name : kept) {
            Remove(fd, name);
            Rename(fd, KeptName(name), name);
        }
        for (const QString& name : newListed) {
            if (!oldListed.contains(name) && !kept.contains(name))
                Remove(fd, name);
        }
        removeTemps();
        return left;
    }
    if (kept.isEmpty() || (newPages.isEmpty() && shownPage)) {
        // Nothing kept, or the new page was in place: only the kept old
        // files were left to remove.
        for (const QString& name : kept)
            Remove(fd, KeptName(name));
        removeTemps();
        return left;
    }
    for (const QString& name : present) {
        bool isKept = false;
        if (!OwnHidden(name, &isKept).isEmpty())
            left.hidden << name;
    }
    for (const QString& name : kept + newListed + oldListed) {
        if (name != kIndex && Exists(fd, name) && !left.mixed.contains(name))
            left.mixed << name;
    }
    left.mixed.sort();
    if (left.mixed.isEmpty()) // only hidden files: nothing mixed is shown
        left.mixed << kept.constFirst();
    return left;
}

// The force rules for an existing folder: whether its page is ours and every
// name to replace or remove is a plain file of an earlier export. Fills
// `obsolete` with what the old page lists and `names` does not hold, and
// `earlier` with the files of the earlier export that are there.
ExportOutcome CheckOwnFiles(int fd, const QString& shownDir, const QStringList& names,
                            const Leftovers& left, QStringList* obsolete, QStringList* earlier)
{
    auto shown = [&](const QString& name) { return shownDir + u'/' + name; };
    QStringList listed = left.mixed;
    struct stat info {};
    const bool hasPage = Exists(fd, kIndex, &info);
    if (hasPage) {
        const std::optional<QByteArray> page = ReadPage(fd, kIndex);
        if (!page || !IsOurPage(*page)) {
            ExportOutcome outcome = Failed(
                2, Tr(QT_TRANSLATE_NOOP("Export",
                                        "%1 написан не Vorant: --force заменяет только страницу "
                                        "своего экспорта"))
                       .arg(shown(kIndex)));
            outcome.problem = ExportProblem::ForeignPage;
            outcome.file = kIndex;
            return outcome;
        }
        for (const QString& name : ListedPictures(*page)) {
            if (!listed.contains(name))
                listed << name;
        }
    }
    QStringList touched;
    for (const QString& name : names) {
        if (name == kIndex || !Exists(fd, name, &info))
            continue;
        if (!S_ISREG(info.st_mode))
            return Failed(2,
                          Tr(QT_TRANSLATE_NOOP("Export", "%1 — не файл рисунка, его не заменить"))
                              .arg(shown(name)));
        if (!listed.contains(name)) {
            ExportOutcome outcome = Failed(
                2, Tr(QT_TRANSLATE_NOOP("Export",
                                        "%1 не из прежнего экспорта (его не перечисляет страница "
                                        "Vorant): --force заменяет только файлы прежнего экспорта"))
                       .arg(shown(name)));
            outcome.problem = ExportProblem::ForeignFile;
            outcome.file = name;
            return outcome;
        }
    }
    for (const QString& name : listed) {
        if (!Exists(fd, name, &info))
            continue;
        if (!S_ISREG(info.st_mode))
            return Failed(2,
                          Tr(QT_TRANSLATE_NOOP("Export", "%1 — не файл рисунка, его не заменить"))
                              .arg(shown(name)));
        *earlier << name;
        if (!names.contains(name))
            obsolete->append(name);
    }
    if (hasPage)
        *earlier << kIndex;
    return {};
}

// Whether the open, locked folder `fd` may take the export: empty (hidden
// files of ours aside), or with `force` holding only replaceable files of
// ours where the export writes.
ExportOutcome CheckFolder(int fd, const QString& dir, bool force, const QStringList& names,
                          const Leftovers& left, QStringList* obsolete, QStringList* earlier)
{
    QStringList present;
    int error = 0;
    if (!Names(fd, &present, &error))
        return Failed(2, dir + QStringLiteral(": ") + Reason(error));
    for (const QString& name : left.hidden)
        present.removeOne(name);
    if (present.isEmpty())
        return {};
    if (!force && !left.mixed.isEmpty()) {
        ExportOutcome outcome = Failed(
            2, Tr(QT_TRANSLATE_NOOP("Export",
                                    "%1: прерванный экспорт оставил рисунки двух экспортов "
                                    "вперемешку (%2); --force заменяет их все"))
                   .arg(dir, left.mixed.join(QStringLiteral(", "))));
        outcome.problem = ExportProblem::Interrupted;
        outcome.file = left.mixed.constFirst();
        return outcome;
    }
    if (!force) {
        ExportOutcome outcome = Failed(
            2, Tr(QT_TRANSLATE_NOOP("Export",
                                    "%1 не пуста (--force заменяет рисунки и страницу прежнего "
                                    "экспорта)"))
                   .arg(dir));
        outcome.problem = ExportProblem::NotEmpty;
        return outcome;
    }
    return CheckOwnFiles(fd, dir, names, left, obsolete, earlier);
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
    QString shown = dir;
    while (shown.size() > 1 && shown.endsWith(u'/'))
        shown.chop(1);
    const Target target = Resolve(shown);
    if (target.problem.exitCode != 0 || !target.missing.empty())
        return target.problem;
    const int fd = ::open(target.existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Failed(2, shown + QStringLiteral(": ") + Reason(errno));
    ExportOutcome outcome;
    if (!LockFolder(fd)) {
        outcome = Busy(shown);
    } else {
        QStringList obsolete;
        QStringList earlier;
        const Leftovers left = Recover(fd);
        outcome = CheckFolder(fd, shown, force, names, left, &obsolete, &earlier);
        if (outcome.exitCode == 0)
            outcome.earlier = earlier;
    }
    ::close(fd); // and the lock with it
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
    QStringList earlier;
    // Checked on the folder actually opened and locked, which the run then
    // writes; the lock stays until the writer is gone.
    const auto openAndCheck = [&](const std::string& path, int failure) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return Failed(failure, m_dir + QStringLiteral(": ") + Reason(errno));
        if (!LockFolder(m_fd))
            return Busy(m_dir);
        const Leftovers left = Recover(m_fd);
        ExportOutcome check = CheckFolder(m_fd, m_dir, m_force, names, left, &obsolete, &earlier);
        if (check.exitCode == 0) {
            for (const QString& name : left.hidden) // --force: the mixed export's
                Remove(m_fd, name);
        }
        return check;
    };
    if (target.missing.empty()) {
        if (ExportOutcome check = openAndCheck(target.existing, 2); check.exitCode != 0)
            return check;
    }
    // Every path the signal handler may need is in place before it may run.
    m_created.reserve(target.missing.size());
    m_entries.reserve(std::size_t(names.size() + obsolete.size()));
    for (const QString& name : names) {
        Entry& entry = m_entries.emplace_back();
        entry.name = QFile::encodeName(name).toStdString();
        entry.hidden = QFile::encodeName(HiddenName(name)).toStdString();
        entry.aside = QFile::encodeName(KeptName(name)).toStdString();
        entry.replaces = earlier.contains(name);
    }
    for (const QString& name : obsolete) {
        Entry& entry = m_entries.emplace_back();
        entry.name = QFile::encodeName(name).toStdString();
        entry.aside = QFile::encodeName(KeptName(name)).toStdString();
        entry.obsolete = true;
    }
    // The pictures, then the old ones no longer listed moved aside, the page
    // last: until the new page is in place the old files are all kept.
    const auto isPage = [](const Entry& entry) { return FromBytes(entry.name) == kIndex; };
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            const int wanted = isPage(entry) ? 2 : entry.obsolete ? 1 : 0;
            if (wanted == pass)
                m_order.push_back(i);
        }
    }
    bool made = false;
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
                struct stat info {};
                // Made meanwhile by someone else (another export): written
                // into as an existing folder, after the same checks.
                if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                    continue;
                return Fail(1,
                            Tr(QT_TRANSLATE_NOOP("Export", "%1: не удалось создать папку"))
                                .arg(FromBytes(path)),
                            Reason(error));
            }
            made = true;
            m_created.push_back(path);
            m_createdCount = sig_atomic_t(m_created.size());
        }
    }
    if (m_fd < 0) {
        if (!made && !target.missing.empty()) {
            if (ExportOutcome check = openAndCheck(target.Path(), 1); check.exitCode != 0) {
                Abandon();
                return check;
            }
            for (Entry& entry : m_entries)
                entry.replaces = earlier.contains(FromBytes(entry.name));
        } else {
            m_fd = ::open(target.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (m_fd < 0)
                return Fail(1, m_dir, Reason(errno));
            if (!LockFolder(m_fd)) {
                Abandon();
                return Busy(m_dir);
            }
        }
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

bool ExportWriter::KeptIsOurs(const Entry& entry) const
{
    if (FromBytes(entry.name) != kIndex) {
        struct stat info {};
        return ::fstatat(m_fd, entry.aside.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISREG(info.st_mode);
    }
    const std::optional<QByteArray> page = ReadPage(m_fd, FromBytes(entry.aside));
    return page && IsOurPage(*page);
}

ExportOutcome ExportWriter::Place(Entry& entry)
{
    const char* name = entry.name.c_str();
    int error = 0;
    if (entry.replaces) {
        // The earlier export's file kept under its hidden old name until the
        // new page is in place.
        {
            SignalsHeld held;
            error = RenameNoReplace(m_fd, name, entry.aside.c_str());
            if (error == 0)
                entry.state = Aside;
        }
        if (error != 0 && error != ENOENT) // gone already: nothing to keep
            return Fail(1, Shown(entry.name), Reason(error));
        // What was moved may have become someone else's since the check.
        if (entry.state == Aside && !KeptIsOurs(entry))
            return Fail(1, Shown(entry.name),
                        Tr(QT_TRANSLATE_NOOP(
                            "Export", "во время экспорта заменён чужим файлом; ничего не записано")));
    }
    {
        SignalsHeld held;
        error = RenameNoReplace(m_fd, entry.hidden.c_str(), name);
        if (error == 0)
            entry.state = entry.state == Aside ? Replaced : Placed;
    }
    if (error == 0)
        return {};
    return Fail(
        1, Shown(entry.name),
        error == EEXIST
            ? Tr(QT_TRANSLATE_NOOP("Export", "появился во время экспорта; ничего не записано"))
        : error == ENOTSUP
            ? Tr(QT_TRANSLATE_NOOP(
                  "Export", "эта файловая система не даёт положить файл, не рискуя заменить другой"))
            : Reason(error));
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
        for (const Entry& entry : m_entries)
            present.removeOne(FromBytes(entry.hidden));
        if (!present.isEmpty()) {
            // A name the user sees first.
            std::sort(present.begin(), present.end(), [](const QString& x, const QString& y) {
                return std::pair(x.startsWith(u'.'), x) < std::pair(y.startsWith(u'.'), y);
            });
            return Fail(
                1, m_dir + u'/' + present.constFirst(),
                Tr(QT_TRANSLATE_NOOP("Export", "появился во время экспорта; ничего не записано")));
        }
    }
    for (std::size_t i : m_order) {
        Entry& entry = m_entries[i];
        if (beforePlacing)
            beforePlacing(FromBytes(entry.name));
        if (ExportOutcome done = entry.obsolete ? MoveAside(entry) : Place(entry);
            done.exitCode != 0)
            return done;
    }
    if (beforePlacing)
        beforePlacing(QStringLiteral("."));
    SignalsHeld held;
    Commit();
    g_active = nullptr;
    m_active = false;
    return {};
}

void ExportWriter::Undo() noexcept
{
    // Newest first: the page before the pictures it links.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it) {
        Entry& entry = m_entries[*it];
        const char* name = entry.name.c_str();
        switch (entry.state) {
        case Written:
            ::unlinkat(m_fd, entry.hidden.c_str(), 0);
            break;
        case Placed:
            ::unlinkat(m_fd, name, 0);
            break;
        case Replaced:
            ::unlinkat(m_fd, name, 0);
            [[fallthrough]];
        case Aside:
        case MovedAside:
            if (entry.state == Aside)
                ::unlinkat(m_fd, entry.hidden.c_str(), 0);
            // A file that came to the name meanwhile keeps it.
            if (RenameNoReplace(m_fd, entry.aside.c_str(), name) != 0)
                ::unlinkat(m_fd, entry.aside.c_str(), 0);
            break;
        default:
            break;
        }
        entry.state = Nothing;
    }
    for (sig_atomic_t i = m_createdCount; i > 0; --i)
        ::rmdir(m_created[std::size_t(i - 1)].c_str());
    m_createdCount = 0;
}

void ExportWriter::Commit() noexcept
{
    // The page's kept old file last: while it is there, a killed run's next
    // export still knows which kept files to remove.
    for (std::size_t i : m_order) {
        Entry& entry = m_entries[i];
        if (entry.state == Replaced || entry.state == MovedAside)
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

ExportOutcome Failed(int exitCode, const QString& line)
{
    ExportOutcome outcome;
    outcome.exitCode = exitCode;
    outcome.message = QStringLiteral("vorant: ") + line;
    outcome.problem = ExportProblem::Other;
    return outcome;
}

ExportSignalsHeld::ExportSignalsHeld()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals)
        sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &m_old);
}

ExportSignalsHeld::~ExportSignalsHeld()
{
    sigprocmask(SIG_SETMASK, &m_old, nullptr);
}

bool ExportSignalsHeld::Arrived() const
{
    sigset_t waiting;
    sigemptyset(&waiting);
    sigpending(&waiting);
    for (int signal : kSignals) {
        if (sigismember(&waiting, signal) == 1)
            return true;
    }
    return false;
}
