#pragma once

// What poppler-utils (pdfinfo, pdftotext, pdfimages, pdftoppm) read in a PDF
// file, for tests of the handout's PDF: its pages, their text, the words
// with their boxes, its images, a page as pixels.

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace PdfProbe
{

inline bool Available()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfimages", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// A tool's standard output (UTF-8); empty when it fails.
inline QByteArray Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// "Pages:", and the first page's size in points ("Page size: 595 x 842 pts").
inline int Pages(const QString& pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    return pages.match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf})))
        .captured(1)
        .toInt();
}

inline QSizeF PageSize(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m =
        size.match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf})));
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// Each page's text, every run of white space one blank.
inline QStringList PageTexts(const QString& pdf)
{
    QStringList pages =
        QString::fromUtf8(Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
            .split(u'\f');
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty())
        pages.removeLast();
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (QString& page : pages)
        page = page.replace(blanks, QStringLiteral(" ")).trimmed();
    return pages;
}

// The words of the text lines pdftotext finds, page by page, each with its
// box in points.
struct Word {
    QString text;
    QRectF box;
};
using Line = std::vector<Word>;

inline std::vector<std::vector<Line>> Lines(const QString& pdf)
{
    const QString xml = QString::fromUtf8(Run(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Line>> pages;
    for (const QString& page : xml.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        std::vector<Line>& lines = pages.emplace_back();
        for (const QString& line :
             page.split(QStringLiteral("<line "), Qt::SkipEmptyParts).mid(1)) {
            Line& words = lines.emplace_back();
            for (auto it = word.globalMatch(line); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                QString text = m.captured(5);
                text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                    .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                    .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                    .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
                words.push_back(
                    {text, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
            }
        }
    }
    return pages;
}

// The images the file holds (pdfimages -list, its two heading lines left out).
inline int Images(const QString& pdf)
{
    const QList<QByteArray> rows =
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).trimmed().split('\n');
    return int(rows.size()) - 2;
}

// Page `page` (from 1) drawn at `dpi` dots to the inch.
inline QImage Render(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace PdfProbe
