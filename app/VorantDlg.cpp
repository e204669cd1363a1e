#include "VorantDlg.h"

#include "app/AlgorithmPanel.h"
#include "app/CommandLine.h"
#include "app/HandoutActions.h"
#include "app/HeapView.h"
#include "app/InsertSeries.h"
#include "app/LargePicture.h"
#include "app/LessonPlayer.h"
#include "app/LectureView.h"
#include "app/NodeActions.h"
#include "app/OwnHeap.h"
#include "app/PictureActions.h"
#include "app/PracticeMode.h"
#include "app/StepNarration.h"
#include "app/Transitions.h"
#include "app/WindowMenu.h"
#include "app/ZoomController.h"
#include "dialogs/About.h"
#include "dialogs/CostChart.h"
#include "dialogs/AboutHelp.h"
#include "dialogs/DelMis.h"
#include "dialogs/Mistake.h"
#include "dialogs/StepLog.h"
#include "framework/DataExchange.h"
#include "framework/DialogTemplate.h"
#include "framework/ElidedLabel.h"
#include "framework/Menu.h"
#include "heap/HeapDescription.h"
#include "heap/PictureGeometry.h"
#include "res/Resources.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <ctime>

namespace {
constexpr int kMinDelay = 0;
constexpr int kMaxDelay = 10000;
// The count box accepts exactly what the heap code allows, so these two follow its limits.
constexpr int kMinCount = kMinNodes;
constexpr int kMaxCount = kMaxNodes;

bool CountInRange(int count)
{
    return count >= kMinCount && count <= kMaxCount;
}

bool g_connectReversed = false;
} // namespace

void CVorantDlg::ConnectFeaturesReversed(bool reversed)
{
    g_connectReversed = reversed;
}

template <class Feature> void CVorantDlg::Connect(Feature* feature, bool settled)
{
    const auto follow = [this, feature](const StepNews& news) { feature->Follow(m_run, news); };
    if (settled)
        connect(&m_run, &OperationRun::settled, this, follow);
    else
        connect(&m_run, &OperationRun::changed, this, follow);
}

