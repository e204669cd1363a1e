#include "Vorant.h"

#include "VorantDlg.h"
#include "ZoomController.h"

CVorantApp theApp;

CVorantApp::CVorantApp() = default;

CVorantApp::~CVorantApp() = default;

bool CVorantApp::InitInstance()
{
    CVorantDlg dlg;
    SetMainWindow(&dlg);
    dlg.Zoom().ApplyStartZoom();
    dlg.DoModal();
    SetMainWindow(nullptr);
    // No message loop of its own: closing the main window ends the application.
    return false;
}

int main(int argc, char** argv)
{
    return theApp.Run(argc, argv);
}
