// The command line: what each argument list asks for, the one line a mistake
// prints, and the built program's exit status and output without a window.
#include "app/CommandLine.h"
#include "app/DisplayGuard.h"
#include "app/MainWindowFixture.h"
#include "heap/HeapNotation.h"
#include "heap/Keys.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

QStringList Args(const QString& line)
{
    return QStringList{QStringLiteral("vorant")} + QProcess::splitCommand(line);
}

// Every field of the options, in one comparable line.
QString Describe(const LaunchOptions& o)
{
    static const char* const ops[] = {"find-min", "delete-min", "insert", "union"};
    QString text = QStringLiteral("seed=%1 keys=%2 count=%3 lang=%4")
                       .arg(o.seed ? QString::number(*o.seed) : QStringLiteral("-"),
                            o.keys ? u'<' + *o.keys + u'>' : QStringLiteral("-"))
                       .arg(o.count)
                       .arg(o.lang);
    if (const std::optional<ExportJob>& job = o.exportJob)
        text += QStringLiteral(" export=%1 %2 %3 x%4%5")
                    .arg(job->dir, ops[int(job->operation)], job->formats.join(u','))
                    .arg(job->scale)
                    .arg(job->force ? " force" : "");
    return text;
}

const QString kPlain = QStringLiteral("seed=- keys=- count=10 lang=");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void acceptedOptions_data();
    void acceptedOptions();
    void mistakes_data();
    void mistakes();
    void helpAndVersion();
    void toolkitArguments();
    void launchOptionsReachTheWindow();
    void program_data();
    void program();
};

void TestCommandLine::acceptedOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("options");

    QTest::newRow("none") << "" << kPlain;
    QTest::newRow("seed 0") << "--seed 0" << "seed=0 keys=- count=10 lang=";
    QTest::newRow("seed max") << "--seed=4294967295" << "seed=4294967295 keys=- count=10 lang=";
    QTest::newRow("count bounds") << "--count 1" << "seed=- keys=- count=1 lang=";
    QTest::newRow("count 16") << "--count 16" << "seed=- keys=- count=16 lang=";
    QTest::newRow("keys raw, seed kept") << "--seed 7 --keys \"12 -5 3\""
                                         << "seed=7 keys=<12 -5 3> count=10 lang=";
    QTest::newRow("keys starting with minus") << "--keys -5" << "seed=- keys=<-5> count=10 lang=";
    QTest::newRow("keys with count") << "--keys 4 --count 3" << "seed=- keys=<4> count=3 lang=";
    QTest::newRow("keys: 16, bounds, commas, minus sign")
        << QString::fromUtf8("--keys \"-99,99;1 2 3 4 5 6 7 8 9 10 11 12 13 \u221214\"")
        << QString::fromUtf8("seed=- keys=<-99,99;1 2 3 4 5 6 7 8 9 10 11 12 13 \u221214> count=10 lang=");
    QTest::newRow("lang ru") << "--lang ru" << "seed=- keys=- count=10 lang=ru";
    QTest::newRow("lang en") << "--lang=en" << "seed=- keys=- count=10 lang=en";
    QTest::newRow("export defaults") << "--export out --operation union"
                                     << kPlain + " export=out union png x1";
    QTest::newRow("export all") << "--export /tmp/p --operation delete-min --format svg,png,svg "
                                   "--scale 2.5 --force --seed 3"
                                << "seed=3 keys=- count=10 lang= export=/tmp/p delete-min svg,png x2.5 force";
    QTest::newRow("export scale bounds") << "--export d --operation insert --scale 0.5"
                                         << kPlain + " export=d insert png x0.5";
    QTest::newRow("export find-min scale 4") << "--export d --operation find-min --scale 4"
                                             << kPlain + " export=d find-min png x4";
}

