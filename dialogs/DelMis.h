#pragma once

#include "framework/Dialog.h"

// Refuses a delete-minimum on an empty heap: an icon, one sentence and OK.
class CDelMis : public CDialog {
    Q_OBJECT
public:
    explicit CDelMis(QWidget* parent = nullptr);
    ~CDelMis() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
