/*
 * Turns the run last followed into text for the algorithm window or a docked view, and paints
 * variable names over the picture. Follow keeps the run's address and Refresh rebuilds what is
 * shown: Update gets fresh text from ContentFor, while the painted layer calls Labels at each
 * paint. The waiting question decides, through Prediction::WithheldFor, what both leave out. The
 * run is held by a bare pointer, so it must stay alive while the panel can still refresh or paint.
 */
#include "AlgorithmPanel.h"

#include "HeapView.h"

#include "dialogs/OwnedWindowPlace.h"
#include "framework/Dialog.h"
#include "heap/BinaryForm.h"
#include "heap/HeapSnapshot.h"
#include "heap/Legend.h"
#include "heap/Narrator.h"
#include "heap/Pseudocode.h"

#include <QSettings>
#include <QShortcut>
#include <QTimer>

namespace {

const char* const kOpenKey = "algorithm/open";

// RestoreAtStart must open QSettings with the same two names and kOpenKey, or it would look for
// the flag in another store.
void RememberOpen(bool open)
{
    QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    settings.setValue(kOpenKey, open);
}

} // namespace

namespace {
// Above the practice mode's marks.
constexpr int kLabelsOrder = 20;
} // namespace

AlgorithmPanel::AlgorithmPanel(CDialog* owner, HeapView* view, Picture picture)
    : m_owner(owner), m_view(view), m_picture(std::move(picture))
{
}

AlgorithmPanel::~AlgorithmPanel()
{
    // The window goes with the main window, after this object: nothing it
    // does then may reach here.
    if (m_window)
        QObject::disconnect(m_window, nullptr, nullptr, nullptr);
    // The layer's painter holds this object's address, so it has to leave the view here; the view
    // must therefore still exist.
    ShowLabels(false);
}

// Safe to call repeatedly: m_overlay is 0 while no layer is on, so a second call with the same
// value neither stacks a layer nor removes one twice. This relies on AddLayer returning non-zero
// ids.
void AlgorithmPanel::ShowLabels(bool shown)
{
    if (shown && m_overlay == 0) {
        m_overlay = m_view->AddLayer(kLabelsOrder, [this](QPainter& painter, double scale) {
            PaintVariableLabels(painter, Labels(scale), scale);
        });
    } else if (!shown && m_overlay != 0) {
        m_view->RemoveLayer(m_overlay);
        m_overlay = 0;
    }
}

std::vector<VariableLabel> AlgorithmPanel::Labels(double scale) const
{
    // The order matters: the null test on the run guards the read of its timeline, and an empty
    // timeline has no last record to take labels from.
    if ((!Open() && !Docked()) || m_run == nullptr || m_run->Timeline().Empty() || m_picture.hideLabels() ||
        Prediction::WithheldFor(m_picture.question()).labels)
        return {};
    return VariableLabels(m_view->Shown(), m_run->LastRecord(), m_run->Heap(), scale);
}

namespace {

// The nodes of the main list alone: a tree of degree k has 2^k.
int MainListNodes(const HeapSnapshot& state)
{
    // Degrees 0, 1 and 3 give 1 + 2 + 8 = 11 nodes.
    int nodes = 0;
    for (int degree : state.RootDegrees())
        nodes += 1 << degree;
    return nodes;
}

int AllNodes(const HeapSnapshot& state)
{
    int nodes = MainListNodes(state);
    for (int degree : state.SecondDegrees())
        nodes += 1 << degree;
    return nodes;
}

// Counts the halvings until 1 is left: 13 goes to 6, 3, 1, so the result is 3. Zero gives 0, and n
// must not be negative. BoundLine, the caller, is reached only with at least one node.
int FloorLog2(int n)
{
    int log = 0;
    while (n >>= 1)
        ++log;
    return log;
}

// 11 is 1011 in binary: two ones are shifted out before the 0 stops the loop, so the result is 2.
// Zero gives 0.
int TrailingOnes(int n)
{
    int ones = 0;
    for (; n & 1; n >>= 1)
        ++ones;
    return ones;
}

} // namespace

QString AlgorithmPanel::BoundLine(int nodes)
{
    // The first arg() fills both places marked %1. For n = 13 the line ends in 3 + 1 = 4.
    return tr("Граница: не больше ⌊log₂ n⌋ + 1 корней; n = %1, ⌊log₂ %1⌋ + 1 = %2")
        .arg(nodes)
        .arg(FloorLog2(nodes) + 1);
}

