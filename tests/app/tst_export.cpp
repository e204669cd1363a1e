// Pictures for slides and handouts: the exported pictures are the window's,
// pixel for pixel; the SVG shows the same boxes and keys; the page links
// every picture in step order with its sentence; the command's arguments and
// failures end with the right status and leave the folder as they should.
#include "MainWindowFixture.h"
#include "app/AlgorithmPanel.h"
#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "app/StepExport.h"
#include "framework/ElidedLabel.h"
#include "heap/BoxFinder.h"
#include "heap/Examples.h"
#include "heap/Keys.h"
#include "heap/Legend.h"
#include "heap/PictureGeometry.h"
#include "heap/PictureProbe.h"
#include "heap/Pseudocode.h"
#include "res/Translations.h"
#include "support/PdfProbe.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <map>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the window shows: each picture of the operation with the strip's sentence.
struct Shown {
    // The two lists run in parallel: entry 0 is the state right after Start, and entry i the state
    // after the i-th press of Step.
    std::vector<QImage> pictures;
    QStringList sentences;
};

// Plays an operation through the real window by pressing its buttons, and records picture and
// sentence after each press. The result is the reference that picturesAreTheWindows holds the
// exported files against, so the seed, count and operation must be the same in both runs.
Shown RunInWindow(unsigned seed, int count, Operation operation)
{
    // The options go in through SetLaunch before the window is constructed, so that it comes up
    // with this seed and count.
    LaunchOptions launch;
    launch.seed = seed;
    launch.count = count;
    SetLaunch(launch);
    MainWindow w;
    // The cast is unchecked: the control with this id has to be an ElidedLabel. The pointer is
    // fetched once and read again after each step.
    auto* sentence = static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE));
    Shown shown;
    w.SelectOperation(int(operation));
    w.Click(Res::IDC_START);
    shown.pictures.push_back(w.Interior());
    shown.sentences << sentence->Text();
    // The window decides when the operation is over by disabling Step, so an operation with n
    // steps gives n + 1 pictures. One that leaves Step disabled after Start gives a single
    // picture.
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        w.Click(Res::IDC_STEP);
        shown.pictures.push_back(w.Interior());
        shown.sentences << sentence->Text();
    }
    // The launch options are process-wide. Putting the defaults back keeps this row's seed and
    // count out of the tests that follow.
    SetLaunch({});
    return shown;
}

// Runs an export inside the test process through RunExport, without starting the program. Force is
// left at its default, so a folder that already holds files is refused with exit code 2; the
// callers that expect 0 pass a folder that does not exist yet.
ExportOutcome Export(const QString& dir, unsigned seed, int count, Operation operation,
                     QStringList formats = {QStringLiteral("png")}, double scale = 1)
{
    LaunchOptions launch;
    launch.seed = seed;
    launch.count = count;
    ExportJob job;
    job.dir = dir;
    job.operation = operation;
    job.formats = formats;
    job.scale = scale;
    launch.exportJob = job;
    return RunExport(launch);
}

// The page's pictures and the captions beneath them, in page order.
struct Page {
    // Both lists are filled from the same match, so they have equal lengths and one index serves
    // both.
    QStringList images;
    QStringList captions;
    QString html;
};

// Reads index.html back the way the tests need it. If the page cannot be opened the result is an
// empty Page, so a missing page shows up as a wrong picture count or a missing text in the caller,
// not as an error here.
Page ReadPage(const QString& dir)
{
    QFile file(dir + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Page page;
    page.html = QString::fromUtf8(file.readAll());
    // The caption group is lazy and ends at the first closing tag; a greedy one would run on to
    // the last caption of the page. The dot option lets a caption span lines. A figure counts only
    // if its image and caption follow the opening tag directly, with nothing but white space and
    // the image tag's own attributes between.
    static const QRegularExpression figure(QStringLiteral(
        "<figure[^>]*>\\s*<img src=\"([^\"]+)\"[^>]*>\\s*<figcaption>(.*?)</figcaption>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = figure.globalMatch(page.html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        page.images << m.captured(1);
        page.captions << m.captured(2);
    }
    return page;
}

// Turns a caption from the page back into the plain sentence the window shows, by cutting off the
// trailing links and undoing the HTML escapes.
QString Unescaped(QString html)
{
    // The links go first, while a real tag still differs from escaped text: after the replacements
    // below, a sentence that itself contained such characters could look like a link. The match is
    // greedy, from the first link to the end of the caption, so several links go in one removal.
    html.remove(QRegularExpression(QStringLiteral(" <a href=.*</a>$")));
    // The ampersand has to come last. The escaped form of the text "&lt;" is "&amp;lt;", which
    // becomes "&lt;" again in this order; with the ampersand first it would turn into "&lt;" and
    // then wrongly into "<".
    return html.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// Lists the files of one folder, hidden ones included, sorted by name, without its subfolders. A
// path that is missing or is not a folder gives an empty list, which is what the rows expecting no
// files compare with.
QStringList Files(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The step pictures a folder holds, and those its page shows or links: one
// export, whole, when they are the same.
QStringList StepFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("step-*")}, QDir::Files, QDir::Name);
}

QStringList PageListed(const QString& dir)
{
    QFile file(dir + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression link(QStringLiteral("(?:src|href)=\"(step-[^\"]+)\""));
    QStringList names;
    for (auto it = link.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    names.sort();
    return names;
}

QStringList HiddenFiles(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

// The visible files of a folder and what they hold.
QMap<QString, QByteArray> Contents(const QString& dir)
{
    QMap<QString, QByteArray> contents;
    for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name)) {
        QFile file(dir + u'/' + name);
        if (file.open(QIODevice::ReadOnly))
            contents.insert(name, file.readAll());
    }
    return contents;
}

// What a folder tree holds, entry by entry: type, mode, inode and contents
// (a link's target), without following links.
struct Node {
    // The whole st_mode, type bits as well as permissions, so a file replaced by a folder or a
    // link of the same name counts as a change. Code that wants the permissions alone masks with
    // 07777.
    unsigned mode = 0;
    quint64 inode = 0;
    QByteArray content;
    // Comparing the inode as well means that a file deleted and written again with the same bytes
    // is normally seen as changed. Times are not compared.
    bool operator==(const Node&) const = default;
};
using Tree = QMap<QString, Node>;

// The keys are paths relative to the root, and the root folder itself has no entry. Two snapshots
// of the same root can be compared with ==, which checks names and nodes together.
Tree Snapshot(const QString& root)
{
    Tree tree;
    // Hidden and System are needed for dot files, FIFOs and links to nothing, which Qt leaves out
    // of a listing by default. FollowSymlinks is not given, so a link to a folder is listed but
    // not entered.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat info {};
        // lstat describes a link itself, where stat would describe its target and fail on a
        // dangling one. An entry that is gone by the time it is looked at is left out of the tree.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        Node node{unsigned(info.st_mode), quint64(info.st_ino), {}};
        // Contents are read for regular files alone. Opening a FIFO for reading would block until
        // some writer turned up, and the user tree holds one.
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                node.content = file.readAll();
        } else if (S_ISLNK(info.st_mode)) {
            // symLinkTarget returns an absolute path even for a relative link, so this value is
            // comparable between snapshots of the same root but not between different roots.
            node.content = QFile::encodeName(QFile::symLinkTarget(path));
        }
        // The extra character dropped is the slash: with root "/t/x", the path "/t/x/sub/a" is
        // stored as "sub/a". The root must therefore be passed without a trailing slash.
        tree.insert(path.mid(root.size() + 1), node);
    }
    return tree;
}

// Creates the file, or truncates an existing one in place. The file is closed when the function
// returns, so the bytes are on hand for whoever reads it next.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed check returns from this helper, not from its caller. The failure is recorded for
    // the running test, and the caller carries on unless it asks currentTestFailed().
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A user's folder: notes, a subfolder, their own page, pictures named like
// ours, a symbolic link, a read-only file, a FIFO, an empty folder with the
// group's set-gid bit, a folder holding only a hidden file, an earlier export
// of ours with a folder where one of its pictures was.
void MakeUserTree(const QString& home)
{
    WriteFile(home + QStringLiteral("/notes.txt"), "notes");
    QVERIFY(QDir(home).mkpath(QStringLiteral("sub")));
    WriteFile(home + QStringLiteral("/sub/draft.txt"), "draft");
    WriteFile(home + QStringLiteral("/index.html"), "<html>their own page</html>");
    // The names follow the export's pattern, but no page of the export lists them. Each file holds
    // its own name, so contents swapped between two of them would show.
    for (const char* name : {"step-00.png", "step-99.png", "step-3.svg"})
        WriteFile(home + u'/' + QLatin1String(name), QByteArray("their ") + name);
    WriteFile(home + QStringLiteral("/readonly.txt"), "read only");
    // Mode 0444 still allows reading, so Snapshot can record the contents; what it forbids is
    // writing in place.
    QVERIFY(::chmod(QFile::encodeName(home + QStringLiteral("/readonly.txt")).constData(), 0444) == 0);
    // The link text is relative and so resolves from the user's folder itself. "link/new"
    // therefore ends up as "sub/new", which is how that row names the place written to.
    QVERIFY(QFile::link(QStringLiteral("sub"), home + QStringLiteral("/link")));
    QVERIFY(QFile::link(QStringLiteral("nowhere"), home + QStringLiteral("/dangling")));
    // This link is made before the folder it points to, which works because a symbolic link is not
    // checked against its target when created.
    QVERIFY(QFile::link(QStringLiteral("empty"), home + QStringLiteral("/elink")));
    QVERIFY(::mkfifo(QFile::encodeName(home + QStringLiteral("/fifo")).constData(), 0644) == 0);
    QVERIFY(QDir(home).mkdir(QStringLiteral("empty")));
    // chmod sets the bits exactly, where mkdir would have them filtered by the umask. An export
    // that replaced this folder instead of writing into it would show in the inode, and probably
    // in the set-gid bit as well.
    QVERIFY(::chmod(QFile::encodeName(home + QStringLiteral("/empty")).constData(), 02775) == 0);
    QVERIFY(QDir(home).mkdir(QStringLiteral("-dash")));
    QVERIFY(QDir(home).mkdir(QStringLiteral("hidden")));
    WriteFile(home + QStringLiteral("/hidden/.keep"), "");
    LaunchOptions launch;
    launch.seed = 2;
    launch.count = 5;
    ExportJob job;
    job.dir = home + QStringLiteral("/ours");
    // Operation and formats keep the job's defaults. The lines below rely on that export having at
    // least one step and writing PNG, since step-01.png must be there to be removed.
    launch.exportJob = job;
    QCOMPARE(RunExport(launch).exitCode, 0);
    QVERIFY(QFile::remove(job.dir + QStringLiteral("/step-01.png")));
    // A folder now stands under a name the earlier page lists. A forced export has to stop there,
    // because the thing in the way is not a picture it could replace.
    QVERIFY(QDir(job.dir).mkdir(QStringLiteral("step-01.png")));
}

