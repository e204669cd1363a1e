// The built program started with a settings file it must not open (a FIFO,
// a folder, a device, directly or through a symbolic link) or with a scale
// factor the window cannot use: it reaches its window, says so in exactly
// one line on stderr, and leaves the file as it was.
//
// The program runs with WindowProbe preloaded, which reports the window
// once it is on the screen and closes it (the program then ends normally,
// saving what it saves on closing).
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// What stands at `path` itself (a symbolic link is not followed).
QString Kind(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QStringLiteral("none");
    switch (info.st_mode & S_IFMT) {
    case S_IFIFO: return QStringLiteral("fifo");
    case S_IFDIR: return QStringLiteral("folder");
    case S_IFLNK: return QStringLiteral("link");
    case S_IFREG: return QStringLiteral("file %1 bytes").arg(info.st_size);
    default: return QStringLiteral("other");
    }
}

// Every entry under `root`, with its kind.
QStringList Tree(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries << QDir(root).relativeFilePath(path) + u' ' + Kind(path);
    }
    entries.sort();
    return entries;
}

bool MakeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TestSettingsGuard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void start_data();
    void start();

private:
    QTemporaryFile m_screen; // the offscreen platform's one screen, 1600 x 1000
};

void TestSettingsGuard::initTestCase()
{
    QVERIFY(m_screen.open());
    m_screen.write(R"({"windowFrameMargins": false,
        "screens": [{"name": "screen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    m_screen.close();
}

void TestSettingsGuard::start_data()
{
    // What stands in the settings folder (XDG_CONFIG_HOME): "" nothing,
    // "fifo", "link to fifo", "folder", "device" (a link to /dev/zero),
    // "organisation fifo" (vorant.conf beside the folder vorant), "link to
    // file" (a link to a regular file, which is read as usual).
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("scale");       // NAME=VALUE of a scale variable, or ""
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("err");         // all of stderr; %1 the settings file named
    QTest::addColumn<double>("ratio");        // the screen's device pixel ratio in the window

    const QStringList en{QStringLiteral("--lang"), QStringLiteral("en")};
    const QString inTheWay = QStringLiteral(
        "vorant: \"%1\" is not a regular file: the settings are neither read nor saved, the window "
        "opens with the defaults\n");
    QTest::newRow("FIFO") << "fifo" << "" << en << inTheWay << 1.0;
    QTest::newRow("FIFO, Russian") << "fifo" << "" << QStringList()
        << QString::fromUtf8("vorant: «%1» — не обычный файл: настройки не читаются и не "
                             "сохраняются, окно открыто с настройками по умолчанию\n") << 1.0;
    QTest::newRow("link to a FIFO") << "link to fifo" << "" << en << inTheWay << 1.0;
    QTest::newRow("folder") << "folder" << "" << en << inTheWay << 1.0;
    QTest::newRow("device") << "device" << "" << en << inTheWay << 1.0;
    QTest::newRow("organisation's file a FIFO") << "organisation fifo" << "" << en << inTheWay << 1.0;
    QTest::newRow("link to a regular file") << "link to file" << "" << en << "" << 1.0;

    const QString bad = QStringLiteral("vorant: %1 is not a positive number: the scale stays 1\n");
    for (const char* value : {"0", "-1", "nan", "inf", "-inf", "1e999", "two", "1,5"})
        QTest::addRow("QT_SCALE_FACTOR=%s", value)
            << "" << QStringLiteral("QT_SCALE_FACTOR=%1").arg(value) << en
            << bad.arg(QStringLiteral("QT_SCALE_FACTOR=\"%1\"").arg(value)) << 1.0;
    for (const char* value : {"0", "screen=-1", "2;nan"})
        QTest::addRow("QT_SCREEN_SCALE_FACTORS=%s", value)
            << "" << QStringLiteral("QT_SCREEN_SCALE_FACTORS=%1").arg(value) << en
            << bad.arg(QStringLiteral("QT_SCREEN_SCALE_FACTORS=\"%1\"").arg(value)) << 1.0;
    const QString tooLarge =
        QStringLiteral("vorant: %1: the window does not fit the screen, the scale stays 1\n");
    QTest::newRow("QT_SCALE_FACTOR too large") << "" << "QT_SCALE_FACTOR=20" << en
        << tooLarge.arg("QT_SCALE_FACTOR=\"20\"") << 1.0;
    QTest::newRow("QT_SCREEN_SCALE_FACTORS too large") << "" << "QT_SCREEN_SCALE_FACTORS=screen=12" << en
        << tooLarge.arg("QT_SCREEN_SCALE_FACTORS=\"screen=12\"") << 1.0;
    // Both at once: each said once, also by the run started again at scale 1.
    QTest::newRow("FIFO and too large") << "fifo" << "QT_SCALE_FACTOR=20" << en
        << inTheWay + tooLarge.arg("QT_SCALE_FACTOR=\"20\"") << 1.0;
    // Large, but the window fits at a smaller zoom of its own (a dialog font
    // of one logical pixel is ten of the screen's).
    QTest::newRow("large factor, the window made smaller") << "" << "QT_SCALE_FACTOR=10" << en << "" << 10.0;
    QTest::newRow("usable factor") << "" << "QT_SCALE_FACTOR=1.25" << en << "" << 1.25;
    QTest::newRow("usable screen factor") << "" << "QT_SCREEN_SCALE_FACTORS=screen=1.5;" << en << ""
                                          << 1.5;
}

void TestSettingsGuard::start()
{
    QFETCH(QString, settings);
    QFETCH(QString, scale);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);
    QFETCH(double, ratio);

    QTemporaryDir config;
    QTemporaryDir runtime; // the toolkit's runtime folder: 0700, so that it keeps quiet
    QVERIFY(config.isValid() && runtime.isValid());
    QVERIFY(QDir(config.path()).mkdir(QStringLiteral("vorant")));
    const QString own = config.filePath(QStringLiteral("vorant/vorant.conf"));
    QString named = own;
    if (settings == QLatin1String("fifo")) {
        QVERIFY(MakeFifo(own));
    } else if (settings == QLatin1String("link to fifo")) {
        QVERIFY(MakeFifo(config.filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QFile::link(config.filePath(QStringLiteral("elsewhere")), own));
    } else if (settings == QLatin1String("folder")) {
        QVERIFY(QDir(config.path()).mkdir(QStringLiteral("vorant/vorant.conf")));
    } else if (settings == QLatin1String("device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), own));
    } else if (settings == QLatin1String("organisation fifo")) {
        named = config.filePath(QStringLiteral("vorant.conf"));
        QVERIFY(MakeFifo(named));
    } else if (settings == QLatin1String("link to file")) {
        QFile file(config.filePath(QStringLiteral("kept.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[window]\nzoom=1\n");
        file.close();
        QVERIFY(QFile::link(file.fileName(), own));
    }
    const QStringList before = Tree(config.path());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                             "QT_SCREEN_SCALE_FACTORS", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(name);
    environment.insert("LANG", "C.UTF-8");
    environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + m_screen.fileName());
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("LD_PRELOAD", QStringLiteral(WINDOW_PROBE));
    // A sanitized program checks that its runtime comes first; the probe does.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") +
                                           QStringLiteral(":verify_asan_link_order=0"));
    if (!scale.isEmpty())
        environment.insert(scale.section(u'=', 0, 0), scale.section(u'=', 1));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VORANT_BINARY), arguments);
    QVERIFY(process.waitForStarted());
    // A start blocked in reading the settings never gets here; the process
    // is killed with `process`.
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 30000);
    const QString report = QString::fromLocal8Bit(process.readAllStandardOutput());
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err.arg(named));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    static const QRegularExpression line(
        QStringLiteral("^window (\\d+)x(\\d+) ratio ([0-9.]+) screen (\\d+)x(\\d+)\\n$"));
    const QRegularExpressionMatch match = line.match(report);
    QVERIFY2(match.hasMatch(), qPrintable(QStringLiteral("no window: ") + report));
    QCOMPARE(match.captured(3).toDouble(), ratio);
    QVERIFY2(match.captured(1).toInt() <= match.captured(4).toInt() &&
                 match.captured(2).toInt() <= match.captured(5).toInt(),
             qPrintable(report));

    // Nothing written over what was there, nothing added beside it.
    QCOMPARE(Tree(config.path()), before);
}

QTEST_GUILESS_MAIN(TestSettingsGuard)
#include "tst_settingsguard.moc"