QStringList AlgorithmPanel::CostsFor(const OperationRun& run, const Prediction::Withheld& withheld)
{
    QStringList lines;
    const OperationTimeline& timeline = run.Timeline();
    if (timeline.Empty()) {
        // With no frame to read, the counts come from the heap itself.
        const HeapSnapshot state = HeapSnapshot::Capture(run.Heap());
        const int trees = int(state.RootDegrees().size() + state.SecondDegrees().size());
        lines << tr("Деревьев в куче (Φ): %1").arg(trees);
        if (const int nodes = AllNodes(state); nodes > 0)
            lines << BoundLine(nodes);
        return lines;
    }
    const int step = run.StepIndex();
    const StepCounts now = timeline.Counts(step);
    const StepCounts soFar = timeline.CountsSoFar(step);
    const StepCounts total = timeline.Totals();
    lines << tr("Этот шаг: сравнений ключей %1, связываний %2").arg(now.comparisons).arg(now.links);
    if (withheld.costTotals) {
        lines << tr("Операция: до сих пор сравнений ключей %1, связываний %2").arg(soFar.comparisons).arg(soFar.links);
        lines << tr("Деревьев (Φ): до операции %1, сейчас %2").arg(timeline.TreesBefore()).arg(now.trees);
    } else {
        lines << tr("Операция: до сих пор сравнений ключей %1 из %2, связываний %3 из %4")
                     .arg(soFar.comparisons)
                     .arg(total.comparisons)
                     .arg(soFar.links)
                     .arg(total.links);
        lines << tr("Деревьев (Φ): до операции %1, сейчас %2, в итоге %3")
                     .arg(timeline.TreesBefore())
                     .arg(now.trees)
                     .arg(total.trees);
    }
    // The bound is taken over both lists of this frame, and left out for an empty heap, which has
    // no logarithm.
    if (const int nodes = AllNodes(timeline.Frame(step).state); nodes > 0)
        lines << BoundLine(nodes);
    const Operation operation = timeline.CurrentOperation();
    if (withheld.costTotals || (operation != Operation::Insert && operation != Operation::Union))
        return lines;
    // Actual cost: union's links; an insertion's 1 + links.
    int actual = total.links;
    if (operation == Operation::Insert) {
        // Its first picture holds the heap and the new node apart: the heap's
        // size before it is the main list's.
        const int before = MainListNodes(timeline.Frame(0).state);
        lines << tr("Вставка в кучу из n = %1 (%2 в двоичной записи): связываний столько, сколько единиц в конце, %3")
                     .arg(before)
                     .arg(QString::number(before, 2))
                     .arg(TrailingOnes(before));
        actual = 1 + total.links;
    }
    // Example: an insertion with 2 links that takes the heap from 2 trees to 1 has the actual cost
    // 1 + 2 = 3, and the line reads 3 + (1 − 2) = 2.
    lines << tr("Амортизированная стоимость: %1 + (%2 − %3) = %4")
                 .arg(actual)
                 .arg(total.trees)
                 .arg(timeline.TreesBefore())
                 .arg(actual + total.trees - timeline.TreesBefore());
    return lines;
}

AlgorithmPanel::Content AlgorithmPanel::ContentFor(const OperationRun& run, const Prediction::Withheld& withheld)
{
    Content content;
    const OperationTimeline& timeline = run.Timeline();
    const HeapSnapshot state = timeline.Empty() ? HeapSnapshot::Capture(run.Heap())
                                                : timeline.Frame(run.StepIndex()).state;
    BinaryForm::View view = timeline.Empty() ? BinaryForm::Of(state) : BinaryForm::At(timeline, run.StepIndex());
    // Both lists together are what insert and union end with: while that
    // is asked, the count is the heap's own.
    if (withheld.binaryResult && !state.SecondDegrees().empty())
        view.count = BinaryForm::Describe(MainListNodes(state));
    content.binary = view.Lines(!withheld.binarySum);
    content.costs = CostsFor(run, withheld);
    if (timeline.Empty()) {
        content.heading = tr("Операции (ни одна не выполняется): их общий план");
        // Outline gives indices into Lines of the same operation, so the two must be asked for the
        // same one. The blank line goes between operations, not before the first.
        for (Operation operation : Pseudocode::Operations()) {
            const QStringList lines = Pseudocode::Lines(operation);
            if (!content.lines.isEmpty())
                content.lines << QString();
            for (int index : Pseudocode::Outline(operation))
                content.lines << lines[index];
        }
        return content;
    }
    const StepRecord& record = run.LastRecord();
    const Operation operation = timeline.CurrentOperation();
    content.lines = Pseudocode::Lines(operation);
    // When the block is withheld the list stays empty, and the listing is shown without a
    // highlight.
    if (!withheld.highlightedBlock)
        content.highlighted = Pseudocode::Block(record);
    const int step = run.StepIndex();
    const QString name = Narrator::OperationName(operation);
    if (withheld.stepTotal)
        content.heading = step == 0 ? tr("%1: начальная картина").arg(name) : tr("%1: шаг %2").arg(name).arg(step);
    else
        content.heading = step == 0 ? tr("%1: начальная картина (шаг 0 из %2)").arg(name).arg(timeline.Total())
                                    : tr("%1: шаг %2 из %3").arg(name).arg(step).arg(timeline.Total());
    return content;
}

