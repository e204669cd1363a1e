/*
 * Binds the dialog to the resource IDD_ABOUTBOX and leaves data exchange to CDialog.
 */
#include "About.h"

#include "res/Resources.h"

CAbout::CAbout(QWidget* parent) : CDialog(Res::IDD_ABOUTBOX, parent) {}

CAbout::~CAbout() = default;

void CAbout::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
