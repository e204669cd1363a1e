#pragma once

#include "framework/Dialog.h"

// Refuses an insertion into a heap that already holds 16 nodes, the largest
// heap the picture can show: an icon, one sentence and OK.
class CMistake : public CDialog {
    Q_OBJECT
public:
    explicit CMistake(QWidget* parent = nullptr);
    ~CMistake() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