// Runs the built program in `home` with English messages; its exit code and
// stderr.
std::pair<int, QString> RunIn(const QString& home, const QStringList& arguments,
                              QProcess::ExitStatus* status = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program has to export without a display. The platform variable goes as well, so a
    // platform chosen for the test run is not inherited and cannot hide that it depends on one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home);
    // The language options come before the caller's arguments, so the expected messages can be
    // compared as English text whatever the locale of the machine.
    process.start(QStringLiteral(VORANT_BINARY), QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitStatus();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}


// An operation's pictures as the export makes them, and the same operation
// started live on the heap (the window's run), for the algorithm window's
// blocks. The heap: `count` random nodes after `seed`, or with count 0 the
// largest example heap (its second heap for a union). Decrease-key and
// delete act on the deepest node, decrease-key lowering it below every key.
struct HandoutRun {
    // The order of the members matters: `run` is initialised with the heap, so the heap has to be
    // declared first, which also makes it the last of the three to be destroyed.
    CVisualVorant heap;
    OperationRun run{heap};
    OperationPictures pictures;
};

// Fills a fresh HandoutRun. On return `pictures` is complete and `run` stands at the start of the
// same operation, so a caller can call Step once per picture and compare the two side by side.
// Checks that fail here return from this function only, so the callers look at currentTestFailed()
// afterwards.
void MakeHandout(HandoutRun& h, Operation operation, unsigned seed, int count)
{
    // Seeding comes before any draw, so that the heap and whatever the operation draws are the
    // same each time for the same seed.
    CVisualVorant::Seed(seed);
    OperationInput input;
    input.count = count > 0 ? count : 10;
    if (count > 0) {
        h.heap.ReplaceList(h.heap.m_head, h.heap.RandomHeap(count));
    } else {
        std::vector<HeapExample> examples = HeapExamples();
        // max_element gives the first of equally large examples, so the choice is stable as long
        // as their order is. The result is dereferenced at once, which needs at least one example.
        const HeapExample largest = *std::max_element(
            examples.begin(), examples.end(), [](const HeapExample& a, const HeapExample& b) {
                return a.heapKeys.size() < b.heapKeys.size();
            });
        h.heap.ReplaceList(h.heap.m_head, h.heap.KeysHeap(largest.heapKeys));
        // Only a union takes a second heap, and only some examples may have one. Without it the
        // input keeps its default.
        if (operation == Operation::Union && largest.secondKeys)
            input.secondKeys = largest.secondKeys;
    }
    if (operation == Operation::DecreaseKey || operation == Operation::Delete) {
        // The node is picked from the layout, not from the heap's structure: y grows downwards, so
        // the box with the largest top lies in the lowest row. Among equals the first one wins.
        // The heap must not be empty, and no row asks for that.
        const PictureLayout shown = LayOut(h.heap, Picture::Plan{});
        const NodeBox deepest = *std::max_element(shown.boxes.begin(), shown.boxes.end(),
                                                  [](const NodeBox& a, const NodeBox& b) {
                                                      return a.box.top() < b.box.top();
                                                  });
        input.nodeId = deepest.id;
        // The smallest key over the boxes, starting from the chosen node's own. If the lowest key
        // is 4 the new key is 3, below the rest, so the node has to move up to the root. At
        // kMinKey there is nothing lower, and the new key stays at that limit.
        int lowest = deepest.key;
        for (const NodeBox& box : shown.boxes)
            lowest = std::min(lowest, box.key);
        if (operation == Operation::DecreaseKey)
            input.newKey = std::max(kMinKey, lowest - 1);
    }
    // The operation may draw random numbers of its own. Saving the state before the first run and
    // putting it back before the second makes both draw the same ones; otherwise the live run
    // could be a different operation from the one in the pictures.
    const unsigned state = CVisualVorant::RandState();
    h.pictures = RunToEnd(h.heap, operation, input);
    CVisualVorant::Seed(state);
    QCOMPARE(h.run.Start(operation, input), StartOutcome::Started);
}

// The child's part of killedExportIsTidied, once the application is made: with
// TST_EXPORT_KILL_AT set this program runs one --force export (find-min of
// 3 nodes, seed 8) into TST_EXPORT_DIR and kills itself by SIGKILL when
// ExportWriter::beforePlacing is called with that name ("-": the empty one).
void RunKilledExportChild()
{
    const QString at = qEnvironmentVariable("TST_EXPORT_KILL_AT");
    if (at.isEmpty())
        return;
    const QString killAt = at == QLatin1String("-") ? QString() : at;
    ExportWriter::beforePlacing = [&](const QString& next) {
        if (next == killAt)
            ::raise(SIGKILL);
    };
    LaunchOptions launch;
    launch.seed = 8;
    launch.count = 3;
    ExportJob job;
    job.dir = qEnvironmentVariable("TST_EXPORT_DIR");
    job.operation = Operation::FindMin;
    job.force = true;
    launch.exportJob = job;
    RunExport(launch);
    ::_exit(3); // not killed: the moment never came
}

// The rows of the handout tests: every operation on small, large and
// example heaps.
void AddHandoutRows()
{
    // Shared by handoutCropsEveryStepAlike and handoutFitsFourStepsOnA4, whose QFETCH lines must
    // use these names and exact types. Six operations on four heaps, less the two inserts skipped
    // below, make 22 rows.
    QTest::addColumn<int>("operation");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("count");
    const std::pair<const char*, Operation> operations[] = {
        {"find-min", Operation::FindMin},   {"delete-min", Operation::DeleteMin},
        {"insert", Operation::Insert},      {"union", Operation::Union},
        {"decrease-key", Operation::DecreaseKey}, {"delete", Operation::Delete}};
    for (const auto& [name, operation] : operations) {
        // Pairs of seed and count. The count 0 selects the example heap in MakeHandout and does
        // not mean an empty heap.
        for (const auto& [seed, count] : {std::pair{3u, 1}, std::pair{8u, 15}, std::pair{31u, 16}, std::pair{6u, 0}}) {
            if ((count == 16 || count == 0) && operation == Operation::Insert)
                continue; // refused: a full heap (the largest example has 16 nodes)
            QTest::addRow("%s of %d (seed %u)", name, count, seed) << int(operation) << seed << count;
        }
    }
}

// How many lines `text` takes in `width` pixels, broken at spaces as a
// browser breaks it (a word wider than the line takes lines of its own).
int WrappedLines(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    int lines = 1;
    // A null string marks that no word has been placed yet. The first word is then taken whatever
    // its width, so a long one does not open a second line with nothing on the first.
    QString line;
    for (const QString& word : text.split(u' ')) {
        const QString longer = line.isNull() ? word : line + u' ' + word;
        if (!line.isNull() && metrics.horizontalAdvance(longer) > width) {
            ++lines;
            line = word;
        } else {
            line = longer;
        }
    }
    return lines;
}

// The size is set in pixels, not points, so the measured widths match the style sheet's px values
// whatever the screen's resolution.
QFont PixelFont(const char* family, int pixels, bool bold = false)
{
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The pictures of `operation` on a random heap of `count` nodes after `seed`,
// as the command line's export draws them.
OperationPictures PicturesAfter(Operation operation, unsigned seed, int count)
{
    CVisualVorant::Seed(seed);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.RandomHeap(count));
    OperationInput input;
    input.count = count;
    return RunToEnd(heap, operation, input);
}

QString Blanked(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// What Chromium lays out of a handout page at `width` CSS pixels (the printed
// text width): the body's font size and width, each picture's and each
// swatch's box, and for each line of the blocks its box, its left padding and
// the boxes of its text's pieces (a wrapped line's blanks at a break are a
// piece of their own at the line's right).
QJsonObject MeasureInChromium(const QString& dir, double width)
{
    QFile page(dir + QStringLiteral("/index.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString script =
        QStringLiteral(
            "<style>body{margin:0!important;padding:0!important;max-width:none!important;width:%"
            "1px}</style><script>"
            "var o={font:parseFloat(getComputedStyle(document.body).fontSize),"
            "body:document.body.getBoundingClientRect().width,pictures:[],swatches:[],lines:[]};"
            "function box(e){var r=e.getBoundingClientRect();return "
            "[r.left,r.top,r.width,r.height];}"
            "document.querySelectorAll('figure "
            "img').forEach(function(i){o.pictures.push(box(i));});"
            "document.querySelectorAll('.legend "
            "img').forEach(function(i){o.swatches.push(box(i));});"
            "document.querySelectorAll('.block div').forEach(function(d){var "
            "g=document.createRange();"
            "g.selectNodeContents(d);var l=[];var r=g.getClientRects();for(var "
            "k=0;k<r.length;k++)l.push([r[k].left,r[k].top]);"
            "o.lines.push({name:d.className,box:box(d),padding:parseFloat(getComputedStyle(d)."
            "paddingLeft),lefts:l});});"
            "var "
            "p=document.createElement('pre');p.id='out';p.textContent=JSON.stringify(o);document."
            "body.appendChild(p);"
            "</script></body>")
            .arg(width);
    const QString measure = dir + QStringLiteral("/measure.html");
    QFile out(measure);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write(
        QString::fromUtf8(page.readAll()).replace(QStringLiteral("</body>"), script).toUtf8());
    out.close();
    QTemporaryDir profile;
    QProcess chromium;
    chromium.start(QStringLiteral("chromium"),
                   {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                    QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                    QStringLiteral("--disable-background-networking"),
                    QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                    QStringLiteral("--user-data-dir=") + profile.path(),
                    QStringLiteral("--window-size=1100,1000"), QStringLiteral("--dump-dom"),
                    QUrl::fromLocalFile(measure).toString()});
    chromium.waitForFinished(120000);
    QFile::remove(measure);
    static const QRegularExpression pre(QStringLiteral("<pre id=\"out\">([^<]*)</pre>"));
    QString json = pre.match(QString::fromUtf8(chromium.readAllStandardOutput())).captured(1);
    return QJsonDocument::fromJson(
               json.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).toUtf8())
        .object();
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
public:
    TestExport() { RunKilledExportChild(); }

private slots:
    void picturesAreTheWindows_data();
    void picturesAreTheWindows();
    void scaleDrawsLarger();
    void svgShowsTheSameBoxes();
    void pageLinksEveryStep();
    void handoutCropsEveryStepAlike_data();
    void handoutCropsEveryStepAlike();
    void handoutPictureSize_data();
    void handoutPictureSize();
    void handoutSvgShowsTheArea();
    void handoutOfARefusedOperation();
    void handoutStepsPerPage_data();
    void handoutStepsPerPage();
    void handoutLegendOnceAndTextsEscaped();
    void handoutInChromium_data();
    void handoutInChromium();
    void handoutPdf_data();
    void handoutPdf();
    void command_data();
    void command();
    void costsTable_data();
    void costsTable();
    void forceReplacesOnlyOurFiles();
    void userFilesStayAsTheyAre_data();
    void userFilesStayAsTheyAre();
    void forceOwnsOnlyWhatAPageLists_data();
    void forceOwnsOnlyWhatAPageLists();
    void forceOwnsTheHandoutPdf_data();
    void forceOwnsTheHandoutPdf();
    void secondWriterWins_data();
    void secondWriterWins();
    void twoExportsIntoOneFolder();
    void racingExportsLeaveOneExport();
    void killedExportIsTidied_data();
    void killedExportIsTidied();
    void signalLeavesNothing_data();
    void signalLeavesNothing();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();
};

// The counts include both ends: a single node whose removal empties the heap, and 15 nodes, where
// an insert fills it to 16.
void TestExport::picturesAreTheWindows_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("count");
    QTest::newRow("find-min of 10") << int(Operation::FindMin) << 11u << 10;
    QTest::newRow("delete-min of 16") << int(Operation::DeleteMin) << 12u << 16;
    QTest::newRow("delete-min of 1") << int(Operation::DeleteMin) << 13u << 1;
    QTest::newRow("insert into 7") << int(Operation::Insert) << 14u << 7;
    QTest::newRow("insert into 15: nine columns") << int(Operation::Insert) << 15u << 15;
    QTest::newRow("union of 10") << int(Operation::Union) << 16u << 10;
    QTest::newRow("union of 16") << int(Operation::Union) << 17u << 16;
}

// Plays the same operation in the window and in the export, both from the same seed, then compares
// them picture by picture and sentence by sentence.
void TestExport::picturesAreTheWindows()
{
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    // The window run is finished and its launch options are reset before the export starts, so the
    // export depends only on what it is given itself.
    const Shown shown = RunInWindow(seed, count, Operation(operation));

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    const ExportOutcome outcome = Export(dir, seed, count, Operation(operation));
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.message.isEmpty());

    const Page page = ReadPage(dir);
    // Checked before the loop, so that the indexing below stays within both lists and an export
    // with too few or too many pictures fails here.
    QCOMPARE(page.images.size(), qsizetype(shown.pictures.size()));
    for (std::size_t i = 0; i < shown.pictures.size(); ++i) {
        const QImage file(dir + u'/' + StepFileName(int(i), QStringLiteral("png")));
        QCOMPARE(file.devicePixelRatio(), 1.0);
        QCOMPARE(file.size(), shown.pictures[i].size());
        // QImage treats images of different formats as unequal even when their pixels match, and a
        // PNG may load in another format than the window's grab. Converting both to RGB32 leaves
        // the colours to be compared.
        QVERIFY2(file.convertToFormat(QImage::Format_RGB32)
                     == shown.pictures[i].convertToFormat(QImage::Format_RGB32),
                 qPrintable(QStringLiteral("picture %1").arg(i)));
        QCOMPARE(Unescaped(page.captions[qsizetype(i)]), shown.sentences[qsizetype(i)]);
    }
}

void TestExport::scaleDrawsLarger()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("x2"));
    QCOMPARE(Export(dir, 5, 10, Operation::DeleteMin, {QStringLiteral("png")}, 2).exitCode, 0);
    // Reading step 1, not the starting picture, means a picture made in the course of the
    // operation is tested.
    const QImage image(dir + QStringLiteral("/step-01.png"));
    QCOMPARE(image.size(), FrameInterior() * 2);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Drawn at the scale, not the picture at 1x enlarged.
    const QString dir1 = root.filePath(QStringLiteral("x1"));
    QCOMPARE(Export(dir1, 5, 10, Operation::DeleteMin).exitCode, 0);
    // FastTransformation repeats each pixel of the small picture, at factor 2 as a block of two by
    // two. If the large picture equalled that, it would have been enlarged and not drawn with
    // finer lines and text.
    const QImage enlarged = QImage(dir1 + QStringLiteral("/step-01.png"))
                                .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(image.convertToFormat(QImage::Format_RGB32) != enlarged.convertToFormat(QImage::Format_RGB32));
}

