// The command line: what each argument list asks for, the one line a mistake
// prints, and the built program's exit status and output without a window.
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/MainWindowFixture.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"
#include "res/Translations.h"

#include <QDir>
#include <QTemporaryDir>

#include <QProcess>
#include <QScopeGuard>
#include <QProcessEnvironment>
#include <QTest>

#include <algorithm>

#include <unistd.h>

namespace {

// Turns one typed line into an argument list with the program's name in front, so the list has the
// shape of argv. splitCommand groups by double quotes: `--keys "12 -5 3"` gives two arguments,
// --keys and 12 -5 3. An empty line leaves just the name.
QStringList Args(const QString& line)
{
    return QStringList{QStringLiteral("vorant")} + QProcess::splitCommand(line);
}

// Every field of the options, in one comparable line.
QString Describe(const LaunchOptions& o)
{
    // Indexed by the operation's enum value, so the names must stand in the enum's order; an
    // enumerator added in the middle would make every later operation print under the wrong name.
    static const char* const ops[] = {"find-min", "delete-min", "insert", "union", "decrease-key", "delete"};
    // An unset optional prints as "-", which keeps it apart from a real value: "--seed 0" gives
    // seed=0, no --seed gives seed=-. The keys stand in angle brackets because they are raw text
    // with spaces of their own.
    QString text = QStringLiteral("seed=%1 keys=%2 count=%3 lang=%4")
                       .arg(o.seed ? QString::number(*o.seed) : QStringLiteral("-"),
                            o.keys ? u'<' + *o.keys + u'>' : QStringLiteral("-"))
                       .arg(o.count)
                       .arg(o.lang);
    // From here on a part is added only when its option is set, so a row that expects the bare
    // line also proves that none of these options was switched on.
    if (o.lecture)
        text += QStringLiteral(" lecture");
    // The scale prints in its shortest form: x1 for a scale of one, x2.5 for two and a half. "
    // force" brings its own space, so without it nothing trails the scale.
    if (const std::optional<ExportJob>& job = o.exportJob)
        text += QStringLiteral(" export=%1 %2 %3 x%4%5")
                    .arg(job->dir, ops[int(job->operation)], job->formats.join(u','))
                    .arg(job->scale)
                    .arg(job->force ? " force" : "");
    if (o.exportJob && o.exportJob->node)
        text += QStringLiteral(" node=%1").arg(*o.exportJob->node);
    if (o.exportJob && o.exportJob->to)
        text += QStringLiteral(" to=%1").arg(*o.exportJob->to);
    if (o.exportJob && o.exportJob->lesson)
        text += QStringLiteral(" lesson=<%1>").arg(*o.exportJob->lesson);
    if (o.second)
        text += QStringLiteral(" second=<%1>").arg(*o.second);
    if (o.lesson)
        text += QStringLiteral(" open=<%1>").arg(*o.lesson);
    return text;
}

// What an empty argument list gives: no seed, no keys, ten nodes and no language chosen. Rows add
// their export or lesson part to the end of it, so a change of a default in the parser shows up
// here first.
const QString kPlain = QStringLiteral("seed=- keys=- count=10 lang=");

// The options the help lists, in its order, as it names them.
const QStringList kHelpOptions{"-h, --help", "--version",        "--seed <N>",    "--keys <\"K1 K2 ...\">",
                               "--second <\"K1 K2 ...\">",
                               "--count <N>", "--lang <LANG>",   "--lecture",     "--export <DIR>", "--lesson <FILE>",
                               "--operation <OP>",
                               "--node <KEY>", "--to <KEY>",     "--format <LIST>", "--scale <F>",
                               "--force"};

// One Cyrillic character is enough. Digits, punctuation and Latin option names do not count, so a
// Russian description may mention --export DIR and an untranslated one still gives false, as does
// an empty text.
bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// `help` is the whole help in `lang` ("ru" or "en"): Qt's headings in that
// language, our description, and every option with its description in that
// language (English without a Cyrillic letter anywhere). Empty when it is,
// else what is wrong.
QString HelpMistake(const QString& help, const QString& lang)
{
    // Only "ru" selects the Russian expectations; any other value is checked as English.
    const bool ru = lang == QLatin1String("ru");
    const QStringList lines = help.split(u'\n');
    const QString usage = ru ? QString::fromUtf8("Использование: vorant [параметры] [FILE]")
                             : QStringLiteral("Usage: vorant [options] [FILE]");
    const QString arguments = ru ? QString::fromUtf8("Аргументы:") : QStringLiteral("Arguments:");
    const QString about = ru ? QString::fromUtf8("Показывает биномиальную кучу и анимирует её операции по "
                                                 "одному видимому шагу.")
                             : QStringLiteral("Shows a binomial heap and animates its operations one visible "
                                              "step at a time.");
    // The size is tested first, and || stops there, so an empty or cut-off help is reported
    // instead of being indexed past its end. The four lines are the usage, the description, a
    // blank line and the options' heading.
    if (lines.size() < 4 || lines[0] != usage || lines[1] != about || lines[2] != QString()
        || lines[3] != (ru ? QString::fromUtf8("Параметры:") : QStringLiteral("Options:")))
        return QStringLiteral("headings: ") + help;
    // The English help is searched as a whole here, which is why the checks further down look at
    // the script of a description only when the language is Russian.
    if (!ru && HasCyrillic(help))
        return QStringLiteral("Russian in the English help: ") + help;
    // An option's line: two spaces, its names, two spaces or more, the start of
    // its description; the description goes on in lines indented further.
    // After the options, the arguments: the lesson file, described.
    QStringList names;
    // Grows in step with names: an option's line adds one entry to each, so the same index means
    // the same option in both lists.
    QStringList descriptions;
    bool argumentsSeen = false;
    // Starts right after the four heading lines checked above.
    for (qsizetype i = 4; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The heading is accepted once. A second one matches none of the branches below and ends
        // up as a stray line.
        if (line == arguments && !argumentsSeen) {
            argumentsSeen = true;
            continue;
        }
        // Counts only below the arguments' heading; above it the same line would be stray. The 8
        // in mid(8) is the length of "  FILE  ", so what remains is the description alone.
        if (argumentsSeen && line.startsWith(QLatin1String("  FILE  "))) {
            if (line.mid(8).trimmed().isEmpty() || (ru && !HasCyrillic(line)))
                return QStringLiteral("the file's description: ") + line;
            continue;
        }
        if (line.startsWith(QLatin1String("  -"))) {
            // The search starts at 2 to skip the indent, whose two spaces would match at once.
            // Names hold single spaces only, so in "  --seed <N>  text" the gap is found at 12 and
            // mid(2, 10) gives "--seed <N>".
            const qsizetype gap = line.indexOf(QLatin1String("  "), 2);
            names << line.mid(2, gap - 2);
            descriptions << line.mid(gap).trimmed();
        } else if (line.startsWith(QLatin1String("    ")) && !descriptions.isEmpty()) {
            // A wrapped description is joined with single spaces into the option read last. The
            // branch asks for a non-empty list because last() may not be called on an empty one.
            descriptions.last() += u' ' + line.trimmed();
        } else if (!line.isEmpty()) {
            // Blank lines are passed over; anything else that is neither an option, a continuation
            // nor the file's line makes the help wrong.
            return QStringLiteral("stray line: ") + line;
        }
    }
    if (!argumentsSeen)
        return QStringLiteral("no arguments' heading: ") + help;
    // Compares the order as well as the names, so a new option has to be entered in kHelpOptions
    // at the place where the help prints it.
    if (names != kHelpOptions)
        return QStringLiteral("options: ") + names.join(QLatin1String(" | "));
    // Runs last, over whole descriptions: a continuation line may hold the only Cyrillic words, so
    // testing each line as it is read could refuse a good one.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (descriptions[i].isEmpty() || (ru && !HasCyrillic(descriptions[i])))
            return QStringLiteral("not in %1: %2 %3").arg(lang, names[i], descriptions[i]);
    return {};
}

} // namespace

