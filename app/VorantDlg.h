#pragma once

#include "framework/Dialog.h"
#include "app/StepObserver.h"
#include "heap/OperationRun.h"
#include "heap/VisualVorant.h"

#include <QIcon>
#include <memory>
#include <vector>

class AlgorithmPanel;
class LargePicture;
class NodeActions;
class OwnHeap;
class PictureActions;
class PracticeMode;
class QComboBox;
class StepNarration;
class StepObserver;
class Transitions;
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
    // The smooth transitions (window menu, Ctrl+T); from Create on.
    // The smooth transitions, built when first asked for.
    Transitions* SmoothTransitions();

    // The window menu's picture commands (copy, save, save every step).
    PictureActions& Pictures() { return *m_pictures; }
    // The large picture (window menu); from Create on.
    LargePicture* Large() const { return m_large.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(int id) override;
    void OnSysCommand(unsigned id, long param) override;
    // A right click on a node while no operation runs opens the node's menu;
    // anywhere else the window menu, as always.
    void contextMenuEvent(QContextMenuEvent* event) override;

    void OnSelchangeOperation();
    void OnRandom();
    void OnStart();
    void OnStep();
    void OnAuto();
    void OnKillfocusDelay();
    void OnAboutButton();
    void OnHelpButton();

    // The strip and the window menu: the way back through an operation.
    void OnStepBack();
    void OnStepForward();
    void OnBackToStart();
    void OnStepLog();

    // Tells the window's features of an event, in the order this function
    // fixes (the large picture, the log, the practice mode, the transitions,
    // the algorithm window, then observers added for a test), and writes the
    // strip once.
    void Follow(StepNews news);
    // An observer told after the window's own features (tests).
    void AddObserver(StepObserver* observer) { m_observers.push_back(observer); }
    // True while the practice mode makes the next step wait.
    bool StepHeld() const;
    // The layout of the picture the frame shows: the current frame of the
    // operation, or, after a repaint or a new heap, both lists at the wide
    // gap as the window's repaint draws them. The one place that decides it.
    PictureLayout Shown() const;
    // The practice mode, built when first switched on.
    PracticeMode& Practice();

private:
    // Tests reach the window's state through their fixture, nothing else does.
    friend struct MainWindow;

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

    void SetIdleState();
    void SetRunningState();
    void RefuseStart(CDialog& warning);
    // One step of the selected operation; true when it finished the operation.
    bool StepOperation(CDC& dc);
    // Starts timer 1 with the delay last committed within range.
    void StartTimer();
    // After a step (and, when it finished the operation, the window's end of
    // operation): tells the observers and updates what depends on the heap.
    void AfterStep(bool finished);
    // The frame's description of the heap, for assistive technology.
    void UpdateDescription();
    // Takes the current operation back to its frame `step` (stopping Auto
    // first) and lets it run on from there.
    void GoBackTo(int step);
    // Enables "<<" and the menu's navigation items for the current state.
    void UpdateNavigation();
    PictureTarget Frame(CDC& dc) { return {dc, m_frame, m_frameSize}; }
    // Ends an operation under way as Random does: the timer stopped, its list
    // work finished undrawn, no way back into it.
    void AbandonOperation();
    // Starts decrease-key or delete (never in the operation list) on the node
    // input.nodeId, as Ok starts the selected operation; a refusal only says so.
    void StartNodeOperation(Operation operation, const OperationInput& input);
    // Shows `list` (a new root list) as the heap, drawn alone, and tells the observers.
    void ReplaceHeap(HeapNode* list);
    // Typed keys or an example: abandons any operation, shows KeysHeap(keys)
    // and their number in the node-count box.
    void ShowKeys(const std::vector<int>& keys);

    // Every operation runs through this protocol on m_heap; its timeline is
    // also the way back through the operation.
    OperationRun m_run{m_heap};
    // The frame shows both lists as a repaint draws them, not the run's frame.
    bool m_repainted = true;
    // The picture shown before the step under way.
    PictureLayout m_shownBeforeStep;
    QPushButton* m_backButton = nullptr;
    std::unique_ptr<StepNarration> m_narration;
    std::unique_ptr<AlgorithmPanel> m_algorithm;
    std::unique_ptr<Transitions> m_transitions;
    std::unique_ptr<LargePicture> m_large;
    PracticeMode* m_practice = nullptr; // owned as a child QObject
    NodeActions* m_nodeActions = nullptr; // owned as a child QObject
    std::vector<StepObserver*> m_observers;
    // Typed keys, the examples and the seed.
    std::unique_ptr<OwnHeap> m_ownHeap;
    std::unique_ptr<PictureActions> m_pictures;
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
