// The lecturer's heaps without a window: a union of --keys with --second (or
// with a random heap of min(k, 16 - k) nodes) in the export and at the
// window's first union; `--export DIR --lesson FILE` writing every scene's
// pictures into its folder and one page of all scenes, refusing folders that
// are not its own, and a bad lesson as one line with exit status 2.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/LessonExport.h"
#include "app/StepExport.h"
#include "support/PdfProbe.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "heap/LessonFile.h"
#include "heap/Narrator.h"
#include "res/Translations.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <signal.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>

namespace {

QString U(const char* text)
{
    return QString::fromUtf8(text);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The export's "Итог: ..." line after the last step.
QString Result(const QString& dir)
{
    static const QRegularExpression result(QStringLiteral("<p class=\"result\">([^<]*)</p>"));
    return result.match(QString::fromUtf8(Read(dir + QStringLiteral("/index.html")))).captured(1);
}

LaunchOptions UnionExport(const QString& dir, const QString& keys, const std::optional<QString>& second)
{
    LaunchOptions launch;
    launch.seed = 11;
    launch.keys = keys;
    launch.second = second;
    ExportJob job;
    job.dir = dir;
    job.operation = Operation::Union;
    launch.exportJob = job;
    return launch;
}

LaunchOptions LessonExport(const QString& dir, const QString& lesson, bool force = false)
{
    LaunchOptions launch;
    launch.seed = 5;
    ExportJob job;
    job.dir = dir;
    job.lesson = lesson;
    job.force = force;
    launch.exportJob = job;
    return launch;
}

const QByteArray kLesson = "vorant-lesson 1\n"
                           "title = Кучи <и> связывания\n"
                           "[scene]\n"
                           "title = Вставка\n"
                           "note = Семь узлов — 111.\n"
                           "note = Три связывания.\n"
                           "keys = 5 3 8 1 9 2 7\n"
                           "operation = insert\n"
                           "insert = 4\n"
                           "[scene]\n"
                           "title = Потом удаление минимума\n"
                           "operation = delete-min\n"
                           "[scene]\n"
                           "title = Просто посмотреть\n"
                           "heap = 7 1(3(8) 5)\n"
                           "[scene]\n"
                           "operation = union\n"
                           "second-heap = -40 6(9)\n";

// The scenes' headings, notes and figure captions, in page order (the
// legend above the first scene left out).
QStringList PageOutline(const QString& dir)
{
    QString page = QString::fromUtf8(Read(dir + QStringLiteral("/index.html")));
    page = page.mid(page.indexOf(QStringLiteral("<section id=\"scene-")));
    static const QRegularExpression part(
        QStringLiteral("<h2>([^<]*)</h2>|<p class=\"note\">(.*?)</p>|<img src=\"([^\"]+)\""),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList outline;
    for (auto it = part.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        outline << (m.hasCaptured(1) && !m.captured(1).isEmpty() ? m.captured(1)
                    : m.hasCaptured(2) && !m.captured(2).isEmpty()
                        ? QStringLiteral("note: ") + QString(m.captured(2)).replace(QStringLiteral("<br>\n"), QStringLiteral(" | "))
                        : m.captured(3));
    }
    return outline;
}


LaunchOptions FormatsExport(const QString& dir, const QString& lesson, const QStringList& formats,
                            bool force = false)
{
    LaunchOptions launch = LessonExport(dir, lesson, force);
    launch.exportJob->formats = formats;
    return launch;
}

QStringList Entries(const QString& dir, const QStringList& filter = {})
{
    return QDir(dir).entryList(filter, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The step figures of a page, or of one scene's section of the lesson page.
QStringList Figures(const QString& page, const QString& section = {})
{
    QString part = page;
    if (!section.isEmpty()) {
        const qsizetype start = page.indexOf(QStringLiteral("<section id=\"%1\"").arg(section));
        part = page.mid(start, page.indexOf(QStringLiteral("</section>"), start) - start);
    }
    static const QRegularExpression figure(QStringLiteral("<figure id=\"[^\"]*\">.*?</figure>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList figures;
    for (auto it = figure.globalMatch(part); it.hasNext();)
        figures << it.next().captured(0);
    return figures;
}

// The declarations of the style sheet's rule for `selector`.
QString Rule(const QString& page, const QString& selector)
{
    const QRegularExpression rule(QStringLiteral("(?:^|\\n)%1 \\{([^}]*)\\}").arg(QRegularExpression::escape(selector)));
    return rule.match(page).captured(1);
}

// The lesson's scenes as the test lesson has them: heading and note lines.
const QList<QStringList> kScenes{
    {QStringLiteral("Сцена 1. Вставка"), QStringLiteral("Семь узлов — 111."), QStringLiteral("Три связывания.")},
    {QStringLiteral("Сцена 2. Потом удаление минимума")},
    {QStringLiteral("Сцена 3. Просто посмотреть")},
    {QStringLiteral("Сцена 4")},
};
} // namespace

class TestLessonExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallTranslations(QStringLiteral("ru")); }
    void unionOfTheLecturersHeaps_data();
    void unionOfTheLecturersHeaps();
    void windowsFirstUnionTakesSecond();
    void everySceneAndOnePage();
    void sceneFoldersOwnership();
    void formatsOfTheLesson_data();
    void formatsOfTheLesson();
    void lessonFilesUnderForce();
    void lessonPdf();
    void badLessonIsOneLine_data();
    void badLessonIsOneLine();
    void signalLeavesNoScene_data();
    void signalLeavesNoScene();
};

void TestLessonExport::unionOfTheLecturersHeaps_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("second"); // "" for none
    QTest::addColumn<QString>("result");
    QTest::newRow("keys and second") << "12 -5 3 8 1 7 20" << "-50 4" << U("Итог: в куче 9 узлов, минимум -50.");
    QTest::newRow("16 together") << "1 2 3 4 5 6 7 8" << "9 10 11 12 13 14 15 -9" << U("Итог: в куче 16 узлов, минимум -9.");
    // Without --second: a random heap of min(k, 16 - k) nodes.
    QTest::newRow("7 keys, 7 random") << "12 -5 3 8 1 7 20" << "" << U("Итог: в куче 14 узлов");
    QTest::newRow("12 keys, 4 random") << "1 2 3 4 5 6 7 8 9 10 11 12" << "" << U("Итог: в куче 16 узлов");
    QTest::newRow("1 key, 1 random") << "50" << "" << U("Итог: в куче 2 узла");
}

void TestLessonExport::unionOfTheLecturersHeaps()
{
    QFETCH(QString, keys);
    QFETCH(QString, second);
    QFETCH(QString, result);
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("out"));
    const ExportOutcome outcome =
        RunExport(UnionExport(dir, keys, second.isEmpty() ? std::nullopt : std::optional(second)));
    QCOMPARE(outcome.message, QString());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(Result(dir).startsWith(result), qPrintable(Result(dir)));
    // The first heap is the keys' heap: its keys, as the picture walks it,
    // in the page's heading.
    const QString page = QString::fromUtf8(Read(dir + QStringLiteral("/index.html")));
    CVisualVorant keysHeap;
    keysHeap.ReplaceList(keysHeap.m_head, keysHeap.KeysHeap(ParseKeys(keys, 1, 16).keys));
    const QString heading = U("<h1>Объединение. Куча: %1</h1>").arg(FormatKeys(Narrator::Keys(keysHeap.m_head)));
    QVERIFY2(page.contains(heading), qPrintable(page.left(400)));
}

void TestLessonExport::windowsFirstUnionTakesSecond()
{
    LaunchOptions launch;
    launch.seed = 3;
    launch.keys = QStringLiteral("12 -5 3");
    launch.second = QStringLiteral("40 41");
    SetLaunch(launch);
    {
        MainWindow w;
        QCOMPARE(AllKeys(w.Heap().m_head), (std::vector<int>{-5, 3, 12}));
        w.SelectOperation(int(Operation::Union));
        w.Click(Res::IDC_START);
        QCOMPARE(AllKeys(w.Heap().m_head), (std::vector<int>{-5, 3, 12}));
        QCOMPARE(AllKeys(w.Heap().m_second), (std::vector<int>{40, 41}));
    }
    SetLaunch({});
    // Without --second the window's union is what it always was.
    MainWindow plain;
    QVERIFY(plain.Heap().m_second == nullptr);
}

void TestLessonExport::everySceneAndOnePage()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("l.vorant"));
    QVERIFY(Write(file, kLesson));
    const QString dir = tmp.filePath(QStringLiteral("out"));
    const ExportOutcome outcome = RunLessonExport(LessonExport(dir, file));
    QCOMPARE(outcome.message, QString());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"index.html", "scene-01", "scene-02", "scene-03", "scene-04"}));
    // Each operation scene is the export of that operation: its pages and
    // pictures; the still scene one picture and its page.
    QCOMPARE(QDir(dir + QStringLiteral("/scene-01")).entryList({"step-*.png"}, QDir::Files).size(), 10);
    QCOMPARE(QDir(dir + QStringLiteral("/scene-03")).entryList(QDir::Files),
             QStringList({"index.html", "step-00-page.png", "step-00.png"}));
    QVERIFY(Result(dir + QStringLiteral("/scene-01")).startsWith(U("Итог: в куче 8 узлов")));
    // Scene 2 goes on from scene 1's end (8 nodes), scene 4 from scene 3's
    // heap (5 nodes) with its second heap of 3.
    QVERIFY(Result(dir + QStringLiteral("/scene-02")).startsWith(U("Итог: в куче 7 узлов")));
    QCOMPARE(Result(dir + QStringLiteral("/scene-04")), U("Итог: в куче 8 узлов, минимум -40."));

    const QStringList outline = PageOutline(dir);
    QStringList expected{U("Сцена 1. Вставка"), U("note: Семь узлов — 111. | Три связывания.")};
    for (int i = 0; i <= 4; ++i)
        expected << QStringLiteral("scene-01/step-%1-page.png").arg(i, 2, 10, QLatin1Char('0'));
    expected << U("Сцена 2. Потом удаление минимума");
    const int deleteSteps = QDir(dir + QStringLiteral("/scene-02")).entryList({"step-??.png"}, QDir::Files).size();
    for (int i = 0; i < deleteSteps; ++i)
        expected << QStringLiteral("scene-02/step-%1-page.png").arg(i, 2, 10, QLatin1Char('0'));
    expected << U("Сцена 3. Просто посмотреть") << QStringLiteral("scene-03/step-00-page.png") << U("Сцена 4");
    const int unionSteps = QDir(dir + QStringLiteral("/scene-04")).entryList({"step-??.png"}, QDir::Files).size();
    for (int i = 0; i < unionSteps; ++i)
        expected << QStringLiteral("scene-04/step-%1-page.png").arg(i, 2, 10, QLatin1Char('0'));
    QCOMPARE(outline, expected);
    const QByteArray page = Read(dir + QStringLiteral("/index.html"));
    QVERIFY(page.contains(kGeneratorMark));
    QVERIFY(page.contains(QString(U("<h1>Кучи &lt;и&gt; связывания</h1>")).toUtf8()));
    QCOMPARE(ListedSceneFolders(page), QStringList({"scene-01", "scene-02", "scene-03", "scene-04"}));
    // Every picture the page shows is there.
    for (const QString& picture : outline.filter(QStringLiteral(".png")))
        QVERIFY2(QFile::exists(dir + u'/' + picture), qPrintable(picture));
}

