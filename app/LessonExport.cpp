#include "LessonExport.h"

#include "app/StepExport.h"
#include "heap/Keys.h"
#include "heap/LessonPlay.h"
#include "heap/Narrator.h"
#include "heap/OperationTimeline.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"
#include "heap/StepPictures.h"
#include "res/Translations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

#include <ctime>

namespace {

const QString kIndex = QStringLiteral("index.html");

QString Tr(const char* text)
{
    return QCoreApplication::translate("LessonExport", text);
}

ExportOutcome Failed(int exitCode, const QString& line)
{
    ExportOutcome outcome;
    outcome.exitCode = exitCode;
    outcome.message = QStringLiteral("vorant: ") + line;
    outcome.problem = ExportProblem::Other;
    return outcome;
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QByteArray PngBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
}

// One scene's pictures: an operation's, or one picture of the heap shown.
struct Scene {
    const LessonScene* scene = nullptr;
    OperationPictures pictures;
    bool still = false; // no operation: pictures holds the heap's one picture
};

OperationPictures StillPicture(const CVisualVorant& engine)
{
    OperationPictures pictures;
    PictureLayout layout = LayOut(engine, Picture::Plan{false, Picture::WideGap});
    for (NodeBox& box : layout.boxes)
        box.node = nullptr;
    pictures.bounds = layout.Bounds();
    const QString sentence = Tr(QT_TRANSLATE_NOOP("LessonExport", "Куча: %1.")).arg(FormatKeys(Narrator::Keys(engine.m_head)));
    pictures.heading = sentence;
    pictures.steps.push_back({std::move(layout), sentence, {}, {}});
    return pictures;
}

// Plays the lesson on one engine as the window would, each scene's pictures
// computed from the heap the one before it ended with.
std::vector<Scene> PlayLesson(const Lesson& lesson)
{
    std::vector<Scene> scenes;
    CVisualVorant engine;
    for (const LessonScene& lessonScene : lesson.scenes) {
        Scene scene;
        scene.scene = &lessonScene;
        ShowSceneHeap(engine, lessonScene);
        SceneStart start;
        (void)PrepareScene(engine, lessonScene, start); // CheckLesson passed
        if (!start.operation) {
            scene.still = true;
            scene.pictures = StillPicture(engine);
        } else {
            const OperationTimeline timeline = OperationTimeline::Simulate(engine, *start.operation, start.input);
            scene.pictures = PicturesOf(timeline, engine);
            if (!timeline.Empty()) {
                // The heap the next scene goes on from: the last picture's,
                // ended as the window ends an operation.
                timeline.Frame(timeline.Total()).state.RestoreInto(engine);
                engine.MinScanStep(true);
                engine.EndRise();
            }
        }
        scenes.push_back(std::move(scene));
    }
    return scenes;
}

QString SceneHeading(int index, const LessonScene& scene)
{
    return scene.title.isEmpty() ? Tr(QT_TRANSLATE_NOOP("LessonExport", "Сцена %1")).arg(index + 1)
                                 : Tr(QT_TRANSLATE_NOOP("LessonExport", "Сцена %1. %2")).arg(index + 1).arg(scene.title);
}

QString NoteHtml(const LessonScene& scene)
{
    if (scene.note.isEmpty())
        return {};
    QStringList lines;
    for (const QString& line : scene.note)
        lines << Html(line);
    return QStringLiteral("<p class=\"note\">%1</p>\n").arg(lines.join(QStringLiteral("<br>\n")));
}

QString StyleSheet()
{
    return QStringLiteral(
        "@page { size: A4; margin: 12mm; }\n"
        "body { font-family: \"Liberation Sans\", Arial, sans-serif; font-size: 12px; line-height: 15px;"
        " color: #000; background: #fff; max-width: 706px; margin: 2em auto; padding: 0 1em; }\n"
        "h1 { font-size: 18px; line-height: 22px; margin: 0 0 8px; }\n"
        "h2 { font-size: 15px; line-height: 19px; margin: 14px 0 4px; break-after: avoid;"
        " page-break-after: avoid; }\n"
        "p { margin: 0 0 6px; }\n"
        "p.note { font-style: italic; }\n"
        ".steps { display: grid; grid-template-columns: 1fr 1fr; column-gap: 12px; align-items: start; }\n"
        "figure { margin: 0 0 10px; break-inside: avoid; page-break-inside: avoid; }\n"
        "figure img { display: block; border: 1px solid #000; margin: 0 0 3px; max-width: 100%;"
        " height: auto; box-sizing: border-box; }\n"
        "@media print { body { margin: 0; max-width: none; padding: 0; }"
        " a { color: inherit; text-decoration: none; } }\n");
}

QString PageStart(const QString& title)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                       .arg(InstalledLanguage());
    // The mark by which --force knows the page as its own.
    page += QLatin1String(kGeneratorMark) + u'\n';
    page += QStringLiteral("<title>%1</title>\n<style>\n%2</style>\n</head>\n<body>\n")
                .arg(Html(title), StyleSheet());
    return page;
}

