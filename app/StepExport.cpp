#include "StepExport.h"

#include "app/ExportWriter.h"
#include "app/HandoutPdf.h"
#include "app/LessonExport.h"

#include "app/PlayerPage.h"
#include "app/LaunchUnion.h"
#include "app/WindowMenu.h"
#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "heap/Keys.h"
#include "heap/Legend.h"
#include "heap/Narrator.h"
#include "heap/PictureGeometry.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"
#include "heap/Pseudocode.h"
#include "res/Resources.h"
#include "res/Translations.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

const QString kIndex = QStringLiteral("index.html");
const QString kCosts = QStringLiteral("costs.csv");
const QString kPdf = QStringLiteral("handout.pdf");

// The picture drawn at the export's scale; null when it cannot be drawn.
QImage Drawn(const PictureLayout& layout, const PageOptions& options)
{
    // Resetting the ratio changes no pixels. The image then counts in raw pixels, the unit in
    // which DeviceArea gives its crop.
    QImage image = ComposePicture(layout, options.interior, options.scale);
    if (!image.isNull())
        image.setDevicePixelRatio(1);
    return image;
}

// The device pixels of `area` in a picture drawn at `scale`: the same edges
// the painter gives the boxes, so the crop is exactly those pixels of the
// whole picture.
QRect DeviceArea(const QRect& area, double scale)
{
    // Both edges are scaled, rather than one edge and the width, so rounding cannot shift the far
    // side. The corner form of QRect includes its last pixel, hence the -1: edges at 20 and 60
    // give columns 20 to 59, 40 wide.
    const int left = ScaledEdge(area.left(), scale);
    const int top = ScaledEdge(area.top(), scale);
    return QRect(QPoint(left, top), QPoint(ScaledEdge(area.left() + area.width(), scale) - 1,
                                           ScaledEdge(area.top() + area.height(), scale) - 1));
}

// Double quotes are escaped along with the angle brackets and the ampersand, so the result also
// fits inside a quoted attribute such as alt.
QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

QString Px(double pixels)
{
    return QString::number(pixels, 'f', 1) + QStringLiteral("px");
}

// The legend of the marks the handout's pictures can show, once at the top:
// each mark's swatch (painted by the picture's own painter, inlined) and its
// meaning. The variables' labels are left out: they are never exported.
QString LegendHtml(const HandoutGeometry& geometry)
{
    using namespace Handout;
    QString html = QStringLiteral("<section class=\"legend\">\n<h2>%1</h2>\n<ul>\n")
                       .arg(Html(QCoreApplication::translate("Export", "Обозначения")));
    // At the pictures' own scale: a swatch's box as large as a picture's.
    for (const Legend::Entry& entry : Legend::Entries(SwatchResolution * geometry.scale)) {
        if (!Legend::InExportedPictures(entry.mark))
            continue;
        QImage swatch = entry.swatch;
        swatch.setDevicePixelRatio(1);
        const QSizeF shown = QSizeF(Legend::SwatchArea(entry.layout)) * geometry.scale;
        html += QStringLiteral("<li><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\" alt=\"\">"
                               "<span>%4</span></li>\n")
                    .arg(QString::fromLatin1(PngBytes(swatch).toBase64()))
                    .arg(qRound(shown.width()))
                    .arg(qRound(shown.height()))
                    .arg(Html(entry.text));
    }
    html += QStringLiteral("</ul>\n</section>\n");
    return html;
}

// The indent of a pseudocode line: its leading blanks.
int Indent(const QString& line)
{
    int blanks = 0;
    while (blanks < line.size() && line[blanks] == u' ')
        ++blanks;
    return blanks;
}

