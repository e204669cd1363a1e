// The player page's generator: what a sentence or heading holds can never end
// the steps' JSON element or become markup; the JSON gives back every step as
// the export writes it; the Content-Security-Policy names exactly the page's
// own style sheet and script; the page is in the export's language; and
// player.html is one of the export's own files under the rules of --force.
// (The page playing in a browser: tst_player.py.)
#include "app/ExportWriter.h"
#include "app/PlayerPage.h"
#include "app/StepExport.h"
#include "heap/PictureSvg.h"
#include "heap/StepPictures.h"
#include "heap/VisualVorant.h"
#include "res/Translations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kData = QStringLiteral("<script type=\"application/json\" id=\"steps\">");

// A delete-minimum of a small heap, every step's sentence replaced by `text`
// (followed by the step's number, so a step's sentence is told from another's).
OperationPictures Pictures(const QString& text = {}, const QString& heading = {})
{
    CVisualVorant heap;
    heap.ReplaceList(heap.m_head, heap.KeysHeap({12, -5, 3, 7, 40, 2, 9}));
    OperationPictures pictures = RunToEnd(heap, Operation::DeleteMin, {});
    for (std::size_t i = 0; i < pictures.steps.size() && !text.isNull(); ++i)
        pictures.steps[i].sentence = text + QString::number(i);
    if (!heading.isNull())
        pictures.heading = heading;
    return pictures;
}

QString Page(const OperationPictures& pictures)
{
    return QString::fromUtf8(PlayerPage::Html(pictures, FrameInterior()));
}

// The steps' JSON as the page holds it, parsed.
QJsonArray StepsOf(const QString& page, QString* error)
{
    const qsizetype start = page.indexOf(kData);
    const qsizetype end = page.indexOf(QStringLiteral("</script>"), start);
    if (start < 0 || end < 0) {
        *error = QStringLiteral("no JSON element");
        return {};
    }
    QJsonParseError parse;
    const QJsonDocument document =
        QJsonDocument::fromJson(page.mid(start + kData.size(), end - start - kData.size()).toUtf8(), &parse);
    *error = parse.error == QJsonParseError::NoError ? QString() : parse.errorString();
    return document.object().value(QStringLiteral("steps")).toArray();
}

// The text of every `tag` element ("<style>...</style>").
QStringList Elements(const QString& page, const QString& open, const QString& close)
{
    QStringList found;
    for (qsizetype at = page.indexOf(open); at >= 0; at = page.indexOf(open, at + 1)) {
        const qsizetype end = page.indexOf(close, at);
        found << page.mid(at + open.size(), end - at - open.size());
    }
    return found;
}

QString Hash(const QString& text)
{
    return QStringLiteral("'sha256-%1'").arg(QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64()));
}

ExportOutcome Write(const QString& dir, const QStringList& formats, bool force)
{
    PageOptions options;
    options.formats = formats;
    options.interior = FrameInterior();
    options.force = force;
    return WriteStepPictures(Pictures(), dir, options);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPlayerPage : public QObject {
    Q_OBJECT

private slots:
    void init() { InstallTranslations(QStringLiteral("ru")); }

    void sentencesStayText_data();
    void sentencesStayText();
    void headingEscaped();
    void policyNamesThePagesOwnStyleAndScript();
    void inTheExportsLanguage_data();
    void inTheExportsLanguage();
    void exportOwnsThePlayer();
};

void TestPlayerPage::sentencesStayText_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::newRow("closing script") << QStringLiteral("</script><script>alert(1)</script>");
    QTest::newRow("closing script, other case") << QStringLiteral("</SCRIPT >x</Script\t");
    QTest::newRow("comment and CDATA") << QStringLiteral("<!-- a --> <![CDATA[ b ]]>");
    QTest::newRow("quotes, ampersand, backslash")
        << QStringLiteral("\"a\" 'b' &amp; & \\u003c \\ {{STEPS}}");
    QTest::newRow("line separators and control characters")
        << QString::fromUtf8("a\u2028b\u2029c\nd\te\x01 — «ёж» −∞");
}

