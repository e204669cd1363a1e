#include "StepExport.h"

#include "app/WindowMenu.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "heap/Keys.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"
#include "res/Resources.h"
#include "res/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ctime>
#include <filesystem>

namespace {

const QString kIndex = QStringLiteral("index.html");

ExportOutcome Failed(int exitCode, const QString& line)
{
    return {exitCode, QStringLiteral("vorant: ") + line};
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Hidden files count: a folder holding only ".git" is not empty.
bool IsEmptyDir(const QString& dir)
{
    return QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool IsStepFile(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^step-\\d+\\.(png|svg)$"));
    return pattern.match(name).hasMatch();
}

// An empty string when the file was written, else why not.
QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    file.close();
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

QString WritePng(const QString& path, const PictureLayout& layout, const PageOptions& options)
{
    QImage image = ComposePicture(layout, options.interior, options.scale);
    if (image.isNull())
        return QStringLiteral("the picture could not be drawn");
    image.setDevicePixelRatio(1);
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return writer.errorString();
    return {};
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QByteArray PageHtml(const OperationPictures& pictures, const PageOptions& options)
{
    const QString shown = options.formats.constFirst();
    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                .arg(InstalledLanguage());
    page += QStringLiteral("<title>%1</title>\n").arg(Html(pictures.heading));
    page += QStringLiteral(
        "<style>\n"
        "body { font-family: \"Liberation Sans\", Arial, sans-serif; color: #000; background: #fff;"
        " max-width: %1px; margin: 2em auto; padding: 0 1em; }\n"
        "h1 { font-size: 1.4em; }\n"
        "figure { margin: 0 0 2em; page-break-inside: avoid; break-inside: avoid; }\n"
        "img { display: block; width: 100%; height: auto; border: 1px solid #000; }\n"
        "figcaption { margin-top: 0.5em; }\n"
        "@media print {\n"
        "  body { margin: 0; max-width: none; padding: 0; }\n"
        "  figure { margin: 0 0 1.5em; }\n"
        "  a { color: inherit; text-decoration: none; }\n"
        "}\n"
        "</style>\n</head>\n<body>\n")
                .arg(options.interior.width() + 2);
    page += QStringLiteral("<h1>%1</h1>\n").arg(Html(pictures.heading));
    if (options.seed)
        page += QStringLiteral("<p class=\"seed\">%1</p>\n")
                    .arg(Html(WindowMenu::Text(Res::IDM_SEED).arg(*options.seed)));
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const StepPicture& step = pictures.steps[i];
        const QString sentence = Html(step.sentence);
        page += QStringLiteral("<figure id=\"step-%1\">\n").arg(int(i), 2, 10, QLatin1Char('0'));
        page += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">\n")
                    .arg(StepFileName(int(i), shown))
                    .arg(options.interior.width())
                    .arg(options.interior.height())
                    .arg(sentence);
        page += QStringLiteral("<figcaption>%1").arg(sentence);
        if (options.formats.size() > 1)
            page += QStringLiteral(" <a href=\"%1\">SVG</a>").arg(StepFileName(int(i), QStringLiteral("svg")));
        page += QStringLiteral("</figcaption>\n</figure>\n");
    }
    if (!pictures.result.isEmpty())
        page += QStringLiteral("<p class=\"result\">%1</p>\n").arg(Html(pictures.result));
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

// Writes every file into `folder`; an empty string, or the failure.
QString WriteAll(const QString& folder, const OperationPictures& pictures, const PageOptions& options)
{
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const StepPicture& step = pictures.steps[i];
        for (const QString& format : options.formats) {
            const QString path = folder + u'/' + StepFileName(int(i), format);
            const QString error = format == QLatin1String("svg")
                ? WriteFile(path, PictureSvg(step.layout, options.interior, step.sentence))
                : WritePng(path, step.layout, options);
            if (!error.isEmpty())
                return StepFileName(int(i), format) + QStringLiteral(": ") + error;
        }
    }
    const QString error = WriteFile(folder + u'/' + kIndex, PageHtml(pictures, options));
    return error.isEmpty() ? QString() : kIndex + QStringLiteral(": ") + error;
}

// Moves the files of `from` into the existing `dir`, replacing ours there;
// the page goes last, so it never links a picture not yet in place.
QString ReplaceInto(const QString& from, const QString& dir)
{
    const QDir source(from);
    const QStringList written = source.entryList(QDir::Files, QDir::Name);
    for (const QString& name : QDir(dir).entryList(QDir::Files)) {
        if (IsStepFile(name) && !written.contains(name) && !QFile::remove(dir + u'/' + name))
            return Native(dir + u'/' + name) + QStringLiteral(": cannot remove the old picture");
    }
    QStringList order = written;
    order.removeAll(kIndex);
    order << kIndex;
    for (const QString& name : order) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(from + u'/' + name).toStdString(),
                                QFile::encodeName(dir + u'/' + name).toStdString(), error);
        if (error)
            return Native(dir + u'/' + name) + QStringLiteral(": ")
                + QString::fromLocal8Bit(error.message().c_str());
    }
    return {};
}

