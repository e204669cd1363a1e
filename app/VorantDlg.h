#pragma once

#include "framework/Dialog.h"
#include "heap/OperationRun.h"
#include "heap/OperationRun.h"
#include "heap/VisualVorant.h"

#include <QIcon>
#include <memory>
#include <vector>

class AlgorithmPanel;
class HandoutActions;
class HeapView;
class InsertSeries;
class LargePicture;
class LessonPlayer;
class LectureView;
class NodeActions;
class OwnHeap;
class PictureActions;
class PracticeMode;
class QComboBox;
class StepNarration;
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
    // Printing the handout and saving it as PDF.
    HandoutActions& Handouts() { return *m_handouts; }
    // The large picture (window menu); from Create on.
    LargePicture* Large() const { return m_large.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(int id) override;
    void OnSysCommand(unsigned id, long param) override;
    // With a lesson's changes unsaved, "Выход", Esc and the close box ask first.
    void OnOK() override;
    void OnCancel() override;
    // A right click on a node while no operation runs opens the node's menu;
    // anywhere else the window menu, as always.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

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

    // Announces an event through the run (OperationRun::Announce): the
    // window's features follow it, each connected once where it is made,
    // and the strip is written once they all have.
    void Follow(StepNews news);
    // True while the practice mode makes the next step wait.
    bool StepHeld() const;

public:
    // The practice mode, built when first switched on.
    PracticeMode& Practice();
    // The insertion series (window menu "Вставлять по одному…"), built when first used.
    InsertSeries& Series();
    // The lesson (window menu "Открыть урок…", "Урок…"), built when first used.
    LessonPlayer& Lessons();
    // The layout of the picture the frame shows (OperationRun::Shown).
    PictureLayout Shown() const;
    // The one view of the picture, over the frame's interior; from Create on.
    HeapView& View() const { return *m_view; }
    // The window's operation: the cursor over its timeline, whose signals
    // announce every change.
    const OperationRun& Run() const { return m_run; }
    // The engine (tests build heaps of their own in it).
    CVisualVorant& Heap() { return m_heap; }
    const CVisualVorant& Heap() const { return m_heap; }
    // The algorithm window's feature; from Create on.
    AlgorithmPanel& Algorithm() const { return *m_algorithm; }
    // The lecture view (window menu "Режим лекции", F5, --lecture); from Create on.
    LectureView& Lecture() const { return *m_lecture; }
    // Goes to the current operation's frame `frame` (0 .. its last) as the
    // step ruler and the presenter keys do: one step forward is ">>", one
    // back "<<"; a longer jump stops "Авто" first and is shown at once,
    // without motion; the last frame ends the operation as its last step
    // does. While the practice mode is on, no jump goes forward. Nothing
    // happens without an operation's frames or outside 0 .. the last frame.
    void JumpTo(int frame);

    // The window's data as the controls last committed it.
    bool Auto() const { return m_auto; }
    int OperationIndex() const { return m_operation; }
    int Delay() const { return m_delay; }
    int Count() const { return m_count; }
    // The picture frame, border included, in client coordinates at zoom 1.
    CRect FrameRect() const { return m_frame; }
    CSize FrameSize() const { return m_frameSize; }
    // The features are connected to the run in the reverse order from
    // then on (a test that no feature depends on the order of the others).
    static void ConnectFeaturesReversed(bool reversed);

protected:

private:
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
    bool StepOperation();
    // Starts timer 1 with the delay last committed within range.
    void StartTimer();
    // After a step (and, when it finished the operation, the window's end of
    // operation): tells the observers and updates what depends on the heap.
    void AfterStep(bool finished);
    // Connects the features made with the window to the run.
    void ConnectFeatures();
    // Takes the current operation back to its frame `step` (stopping Auto
    // first) and lets it run on from there.
    // `shownMoving`: the way back is shown as a motion (a transition).
    void GoBackTo(int step, bool shownMoving = true);
    // Jumps forward to `frame`, more than one step ahead.
    void JumpForwardTo(int frame);
    // Enables "<<" and the menu's navigation items for the current state.
    void UpdateNavigation();
    // Connects a feature's Follow to the run (the `changed` signal, or
    // `settled` for what depends on the other features' state).
    template <class Feature> void Connect(Feature* feature, bool settled = false);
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
    // The picture shown before the step under way.
    PictureLayout m_shownBeforeStep;
    QPushButton* m_backButton = nullptr;
    std::unique_ptr<StepNarration> m_narration;
    std::unique_ptr<AlgorithmPanel> m_algorithm;
    std::unique_ptr<Transitions> m_transitions;
    std::unique_ptr<LargePicture> m_large;
    HeapView* m_view = nullptr; // a child of the frame
    PracticeMode* m_practice = nullptr; // owned as a child QObject
    NodeActions* m_nodeActions = nullptr; // owned as a child QObject
    InsertSeries* m_series = nullptr; // owned as a child QObject
    LessonPlayer* m_lesson = nullptr; // owned as a child QObject
    LectureView* m_lecture = nullptr; // owned as a child QObject
    // Typed keys, the examples and the seed.
    std::unique_ptr<OwnHeap> m_ownHeap;
    std::unique_ptr<PictureActions> m_pictures;
    std::unique_ptr<HandoutActions> m_handouts; // printing and the PDF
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