// Compares the two formats with each other: for each step the texts are looked up in the SVG
// source, then the SVG is rendered and its boxes are measured against those in the PNG.
void TestExport::svgShowsTheSameBoxes()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("svg"));
    QCOMPARE(Export(dir, 21, 12, Operation::Union, {QStringLiteral("png"), QStringLiteral("svg")}).exitCode, 0);

    // The same run on an engine of the test's own gives the layouts.
    CVisualVorant::Seed(21);
    CVisualVorant heap;
    // Seed, heap and operation have to come in the same order as in the export, because each takes
    // its numbers from the same random sequence. An extra draw in between would give another heap,
    // and the keys looked for below would not be in the files.
    heap.ReplaceList(heap.m_head, heap.RandomHeap(12));
    OperationInput input;
    input.count = 12;
    const OperationPictures pictures = RunToEnd(heap, Operation::Union, input);
    // Guards against an empty test: with no steps, the loop below would pass without checking
    // anything.
    QVERIFY(pictures.steps.size() > 3);

    const QSize interior = FrameInterior();
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const PictureLayout& layout = pictures.steps[i].layout;
        QFile svgFile(dir + u'/' + StepFileName(int(i), QStringLiteral("svg")));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svg = svgFile.readAll();
        const QString text = QString::fromUtf8(svg);
        for (const NodeBox& box : layout.boxes) {
            // The key has to be the whole content of a text element, so a 5 is not found inside
            // 15. Escaping keeps characters of the key's text from acting as pattern syntax.
            const QRegularExpression key(QStringLiteral("<text[^>]*>\\s*%1\\s*</text>")
                                             .arg(QRegularExpression::escape(CVisualVorant::KeyText(box.key))));
            QVERIFY2(text.contains(key), qPrintable(CVisualVorant::KeyText(box.key)));
        }
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QImage rendered(interior, QImage::Format_RGB32);
        // Magenta stands out from the picture's colours, so an SVG that failed to paint its own
        // background would not pass for one that did.
        rendered.fill(Qt::magenta);
        QPainter painter(&rendered);
        renderer.render(&painter);
        painter.end();
        const QImage pixels(dir + u'/' + StepFileName(int(i), QStringLiteral("png")));
        for (const NodeBox& box : layout.boxes) {
            // The same point a little inside the box starts the search in both images. The
            // expected rectangle is measured in the PNG, not taken from the layout, so a line
            // drawn differently in the two formats is noticed.
            const QPoint inside = box.box.topLeft() + QPoint(3, 17);
            const QRgb fill = PictureProbe::Rgb(box.fill);
            const QRgb pen = PictureProbe::Rgb(box.pen);
            const FoundBox expected = FindBox(pixels, inside, fill, pen);
            const FoundBox found = FindBox(rendered, inside, fill, pen, 48);
            QCOMPARE(found.fill, expected.fill);
            QCOMPARE(found.outline, expected.outline);
        }
    }
}

void TestExport::pageLinksEveryStep()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("page"));
    QCOMPARE(Export(dir, 31, 16, Operation::DeleteMin, {QStringLiteral("svg"), QStringLiteral("png")}).exitCode, 0);
    const Page page = ReadPage(dir);
    const qsizetype n = page.images.size();
    QVERIFY(n >= 5);
    for (qsizetype i = 0; i < n; ++i) {
        // The page shows the cropped copy in the first format and links the pictures.
        QCOMPARE(page.images[i], PageFileName(int(i), QStringLiteral("svg")));
        for (const char* format : {"svg", "png"}) {
            const QString name = StepFileName(int(i), QLatin1String(format));
            const QImage image(dir + u'/' + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
        }
        const QString prefix = i == 0 ? QStringLiteral("Начальная картина (всего шагов: %1). ").arg(n - 1)
                                      : QStringLiteral("Шаг %1 из %2. ").arg(i).arg(n - 1);
        QVERIFY2(page.captions[i].startsWith(prefix), qPrintable(page.captions[i]));
        QVERIFY(page.captions[i].contains(QStringLiteral("href=\"%1\"").arg(StepFileName(int(i), QStringLiteral("svg")))));
    }
    QCOMPARE(Files(dir).size(), 3 * n + 2); // and costs.csv, index.html
    QVERIFY(page.html.contains(QStringLiteral("<a href=\"costs.csv\">")));
    // Self-contained and printable.
    QVERIFY(page.html.contains(QStringLiteral("Удаление минимума")));
    QVERIFY(page.html.contains(QStringLiteral("Начальное число: 31")));
    QVERIFY(page.html.contains(QStringLiteral("@media print")));
    QVERIFY(page.html.contains(QStringLiteral("page-break-inside: avoid")));
    QVERIFY(!page.html.contains(QStringLiteral("<script")));
    QVERIFY(!page.html.contains(QStringLiteral("://")));
}

// The handout's pictures: one crop for the whole operation that holds every
// box and line of every step, smaller than the frame, exactly the pixels of
// the window's picture there; nothing but white outside it; beside each step
// the block the algorithm window highlights for it.
void TestExport::handoutCropsEveryStepAlike_data()
{
    AddHandoutRows();
}

void TestExport::handoutCropsEveryStepAlike()
{
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    HandoutRun h;
    MakeHandout(h, Operation(operation), seed, count);
    if (QTest::currentTestFailed())
        return;
    const QSize interior = FrameInterior();
    const QRect area = PageArea(h.pictures, interior);
    QVERIFY(QRect(QPoint(), interior).contains(area));
    QVERIFY2(qint64(area.width()) * area.height() < qint64(interior.width()) * interior.height(),
             qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));
    for (std::size_t i = 0; i < h.pictures.steps.size(); ++i) {
        // (The picture after the last node's deletion is blank.)
        const QRect bounds = h.pictures.steps[i].layout.Bounds();
        QVERIFY2(bounds.isNull() || area.contains(bounds), qPrintable(QString::number(i)));
        if (i > 0)
            h.run.Step();
        const AlgorithmPanel::Content window = AlgorithmPanel::ContentFor(h.run);
        QStringList highlighted;
        for (int line : window.highlighted)
            highlighted << window.lines[line];
        QStringList block;
        for (const BlockLine& line : PageBlock(h.pictures, int(i)))
            block << line.text;
        QVERIFY(!block.isEmpty());
        QCOMPARE(block, highlighted);
        // The gaps are where the window's highlighted lines skip lines.
        for (qsizetype n = 1; n < block.size(); ++n)
            QCOMPARE(PageBlock(h.pictures, int(i))[std::size_t(n)].afterGap,
                     window.highlighted[std::size_t(n)] != window.highlighted[std::size_t(n - 1)] + 1);
    }

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("handout"));
    PageOptions options;
    options.interior = interior;
    options.scale = count == 15 ? 1.5 : 1;
    QCOMPARE(WriteStepPictures(h.pictures, dir, options).exitCode, 0);
    const QRect device(QPoint(ScaledEdge(area.left(), options.scale), ScaledEdge(area.top(), options.scale)),
                       QPoint(ScaledEdge(area.left() + area.width(), options.scale) - 1,
                              ScaledEdge(area.top() + area.height(), options.scale) - 1));
    const QRgb white = PictureProbe::Rgb(Colors::Background);
    for (std::size_t i = 0; i < h.pictures.steps.size(); ++i) {
        const QImage full = QImage(dir + u'/' + StepFileName(int(i), QStringLiteral("png")))
                                .convertToFormat(QImage::Format_RGB32);
        const QImage copy = QImage(dir + u'/' + PageFileName(int(i), QStringLiteral("png")))
                                .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copy.size(), device.size());
        QVERIFY2(copy == full.copy(device), qPrintable(QString::number(i)));
        for (int y = 0; y < full.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(full.constScanLine(y));
            for (int x = 0; x < full.width(); ++x) {
                if (!device.contains(x, y) && (row[x] & 0xffffff) != (white & 0xffffff))
                    QFAIL(qPrintable(QStringLiteral("step %1: (%2, %3) drawn outside the crop").arg(i).arg(x).arg(y)));
            }
        }
    }
    // Every picture of the page at one size.
    const QSize size = PagePictureSize(area.size());
    const Page page = ReadPage(dir);
    static const QRegularExpression img(QStringLiteral("<img src=\"step-\\d+-page\\.png\" width=\"(\\d+)\" height=\"(\\d+)\""));
    int images = 0;
    for (auto it = img.globalMatch(page.html); it.hasNext(); ++images) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(QSize(m.captured(1).toInt(), m.captured(2).toInt()), size);
    }
    QCOMPARE(images, int(h.pictures.steps.size()));
    // The page's block beside each step: those lines, escaped, in order.
    static const QRegularExpression figure(QStringLiteral("<figure id=\"step-(\\d+)\">(.*?)</figure>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // Each line without its indent, which its class gives: i3, three blanks.
    static const QRegularExpression line(
        QStringLiteral("<div(?: class=\"(gap)?(?: ?i(\\d+))?\")?>([^<]*)</div>"));
    int figures = 0;
    for (auto it = figure.globalMatch(page.html); it.hasNext(); ++figures) {
        const QRegularExpressionMatch m = it.next();
        QCOMPARE(m.captured(1).toInt(), figures);
        QStringList shown;
        for (auto l = line.globalMatch(m.captured(2)); l.hasNext();) {
            const QRegularExpressionMatch d = l.next();
            shown << (d.captured(1).isEmpty() ? QString() : QStringLiteral("- ")) +
                         QString(d.captured(2).toInt(), u' ') + d.captured(3);
        }
        QStringList expected;
        for (const BlockLine& b : PageBlock(h.pictures, figures))
            expected << (b.afterGap ? QStringLiteral("- ") : QString()) + b.text.toHtmlEscaped();
        QCOMPARE(shown, expected);
    }
    QCOMPARE(figures, images);
}

// A handout picture's keys are at least as tall as the body text: beside the
// block at that size while the block keeps its column, else across the
// whole text width, upright while the width is enough, else landscape.
void TestExport::handoutPictureSize_data()
{
    using namespace Handout;
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("landscape");
    const int beside = int(PrintableWidth) - 2 - ColumnGap - MinCodeColumn; // 459
    const int upright = int(PrintableWidth) - 2;                            // 701
    const int across = int(PrintableHeight) - 2;                            // 1029
    QTest::newRow("one node: as it is") << QSize(82, 32) << QSize(82, 32) << false << false;
    QTest::newRow("the widest beside the block")
        << QSize(beside, 271) << QSize(beside, 271) << false << false;
    QTest::newRow("a pixel wider: the upright width")
        << QSize(beside + 1, 200) << QSize(upright, qRound(200.0 * upright / (beside + 1))) << true
        << false;
    QTest::newRow("exactly the upright width")
        << QSize(upright, 311) << QSize(upright, 311) << true << false;
    QTest::newRow("a pixel wider: landscape")
        << QSize(upright + 1, 311) << QSize(across, qRound(311.0 * across / (upright + 1))) << true
        << true;
    QTest::newRow("sixteen nodes")
        << QSize(915, 351) << QSize(across, qRound(351.0 * across / 915)) << true << true;
}

void TestExport::handoutPictureSize()
{
    QFETCH(QSize, area);
    QFETCH(QSize, shown);
    QFETCH(bool, wide);
    QFETCH(bool, landscape);
    const HandoutGeometry geometry = HandoutLayout(area);
    QCOMPARE(PagePictureSize(area), shown);
    QCOMPARE(geometry.wide, wide);
    QCOMPARE(geometry.landscape, landscape);
    QCOMPARE(geometry.textWidth, landscape ? Handout::PrintableHeight : Handout::PrintableWidth);
    // The keys' text at least the body text's size, the picture inside the text width.
    QVERIFY(double(shown.width()) / area.width() * Picture::KeyFontPixels >= Handout::TextPixels);
    QVERIFY(shown.width() + 2 <= geometry.textWidth);
    QVERIFY(wide || geometry.CodeWidth() >= Handout::MinCodeColumn);
}

// An SVG handout copy shows the crop's area of the picture: its view is the
// area, and drawn it is that part of the whole SVG picture.
void TestExport::handoutSvgShowsTheArea()
{
    HandoutRun h;
    // This run supplies only the steps and the crop. Export below gets the same seed, count and
    // operation, so the area computed here applies to the files it writes.
    MakeHandout(h, Operation::DeleteMin, 31, 16);
    if (QTest::currentTestFailed())
        return;
    const QSize interior = FrameInterior();
    const QRect area = PageArea(h.pictures, interior);
    // The crop has to start away from the corner. With an origin of (0, 0), a copy that ignored
    // the offset would pass as well.
    QVERIFY(area.left() > 0 || area.top() > 0);
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("svg"));
    QCOMPARE(Export(dir, 31, 16, Operation::DeleteMin, {QStringLiteral("svg")}).exitCode, 0);
    for (std::size_t i = 0; i < h.pictures.steps.size(); ++i) {
        QSvgRenderer whole(dir + u'/' + StepFileName(int(i), QStringLiteral("svg")));
        QSvgRenderer copy(dir + u'/' + PageFileName(int(i), QStringLiteral("svg")));
        QVERIFY(whole.isValid() && copy.isValid());
        // The view box keeps the coordinates of the whole picture, and the default size equals the
        // area's, so the copy is shown at one to one and merely starts elsewhere.
        QCOMPARE(copy.viewBox(), area);
        QCOMPARE(copy.defaultSize(), area.size());
        QImage full(interior, QImage::Format_RGB32);
        QImage part(area.size(), QImage::Format_RGB32);
        // Both images start from the same colour, so the comparison also holds at places neither
        // SVG paints, and differs where just one of them does.
        full.fill(Qt::magenta);
        part.fill(Qt::magenta);
        QPainter painter(&full);
        whole.render(&painter);
        painter.end();
        painter.begin(&part);
        copy.render(&painter);
        painter.end();
        // No tolerance is needed here: both images come from the same renderer at the same scale,
        // shifted by whole pixels.
        QVERIFY2(part == full.copy(area), qPrintable(QString::number(i)));
    }
}

