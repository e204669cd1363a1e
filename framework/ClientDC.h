#pragma once

#include "Dc.h"

class CDialog;

// A drawing surface for a dialog's whole client area, taken by a handler and
// released (destroyed) before the handler returns. What it receives shows in
// the dialog's black frame and stays there until the next drawing.
class CClientDC : public CDC {
public:
    explicit CClientDC(CDialog* dialog);
};