// Qt Test runs each private slot and pairs a test with the slot of the same name ending in _data:
// that one fills a table, and the test runs once for each row and reads it with QFETCH. Column
// names and types must agree between the two. Some tests parse inside this process, others start
// the built program. Those that install the English catalogue put the Russian one back before the
// next test or row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void acceptedOptions_data();
    void acceptedOptions();
    void mistakes_data();
    void mistakes();
    void messagesInTheChosenLanguage_data();
    void messagesInTheChosenLanguage();
    void exportDropsThePlatform_data();
    void exportDropsThePlatform();
    void helpAndVersion();
    void helpInTheInterfaceLanguage_data();
    void helpInTheInterfaceLanguage();
    void toolkitArguments();
    void launchOptionsReachTheWindow();
    void program_data();
    void program();
    void unwritableOutput_data();
    void unwritableOutput();
    void exportWithPlatformArgument();
    void exportsNodeOperations_data();
    void exportsNodeOperations();
};

void TestCommandLine::acceptedOptions_data()
{
    // The line is split by Args; the other column is what Describe must print for the parsed
    // options.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("options");

    QTest::newRow("none") << "" << kPlain;
    // The two ends of the seed's range, 0 and 2^32 - 1. The table of mistakes holds their
    // neighbours, -1 and 4294967296.
    QTest::newRow("seed 0") << "--seed 0" << "seed=0 keys=- count=10 lang=";
    QTest::newRow("seed max") << "--seed=4294967295" << "seed=4294967295 keys=- count=10 lang=";
    // 1 and 16 are the least and greatest counts taken; 0 and 17 are in the table of mistakes.
    QTest::newRow("count bounds") << "--count 1" << "seed=- keys=- count=1 lang=";
    QTest::newRow("count 16") << "--count 16" << "seed=- keys=- count=16 lang=";
    // The keys stay in the options as typed; they are checked but not rewritten. A seed beside
    // them is kept too.
    QTest::newRow("keys raw, seed kept") << "--seed 7 --keys \"12 -5 3\""
                                         << "seed=7 keys=<12 -5 3> count=10 lang=";
    // A value may start with a minus: -5 belongs to --keys and is not read as an option of its
    // own.
    QTest::newRow("keys starting with minus") << "--keys -5" << "seed=- keys=<-5> count=10 lang=";
    // One key against a count of 3 is no mistake: both values are kept side by side.
    QTest::newRow("keys with count") << "--keys 4 --count 3" << "seed=- keys=<4> count=3 lang=";
    QTest::newRow("lecture") << "--count 5 --lecture" << "seed=- keys=- count=5 lang= lecture";
    // Exactly 16 keys: -99 and 99, then 1 to 13, then 14 with the typographic minus U+2212. Comma,
    // semicolon and space all separate keys, and the text comes through with its separators and
    // that minus unchanged.
    QTest::newRow("keys: 16, bounds, commas, minus sign")
        << QString::fromUtf8("--keys \"-99,99;1 2 3 4 5 6 7 8 9 10 11 12 13 \u221214\"")
        << QString::fromUtf8("seed=- keys=<-99,99;1 2 3 4 5 6 7 8 9 10 11 12 13 \u221214> count=10 lang=");
    QTest::newRow("lang ru") << "--lang ru" << "seed=- keys=- count=10 lang=ru";
    QTest::newRow("lang en") << "--lang=en" << "seed=- keys=- count=10 lang=en";
    // Without --format and --scale an export gets png at scale 1, and nothing is forced.
    QTest::newRow("export defaults") << "--export out --operation union"
                                     << kPlain + " export=out union png x1";
    // A format named twice is kept once, at its first place: svg,png,svg becomes svg,png. The
    // order is the user's, not a fixed one.
    QTest::newRow("export all") << "--export /tmp/p --operation delete-min --format svg,png,svg "
                                   "--scale 2.5 --force --seed 3"
                                << "seed=3 keys=- count=10 lang= export=/tmp/p delete-min svg,png x2.5 force";
    // Formats are compared without regard to case, so HTML and html are one format and the later
    // one is dropped.
    QTest::newRow("export html") << "--export d --operation union --format HTML,svg,html"
                                 << kPlain + " export=d union html,svg x1";
    QTest::newRow("export every format")
        << "--export d --operation union --format PDF,html,svg,pdf,png"
        << kPlain + " export=d union pdf,html,svg,png x1";
    QTest::newRow("export pdf alone")
        << "--export d --operation find-min --format pdf" << kPlain + " export=d find-min pdf x1";
    // The lowest scale accepted; the highest, 4, has its own row below.
    QTest::newRow("export scale bounds") << "--export d --operation insert --scale 0.5"
                                         << kPlain + " export=d insert png x0.5";
    // Russian writes the bounds "от 0,5 до 4": either decimal mark; English a point.
    QTest::newRow("scale 1,5 in Russian") << "--lang ru --export d --operation insert --scale 1,5"
                                          << "seed=- keys=- count=10 lang=ru export=d insert png x1.5";
    QTest::newRow("scale 1.5 in Russian") << "--export d --operation insert --scale 1.5 --lang ru"
                                          << "seed=- keys=- count=10 lang=ru export=d insert png x1.5";
    QTest::newRow("scale 0,5 in Russian") << "--lang ru --export d --operation insert --scale 0,5"
                                          << "seed=- keys=- count=10 lang=ru export=d insert png x0.5";
    QTest::newRow("scale 1.5 in English") << "--lang en --export d --operation insert --scale 1.5"
                                          << "seed=- keys=- count=10 lang=en export=d insert png x1.5";
    QTest::newRow("export find-min scale 4") << "--export d --operation find-min --scale 4"
                                             << kPlain + " export=d find-min png x4";
    QTest::newRow("decrease-key") << "--export d --operation decrease-key --node 12 --to=-99"
                                  << kPlain + " export=d decrease-key png x1 node=12 to=-99";
    // The smallest step down, from -98 to -99, which also ends on the lowest key allowed. Both
    // negative values follow their option after a space.
    QTest::newRow("decrease-key by one") << "--export d --operation decrease-key --node -98 --to -99"
                                         << kPlain + " export=d decrease-key png x1 node=-98 to=-99";
    QTest::newRow("delete") << "--export d --operation delete --node 99"
                            << kPlain + " export=d delete png x1 node=99";
    // The limit of 16 holds for both heaps together: 8 and 8 just fit. No export is needed for
    // --second, only --keys.
    QTest::newRow("keys and second, 16") << "--keys \"1 2 3 4 5 6 7 8\" --second \"-1 -2 -3 -4 -5 -6 -7 -8\""
        << "seed=- keys=<1 2 3 4 5 6 7 8> count=10 lang= second=<-1 -2 -3 -4 -5 -6 -7 -8>";
    QTest::newRow("export union of keys and second") << "--export d --operation union --keys 5 --second \"1 2\""
        << "seed=- keys=<5> count=10 lang= export=d union png x1 second=<1 2>";
    // With no --operation on the line the operation field still prints, as find-min; for a lesson
    // export it says nothing about what is drawn, since the lesson gives the operations.
    QTest::newRow("lesson export") << "--export d --lesson l.vorant --format svg --seed 2 --force"
        << "seed=2 keys=- count=10 lang= export=d find-min svg x1 force lesson=<l.vorant>";
    QTest::newRow("lesson file") << "--seed 4 lessons/l.vorant" << "seed=4 keys=- count=10 lang= open=<lessons/l.vorant>";
    // After "--" nothing is an option any more, so a file name may begin with a minus.
    QTest::newRow("lesson file after --") << "-- -odd.vorant" << kPlain + " open=<-odd.vorant>";
}