void TestCommandLine::acceptedOptions()
{
    QFETCH(QString, line);
    QFETCH(QString, options);
    const CommandLine result = ParseCommandLine(Args(line));
    QCOMPARE(result.text, QString());
    QCOMPARE(int(result.status), int(CommandLine::Status::Run));
    QCOMPARE(Describe(result.options), options);
    QCOMPARE(result.ExitCode(), 0);
}

void TestCommandLine::mistakes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("message");

    const QString count = QStringLiteral("vorant: --count must be a whole number from 1 to 16 (got \"%1\")");
    QTest::newRow("count 0") << "--count 0" << count.arg("0");
    QTest::newRow("count 17") << "--count 17" << count.arg("17");
    QTest::newRow("count x") << "--count x" << count.arg("x");
    QTest::newRow("count fraction") << "--count 2.5" << count.arg("2.5");
    QTest::newRow("count missing") << "--count" << "vorant: missing value after '--count'";
    const QString seed = QStringLiteral("vorant: --seed must be a whole number from 0 to 4294967295 (got \"%1\")");
    QTest::newRow("seed -1") << "--seed -1" << seed.arg("-1");
    QTest::newRow("seed abc") << "--seed abc" << seed.arg("abc");
    QTest::newRow("seed 2^32") << "--seed 4294967296" << seed.arg("4294967296");
    const QString keys = QStringLiteral("vorant: --keys: ");
    QTest::newRow("keys not a number") << "--keys \"3 x 5\""
        << keys + QString::fromUtf8("\"x\" — не целое число; ключи — целые числа от -99 до 99.");
    QTest::newRow("keys out of range") << "--keys 100" << keys + ParseKeys("100", 1, 16).message;
    QTest::newRow("keys 17") << "--keys \"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\""
        << keys + QString::fromUtf8("Слишком много ключей: 17; в куче не больше 16 узлов.");
    QTest::newRow("keys none") << "--keys \" , \"" << keys + ParseKeys(" , ", 1, 16).message;
    QTest::newRow("unknown option") << "--colour red" << "vorant: unknown option --colour (see vorant --help)";
    QTest::newRow("unknown short") << "-x" << "vorant: unknown option -x (see vorant --help)";
    QTest::newRow("positional") << "heap.txt" << "vorant: unexpected argument \"heap.txt\" (see vorant --help)";
    QTest::newRow("lang fr") << "--lang fr" << "vorant: --lang must be ru or en (got \"fr\")";
    QTest::newRow("operation alone") << "--operation insert" << "vorant: --operation only goes with --export DIR";
    QTest::newRow("format alone") << "--format svg" << "vorant: --format only goes with --export DIR";
    QTest::newRow("force alone") << "--force" << "vorant: --force only goes with --export DIR";
    QTest::newRow("export without operation") << "--export d"
        << "vorant: --export needs --operation find-min, delete-min, insert or union";
    QTest::newRow("export empty dir") << "--export= --operation insert" << "vorant: --export needs a directory";
    QTest::newRow("bad operation") << "--export d --operation merge"
        << "vorant: --operation must be find-min, delete-min, insert or union (got \"merge\")";
    const QString format = QStringLiteral("vorant: --format must be png, svg or png,svg (got \"%1\")");
    QTest::newRow("format gif") << "--export d --operation union --format gif" << format.arg("gif");
    QTest::newRow("format empty item") << "--export d --operation union --format png," << format.arg("png,");
    const QString scale = QStringLiteral("vorant: --scale must be a number from 0.5 to 4 (got \"%1\")");
    QTest::newRow("scale small") << "--export d --operation union --scale 0.4" << scale.arg("0.4");
    QTest::newRow("scale large") << "--export d --operation union --scale 4.01" << scale.arg("4.01");
    QTest::newRow("scale text") << "--export d --operation union --scale big" << scale.arg("big");
    QTest::newRow("scale nan") << "--export d --operation union --scale nan" << scale.arg("nan");
}