// The page: A4 (`pageSize` " landscape" or empty), the body at the text
// width, the heading and the legend.
QString PageStyle(const QString& pageSize, double textWidth)
{
    using namespace Handout;
    QString css;
    css += QStringLiteral("@page { size: A4%1; margin: %2mm; }\n").arg(pageSize).arg(PageMarginMm);
    css += QStringLiteral(
               "body { font-family: \"Liberation Sans\", Arial, sans-serif; font-size: %1px;"
               " line-height: %2px; color: #000; background: #fff;"
               " max-width: %3; margin: 2em auto; padding: 0 1em; }\n")
               .arg(TextPixels)
               .arg(TextLine)
               .arg(Px(textWidth));
    css += QStringLiteral("h1 { font-size: 18px; line-height: 22px; margin: 0 0 4px; }\n"
                          "p { margin: 0 0 6px; }\n"
                          ".legend h2 { font-size: %1px; line-height: %2px; margin: 0 0 2px; }\n"
                          ".legend ul { list-style: none; margin: 0 0 10px; padding: 0; display: grid;"
                          " grid-template-columns: 1fr 1fr; gap: 3px 12px; font-size: %1px; line-height: %2px; }\n"
                          ".legend li { display: flex; align-items: center; gap: 6px; }\n"
                          ".legend img { flex: none; }\n")
               .arg(LegendPixels)
               .arg(LegendLine);
    return css;
}

// A step's block laid out by `geometry`, for the figures under `scope`
// (empty: every figure of the page; "#scene-02 ": one scene's).
QString FigureStyle(const HandoutGeometry& geometry, const QString& scope)
{
    using namespace Handout;
    QString css;
    // A step is one block on one printed page: its sentence, its picture and
    // the pseudocode beside it, or under it when the picture takes the width.
    css +=
        QStringLiteral("%3figure { margin: 0 0 %1px; page-break-inside: avoid; break-inside: avoid;"
                       " display: grid; column-gap: %2px; align-items: start; ")
            .arg(StepGap)
            .arg(ColumnGap)
            .arg(scope);
    css +=
        geometry.wide
            ? QStringLiteral(
                  "grid-template-columns: 1fr;"
                  " grid-template-areas: \"caption\" \"picture\" \"counts\" \"block\"; }\n")
            : QStringLiteral(
                  "grid-template-columns: %1px 1fr;"
                  " grid-template-areas: \"caption caption\" \"picture counts\" \"picture block\";"
                  " grid-template-rows: auto auto 1fr; }\n")
                  .arg(geometry.picture.width() + 2);
    css +=
        QStringLiteral("%3figure img { grid-area: picture; display: block; border: 1px solid #000;"
                       " break-inside: avoid; }\n"
                       "%3figcaption { grid-area: caption; margin: 0 0 %1px; break-after: avoid; }\n"
                       // Beside the picture, above the block: a line under the
                       // sentence would cost a step its place on the printed page.
                       "%3figure p.counts { grid-area: counts; margin: %2px 0 %1px; }\n")
            .arg(CaptionGap)
            .arg(geometry.wide ? CaptionGap : 0)
            .arg(scope);
    return css;
}

// The pseudocode block, the end and print.
QString BlockStyle(int deepestIndent)
{
    using namespace Handout;
    QString css;
    // The block's lines as the listing indents them (a wrapped line keeps its
    // indent); a dashed rule where lines of the listing are left out.
    css +=
        QStringLiteral(
            ".block { grid-area: block; padding: %1px 4px;"
            " font-family: \"Liberation Mono\", \"DejaVu Sans Mono\", monospace; font-size: %2px;"
            " line-height: %3px; background: #fff5b8; -webkit-print-color-adjust: exact;"
            " print-color-adjust: exact; break-inside: avoid; }\n"
            ".block div { white-space: pre-wrap; }\n"
            ".block div.gap { border-top: 1px dashed #777; }\n")
            .arg(CodePadding)
            .arg(CodePixels)
            .arg(CodeLine);
    for (int indent = 1; indent <= deepestIndent; ++indent)
        css += QStringLiteral(".block div.i%1 { padding-left: %1ch; }\n").arg(indent);
    css += QStringLiteral("footer { page-break-inside: avoid; break-inside: avoid; }\n");
    css += QStringLiteral("@media print {\n"
                          "  body { margin: 0; max-width: none; padding: 0; }\n"
                          "  a { color: inherit; text-decoration: none; }\n"
                          "}\n");
    return css;
}

