#pragma once

#include "framework/Dialog.h"

// The Help window: what each operation does, with two illustrations. Its own
// "О программе" button opens the About window on top of it.
class CAboutHelp : public CDialog {
    Q_OBJECT
public:
    explicit CAboutHelp(QWidget* parent = nullptr);
    ~CAboutHelp() override;

    void OnAboutButton();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