CVorantDlg::CVorantDlg(QWidget* parent) : CDialog(Res::IDD_VORANT_DIALOG, parent)
{
    m_delay = 500;
    m_count = Launch().count;
    if (const std::optional<std::vector<int>> keys = OwnHeap::LaunchKeys())
        m_count = int(keys->size());
    m_operation = int(Operation::FindMin);
    m_auto = false;
    m_hIcon = QIcon(IconResourcePath(Res::IDR_MAINFRAME));

    // The message map.
    OnKillFocus(Res::IDC_DELAY, [this] { OnKillfocusDelay(); });
    OnClicked(Res::IDC_AUTO, [this] { OnAuto(); });
    OnClicked(Res::IDC_ABOUT, [this] { OnAboutButton(); });
    OnSelChange(Res::IDC_OPERATION, [this] { OnSelchangeOperation(); });
    OnClicked(Res::IDC_RANDOM, [this] { OnRandom(); });
    OnClicked(Res::IDC_START, [this] { OnStart(); });
    OnClicked(Res::IDC_STEP, [this] { OnStep(); });
    OnClicked(Res::IDC_HELP_BUTTON, [this] { OnHelpButton(); });
    OnClicked(Res::IDC_STEP_BACK, [this] { OnStepBack(); });
    OnMenuCommand(Res::IDM_STEP_BACK, [this] { OnStepBack(); });
    OnMenuCommand(Res::IDM_STEP_FORWARD, [this] { OnStepForward(); });
    OnMenuCommand(Res::IDM_TO_START, [this] { OnBackToStart(); });
    OnMenuCommand(Res::IDM_STEP_LOG, [this] { OnStepLog(); });
    OnMenuCommand(Res::IDM_ALGORITHM, [this] { m_algorithm->Toggle(); });
    // The operations since the window opened follow the run from here on.
    auto* costs = new CostSession(m_run);
    costs->setParent(this);
    OnMenuCommand(Res::IDM_COST_CHART, [this, costs] { CostChartWindow::ShowFor(this, *costs); });

    m_ownHeap = std::make_unique<OwnHeap>(
        OwnHeap::Window{this, [this] { return CVisualVorant::NodeCount(m_heap.m_head); },
                        [this](const std::vector<int>& keys) { ShowKeys(keys); },
                        [this](Operation operation) {
                            m_operation = int(operation);
                            m_operationCombo->setCurrentIndex(m_operation);
                        },
                        [this](const QString& sentence) { m_narration->Say(sentence); },
                        [this] {
                            // The main list's keys as the picture walks it:
                            // each root, then its tree depth first.
                            std::vector<int> keys;
                            const std::function<void(const HeapNode*)> walk = [&](const HeapNode* node) {
                                for (; node != nullptr; node = node->next) {
                                    keys.push_back(node->key);
                                    walk(node->child);
                                }
                            };
                            walk(m_heap.m_head);
                            return keys;
                        }},
        Launch().seed.value_or(unsigned(std::time(nullptr))));
    m_ownHeap->ConnectCommands(
        [this](unsigned id, std::function<void()> handler) { OnMenuCommand(id, std::move(handler)); });
    m_pictures = std::make_unique<PictureActions>(this, PictureActions::Sources{
        [this] { return m_view->Image(); },
        [this] { return m_view->Shown(); },
        [this] {
            OperationInput input;
            input.count = m_count;
            return NextPictures(m_run, Operation(m_operation), input);
        },
        [this](double scale) { return m_view->PictureAt(scale); }});
    OnMenuCommand(Res::IDM_COPY_PICTURE, [this] { m_pictures->CopyPicture(); });
    OnMenuCommand(Res::IDM_SAVE_PICTURE, [this] { m_pictures->SavePicture(); });
    OnMenuCommand(Res::IDM_PICTURE_ONLY, [this] { m_pictures->ToggleDrawingOnly(); });
    OnMenuCommand(Res::IDM_SAVE_STEPS, [this] { m_pictures->SaveSteps(); });
    OnMenuCommand(Res::IDM_PRINT, [this] { m_handouts->Print(); });
    OnMenuCommand(Res::IDM_SAVE_PDF, [this] { m_handouts->SavePdf(); });
    OnMenuCommand(Res::IDM_SAVE_WEB, [this] { m_pictures->SaveWebPage(); });
    m_pictures->done = [this](const QString& line) { m_narration->Say(line); };
    m_handouts = std::make_unique<HandoutActions>(
        this,
        [this] {
            OperationInput input;
            input.count = m_count;
            return HandoutPictures(m_run, Operation(m_operation), input);
        },
        [this] { return m_view->Image().deviceIndependentSize().toSize(); });
    m_handouts->done = m_pictures->done;
    m_zoom = new ZoomController(this);
    m_zoom->SetRefusalNote([this](const QString& why) {
        if (m_narration)
            m_narration->Say(why);
    });
    m_zoom->BindAliasKeys();
    OnMenuCommand(Res::IDM_ZOOM_IN, [this] { m_zoom->ZoomIn(); });
    OnMenuCommand(Res::IDM_ZOOM_OUT, [this] { m_zoom->ZoomOut(); });
    OnMenuCommand(Res::IDM_ZOOM_RESET, [this] { m_zoom->ZoomReset(); });
    OnMenuCommand(Res::IDM_FULL_SCREEN, [this] { m_zoom->ToggleFullScreen(); });
    OnMenuCommand(Res::IDM_TRANSITIONS, [this] { SmoothTransitions()->Toggle(); });
    OnMenuCommand(Res::IDM_PRACTICE, [this] { Practice().SetOn(!Practice().On()); });
    OnMenuCommand(Res::IDM_PRACTICE_SETTINGS, [this] { Practice().ShowSettings(); });
    OnMenuCommand(Res::IDM_LARGE_PICTURE, [this] { m_large->Toggle(); });
    OnMenuCommand(Res::IDM_LECTURE, [this] { m_lecture->Toggle(); });
    OnMenuCommand(Res::IDM_DECREASE_KEY, [this] { m_nodeActions->Choose(Operation::DecreaseKey); });
    OnMenuCommand(Res::IDM_DELETE_NODE, [this] { m_nodeActions->Choose(Operation::Delete); });
    OnMenuCommand(Res::IDM_INSERT_SERIES, [this] { Series().OnCommand(); });
    OnMenuCommand(Res::IDM_OPEN_LESSON, [this] { Lessons().OnOpen(); });
    OnMenuCommand(Res::IDM_LESSON, [this] { Lessons().ShowWindow(); });
}