void TestCommandLine::acceptedOptions()
{
    QFETCH(QString, line);
    QFETCH(QString, options);
    const CommandLine result = ParseCommandLine(Args(line));
    // Compared before the status, so that when a row is refused the test log shows the parser's
    // own message and not just two numbers.
    QCOMPARE(result.text, QString());
    QCOMPARE(int(result.status), int(CommandLine::Status::Run));
    QCOMPARE(Describe(result.options), options);
    QCOMPARE(result.ExitCode(), 0);
}

void TestCommandLine::mistakes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    // The rows that ask ParseKeys for its message get it in English.
    InstallTranslations(QStringLiteral("en"));
    // The guard acts when the function ends, after the rows below have called ParseKeys in
    // English. It must stay a named variable: an unnamed guard would be destroyed at once and
    // switch the language back too early.
    const auto russianAgain = qScopeGuard([] { InstallTranslations(QStringLiteral("ru")); });
    // A template for the rows below: arg returns a new string, so the %1 in the template is still
    // there for the next row.
    const QString count = QStringLiteral("vorant: --count must be a whole number from 1 to 16 (got \"%1\")");
    QTest::newRow("count 0") << "--count 0" << count.arg("0");
    QTest::newRow("count 17") << "--count 17" << count.arg("17");
    QTest::newRow("count x") << "--count x" << count.arg("x");
    QTest::newRow("count fraction") << "--count 2.5" << count.arg("2.5");
    QTest::newRow("count missing") << "--count" << "vorant: missing value after '--count'";
    const QString seed = QStringLiteral("vorant: --seed must be a whole number from 0 to 4294967295 (got \"%1\")");
    QTest::newRow("seed -1") << "--seed -1" << seed.arg("-1");
    QTest::newRow("seed abc") << "--seed abc" << seed.arg("abc");
    // 2^32, one more than a 32-bit unsigned number can hold; it must be refused, not wrapped round
    // to 0.
    QTest::newRow("seed 2^32") << "--seed 4294967296" << seed.arg("4294967296");
    const QString keys = QStringLiteral("vorant: --keys: ");
    QTest::newRow("keys not a number") << "--keys \"3 x 5\""
        << keys + QStringLiteral("\"x\" is not an integer; keys are integers from -99 to 99.");
    // The expected text comes from ParseKeys itself, so this row checks that its message is passed
    // on behind the "--keys: " prefix. The wording is spelled out in the rows for a non-number and
    // for 17 keys.
    QTest::newRow("keys out of range") << "--keys 100" << keys + ParseKeys("100", 1, 16).message;
    QTest::newRow("keys 17") << "--keys \"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\""
        << keys + QStringLiteral("Too many keys: 17; a heap holds at most 16 nodes.");
    // Separators alone are not an empty success: at least one key is asked for.
    QTest::newRow("keys none") << "--keys \" , \"" << keys + ParseKeys(" , ", 1, 16).message;
    QTest::newRow("unknown option") << "--colour red" << "vorant: unknown option --colour (see vorant --help)";
    QTest::newRow("unknown short") << "-x" << "vorant: unknown option -x (see vorant --help)";
    // The first free argument is the lesson file, so it is the second one that is unexpected and
    // named.
    QTest::newRow("positional, a second one") << "heap.vorant other.txt"
        << "vorant: unexpected argument \"other.txt\" (see vorant --help)";
    QTest::newRow("lesson file with export") << "l.vorant --export d --operation union"
        << "vorant: cannot open the lesson file \"l.vorant\" with --export: to export a lesson use --lesson FILE";
    QTest::newRow("lesson file with keys") << "l.vorant --keys 3"
        << "vorant: cannot open the lesson file \"l.vorant\" with --keys: the lesson gives the heaps";
    QTest::newRow("second without keys") << "--second \"1 2\""
        << "vorant: --second needs --keys: the first heap of the union";
    QTest::newRow("second, a bad key") << "--keys 1 --second \"2 x\""
        << "vorant: --second: \"x\" is not an integer; keys are integers from -99 to 99.";
    // Neither list is too long by itself: 8 and 9 are within 16, and only the sum, 17, is not.
    // --second stands first here, so the check cannot depend on the order of the options.
    QTest::newRow("keys and second, 17") << "--second \"1 2 3 4 5 6 7 8\" --keys \"1 2 3 4 5 6 7 8 9\""
        << "vorant: --keys and --second together are 17 keys, but a union holds at most 16 nodes";
    QTest::newRow("second with another operation") << "--export d --operation insert --keys 1 --second 2"
        << "vorant: --second only goes with --operation union";
    QTest::newRow("lesson without export") << "--lesson l.vorant" << "vorant: --lesson only goes with --export DIR";
    QTest::newRow("lesson empty") << "--export d --lesson=" << "vorant: --lesson needs a lesson file";
    // Each entry must be acceptable apart from the lesson, or another mistake could be reported
    // instead. That is why --second brings --keys along; the message is still expected to name
    // --second, the first word of the entry, which section cuts out.
    for (const char* other : {"--operation union", "--keys 3", "--second 4 --keys 3", "--node 3", "--to 2"}) {
        const QString option = QString::fromLatin1(other).section(u' ', 0, 0);
        QTest::newRow(qPrintable("lesson with " + option))
            << QStringLiteral("--export d --lesson l.vorant %1").arg(QLatin1String(other))
            << QStringLiteral("vorant: --lesson does not go with %1: the lesson gives the operations and heaps").arg(option);
    }
    // The test puts "--lang en" in front, so the parser sees two languages. The last one is
    // refused, yet the message is still in English.
    QTest::newRow("lang fr after en") << "--lang fr" << "vorant: --lang must be ru or en (got \"fr\")";
    QTest::newRow("operation alone") << "--operation insert" << "vorant: --operation only goes with --export DIR";
    QTest::newRow("format alone") << "--format svg" << "vorant: --format only goes with --export DIR";
    QTest::newRow("force alone") << "--force" << "vorant: --force only goes with --export DIR";
    // An export must say what to draw: an operation, or a lesson as in the accepted rows.
    QTest::newRow("export without operation") << "--export d"
        << "vorant: --export needs --operation find-min, delete-min, insert, union, decrease-key or delete";
    // "--export=" does give a value, an empty one, so this is a different mistake from an option
    // that ends the line with no value.
    QTest::newRow("export empty dir") << "--export= --operation insert" << "vorant: --export needs a directory";
    QTest::newRow("bad operation") << "--export d --operation merge"
        << "vorant: --operation must be find-min, delete-min, insert, union, decrease-key or delete (got \"merge\")";
    const QString format = QStringLiteral(
        "vorant: --format must be png, svg, pdf or html, separated by commas (got \"%1\")");
    QTest::newRow("format gif") << "--export d --operation union --format gif" << format.arg("gif");
    // The message quotes the whole list, good formats included, not just the one that was refused.
    QTest::newRow("format ps") << "--export d --operation union --format pdf,ps"
                               << format.arg("pdf,ps");
    // A trailing comma makes an empty last item, and an empty item is no format.
    QTest::newRow("format empty item") << "--export d --operation union --format png," << format.arg("png,");
    const QString scale = QStringLiteral("vorant: --scale must be a number from 0.5 to 4 (got \"%1\")");
    QTest::newRow("scale small") << "--export d --operation union --scale 0.4" << scale.arg("0.4");
    QTest::newRow("scale large") << "--export d --operation union --scale 4.01" << scale.arg("4.01");
    QTest::newRow("scale text") << "--export d --operation union --scale big" << scale.arg("big");
    // Qt reads "nan" as a number, and every ordering comparison with it is false: a check written
    // as "below 0.5 or above 4" would let it through. The value has to be tested for lying inside
    // the range.
    QTest::newRow("scale nan") << "--export d --operation union --scale nan" << scale.arg("nan");
    // The hint about the comma is given only when a point in its place would make the value good.
    // 1,5 would be 1.5 and gets the hint; 0,4 would still be too small, and 1,5,0 is no number
    // either way, so both get the ordinary message.
    const QString comma = QStringLiteral("vorant: --scale must be a number from 0.5 to 4 written with a "
                                         "decimal point, not a comma (got \"%1\")");
    QTest::newRow("scale comma") << "--export d --operation union --scale 1,5" << comma.arg("1,5");
    QTest::newRow("scale comma, out of range") << "--export d --operation union --scale 0,4" << scale.arg("0,4");
    QTest::newRow("scale two commas") << "--export d --operation union --scale 1,5,0" << scale.arg("1,5,0");
    // The node and the new key of decrease-key and delete.
    const QString key = QStringLiteral("vorant: %1 must be a whole number from -99 to 99 (got \"%2\")");
    QTest::newRow("node alone") << "--node 5" << "vorant: --node only goes with --export DIR";
    QTest::newRow("to alone") << "--to 5" << "vorant: --to only goes with --export DIR";
    QTest::newRow("delete without node") << "--export d --operation delete"
                                         << "vorant: --operation delete needs --node KEY";
    QTest::newRow("decrease-key without node") << "--export d --operation decrease-key --to 3"
                                               << "vorant: --operation decrease-key needs --node KEY";
    QTest::newRow("decrease-key without to") << "--export d --operation decrease-key --node 3"
                                             << "vorant: --operation decrease-key needs --to KEY";
    QTest::newRow("node with union") << "--export d --operation union --node 3"
                                     << "vorant: --node only goes with --operation decrease-key or delete";
    QTest::newRow("to with delete") << "--export d --operation delete --node 3 --to 1"
                                    << "vorant: --to only goes with --operation decrease-key";
    // 100 and -100 lie one step outside the range of keys at either end. The negative one is
    // written with "=", and the message quotes the value without it.
    QTest::newRow("node 100") << "--export d --operation delete --node 100" << key.arg("--node", "100");
    QTest::newRow("node -100") << "--export d --operation delete --node=-100" << key.arg("--node", "-100");
    QTest::newRow("node text") << "--export d --operation delete --node x" << key.arg("--node", "x");
    QTest::newRow("node fraction") << "--export d --operation delete --node 2.5" << key.arg("--node", "2.5");
    QTest::newRow("to -100") << "--export d --operation decrease-key --node 5 --to=-100"
                             << key.arg("--to", "-100");
    // The new key must be strictly smaller: 5 to 5 is refused just as -99 to 7 is.
    QTest::newRow("to equal") << "--export d --operation decrease-key --node 5 --to 5"
                              << "vorant: --to 5 is not smaller than the node's key --node 5";
    QTest::newRow("to larger") << "--export d --operation decrease-key --node=-99 --to 7"
                               << "vorant: --to 7 is not smaller than the node's key --node -99";
}

