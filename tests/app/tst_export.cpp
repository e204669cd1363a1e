// Pictures for slides and handouts: the exported pictures are the window's,
// pixel for pixel; the SVG shows the same boxes and keys; the page links
// every picture in step order with its sentence; the command's arguments and
// failures end with the right status and leave the folder as they should.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/StepExport.h"
#include "framework/ElidedLabel.h"
#include "heap/BoxFinder.h"
#include "heap/PictureProbe.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// What the window shows: each picture of the operation with the strip's sentence.
struct Shown {
    std::vector<QImage> pictures;
    QStringList sentences;
};

Shown RunInWindow(unsigned seed, int count, Operation operation)
{
    LaunchOptions launch;
    launch.seed = seed;
    launch.count = count;
    SetLaunch(launch);
    MainWindow w;
    auto* sentence = static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE));
    Shown shown;
    w.SelectOperation(int(operation));
    w.Click(Res::IDC_START);
    shown.pictures.push_back(w.Interior());
    shown.sentences << sentence->Text();
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        w.Click(Res::IDC_STEP);
        shown.pictures.push_back(w.Interior());
        shown.sentences << sentence->Text();
    }
    SetLaunch({});
    return shown;
}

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
    QStringList images;
    QStringList captions;
    QString html;
};

Page ReadPage(const QString& dir)
{
    QFile file(dir + QStringLiteral("/index.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Page page;
    page.html = QString::fromUtf8(file.readAll());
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

QString Unescaped(QString html)
{
    html.remove(QRegularExpression(QStringLiteral(" <a href=.*</a>$")));
    return html.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QStringList Files(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void picturesAreTheWindows_data();
    void picturesAreTheWindows();
    void scaleDrawsLarger();
    void svgShowsTheSameBoxes();
    void pageLinksEveryStep();
    void command_data();
    void command();
    void forceReplacesOnlyOurFiles();
};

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

void TestExport::picturesAreTheWindows()
{
    QFETCH(int, operation);
    QFETCH(unsigned, seed);
    QFETCH(int, count);
    const Shown shown = RunInWindow(seed, count, Operation(operation));

    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    const ExportOutcome outcome = Export(dir, seed, count, Operation(operation));
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY(outcome.message.isEmpty());

    const Page page = ReadPage(dir);
    QCOMPARE(page.images.size(), qsizetype(shown.pictures.size()));
    for (std::size_t i = 0; i < shown.pictures.size(); ++i) {
        const QImage file(dir + u'/' + StepFileName(int(i), QStringLiteral("png")));
        QCOMPARE(file.devicePixelRatio(), 1.0);
        QCOMPARE(file.size(), shown.pictures[i].size());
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
    const QImage image(dir + QStringLiteral("/step-01.png"));
    QCOMPARE(image.size(), FrameInterior() * 2);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    // Drawn at the scale, not the picture at 1x enlarged.
    const QString dir1 = root.filePath(QStringLiteral("x1"));
    QCOMPARE(Export(dir1, 5, 10, Operation::DeleteMin).exitCode, 0);
    const QImage enlarged = QImage(dir1 + QStringLiteral("/step-01.png"))
                                .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QVERIFY(image.convertToFormat(QImage::Format_RGB32) != enlarged.convertToFormat(QImage::Format_RGB32));
}

void TestExport::svgShowsTheSameBoxes()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("svg"));
    QCOMPARE(Export(dir, 21, 12, Operation::Union, {QStringLiteral("png"), QStringLiteral("svg")}).exitCode, 0);

    // The same run on an engine of the test's own gives the layouts.
    CVisualVorant::Seed(21);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.RandomHeap(12));
    OperationInput input;
    input.count = 12;
    const OperationPictures pictures = RunToEnd(heap, Operation::Union, input);
    QVERIFY(pictures.steps.size() > 3);

    const QSize interior = FrameInterior();
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const PictureLayout& layout = pictures.steps[i].layout;
        QFile svgFile(dir + u'/' + StepFileName(int(i), QStringLiteral("svg")));
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svg = svgFile.readAll();
        const QString text = QString::fromUtf8(svg);
        for (const NodeBox& box : layout.boxes) {
            const QRegularExpression key(QStringLiteral("<text[^>]*>\\s*%1\\s*</text>")
                                             .arg(QRegularExpression::escape(CVisualVorant::KeyText(box.key))));
            QVERIFY2(text.contains(key), qPrintable(CVisualVorant::KeyText(box.key)));
        }
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QImage rendered(interior, QImage::Format_RGB32);
        rendered.fill(Qt::magenta);
        QPainter painter(&rendered);
        renderer.render(&painter);
        painter.end();
        const QImage pixels(dir + u'/' + StepFileName(int(i), QStringLiteral("png")));
        for (const NodeBox& box : layout.boxes) {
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
        QCOMPARE(page.images[i], StepFileName(int(i), QStringLiteral("svg")));
        for (const char* format : {"svg", "png"}) {
            const QString name = StepFileName(int(i), QLatin1String(format));
            const QImage image(dir + u'/' + name);
            QVERIFY2(!image.isNull(), qPrintable(name));
        }
        QVERIFY2(page.captions[i].startsWith(QStringLiteral("Шаг %1 из %2. ").arg(i).arg(n - 1)),
                 qPrintable(page.captions[i]));
        QVERIFY(page.captions[i].contains(QStringLiteral("href=\"%1\"").arg(StepFileName(int(i), QStringLiteral("svg")))));
    }
    QCOMPARE(Files(dir).size(), 2 * n + 1);
    // Self-contained and printable.
    QVERIFY(page.html.contains(QStringLiteral("Удаление минимума")));
    QVERIFY(page.html.contains(QStringLiteral("Начальное число: 31")));
    QVERIFY(page.html.contains(QStringLiteral("@media print")));
    QVERIFY(page.html.contains(QStringLiteral("page-break-inside: avoid")));
    QVERIFY(!page.html.contains(QStringLiteral("<script")));
    QVERIFY(!page.html.contains(QStringLiteral("://")));
}

// The built program: status, the one line on stderr, what the folder holds.
void TestExport::command_data()
{
    QTest::addColumn<QString>("setup");      // what stands at DIR before the run
    QTest::addColumn<QString>("arguments");  // DIR stands for the folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrPart");
    QTest::addColumn<QStringList>("filesAfter"); // at DIR; "*" : any non-empty list with index.html

    const QStringList written{QStringLiteral("*")};
    QTest::newRow("missing, nested, created") << "" << "--export DIR/a/b --operation find-min --seed 3"
                                              << 0 << "" << written;
    QTest::newRow("trailing slash") << "" << "--export DIR/ --operation insert --seed 4"
                                    << 0 << "" << written;
    QTest::newRow("empty folder") << "dir" << "--export DIR --operation union --seed 3 --format svg"
                                  << 0 << "" << written;
    QTest::newRow("typed keys") << "" << "--export DIR --operation delete-min --keys \"5 -3 8\""
                                << 0 << "" << written;
    QTest::newRow("file in its place") << "file" << "--export DIR --operation find-min"
                                       << 2 << "is not a directory" << QStringList();
    QTest::newRow("non-empty without --force") << "other" << "--export DIR --operation find-min"
                                               << 2 << "is not empty" << QStringList{"notes.txt"};
    QTest::newRow("read-only parent") << "readonly" << "--export DIR --operation find-min"
                                      << 1 << "cannot write here" << QStringList();
    QTest::newRow("bad operation") << "" << "--export DIR --operation merge" << 2
                                   << "--operation must be" << QStringList();
    QTest::newRow("bad format") << "" << "--export DIR --operation union --format gif" << 2
                                << "--format must be" << QStringList();
    QTest::newRow("bad keys") << "" << "--export DIR --operation insert --keys \"1 x\"" << 2
                              << "--keys:" << QStringList();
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
    for (QString& arg : args)
        arg.replace(QStringLiteral("DIR"), dir);
    process.start(QStringLiteral(VORANT_BINARY), args);
    QVERIFY(process.waitForFinished(60000));
    QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    if (stderrPart.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        QVERIFY2(err.startsWith(QStringLiteral("vorant: ")) && err.contains(stderrPart)
                     && err.count(u'\n') == 1 && err.endsWith(u'\n'),
                 qPrintable(err));
    }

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
    QVERIFY2(beside.isEmpty() || beside == QStringList{QStringLiteral("out")}, qPrintable(beside.join(u' ')));
    if (exitCode == 1 && setup.isEmpty())
        QVERIFY(ReadPage(dir).html.contains(err.section(QStringLiteral("vorant: "), 1).trimmed().toHtmlEscaped()));
}

void TestExport::forceReplacesOnlyOurFiles()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkdir(dir));
    const QStringList theirs{QStringLiteral("notes.txt"), QStringLiteral("step-old.png"),
                             QStringLiteral(".hidden"), QStringLiteral("index.htm")};
    for (const QString& name : theirs + QStringList{QStringLiteral("step-00.png"), QStringLiteral("step-40.svg"),
                                                    QStringLiteral("index.html")}) {
        QFile file(dir + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("theirs");
    }
    LaunchOptions launch;
    launch.seed = 8;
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
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("theirs"));
    }
    QVERIFY(!QImage(dir + QStringLiteral("/step-00.png")).isNull());
    QVERIFY(!QFile::exists(dir + QStringLiteral("/step-40.svg"))); // an older export's
    const Page page = ReadPage(dir);
    QVERIFY(!page.images.isEmpty());
    for (const QString& image : page.images)
        QVERIFY(QFile::exists(dir + u'/' + image));
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("out")});
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