CVorantDlg::~CVorantDlg()
{
    // The practice mode filters the frame's events and answers them through
    // this window; the base class's destruction hides the window and moves
    // the focus, which must not reach it once this class is gone.
    delete m_nodeActions;
    // Cleared because SetRunningState tests this pointer before using it; m_practice is cleared
    // likewise for StepHeld and Follow.
    m_nodeActions = nullptr;
    delete m_practice;
    m_practice = nullptr;
}

// Runs in both directions: UpdateData(true) reads the boxes into the members and UpdateData(false)
// writes them back. Each range check directly follows the exchange of its own field, so that a
// refusal concerns the right box.
void CVorantDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, Res::IDC_AUTO, m_autoButton);
    DDX_Control(pDX, Res::IDC_START, m_startButton);
    DDX_Control(pDX, Res::IDC_STEP, m_stepButton);
    DDX_Control(pDX, Res::IDC_OPERATION, m_operationCombo);
    DDX_Text(pDX, Res::IDC_DELAY, m_delay);
    DDV_MinMaxInt(pDX, m_delay, kMinDelay, kMaxDelay);
    DDX_Text(pDX, Res::IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, kMinCount, kMaxCount);
}

bool CVorantDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu()) {
        WindowMenu::Install(*systemMenu, [this](unsigned id) { return HasMenuCommand(id); });
        m_ownHeap->FillMenu(*systemMenu);
        m_pictures->ShowDrawingOnly();
        const QString aboutMenu = LoadResourceString(Res::IDS_ABOUTBOX);
        if (!aboutMenu.isEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, Res::IDM_ABOUTBOX, aboutMenu);
        }
    }

    // The strip below the frame.
    AddControls(FindDialogTemplate(Res::IDD_VORANT_STRIP)->controls);
    m_backButton = qobject_cast<QPushButton*>(GetDlgItem(Res::IDC_STEP_BACK));
    m_narration = std::make_unique<StepNarration>(
        static_cast<ElidedLabel*>(GetDlgItem(Res::IDC_SENTENCE)), this, [this](int frame) { JumpTo(frame); });
    m_narration->LogHeading(m_ownHeap->SeedText());
    m_frame = GetDlgItemRect(Res::IDC_FRAME);
    m_frameSize = m_frame.Size();
    m_view = new HeapView(GetDlgItem(Res::IDC_FRAME), m_run);
    m_nodeActions = new NodeActions(NodeActions::Window{
        this, m_view, [this] { return !m_run.Running(); },
        [this]() -> const CVisualVorant& { return m_heap; },
        [this](Operation operation, const OperationInput& input) { StartNodeOperation(operation, input); },
        [this](const QString& line) { m_narration->Say(line); },
        [this] { return static_cast<ElidedLabel*>(GetDlgItem(Res::IDC_SENTENCE))->Text(); },
        [this](const QString& line) { m_narration->WriteStrip(line); }});

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_operationCombo->setCurrentIndex(m_operation);
    SetDefID(Res::IDC_AUTO);

    m_large = std::make_unique<LargePicture>(*this, *m_view, m_run);
    m_algorithm = std::make_unique<AlgorithmPanel>(
        this, m_view,
        AlgorithmPanel::Picture{
            [this] { return m_transitions && m_transitions->Running(); },
            [this] { return StepHeld() ? m_practice->Pending().kind : Prediction::Kind::None; }});
    m_lecture = new LectureView(LectureView::Window{this, m_view, m_large.get(), m_algorithm.get(), m_zoom,
                                                    &m_run, [this](int frame) { JumpTo(frame); },
                                                    [this] { return m_practice && m_practice->On(); }});
    // A clicker walks a whole lesson: past a scene's last picture, the next scene.
    m_lecture->SetPastTheEnd([this] { return m_lesson != nullptr && m_lesson->NextScene(); });
    ConnectFeatures();
    // The menu's items follow every change of the run and of the heap.
    connect(&m_run, &OperationRun::settled, this, [this] { UpdateNavigation(); });

    CVisualVorant::Seed(m_ownHeap->Seed());

    m_stepButton->setEnabled(false);
    m_autoButton->setEnabled(false);

    const std::optional<std::vector<int>> keys = OwnHeap::LaunchKeys();
    m_heap.ReplaceList(m_heap.m_head, keys ? m_heap.KeysHeap(*keys) : m_heap.RandomHeap(m_count));
    m_heap.ReplaceList(m_heap.m_second, nullptr);
    UpdateNavigation();
    Follow({StepNews::Event::HeapReplaced});
    if (LargePicture::Remembered())
        m_large->SetOn(true);
    m_algorithm->RestoreAtStart();
    // `vorant FILE.vorant`: the lesson opens once the window is shown.
    if (const std::optional<QString> lesson = Launch().lesson)
        QMetaObject::invokeMethod(this, [this, path = *lesson] { Lessons().OpenFile(path); },
                                  Qt::QueuedConnection);
    if (Launch().lecture)
        m_lecture->EnterWhenShown();
    return true;
}