// In English: --lang en before the line; the keys' messages come from the
// application's catalogue, as the program prints them.
void TestCommandLine::mistakes()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    InstallTranslations(QStringLiteral("en"));
    const QString expected = message;
    const CommandLine result = ParseCommandLine(Args("--lang en " + line));
    // Done before the first comparison because QCOMPARE returns from the function when it fails;
    // placed lower, one failed row would leave English installed for the rows and tests after it.
    InstallTranslations(QStringLiteral("ru"));
    QCOMPARE(int(result.status), int(CommandLine::Status::Error));
    QCOMPARE(result.text, expected);
    QCOMPARE(result.ExitCode(), 2);
    // The start of the row's line decides the expected flag. "--keys 1 --second ..." with a bad
    // second key expects true, while the 17 keys counted over both options start with --second and
    // expect false. Reordering the options of such a row changes what is expected here.
    QCOMPARE(result.keysMistake, line.startsWith(QLatin1String("--keys")));
}

// --lang decides the language of every message, wherever it stands; without
// it the system's language does (here the C locale: Russian).
void TestCommandLine::messagesInTheChosenLanguage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("ru") << "--lang ru --count 0"
                        << QString::fromUtf8("vorant: --count — целое число от 1 до 16 (получено «0»)");
    // The wrong count comes first and the language after it, so the parser has to know the
    // language before it words any message.
    QTest::newRow("en after the mistake") << "--count 0 --lang=en"
                        << "vorant: --count must be a whole number from 1 to 16 (got \"0\")";
    QTest::newRow("en, missing value") << "--lang en --seed" << "vorant: missing value after '--seed'";
    QTest::newRow("ru, missing value") << "--lang ru --seed"
                        << QString::fromUtf8("vorant: нет значения после «--seed»");
    QTest::newRow("ru, unknown option") << "--lang ru --colour red"
                        << QString::fromUtf8("vorant: неизвестный параметр --colour (см. vorant --help)");
    // "fr" cannot choose a language, so its own refusal is worded as if no --lang had been given.
    QTest::newRow("bad --lang: the system's") << "--lang fr"
                        << QString::fromUtf8("vorant: --lang — ru или en (получено «fr»)");
}