// Puts the written folder in place of `target`: renamed to it when there is
// none or an empty one, else its files moved in (force).
QString PlaceInto(QTemporaryDir& temporary, const QString& target)
{
    const QFileInfo info(target);
    if (info.isDir() && !IsEmptyDir(target))
        return ReplaceInto(temporary.path(), target);
    if (info.isDir() && !QDir().rmdir(target))
        return Native(target) + QStringLiteral(": cannot replace the empty directory");
    if (!QDir().rename(temporary.path(), target))
        return Native(target) + QStringLiteral(": cannot move the pictures into place");
    temporary.setAutoRemove(false);
    return {};
}

} // namespace

QString StepFileName(int index, const QString& format)
{
    return QStringLiteral("step-%1.%2").arg(index, 2, 10, QLatin1Char('0')).arg(format);
}

QSize FrameInterior()
{
    const DialogTemplate* dialog = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    for (const ControlTemplate& control : dialog->controls) {
        if (control.id == Res::IDC_FRAME)
            return DialogUnits(DialogFont()).ToPixels(control.cx, control.cy) - QSize(2, 2);
    }
    return {};
}

ExportOutcome CheckExportDir(const QString& dir, bool force)
{
    const QFileInfo info(dir);
    if (info.exists() && !info.isDir())
        return Failed(2, Native(dir) + QStringLiteral(" is not a directory"));
    if (info.isDir() && !force && !IsEmptyDir(dir))
        return Failed(2, Native(dir) + QStringLiteral(" is not empty (--force replaces its pictures "
                                                       "and index.html)"));
    return {};
}

ExportOutcome WriteStepPictures(const OperationPictures& pictures, const QString& dir,
                                const PageOptions& options)
{
    if (ExportOutcome check = CheckExportDir(dir, options.force); check.exitCode != 0)
        return check;
    // "out/" and "out/." name the folder "out" in its parent.
    const QFileInfo info(QDir::cleanPath(QFileInfo(dir).absoluteFilePath()));
    const QString target = info.absoluteFilePath();
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent))
        return Failed(1, Native(parent) + QStringLiteral(": cannot create the directory"));
    QTemporaryDir temporary(parent + QStringLiteral("/.") + info.fileName() + QStringLiteral("-XXXXXX"));
    if (!temporary.isValid())
        return Failed(1, Native(parent) + QStringLiteral(": cannot write here: ") + temporary.errorString());
    if (const QString error = WriteAll(temporary.path(), pictures, options); !error.isEmpty())
        return Failed(1, Native(temporary.path()) + u'/' + error);

    if (const QString error = PlaceInto(temporary, target); !error.isEmpty())
        return Failed(1, error);
    if (pictures.Refused())
        return Failed(1, pictures.steps.front().sentence);
    return {};
}

ExportOutcome RunExport(const LaunchOptions& options)
{
    const ExportJob& job = *options.exportJob;
    std::optional<std::vector<int>> keys;
    if (options.keys) {
        const KeysParse parse = ParseKeys(*options.keys, 0, kMaxNodes);
        if (parse.IsError())
            return Failed(2, QStringLiteral("--keys: ") + parse.message);
        keys = parse.keys;
    }
    if (ExportOutcome check = CheckExportDir(job.dir, job.force); check.exitCode != 0)
        return check;

    // The window's order of random numbers: seed, the first heap, then the
    // operation's own (a union's two new heaps, an insert's key) in Start.
    const unsigned seed = options.seed.value_or(unsigned(std::time(nullptr)));
    CVisualVorant::Seed(seed);
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, keys ? heap.KeysHeap(*keys) : heap.RandomHeap(options.count));
    OperationInput input;
    input.count = options.count;
    const OperationPictures pictures = RunToEnd(heap, job.operation, input);

    PageOptions page;
    page.formats = job.formats;
    page.scale = job.scale;
    page.interior = FrameInterior();
    page.seed = seed;
    page.force = job.force;
    return WriteStepPictures(pictures, job.dir, page);
}