void CVorantDlg::ConnectFeatures()
{
    // Each feature is told on its own; the strip is written once every one
    // of them has followed the event.
    std::vector<std::function<void()>> connections = {
        [this] {
            connect(&m_run, &OperationRun::changed, m_view, [this](const StepNews& news) {
                if (news.event != StepNews::Event::Refused)
                    m_view->Refresh();
            });
        },
        [this] { Connect(m_large.get()); },
        [this] { Connect(m_algorithm.get(), true); },
        [this] {
            // The one writer of the log and the strip, once every feature has
            // followed the event: the step's lines, then the practice mode's
            // score, then the strip; the total of steps is left out while a
            // question waits that it would answer.
            connect(&m_run, &OperationRun::settled, this, [this](const StepNews& news) {
                m_narration->Follow(m_run, news, m_practice && m_practice->WithholdsTotal());
                if (m_practice)
                    m_practice->Settled();
                const QString line = m_narration->Line(m_run, news);
                m_narration->WriteStrip(m_practice ? m_practice->StripLine(line) : line);
            });
        },
    };
    if (g_connectReversed) {
        // The features built on first use are built now, so that they are
        // told first.
        Practice();
        SmoothTransitions();
        std::reverse(connections.begin(), connections.end());
    }
    for (const std::function<void()>& connection : connections)
        connection();
}

void CVorantDlg::OnPaint()
{
    // The platform repaints the frame: both lists at the wide gap, unless a
    // transition is under way (its picture is shown until it ends).
    if (!m_transitions || !m_transitions->Running()) {
        if (m_large)
            m_large->Prepare(LayOut(m_heap, Picture::Plan{true, Picture::WideGap}));
        m_run.Repainted();
    }
    if (m_view)
        m_view->Refresh();
}

// The practice mode and the transitions are off until the user switches them
// on, so they are built then: the first picture does not wait for them.
PracticeMode& CVorantDlg::Practice()
{
    if (!m_practice) {
        // An answered question steps as ">>" does; while Auto runs its next tick does.
        m_practice = new PracticeMode(this, m_view, m_narration.get(), [this] { OnStepForward(); });
        Connect(m_practice);
        connect(m_practice, &PracticeMode::Switched, m_lecture, &LectureView::PracticeSwitched);
        // A question asked or dropped without a step: the binary view's sum follows.
        connect(m_practice, &PracticeMode::QuestionChanged, this, [this] {
            m_algorithm->Refresh();
            UpdateNavigation();
        });
    }
    return *m_practice;
}