QString StyleSheet(const HandoutGeometry& geometry, int deepestIndent)
{
    return PageStyle(geometry.landscape ? QStringLiteral(" landscape") : QString(), geometry.textWidth) +
           FigureStyle(geometry, {}) + BlockStyle(deepestIndent);
}

// One line of the block: its text without the indent, which a class gives.
QString BlockLineHtml(const BlockLine& line)
{
    const int indent = Indent(line.text);
    QStringList classes;
    if (line.afterGap)
        classes << QStringLiteral("gap");
    if (indent > 0)
        classes << QStringLiteral("i%1").arg(indent);
    const QString open = classes.isEmpty()
                             ? QStringLiteral("<div>")
                             : QStringLiteral("<div class=\"%1\">").arg(classes.join(u' '));
    return open + Html(line.text.mid(indent)) + QStringLiteral("</div>\n");
}

QString TotalsHtml(const OperationPictures& pictures)
{
    const QStringList lines = TotalsText(pictures);
    QString html = QStringLiteral("<p class=\"totals\">%1</p>\n").arg(Html(lines.constFirst()));
    if (lines.size() > 1)
        html += QStringLiteral("<p class=\"amortised\">%1</p>\n").arg(Html(lines[1]));
    return html;
}

int DeepestIndent(const OperationPictures& pictures)
{
    int deepest = 0;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        for (const BlockLine& line : PageBlock(pictures, int(i)))
            deepest = std::max(deepest, Indent(line.text));
    }
    return deepest;
}

QString PageStart(const QString& title, const QString& css)
{
    QString page;
    page += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n")
                .arg(InstalledLanguage());
    // The mark by which --force knows the page as its own.
    page += QLatin1String(kGeneratorMark) + u'\n';
    page += QStringLiteral("<title>%1</title>\n").arg(Html(title));
    page += QStringLiteral("<style>\n") + css + QStringLiteral("</style>\n</head>\n<body>\n");
    page += QStringLiteral("<h1>%1</h1>\n").arg(Html(title));
    return page;
}

// Under the heading: the seed and, with "pdf", the link to the same handout
// as a PDF (the link makes it one of the export's files).
QString SeedAndPdf(const PageOptions& options)
{
    QString html;
    if (options.seed)
        html += QStringLiteral("<p class=\"seed\">%1</p>\n")
                    .arg(Html(WindowMenu::Text(Res::IDM_SEED).arg(*options.seed)));
    if (options.formats.contains(QLatin1String("pdf")))
        html +=
            QStringLiteral("<p class=\"pdf\"><a href=\"%1\">%2</a></p>\n")
                .arg(kPdf, Html(QCoreApplication::translate("Export", "Для печати: %1").arg(kPdf)));
    return html;
}

// The player, linked: what --force then knows as this export's own.
QString PlayerLink()
{
    return QStringLiteral("<p class=\"player\"><a href=\"%1\">%2</a></p>\n")
        .arg(PlayerPage::kFileName,
             Html(QCoreApplication::translate("Export", "Шаги по одному в браузере: %1"))
                 .arg(PlayerPage::kFileName));
}

// Where a page finds an operation's pictures and what it calls its steps.
struct FigurePlace {
    QStringList formats; // the step pictures there, the first one shown
    QString folder;      // "" beside the page, "scene-02/" in a scene's folder
    QString id;          // "step-" or "scene-02-step-"
    bool counted = true; // counts and pseudocode (a still scene has neither)
};

