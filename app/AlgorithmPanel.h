#pragma once

#include "heap/OperationRun.h"

#include "dialogs/AlgorithmWindow.h"
#include "heap/PictureLayout.h"
#include "heap/Prediction.h"
#include "heap/VariableLabels.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class CDialog;
class HeapView;
class QWidget;

// The main window's algorithm window ("Алгоритм", window menu, Ctrl+Shift+A):
// the pseudocode of the running operation (Pseudocode.h) with the
// block of lines the current frame's step executed highlighted, following
// every event of the window (">>", "Авто", "<<", Alt+Home, new heaps); with
// no operation it shows every operation's outline. Below it, the binary view
// of the same frame (BinaryForm.h). While a practice question waits, the
// window leaves out whatever would answer it (Prediction::kWithheld): the
// sum, the result's count, the step total, the block just run, the labels.
// Under the binary view, the costs block (CostsFor): what the step and the
// operation cost in key comparisons and links, the trees, the bound.
//
// While the window is shown, the roots the algorithm is looking at carry the
// names of its variables on the picture (VariableLabels.h), painted by an
// overlay of the frame: never part of the picture copied, saved or exported.
//
// The window is created on first use. Whether it is open is remembered
// (QSettings "algorithm/open"): open when the main window last closed, it
// opens again at the start, without taking the focus from the main window.
class AlgorithmPanel {
    Q_DECLARE_TR_FUNCTIONS(AlgorithmPanel)

public:
    // What the labels on the picture need from the main window.
    struct Picture {
        // True while labels would mislead: a transition is under way.
        std::function<bool()> hideLabels;
        // The kind of the practice question that waits (None when none):
        // the window and the labels leave out what Prediction::WithheldFor
        // lists for it.
        std::function<Prediction::Kind()> question;
    };

    // owner: the main window, the window's parent; view: the picture in its
    // frame, which carries the labels.
    AlgorithmPanel(CDialog* owner, HeapView* view, Picture picture);
    ~AlgorithmPanel();

    // The window menu's command: shows the window and gives it the focus.
    void Show();
    // Ctrl+Shift+A: shows the window as Show does, or closes it (as its
    // close box does) while it is open.
    void Toggle();
    // At the start: shows the window without activating it when it was open
    // when the program last ended (after the owner is shown).
    void RestoreAtStart();
    // True while the window exists and is shown.
    bool Open() const;
    // The window: null until first shown.
    AlgorithmWindow* Window() const { return m_window; }

    // Told once every feature has followed an event (the run's `settled`):
    // what it shows depends on the practice mode's question.
    void Follow(const OperationRun& run, const StepNews& news);
    // Shows the run last followed anew: after a change no step reports (the
    // practice mode switched on or off).
    void Refresh();

    // What the window shows for the run as it stands (also without a window).
    struct Content {
        QString heading;
        QStringList lines;
        std::vector<int> highlighted;
        QStringList binary; // the binary view (BinaryForm::View)
        QStringList costs;  // the costs block (CostsFor)
    };
    // withheld: what the waiting question's kind leaves out (nothing by default).
    static Content ContentFor(const OperationRun& run, const Prediction::Withheld& withheld = {});
    // Docked (the lecture view): `show` is given what the window shows, at
    // every change, and the window is hidden meanwhile; the labels stand on
    // the picture as while the window is open. Undocked: the window comes
    // back as it was (open or closed, where it stood) without taking the
    // focus, and the labels follow it again.
    void Dock(std::function<void(const Content&)> show);
    void Undock();
    bool Docked() const { return bool(m_dock); }

    // The costs block under the binary view (StepCost.h): this step's key
    // comparisons and links; the operation's so far and in all; the trees
    // (Φ) before the operation, now and at its end; the bound on the roots
    // of a heap of n nodes, n those of both lists now; for an insertion its
    // links, the trailing ones of the heap's size before it; for insertion
    // and union the amortised cost, actual (insertion 1 + links, union
    // links) plus the change of Φ. With no operation: the heap's trees and
    // the bound. withheld.costTotals leaves out the totals, Φ at the end, the
    // insertion's links and the amortised cost: they tell what is to come.
    static QStringList CostsFor(const OperationRun& run, const Prediction::Withheld& withheld = {});

    // The labels of the pseudocode's variables on the picture, as the frame's
    // overlay paints them at `scale`; none while the window is closed, no
    // operation runs, hideLabels() holds or the waiting question withholds them.
    std::vector<VariableLabel> Labels(double scale) const;

private:
    static QString BoundLine(int nodes);
    void Create();
    void Update();
    // The labels' overlay on the frame while the window is shown.
    void ShowLabels(bool shown);

    CDialog* m_owner;
    HeapView* m_view;
    Picture m_picture;
    int m_overlay = 0;
    QPointer<AlgorithmWindow> m_window;
    const OperationRun* m_run = nullptr; // the last run followed
    std::function<void(const Content&)> m_dock;
    bool m_openBeforeDock = false;
};
