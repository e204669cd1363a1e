#include "Vorant.h"

#include "CommandLine.h"
#include "DisplayGuard.h"
#include "StepExport.h"
#include "VorantDlg.h"
#include "ZoomController.h"

#include "res/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

CVorantApp theApp;

CVorantApp::CVorantApp() = default;

CVorantApp::~CVorantApp() = default;

bool CVorantApp::InitInstance()
{
    ReleaseDisplayGuard(); // the application object exists: the display is open

    // The interface language: --lang, else the system's.
    SetUpLanguage(Launch().lang);

    CVorantDlg dlg;
    SetMainWindow(&dlg);
    dlg.Zoom().ApplyStartZoom();
    dlg.DoModal();
    SetMainWindow(nullptr);
    // No message loop of its own: closing the main window ends the application.
    return false;
}

namespace {

// The toolkit's own notes (a missing runtime directory, say) stay out of
// stderr, which carries the export's one line.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// --export: the pictures are drawn off-screen on the toolkit's offscreen
// platform, so no display is needed and no window shows.
int ExportWithoutWindow(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    QGuiApplication app(argc, argv);
    SetUpLanguage(Launch().lang);
    const ExportOutcome outcome = RunExport(Launch());
    if (!outcome.message.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(outcome.message));
    return outcome.exitCode;
}

} // namespace

// The command line is read before the toolkit starts, so --help, --version
// and mistakes in the options need no display.
int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.status) {
    case CommandLine::Status::Exit:
        std::fputs(qPrintable(commandLine.text), stdout);
        return commandLine.ExitCode();
    case CommandLine::Status::Error:
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.text));
        return commandLine.ExitCode();
    case CommandLine::Status::Run:
        break;
    }
    SetLaunch(commandLine.options);
    if (commandLine.options.exportJob)
        return ExportWithoutWindow(argc, argv);

    if (NoDisplayToOpen(commandLine.platformArgument)) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 1;
    }
    // Settings and data live under ~/.config/vorant/vorant.conf and the like.
    QCoreApplication::setOrganizationName(QStringLiteral("vorant"));
    QCoreApplication::setApplicationName(QStringLiteral("vorant"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORANT_VERSION));
    GuardDisplayConnection();
    return theApp.Run(argc, argv);
}