InsertSeries& CVorantDlg::Series()
{
    if (!m_series) {
        m_series = new InsertSeries(
            InsertSeries::Window{
                this, [this] { return CVisualVorant::NodeCount(m_heap.m_head); },
                [this] {
                    AbandonOperation();
                    ReplaceHeap(nullptr);
                },
                [this](std::optional<int> key) {
                    // An insert as Ok starts it, shown as the one selected.
                    m_operation = int(Operation::Insert);
                    m_operationCombo->setCurrentIndex(m_operation);
                    OperationInput input;
                    input.count = m_count;
                    input.insertKey = key;
                    StartNodeOperation(Operation::Insert, input);
                },
                [this] { OnStepForward(); },
                [this] {
                    if (!m_auto)
                        OnAuto();
                },
                [this](const QString& sentence) { m_narration->Say(sentence); }},
            m_run, this);
        Connect(m_series);
    }
    return *m_series;
}

LessonPlayer& CVorantDlg::Lessons()
{
    if (!m_lesson) {
        m_lesson = new LessonPlayer(LessonPlayer::Window{
            this, [this]() -> CVisualVorant& { return m_heap; },
            [this]() -> const OperationRun& { return m_run; },
            [this](HeapNode* list) {
                AbandonOperation();
                m_heap.ReplaceList(m_heap.m_second, nullptr);
                m_count = CVisualVorant::NodeCount(list);
                UpdateData(false);
                ReplaceHeap(list);
            },
            [this](Operation operation, const OperationInput& input) {
                if (InOperationList(operation)) {
                    m_operation = int(operation);
                    m_operationCombo->setCurrentIndex(m_operation);
                }
                StartNodeOperation(operation, input);
            },
            [this] { return Operation(m_operation); },
            [this] { return m_practice && m_practice->On(); },
            [this](bool on) { Practice().SetOn(on); },
            [this] { return static_cast<ElidedLabel*>(GetDlgItem(Res::IDC_SENTENCE))->Text(); },
            [this](const QString& line) { m_narration->WriteStrip(line); },
            [this](const QString& heading) { m_narration->LogHeading(heading); },
            [this](const QString& line) { m_narration->LogLine(line); },
            [this] { return m_ownHeap->WaitingInsert(); },
            [this] { return m_ownHeap->WaitingSecond(); }});
        // The lecture view names the lesson and the scene above the sentence.
        connect(m_lesson, &LessonPlayer::changed, this, [this] { m_lecture->SetHeading(m_lesson->Heading()); });
    }
    return *m_lesson;
}

void CVorantDlg::OnOK()
{
    if (!m_lesson) {
        CDialog::OnOK();
        return;
    }
    if (UpdateData(true) && m_lesson->MayClose())
        EndDialog(IDOK);
}

void CVorantDlg::OnCancel()
{
    if (!m_lesson || m_lesson->MayClose())
        CDialog::OnCancel();
}

Transitions* CVorantDlg::SmoothTransitions()
{
    if (!m_transitions) {
        m_transitions = std::make_unique<Transitions>(*this, *m_view, [this] {
            return m_auto ? std::optional<int>(m_timerPeriod) : std::nullopt;
        });
        Connect(m_transitions.get());
    }
    return m_transitions.get();
}

PictureLayout CVorantDlg::Shown() const
{
    return m_run.Shown();
}

void CVorantDlg::Follow(StepNews news)
{
    m_run.Announce(news);
}

void CVorantDlg::OnSelchangeOperation()
{
    m_operation = m_operationCombo->currentIndex();
}

void CVorantDlg::SetIdleState()
{
    m_stepButton->setEnabled(false);
    m_autoButton->setEnabled(false);
    m_startButton->setEnabled(true);
    m_operationCombo->setEnabled(true);
    UpdateNavigation();
}