// Step `index` as one block: its picture, its sentence with links to the
// whole pictures, its counts and the block of pseudocode it ran.
QString StepFigure(const OperationPictures& pictures, int index, QSize size, const FigurePlace& place)
{
    const StepPicture& step = pictures.steps[std::size_t(index)];
    const QString sentence = Html(step.sentence);
    const QString shown = place.formats.value(0); // none: no pictures
    QString html = QStringLiteral("<figure id=\"%1%2\">\n").arg(place.id).arg(index, 2, 10, QLatin1Char('0'));
    if (!shown.isEmpty())
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">\n")
                    .arg(place.folder + PageFileName(index, shown))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(sentence);
    // The sentence, then the whole pictures as the window shows them.
    html += QStringLiteral("<figcaption>%1").arg(sentence);
    for (const QString& format : place.formats)
        html += QStringLiteral(" <a href=\"%1\">%2</a>").arg(place.folder + StepFileName(index, format), format.toUpper());
    html += QStringLiteral("</figcaption>\n");
    if (place.counted && !pictures.Refused())
        html += QStringLiteral("<p class=\"counts\">%1</p>\n").arg(Html(CountsText(step.counts)));
    const std::vector<BlockLine> block = place.counted ? PageBlock(pictures, index) : std::vector<BlockLine>();
    if (!block.empty()) {
        html += QStringLiteral("<div class=\"block\">\n");
        for (const BlockLine& line : block)
            html += BlockLineHtml(line);
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</figure>\n");
    return html;
}

QString StepFigures(const OperationPictures& pictures, QSize size, const FigurePlace& place)
{
    QString html;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i)
        html += StepFigure(pictures, int(i), size, place);
    return html;
}

// After the last step: the result and the totals.
QString ResultAndTotals(const OperationPictures& pictures)
{
    QString html;
    if (!pictures.result.isEmpty())
        html += QStringLiteral("<p class=\"result\">%1</p>\n").arg(Html(pictures.result));
    if (!pictures.Refused())
        html += TotalsHtml(pictures);
    return html;
}

QByteArray PageHtml(const OperationPictures& pictures, const PageOptions& options, bool player)
{
    const HandoutGeometry geometry = HandoutLayout(PageArea(pictures, options.interior).size());
    QString page = PageStart(pictures.heading, StyleSheet(geometry, DeepestIndent(pictures)));
    page += SeedAndPdf(options);
    page += LegendHtml(geometry);
    page += StepFigures(pictures, geometry.picture, {PictureFormats(options.formats), {}, QStringLiteral("step-")});
    // The end as one block, printed on one page.
    page += QStringLiteral("<footer>\n");
    page += ResultAndTotals(pictures);
    page += QStringLiteral("<p class=\"costs\"><a href=\"%1\">%2</a></p>\n")
                .arg(kCosts, Html(QCoreApplication::translate("Export", "Стоимость шагов: таблица %1"))
                                 .arg(kCosts));
    if (player)
        page += PlayerLink();
    page += QStringLiteral("</footer>\n");
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

// The lesson page's rules: each scene's figures laid out by its own
// geometry; the page is the first scene's way round, and a scene that needs
// the other way gets pages of its own that way (a named page, "turned").
QString LessonStyleSheet(const LessonContent& lesson, QSize interior)
{
    std::vector<HandoutGeometry> geometries;
    int deepest = 0;
    double width = 0;
    for (const LessonContent::Scene& scene : lesson.scenes) {
        geometries.push_back(HandoutLayout(PageArea(*scene.pictures, interior).size()));
        width = std::max(width, geometries.back().textWidth);
        if (!scene.still)
            deepest = std::max(deepest, DeepestIndent(*scene.pictures));
    }
    const bool landscape = !geometries.empty() && geometries.front().landscape;
    QString css = PageStyle(landscape ? QStringLiteral(" landscape") : QString(), width);
    css += QStringLiteral("@page turned { size: A4%1; }\n"
                          "section.turned { page: turned; }\n"
                          "h2 { font-size: 15px; line-height: 19px; margin: 14px 0 4px; }\n"
                          "p.note { font-style: italic; }\n"
                          // The scene's title and note go with its first step.
                          ".scene-head { break-after: avoid; page-break-after: avoid;"
                          " break-inside: avoid; page-break-inside: avoid; }\n")
               .arg(landscape ? QString() : QStringLiteral(" landscape"));
    for (std::size_t i = 0; i < geometries.size(); ++i)
        css += FigureStyle(geometries[i], QStringLiteral("#%1 ").arg(SceneFolderName(int(i))));
    css += BlockStyle(deepest);
    return css;
}

// A scene of the lesson page: its title, note and operation's heading, its
// steps as the operation's page shows them, the result, the totals and the
// link to its folder's page (what --force knows the folder by).
QString SceneSection(const LessonContent::Scene& scene, int index, const PageOptions& options,
                     bool landscape)
{
    const OperationPictures& pictures = *scene.pictures;
    const HandoutGeometry geometry = HandoutLayout(PageArea(pictures, options.interior).size());
    const QString folder = SceneFolderName(index);
    QString html = QStringLiteral("<section id=\"%1\" class=\"scene%2\">\n")
                       .arg(folder, geometry.landscape != landscape ? QStringLiteral(" turned") : QString());
    html += QStringLiteral("<div class=\"scene-head\">\n<h2>%1</h2>\n").arg(Html(scene.heading));
    if (!scene.note.isEmpty()) {
        QStringList lines;
        for (const QString& line : scene.note)
            lines << Html(line);
        html += QStringLiteral("<p class=\"note\">%1</p>\n").arg(lines.join(QStringLiteral("<br>\n")));
    }
    if (!scene.still)
        html += QStringLiteral("<p class=\"heading\">%1</p>\n").arg(Html(pictures.heading));
    html += QStringLiteral("</div>\n");
    html += StepFigures(pictures, geometry.picture,
                        {PictureFormats(options.formats), folder + u'/', folder + QStringLiteral("-step-"), !scene.still});
    html += QStringLiteral("<footer>\n");
    if (!scene.still)
        html += ResultAndTotals(pictures);
    html += QStringLiteral("<p class=\"scene-page\"><a href=\"%1/index.html\">%2</a></p>\n</footer>\n</section>\n")
                .arg(folder, Html(QCoreApplication::translate("LessonExport", "Все рисунки сцены")));
    return html;
}

} // namespace

