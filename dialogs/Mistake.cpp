/*
 * Builds the dialog from its template and exchanges no data of its own.
 */
#include "Mistake.h"

#include "res/Resources.h"

CMistake::CMistake(QWidget* parent) : CDialog(Res::IDD_MISTAKE, parent) {}

CMistake::~CMistake() = default;

void CMistake::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