void TestCommandLine::mistakes()
{
    QFETCH(QString, line);
    QFETCH(QString, message);
    const CommandLine result = ParseCommandLine(Args(line));
    QCOMPARE(int(result.status), int(CommandLine::Status::Error));
    QCOMPARE(result.text, message);
    QCOMPARE(result.ExitCode(), 2);
}

void TestCommandLine::helpAndVersion()
{
    const CommandLine version = ParseCommandLine(Args("--version"));
    QCOMPARE(int(version.status), int(CommandLine::Status::Exit));
    QCOMPARE(version.text, QStringLiteral("vorant " VORANT_VERSION "\n"));
    QCOMPARE(VersionText(), QStringLiteral("vorant " VORANT_VERSION));

    // Help wins over a mistake in the values next to it.
    for (const char* line : {"--help", "-h", "--count 99 --help"}) {
        const CommandLine help = ParseCommandLine(Args(line));
        QCOMPARE(int(help.status), int(CommandLine::Status::Exit));
        QCOMPARE(help.ExitCode(), 0);
        QVERIFY2(help.text.startsWith("Usage: vorant [options]\n"), qPrintable(help.text));
        for (const char* option : {"--help", "--version", "--seed <N>", "--keys", "--count <N>",
                                   "--lang <LANG>", "--export <DIR>", "--operation <OP>",
                                   "--format <LIST>", "--scale <F>", "--force"})
            QVERIFY2(help.text.contains(QLatin1String(option)), option);
    }
}

void TestCommandLine::toolkitArguments()
{
    const CommandLine platform = ParseCommandLine(Args("-platform offscreen --count 3 -reverse -style=fusion"));
    QCOMPARE(platform.text, QString());
    QVERIFY(platform.platformArgument);
    QCOMPARE(platform.options.count, 3);

    const CommandLine style = ParseCommandLine(Args("--style fusion --seed 1"));
    QCOMPARE(int(style.status), int(CommandLine::Status::Run));
    QVERIFY(!style.platformArgument);
    QCOMPARE(style.options.seed, std::optional<unsigned>(1));
}

// --seed and --count decide the first heap: the keys the random source gives
// for that seed, as many as asked for.
void TestCommandLine::launchOptionsReachTheWindow()
{
    LaunchOptions options;
    options.seed = 4711;
    options.count = 5;
    SetLaunch(options);
    CVisualVorant expected;
    CVisualVorant::Seed(4711);
    expected.ReplaceList(expected.m_head, expected.RandomHeap(5));

    MainWindow window;
    SetLaunch(LaunchOptions());
    QCOMPARE(window.Edit(Res::IDC_COUNT)->text(), QStringLiteral("5"));
    QCOMPARE(CountNodes(window.Heap().m_head), 5);
    QCOMPARE(AllKeys(window.Heap().m_head), AllKeys(expected.m_head));
}

void TestCommandLine::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display"); // "" removes every display variable
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");     // the start of stdout
    QTest::addColumn<QString>("err");     // all of stderr

    QTest::newRow("version") << QStringList{"--version"} << "" << 0 << "vorant " VORANT_VERSION "\n" << "";
    QTest::newRow("help") << QStringList{"--help"} << "" << 0 << "Usage: vorant [options]\n" << "";
    QTest::newRow("bad option") << QStringList{"--count", "0"} << "" << 2 << ""
        << "vorant: --count must be a whole number from 1 to 16 (got \"0\")\n";
    QTest::newRow("bad keys, before any window") << QStringList{"--keys", "7 y"} << "" << 2 << ""
        << QString::fromUtf8("vorant: --keys: \"y\" — не целое число; ключи — целые числа от -99 до 99.\n");
    QTest::newRow("no display") << QStringList{} << "" << 1 << ""
        << QString(kNoDisplayMessage) + '\n';
    QTest::newRow("unreachable display") << QStringList{} << ":4097" << 1 << ""
        << QString(kNoDisplayMessage) + '\n';
}

void TestCommandLine::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORANT_BINARY), arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
    QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
    QCOMPARE(process.exitCode(), exitCode);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