void TestLessonExport::sceneFoldersOwnership()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("l.vorant"));
    QVERIFY(Write(file, kLesson));
    const QString dir = tmp.filePath(QStringLiteral("out"));
    QCOMPARE(RunLessonExport(LessonExport(dir, file)).exitCode, 0);
    // Without --force a folder of an earlier export is not empty.
    QCOMPARE(RunLessonExport(LessonExport(dir, file)).exitCode, 2);
    // With it the scene folders our page lists are replaced, a file of the
    // user's inside one stays.
    QVERIFY(Write(dir + QStringLiteral("/scene-02/mine.txt"), "mine"));
    const ExportOutcome again = RunLessonExport(LessonExport(dir, file, true));
    QCOMPARE(again.message, QString());
    QCOMPARE(Read(dir + QStringLiteral("/scene-02/mine.txt")), QByteArray("mine"));

    // A scene folder our page does not list is the user's: nothing written.
    QByteArray page = Read(dir + QStringLiteral("/index.html"));
    page.replace("href=\"scene-03/index.html\"", "href=\"elsewhere.html\"");
    QVERIFY(Write(dir + QStringLiteral("/index.html"), page));
    const QByteArray before = Read(dir + QStringLiteral("/scene-01/step-00.png"));
    QVERIFY(Write(file, QByteArray(kLesson).replace("insert = 4", "insert = 6")));
    const ExportOutcome refused = RunLessonExport(LessonExport(dir, file, true));
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.message.contains(dir + QStringLiteral("/scene-03")), qPrintable(refused.message));
    QCOMPARE(Read(dir + QStringLiteral("/index.html")), page);
    QCOMPARE(Read(dir + QStringLiteral("/scene-01/step-00.png")), before);

    // A folder of the user's at a scene's name in a folder without our page.
    const QString other = tmp.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other + QStringLiteral("/scene-01")));
    const ExportOutcome foreign = RunLessonExport(LessonExport(other, file, true));
    QCOMPARE(foreign.exitCode, 2);
    QVERIFY(foreign.message.contains(QStringLiteral("scene-01")));
    QCOMPARE(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList({"scene-01"}));
}

