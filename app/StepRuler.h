#pragma once

#include "heap/StepRecord.h"

#include <QAbstractSlider>
#include <QPointer>

class OperationRun;

// The step ruler: one mark per picture of the running operation (its first
// picture, then one per step), left to right, the current one highlighted.
// The mark's shape tells the step's kind: a diamond for a link, a square for
// delete-minimum's cut and merge, a circle for every other picture. Without
// an operation's frames (before the first operation, after a new heap or a
// refusal) it shows no marks.
//
// It asks for pictures, it never moves the run itself: a click or a drag
// goes to the nearest mark, and Left/Right (one step), Home/End (first and
// last), PageUp/PageDown (five steps) move from the current one; each asks
// with frameRequested, and the ruler follows once the run has moved (Attach).
// Connect frameRequested to CVorantDlg::JumpTo, which shows a jump of more
// than one step at once. Hovering a mark shows its step's numbered sentence
// as the strip says it.
//
// The marks are spread over the ruler's width, the first at its left end,
// the last at its right, so a mark's place tells how far the operation has
// gone.
//
// While the practice mode is on (SetPracticeOn), the ruler ends at the
// current picture: no mark after it is painted, the keys, a click and a drag
// stop there, and neither the sentences, the accessible value nor the marks'
// spacing tell how many steps the operation has.
//
// Its value (QAbstractSlider) is the current picture and its maximum the
// last one it shows; screen readers get the name "Шаги операции" and the
// value "Шаг 3 из 9" (StepRulerAccessible).
//
// The marks scale with the font (the window's zoom) and are painted at the
// screen's own resolution.
class StepRuler : public QAbstractSlider {
    Q_OBJECT
public:
    enum class Shape { Circle, Square, Diamond };

    explicit StepRuler(QWidget* parent = nullptr);

    // Follows `run` from now on: shows its frames now and again whenever
    // the run has settled after a change (OperationRun::settled). The run
    // must outlive the connection or be destroyed first.
    void Attach(const OperationRun& run);
    // The practice mode switched (PracticeMode::Switched).
    void SetPracticeOn(bool on);
    bool PracticeOn() const { return m_practice; }

    // The marks painted: 0 without frames, otherwise maximum() + 1.
    int MarkCount() const;
    // The middle of frame `frame`'s mark, in the ruler's coordinates.
    QPointF MarkCenter(int frame) const;
    // The frame whose mark is nearest to `pos` along the ruler (-1 without marks).
    int FrameAt(QPoint pos) const;
    // The shape of frame `frame`'s mark.
    Shape ShapeOf(int frame) const;
    static Shape ShapeOf(StepRecord::Kind kind);
    // The step's numbered sentence, as the mark's tooltip shows it.
    QString Sentence(int frame) const;
    // What screen readers read as the value: "Шаг 3 из 9", without the total
    // while the practice mode is on; "" without frames.
    QString ValueText() const;

    // Asks for frame `frame`, kept within the marks shown; nothing for the
    // current one.
    void Request(int frame);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click, a drag or a key asks to show frame `frame` of the operation.
    void frameRequested(int frame);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The wheel moves nothing: a turn while the pointer passes must not jump.
    void wheelEvent(QWheelEvent* event) override;

private:
    // Takes the run's frames, the current one and the practice mode's limit.
    void Refresh();
    // A key's action (QAbstractSlider::actionTriggered): the position it
    // moved to becomes a request, and the position goes back to the value.
    void OnAction(int action);
    // A mark's half size, from the font.
    double Radius() const;
    // The distance between two marks' middles.
    double Pitch() const;
    // Room left and right of the first and last mark (the highlight's ring).
    double Margin() const;
    void PaintMark(QPainter& painter, int frame) const;

    QPointer<const OperationRun> m_run;
    bool m_practice = false;
};
