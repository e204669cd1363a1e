#include "Vorant.h"

#include "VorantDlg.h"

#include "res/Translations.h"

CVorantApp theApp;

CVorantApp::CVorantApp() = default;

CVorantApp::~CVorantApp() = default;

bool CVorantApp::InitInstance()
{
    // The interface language; an empty request takes the system's.
    SetUpLanguage(QString());
    CVorantDlg dlg;
    SetMainWindow(&dlg);
    dlg.DoModal();
    SetMainWindow(nullptr);
    // No message loop of its own: closing the main window ends the application.
    return false;
}

int main(int argc, char** argv)
{
    return theApp.Run(argc, argv);
}