// Each mix of formats: the lesson's own handout.pdf and player.html beside
// its page, step pictures in the scene folders only for png and svg, and
// every scene on the lesson page laid out and written as its own
// operation's page has it (the same figures, the same geometry).
void TestLessonExport::formatsOfTheLesson_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("pictures"); // the step pictures' formats
    QTest::newRow("png") << QStringList{"png"} << QStringList{"png"};
    QTest::newRow("svg") << QStringList{"svg"} << QStringList{"svg"};
    QTest::newRow("pdf alone") << QStringList{"pdf"} << QStringList{};
    QTest::newRow("html alone") << QStringList{"html"} << QStringList{};
    QTest::newRow("pdf first, then png and html") << QStringList{"pdf", "png", "html"} << QStringList{"png"};
}

void TestLessonExport::formatsOfTheLesson()
{
    QFETCH(QStringList, formats);
    QFETCH(QStringList, pictures);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("l.vorant"));
    QVERIFY(Write(file, kLesson));
    const QString dir = tmp.filePath(QStringLiteral("out"));
    const ExportOutcome outcome = RunLessonExport(FormatsExport(dir, file, formats));
    QCOMPARE(outcome.message, QString());
    QCOMPARE(outcome.exitCode, 0);

    const bool pdf = formats.contains("pdf");
    const bool player = formats.contains("html");
    QStringList expected{"index.html", "scene-01", "scene-02", "scene-03", "scene-04"};
    if (pdf)
        expected.prepend("handout.pdf");
    if (player)
        expected.insert(pdf ? 2 : 1, "player.html");
    QCOMPARE(Entries(dir), expected);
    const QString page = QString::fromUtf8(Read(dir + QStringLiteral("/index.html")));
    QCOMPARE(page.contains(QStringLiteral("<a href=\"handout.pdf\">")), pdf);
    QCOMPARE(page.contains(QStringLiteral("<a href=\"player.html\">")), player);
    // Everything the page shows or links is there.
    static const QRegularExpression link(QStringLiteral("(?:src|href)=\"([^\":#]+)\""));
    for (auto it = link.globalMatch(page); it.hasNext();) {
        const QString name = it.next().captured(1);
        QVERIFY2(QFile::exists(dir + u'/' + name), qPrintable(name));
    }

    for (int i = 0; i < 4; ++i) {
        const QString folder = SceneFolderName(i);
        const QString sceneDir = dir + u'/' + folder;
        // No handout or player of its own; step pictures only as asked.
        QVERIFY(Entries(sceneDir, {"handout.pdf", "player.html"}).isEmpty());
        QStringList kinds;
        for (const QString& name : Entries(sceneDir, {"step-*"}))
            kinds << name.section(u'.', -1);
        kinds.removeDuplicates();
        std::sort(kinds.begin(), kinds.end());
        QStringList asked = pictures;
        std::sort(asked.begin(), asked.end());
        QCOMPARE(kinds, asked);

        // The scene's steps as its own page shows them, in its folder.
        const QString own = QString::fromUtf8(Read(sceneDir + QStringLiteral("/index.html")));
        const QStringList figures = Figures(page, folder);
        QVERIFY(!figures.isEmpty());
        if (i == 2) { // the still scene: its heap's one picture, no counts, no pseudocode
            QCOMPARE(figures.size(), 1);
            QVERIFY(!figures[0].contains(QStringLiteral("class=\"counts\"")));
            QVERIFY(!figures[0].contains(QStringLiteral("class=\"block\"")));
            QCOMPARE(figures[0].contains(QStringLiteral("<img src=\"scene-03/step-00-page.")), !pictures.isEmpty());
            // Its small picture beside the (empty) block column, at its own width.
            static const QRegularExpression width(QStringLiteral("<img [^>]*width=\"(\\d+)\""));
            if (!pictures.isEmpty())
                QVERIFY(Rule(page, QStringLiteral("#scene-03 figure"))
                            .contains(QStringLiteral("grid-template-columns: %1px 1fr;")
                                          .arg(width.match(figures[0]).captured(1).toInt() + 2)));
            continue;
        }
        QStringList moved;
        for (QString figure : Figures(own)) {
            figure.replace(QStringLiteral("<figure id=\"step-"), QStringLiteral("<figure id=\"%1-step-").arg(folder));
            figure.replace(QStringLiteral("src=\"step-"), QStringLiteral("src=\"%1/step-").arg(folder));
            figure.replace(QStringLiteral("href=\"step-"), QStringLiteral("href=\"%1/step-").arg(folder));
            moved << figure;
        }
        QCOMPARE(figures, moved);
        for (const QString& figure : figures) {
            QVERIFY(figure.contains(QStringLiteral("<p class=\"counts\">")));
            QVERIFY(figure.contains(QStringLiteral("<div class=\"block\">")));
        }
        QCOMPARE(Rule(page, QStringLiteral("#%1 figure").arg(folder)), Rule(own, QStringLiteral("figure")));
        QVERIFY(!Rule(own, QStringLiteral("figure")).isEmpty());
    }
}