void CVorantDlg::SetRunningState()
{
    if (m_nodeActions)
        m_nodeActions->StopChoosing();
    m_stepButton->setEnabled(true);
    m_autoButton->setEnabled(true);
    m_operationCombo->setEnabled(false);
    m_startButton->setEnabled(false);
    UpdateNavigation();
}

void CVorantDlg::OnRandom()
{
    // An operation under way is abandoned. Its list work is finished first, so
    // that the heap kept when the count is refused is still a binomial heap of
    // all its nodes, and the second list is empty.
    m_heap.Consolidate();
    m_run.Rebase();

    // Reading the boxes can open a message box, so the operation is abandoned only after it.
    UpdateData(true);
    // Done before the count is tested: with a refused count the operation is still given up, and
    // the present heap stays.
    AbandonOperation();
    if (!CountInRange(m_count))
        return;
    ReplaceHeap(m_heap.RandomHeap(m_count));
}

void CVorantDlg::AbandonOperation()
{
    SetIdleState();
    if (m_auto) {
        // The timer has to stop here, or its next tick would step an operation that no longer
        // exists.
        KillTimer(kAutoTimer);
        m_auto = false;
    }
    // Ticks go on while a message box is open (Random's exchange) and may have
    // moved the operation past a cut or a merge since.
    m_heap.Consolidate();

    // The abandoned operation's list work is done: there is no way back into it.
    m_run.Forget();
    // Must follow Forget, as the back commands depend on whether the run still has a history.
    UpdateNavigation();
}

void CVorantDlg::ReplaceHeap(HeapNode* list)
{
    m_nodeActions->StopChoosing();
    m_heap.ReplaceList(m_heap.m_head, list);
    m_run.HeapReplaced();
    Follow({StepNews::Event::HeapReplaced});
}

void CVorantDlg::ShowKeys(const std::vector<int>& keys)
{
    AbandonOperation();
    m_count = int(keys.size());
    // Puts the number of keys into the count box. The exchange covers both boxes, so the delay box
    // is rewritten from m_delay too.
    UpdateData(false);
    ReplaceHeap(m_heap.KeysHeap(keys));
}

void CVorantDlg::RefuseStart(CDialog& warning)
{
    m_stepButton->setEnabled(false);
    m_autoButton->setEnabled(false);
    warning.DoModal();
    m_operationCombo->setEnabled(true);
    m_startButton->setEnabled(true);
    UpdateNavigation();
}

void CVorantDlg::OnStart()
{
    UpdateData(true);
    if (!CountInRange(m_count))
        return;

    SetRunningState();

    const PictureLayout before = Shown();
    const OperationInput input =
        m_ownHeap->Input(Operation(m_operation), m_count, CVisualVorant::NodeCount(m_heap.m_head));
    const OperationRun::Outcome outcome = m_run.Start(Operation(m_operation), input);
    if (outcome != OperationRun::Outcome::Started) {
        StepNews news{StepNews::Event::Refused};
        news.refused = Operation(m_operation);
        news.outcome = outcome;
        Follow(news);
        if (outcome == OperationRun::Outcome::RefusedEmpty) {
            CDelMis warning;
            RefuseStart(warning);
        } else {
            CMistake warning;
            RefuseStart(warning);
        }
        return;
    }
    m_ownHeap->Started(Operation(m_operation));
    UpdateNavigation();
    StepNews news{StepNews::Event::Started};
    news.before = &before;
    Follow(news);
}

void CVorantDlg::StartNodeOperation(Operation operation, const OperationInput& input)
{
    if (m_run.Running())
        return;
    SetRunningState();
    const PictureLayout before = Shown();
    const OperationRun::Outcome outcome = m_run.Start(operation, input);
    if (outcome != OperationRun::Outcome::Started) {
        SetIdleState();
        StepNews news{StepNews::Event::Refused};
        news.refused = operation;
        news.outcome = outcome;
        Follow(news);
        return;
    }
    UpdateNavigation();
    StepNews news{StepNews::Event::Started};
    news.before = &before;
    Follow(news);
}

void CVorantDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a mouse click has a position that picks a node. A menu asked for by keyboard, or a
    // click that NodeActions does not take, goes to the base class.
    if (event->reason() == QContextMenuEvent::Mouse &&
        m_nodeActions->ContextMenu(event->pos(), event->globalPos())) {
        event->accept();
        return;
    }
    CDialog::contextMenuEvent(event);
}

bool CVorantDlg::StepOperation()
{
    m_shownBeforeStep = Shown();
    return m_run.Step();
}

void CVorantDlg::AfterStep(bool finished)
{
    UpdateNavigation();
    StepNews news{StepNews::Event::Stepped};
    news.finished = finished;
    news.before = &m_shownBeforeStep;
    Follow(news);
}

bool CVorantDlg::StepHeld() const
{
    return m_practice != nullptr && m_practice->HoldsStep();
}

void CVorantDlg::OnStepLog()
{
    m_narration->ShowLog();
}

void CVorantDlg::OnStepBack()
{
    // From step 3 this goes to step 2; at the first picture CanGoBack is expected to be false and
    // nothing happens.
    if (m_run.CanGoBack())
        GoBackTo(m_run.StepIndex() - 1);
}

void CVorantDlg::OnBackToStart()
{
    if (m_run.CanGoBack())
        GoBackTo(0);
}

void CVorantDlg::GoBackTo(int step, bool shownMoving)
{
    if (m_auto)
        OnAuto();
    const PictureLayout before = Shown();
    m_run.GoTo(step);

    // Back from the operation's end: the operation runs again, shown as the
    // one selected, whatever was selected meanwhile. Decrease-key and delete
    // are in no list: the selection stays as it is.
    if (InOperationList(m_run.CurrentOperation())) {
        m_operation = int(m_run.CurrentOperation());
        m_operationCombo->setCurrentIndex(m_operation);
    }
    SetRunningState();
    UpdateNavigation();
    StepNews news{StepNews::Event::SteppedBack};
    if (shownMoving)
        news.before = &before;
    Follow(news);
}

void CVorantDlg::JumpTo(int frame)
{
    const OperationTimeline& timeline = m_run.Timeline();
    if (timeline.Empty() || frame < 0 || frame > timeline.Total())
        return;
    // After the operation's end the cursor stands on the last frame.
    const int here = m_run.StepIndex();
    if (frame == here)
        return;
    if (frame < here) {
        GoBackTo(frame, frame == here - 1);
    } else if (frame == here + 1) {
        if (m_auto)
            OnAuto();
        OnStep();
    } else if (m_practice == nullptr || !m_practice->On()) {
        JumpForwardTo(frame);
    }
}

void CVorantDlg::JumpForwardTo(int frame)
{
    if (m_auto)
        OnAuto();
    const int here = m_run.StepIndex();
    m_run.GoTo(frame);
    const bool finished = frame == m_run.Timeline().Total();
    if (finished) {
        SetIdleState();
        m_run.Finish();
    }
    UpdateNavigation();
    StepNews news{StepNews::Event::Stepped};
    news.finished = finished;
    news.steps = frame - here;
    Follow(news);
}

void CVorantDlg::OnStepForward()
{
    // The button's state is the guard: it is disabled when nothing runs and while Auto steps. A
    // practice answer given during Auto therefore takes no step here and leaves it to the next
    // tick.
    if (m_stepButton->isEnabled())
        OnStep();
}

void CVorantDlg::UpdateNavigation()
{
    if (!m_backButton)
        return;
    const bool back = m_run.CanGoBack();
    m_backButton->setEnabled(back);
    if (CMenu* menu = GetSystemMenu()) {
        menu->EnableMenuItem(Res::IDM_STEP_BACK, back);
        menu->EnableMenuItem(Res::IDM_TO_START, back);
        // ">>" steps only while enabled and no question holds the step.
        menu->EnableMenuItem(Res::IDM_STEP_FORWARD, m_stepButton->isEnabled() && !StepHeld());
        // The node's menu offers its items by the same rule.
        menu->EnableMenuItem(Res::IDM_DECREASE_KEY,
                             m_nodeActions && m_nodeActions->CanStart(Operation::DecreaseKey));
        menu->EnableMenuItem(Res::IDM_DELETE_NODE,
                             m_nodeActions && m_nodeActions->CanStart(Operation::Delete));
    }
}