QString Figure(const QString& src, QSize size, const QString& sentence)
{
    return QStringLiteral("<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"
                          "<figcaption>%4</figcaption></figure>\n")
        .arg(src)
        .arg(size.width())
        .arg(size.height())
        .arg(Html(sentence));
}

QByteArray LessonPage(const Lesson& lesson, const std::vector<Scene>& scenes, const PageOptions& options)
{
    const QString title = lesson.title.isEmpty() ? Tr(QT_TRANSLATE_NOOP("LessonExport", "Урок")) : lesson.title;
    QString page = PageStart(title);
    page += QStringLiteral("<h1>%1</h1>\n").arg(Html(title));
    const QString shown = options.formats.constFirst();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Scene& scene = scenes[i];
        const QString folder = SceneFolderName(int(i));
        page += QStringLiteral("<section id=\"%1\">\n<h2>%2</h2>\n").arg(folder, Html(SceneHeading(int(i), *scene.scene)));
        page += NoteHtml(*scene.scene);
        if (!scene.still)
            page += QStringLiteral("<p class=\"heading\">%1</p>\n").arg(Html(scene.pictures.heading));
        const QSize size = PagePictureSize(PageArea(scene.pictures, options.interior).size());
        page += QStringLiteral("<div class=\"steps\">\n");
        for (std::size_t step = 0; step < scene.pictures.steps.size(); ++step)
            page += Figure(folder + u'/' + PageFileName(int(step), shown), size,
                           scene.pictures.steps[step].sentence);
        page += QStringLiteral("</div>\n");
        if (!scene.pictures.result.isEmpty())
            page += QStringLiteral("<p class=\"result\">%1</p>\n").arg(Html(scene.pictures.result));
        page += QStringLiteral("<p class=\"scene\"><a href=\"%1/index.html\">%2</a></p>\n</section>\n")
                    .arg(folder, Html(Tr(QT_TRANSLATE_NOOP("LessonExport", "Все рисунки сцены"))));
    }
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

// A scene without an operation: its heap's picture (and the handout's
// copy of its drawing area) and a page of its own that lists them.
ExportOutcome WriteStillScene(const Scene& scene, int index, const QString& dir, const PageOptions& options)
{
    const StepPicture& step = scene.pictures.steps.front();
    const QString shown = options.formats.constFirst();
    const QRect area = PageArea(scene.pictures, options.interior);
    QImage image = ComposePicture(step.layout, options.interior, options.scale);
    image.setDevicePixelRatio(1);
    const QRect pixels(QPoint(qRound(area.left() * options.scale), qRound(area.top() * options.scale)),
                       QSize(qRound(area.width() * options.scale), qRound(area.height() * options.scale)));
    QStringList names;
    std::vector<QByteArray> bytes;
    for (const QString& format : options.formats) {
        names << StepFileName(0, format);
        bytes.push_back(format == QLatin1String("svg") ? PictureSvg(step.layout, options.interior, step.sentence)
                                                       : PngBytes(image));
    }
    names << PageFileName(0, shown);
    bytes.push_back(shown == QLatin1String("svg")
                        ? PictureSvg(step.layout, options.interior, step.sentence, area)
                        : PngBytes(image.copy(pixels)));
    QString page = PageStart(SceneHeading(index, *scene.scene));
    page += QStringLiteral("<h1>%1</h1>\n").arg(Html(SceneHeading(index, *scene.scene)));
    page += NoteHtml(*scene.scene);
    page += Figure(PageFileName(0, shown), PagePictureSize(area.size()), step.sentence);
    for (const QString& format : options.formats)
        page += QStringLiteral("<p><a href=\"%1\">%2</a></p>\n").arg(StepFileName(0, format), format.toUpper());
    page += QStringLiteral("</body>\n</html>\n");
    names << kIndex;
    bytes.push_back(page.toUtf8());

    ExportWriter writer(dir, options.force);
    if (ExportOutcome begun = writer.Begin(names); begun.exitCode != 0)
        return begun;
    for (qsizetype n = 0; n < names.size(); ++n) {
        if (bytes[std::size_t(n)].isEmpty())
            return Failed(1, dir + u'/' + names[n] + QStringLiteral(": ")
                                 + QCoreApplication::translate("Export", "рисунок не удалось нарисовать"));
        if (ExportOutcome added = writer.Add(names[n], bytes[std::size_t(n)]); added.exitCode != 0)
            return added;
    }
    return writer.Finish();
}

