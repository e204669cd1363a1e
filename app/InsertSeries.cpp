/*
 * Runs a list of insertions through the main window's callbacks. When animated, StartNext starts
 * one insertion and returns to the event loop, and Follow queues the next call once the run's news
 * reports the end; otherwise StartNext loops, stepping each insertion to its end itself. m_running
 * says whether the series goes on, and m_own covers calls made here so that Follow does not take
 * their news for the user's.
 */
#include "InsertSeries.h"

#include "dialogs/InsertSeries.h"
#include "heap/Operation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

InsertSeries::InsertSeries(Window window, const OperationRun& run, QObject* parent)
    : QObject(parent), m_window(std::move(window)), m_run(run)
{
    // Closing the window (Esc, Alt+F4: it hides) ends the series; a
    // minimised window goes on.
    if (m_window.widget)
        m_window.widget->installEventFilter(this);
}

void InsertSeries::OnCommand()
{
    InsertSeriesDialog dialog(m_window.widget);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Run(Plan{dialog.Keys(), dialog.FromEmpty(), dialog.Animate()});
}

void InsertSeries::Run(const Plan& plan)
{
    Stop();
    m_plan = plan;
    m_next = 0;
    m_started = 0;
    m_running = true;
    if (m_plan.fromEmpty) {
        m_own = true;
        m_window.showEmpty();
        m_own = false;
    }
    StartNext();
}

void InsertSeries::Stop()
{
    m_running = false;
}

void InsertSeries::StartNext()
{
    while (m_running) {
        // Checked before the heap's size, so a series whose last key fills the heap ends as
        // finished, not as stopped for lack of room.
        if (m_next >= m_plan.keys.size()) {
            m_running = false;
            m_window.say(QCoreApplication::translate("InsertSeries", "Серия вставок закончена."));
            return;
        }
        if (m_window.shownCount() >= kMaxNodes) {
            m_running = false;
            m_window.say(QCoreApplication::translate(
                             "InsertSeries",
                             "Серия вставок остановлена: в куче уже %1 узлов, больше не помещается.")
                             .arg(kMaxNodes));
            return;
        }
        m_own = true;
        m_window.startInsert(m_plan.keys[m_next]);
        m_own = false;
        if (!m_run.Running()) { // refused: the window has said why
            m_running = false;
            return;
        }
        ++m_next;
        ++m_started;
        if (m_plan.animate) {
            m_window.startAuto();
            return; // Follow starts the next one when this one ends
        }
        m_own = true;
        while (m_run.Running()) {
            const int before = m_run.StepIndex();
            m_window.step();
            // A step that leaves the index unchanged would be repeated for ever. Clearing
            // m_running ends the outer loop too, while the insertion itself stays under way.
            if (m_run.Running() && m_run.StepIndex() == before) {
                m_running = false; // held by a question
                break;
            }
        }
        m_own = false;
    }
}

void InsertSeries::Follow(const OperationRun& run, const StepNews& news)
{
    if (!m_running || m_own)
        return;
    switch (news.event) {
    case StepNews::Event::Stepped:
        // Told while the window is still handling the step: the next
        // insertion starts once every feature has followed this one's end.
        if (news.finished && !run.Running())
            QTimer::singleShot(0, this, [this] { StartNext(); });
        break;
    case StepNews::Event::Started:
    case StepNews::Event::Refused:
    case StepNews::Event::HeapReplaced:
    case StepNews::Event::SteppedBack:
        Stop();
        break;
    default:
        break;
    }
}

bool InsertSeries::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide comes from the window system, as when minimising; only a hide by the
    // program itself stops the series.
    if (watched == m_window.widget && event->type() == QEvent::Hide && !event->spontaneous())
        Stop();
    return QObject::eventFilter(watched, event);
}