// An image as a PNG file's bytes; empty when it cannot be encoded.
QByteArray PngBytes(const QImage& image)
{
    // An empty array is the failure signal that WriteStepPictures tests for, so a null image is
    // passed on as one.
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed write can leave part of a file in `bytes`, so a new empty array is returned
    // instead.
    return writer.write(image) ? bytes : QByteArray();
}


QByteArray LessonPageHtml(const LessonContent& lesson, const PageOptions& options)
{
    QString page = PageStart(lesson.title, LessonStyleSheet(lesson, options.interior));
    page += SeedAndPdf(options);
    if (options.formats.contains(QLatin1String("html")))
        page += PlayerLink();
    if (lesson.scenes.empty())
        return {};
    // The legend at the scale of the first scene's pictures, on its page.
    const HandoutGeometry first = HandoutLayout(PageArea(*lesson.scenes.front().pictures, options.interior).size());
    page += LegendHtml(first);
    for (std::size_t i = 0; i < lesson.scenes.size(); ++i)
        page += SceneSection(lesson.scenes[i], int(i), options, first.landscape);
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}

QStringList PictureFormats(const QStringList& formats)
{
    QStringList pictures;
    for (const QString& format : formats) {
        if (format == QLatin1String("png") || format == QLatin1String("svg"))
            pictures << format;
    }
    return pictures;
}

QString CountsText(const StepCounts& counts)
{
    return QCoreApplication::translate("Export",
                                       "Сравнений ключей: %1, связываний: %2, деревьев: %3")
        .arg(counts.comparisons)
        .arg(counts.links)
        .arg(counts.trees);
}

