#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// What the application object offers the rest of the program.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Creates the toolkit's application object and runs InitInstance; returns the
    // process exit code.
    int Run(int argc, char** argv);

    virtual bool InitInstance() { return false; }

    // The executable's file name without its extension; the caption of the
    // framework's message boxes.
    QString AppTitle() const;

    QWidget* MainWindow() const { return m_pMainWnd; }
    void SetMainWindow(QWidget* window) { m_pMainWnd = window; }

    QIcon LoadIcon(int id) const;

private:
    QWidget* m_pMainWnd = nullptr;
};

CWinApp* AfxGetApp();
QString AfxAppTitle(); // works without a CWinApp too (tests): the executable's name

// A modal message box with the warning icon and an OK button, captioned with
// the application's title, owned by the active window.
void AfxMessageBox(const QString& text);