// The lesson's PDF and player are its own files under --force: replaced by
// the next export, gone when it no longer asks for them, and a file of the
// user's at their name stays (nothing written).
void TestLessonExport::lessonFilesUnderForce()
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("l.vorant"));
    QVERIFY(Write(file, kLesson));
    const QString dir = tmp.filePath(QStringLiteral("out"));
    QCOMPARE(RunLessonExport(FormatsExport(dir, file, {"png", "pdf", "html"})).exitCode, 0);
    QCOMPARE(RunLessonExport(FormatsExport(dir, file, {"pdf"}, true)).message, QString());
    QCOMPARE(Entries(dir, {"*.*"}), QStringList({"handout.pdf", "index.html"}));
    QVERIFY(Entries(dir + QStringLiteral("/scene-01"), {"step-*"}).isEmpty());
    QCOMPARE(RunLessonExport(FormatsExport(dir, file, {"svg"}, true)).message, QString());
    QCOMPARE(Entries(dir, {"*.*"}), QStringList({"index.html"}));

    QVERIFY(Write(dir + QStringLiteral("/player.html"), "mine"));
    const QByteArray page = Read(dir + QStringLiteral("/index.html"));
    const ExportOutcome refused = RunLessonExport(FormatsExport(dir, file, {"svg", "html"}, true));
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.message.contains(QStringLiteral("player.html")), qPrintable(refused.message));
    QCOMPARE(Read(dir + QStringLiteral("/player.html")), QByteArray("mine"));
    QCOMPARE(Read(dir + QStringLiteral("/index.html")), page);
}

