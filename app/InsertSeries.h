#pragma once

#include "heap/OperationRun.h"
#include "heap/StepNews.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// Window menu "Вставлять по одному…": keys inserted one after another, each an
// ordinary insertion of the main window (started as Ok starts an insert with
// a key of its own, with its steps, sentences and log lines), so that the heap
// grows as a binary counter does: the links of the insertions into an empty
// heap are 0, 1, 0, 2, 0, 1, 0, 3 …
//
// All at once, every insertion is stepped to its end at once, so the log
// holds them all; with "Авто" each one is stepped by the window's timer at its
// delay and the next starts once it ends. The series stops before a 17th node
// (the heap holds 16), saying so in the strip instead of the window's warning,
// and as soon as the user does anything else with the run: Ok, Random, a new
// heap, a step back, or the window closes. A step held by a practice question
// stops a series run all at once (the question is the user's to answer).
//
// The window keeps the heap and the controls: this class asks it through
// Window. It follows the run's `changed` signal.
class InsertSeries : public QObject {
    Q_OBJECT
public:
    struct Window {
        QWidget* widget = nullptr;                          // the dialog's owner
        std::function<int()> shownCount;                    // nodes of the heap shown
        std::function<void()> showEmpty;                    // an empty heap replaces it
        // Starts an insertion of `key` (nullopt: a random key) as Ok does.
        std::function<void(std::optional<int> key)> startInsert;
        std::function<void()> step;                         // one step, as ">>" takes it
        std::function<void()> startAuto;                    // "Авто" at the window's delay
        std::function<void(const QString&)> say;            // a sentence in the strip and the log
    };
    struct Plan {
        std::vector<std::optional<int>> keys; // nullopt: a random key
        bool fromEmpty = true;
        bool animate = true;
    };

    InsertSeries(Window window, const OperationRun& run, QObject* parent);

    // The menu command: the dialog, then the series it asks for.
    void OnCommand();
    // Starts `plan`, stopping a series under way first. All at once, it
    // returns when the series has ended.
    void Run(const Plan& plan);
    // Ends the series; an insertion under way runs on as the user's own.
    void Stop();
    bool Running() const { return m_running; }
    // Insertions started by this series so far.
    int Started() const { return m_started; }

    void Follow(const OperationRun& run, const StepNews& news);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts the next insertion, or ends the series when there is none or the
    // heap is full; all at once, steps each to its end and goes on.
    void StartNext();

    Window m_window;
    const OperationRun& m_run;
    Plan m_plan;
    std::size_t m_next = 0;
    int m_started = 0;
    bool m_running = false;
    // Our own start, step or new heap is under way: its news is not the user's.
    bool m_own = false;
};