void TestCommandLine::messagesInTheChosenLanguage()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    // No catalogue is switched here, unlike in mistakes(): --lang alone must bring out the English
    // rows.
    const CommandLine result = ParseCommandLine(Args(line));
    QCOMPARE(result.text, message);
    QCOMPARE(result.ExitCode(), 2);
}

// An export draws off-screen: the platform arguments are not the toolkit's
// business then; everything else is.
void TestCommandLine::exportDropsThePlatform_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("kept");
    QTest::newRow("none") << "--export d --operation union" << "vorant --export d --operation union";
    // The value goes with its option. Were "xcb" left behind, it would stand as a free argument
    // and be taken for a lesson file.
    QTest::newRow("-platform and its value") << "-platform xcb --export d"
                                             << "vorant --export d";
    // One or two dashes, value after "=" or as the next argument: all four platform arguments go
    // with their values. -style is followed by a value too but stays, as does -reverse.
    QTest::newRow("every form") << "--platform=wayland -style fusion -platformpluginpath /p "
                                   "--platformpluginpath=/q -platform xcb -reverse"
                                << "vorant -style fusion -reverse";
}

void TestCommandLine::exportDropsThePlatform()
{
    QFETCH(QString, line);
    QFETCH(QString, kept);
    const QStringList arguments = Args(line);
    QStringList result;
    // The function gives positions in the list, not strings, and the program's name at position 0
    // is among those kept. Joining in the order returned also checks that the order has not
    // changed.
    for (int i : ArgumentsForExport(arguments))
        result << arguments[i];
    QCOMPARE(result.join(u' '), kept);
}

void TestCommandLine::helpAndVersion()
{
    const CommandLine version = ParseCommandLine(Args("--version"));
    QCOMPARE(int(version.status), int(CommandLine::Status::Exit));
    // VORANT_VERSION is joined to the literals by the preprocessor, so the build must define it as
    // a quoted string. The text to print ends with a newline; VersionText() does not.
    QCOMPARE(version.text, QStringLiteral("vorant " VORANT_VERSION "\n"));
    QCOMPARE(VersionText(), QStringLiteral("vorant " VORANT_VERSION));

    // Help wins over a mistake in the values next to it, and speaks the
    // language asked for whatever catalogues the application object holds.
    for (const char* installed : {"ru", "en"}) {
        InstallTranslations(QLatin1String(installed));
        // Sits inside the loop so that it acts after each pass, and also when a failed check
        // returns from the middle of one. The next pass then installs its own catalogue.
        const auto russianAgain = qScopeGuard([] { InstallTranslations(QStringLiteral("ru")); });
        // 99 is outside the 1 to 16 allowed for --count, so the last line would be a mistake
        // without --help.
        for (const char* line : {"--help", "-h", "--count 99 --help"}) {
            for (const char* lang : {"en", "ru"}) {
                const CommandLine help = ParseCommandLine(Args(QStringLiteral("%1 --lang %2").arg(line, lang)));
                QCOMPARE(int(help.status), int(CommandLine::Status::Exit));
                QCOMPARE(help.ExitCode(), 0);
                const QString mistake = HelpMistake(help.text, QLatin1String(lang));
                QVERIFY2(mistake.isEmpty(), qPrintable(QStringLiteral("%1 --lang %2 (catalogues: %3): %4")
                                                           .arg(line, lang, installed, mistake)));
            }
        }
    }
}

// The built program's help in the language --lang names, else in the
// system's (the C locale: Russian), as the other messages.
void TestCommandLine::helpInTheInterfaceLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("environment"); // NAME=VALUE; every other locale variable is removed
    QTest::addColumn<QString>("lang");

    const QStringList russian{"LANG=ru_RU.UTF-8"};
    const QStringList english{"LANG=en_US.UTF-8"};
    // In the rows with --lang the environment names the other language, so a program that ignored
    // the option would fail them.
    QTest::newRow("--lang ru") << QStringList{"--lang", "ru", "--help"} << english << "ru";
    QTest::newRow("--lang en") << QStringList{"--lang", "en", "--help"} << russian << "en";
    QTest::newRow("-h, --lang=en after it") << QStringList{"-h", "--lang=en"} << russian << "en";
    QTest::newRow("LANG Russian") << QStringList{"--help"} << russian << "ru";
    QTest::newRow("LANG English") << QStringList{"--help"} << english << "en";
    QTest::newRow("LC_ALL=C") << QStringList{"--help"} << QStringList{"LC_ALL=C"} << "ru";
    // LC_ALL outranks LANG: the C locale gives Russian although LANG is English. The next row has
    // the two the other way round, with en_GB to show that the country part makes no difference.
    QTest::newRow("LC_ALL=C over an English LANG") << QStringList{"--help"}
                                                   << QStringList{"LC_ALL=C", "LANG=en_US.UTF-8"} << "ru";
    QTest::newRow("LC_ALL English over a Russian LANG") << QStringList{"-h"}
        << QStringList{"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"} << "en";
}

void TestCommandLine::helpInTheInterfaceLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environment);
    QFETCH(QString, lang);
    // Starts from the tester's environment and takes out the variables that carry a language. One
    // left behind, above all LC_ALL, could outrank the LANG a row sets and make the result depend
    // on the machine.
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        variables.remove(name);
    // The first field is the name; the second call takes everything after the first "=", so a
    // value containing "=" stays whole.
    for (const QString& variable : environment)
        variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(variables);
    process.start(QStringLiteral(VORANT_BINARY), arguments);
    // Also false when the program could not be started or is still running after 30 seconds, so
    // the output below is read only from a finished process.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    // The output is decoded as UTF-8 in every row, so under LC_ALL=C too the Russian help has to
    // leave the program as UTF-8.
    const QString mistake = HelpMistake(QString::fromUtf8(process.readAllStandardOutput()), lang);
    QVERIFY2(mistake.isEmpty(), qPrintable(mistake));
}

