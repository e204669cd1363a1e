/*
 * Binds the dialog to the resource IDD_DELMIS and leaves data exchange to CDialog.
 */
#include "DelMis.h"

#include "res/Resources.h"

CDelMis::CDelMis(QWidget* parent) : CDialog(Res::IDD_DELMIS, parent) {}

CDelMis::~CDelMis() = default;

void CDelMis::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