QStringList TotalsText(const OperationPictures& pictures)
{
    const StepCounts totals = CostTotals(pictures);
    QStringList lines{QCoreApplication::translate(
                          "Export", "Всего: сравнений ключей: %1, связываний: %2; деревьев до "
                                    "операции: %3, после: %4")
                          .arg(totals.comparisons)
                          .arg(totals.links)
                          .arg(pictures.treesBefore)
                          .arg(totals.trees)};
    if (pictures.operation == Operation::Insert || pictures.operation == Operation::Union) {
        // The actual cost (an insertion's new node and its links; a union's
        // links) plus the change of the trees (the potential).
        const int actual = (pictures.operation == Operation::Insert ? 1 : 0) + totals.links;
        const int change = totals.trees - pictures.treesBefore;
        lines << QCoreApplication::translate(
                     "Export", "Учётная стоимость: фактическая %1 + деревьев после %2 − "
                               "деревьев до %3 = %4")
                     .arg(actual)
                     .arg(totals.trees)
                     .arg(pictures.treesBefore)
                     .arg(actual + change);
    }
    return lines;
}

StepCounts CostTotals(const OperationPictures& pictures)
{
    StepCounts totals;
    for (const StepPicture& step : pictures.steps)
        totals += step.counts;
    return totals;
}

QByteArray CostsCsv(const OperationPictures& pictures)
{
    QByteArray csv = "step,comparisons,links,trees\n";
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const StepCounts& counts = pictures.steps[i].counts;
        csv += QByteArray::number(qulonglong(i)) + ',' + QByteArray::number(counts.comparisons) + ',' +
               QByteArray::number(counts.links) + ',' + QByteArray::number(counts.trees) + '\n';
    }
    const StepCounts totals = CostTotals(pictures);
    csv += "total," + QByteArray::number(totals.comparisons) + ',' + QByteArray::number(totals.links) + ",\n";
    return csv;
}

QString StepFileName(int index, const QString& format)
{
    // Two digits at least, so names sort in step order up to 99: index 7 with svg gives
    // step-07.svg.
    return QStringLiteral("step-%1.%2").arg(index, 2, 10, QLatin1Char('0')).arg(format);
}

QString PageFileName(int index, const QString& format)
{
    return QStringLiteral("step-%1-page.%2").arg(index, 2, 10, QLatin1Char('0')).arg(format);
}

// Crops to the bounds widened by CropMargin on all four sides, then cuts the result to the
// interior. Bounds starting at x = 3 with a margin of 8 would begin at -5 and are cut to 0. Null
// bounds give the whole interior.
QRect PageArea(const OperationPictures& pictures, QSize interior)
{
    const QRect whole(QPoint(), interior);
    if (pictures.bounds.isNull())
        return whole;
    using Handout::CropMargin;
    return pictures.bounds.adjusted(-CropMargin, -CropMargin, CropMargin, CropMargin) & whole;
}

HandoutGeometry HandoutLayout(QSize area)
{
    using namespace Handout;
    HandoutGeometry geometry;
    if (area.isEmpty())
        return geometry;
    // The key's text as tall as the body text.
    geometry.scale = double(TextPixels) / Picture::KeyFontPixels;
    const auto at = [&](double scale) {
        return QSize(std::max(1, int(area.width() * scale + 1e-9)),
                     std::max(1, qRound(area.height() * scale)));
    };
    geometry.picture = at(geometry.scale);
    if (geometry.CodeWidth() >= MinCodeColumn)
        return geometry;
    geometry.wide = true;
    if (geometry.picture.width() + 2 > PrintableWidth) {
        geometry.landscape = true;
        std::swap(geometry.textWidth, geometry.textHeight);
    }
    // The whole text width, the border inside it.
    geometry.scale = (std::floor(geometry.textWidth) - 2) / area.width();
    geometry.picture = at(geometry.scale);
    return geometry;
}

int StepsPerPage(const HandoutGeometry& geometry)
{
    return geometry.wide ? 1 : 3;
}

QSize PagePictureSize(QSize area)
{
    return HandoutLayout(area).picture;
}

