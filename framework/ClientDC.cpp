#include "ClientDC.h"

#include "Dialog.h"

CClientDC::CClientDC(CDialog* dialog)
    : CDC(dialog->ClientSurface(), dialog->ClientSurfaceOrigin(), [dialog](const QRect& rect) { dialog->SurfaceChanged(rect); })
{
}