// handout.pdf of a lesson, read back: every scene's heading and note in
// order, each above its first step on the same page, every page numbered,
// the keys as text and no image at all; a scene whose pictures need a
// landscape page gets one, the others stay upright.
void TestLessonExport::lessonPdf()
{
    if (!PdfProbe::Available())
        QSKIP("poppler-utils are not installed");
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("l.vorant"));
    // A fifth scene of 16 nodes takes the page's width: landscape.
    QVERIFY(Write(file, kLesson + "[scene]\ntitle = Широкая\nnote = Шестнадцать узлов.\n"
                                  "keys = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\noperation = delete-min\n"));
    const QString dir = tmp.filePath(QStringLiteral("out"));
    QCOMPARE(RunLessonExport(FormatsExport(dir, file, {"pdf"})).message, QString());
    // The page prints the wide scene on landscape pages of its own.
    const QString page = QString::fromUtf8(Read(dir + QStringLiteral("/index.html")));
    QVERIFY(page.contains(QStringLiteral("@page turned { size: A4 landscape; }")));
    QCOMPARE(page.count(QStringLiteral(" turned\">")), 1);
    QVERIFY(page.contains(QStringLiteral("<section id=\"scene-05\" class=\"scene turned\">")));

    const QString pdf = dir + QStringLiteral("/handout.pdf");
    QCOMPARE(PdfProbe::Images(pdf), 0);
    const QStringList texts = PdfProbe::PageTexts(pdf);
    QCOMPARE(PdfProbe::Pages(pdf), int(texts.size()));
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(texts[i].contains(QStringLiteral("Страница %1 из %2").arg(i + 1).arg(texts.size())),
                 qPrintable(texts[i]));
    QVERIFY(texts[0].startsWith(U("Кучи <и> связывания")));
    QVERIFY(texts[0].contains(QStringLiteral("Начальное число: 5")));

    // The scenes in order, each heading, its note and its first step's
    // sentence on one page.
    QList<QStringList> scenes = kScenes;
    scenes << QStringList{QStringLiteral("Сцена 5. Широкая"), QStringLiteral("Шестнадцать узлов.")};
    const QString all = texts.join(u' ');
    qsizetype at = 0;
    std::vector<qsizetype> scenePages;
    for (qsizetype s = 0; s < scenes.size(); ++s) {
        const QString folder = dir + u'/' + SceneFolderName(int(s));
        static const QRegularExpression caption(QStringLiteral("<figcaption>([^<]*)"));
        QString first = caption.match(QString::fromUtf8(Read(folder + QStringLiteral("/index.html")))).captured(1);
        if (first.isEmpty()) // the still scene's page
            first = QString::fromUtf8(Read(folder + QStringLiteral("/index.html"))).section(QStringLiteral("<p>"), 1).section(u'<', 0, 0);
        first = QTextDocumentFragment::fromHtml(first).toPlainText().simplified();
        QVERIFY2(!first.isEmpty(), qPrintable(folder));
        for (const QString& part : scenes[s] + QStringList{first}) {
            const qsizetype found = all.indexOf(part, at);
            QVERIFY2(found >= 0, qPrintable(part));
            at = found + part.size();
        }
        const auto page = std::find_if(texts.begin(), texts.end(), [&](const QString& t) {
            return t.contains(scenes[s].constFirst() + u' ') || t.endsWith(scenes[s].constFirst());
        });
        QVERIFY(page != texts.end());
        for (const QString& part : scenes[s].mid(1) + QStringList{first})
            QVERIFY2(page->contains(part), qPrintable(part));
        scenePages.push_back(page - texts.begin());
    }
    // The keys are words: every picture of the union shows the second heap's -40.
    // (costs.csv: a header, a row per picture, the totals)
    const int unionSteps = int(Read(dir + QStringLiteral("/scene-04/costs.csv")).count('\n')) - 2;
    const QStringList unionText = texts.mid(scenePages[3], scenePages[4] - scenePages[3]);
    static const QRegularExpression minus40(QStringLiteral("(?:^| )[-−]40(?= |$)"));
    QVERIFY(unionSteps > 2);
    QVERIFY2(int(unionText.join(u' ').count(minus40)) >= unionSteps, qPrintable(unionText.join(u'\n')));

    // Upright pages for the first scenes, landscape from the wide one on.
    const QString sizes = QString::fromUtf8(PdfProbe::Run(
        QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QString::number(texts.size()), pdf}));
    static const QRegularExpression size(QStringLiteral("Page +(\\d+) size: +(\\d+) x (\\d+)"));
    int pages = 0;
    for (auto it = size.globalMatch(sizes); it.hasNext(); ++pages) {
        const QRegularExpressionMatch m = it.next();
        const bool landscape = m.captured(2).toInt() > m.captured(3).toInt();
        QCOMPARE(landscape, m.captured(1).toInt() - 1 >= scenePages[4]);
    }
    QCOMPARE(pages, int(texts.size()));
}