void TestCommandLine::toolkitArguments()
{
    // Toolkit options stand around one of the program's own. The parser must know that -platform
    // takes a value and -reverse does not, or it would take "offscreen" for a lesson file or lose
    // --count.
    const CommandLine platform = ParseCommandLine(Args("-platform offscreen --count 3 -reverse -style=fusion"));
    QCOMPARE(platform.text, QString());
    QVERIFY(platform.platformArgument);
    QCOMPARE(platform.options.count, 3);

    // The same holds with two dashes: "fusion" is the value of --style. A style does not raise the
    // flag that a platform argument does.
    const CommandLine style = ParseCommandLine(Args("--style fusion --seed 1"));
    QCOMPARE(int(style.status), int(CommandLine::Status::Run));
    QVERIFY(!style.platformArgument);
    // Compared as an optional, so an unset seed fails the test without being dereferenced.
    QCOMPARE(style.options.seed, std::optional<unsigned>(1));
}

// --seed and --count decide the first heap: the keys the random source gives
// for that seed, as many as asked for.
void TestCommandLine::launchOptionsReachTheWindow()
{
    LaunchOptions options;
    options.seed = 4711;
    options.count = 5;
    // Must come before the window is made: the window is given no options itself, and the checks
    // below expect it to have picked these up by the end of its construction.
    SetLaunch(options);
    CVisualVorant expected;
    // The heap to compare with is drawn first, which moves the random source on. The window can
    // therefore match it only by seeding again from its own options.
    CVisualVorant::Seed(4711);
    expected.ReplaceList(expected.m_head, expected.RandomHeap(5));

    MainWindow window;
    // The window has its options by now. They are cleared before the first check because a failed
    // check returns at once, and later tests must not inherit this seed and count.
    SetLaunch(LaunchOptions());
    QCOMPARE(window.Edit(Res::IDC_COUNT)->text(), QStringLiteral("5"));
    QCOMPARE(CountNodes(window.Heap().m_head), 5);
    QCOMPARE(AllKeys(window.Heap().m_head), AllKeys(expected.m_head));
}