// A refused operation's handout: the heap as the window shows it, cropped
// to its drawing area, with no pseudocode block.
void TestExport::handoutOfARefusedOperation()
{
    CVisualVorant::Seed(9);
    CVisualVorant heap;
    // The heap is filled to kMaxNodes, which is what makes the insert below a refusal.
    heap.ReplaceList(heap.m_head, heap.RandomHeap(kMaxNodes));
    OperationInput input;
    input.count = kMaxNodes;
    const OperationPictures pictures = RunToEnd(heap, Operation::Insert, input);
    QVERIFY(pictures.Refused());
    QVERIFY(PageBlock(pictures, 0).empty());
    const QSize interior = FrameInterior();
    const QRect area = PageArea(pictures, interior);
    // A refused operation still has a picture at index 0, the heap as it stood, and the crop has
    // to hold that one.
    QVERIFY(area.contains(pictures.steps.front().layout.Bounds()));
    QVERIFY(area.height() < interior.height());

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("refused"));
    PageOptions options;
    options.interior = interior;
    // A refusal gives exit code 1 and still writes the pictures and the page, so the status alone
    // does not tell whether the folder is empty.
    QCOMPARE(WriteStepPictures(pictures, dir, options).exitCode, 1);
    const QImage full(dir + u'/' + StepFileName(0, QStringLiteral("png")));
    const QImage copy(dir + u'/' + PageFileName(0, QStringLiteral("png")));
    QCOMPARE(full.size(), interior);
    // The crop is cut before the conversion on one side and after it on the other; both end as
    // RGB32, so the pixels are what is compared.
    QCOMPARE(copy.convertToFormat(QImage::Format_RGB32), full.copy(area).convertToFormat(QImage::Format_RGB32));
    const Page page = ReadPage(dir);
    QCOMPARE(page.images, QStringList{PageFileName(0, QStringLiteral("png"))});
    QVERIFY(!page.html.contains(QStringLiteral("class=\"block\"")));
}

// A printed A4 page holds StepsPerPage steps (three beside the block, one
// across the page), the first page one fewer under the heading, the seed and
// the legend: each step's height as the page's style sheet lays it out (the
// sentence and its links wrapped in the text width, the picture at its page
// size beside the counts and the block, or above them, the block's lines
// wrapped at their indent), in both languages.
void TestExport::handoutStepsPerPage_data()
{
    AddHandoutRows();
}

void TestExport::handoutStepsPerPage()
{
    using namespace Handout;
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    const QFont text = PixelFont("Liberation Sans", TextPixels);
    const QFont code = PixelFont("Liberation Mono", CodePixels);
    const QFont legendFont = PixelFont("Liberation Sans", LegendPixels);
    const double blank = QFontMetricsF(code).horizontalAdvance(u' ');
    for (const char* lang : {"ru", "en"}) {
        InstallTranslations(QLatin1String(lang));
        HandoutRun h;
        MakeHandout(h, Operation(operation), seed, count);
        if (QTest::currentTestFailed())
            break;
        const HandoutGeometry geometry =
            HandoutLayout(PageArea(h.pictures, FrameInterior()).size());
        const double width = geometry.textWidth;
        const double codeWidth = geometry.CodeWidth() - 2 * 4;
        const int perPage = StepsPerPage(geometry);
        double tallest = 0;
        for (std::size_t i = 0; i < h.pictures.steps.size(); ++i) {
            const QString caption = h.pictures.steps[i].sentence + QStringLiteral(" PNG SVG");
            const double captionHeight = WrappedLines(caption, text, width) * TextLine + CaptionGap;
            int lines = 0;
            int gaps = 0;
            for (const BlockLine& line : PageBlock(h.pictures, int(i))) {
                const int indent = int(line.text.size() - line.text.trimmed().size());
                lines += WrappedLines(line.text.trimmed(), code, codeWidth - indent * blank);
                gaps += line.afterGap ? 1 : 0;
            }
            const double block = lines * CodeLine + gaps + 2 * CodePadding;
            // The step's counts above the block (none for a refused operation).
            const double countsHeight = h.pictures.Refused()
                                            ? 0
                                            : WrappedLines(CountsText(h.pictures.steps[i].counts),
                                                           text, geometry.CodeWidth()) *
                                                      TextLine +
                                                  CaptionGap + (geometry.wide ? CaptionGap : 0);
            const double picture = geometry.picture.height() + 2.0;
            const double body = geometry.wide ? picture + countsHeight + block
                                              : std::max(picture, countsHeight + block);
            const double height = captionHeight + body + StepGap;
            QVERIFY2(height <= geometry.textHeight / perPage,
                     qPrintable(QStringLiteral("%1, step %2: %3 px")
                                    .arg(QLatin1String(lang))
                                    .arg(i)
                                    .arg(height)));
            tallest = std::max(tallest, height);
        }
        // The heading, the seed line, the legend's heading and its rows of two.
        double header =
            WrappedLines(h.pictures.heading, PixelFont("Liberation Sans", 18, true), width) * 22 +
            4 + TextLine + 6 + LegendLine + 2 + 10;
        const double legendColumn = (width - 12) / 2;
        std::vector<double> entries;
        for (const Legend::Entry& entry : Legend::Entries()) {
            if (!Legend::InExportedPictures(entry.mark))
                continue;
            const QSizeF swatch = QSizeF(Legend::SwatchArea(entry.layout)) * geometry.scale;
            entries.push_back(std::max(
                swatch.height(),
                double(WrappedLines(entry.text, legendFont, legendColumn - swatch.width() - 6) * LegendLine)));
        }
        for (std::size_t i = 0; i < entries.size(); i += 2)
            header += std::max(entries[i], i + 1 < entries.size() ? entries[i + 1] : 0) + (i > 0 ? 3 : 0);
        QVERIFY2(header + (perPage - 1) * tallest <= geometry.textHeight,
                 qPrintable(QStringLiteral("%1: %2 + %3 x %4 px")
                                .arg(QLatin1String(lang))
                                .arg(header)
                                .arg(perPage - 1)
                                .arg(tallest)));
    }
    InstallTranslations(QStringLiteral("ru"));
}

// The legend once at the top, its swatches inline; every text on the page
// escaped (the pseudocode's comparisons), in both languages.
void TestExport::handoutLegendOnceAndTextsEscaped()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("ru"));
    QCOMPARE(Export(dir, 3, 10, Operation::FindMin).exitCode, 0);
    const QString html = ReadPage(dir).html;
    QCOMPARE(html.count(QStringLiteral("<section class=\"legend\">")), 1);
    QVERIFY(html.indexOf(QStringLiteral("class=\"legend\"")) < html.indexOf(QStringLiteral("<figure")));
    // Find-minimum of 10 nodes: a picture across the upright page, the
    // swatches at its scale.
    HandoutRun h;
    MakeHandout(h, Operation::FindMin, 3, 10);
    const HandoutGeometry geometry = HandoutLayout(PageArea(h.pictures, FrameInterior()).size());
    QVERIFY(geometry.wide && !geometry.landscape && geometry.scale > 1);
    std::vector<Legend::Entry> legend = Legend::Entries(Handout::SwatchResolution * geometry.scale);
    std::erase_if(legend, [](const Legend::Entry& entry) { return !Legend::InExportedPictures(entry.mark); });
    static const QRegularExpression swatch(QStringLiteral(
        "<li><img src=\"data:image/png;base64,([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\" alt=\"\"><span>([^<]*)</span></li>"));
    std::size_t n = 0;
    for (auto it = swatch.globalMatch(html); it.hasNext(); ++n) {
        const QRegularExpressionMatch m = it.next();
        QVERIFY(n < legend.size());
        const QImage image = QImage::fromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "png");
        QCOMPARE(image.size(), legend[n].swatch.size());
        QImage expected = legend[n].swatch.convertToFormat(QImage::Format_RGB32);
        expected.setDevicePixelRatio(1);
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), expected);
        const QSizeF shown = QSizeF(Legend::SwatchArea(legend[n].layout)) * geometry.scale;
        QCOMPARE(QSize(m.captured(2).toInt(), m.captured(3).toInt()),
                 QSize(qRound(shown.width()), qRound(shown.height())));
        QCOMPARE(m.captured(4), legend[n].text.toHtmlEscaped());
    }
    QCOMPARE(n, legend.size());
    QVERIFY(html.contains(QStringLiteral("<div class=\"block\">")));
    // The style sheet lays the page out by the numbers handoutStepsPerPage counts with.
    using namespace Handout;
    for (const QString& rule :
         {QStringLiteral("@page { size: A4; margin: %1mm; }").arg(PageMarginMm),
          QStringLiteral("font-size: %1px; line-height: %2px; color: #000;")
              .arg(TextPixels)
              .arg(TextLine),
          QStringLiteral("break-inside: avoid; display: grid; column-gap: %1px;").arg(ColumnGap),
          QStringLiteral("grid-template-columns: 1fr; grid-template-areas: \"caption\" \"picture\" "
                         "\"counts\" \"block\";"),
          QStringLiteral("max-width: %1px;").arg(geometry.textWidth, 0, 'f', 1),
          QStringLiteral("figure { margin: 0 0 %1px;").arg(StepGap),
          QStringLiteral("figcaption { grid-area: caption; margin: 0 0 %1px; break-after: avoid; }")
              .arg(CaptionGap),
          QStringLiteral("figure p.counts { grid-area: counts; margin: %1px 0 %1px; }")
              .arg(CaptionGap),
          QStringLiteral(".block { grid-area: block; padding: %1px 4px;").arg(CodePadding),
          QStringLiteral("monospace; font-size: %1px; line-height: %2px;")
              .arg(CodePixels)
              .arg(CodeLine),
          QStringLiteral("font-size: %1px; line-height: %2px; }")
              .arg(LegendPixels)
              .arg(LegendLine)})
        QVERIFY2(html.contains(rule), qPrintable(rule));
    QVERIFY(html.contains(QStringLiteral("ключ(x) &lt; ключ(min)")));
    QVERIFY(!html.contains(QStringLiteral("ключ(x) < ключ(min)")));

    // The built program in English.
    const QString en = root.filePath(QStringLiteral("en"));
    const auto [code, err] = RunIn(root.path(), {QStringLiteral("--export"), en, QStringLiteral("--operation"),
                                                 QStringLiteral("find-min"), QStringLiteral("--seed"), QStringLiteral("3")});
    QCOMPARE(code, 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QString english = ReadPage(en).html;
    QVERIFY(english.contains(QStringLiteral("<html lang=\"en\">")));
    QVERIFY(english.contains(QStringLiteral("<h2>Legend</h2>")));
    QVERIFY(english.contains(QStringLiteral("key(x) &lt; key(min)")));
    QVERIFY(!english.contains(QStringLiteral("key(x) < key(min)")));
    QCOMPARE(english.count(QStringLiteral("data:image/png;base64,")), int(legend.size()));
}

// The page as Chromium lays it out at the printed text width: every picture
// at its page size whatever the files' scale, its keys at least as tall as
// the body text, inside the text width (across all of it when wide); the
// legend's swatches at the pictures' scale; a block's line that wraps keeps
// its indent; and printed, the page is A4 the right way round with every
// step's sentence on one page.
void TestExport::handoutInChromium_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("scale");
    QTest::newRow("one node, SVG") << int(Operation::FindMin) << 3u << 1 << "svg" << 1.0;
    QTest::newRow("insert into 5 beside the block, PNG at 0.5")
        << int(Operation::Insert) << 3u << 5 << "png" << 0.5;
    QTest::newRow("insert into 5 beside the block, PNG at 2")
        << int(Operation::Insert) << 3u << 5 << "png" << 2.0;
    QTest::newRow("find-min of 10 across the page, SVG")
        << int(Operation::FindMin) << 3u << 10 << "svg" << 1.0;
    QTest::newRow("delete-min of 16 on landscape, PNG at 2")
        << int(Operation::DeleteMin) << 7u << 16 << "png" << 2.0;
}

