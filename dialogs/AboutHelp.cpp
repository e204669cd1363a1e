/*
 * Binds the dialog to the resource IDD_ABOUTHELP and connects its button to a handler that runs
 * CAbout modally.
 */
#include "AboutHelp.h"

#include "About.h"

#include "res/Resources.h"

CAboutHelp::CAboutHelp(QWidget* parent) : CDialog(Res::IDD_ABOUTHELP, parent)
{
    OnClicked(Res::IDC_HELP_BUTTON, [this] { OnAboutButton(); });
}

CAboutHelp::~CAboutHelp() = default;

void CAboutHelp::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

void CAboutHelp::OnAboutButton()
{
    CAbout dlg;
    dlg.DoModal();
}
