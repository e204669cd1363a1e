#include "StartGuard.h"

#include "CommandLine.h"
#include "ZoomController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace StartGuard {
namespace {

// Set by a run that restarts itself, which has printed its notes already:
// the run it starts keeps quiet about the same things.
const char* const kNotedVariable = "VORANT_START_NOTED";

const char* const kScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};

// The settings' stand-in folder for a run whose settings file is in the way.
std::unique_ptr<QTemporaryDir> g_standIn;

std::vector<std::string> g_arguments;
QString g_settingsInTheWay;

// Points the user's scope of the settings at a new empty folder.
void StandIn()
{
    g_standIn = std::make_unique<QTemporaryDir>();
    // Without a temporary folder: below the file in the way, where nothing
    // can be read or written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       g_standIn->isValid() ? g_standIn->path() : g_settingsInTheWay + "/-");
}

bool Noted()
{
    return qEnvironmentVariableIsSet(kNotedVariable);
}

void Print(const QString& line)
{
    if (!Noted())
        std::fprintf(stderr, "vorant: %s\n", line.toLocal8Bit().constData());
}

// A factor as the toolkit reads one: a number in the C locale.
bool PositiveFinite(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0;
}

// QT_SCREEN_SCALE_FACTORS: entries separated by ';', each a factor or
// NAME=factor; an empty entry (a trailing ';') names no screen.
bool UsableScreenFactors(const QString& text)
{
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        const QString factor = entry.contains(u'=') ? entry.section(u'=', -1) : entry;
        if (!PositiveFinite(factor))
            return false;
    }
    return true;
}

} // namespace

void GuardSettingsFiles()
{
    // QSettings' own user path on this system (QStandardPaths honours
    // XDG_CONFIG_HOME); asking a QSettings object for its fileName() would
    // read the file first.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    for (const QString& path : {folder + u'/' + organisation + u'/' + application + ".conf",
                                folder + u'/' + organisation + ".conf"}) {
        const QFileInfo file(path); // stat(), through a symbolic link
        if (!file.exists() || file.isFile())
            continue;
        g_settingsInTheWay = path;
        StandIn();
        Print(CommandLineText(kSettingsInTheWayMessage).arg(QDir::toNativeSeparators(path)));
        break;
    }
    // The notes of a restarted run are printed: from here on it is a run like any other.
    qunsetenv(kNotedVariable);
}

void GuardScaleFactors(int argc, char** argv)
{
    g_arguments.assign(argv, argv + argc);
    for (const char* name : kScaleVariables) {
        if (qEnvironmentVariableIsEmpty(name))
            continue;
        const QString value = qEnvironmentVariable(name);
        const bool usable = name == kScaleVariables[0] ? PositiveFinite(value)
                                                       : UsableScreenFactors(value);
        if (usable)
            continue;
        Print(CommandLineText(kBadScaleMessage).arg(QLatin1String(name), value));
        qunsetenv(name);
    }
}

void RestartAtScaleOneIfTooLarge(const ZoomController& zoom)
{
    QStringList named;
    for (const char* name : kScaleVariables)
        if (!qEnvironmentVariableIsEmpty(name))
            named << QLatin1String(name);
    if (named.isEmpty() || zoom.FitsScreen())
        return;
    for (const QString& name : named)
        Print(CommandLineText(kScaleTooLargeMessage).arg(name, qEnvironmentVariable(qPrintable(name))));
    for (const QString& name : named)
        qunsetenv(qPrintable(name));
    qputenv(kNotedVariable, "1");
    g_standIn.reset(); // exec runs no destructor that would remove it
    std::vector<char*> arguments;
    for (std::string& argument : g_arguments)
        arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    std::fflush(nullptr);
    ::execv("/proc/self/exe", arguments.data());
    // No restart: this run goes on at the factor it has.
    qunsetenv(kNotedVariable);
    if (!g_settingsInTheWay.isEmpty())
        StandIn();
}

} // namespace StartGuard