void TestLessonExport::badLessonIsOneLine_data()
{
    QTest::addColumn<QByteArray>("lesson");
    QTest::addColumn<QString>("err");
    QTest::newRow("a line off") << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\nkey = 3\n")
                                << "vorant: %1, line 4: unknown name \"key\"\n";
    QTest::newRow("no such node") << QByteArray("vorant-lesson 1\n[scene]\nkeys = 1 2\n\noperation = delete\nnode = 7\n")
                                  << "vorant: %1, line 6: \"node\" 7: no node in the heap has this key (keys: 1 2)\n";
    QTest::newRow("newer version") << QByteArray("vorant-lesson 3\n")
        << "vorant: %1, line 1: the lesson is written in version 3 of the format, and this program reads "
           "version 1: a newer program is needed\n";
    QTest::newRow("control characters") << QByteArray("vorant-lesson 1\n[scene]\nk\x1b[31m = 1\n")
                                        << "vorant: %1, line 3: unknown name \"k\\x1b[31m\"\n";
}

void TestLessonExport::badLessonIsOneLine()
{
    QFETCH(QByteArray, lesson);
    QFETCH(QString, err);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("bad.vorant"));
    QVERIFY(Write(file, lesson));
    QProcess vorant;
    vorant.start(QStringLiteral(VORANT_BINARY),
                 {"--lang", "en", "--export", tmp.filePath(QStringLiteral("out")), "--lesson", file});
    QVERIFY(vorant.waitForFinished(30000));
    QCOMPARE(vorant.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(vorant.readAllStandardError()), err.arg(file));
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("out"))));
}

void TestLessonExport::signalLeavesNoScene_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// A signal once a scene folder is written, halfway through the lesson:
// the process ends by that signal and leaves nothing of the run, neither the
// scene folders written nor the folders it made for them.
void TestLessonExport::signalLeavesNoScene()
{
    QFETCH(int, signal);
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("long.vorant"));
    QByteArray lesson = "vorant-lesson 1\n";
    for (int scene = 0; scene < 6; ++scene)
        lesson += "[scene]\nkeys = 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\noperation = delete-min\n";
    QVERIFY(Write(file, lesson));
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("a/b"));
    QProcess vorant;
    vorant.start(QStringLiteral(VORANT_BINARY), {"--export", dir, "--lesson", file, "--format", "png,svg", "--scale", "4"});
    QVERIFY(vorant.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir + QStringLiteral("/scene-02")), 30000);
    QCOMPARE(vorant.state(), QProcess::Running);
    ::kill(pid_t(vorant.processId()), signal);
    QVERIFY(vorant.waitForFinished(30000));
    QCOMPARE(vorant.exitStatus(), QProcess::CrashExit);
    QCOMPARE(vorant.exitCode(), signal);
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(TestLessonExport)
#include "tst_lessonexport.moc"