// A sentence can hold anything: it stays one JSON string, read back exactly,
// and the page keeps its two script elements whole.
void TestPlayerPage::sentencesStayText()
{
    QFETCH(QString, sentence);
    const OperationPictures pictures = Pictures(sentence);
    const QString page = Page(pictures);
    QCOMPARE(page.count(QRegularExpression(QStringLiteral("</script"),
                                           QRegularExpression::CaseInsensitiveOption)),
             2);
    QCOMPARE(page.count(QStringLiteral("<!--")), 0);
    QString error;
    const QJsonArray steps = StepsOf(page, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(steps.size(), qsizetype(pictures.steps.size()));
    const QRect area = PageArea(pictures, FrameInterior());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const StepPicture& step = pictures.steps[std::size_t(i)];
        const QJsonObject shown = steps[i].toObject();
        QCOMPARE(shown.value(QStringLiteral("sentence")).toString(), sentence + QString::number(i));
        // The handout's SVG copy of the step, its title the sentence.
        QCOMPARE(shown.value(QStringLiteral("svg")).toString().toUtf8(),
                 PictureSvg(step.layout, FrameInterior(), step.sentence, area));
        QCOMPARE(shown.value(QStringLiteral("counts")).toString(), CountsText(step.counts));
        const std::vector<BlockLine> block = PageBlock(pictures, int(i));
        const QJsonArray lines = shown.value(QStringLiteral("block")).toArray();
        QCOMPARE(lines.size(), qsizetype(block.size()));
        for (qsizetype n = 0; n < lines.size(); ++n) {
            QCOMPARE(lines[n][QStringLiteral("text")].toString(), block[std::size_t(n)].text);
            QCOMPARE(lines[n][QStringLiteral("gap")].toBool(), block[std::size_t(n)].afterGap);
        }
    }
}

// The heading is text in the title and the heading, and a placeholder's
// name in it is not filled in.
void TestPlayerPage::headingEscaped()
{
    const QString heading = QStringLiteral("<b>Удаление & {{STEPS}} {{CSP}}</b>");
    const QString page = Page(Pictures({}, heading));
    const QString shown = heading.toHtmlEscaped();
    QVERIFY(page.contains(QStringLiteral("<title>%1</title>").arg(shown)));
    QVERIFY(page.contains(QStringLiteral("<h1>%1</h1>").arg(shown)));
    QCOMPARE(page.count(QStringLiteral("<b>")), 0);
    QCOMPARE(page.count(kData), 1);
    QCOMPARE(page.count(QStringLiteral("Content-Security-Policy")), 1);
}

// default-src 'none' and the hashes of the one style sheet and the one
// script that runs: nothing inline allowed wholesale, nothing fetched, no
// file but the page needed.
void TestPlayerPage::policyNamesThePagesOwnStyleAndScript()
{
    const QString page = Page(Pictures());
    const QRegularExpressionMatch meta =
        QRegularExpression(QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"([^\"]*)\">"))
            .match(page);
    QVERIFY(meta.hasMatch());
    QVERIFY(page.indexOf(meta.captured(0)) < page.indexOf(QStringLiteral("<style>")));
    const QStringList styles = Elements(page, QStringLiteral("<style>"), QStringLiteral("</style>"));
    const QStringList scripts = Elements(page, QStringLiteral("<script>"), QStringLiteral("</script>"));
    QCOMPARE(styles.size(), 1);
    QCOMPARE(scripts.size(), 1);
    QCOMPARE(meta.captured(1), QStringLiteral("default-src 'none'; style-src %1; script-src %2; "
                                              "base-uri 'none'; form-action 'none'")
                                   .arg(Hash(styles.constFirst()), Hash(scripts.constFirst())));
    // No other file: nothing in the markup or the style sheet refers to one.
    const QString markup = page.left(page.indexOf(kData));
    QVERIFY(!markup.contains(QStringLiteral(" src=")));
    QVERIFY(!markup.contains(QStringLiteral(" href=")));
    QVERIFY(!markup.contains(QStringLiteral("url(")));
    QVERIFY(!markup.contains(QStringLiteral("@import")));
    QVERIFY(!page.contains(QStringLiteral("{{")));
}