void TestExport::handoutInChromium()
{
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    QFETCH(QString, format);
    QFETCH(double, scale);
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed");
    const OperationPictures pictures = PicturesAfter(Operation(operation), seed, count);
    const QRect area = PageArea(pictures, FrameInterior());
    const HandoutGeometry geometry = HandoutLayout(area.size());
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("page"));
    PageOptions options;
    options.formats = {format};
    options.scale = scale;
    options.interior = FrameInterior();
    QCOMPARE(WriteStepPictures(pictures, dir, options).exitCode, 0);

    const QJsonObject laid = MeasureInChromium(dir, geometry.textWidth);
    QVERIFY2(!laid.isEmpty(), "Chromium measured nothing");
    const double body = laid[QLatin1String("font")].toDouble();
    QCOMPARE(body, double(Handout::TextPixels));
    const QJsonArray shown = laid[QLatin1String("pictures")].toArray();
    QCOMPARE(shown.size(), qsizetype(pictures.steps.size()));
    for (const QJsonValue& value : shown) {
        const QJsonArray box = value.toArray();
        const double left = box[0].toDouble();
        const double width = box[2].toDouble() - 2; // its border
        QCOMPARE(width, double(geometry.picture.width()));
        QCOMPARE(box[3].toDouble() - 2, double(geometry.picture.height()));
        QVERIFY2(
            width / area.width() * Picture::KeyFontPixels >= body,
            qPrintable(
                QStringLiteral("keys %1 px").arg(width / area.width() * Picture::KeyFontPixels)));
        QVERIFY(left >= 0 && left + width + 2 <= laid[QLatin1String("body")].toDouble() + 0.01);
        if (geometry.wide)
            QVERIFY(qAbs(width + 2 - geometry.textWidth) < 1);
    }
    // The swatches' boxes at the pictures' scale.
    std::vector<Legend::Entry> legend = Legend::Entries();
    std::erase_if(
        legend, [](const Legend::Entry& entry) { return !Legend::InExportedPictures(entry.mark); });
    const QJsonArray swatches = laid[QLatin1String("swatches")].toArray();
    QCOMPARE(swatches.size(), qsizetype(legend.size()));
    const double pictureScale = double(geometry.picture.width()) / area.width();
    for (qsizetype i = 0; i < swatches.size(); ++i) {
        const QSize logical = Legend::SwatchArea(legend[std::size_t(i)].layout);
        const QJsonArray box = swatches[i].toArray();
        QVERIFY2(qAbs(box[2].toDouble() - logical.width() * pictureScale) <= 1 &&
                     qAbs(box[3].toDouble() - logical.height() * pictureScale) <= 1,
                 qPrintable(QStringLiteral("swatch %1: %2 x %3")
                                .arg(i)
                                .arg(box[2].toDouble())
                                .arg(box[3].toDouble())));
    }
    // Every line of a block at its indent, its wrapped parts under its start.
    int wrapped = 0;
    for (const QJsonValue& value : laid[QLatin1String("lines")].toArray()) {
        const QJsonObject line = value.toObject();
        static const QRegularExpression indentClass(QStringLiteral("\\bi(\\d+)\\b"));
        const int indent =
            indentClass.match(line[QLatin1String("name")].toString()).captured(1).toInt();
        const double padding = line[QLatin1String("padding")].toDouble();
        QCOMPARE(padding > 0, indent > 0);
        // Where each of its lines starts: its leftmost piece at that height.
        std::map<int, double> starts;
        for (const QJsonValue& piece : line[QLatin1String("lefts")].toArray()) {
            const int top = qRound(piece.toArray()[1].toDouble());
            const double left = piece.toArray()[0].toDouble();
            starts[top] = starts.contains(top) ? std::min(starts[top], left) : left;
        }
        for (const auto& [top, left] : starts)
            QVERIFY2(
                qAbs(left - (line[QLatin1String("box")].toArray()[0].toDouble() + padding)) < 0.5,
                qPrintable(QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact))));
        if (indent > 0 && starts.size() > 1)
            ++wrapped;
    }
    if (operation == int(Operation::Insert))
        QVERIFY(wrapped > 0); // the narrow column wraps the merge's long line

    // Printed: the page's way round, each step's sentence on one page.
    if (!PdfProbe::Available())
        return;
    QTemporaryDir profile;
    const QString printed = root.filePath(QStringLiteral("printed.pdf"));
    QProcess chromium;
    chromium.start(QStringLiteral("chromium"),
                   {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                    QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                    QStringLiteral("--no-pdf-header-footer"),
                    QStringLiteral("--user-data-dir=") + profile.path(),
                    QStringLiteral("--print-to-pdf=") + printed,
                    QUrl::fromLocalFile(dir + QStringLiteral("/index.html")).toString()});
    chromium.waitForFinished(120000);
    const QSizeF page = PdfProbe::PageSize(printed);
    QCOMPARE(page.width() > page.height(), geometry.landscape);
    const QStringList texts = PdfProbe::PageTexts(printed);
    for (const StepPicture& step : pictures.steps) {
        const QString sentence = Blanked(step.sentence);
        QCOMPARE(std::count_if(texts.begin(), texts.end(),
                               [&](const QString& t) { return t.contains(sentence); }),
                 1);
    }
}

// handout.pdf: A4 the way round the page is, every step whole on one page
// (its sentence, counts and pseudocode), each page numbered, no image in it
// (the pictures are shapes), every key text at least as tall as the body
// text, and a picture's frame as wide as the page shows it.
void TestExport::handoutPdf_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("formats");
    QTest::newRow("one node, the PDF alone")
        << int(Operation::FindMin) << 3u << 1 << QStringList{"pdf"};
    QTest::newRow("insert into 5 beside the block")
        << int(Operation::Insert) << 3u << 5 << QStringList{"png", "pdf"};
    QTest::newRow("find-min of 10 across the page")
        << int(Operation::FindMin) << 3u << 10 << QStringList{"pdf", "svg"};
    QTest::newRow("delete-min of 16 on landscape")
        << int(Operation::DeleteMin) << 7u << 16 << QStringList{"svg", "pdf"};
    QTest::newRow("union of 12") << int(Operation::Union) << 21u << 12 << QStringList{"pdf"};
    QTest::newRow("a refused insertion")
        << int(Operation::Insert) << 9u << 16 << QStringList{"pdf"};
}

void TestExport::handoutPdf()
{
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    QFETCH(QStringList, formats);
    if (!PdfProbe::Available())
        QSKIP("poppler-utils are not installed");
    const OperationPictures pictures = PicturesAfter(Operation(operation), seed, count);
    const QRect area = PageArea(pictures, FrameInterior());
    const HandoutGeometry geometry = HandoutLayout(area.size());
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("pdf"));
    PageOptions options;
    options.formats = formats;
    options.interior = FrameInterior();
    options.seed = seed;
    QCOMPARE(WriteStepPictures(pictures, dir, options).exitCode, pictures.Refused() ? 1 : 0);
    const QString pdf = dir + QStringLiteral("/handout.pdf");
    // The page links the PDF; the step pictures only where asked for.
    QVERIFY(ReadPage(dir).html.contains(QStringLiteral("<a href=\"handout.pdf\">")));
    QCOMPARE(QFile::exists(dir + u'/' + StepFileName(0, QStringLiteral("png"))),
             formats.contains("png"));
    QCOMPARE(StepFiles(dir).isEmpty(), formats == QStringList{"pdf"});

    const QSizeF page = PdfProbe::PageSize(pdf);
    QCOMPARE(QSize(qRound(page.width()), qRound(page.height())),
             geometry.landscape ? QSize(842, 595) : QSize(595, 842));
    const QStringList texts = PdfProbe::PageTexts(pdf);
    QCOMPARE(PdfProbe::Pages(pdf), int(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(
            texts[i].contains(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(texts.size())),
            qPrintable(texts[i]));
    QVERIFY(texts[0].startsWith(Blanked(pictures.heading)));
    QVERIFY(texts[0].contains(QStringLiteral("Начальное число: %1").arg(seed)));
    if (!pictures.Refused()) {
        for (const QString& line : TotalsText(pictures))
            QVERIFY(texts.constLast().contains(Blanked(line)));
    }
    QCOMPARE(PdfProbe::Images(pdf), 0);

    // Every word inside its page's margins (12 mm, 34 pt), nothing cut off.
    const std::vector<std::vector<PdfProbe::Line>> lines = PdfProbe::Lines(pdf);
    QCOMPARE(lines.size(), std::size_t(texts.size()));
    const QRectF inside = QRectF(QPointF(), page).adjusted(33, 33, -33, -33);
    double bodyHeight = 0;
    for (const std::vector<PdfProbe::Line>& onPage : lines) {
        for (const PdfProbe::Line& line : onPage) {
            for (const PdfProbe::Word& word : line)
                QVERIFY2(inside.contains(word.box), qPrintable(word.text));
            if (!line.empty() && line.front().text == QStringLiteral("Начальное"))
                bodyHeight = line.front().box.height();
        }
    }
    QVERIFY(bodyHeight > 0);

    // Each step from the line its sentence starts on to the next step's (or
    // its page's end), on one page: its counts, its pseudocode and its
    // picture's keys there, every key as tall as the body text at least.
    struct Start {
        std::size_t page, line;
    };
    std::vector<Start> starts;
    for (const StepPicture& step : pictures.steps) {
        const QStringList opening = Blanked(step.sentence).split(u' ').mid(0, 4);
        std::vector<Start> found;
        for (std::size_t p = 0; p < lines.size(); ++p) {
            for (std::size_t l = 0; l < lines[p].size(); ++l) {
                QStringList words;
                for (const PdfProbe::Word& word : lines[p][l])
                    words << word.text;
                if (words.mid(0, opening.size()) == opening)
                    found.push_back({p, l});
            }
        }
        QVERIFY2(found.size() == 1, qPrintable(opening.join(u' ')));
        starts.push_back(found.front());
    }
    static const QRegularExpression key(QStringLiteral("^(−∞|-?\\d+)$"));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::vector<PdfProbe::Line>& onPage = lines[starts[i].page];
        const double top = onPage[starts[i].line].front().box.top();
        const bool nextHere = i + 1 < starts.size() && starts[i + 1].page == starts[i].page;
        const double bottom =
            nextHere ? lines[starts[i].page][starts[i + 1].line].front().box.top() : page.height();
        QStringList region;
        int keys = 0;
        for (const PdfProbe::Line& line : onPage) {
            if (line.empty() || line.front().box.top() < top - 0.5 ||
                line.front().box.top() >= bottom - 0.5)
                continue;
            const bool keysOnly =
                std::all_of(line.begin(), line.end(),
                            [](const PdfProbe::Word& w) { return key.match(w.text).hasMatch(); });
            for (const PdfProbe::Word& word : line) {
                region << word.text;
                if (keysOnly) {
                    ++keys;
                    QVERIFY2(word.box.height() >= bodyHeight * 0.99,
                             qPrintable(QStringLiteral("key %1: %2 pt, text %3 pt")
                                            .arg(word.text)
                                            .arg(word.box.height())
                                            .arg(bodyHeight)));
                }
            }
        }
        QStringList wanted = Blanked(pictures.steps[i].sentence).split(u' ');
        if (!pictures.Refused())
            wanted << CountsText(pictures.steps[i].counts).split(u' ');
        for (const BlockLine& line : PageBlock(pictures, int(i)))
            wanted << Blanked(line.text).split(u' ');
        for (const QString& word : wanted)
            QVERIFY2(region.removeOne(word),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(word)));
        QVERIFY2(keys >= int(pictures.steps[i].layout.boxes.size()),
                 qPrintable(QStringLiteral("step %1: %2 keys").arg(i).arg(keys)));
    }

    // The first step's picture at 96 dots to the inch, a dot a CSS pixel: its
    // frame is the longest dark run of the page.
    const int first =
        int(std::find_if(texts.begin(), texts.end(),
                         [&](const QString& t) {
                             return t.contains(Blanked(pictures.steps.front().sentence));
                         }) -
            texts.begin()) +
        1;
    const QImage drawn =
        PdfProbe::Render(pdf, first, 96).convertToFormat(QImage::Format_Grayscale8);
    QVERIFY(!drawn.isNull());
    int longest = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        int run = 0;
        for (int x = 0; x < drawn.width(); ++x) {
            run = drawn.constScanLine(y)[x] < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(qAbs(longest - (geometry.picture.width() + 2)) <= 2,
             qPrintable(QStringLiteral("frame %1 px, page shows %2 px")
                            .arg(longest)
                            .arg(geometry.picture.width() + 2)));
}

// The built program: status, the one line on stderr, what the folder holds.
void TestExport::command_data()
{
    QTest::addColumn<QString>("setup");      // what stands at DIR before the run
    QTest::addColumn<QString>("arguments");  // DIR stands for the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart");
    QTest::addColumn<QStringList>("filesAfter"); // at DIR; "*" : any non-empty list with index.html

    // The number of files depends on the operation's steps, so successful rows check for the page
    // and a first picture instead of a fixed list.
    const QStringList written{QStringLiteral("*")};
    QTest::newRow("missing, nested, created") << "" << "--export DIR/a/b --operation find-min --seed 3"
                                              << 0 << "" << written;
    QTest::newRow("trailing slash") << "" << "--export DIR/ --operation insert --seed 4"
                                    << 0 << "" << written;
    QTest::newRow("empty folder") << "dir" << "--export DIR --operation union --seed 3 --format svg"
                                  << 0 << "" << written;
    QTest::newRow("typed keys") << "" << "--export DIR --operation delete-min --keys \"5 -3 8\""
                                << 0 << "" << written;
    // The expected list is empty because listing a path that is a file gives nothing.
    QTest::newRow("file in its place") << "file" << "--export DIR --operation find-min"
                                       << 2 << "is not a directory" << QStringList();
    QTest::newRow("non-empty without --force") << "other" << "--export DIR --operation find-min"
                                               << 2 << "is not empty" << QStringList{"notes.txt"};
    QTest::newRow("read-only parent") << "readonly" << "--export DIR --operation find-min"
                                      << 1 << "cannot create the directory" << QStringList();
    QTest::newRow("bad operation") << "" << "--export DIR --operation merge" << 2
                                   << "--operation must be" << QStringList();
    QTest::newRow("bad format") << "" << "--export DIR --operation union --format gif" << 2
                                << "--format must be" << QStringList();
    QTest::newRow("bad keys") << "" << "--export DIR --operation insert --keys \"1 x\"" << 2
                              << "--keys:" << QStringList();
    // Exit code 1 and yet a page: the operation is refused, not the export. In the other failing
    // rows nothing is written.
    QTest::newRow("insert into a full heap") << "" << "--export DIR --operation insert --count 16"
                                             << 1 << "16" << written;
}