void TestCommandLine::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // "" removes every display variable; "platform=P" sets QT_QPA_PLATFORM
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");     // the start of stdout
    QTest::addColumn<QString>("err");     // all of stderr

    QTest::newRow("version") << QStringList{"--version"} << "" << 0 << "vorant " VORANT_VERSION "\n" << "";
    QTest::newRow("help") << QStringList{"--lang", "en", "--help"} << "" << 0 << "Usage: vorant [options] [FILE]\n" << "";
    QTest::newRow("help, Russian") << QStringList{"--help", "--lang", "ru"} << "" << 0
        << QString::fromUtf8("Использование: vorant [параметры] [FILE]\n") << "";
    // Ends with the newline because stderr is compared whole.
    const QString noDisplay = QStringLiteral("vorant: cannot open a display: set DISPLAY or "
                                             "WAYLAND_DISPLAY, or run with QT_QPA_PLATFORM=offscreen\n");
    // Rows for a wrong command line also run without a display. They expect status 2, not the 1 of
    // the display failures further down, so the arguments must be judged before any display is
    // opened.
    QTest::newRow("bad option") << QStringList{"--lang", "en", "--count", "0"} << "" << 2 << ""
        << "vorant: --count must be a whole number from 1 to 16 (got \"0\")\n";
    QTest::newRow("two lesson files") << QStringList{"--lang", "en", "a.vorant", "b.vorant"} << "" << 2 << ""
        << "vorant: unexpected argument \"b.vorant\" (see vorant --help)\n";
    QTest::newRow("a lesson file with --export") << QStringList{"a.vorant", "--export", "d", "--lang", "ru"} << ""
        << 2 << ""
        << QString::fromUtf8("vorant: файл урока «a.vorant» не открыть вместе с --export: для экспорта урока "
                             "есть --lesson FILE\n");
    QTest::newRow("bad option, the system's Russian") << QStringList{"--count", "0"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --count — целое число от 1 до 16 (получено «0»)\n");
    // The first key is good and the second is not: the message names just the word that failed,
    // not the whole value.
    QTest::newRow("bad keys, before any window") << QStringList{"--keys", "7 y"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --keys: «y» — не целое число; ключи — целые числа от -99 до 99.\n");
    QTest::newRow("bad keys, English") << QStringList{"--lang", "en", "--keys", "abc"} << "" << 2 << ""
        << "vorant: --keys: \"abc\" is not an integer; keys are integers from -99 to 99.\n";
    QTest::newRow("bad keys, Russian") << QStringList{"--keys", "abc", "--lang", "ru"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --keys: «abc» — не целое число; ключи — целые числа от -99 до 99.\n");
    // A key no node has is found once the heap is built: before anything is written.
    QTest::newRow("node not in the heap")
        << QStringList{"--lang", "en", "--export", "no-such-export", "--operation", "delete", "--keys", "1 2 3",
                       "--node", "9"}
        << "" << 2 << "" << "vorant: --node 9: no node in the heap has this key (keys: 3 1 2)\n";
    // -10 is smaller than -9, so the parser accepts the pair and only the heap can refuse it.
    // Three nodes make a tree of one, 3, and a tree of two, 1 over 2; walked in that order they
    // give the "3 1 2" of the message.
    QTest::newRow("node not in the heap, Russian")
        << QStringList{"--export", "no-such-export", "--operation", "decrease-key", "--keys", "1 2 3", "--node",
                       "-9", "--to", "-10"}
        << "" << 2 << ""
        << QString::fromUtf8("vorant: --node -9: в куче нет узла с этим ключом (ключи: 3 1 2)\n");
    QTest::newRow("no display") << QStringList{"--lang", "en"} << "" << 1 << "" << noDisplay;
    QTest::newRow("no display, Russian") << QStringList{} << "" << 1 << ""
        << QStringLiteral("vorant: ") + QString::fromUtf8(kNoDisplayMessage) + '\n';
    // A display that is named but cannot be reached gets the same message as none at all.
    QTest::newRow("unreachable display") << QStringList{"--lang", "en"} << ":4097" << 1 << "" << noDisplay;
    QTest::newRow("-platform bogus") << QStringList{"--lang", "en", "-platform", "bogus"} << "" << 1 << ""
        << "vorant: cannot start the display platform \"bogus\" (see -platform and QT_QPA_PLATFORM)\n";
    QTest::newRow("QT_QPA_PLATFORM=bogus") << QStringList{"--lang", "en"} << "platform=bogus" << 1 << ""
        << "vorant: cannot start the display platform \"bogus\" (see -platform and QT_QPA_PLATFORM)\n";
    // The platform exists but has nothing to connect to, so the message is about the display,
    // unlike the bogus name above, which cannot be started at all.
    QTest::newRow("-platform xcb, no display") << QStringList{"--lang", "en", "-platform", "xcb"} << "" << 1 << ""
        << noDisplay;

    // What the user typed stays on the one line, control characters spelled out.
    QTest::newRow("newline in a value") << QStringList{"--lang", "en", "--count", "1\n2"} << "" << 2 << ""
        << "vorant: --count must be a whole number from 1 to 16 (got \"1\\n2\")\n";
    // The argument holds a real newline; the expected text holds a backslash and an n. Printed
    // raw, the newline would break the message into two lines.
    QTest::newRow("newline in a value, Russian") << QStringList{"--count", "1\n2", "--lang", "ru"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --count — целое число от 1 до 16 (получено «1\\n2»)\n");
    QTest::newRow("ESC in --lang") << QStringList{"--lang", "en", "--lang", "\x1b[31mred"} << "" << 2 << ""
        << "vorant: --lang must be ru or en (got \"\\x1b[31mred\")\n";
    QTest::newRow("ESC in --lang, the system's Russian") << QStringList{"--lang", "\x1b[31mred"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --lang — ru или en (получено «\\x1b[31mred»)\n");
    // Newline, carriage return and tab have letter escapes; other control characters get two hex
    // digits, \x7f for DEL and \x9b for U+009B, which lies outside ASCII. The full stop after them
    // is printable and stays as it is.
    QTest::newRow("CR, tab, DEL, C1") << QStringList{"--lang", "en", "--seed", QString::fromUtf8("1\r\t\x7f\u009b.")}
        << "" << 2 << "" << "vorant: --seed must be a whole number from 0 to 4294967295 (got \"1\\r\\t\\x7f\\x9b.\")\n";
    QTest::newRow("ESC in the keys") << QStringList{"--lang", "en", "--keys", "3 \x1b[2J"} << "" << 2 << ""
        << "vorant: --keys: \"\\x1b[2J\" is not an integer; keys are integers from -99 to 99.\n";
    QTest::newRow("newline in an unknown option, Russian") << QStringList{"--lang", "ru", "--col\nour"} << "" << 2
        << "" << QString::fromUtf8("vorant: неизвестный параметр --col\\nour (см. vorant --help)\n");
    // The platform's name is spelled out in the same way, although this failure comes from
    // starting the display and ends with status 1.
    QTest::newRow("newline in -platform") << QStringList{"--lang", "en", "-platform", "bo\ngus"} << "" << 1 << ""
        << "vorant: cannot start the display platform \"bo\\ngus\" (see -platform and QT_QPA_PLATFORM)\n";
    QTest::newRow("newline in -platform, Russian") << QStringList{"--lang", "ru", "-platform", "bo\ngus"} << "" << 1
        << "" << QString::fromUtf8("vorant: не запустить платформу экрана «bo\\ngus» (см. -platform и "
                                   "QT_QPA_PLATFORM)\n");
    // The parser's refusals in the interface language.
    QTest::newRow("--help=yes") << QStringList{"--lang", "en", "--help=yes"} << "" << 2 << ""
        << "vorant: --help takes no value (got \"yes\")\n";
    QTest::newRow("--help=yes, Russian") << QStringList{"--lang", "ru", "--help=yes"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --help не принимает значения (получено «yes»)\n");
    QTest::newRow("--version=1") << QStringList{"--version=1", "--lang", "en"} << "" << 2 << ""
        << "vorant: --version takes no value (got \"1\")\n";
    // There is no --operation either, but the value given to --force is reported first.
    QTest::newRow("--force=1, Russian") << QStringList{"--export", "d", "--force=1"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --force не принимает значения (получено «1»)\n");
    // An empty value after "=" is still a value. Of the two mistakes on the line the first is
    // reported, and --colour is not mentioned.
    QTest::newRow("-h=, the first mistake") << QStringList{"--lang", "en", "-h=", "--colour"} << "" << 2 << ""
        << "vorant: -h takes no value (got \"\")\n";
    // "-hx" is read as the short options h and x together. The unknown x beats the request for
    // help, whereas a bad value such as --count 99 does not.
    QTest::newRow("unknown short among flags, Russian") << QStringList{"-hx"} << "" << 2 << ""
        << QString::fromUtf8("vorant: неизвестный параметр -x (см. vorant --help)\n");
    QTest::newRow("missing value, Russian") << QStringList{"--lang", "ru", "--export"} << "" << 2 << ""
        << QString::fromUtf8("vorant: нет значения после «--export»\n");
    // --scale read in the language's decimal marks: an accepted one gets as far as the heap.
    const QStringList scaled{"--export", "no-such-export", "--operation", "delete", "--keys", "1 2", "--node", "9",
                             "--scale"};
    // This message can appear only after --scale has been accepted, so it serves as the sign of
    // success in the rows below. Node 9 is not in the heap "1 2", which ends the run before
    // anything is exported.
    const QString noNode = QStringLiteral("vorant: --node 9: no node in the heap has this key (keys: 1 2)\n");
    const QString noNodeRu = QString::fromUtf8("vorant: --node 9: в куче нет узла с этим ключом (ключи: 1 2)\n");
    // The shared list ends with --scale, so the first string added is its value. --lang follows
    // it, which means the language must be settled before the scale is read.
    QTest::newRow("scale 1,5, Russian") << scaled + QStringList{"1,5", "--lang", "ru"} << "" << 2 << "" << noNodeRu;
    QTest::newRow("scale 1.5, Russian") << scaled + QStringList{"1.5", "--lang", "ru"} << "" << 2 << "" << noNodeRu;
    QTest::newRow("scale 1.5, English") << scaled + QStringList{"1.5", "--lang", "en"} << "" << 2 << "" << noNode;
    QTest::newRow("scale 1,5, English") << scaled + QStringList{"1,5", "--lang", "en"} << "" << 2 << ""
        << "vorant: --scale must be a number from 0.5 to 4 written with a decimal point, not a comma (got "
           "\"1,5\")\n";
}

void TestCommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well: a test run is often started with it set to offscreen, and then
    // the rows that expect a missing display would open a window instead.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    // "platform=bogus" yields "bogus" for QT_QPA_PLATFORM; any other text that is not empty, such
    // as ":4097", goes into DISPLAY unchanged.
    if (display.startsWith(QLatin1String("platform=")))
        environment.insert("QT_QPA_PLATFORM", display.section(u'=', 1));
    else if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    QProcess process;
    process.setProcessEnvironment(environment);
    // The arguments go to the program as a list with no shell between, so spaces, newlines and
    // escape characters arrive exactly as the row has them.
    process.start(QStringLiteral(VORANT_BINARY), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    // Exactly one newline, and that at the end. Checked ahead of the text so that a broken line is
    // reported as such.
    if (!err.isEmpty()) // one line, whatever the arguments hold
        QVERIFY2(stdErr.count(u'\n') == 1 && stdErr.endsWith(u'\n'), qPrintable(stdErr));
    QCOMPARE(stdErr, err);
    // The empty case needs its own test because every string starts with an empty one. Otherwise
    // only the beginning is compared; for the help that is the usage line.
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QCOMPARE(process.exitCode(), exitCode);
}

// --help and --version that do not reach stdout (a full disk, stdout closed)
// are a failure: status 1 and one line on stderr, if stderr can take it.
void TestCommandLine::unwritableOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target"); // "full": stdout on /dev/full; "closed"; "both full": stderr too
    QTest::addColumn<QString>("err");

    const QString help = QStringLiteral("vorant: cannot write the help to the standard output\n");
    const QString helpRu = QString::fromUtf8("vorant: не удалось вывести справку в стандартный вывод\n");
    const QString version = QStringLiteral("vorant: cannot write the version to the standard output\n");
    const QString versionRu = QString::fromUtf8("vorant: не удалось вывести версию в стандартный вывод\n");
    QTest::newRow("help, full") << QStringList{"--lang", "en", "--help"} << "full" << help;
    QTest::newRow("help, full, Russian") << QStringList{"--help", "--lang", "ru"} << "full" << helpRu;
    QTest::newRow("version, full") << QStringList{"--lang", "en", "--version"} << "full" << version;
    QTest::newRow("version, full, Russian") << QStringList{"--version"} << "full" << versionRu;
    QTest::newRow("help, closed") << QStringList{"--lang", "en", "-h"} << "closed" << help;
    QTest::newRow("version, closed, Russian") << QStringList{"--lang", "ru", "--version"} << "closed" << versionRu;
    // The message has nowhere to go, so the empty text is not compared with anything; the row
    // checks only that the program still ends normally with status 1.
    QTest::newRow("help, stderr full too") << QStringList{"--help"} << "both full" << "";
}

void TestCommandLine::unwritableOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QString, err);
    QProcess process;
    // The function runs in the child after the fork and before the program starts, where only
    // async-signal-safe calls are allowed; close is one. The program then begins with no
    // descriptor 1 at all, whereas /dev/full opens normally and fails on writing.
    if (target == QLatin1String("closed"))
        process.setChildProcessModifier([] { ::close(STDOUT_FILENO); });
    else
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    if (target == QLatin1String("both full"))
        process.setStandardErrorFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(VORANT_BINARY), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // With stderr sent to a file there is nothing for the process object to read back, so the
    // comparison would prove nothing.
    if (target != QLatin1String("both full"))
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
    QCOMPARE(process.exitCode(), 1);
}

// -platform names the display for windows; an export needs none and writes
// its pictures whatever platform is named, in the language asked for.
void TestCommandLine::exportWithPlatformArgument()
{
    QTemporaryDir root;
    // A name inside the temporary directory that does not exist yet, so the export has to create
    // it. Everything is removed when root goes out of scope.
    const QString dir = root.filePath(QStringLiteral("out"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    // Two obstacles at once: a platform that does not exist in the environment and, on the command
    // line, xcb without a display. Either would stop a window from opening.
    environment.insert("QT_QPA_PLATFORM", "bogus");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORANT_BINARY),
                  {"-platform", "xcb", "--export", dir, "--operation", "find-min",
                   "-platformpluginpath", "/nonexistent"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(QFile::exists(dir + QStringLiteral("/index.html")));
    // Numbering starts at 00, the picture before the first step.
    QVERIFY(QFile::exists(dir + QStringLiteral("/step-00.png")));

    // A mistake found by the export itself, in each language.
    for (const char* lang : {"en", "ru"}) {
        // The same directory now holds the first export and --force is absent, so the run is
        // refused. The refusal must leave the files alone, and the second language meets the same
        // situation. The process object keeps its environment, bogus platform included.
        process.start(QStringLiteral(VORANT_BINARY),
                      {"--lang", lang, "--export", dir, "--operation", "find-min"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(err, QLatin1String(lang) == QLatin1String("en")
                          ? QStringLiteral("vorant: ") + dir + QStringLiteral(" is not empty (--force replaces the pictures and page "
                                                 "of an earlier export)\n")
                          : QStringLiteral("vorant: ") + dir + QString::fromUtf8(" не пуста (--force заменяет рисунки и страницу "
                                                    "прежнего экспорта)\n"));
    }
}

void TestCommandLine::exportsNodeOperations_data()
{
    QTest::addColumn<QStringList>("arguments");
    // One more than the number of steps, for the starting picture: 1 step gives 2 pictures, 7
    // steps give 8.
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QStringList>("sentences"); // on the page, in this order
    // "5 8 12 3 9 1 7 14": 1 over 3 (over 12 (over 8), 5), 7 (over 14), 9;
    // the first 12 of the picture's walk is the one under 3.
    QTest::newRow("decrease-key") << QStringList{"--operation", "decrease-key", "--node", "12", "--to", "2"} << 2
        << QStringList{"Начальная картина (всего шагов: 1). Уменьшение ключа: ключ 12 уменьшен до 2",
                       "Шаг 1 из 1. Ключ 2 меньше ключа родителя 3: ключи меняются местами; новый родитель 1 не "
                       "больше 2"};
    // Deleting lowers the key to minus infinity and lets it rise: step 1 swaps it with 3, step 2
    // with the root 1, which is the second sentence. The decrease to 2 above stops after one swap,
    // because 2 is less than 3 but not less than 1.
    QTest::newRow("delete") << QStringList{"--operation", "delete", "--node", "12"} << 8
        << QStringList{"Начальная картина (всего шагов: 7). Удаление узла 12", "Шаг 2 из 7. Ключ −∞ меньше ключа родителя 1",
                       "Шаг 7 из 7."};
}

// The node's key picks the node, --to is its new key; the page tells every step.
void TestCommandLine::exportsNodeOperations()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, pictures);
    QFETCH(QStringList, sentences);
    QTemporaryDir root;
    const QString dir = root.filePath(QStringLiteral("out"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    // The heap and the language are the same for each row, which adds only its operation. The
    // language is fixed because the expected sentences are Russian.
    process.start(QStringLiteral(VORANT_BINARY),
                  QStringList{"--lang", "ru", "--export", dir, "--keys", "5 8 12 3 9 1 7 14"} + arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    // The pattern takes exactly two characters for the number, so only pictures count and the page
    // beside them does not.
    QCOMPARE(QDir(dir).entryList({QStringLiteral("step-??.png")}).size(), pictures);
    QFile page(dir + QStringLiteral("/index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    qsizetype at = 0;
    for (const QString& sentence : sentences) {
        // Each search starts where the last sentence was found, so the sentences must come in the
        // listed order. The position is not moved past a match: the same sentence listed twice
        // would be found twice in one place.
        at = html.indexOf(sentence, at);
        QVERIFY2(at >= 0, qPrintable(sentence));
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the meta-object code generated for it has
// to be included here, after the definition; without it the test would not link.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