void TestPlayerPage::inTheExportsLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("autoButton");
    QTest::addColumn<QString>("forward");
    QTest::addColumn<QString>("counts");
    QTest::newRow("ru") << "ru" << QString::fromUtf8("Авто") << QString::fromUtf8("Шаг вперёд")
                        << QString::fromUtf8("Сравнений ключей: 0, связываний: 0");
    QTest::newRow("en") << "en" << "Auto" << "Step forward" << "Key comparisons: 0, links: 0";
}

void TestPlayerPage::inTheExportsLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QString, autoButton);
    QFETCH(QString, forward);
    QFETCH(QString, counts);
    QVERIFY(InstallTranslations(lang));
    const OperationPictures pictures = Pictures();
    const QString page = Page(pictures);
    QVERIFY(page.contains(QStringLiteral("<html lang=\"%1\">").arg(lang)));
    QVERIFY(page.contains(QStringLiteral("aria-pressed=\"false\">%1</button>").arg(autoButton)));
    QVERIFY(page.contains(QStringLiteral("aria-label=\"%1\"").arg(forward)));
    QString error;
    const QJsonArray steps = StepsOf(page, &error);
    QVERIFY(steps[0][QStringLiteral("counts")].toString().startsWith(counts));
    QCOMPARE(steps[0][QStringLiteral("sentence")].toString(), pictures.steps[0].sentence);
}

// player.html is the export's own: linked by its page, replaced and removed
// with the other files under --force, never a file of the user's.
void TestPlayerPage::exportOwnsThePlayer()
{
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    const QString player = QDir(dir).filePath(PlayerPage::kFileName);
    QCOMPARE(Write(dir, {QStringLiteral("html")}, false).exitCode, 0);
    QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("step-00.png")))); // html alone: no step pictures
    QCOMPARE(Read(player), PlayerPage::Html(Pictures(), FrameInterior()));
    QVERIFY(Read(QDir(dir).filePath(QStringLiteral("index.html"))).contains("href=\"player.html\""));
    // Replaced by the next export that writes it, removed by one that does not.
    QCOMPARE(Write(dir, {QStringLiteral("svg"), QStringLiteral("html")}, true).exitCode, 0);
    QVERIFY(QFile::exists(player));
    QCOMPARE(Write(dir, {QStringLiteral("png")}, true).exitCode, 0);
    QVERIFY(!QFile::exists(player));
    QVERIFY(QFile::exists(QDir(dir).filePath(QStringLiteral("index.html"))));

    // A player.html of the user's, which no page of ours lists, stays.
    QFile own(player);
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    const ExportOutcome refused = Write(dir, {QStringLiteral("html")}, true);
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.problem, ExportProblem::ForeignFile);
    QCOMPARE(refused.file, PlayerPage::kFileName);
    QCOMPARE(Read(player), QByteArray("mine"));
    // An export without the player leaves it alone too.
    QCOMPARE(Write(dir, {QStringLiteral("png")}, true).exitCode, 0);
    QCOMPARE(Read(player), QByteArray("mine"));
    // And without --force a folder holding only it is not empty.
    QVERIFY(QFile::remove(QDir(dir).filePath(QStringLiteral("index.html"))));
    const QString other = root.filePath(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QVERIFY(QFile::copy(player, QDir(other).filePath(PlayerPage::kFileName)));
    QCOMPARE(Write(other, {QStringLiteral("html")}, false).problem, ExportProblem::NotEmpty);
}

QTEST_MAIN(TestPlayerPage)
#include "tst_playerpage.moc"
