#pragma once

#include "framework/App.h"

// The application: runs the main window modally and ends when it closes.
class CVorantApp : public CWinApp {
public:
    CVorantApp();
    ~CVorantApp() override;

    bool InitInstance() override;
};
