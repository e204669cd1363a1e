#pragma once

#include "framework/Dialog.h"
#include "heap/OperationRun.h"
#include "heap/VisualVorant.h"

#include <QIcon>

class QComboBox;
class QPushButton;
class ZoomController;

// The main window: one random heap, the operation list, the step controls and
// the picture frame. It owns the heap engine for its whole life.
//
// States: idle (no operation), manual (an operation stepped by ">>") and
// automatic (stepped by timer 1 every m_delay ms). The four animation controls
// always show which state the window is in.
class CVorantDlg : public CDialog {
    Q_OBJECT
public:
    explicit CVorantDlg(QWidget* parent = nullptr);
    ~CVorantDlg() override;

    // The window's zoom: keys, full screen, the zoom it starts with.
    ZoomController& Zoom() const { return *m_zoom; }

    static constexpr int kAutoTimer = 1;

    // Window data, bound to the controls by the data exchange.
    CVisualVorant m_heap;
    bool m_auto = false;
    int m_operation = int(Operation::FindMin); // the operation list's selection
    CRect m_frame;
    CSize m_frameSize;
    QPushButton* m_autoButton = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stepButton = nullptr;
    QComboBox* m_operationCombo = nullptr;
    int m_delay = 500;
    int m_count = 10;
    QIcon m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(int id) override;
    void OnSysCommand(unsigned id, long param) override;

    void OnSelchangeOperation();
    void OnRandom();
    void OnStart();
    void OnStep();
    void OnAuto();
    void OnKillfocusDelay();
    void OnAboutButton();
    void OnHelpButton();

private:
    void SetIdleState();
    void SetRunningState();
    void RefuseStart(CDialog& warning);
    // One step of the selected operation; true when it finished the operation.
    bool StepOperation(CDC& dc);
    // Starts timer 1 with the delay last committed within range.
    void StartTimer();

    // Every operation runs through this protocol on m_heap.
    OperationRun m_run{m_heap};
    // The period timer 1 last ran with: a rejected delay never reaches the timer.
    int m_timerPeriod = 500;
    ZoomController* m_zoom = nullptr; // a child of the window
};

// The About window as the window menu opens it.
class CAboutDlg : public CDialog {
    Q_OBJECT
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