void TestExport::command()
{
    QFETCH(QString, setup);
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrPart);
    QFETCH(QStringList, filesAfter);

    QTemporaryDir root;
    QString dir = root.filePath(QStringLiteral("out"));
    if (setup == QLatin1String("dir")) {
        QVERIFY(QDir().mkdir(dir));
    } else if (setup == QLatin1String("file")) {
        QFile file(dir);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("other")) {
        QVERIFY(QDir().mkdir(dir));
        QFile file(dir + QStringLiteral("/notes.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (setup == QLatin1String("readonly")) {
        // Permission bits do not stop root, so taking away write access would let the export
        // succeed. Creating a folder in /proc fails for root too.
        if (geteuid() == 0) {
            dir = QStringLiteral("/proc/vorant-export"); // read-only even for root
        } else {
            QVERIFY(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    QStringList args = QProcess::splitCommand(arguments);
    // The folder's name is put in after the splitting, so a temporary path with spaces stays one
    // argument. The quotes around the keys have done their work by then, and "5 -3 8" is a single
    // argument.
    for (QString& arg : args)
        arg.replace(QStringLiteral("DIR"), dir);
    process.start(QStringLiteral(VORANT_BINARY), QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args);
    QVERIFY(process.waitForFinished(60000));
    // Write access is given back before the results are checked, because a failed check returns at
    // once and the temporary folder could then not be cleaned up. In rows that did not take it
    // away the call changes nothing that matters.
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    if (stderrPart.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        // One newline, and that at the end, means exactly one line. Anything the libraries might
        // print in addition fails the row as well.
        QVERIFY2(err.startsWith(QStringLiteral("vorant: ")) && err.contains(stderrPart)
                     && err.count(u'\n') == 1 && err.endsWith(u'\n'),
                 qPrintable(err));
    }

    // Files are looked for in the innermost folder the argument names, while `dir` stays the
    // topmost, which the check for leftovers needs.
    QString target = dir;
    if (arguments.contains(QStringLiteral("DIR/a/b")))
        target = dir + QStringLiteral("/a/b");
    const QStringList files = Files(target);
    if (filesAfter == QStringList{QStringLiteral("*")}) {
        QVERIFY(files.contains(QStringLiteral("index.html")));
        QVERIFY(files.contains(QStringLiteral("step-00.png")) || files.contains(QStringLiteral("step-00.svg")));
    } else {
        QCOMPARE(files, filesAfter);
    }
    // Nothing half-written is left beside it.
    const QStringList beside = QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Hidden names are listed too, since files in preparation are hidden ones. An empty listing is
    // right for the rows that create nothing.
    QVERIFY2(beside.isEmpty() || beside == QStringList{QStringLiteral("out")}, qPrintable(beside.join(u' ')));
    // Among the rows, exit code 1 without a setup is the refused insert alone. Its page has to
    // give the same reason as stderr, less the program's name and in escaped form.
    if (exitCode == 1 && setup.isEmpty())
        QVERIFY(ReadPage(dir).html.contains(err.section(QStringLiteral("vorant: "), 1).trimmed().toHtmlEscaped()));
}

// costs.csv and the page's counts, from the built program: a header, a row
// per picture with the timeline's counts, the total row with their sums; the
// page shows the same numbers under each sentence and in its totals.
void TestExport::costsTable_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("heap");      // --keys, or with "count N" a random heap
    QTest::addColumn<int>("comparisons");   // the total's; -1: only as the timeline counts
    QTest::addColumn<int>("links");

    QStringList fifteen;
    for (int key = 1; key <= 15; ++key)
        fifteen << QString::number(key);
    QTest::newRow("find-min on 4 roots") << "find-min" << fifteen.join(u' ') << 3 << 0;
    QTest::newRow("insert into 7 nodes") << "insert" << "1 2 3 4 5 6 7" << 3 << 3;
    QTest::newRow("insert into 1 node") << "insert" << "4" << -1 << -1;
    QTest::newRow("union") << "union" << "count 5" << -1 << -1;
    QTest::newRow("delete-min of 16") << "delete-min" << "count 16" << -1 << -1;
}

void TestExport::costsTable()
{
    QFETCH(QString, operation);
    QFETCH(QString, heap);
    QFETCH(int, comparisons);
    QFETCH(int, links);
    constexpr unsigned seed = 5;
    const std::map<QString, Operation> operations{
        {QStringLiteral("find-min"), Operation::FindMin}, {QStringLiteral("insert"), Operation::Insert},
        {QStringLiteral("union"), Operation::Union}, {QStringLiteral("delete-min"), Operation::DeleteMin}};
    const Operation op = operations.at(operation);

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QStringList arguments{QStringLiteral("--export"), dir, QStringLiteral("--operation"), operation,
                          QStringLiteral("--seed"), QString::number(seed)};
    const bool random = heap.startsWith(QLatin1String("count "));
    arguments << (random ? QStringLiteral("--count") : QStringLiteral("--keys")) << heap.section(u' ', random ? 1 : 0, random ? 1 : -1);
    const auto [code, err] = RunIn(root.path(), arguments);
    QCOMPARE(code, 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));

    // The same operation in this process: the export's order of random numbers.
    CVisualVorant::Seed(seed);
    CVisualVorant start;
    OperationInput input;
    if (random) {
        input.count = heap.section(u' ', 1).toInt();
        start.ReplaceList(start.m_head, start.RandomHeap(input.count));
    } else {
        start.ReplaceList(start.m_head, start.KeysHeap(ParseKeys(heap, 0, kMaxNodes).keys));
    }
    const OperationTimeline timeline = OperationTimeline::Simulate(start, op, input);
    QVERIFY(!timeline.Empty());

    QFile file(dir + QStringLiteral("/costs.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    QVERIFY(!csv.contains('\r') && csv.endsWith('\n'));
    QList<QByteArray> rows = csv.split('\n');
    rows.removeLast();
    const Page page = ReadPage(dir);
    QCOMPARE(page.images.size(), timeline.Total() + 1);
    QCOMPARE(rows.size(), page.images.size() + 2);
    QCOMPARE(rows.constFirst(), QByteArray("step,comparisons,links,trees"));

    static const QRegularExpression shown(
        QStringLiteral("<p class=\"counts\">Key comparisons: (\\d+), links: (\\d+), trees: (\\d+)</p>"));
    auto onPage = shown.globalMatch(page.html);
    for (int step = 0; step <= timeline.Total(); ++step) {
        const StepCounts counts = timeline.Counts(step);
        const QByteArray row = QByteArray::number(step) + ',' + QByteArray::number(counts.comparisons) + ',' +
                               QByteArray::number(counts.links) + ',' + QByteArray::number(counts.trees);
        QCOMPARE(rows[step + 1], row);
        QVERIFY2(onPage.hasNext(), qPrintable(QStringLiteral("step %1 has no counts on the page").arg(step)));
        const QRegularExpressionMatch m = onPage.next();
        QCOMPARE((StepCounts{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()}), counts);
    }
    QVERIFY(!onPage.hasNext());
    const StepCounts totals = timeline.Totals();
    QCOMPARE(rows.constLast(), "total," + QByteArray::number(totals.comparisons) + ',' +
                                   QByteArray::number(totals.links) + ',');
    if (comparisons >= 0)
        QCOMPARE(totals.comparisons, comparisons);
    if (links >= 0)
        QCOMPARE(totals.links, links);

    // The page's totals, the amortised cost where the operation has one, the link.
    QVERIFY(page.html.contains(
        QStringLiteral("<p class=\"totals\">In all: key comparisons: %1, links: %2; trees before the "
                       "operation: %3, after it: %4</p>")
            .arg(totals.comparisons)
            .arg(totals.links)
            .arg(timeline.TreesBefore())
            .arg(totals.trees)));
    static const QRegularExpression amortised(QStringLiteral(
        "<p class=\"amortised\">Amortised cost: actual (\\d+) \\+ trees after (\\d+) − trees before (\\d+) = (-?\\d+)</p>"));
    const QRegularExpressionMatch m = amortised.match(page.html);
    QCOMPARE(m.hasMatch(), op == Operation::Insert || op == Operation::Union);
    if (m.hasMatch()) {
        const int actual = (op == Operation::Insert ? 1 : 0) + totals.links;
        QCOMPARE(m.captured(1).toInt(), actual);
        QCOMPARE(m.captured(2).toInt(), totals.trees);
        QCOMPARE(m.captured(3).toInt(), timeline.TreesBefore());
        QCOMPARE(m.captured(4).toInt(), actual + totals.trees - timeline.TreesBefore());
        if (op == Operation::Insert)
            QCOMPARE(m.captured(4).toInt(), 2);
    }
    QVERIFY(page.html.contains(QStringLiteral("<a href=\"costs.csv\">")));
}

void TestExport::forceReplacesOnlyOurFiles()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    // An earlier export of ours: many steps, both formats.
    QCOMPARE(Export(dir, 8, 16, Operation::DeleteMin, {QStringLiteral("png"), QStringLiteral("svg")}).exitCode, 0);
    const QStringList earlier = ReadPage(dir).images;
    QVERIFY(earlier.size() > 4);
    // The user's files beside it, some named like ours but not our page's.
    const QStringList theirs{QStringLiteral("notes.txt"), QStringLiteral("step-old.png"),
                             QStringLiteral(".hidden"), QStringLiteral("index.htm"),
                             QStringLiteral("step-99.png"), QStringLiteral("step-3.svg")};
    for (const QString& name : theirs) {
        QFile file(dir + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    LaunchOptions launch;
    launch.seed = 8;
    launch.count = 3;
    ExportJob job;
    job.dir = dir;
    job.operation = Operation::FindMin;
    launch.exportJob = job;
    QCOMPARE(RunExport(launch).exitCode, 2);
    job.force = true;
    launch.exportJob = job;
    QCOMPARE(RunExport(launch).exitCode, 0);

    for (const QString& name : theirs) {
        QFile file(dir + u'/' + name);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(file.readAll(), QByteArray("theirs"));
    }
    // One export: the new page's pictures; what only the old page listed is gone.
    const Page page = ReadPage(dir);
    QVERIFY(!page.images.isEmpty() && page.images.size() < earlier.size());
    QVERIFY(!QImage(dir + QStringLiteral("/step-00.png")).isNull());
    QStringList expected = theirs + QStringList{QStringLiteral("index.html"), QStringLiteral("costs.csv")};
    // The earlier export's costs.csv replaced by the new one's: a row per picture.
    QFile costs(dir + QStringLiteral("/costs.csv"));
    QVERIFY(costs.open(QIODevice::ReadOnly));
    QCOMPARE(costs.readAll().count('\n'), page.images.size() + 2);
    for (qsizetype i = 0; i < page.images.size(); ++i)
        expected << page.images[i] << StepFileName(int(i), QStringLiteral("png"));
    expected.sort();
    QCOMPARE(Files(dir), expected);
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("out")});

    // A page that is not ours is never replaced, and then nothing is.
    QFile index(dir + QStringLiteral("/index.html"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("<html>their page</html>");
    index.close();
    const QByteArray picture = [&] {
        QFile file(dir + u'/' + page.images.constFirst());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const ExportOutcome foreign = RunExport(launch);
    QCOMPARE(foreign.exitCode, 2);
    QVERIFY2(foreign.message.contains(dir + QStringLiteral("/index.html")), qPrintable(foreign.message));
    QCOMPARE(Files(dir), expected);
    QFile first(dir + u'/' + page.images.constFirst());
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), picture);
}

// The built program on a folder of the user's own: every file it may not
// touch stays byte for byte, with its mode and inode; the status and the one
// line say why.
void TestExport::userFilesStayAsTheyAre_data()
{
    QTest::addColumn<QString>("target");    // relative to the user's folder
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart");
    QTest::addColumn<QString>("writtenTo"); // where the export lands; "" nowhere

    // Made of ASCII letters, so characters and bytes are the same number. 255 bytes is the usual
    // limit for one name on Linux file systems; the row with 256 is one above it.
    const QString name255(255, u'n');
    QTest::newRow("missing") << "new" << false << 0 << "" << "new";
    QTest::newRow("missing, nested") << "a/b" << false << 0 << "" << "a/b";
    QTest::newRow("empty: written in place") << "empty" << false << 0 << "" << "empty";
    QTest::newRow("empty, ending in /.") << "empty/." << false << 0 << "" << "empty";
    QTest::newRow("leading dash") << "-dash" << false << 0 << "" << "-dash";
    QTest::newRow("through a symlink") << "link/new" << false << 0 << "" << "sub/new";
    QTest::newRow("symlink to an empty folder") << "elink" << false << 0 << "" << "empty";
    QTest::newRow("name of 255 bytes") << name255 << false << 0 << "" << name255;
    // Force in a folder with no page has nothing to replace. The export is added beside the draft,
    // which has to survive.
    QTest::newRow("force, folder without a page") << "sub" << true << 0 << "" << "sub";
    QTest::newRow("not empty") << "." << false << 2 << "is not empty" << "";
    QTest::newRow("not empty, ending in /..") << "sub/.." << false << 2 << "is not empty" << "";
    QTest::newRow("symlink to a full folder") << "link" << false << 2 << "is not empty" << "";
    QTest::newRow("only a hidden file") << "hidden" << false << 2 << "is not empty" << "";
    QTest::newRow("force, their page") << "." << true << 2
                                       << "index.html was not written by vorant" << "";
    QTest::newRow("force, a folder where a picture goes") << "ours" << true << 2
                                       << "step-01.png is not a picture file" << "";
    QTest::newRow("missing, then ..") << "ghost/.." << true << 2
                                      << "\"..\" follows a name that does not exist" << "";
    QTest::newRow("file, then ..") << "notes.txt/.." << true << 2
                                   << "notes.txt is not a directory" << "";
    QTest::newRow("a file") << "notes.txt" << false << 2 << "notes.txt is not a directory" << "";
    QTest::newRow("a read-only file") << "readonly.txt" << true << 2 << "is not a directory" << "";
    QTest::newRow("a FIFO") << "fifo" << false << 2 << "fifo is not a directory" << "";
    QTest::newRow("a dangling link") << "dangling" << false << 2 << "symbolic link to nothing" << "";
    QTest::newRow("name of 256 bytes") << QString(256, u'n') << false << 2 << "File name too long" << "";
    QTest::newRow("not UTF-8") << "bad\xff" << false << 2 << "is not valid UTF-8" << "";
}

void TestExport::userFilesStayAsTheyAre()
{
    QFETCH(QString, target);
    QFETCH(bool, force);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrPart);
    QFETCH(QString, writtenTo);

    QTemporaryDir root;
    const QString home = root.path();
    MakeUserTree(home);
    // Taken after the tree is built, so the earlier export inside it counts as part of what must
    // not change.
    const Tree before = Snapshot(home);

    QStringList arguments{QStringLiteral("--operation"), QStringLiteral("find-min")};
    if (force)
        arguments << QStringLiteral("--force");
    int code = -1;
    QString err;
    if (target.contains(QLatin1String("\\x"))) {
        // A name that is not UTF-8 can only be passed as bytes.
        QProcess process;
        process.setWorkingDirectory(home);
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"),
                       QStringLiteral("exec \"$0\" --lang en --export \"$(printf 'bad\\377')\" \"$@\""),
                       QStringLiteral(VORANT_BINARY)} + arguments);
        QVERIFY(process.waitForFinished(60000));
        code = process.exitCode();
        err = QString::fromLocal8Bit(process.readAllStandardError());
    } else {
        // The form with "=" keeps a name such as "-dash" attached to its option, where a separate
        // argument beginning with a dash could be read as an option itself. The targets are
        // relative and resolve from the user's folder.
        std::tie(code, err) = RunIn(home, QStringList{QStringLiteral("--export=") + target} + arguments);
    }
    QCOMPARE(code, exitCode);
    if (exitCode == 0) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY2(err.startsWith(QStringLiteral("vorant: ")) && err.contains(stderrPart)
                     && err.count(u'\n') == 1 && err.endsWith(u'\n'),
                 qPrintable(err));
    }

    const Tree after = Snapshot(home);
    // What stood there before has to be there still, with the same mode, inode and contents.
    // Folders are among the entries, so one that was replaced by a new folder of the same name
    // fails too.
    for (auto it = before.begin(); it != before.end(); ++it) {
        QVERIFY2(after.contains(it.key()), qPrintable(it.key() + QStringLiteral(" is gone")));
        QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" changed")));
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.contains(it.key()))
            continue;
        // New entries are allowed under the first part of the target alone: for "a/b" that covers
        // "a" and what lies in it. The slash added on both sides keeps a name like "newer" from
        // passing for "new".
        const bool ours = !writtenTo.isEmpty()
            && (it.key() + u'/').startsWith(writtenTo.section(u'/', 0, 0) + u'/');
        QVERIFY2(ours, qPrintable(it.key() + QStringLiteral(" is new")));
        // The export writes hidden files first, so a new dot file would be one it had forgotten to
        // rename or remove.
        QVERIFY2(!QFileInfo(it.key()).fileName().startsWith(u'.'), qPrintable(it.key()));
    }
    if (!writtenTo.isEmpty()) {
        const Page page = ReadPage(home + u'/' + writtenTo);
        QVERIFY(page.html.contains(QLatin1String(kGeneratorMark)));
        QVERIFY(!page.images.isEmpty());
        for (const QString& image : page.images)
            QVERIFY(after.contains(writtenTo + u'/' + image));
        // New folders as mkdir -p makes them: the umask decides.
        if (!before.contains(writtenTo)) {
            // The umask cannot be read without setting it, so it is set to 0 and put back at once.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            // With a umask of 022 the expected mode is 0755. The mask 07777 removes the type bits
            // but keeps set-gid and sticky, which must not be set either.
            QCOMPARE(after.value(writtenTo).mode & 07777, unsigned(0777 & ~mask));
        }
    }
}