std::optional<QByteArray> OurPage(const QString& dir)
{
    QFile file(dir + u'/' + kIndex);
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray page = file.read(16 << 20);
    return page.contains(kGeneratorMark) ? std::optional(page) : std::nullopt;
}

// Whether every scene folder the lesson writes may be written: missing, or
// a folder our earlier page lists whose files the export may replace.
ExportOutcome CheckSceneFolders(const QString& dir, int scenes)
{
    const std::optional<QByteArray> page = OurPage(dir);
    const QStringList listed = page ? ListedSceneFolders(*page) : QStringList();
    for (int i = 0; i < scenes; ++i) {
        const QString folder = dir + u'/' + SceneFolderName(i);
        const QFileInfo info(folder);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!listed.contains(SceneFolderName(i)))
            return Failed(2, Tr(QT_TRANSLATE_NOOP("LessonExport", "%1 не из прежнего экспорта урока (её не перечисляет страница Vorant): "
                                "--force заменяет только папки сцен прежнего экспорта"))
                                 .arg(folder));
        if (info.isSymLink() || !info.isDir())
            return Failed(2, Tr(QT_TRANSLATE_NOOP("LessonExport", "%1 — не папка сцены, её не заменить")).arg(folder));
        if (ExportOutcome check = CheckExportDir(folder, true); check.exitCode != 0)
            return check;
    }
    return {};
}

} // namespace

QString SceneFolderName(int index)
{
    return QStringLiteral("scene-%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QStringList ListedSceneFolders(const QByteArray& page)
{
    static const QRegularExpression link(QStringLiteral("href=\"(scene-\\d+)/index\\.html\""));
    QStringList names;
    for (auto it = link.globalMatch(QString::fromUtf8(page)); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

ExportOutcome RunLessonExport(const LaunchOptions& options)
{
    const ExportJob& job = *options.exportJob;
    const QString& file = *job.lesson;
    const LessonRead read = ReadLessonFile(file);
    if (!read.lesson)
        return Failed(2, LessonErrorText(file, read.error));
    // The lesson's random numbers: the seed's, checked and then played.
    const unsigned seed = options.seed.value_or(unsigned(std::time(nullptr)));
    CVisualVorant::Seed(seed);
    if (const std::optional<LessonError> error = CheckLesson(*read.lesson))
        return Failed(2, LessonErrorText(file, *error));
    if (ExportOutcome check = CheckExportDir(job.dir, job.force); check.exitCode != 0)
        return check;
    const int count = int(read.lesson->scenes.size());
    if (ExportOutcome check = CheckSceneFolders(job.dir, count); check.exitCode != 0)
        return check;

    const std::vector<Scene> scenes = PlayLesson(*read.lesson);
    PageOptions page;
    page.formats = job.formats;
    page.scale = job.scale;
    page.interior = FrameInterior();
    page.seed = seed;

    // DIR is locked from here to the page's placing. Its writer takes the
    // rules of --force whatever was asked: the folder was found empty above
    // when --force was not given, and the scene folders this run puts in it
    // are not files in the writer's way.
    ExportWriter writer(job.dir, true);
    if (ExportOutcome begun = writer.Begin({kIndex}); begun.exitCode != 0)
        return begun;
    QStringList made; // scene folders this run created
    const auto undo = [&](const ExportOutcome& failed) {
        for (const QString& folder : made)
            QDir(folder).removeRecursively();
        return failed;
    };
    for (int i = 0; i < count; ++i) {
        const QString folder = job.dir + u'/' + SceneFolderName(i);
        PageOptions scenePage = page;
        scenePage.force = QFileInfo::exists(folder);
        if (!scenePage.force)
            made << folder;
        const Scene& scene = scenes[std::size_t(i)];
        const ExportOutcome written = scene.still ? WriteStillScene(scene, i, folder, scenePage)
                                                  : WriteStepPictures(scene.pictures, folder, scenePage);
        if (written.exitCode != 0)
            return undo(written);
    }
    if (ExportOutcome added = writer.Add(kIndex, LessonPage(*read.lesson, scenes, page)); added.exitCode != 0)
        return undo(added);
    if (ExportOutcome finished = writer.Finish(); finished.exitCode != 0)
        return undo(finished);
    return {};
}
