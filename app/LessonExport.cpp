#include "LessonExport.h"

#include "app/HandoutPdf.h"
#include "app/LessonContent.h"
#include "app/PlayerPage.h"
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
const QString kPdf = QStringLiteral("handout.pdf");

QString Tr(const char* text)
{
    return QCoreApplication::translate("LessonExport", text);
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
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

QString PageStart(const QString& title)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                       .arg(InstalledLanguage());
    // The mark by which --force knows the page as its own.
    page += QLatin1String(kGeneratorMark) + u'\n';
    page += QStringLiteral("<title>%1</title>\n<style>\n"
                           "body { font-family: \"Liberation Sans\", Arial, sans-serif; font-size: 12px;"
                           " line-height: 15px; margin: 2em auto; padding: 0 1em; max-width: 706px; }\n"
                           "h1 { font-size: 18px; line-height: 22px; }\n"
                           "p.note { font-style: italic; }\n"
                           "figure { margin: 0 0 10px; }\n"
                           "figure img { display: block; border: 1px solid #000; margin: 0 0 3px; }\n"
                           "</style>\n</head>\n<body>\n")
                .arg(Html(title));
    return page;
}

// What the lesson's handouts show: its title, and each scene's heading,
// note and pictures.
LessonContent Content(const Lesson& lesson, const std::vector<Scene>& scenes)
{
    LessonContent content;
    content.title = lesson.title.isEmpty() ? Tr(QT_TRANSLATE_NOOP("LessonExport", "Урок")) : lesson.title;
    for (std::size_t i = 0; i < scenes.size(); ++i)
        content.scenes.push_back(
            {SceneHeading(int(i), *scenes[i].scene), scenes[i].scene->note, &scenes[i].pictures, scenes[i].still});
    return content;
}

// A scene without an operation: its heap's picture (and the handout's
// copy of its drawing area) and a page of its own that lists them.
ExportOutcome WriteStillScene(const Scene& scene, int index, const QString& dir, const PageOptions& options)
{
    const StepPicture& step = scene.pictures.steps.front();
    const QStringList formats = PictureFormats(options.formats);
    const QString shown = formats.value(0); // none: a page without a picture
    const QRect area = PageArea(scene.pictures, options.interior);
    QImage image = ComposePicture(step.layout, options.interior, options.scale);
    image.setDevicePixelRatio(1);
    const QRect pixels(QPoint(qRound(area.left() * options.scale), qRound(area.top() * options.scale)),
                       QSize(qRound(area.width() * options.scale), qRound(area.height() * options.scale)));
    QStringList names;
    std::vector<QByteArray> bytes;
    for (const QString& format : formats) {
        names << StepFileName(0, format);
        bytes.push_back(format == QLatin1String("svg") ? PictureSvg(step.layout, options.interior, step.sentence)
                                                       : PngBytes(image));
    }
    QString page = PageStart(SceneHeading(index, *scene.scene));
    page += QStringLiteral("<h1>%1</h1>\n").arg(Html(SceneHeading(index, *scene.scene)));
    page += NoteHtml(*scene.scene);
    if (!shown.isEmpty()) {
        names << PageFileName(0, shown);
        bytes.push_back(shown == QLatin1String("svg")
                            ? PictureSvg(step.layout, options.interior, step.sentence, area)
                            : PngBytes(image.copy(pixels)));
        const QSize size = PagePictureSize(area.size());
        page += QStringLiteral("<figure><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">"
                               "<figcaption>%4</figcaption></figure>\n")
                    .arg(PageFileName(0, shown))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(Html(step.sentence));
    } else {
        page += QStringLiteral("<p>%1</p>\n").arg(Html(step.sentence));
    }
    for (const QString& format : formats)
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

    // The scene folders take the step pictures and their pages; the PDF and
    // the player are the lesson's, one file each for all its scenes.
    PageOptions scenePages = page;
    scenePages.formats = PictureFormats(job.formats);
    const bool pdf = job.formats.contains(QLatin1String("pdf"));
    const bool player = job.formats.contains(QLatin1String("html"));
    const LessonContent content = Content(*read.lesson, scenes);
    QStringList names;
    if (pdf)
        names << kPdf;
    if (player)
        names << PlayerPage::kFileName;
    names << kIndex;

    // Ctrl+C and the like wait while a scene is written: the run then undoes
    // everything it made, its scene folders too, before the signal goes on
    // (the writer is gone before the signals are let through).
    const ExportSignalsHeld held;
    // DIR is locked from here to the page's placing. Its writer takes the
    // rules of --force whatever was asked: the folder was found empty above
    // when --force was not given, and the scene folders this run puts in it
    // are not files in the writer's way.
    ExportWriter writer(job.dir, true);
    if (ExportOutcome begun = writer.Begin(names); begun.exitCode != 0)
        return begun;
    QStringList made; // scene folders this run created
    const auto undo = [&](const ExportOutcome& failed) {
        for (const QString& folder : made)
            QDir(folder).removeRecursively();
        return failed;
    };
    for (int i = 0; i < count; ++i) {
        const QString folder = job.dir + u'/' + SceneFolderName(i);
        PageOptions scenePage = scenePages;
        scenePage.force = QFileInfo::exists(folder);
        if (!scenePage.force)
            made << folder;
        const Scene& scene = scenes[std::size_t(i)];
        const ExportOutcome written = scene.still ? WriteStillScene(scene, i, folder, scenePage)
                                                  : WriteStepPictures(scene.pictures, folder, scenePage);
        if (written.exitCode != 0)
            return undo(written);
        if (held.Arrived())
            return undo(Failed(1, job.dir + QStringLiteral(": ") + Tr(QT_TRANSLATE_NOOP("LessonExport", "прервано"))));
    }
    if (pdf) {
        const QByteArray bytes = LessonHandoutPdf(content, {page.interior, page.seed});
        if (bytes.isEmpty())
            return undo(Failed(1, job.dir + u'/' + kPdf + QStringLiteral(": ")
                                      + QCoreApplication::translate("Export", "PDF не удалось нарисовать")));
        if (ExportOutcome added = writer.Add(kPdf, bytes); added.exitCode != 0)
            return undo(added);
    }
    if (player) {
        if (ExportOutcome added = PlayerPage::WriteLesson(writer, content, page.interior); added.exitCode != 0)
            return undo(added);
    }
    if (ExportOutcome added = writer.Add(kIndex, LessonPageHtml(content, page)); added.exitCode != 0)
        return undo(added);
    if (ExportOutcome finished = writer.Finish(); finished.exitCode != 0)
        return undo(finished);
    return {};
}