void CVorantDlg::OnStep()
{
    if (StepHeld()) {
        // The question keeps the keyboard: a click on ">>" took the focus.
        GetDlgItem(Res::IDC_FRAME)->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool finished = StepOperation();
    if (finished) {
        SetIdleState();
        m_run.Finish();
    }
    AfterStep(finished);
}

void CVorantDlg::StartTimer()
{
    // A delay refused by the range check stays in m_delay until a valid one is
    // committed; the timer keeps the last valid period meanwhile.
    if (m_delay >= kMinDelay && m_delay <= kMaxDelay)
        m_timerPeriod = m_delay;
    // With a period of 500 and a refused delay of 20000 in m_delay, the timer starts at 500.
    SetTimer(kAutoTimer, m_timerPeriod);
}

void CVorantDlg::OnAuto()
{
    if (!m_auto) {
        StartTimer();
        m_stepButton->setEnabled(false);
        m_auto = true;
    } else {
        KillTimer(kAutoTimer);
        m_stepButton->setEnabled(true);
        m_auto = false;
    }
    UpdateNavigation();
}

void CVorantDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc belongs to the mode that holds the keyboard: it gives up a choice
    // of a node, and in the practice mode empties a typed answer, but never
    // closes the window while either is on.
    const bool plain = (event->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier)) ==
                       Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        if (m_nodeActions && m_nodeActions->Choosing()) {
            m_nodeActions->StopChoosing();
            return;
        }
        if (m_practice && m_practice->On()) {
            // The question's own handling of the key, wherever the focus is.
            if (m_practice->HoldsStep() && m_practice->Pending().kind == Prediction::Kind::Shape) {
                QCoreApplication::sendEvent(GetDlgItem(Res::IDC_FRAME), event);
                return;
            }
            // In the lecture view Esc leaves it once no question holds the key.
            if (m_practice->HoldsStep() || !m_lecture->On())
                return;
        }
        // The lecture view is left, the window never closed there.
        if (m_lecture && m_lecture->Escape())
            return;
    }
    CDialog::keyPressEvent(event);
}

void CVorantDlg::OnTimer(int id)
{
    // A step held by a question waits: the timer goes on and steps once answered.
    if (!StepHeld()) {
        const bool finished = StepOperation();
        if (finished) {
            SetIdleState();
            m_run.Finish();
            KillTimer(kAutoTimer);
            m_auto = false;
        }
        AfterStep(finished);
    }
    CDialog::OnTimer(id);
}

void CVorantDlg::OnKillfocusDelay()
{
    UpdateData(true);
    // A running timer keeps its period until a valid delay is committed.
    if (m_auto && m_delay >= kMinDelay && m_delay <= kMaxDelay) {
        // Restarting is what puts the new delay into effect; the wait for the next tick begins
        // again.
        KillTimer(kAutoTimer);
        StartTimer();
    }
}

void CVorantDlg::OnSysCommand(unsigned id, long param)
{
    // The low four bits of a system command are reserved for the system's own use, so they are
    // masked off before the comparison. The base class gets the id unmasked.
    if ((id & 0xFFF0) == Res::IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(id, param);
    }
}

void CVorantDlg::OnAboutButton()
{
    CAbout dlg;
    dlg.DoModal();
}

void CVorantDlg::OnHelpButton()
{
    CAboutHelp dlg;
    dlg.DoModal();
}

// Opened from the window menu through OnSysCommand, while the About button shows CAbout, a
// different dialog.
CAboutDlg::CAboutDlg() : CDialog(Res::IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}
