#include "DisplayGuard.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <unistd.h>

namespace {

QtMessageHandler g_previous = nullptr;
bool g_connectionFailed = false;
// The lines, ready before any message comes (the handler only prints them).
std::string g_noDisplay;
std::string g_noPlatform;

bool IsConnectionFailure(const QString& message)
{
    return message.contains(QLatin1String("could not connect to display"))   // xcb
        || message.contains(QLatin1String("Failed to create wl_display"));   // wayland
}

void GuardHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (IsConnectionFailure(message)) {
        g_connectionFailed = true;
        return;
    }
    if (type == QtFatalMsg) {
        const std::string& line = g_connectionFailed ? g_noDisplay : g_noPlatform;
        std::fprintf(stderr, "%s\n", line.c_str());
        std::fflush(stderr);
        _exit(1);
    }
    // The platform plugin's own account of a failure ("could not find the Qt
    // platform plugin", "could not load ... even though it was found").
    if (context.category && QByteArrayView(context.category).startsWith("qt.qpa"))
        return;
    if (g_previous)
        g_previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool EnvironmentSet(const char* name)
{
    return !qEnvironmentVariableIsEmpty(name);
}

} // namespace

bool NoDisplayToOpen(bool platformArgument)
{
#if defined(Q_OS_LINUX)
    return !platformArgument && !EnvironmentSet("QT_QPA_PLATFORM") && !EnvironmentSet("DISPLAY")
        && !EnvironmentSet("WAYLAND_DISPLAY");
#else
    Q_UNUSED(platformArgument);
    return false;
#endif
}

void GuardDisplayConnection(std::string noDisplay, std::string noPlatform)
{
    g_noDisplay = std::move(noDisplay);
    g_noPlatform = std::move(noPlatform);
    g_connectionFailed = false;
    g_previous = qInstallMessageHandler(GuardHandler);
}

void ReleaseDisplayGuard()
{
    qInstallMessageHandler(g_previous);
    g_previous = nullptr;
}
