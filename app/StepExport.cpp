#include "StepExport.h"

#include "app/ExportWriter.h"

#include "app/WindowMenu.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "heap/Keys.h"
#include "heap/Narrator.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"
#include "res/Resources.h"
#include "res/Translations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <ctime>

namespace {

const QString kIndex = QStringLiteral("index.html");

ExportOutcome Failed(int exitCode, const QString& line)
{
    return {exitCode, QStringLiteral("vorant: ") + line};
}

// The picture as a PNG file's bytes; empty when it cannot be drawn.
QByteArray PngBytes(const PictureLayout& layout, const PageOptions& options)
{
    QImage image = ComposePicture(layout, options.interior, options.scale);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) ? bytes : QByteArray();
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
    // The mark by which --force knows the page as its own.
    page += QLatin1String(kGeneratorMark) + u'\n';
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
    return ExportWriter::Check(dir, force);
}

ExportOutcome WriteStepPictures(const OperationPictures& pictures, const QString& dir,
                                const PageOptions& options)
{
    QStringList names;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        for (const QString& format : options.formats)
            names << StepFileName(int(i), format);
    }
    names << kIndex;
    ExportWriter writer(dir, options.force);
    if (ExportOutcome begun = writer.Begin(names); begun.exitCode != 0)
        return begun;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const StepPicture& step = pictures.steps[i];
        for (const QString& format : options.formats) {
            const QString name = StepFileName(int(i), format);
            const QByteArray bytes = format == QLatin1String("svg")
                                         ? PictureSvg(step.layout, options.interior, step.sentence)
                                         : PngBytes(step.layout, options);
            if (bytes.isEmpty())
                return Failed(
                    1, dir + u'/' + name + QStringLiteral(": ") +
                           QCoreApplication::translate("Export", "рисунок не удалось нарисовать"));
            if (ExportOutcome added = writer.Add(name, bytes); added.exitCode != 0)
                return added;
        }
    }
    if (ExportOutcome added = writer.Add(kIndex, PageHtml(pictures, options)); added.exitCode != 0)
        return added;
    if (ExportOutcome finished = writer.Finish(); finished.exitCode != 0)
        return finished;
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
    if (job.node) {
        const HeapNode* node = heap.NodeWithKey(*job.node);
        if (node == nullptr)
            return Failed(2, CommandLineText(QT_TRANSLATE_NOOP("CommandLine", "--node %1: в куче нет узла с этим "
                                                                              "ключом (ключи: %2)"))
                                 .arg(*job.node)
                                 .arg(FormatKeys(Narrator::Keys(heap.m_head))));
        input.nodeId = node->id;
        input.newKey = job.to;
    }
    const OperationPictures pictures = RunToEnd(heap, job.operation, input);

    PageOptions page;
    page.formats = job.formats;
    page.scale = job.scale;
    page.interior = FrameInterior();
    page.seed = seed;
    page.force = job.force;
    return WriteStepPictures(pictures, job.dir, page);
}