std::vector<BlockLine> PageBlock(const OperationPictures& pictures, int index)
{
    if (pictures.Refused())
        return {};
    const QStringList lines = Pseudocode::Lines(pictures.operation);
    std::vector<BlockLine> block;
    // -1 stands for no line yet, so the first entry is not marked even if the listing has lines
    // before it.
    int previous = -1;
    for (int line : Pseudocode::Block(pictures.steps[std::size_t(index)].record)) {
        block.push_back({lines[line], previous >= 0 && line != previous + 1});
        previous = line;
    }
    return block;
}

QSize FrameInterior()
{
    const DialogTemplate* dialog = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    for (const ControlTemplate& control : dialog->controls) {
        // The size comes from the dialog template in dialog units, so no window has to be opened.
        // Two pixels are then taken off both ways: 400 by 300 becomes 398 by 298.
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
    const QStringList formats = PictureFormats(options.formats);
    const QString shown = formats.value(0);
    const bool pdf = options.formats.contains(QLatin1String("pdf"));
    const bool player = options.formats.contains(QLatin1String("html"));
    const QRect area = PageArea(pictures, options.interior);
    QStringList names;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        if (shown.isEmpty())
            break;
        for (const QString& format : formats)
            names << StepFileName(int(i), format);
        names << PageFileName(int(i), shown);
    }
    names << kCosts;
    if (pdf)
        names << kPdf;
    if (player)
        names << PlayerPage::kFileName;
    names << kIndex;
    ExportWriter writer(dir, options.force);
    if (ExportOutcome begun = writer.Begin(names); begun.exitCode != 0)
        return begun;
    for (std::size_t i = 0; i < pictures.steps.size() && !shown.isEmpty(); ++i) {
        const StepPicture& step = pictures.steps[i];
        const bool png = formats.contains(QLatin1String("png"));
        const QImage image = png ? Drawn(step.layout, options) : QImage();
        QStringList stepNames;
        std::vector<QByteArray> stepBytes;
        for (const QString& format : formats) {
            stepNames << StepFileName(int(i), format);
            stepBytes.push_back(format == QLatin1String("svg")
                                    ? PictureSvg(step.layout, options.interior, step.sentence)
                                    : PngBytes(image));
        }
        // The handout's copy: exactly the area's pixels of the picture above,
        // or the same shapes with the area as the SVG's view.
        stepNames << PageFileName(int(i), shown);
        stepBytes.push_back(shown == QLatin1String("svg")
                                ? PictureSvg(step.layout, options.interior, step.sentence, area)
                                : PngBytes(image.copy(DeviceArea(area, options.scale))));
        for (qsizetype n = 0; n < stepNames.size(); ++n) {
            const QByteArray& bytes = stepBytes[std::size_t(n)];
            if (bytes.isEmpty())
                return Failed(
                    1, dir + u'/' + stepNames[n] + QStringLiteral(": ") +
                           QCoreApplication::translate("Export", "рисунок не удалось нарисовать"));
            if (ExportOutcome added = writer.Add(stepNames[n], bytes); added.exitCode != 0)
                return added;
        }
    }
    if (ExportOutcome added = writer.Add(kCosts, CostsCsv(pictures)); added.exitCode != 0)
        return added;
    if (pdf) {
        const QByteArray bytes = HandoutPdf(pictures, {options.interior, options.seed});
        if (bytes.isEmpty())
            return Failed(1,
                          dir + u'/' + kPdf + QStringLiteral(": ") +
                              QCoreApplication::translate("Export", "PDF не удалось нарисовать"));
        if (ExportOutcome added = writer.Add(kPdf, bytes); added.exitCode != 0)
            return added;
    }
    if (player) {
        if (ExportOutcome added = PlayerPage::Write(writer, pictures, options.interior);
            added.exitCode != 0)
            return added;
    }
    if (ExportOutcome added = writer.Add(kIndex, PageHtml(pictures, options, player));
        added.exitCode != 0)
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
    if (job.operation == Operation::Union && keys)
        PrepareLaunchUnion(heap, options, input);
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
