#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the application object offers the rest of the program.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Creates the toolkit's application object (with the Fusion style, so the
    // controls look and measure the same on every desktop) and runs
    // InitInstance; when that returns true, runs the event loop until the last
    // window closes. Returns the process exit code.
    int Run(int argc, char** argv);

    virtual bool InitInstance() { return false; }

    // The executable's file name without its extension; the caption of the
    // framework's message boxes.
    QString AppTitle() const;

    // Not owned; forgotten when the window is destroyed.
    QWidget* MainWindow() const { return m_pMainWnd; }
    void SetMainWindow(QWidget* window) { m_pMainWnd = window; }

    QIcon LoadIcon(int id) const;

private:
    QPointer<QWidget> m_pMainWnd;
};

CWinApp* AfxGetApp(); // the first CWinApp constructed, null when there is none
QString AfxAppTitle(); // works without a CWinApp too (tests): the executable's name

// The owner of a window that names none: the active modal window, else the
// active window, else the application's main window (null when none).
QWidget* AfxDefaultOwner();

// Places `window` (already at its final size) centred over `owner`, kept on
// the owner's screen as far as it fits, its top left corner always on it.
void AfxCenterWindow(QWidget* window, QWidget* owner);

// A modal message box with the warning icon and an OK button, captioned with
// the application's title, owned by `owner` (default: AfxDefaultOwner()) and
// centred over it. Returns 1 (OK) when it closes.
// Its text is the caller's and its button reads "OK" whatever the interface
// language, as the platform's own box does.
int AfxMessageBox(const QString& text, QWidget* owner = nullptr);
// The same box for a message of the application's own features: captioned
// with `caption`, else the owner's window title, its button in the interface
// language.
void AfxFeatureMessageBox(const QString& text, QWidget* owner, const QString& caption = {});
