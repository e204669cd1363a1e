#include "Vorant.h"

#include "CommandLine.h"
#include "DisplayGuard.h"
#include "ExportWriter.h"
#include "LessonExport.h"
#include "StartGuard.h"
#include "StepExport.h"
#include "VorantDlg.h"
#include "ZoomController.h"

#include "res/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <vector>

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
    StartGuard::RestartAtScaleOneIfTooLarge(dlg.Zoom());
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

// One line on stderr, whatever names or values the user typed into it.
void PrintLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", Printable(line).toLocal8Bit().constData());
}

// The help or version text on stdout; false when it did not all get there
// (stdout closed, a full disk): the buffer is flushed here to find out.
bool PrintOut(const QString& text)
{
    const bool written = std::fputs(text.toLocal8Bit().constData(), stdout) >= 0;
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

// --export: the pictures are drawn off-screen on the toolkit's offscreen
// platform, whatever display -platform or QT_QPA_PLATFORM names, so no
// display is needed and no window shows.
int ExportWithoutWindow(const QStringList& arguments, char** argv)
{
    std::vector<char*> kept;
    for (int i : ArgumentsForExport(arguments))
        kept.push_back(argv[i]);
    kept.push_back(nullptr);
    int keptCount = int(kept.size()) - 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    QGuiApplication app(keptCount, kept.data());
    SetUpLanguage(Launch().lang);
    // Ctrl+C, SIGTERM and SIGHUP take back what the export has written.
    ExportWriter::UndoOnSignals();
    const ExportOutcome outcome =
        Launch().exportJob->lesson ? RunLessonExport(Launch()) : RunExport(Launch());
    if (!outcome.message.isEmpty())
        PrintLine(outcome.message);
    return outcome.exitCode;
}

// The platform the toolkit will try: the last -platform argument, else
// QT_QPA_PLATFORM, else the toolkit's default.
QString PlatformName(const QStringList& arguments)
{
    QString name = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if ((argument == QLatin1String("-platform") || argument == QLatin1String("--platform")) &&
            i + 1 < arguments.size())
            name = arguments[++i];
        else if (argument.startsWith(QLatin1String("-platform=")) ||
                 argument.startsWith(QLatin1String("--platform=")))
            name = argument.section(u'=', 1);
    }
    return name.isEmpty() ? QStringLiteral("xcb") : name;
}

std::string Line(const QString& text)
{
    return (QStringLiteral("vorant: ") + Printable(text)).toLocal8Bit().toStdString();
}

} // namespace

// The command line is read before the toolkit starts, so --help, --version
// and mistakes in the options need no display; its messages are in the
// language --lang or the system asks for.
int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine commandLine = ParseCommandLine(arguments);
    switch (commandLine.status) {
    case CommandLine::Status::Exit:
        if (!PrintOut(commandLine.text)) {
            PrintLine(commandLine.writeFailure);
            return 1;
        }
        return commandLine.ExitCode();
    case CommandLine::Status::Error:
        if (commandLine.keysMistake) {
            // ParseKeys speaks through the application's catalogue.
            QCoreApplication app(argc, argv);
            InstallTranslations(CommandLineLanguage());
            PrintLine(ParseCommandLine(arguments).text);
        } else {
            PrintLine(commandLine.text);
        }
        return commandLine.ExitCode();
    case CommandLine::Status::Run:
        break;
    }
    SetLaunch(commandLine.options);
    if (commandLine.options.exportJob)
        return ExportWithoutWindow(arguments, argv);

    if (NoDisplayToOpen(commandLine.platformArgument)) {
        PrintLine(QStringLiteral("vorant: ") + CommandLineText(kNoDisplayMessage));
        return 1;
    }
    // Settings and data live under ~/.config/vorant/vorant.conf and the like.
    QCoreApplication::setOrganizationName(QStringLiteral("vorant"));
    QCoreApplication::setApplicationName(QStringLiteral("vorant"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VORANT_VERSION));
    // The toolkit reads the scale factors when the application object is
    // created, and the window's first QSettings would block on a FIFO.
    StartGuard::GuardScaleFactors(argc, argv);
    StartGuard::GuardSettingsFiles();
    GuardDisplayConnection(Line(CommandLineText(kNoDisplayMessage)),
                           Line(CommandLineText(kNoPlatformMessage).arg(PlatformName(arguments))));
    return theApp.Run(argc, argv);
}
