#pragma once

#include "framework/Dialog.h"

// The About window: the application's icon, name and version, and OK.
class CAbout : public CDialog {
    Q_OBJECT
public:
    explicit CAbout(QWidget* parent = nullptr);
    ~CAbout() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