void AlgorithmPanel::Create()
{
    if (m_window)
        return;
    m_window = new AlgorithmWindow(m_owner);
    QObject::connect(m_window, &AlgorithmWindow::ClosedByUser, [] { RememberOpen(false); });
    // Docked() is part of the test because docking hides the window: the hide alone would take the
    // labels off the picture.
    QObject::connect(m_window, &AlgorithmWindow::VisibilityChanged,
                     [this](bool visible) { ShowLabels(visible || Docked()); });
    // The swatches at the owner's zoom and the screen's pixels.
    const double ratio = m_window->devicePixelRatioF();
    std::vector<AlgorithmWindow::LegendEntry> legend;
    // Swatches are drawn in device pixels and then marked with the ratio, which keeps their
    // logical size: at zoom 1.5 and ratio 2 they are drawn at 3 and appear at 1.5.
    for (Legend::Entry& entry : Legend::Entries(OwnedWindowPlace::OwnerZoom(m_window) * ratio)) {
        entry.swatch.setDevicePixelRatio(ratio);
        legend.push_back({entry.swatch, entry.text});
    }
    m_window->SetLegend(legend);
    // The key that opened the window closes it, from the window itself too.
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A), m_window);
    QObject::connect(close, &QShortcut::activated, m_window, [this] { Toggle(); });
    // Fills the new window before its first show, if a run has been followed by then.
    Update();
}

void AlgorithmPanel::Toggle()
{
    if (!Open()) {
        Show();
        return;
    }
    // As the close box: hidden, remembered closed; the keyboard goes back.
    m_window->reject();
    m_owner->activateWindow();
}

void AlgorithmPanel::Show()
{
    Create();
    RememberOpen(true);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void AlgorithmPanel::RestoreAtStart()
{
    const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    if (!settings.value(kOpenKey, false).toBool())
        return;
    // After the owner's own show, so the window is placed beside it and the
    // owner keeps the focus.
    QTimer::singleShot(0, m_owner, [this] {
        Create();
        if (Docked()) {
            // The lecture view docks what it shows: the window opens on leaving.
            m_openBeforeDock = true;
            return;
        }
        // Set for this one show and cleared after it, so that a later Show() can activate the
        // window as usual.
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_window->show();
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        // Some platforms activate every window shown: the main window keeps
        // the focus ("Выход" stays focused).
        m_owner->activateWindow();
    });
}

bool AlgorithmPanel::Open() const
{
    return m_window && m_window->isVisible();
}

void AlgorithmPanel::Follow(const OperationRun& run, const StepNews& news)
{
    // Every event, a refusal too (it leaves no operation to show).
    (void)news;
    m_run = &run;
    Refresh();
}

void AlgorithmPanel::Refresh()
{
    Update();
    if (m_overlay != 0)
        m_view->UpdateLayers();
}

void AlgorithmPanel::Dock(std::function<void(const Content&)> show)
{
    // Set before the window is hidden, because the visibility handler asks Docked() during the
    // hide.
    m_dock = std::move(show);
    m_openBeforeDock = Open();
    if (m_openBeforeDock)
        m_window->hide();
    ShowLabels(true);
    Refresh();
}

void AlgorithmPanel::Undock()
{
    if (!Docked())
        return;
    // Cleared before the content is refreshed, so the former dock is not called again.
    m_dock = nullptr;
    if (m_openBeforeDock) {
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, true);
        m_window->show();
        m_window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        m_owner->activateWindow();
    }
    // A window that was closed before docking stays closed and reports no change of visibility, so
    // the labels are taken off here.
    ShowLabels(Open());
    Refresh();
}

void AlgorithmPanel::Update()
{
    if ((!m_window && !m_dock) || m_run == nullptr)
        return;
    const Content content = ContentFor(*m_run, Prediction::WithheldFor(m_picture.question()));
    // The dock and an existing window both get the content. A hidden window is thus up to date
    // when it comes back.
    if (m_dock)
        m_dock(content);
    if (!m_window)
        return;
    m_window->ShowListing(content.heading, content.lines, content.highlighted);
    m_window->ShowBinary(content.binary);
    m_window->ShowCosts(content.costs);
}
