// The lecturer's heaps without a window: a union of --keys with --second (or
// with a random heap of min(k, 16 - k) nodes) in the export and at the
// window's first union; `--export DIR --lesson FILE` writing every scene's
// pictures into its folder and one page of all scenes, refusing folders that
// are not its own, and a bad lesson as one line with exit status 2.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/LessonExport.h"
#include "app/StepExport.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "heap/LessonFile.h"
#include "heap/Narrator.h"
#include "res/Translations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

// The scenes' headings, notes and figure captions, in page order.
QStringList PageOutline(const QString& dir)
{
    const QString page = QString::fromUtf8(Read(dir + QStringLiteral("/index.html")));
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
    void badLessonIsOneLine_data();
    void badLessonIsOneLine();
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

QTEST_MAIN(TestLessonExport)
#include "tst_lessonexport.moc"
