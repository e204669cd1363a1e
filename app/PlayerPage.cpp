#include "PlayerPage.h"

#include "app/StepExport.h"
#include "heap/PictureSvg.h"
#include "res/Translations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// The .qrc lives in the static library vorant_res; its registration has to be
// pulled in before the template is read (outside any namespace, as the macro
// requires).
static void EnsurePlayerResource()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

const QString PlayerPage::kFileName = QStringLiteral("player.html");

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("Player", text);
}

QString Template()
{
    EnsurePlayerResource();
    QFile file(QStringLiteral(":/res/player/player.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text between the first `open` after `from` and the `close` after it.
QString Between(const QString& page, const QString& open, const QString& close, qsizetype from = 0)
{
    const qsizetype start = page.indexOf(open, from);
    if (start < 0)
        return {};
    const qsizetype end = page.indexOf(close, start + open.size());
    return end < 0 ? QString() : page.mid(start + open.size(), end - start - open.size());
}

QString Sha256(const QString& text)
{
    return QStringLiteral("'sha256-%1'").arg(QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

// Nothing but the page's own style sheet and script: no requests, no
// frames, no forms, no other scripts or styles (not even inline ones added
// later).
QString Policy(const QString& page)
{
    const QString style = Between(page, QStringLiteral("<style>"), QStringLiteral("</style>"));
    // The script that runs: the one after the steps' JSON element.
    const qsizetype data = page.indexOf(QStringLiteral("<script type=\"application/json\""));
    const QString script = Between(page, QStringLiteral("<script>"), QStringLiteral("</script>"),
                                   data < 0 ? 0 : data);
    return QStringLiteral("default-src 'none'; style-src %1; script-src %2; base-uri 'none'; "
                          "form-action 'none'")
        .arg(Sha256(style), Sha256(script));
}

// The template with every {{NAME}} replaced in one pass, so no replacement
// is read again as a placeholder.
QString Filled(const QString& page, const QHash<QString, QString>& values)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{([A-Z]+)\\}\\}"));
    QString out;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(page).mid(at, match.capturedStart() - at);
        out += values.value(match.captured(1), match.captured(0));
        at = match.capturedEnd();
    }
    out += QStringView(page).mid(at);
    return out;
}

} // namespace

namespace {

// The steps of `pictures` as the page plays them; a still scene's without
// counts and pseudocode.
QJsonArray StepsArray(const OperationPictures& pictures, QSize interior, bool counted)
{
    // The handout's part of the pictures: larger on a small screen than the
    // whole frame, and the same area at every step.
    const QRect area = PageArea(pictures, interior);
    QJsonArray steps;
    for (std::size_t i = 0; i < pictures.steps.size(); ++i) {
        const StepPicture& step = pictures.steps[i];
        QJsonArray block;
        if (counted) {
            for (const BlockLine& line : PageBlock(pictures, int(i)))
                block.append(QJsonObject{{QStringLiteral("text"), line.text},
                                         {QStringLiteral("gap"), line.afterGap}});
        }
        steps.append(QJsonObject{
            {QStringLiteral("svg"),
             QString::fromUtf8(PictureSvg(step.layout, interior, step.sentence, area))},
            {QStringLiteral("sentence"), step.sentence},
            {QStringLiteral("counts"),
             pictures.Refused() || !counted ? QString() : CountsText(step.counts)},
            {QStringLiteral("block"), block},
        });
    }
    return steps;
}

QByteArray Embedded(const QJsonObject& object)
{
    QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    // "<" stands only inside strings, where \u003c reads the same: no
    // "</script" or "<!--" can reach the HTML parser.
    return json.replace('<', "\\u003c");
}

QByteArray Page(const QString& title, const QByteArray& json)
{
    const QString page = Template();
    if (page.isEmpty())
        return {};
    const auto html = [](const QString& text) { return text.toHtmlEscaped(); };
    const QHash<QString, QString> values{
        {QStringLiteral("LANG"), InstalledLanguage()},
        {QStringLiteral("CSP"), Policy(page)},
        {QStringLiteral("TITLE"), html(title)},
        {QStringLiteral("SCENE"), html(Tr(QT_TRANSLATE_NOOP("Player", "Сцена")))},
        {QStringLiteral("CONTROLS"), html(Tr(QT_TRANSLATE_NOOP("Player", "Шаги операции")))},
        {QStringLiteral("FIRST"), html(Tr(QT_TRANSLATE_NOOP("Player", "Первый шаг")))},
        {QStringLiteral("BACK"), html(Tr(QT_TRANSLATE_NOOP("Player", "Шаг назад")))},
        {QStringLiteral("FORWARD"), html(Tr(QT_TRANSLATE_NOOP("Player", "Шаг вперёд")))},
        {QStringLiteral("LAST"), html(Tr(QT_TRANSLATE_NOOP("Player", "Последний шаг")))},
        {QStringLiteral("AUTO"), html(Tr(QT_TRANSLATE_NOOP("Player", "Авто")))},
        {QStringLiteral("DELAY"), html(Tr(QT_TRANSLATE_NOOP("Player", "Задержка, мс")))},
        {QStringLiteral("STEP"), html(Tr(QT_TRANSLATE_NOOP("Player", "Шаг")))},
        {QStringLiteral("NOSCRIPT"),
         html(Tr(QT_TRANSLATE_NOOP(
             "Player", "Шаги показывает программа страницы на JavaScript; включите его в браузере.")))},
        {QStringLiteral("STEPS"), QString::fromUtf8(json)},
    };
    return Filled(page, values).toUtf8();
}

ExportOutcome Add(ExportWriter& writer, const QByteArray& page)
{
    if (page.isEmpty()) {
        ExportOutcome outcome;
        outcome.exitCode = 1;
        outcome.message = QStringLiteral("vorant: ") + PlayerPage::kFileName +
                          QStringLiteral(": the page's template is missing");
        outcome.problem = ExportProblem::Other;
        return outcome;
    }
    return writer.Add(PlayerPage::kFileName, page);
}

} // namespace

QByteArray PlayerPage::StepsJson(const OperationPictures& pictures, QSize interior)
{
    return Embedded(QJsonObject{{QStringLiteral("steps"), StepsArray(pictures, interior, true)}});
}

QByteArray PlayerPage::LessonJson(const LessonContent& lesson, QSize interior)
{
    QJsonArray scenes;
    for (const LessonContent::Scene& scene : lesson.scenes)
        scenes.append(QJsonObject{
            {QStringLiteral("heading"), scene.heading},
            {QStringLiteral("note"), QJsonArray::fromStringList(scene.note)},
            {QStringLiteral("operation"), scene.still ? QString() : scene.pictures->heading},
            {QStringLiteral("steps"), StepsArray(*scene.pictures, interior, !scene.still)},
        });
    return Embedded(QJsonObject{{QStringLiteral("scenes"), scenes}});
}

QByteArray PlayerPage::LessonHtml(const LessonContent& lesson, QSize interior)
{
    return Page(lesson.title, LessonJson(lesson, interior));
}

ExportOutcome PlayerPage::WriteLesson(ExportWriter& writer, const LessonContent& lesson, QSize interior)
{
    return Add(writer, LessonHtml(lesson, interior));
}

QByteArray PlayerPage::Html(const OperationPictures& pictures, QSize interior)
{
    return Page(pictures.heading, StepsJson(pictures, interior));
}

ExportOutcome PlayerPage::Write(ExportWriter& writer, const OperationPictures& pictures,
                                QSize interior)
{
    return Add(writer, Html(pictures, interior));
}