// A second writer puts a file into the folder after the check: the export
// stops, names the file, leaves the file as it was and nothing of its own.
void TestExport::secondWriterWins_data()
{
    QTest::addColumn<QString>("when");     // "" before the last look, else before placing that file
    QTest::addColumn<QString>("theirs");   // the file the second writer makes
    QTest::addColumn<bool>("earlier");     // the folder holds an earlier export (and --force)

    QTest::newRow("another file before placing") << "" << "notes.txt" << false;
    QTest::newRow("the first picture's name") << "step-00.png" << "step-00.png" << false;
    QTest::newRow("a later picture's name") << "step-02.png" << "step-02.png" << false;
    QTest::newRow("the page's name") << "index.html" << "index.html" << false;
    QTest::newRow("force: their page replaces ours") << "index.html" << "index.html" << true;
}

// The hook stands in for another program: it writes one file at a chosen moment of the export.
// Snapshots before and after then tell whether anything beyond that file has changed.
void TestExport::secondWriterWins()
{
    QFETCH(QString, when);
    QFETCH(QString, theirs);
    QFETCH(bool, earlier);

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    if (earlier)
        QCOMPARE(Export(dir, 6, 12, Operation::DeleteMin).exitCode, 0);
    const Tree before = Snapshot(root.path());
    // The export calls this with the name it is about to place. The lambda holds references to
    // local variables of this test, so it must not stay installed after the test returns.
    ExportWriter::beforePlacing = [&](const QString& next) {
        if (next == when)
            WriteFile(dir + u'/' + theirs, "second writer");
    };
    LaunchOptions launch;
    launch.seed = 6;
    launch.count = 12;
    ExportJob job;
    job.dir = dir;
    job.operation = Operation::Union;
    job.force = earlier;
    launch.exportJob = job;
    const ExportOutcome outcome = RunExport(launch);
    // Cleared before the checks, because a failing check returns from the function and would leave
    // the hook behind for the next row.
    ExportWriter::beforePlacing = nullptr;

    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.message.contains(dir + u'/' + theirs), qPrintable(outcome.message));
    Tree expected = before;
    // The second writer's file is taken out of both trees, since in the forced row it overwrites a
    // file of the earlier export. What remains has to be identical.
    expected.remove(QStringLiteral("out/") + theirs);
    Tree after = Snapshot(root.path());
    // take() returns the node and removes it in one go. If the file is missing the node is empty
    // and the comparison fails.
    QCOMPARE(after.take(QStringLiteral("out/") + theirs).content, QByteArray("second writer"));
    // Without an earlier export the folder did not exist, so its mode and inode are not known
    // beforehand and are taken over from the result. This also fixes that the folder stays, since
    // the user's file is in it.
    if (!earlier)
        expected.insert(QStringLiteral("out"), after.value(QStringLiteral("out")));
    // The names are compared first because a failure here says more than the comparison of whole
    // trees below, which adds modes, inodes and contents.
    QCOMPARE(after.keys(), expected.keys());
    QVERIFY(after == expected);
}

// --force owns what a page of ours lists and nothing else: a user's file at
// one of the export's names stops it before anything is written, named in
// the one line; hidden files count as the user's unless they are exactly
// the export's own temporary names, which the next export removes.
void TestExport::forceOwnsOnlyWhatAPageLists_data()
{
    QTest::addColumn<bool>("earlier");     // a small export of ours first (find-min of 1 node)
    QTest::addColumn<QString>("planted");  // the user's file, holding "USER"
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart"); // "" : none

    QTest::newRow("their step-00.png, no page") << false << "step-00.png" << true << 2
                                                << "out/step-00.png";
    QTest::newRow("their step-01-page.png, no page") << false << "step-01-page.png" << true << 2
                                                     << "out/step-01-page.png";
    QTest::newRow("their step-03.png beside our page") << true << "step-03.png" << true << 2
                                                       << "out/step-03.png";
    QTest::newRow("their costs.csv, no page") << false << "costs.csv" << true << 2
                                              << "out/costs.csv is not from an earlier export";
    QTest::newRow("our costs.csv's leftover: removed") << false << ".costs.csv.vorant-Q1w2E3"
                                                       << false << 0 << "";
    QTest::newRow("their step-99.png beside our page: stays") << true << "step-99.png" << true << 0
                                                              << "";
    QTest::newRow("a hidden look-alike is theirs") << false << ".step-00.png.vorant-notes" << false
                                                   << 2 << "is not empty";
    QTest::newRow("a kept look-alike is theirs") << false << ".step-00.png.vorant-older" << true
                                                 << 0 << "";
    QTest::newRow("our leftover: not counted, removed") << false << ".step-00.png.vorant-AbC123"
                                                        << false << 0 << "";
    QTest::newRow("our page's leftover: removed") << true << ".index.html.vorant-x0Y9zZ" << true
                                                  << 0 << "";
}

void TestExport::forceOwnsOnlyWhatAPageLists()
{
    QFETCH(bool, earlier);
    QFETCH(QString, planted);
    QFETCH(bool, force);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrPart);

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(dir));
    if (earlier)
        QCOMPARE(Export(dir, 1, 1, Operation::FindMin).exitCode, 0);
    WriteFile(dir + u'/' + planted, "USER");
    const Tree before = Snapshot(root.path());
    QStringList arguments{QStringLiteral("--export"), QStringLiteral("out"),
                          QStringLiteral("--operation"), QStringLiteral("delete-min"),
                          QStringLiteral("--count"), QStringLiteral("16"),
                          QStringLiteral("--seed"), QStringLiteral("1")};
    if (force)
        arguments << QStringLiteral("--force");
    const auto [code, err] = RunIn(root.path(), arguments);
    QCOMPARE(code, exitCode);
    if (exitCode != 0) {
        QVERIFY2(err.startsWith(QStringLiteral("vorant: ")) && err.contains(stderrPart) &&
                     err.count(u'\n') == 1,
                 qPrintable(err));
        QVERIFY(Snapshot(root.path()) == before);
        return;
    }
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const bool ours = planted.contains(QRegularExpression(QStringLiteral("\\.vorant-[A-Za-z0-9]{6}$")));
    QCOMPARE(QFile::exists(dir + u'/' + planted), !ours);
    if (!ours) {
        QFile file(dir + u'/' + planted);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("USER"));
    }
    QStringList steps = StepFiles(dir);
    steps.removeOne(planted);
    QCOMPARE(steps, PageListed(dir));
    QCOMPARE(HiddenFiles(dir), ours || !planted.startsWith(u'.') ? QStringList() : QStringList{planted});
}

// One export at a time per folder: while one holds it, a second waits a
// moment and stops with one line and status 1, changing nothing; once the
// first is done, the folder takes the next.
// handout.pdf is the export's own only when the folder's page (ours) links
// it: the user's is never replaced, ours is replaced or, when the new export
// writes none, removed with the page's other files.
void TestExport::forceOwnsTheHandoutPdf_data()
{
    QTest::addColumn<QString>("earlier"); // the formats of an export there first; "" none
    QTest::addColumn<bool>("theirs");     // a handout.pdf of the user's there
    QTest::addColumn<QString>("formats");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("pdfAfter"); // a handout.pdf of ours there afterwards
    QTest::newRow("their handout.pdf, no page") << "" << true << "pdf" << 2 << false;
    QTest::newRow("their handout.pdf beside our page") << "png" << true << "png,pdf" << 2 << false;
    QTest::newRow("ours replaced") << "svg,pdf" << false << "pdf" << 0 << true;
    QTest::newRow("ours removed by an export without one")
        << "png,pdf" << false << "png" << 0 << false;
    QTest::newRow("their handout.pdf stays beside a PNG export")
        << "" << true << "png" << 0 << false;
}

void TestExport::forceOwnsTheHandoutPdf()
{
    QFETCH(QString, earlier);
    QFETCH(bool, theirs);
    QFETCH(QString, formats);
    QFETCH(int, exitCode);
    QFETCH(bool, pdfAfter);
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(dir));
    if (!earlier.isEmpty())
        QCOMPARE(Export(dir, 1, 1, Operation::FindMin, earlier.split(u',')).exitCode, 0);
    if (theirs)
        WriteFile(dir + QStringLiteral("/handout.pdf"), "USER");
    const Tree before = Snapshot(root.path());
    const auto [code, err] =
        RunIn(root.path(),
              {QStringLiteral("--export"), QStringLiteral("out"), QStringLiteral("--operation"),
               QStringLiteral("delete-min"), QStringLiteral("--seed"), QStringLiteral("1"),
               QStringLiteral("--format"), formats, QStringLiteral("--force")});
    QCOMPARE(code, exitCode);
    if (exitCode != 0) {
        QVERIFY2(err.contains(QStringLiteral("out/handout.pdf is not from an earlier export")),
                 qPrintable(err));
        QVERIFY(Snapshot(root.path()) == before);
        return;
    }
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QFile pdf(dir + QStringLiteral("/handout.pdf"));
    QCOMPARE(pdf.exists(), pdfAfter || theirs);
    if (pdf.exists()) {
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), theirs ? QByteArray("USER") : QByteArray("%PDF-"));
    }
    QCOMPARE(ReadPage(dir).html.contains(QStringLiteral("href=\"handout.pdf\"")), pdfAfter);
    QCOMPARE(StepFiles(dir), PageListed(dir));
    QVERIFY(HiddenFiles(dir).isEmpty());
}

