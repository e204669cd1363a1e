#pragma once

#include "app/LectureLayout.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <vector>

class AlgorithmPanel;
class CDialog;
class HeapView;
class LargePicture;
class LecturePanel;
class OperationRun;
class QLabel;
class QShortcut;
class StepRuler;
class QWidget;
class ZoomController;

// The lecture view (window menu "Режим лекции", F5, --lecture): the main
// window turned into one full-screen layout for a projector, as
// LectureLayout places it: the large picture filling its part of the screen
// with nothing over it, the step ruler's slot under it, the algorithm
// window's content docked beside it (below it on a narrow screen), the
// lesson's heading, the step's sentence in large print that wraps onto a
// second line, and every control of the window in one row.
//
// Leaving it (F5 again, Esc, the menu) gives the window back exactly as it
// was: its place and size, zoom, full screen, the controls' places and
// fonts, the large picture, the algorithm window open or closed where it
// stood, the focus. Nothing of the view is remembered.
//
// In the view only, the presenter's keys: Page Down is ">>", Page Up "<<"
// (nothing at the first picture), Home the operation's first picture, End
// its last (never past the current picture while the practice mode is on);
// every jump stops "Авто" first. After the operation's last picture (or
// with none) Page Down asks PastTheEnd, which by default does nothing. The
// keys are window shortcuts, so they work whichever control has the focus,
// except that a focused edit box (the node count, the delay) keeps Home and
// End for its own cursor. The zoom keys and F11 do nothing meanwhile.
class LectureView : public QObject {
    Q_OBJECT
public:
    struct Window {
        CDialog* dialog;
        HeapView* view;
        LargePicture* large;
        AlgorithmPanel* algorithm;
        ZoomController* zoom;
        const OperationRun* run;
        // Goes to a frame of the running operation (CVorantDlg::JumpTo).
        std::function<void(int frame)> jumpTo;
        // Whether the practice mode is on.
        std::function<bool()> practiceOn;
    };

    explicit LectureView(Window window);
    ~LectureView() override;

    bool On() const { return m_on; }
    void SetOn(bool on);
    void Toggle() { SetOn(!m_on); }
    // --lecture: enters the view once the window is first shown.
    void EnterWhenShown();
    // Esc in the window after the practice mode and the node choice had
    // theirs: leaves the view; false outside it.
    bool Escape();

    // The lesson's heading above the sentence ("Урок: …, сцена 1 из 5: …");
    // empty hides its line.
    void SetHeading(const QString& heading);
    QString Heading() const { return m_heading; }
    // What Page Down does after the operation's last picture (a lesson's next
    // scene); returns whether it went anywhere. None by default.
    void SetPastTheEnd(std::function<bool()> next) { m_pastTheEnd = std::move(next); }

    // Page Down, Page Up, Home and End as the view answers them.
    void NextPicture();
    void PreviousPicture();
    void FirstPicture();
    void LastPicture();

    // The sizes of the window's controls as LectureLayout places them: the
    // row of the main window's template (its frame left out) and "<<".
    static LectureLayout::Controls TemplateControls();

    // The layout in effect (while on).
    const LectureLayout& Layout() const { return m_layout; }
    // The parts of the view; null until it is first entered.
    QLabel* Sentence() const { return m_sentence; }
    QLabel* HeadingLine() const { return m_headingLine; }
    LecturePanel* Panel() const { return m_panel; }
    // The step ruler's place under the picture: its child fills it.
    QWidget* RulerSlot() const { return m_rulerSlot; }
    // The step ruler under the picture, following the run; null until the
    // view is first entered.
    StepRuler* Ruler() const { return m_ruler; }

public slots:
    // The practice mode was switched (PracticeMode::Switched): the ruler
    // ends at the current picture while it is on.
    void PracticeSwitched(bool on);

signals:
    // Entered (true) or left (false).
    void Switched(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Enter();
    void Leave();
    // Lays the window out for its size now.
    void Place();
    void PlaceControls(double zoom);
    // The sentence in the largest print up to the layout's that fits its two lines.
    void FitSentence();
    void GreyMenu(bool grey);
    void BindKeys();

    Window m_window;
    bool m_on = false;
    bool m_enterWhenShown = false;
    QString m_heading;
    std::function<bool()> m_pastTheEnd;
    LectureLayout m_layout;
    QLabel* m_sentence = nullptr;
    QLabel* m_headingLine = nullptr;
    LecturePanel* m_panel = nullptr;
    QWidget* m_rulerSlot = nullptr;
    StepRuler* m_ruler = nullptr;
    std::vector<QShortcut*> m_keys;

    // The window as it was before the view.
    struct Saved {
        QPoint pos;
        double zoom = 1;
        bool fullScreen = false;
        QPointer<QWidget> focus;
        std::map<unsigned, bool> menuEnabled;
    };
    Saved m_saved;
};