void TestExport::twoExportsIntoOneFolder()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(dir));
    const QStringList firstNames{QStringLiteral("step-00.png"), QStringLiteral("step-01.png"),
                                 QStringLiteral("index.html")};
    const QStringList secondNames{QStringLiteral("step-00.png"), QStringLiteral("index.html")};
    {
        ExportWriter first(dir, false);
        QCOMPARE(first.Begin(firstNames).exitCode, 0);
        for (const QString& name : firstNames)
            QCOMPARE(first.Add(name, "first " + name.toUtf8()).exitCode, 0);
        const Tree before = Snapshot(root.path());

        ExportWriter second(dir, true);
        const ExportOutcome late = second.Begin(secondNames);
        QCOMPARE(late.exitCode, 1);
        QCOMPARE(late.problem, ExportProblem::Busy);
        QVERIFY2(late.message.contains(dir) && !late.message.contains(u'\n'), qPrintable(late.message));
        QCOMPARE(ExportWriter::Check(dir, true).problem, ExportProblem::Busy);
        // The built program too, with --force.
        const auto [code, err] = RunIn(root.path(), {QStringLiteral("--export"), dir,
                                                     QStringLiteral("--operation"), QStringLiteral("find-min"),
                                                     QStringLiteral("--force")});
        QCOMPARE(code, 1);
        QVERIFY2(err.startsWith(QStringLiteral("vorant: ") + dir + u':') && err.count(u'\n') == 1,
                 qPrintable(err));
        QVERIFY(Snapshot(root.path()) == before);
        QCOMPARE(first.Finish().exitCode, 0);
    }
    QCOMPARE(Files(dir), (QStringList{QStringLiteral("index.html"), QStringLiteral("step-00.png"),
                                      QStringLiteral("step-01.png")}));
    for (const QString& name : firstNames) {
        QFile file(dir + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), "first " + name.toUtf8());
    }
    // Done: the lock is gone with the writer.
    QCOMPARE(ExportWriter::Check(dir, false).problem, ExportProblem::NotEmpty);
}

// Two --force exports of the built program at once, again and again, into a
// folder holding an earlier export and the user's notes: each ends with 0 or
// with one line and 1, and the folder always holds exactly one export whose
// page lists exactly the pictures there.
void TestExport::racingExportsLeaveOneExport()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QCOMPARE(Export(dir, 8, 16, Operation::DeleteMin).exitCode, 0);
    WriteFile(dir + QStringLiteral("/notes.txt"), "notes");
    for (int round = 0; round < 8; ++round) {
        const QString seed = QString::number(round + 1);
        const QStringList jobs[] = {
            {QStringLiteral("--operation"), QStringLiteral("delete-min"), QStringLiteral("--count"),
             QStringLiteral("16"), QStringLiteral("--format"), QStringLiteral("png,svg")},
            {QStringLiteral("--operation"), QStringLiteral("find-min"), QStringLiteral("--count"),
             QStringLiteral("3")}};
        QProcess processes[2];
        for (int i = 0; i < 2; ++i) {
            processes[i].setProcessEnvironment([] {
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                return environment;
            }());
            processes[i].start(QStringLiteral(VORANT_BINARY),
                               QStringList{QStringLiteral("--lang"), QStringLiteral("en"),
                                           QStringLiteral("--export"), dir, QStringLiteral("--seed"), seed,
                                           QStringLiteral("--force")} + jobs[i]);
        }
        int written = 0;
        for (QProcess& process : processes) {
            QVERIFY(process.waitForFinished(60000));
            const QString err = QString::fromLocal8Bit(process.readAllStandardError());
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            if (process.exitCode() == 0) {
                ++written;
                QVERIFY2(err.isEmpty(), qPrintable(err));
            } else {
                QCOMPARE(process.exitCode(), 1);
                QVERIFY2(err.contains(QStringLiteral("another export")) && err.count(u'\n') == 1,
                         qPrintable(err));
            }
        }
        QVERIFY(written >= 1);
        const QString at = QStringLiteral("round %1").arg(round);
        QVERIFY2(ReadPage(dir).html.contains(QLatin1String(kGeneratorMark)), qPrintable(at));
        QVERIFY2(!PageListed(dir).isEmpty() && StepFiles(dir) == PageListed(dir), qPrintable(at));
        QVERIFY2(HiddenFiles(dir).isEmpty(), qPrintable(HiddenFiles(dir).join(u' ')));
        QFile notes(dir + QStringLiteral("/notes.txt"));
        QVERIFY(notes.open(QIODevice::ReadOnly));
        QCOMPARE(notes.readAll(), QByteArray("notes"));
    }
}

// SIGKILL at each stage of a --force export over an earlier one: the next
// look at the folder takes back what the killed run left. Until the new page
// was in place the earlier export comes back whole; after it, the new one
// stands whole. Nothing hidden stays, the user's notes are untouched, and a
// next export, with or without --force, is written as usual.
void TestExport::killedExportIsTidied_data()
{
    QTest::addColumn<QString>("killAt");  // ExportWriter::beforePlacing's name
    QTest::addColumn<bool>("earlier");    // over an earlier export (with --force)
    QTest::addColumn<QString>("expected"); // what the folder then holds: "earlier", "new", "empty"

    QTest::newRow("fresh folder, every file hidden") << "" << false << "empty";
    QTest::newRow("fresh folder, halfway placed") << "step-01.png" << false << "empty";
    QTest::newRow("fresh folder, before the page") << "index.html" << false << "empty";
    QTest::newRow("every file hidden") << "" << true << "earlier";
    QTest::newRow("first picture replaced") << "step-00-page.png" << true << "earlier";
    QTest::newRow("halfway replaced") << "step-02.png" << true << "earlier";
    QTest::newRow("old pictures moved aside") << "step-04.png" << true << "earlier";
    QTest::newRow("before the page") << "index.html" << true << "earlier";
    QTest::newRow("page in place, old files kept") << "." << true << "new";
}

void TestExport::killedExportIsTidied()
{
    QFETCH(QString, killAt);
    QFETCH(bool, earlier);
    QFETCH(QString, expected);

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    const QString reference = root.filePath(QStringLiteral("reference"));
    QVERIFY(QDir().mkdir(dir));
    if (earlier)
        QCOMPARE(Export(dir, 8, 16, Operation::DeleteMin).exitCode, 0);
    WriteFile(dir + QStringLiteral("/notes.txt"), "notes");
    const QMap<QString, QByteArray> old = Contents(dir);
    QCOMPARE(Export(reference, 8, 3, Operation::FindMin).exitCode, 0);
    QMap<QString, QByteArray> fresh = Contents(reference);
    fresh.insert(QStringLiteral("notes.txt"), "notes");
    QVERIFY(StepFiles(reference).size() < StepFiles(dir).size() || !earlier); // some become obsolete

    // The run, in a child process (this program, see KilledExportChild)
    // that kills itself at the chosen moment.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TST_EXPORT_KILL_AT"), killAt.isEmpty() ? QStringLiteral("-") : killAt);
    environment.insert(QStringLiteral("TST_EXPORT_DIR"), dir);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), int(SIGKILL));
    QVERIFY(!HiddenFiles(dir).isEmpty());

    // The next look: tidied, then judged by what remains.
    const ExportOutcome check = ExportWriter::Check(dir, false);
    QVERIFY2(HiddenFiles(dir).isEmpty(), qPrintable(HiddenFiles(dir).join(u' ')));
    if (expected == QLatin1String("empty")) {
        QCOMPARE(Files(dir), QStringList{QStringLiteral("notes.txt")});
    } else {
        QCOMPARE(check.problem, ExportProblem::NotEmpty);
        const QMap<QString, QByteArray> now = Contents(dir);
        QCOMPARE(now.keys(), (expected == QLatin1String("earlier") ? old : fresh).keys());
        QVERIFY(now == (expected == QLatin1String("earlier") ? old : fresh));
    }
    // And the next export proper, from a fresh kill.
    const auto [code, err] = RunIn(root.path(), {QStringLiteral("--export"), dir,
                                                 QStringLiteral("--operation"), QStringLiteral("insert"),
                                                 QStringLiteral("--seed"), QStringLiteral("4"),
                                                 QStringLiteral("--force")});
    QCOMPARE(code, 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(StepFiles(dir), PageListed(dir));
    QVERIFY(HiddenFiles(dir).isEmpty());
}

// Ctrl+C or SIGTERM at several points of a long export: the process ends by
// the signal and nothing of the run is left, not even the folders it made;
// an existing folder stays with its identity.
void TestExport::signalLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("filesFirst"); // hidden files written before the signal
    QTest::addColumn<bool>("existing");  // the target folder is the user's

    QTest::newRow("SIGINT, folders just made") << int(SIGINT) << 0 << false;
    QTest::newRow("SIGINT, first file") << int(SIGINT) << 1 << false;
    QTest::newRow("SIGTERM, first file") << int(SIGTERM) << 1 << false;
    QTest::newRow("SIGTERM, many files") << int(SIGTERM) << 6 << false;
    QTest::newRow("SIGHUP, many files, their folder") << int(SIGHUP) << 6 << true;
    QTest::newRow("SIGINT, many files, their folder") << int(SIGINT) << 6 << true;
}

void TestExport::signalLeavesNothing()
{
    QFETCH(int, signal);
    QFETCH(int, filesFirst);
    QFETCH(bool, existing);

    QTemporaryDir root;
    // The nested path does not exist at all, so both "a" and "a/b" have to be gone again
    // afterwards. In the other case the folder was there before and must remain.
    const QString dir = root.filePath(existing ? QStringLiteral("theirs") : QStringLiteral("a/b"));
    if (existing)
        QVERIFY(QDir().mkdir(dir));
    const Tree before = Snapshot(root.path());
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Sixteen nodes, scale 4 and two formats make the export long enough for the signal to arrive
    // in the middle of it.
    process.start(QStringLiteral(VORANT_BINARY),
                  {QStringLiteral("--export"), dir, QStringLiteral("--operation"), QStringLiteral("delete-min"),
                   QStringLiteral("--count"), QStringLiteral("16"), QStringLiteral("--scale"), QStringLiteral("4"),
                   QStringLiteral("--format"), QStringLiteral("png,svg"), QStringLiteral("--seed"), QStringLiteral("9")});
    QVERIFY(process.waitForStarted());
    // Hidden files are counted because the export writes under hidden names before it puts
    // anything in place.
    const auto written = [&] {
        return QDir(dir).entryList(QDir::Files | QDir::Hidden).size();
    };
    // The signal is sent when a state is reached and not after a fixed time, so slow and fast
    // machines interrupt at about the same point. The timeout only limits how long a run that gets
    // nowhere is waited for.
    if (filesFirst == 0)
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir), 30000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(written() >= filesFirst, 30000);
    // If the export were already done, the rest would test nothing, so the test fails here instead
    // of passing by accident.
    QCOMPARE(process.state(), QProcess::Running);
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(30000));
    // Qt reports a process ended by a signal as crashed, with the signal's number as its exit
    // code. A program that cleaned up and then called exit would show as a normal exit, and a
    // calling shell would not learn of the interruption.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);
    // The comparison covers inodes, so a user's folder that was removed and made again would
    // normally be noticed.
    QVERIFY(Snapshot(root.path()) == before);
}

// A write the system refuses halfway (here the file size limit, as a full
// disk would): exit 1, the file and the system's reason named, and nothing of
// the run left, an earlier export replaced with --force included.
void TestExport::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("earlier"); // an earlier export there, replaced with --force
    QTest::newRow("new folders") << "a/b" << false;
    QTest::newRow("over an earlier export") << "out" << true;
}

void TestExport::failedWriteLeavesNothing()
{
    QFETCH(QString, target);
    QFETCH(bool, earlier);

    QTemporaryDir root;
    const QString dir = root.filePath(target);
    if (earlier)
        QCOMPARE(Export(dir, 4, 3, Operation::FindMin).exitCode, 0);
    // In the second row this records the finished earlier export, which must come through the
    // failed replacement with the same inodes.
    const Tree before = Snapshot(root.path());
    // The picture at scale 4 is larger than the limit; SIGXFSZ ignored, so
    // write() fails with EFBIG.
    QProcess process;
    // The shell sets the limit and then replaces itself with the program, so the exit code and
    // stderr are the program's own. POSIX counts ulimit -f in blocks of 512 bytes, which makes 16
    // blocks 8192 bytes. An ignored signal stays ignored across exec, which is why the trap
    // reaches the program.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("ulimit -f 16; trap '' XFSZ; exec \"$0\" \"$@\""),
                   QStringLiteral(VORANT_BINARY), QStringLiteral("--lang"), QStringLiteral("en"),
                   QStringLiteral("--export"), dir, QStringLiteral("--operation"),
                   QStringLiteral("delete-min"), QStringLiteral("--scale"), QStringLiteral("4"),
                   QStringLiteral("--force")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // The whole of stderr is compared, so there may be no second message. The file is named by the
    // name it was to have in the end, not by a hidden one used while writing.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
             QStringLiteral("vorant: %1/step-00.png: File too large\n").arg(dir));
    QVERIFY(Snapshot(root.path()) == before);
}

// Supplies main() with the application object the window tests need. The include below is required
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
