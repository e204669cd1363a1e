#include "PracticeMode.h"

#include "StepNarration.h"
#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/Colors.h"
#include "heap/HitTest.h"
#include "heap/PicturePainter.h"
#include "res/Resources.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Over the picture, below any overlay that marks a single node.
constexpr int kOverlayOrder = 10;

} // namespace

PracticeMode::PracticeMode(CDialog* dialog, StepNarration* narration, std::function<void()> step,
                           std::function<PictureLayout()> shown)
    : QObject(dialog), m_dialog(dialog), m_frame(dialog->GetDlgItem(Res::IDC_FRAME)),
      m_narration(narration), m_step(std::move(step)), m_shown(std::move(shown))
{
}

PracticeMode::~PracticeMode()
{
    // The window outlives this object (it deletes it first): leave nothing
    // of ours in its frame.
    if (m_frame)
        m_frame->removeEventFilter(this);
    if (m_overlay != 0)
        m_dialog->RemoveFrameOverlay(m_overlay);
    m_dialog->SetFrameWantsMouse(this, false);
}

void PracticeMode::SetOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    if (CMenu* menu = m_dialog->GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_PRACTICE, on);
    if (m_frame) {
        if (on) {
            m_frame->installEventFilter(this);
            m_overlay = m_dialog->AddFrameOverlay(
                kOverlayOrder, [this](QPainter& painter, double scale) { Paint(painter, scale); });
        } else {
            m_frame->removeEventFilter(this);
            m_dialog->RemoveFrameOverlay(m_overlay);
            m_overlay = 0;
        }
    }
    m_answers.clear();
    m_narration->Say(PracticeText::Switched(on));
    if (on && m_run != nullptr)
        Ask(*m_run);
    else
        Drop();
}

int PracticeMode::FocusedCandidate() const
{
    if (m_pending.candidates.empty())
        return 0;
    return m_pending.candidates[std::size_t(m_focus)];
}

int PracticeMode::RightAnswers() const
{
    int right = 0;
    for (const auto& [step, given] : m_answers)
        right += given.right ? 1 : 0;
    return right;
}

PictureLayout PracticeMode::Layout() const
{
    return m_shown ? m_shown() : PictureLayout{};
}

void PracticeMode::Show(const QString& sentence) const
{
    m_narration->WriteStrip(sentence);
}

void PracticeMode::Ask(const OperationRun& run)
{
    m_run = &run;
    Prediction next = m_on && !m_answers.contains(run.StepIndex()) ? PredictNext(run) : Prediction{};
    if (next.kind == Prediction::Kind::None) {
        Drop();
        return;
    }
    m_pending = std::move(next);
    m_focus = 0;
    TakeFocus();
    m_dialog->SetFrameWantsMouse(this, true);
    m_dialog->UpdateFrameOverlay();
}

void PracticeMode::Drop()
{
    m_pending = {};
    m_focus = 0;
    ReleaseFocus();
    m_dialog->SetFrameWantsMouse(this, false);
    m_dialog->UpdateFrameOverlay();
}

void PracticeMode::TakeFocus()
{
    if (!m_frame)
        return;
    QWidget* focused = QApplication::focusWidget();
    if (focused != m_frame)
        m_returnFocus = focused;
    m_frame->setFocusPolicy(Qt::ClickFocus);
    m_frame->setFocus(Qt::OtherFocusReason);
}

void PracticeMode::ReleaseFocus()
{
    if (!m_frame || m_frame->focusPolicy() == Qt::NoFocus)
        return;
    m_frame->setFocusPolicy(Qt::NoFocus);
    if (!m_frame->hasFocus())
        return;
    if (m_returnFocus && m_returnFocus->isEnabled() && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    else
        m_frame->clearFocus();
}

void PracticeMode::MoveFocus(int by)
{
    const int count = int(m_pending.candidates.size());
    m_focus = std::clamp(m_focus + by, 0, count - 1);
    m_dialog->UpdateFrameOverlay();
}

void PracticeMode::Answer(int id)
{
    if (m_run == nullptr || !HoldsStep())
        return;
    if (!m_pending.IsCandidate(id)) {
        Show(PracticeText::Question(m_pending.kind));
        return;
    }
    Given given;
    given.prediction = m_pending;
    given.id = id;
    if (const HeapNode* node = m_run->Heap().NodeWithId(id))
        given.key = node->key;
    given.right = m_pending.IsRight(id);
    m_answers[m_run->StepIndex()] = given;
    m_pending = {};
    m_dialog->UpdateFrameOverlay();

    m_step();
    if (m_pending.kind == Prediction::Kind::None)
        ReleaseFocus();
}

QString PracticeMode::VerdictAfter(const OperationRun& run) const
{
    const StepRecord& record = run.LastRecord();
    if (record.kind == StepRecord::Kind::ScanEnd) {
        for (const auto& [step, given] : m_answers) {
            if (given.prediction.kind == Prediction::Kind::Minimum)
                return PracticeText::Verdict(given.prediction, given.key, given.right);
        }
    }
    if (RiseEnded(record)) {
        for (const auto& [step, given] : m_answers) {
            if (given.prediction.kind == Prediction::Kind::Stop)
                return PracticeText::Verdict(given.prediction, given.key, given.right);
        }
    }
    if (record.kind == StepRecord::Kind::Link) {
        const auto it = m_answers.find(run.StepIndex() - 1);
        if (it != m_answers.end() && it->second.prediction.kind == Prediction::Kind::Link)
            return PracticeText::Verdict(it->second.prediction, it->second.key, it->second.right);
    }
    return {};
}

void PracticeMode::Follow(const OperationRun& run, const StepNews& news)
{
    m_verdict.clear();
    m_score.clear();
    switch (news.event) {
    case StepNews::Event::Started:
        m_answers.clear();
        Ask(run);
        break;
    case StepNews::Event::Refused:
        m_answers.clear();
        Drop();
        break;
    case StepNews::Event::Stepped:
        Stepped(run, news.finished);
        break;
    case StepNews::Event::SteppedBack:
        m_answers.erase(m_answers.lower_bound(run.StepIndex()), m_answers.end());
        Ask(run);
        break;
    case StepNews::Event::HeapReplaced:
        m_answers.clear();
        m_run = nullptr;
        Drop();
        break;
    }
}

void PracticeMode::Stepped(const OperationRun& run, bool finished)
{
    m_run = &run;
    if (!m_on)
        return;
    m_verdict = VerdictAfter(run);
    if (!m_verdict.isEmpty())
        m_narration->LogLine(m_verdict);
    if (finished && !m_answers.empty()) {
        m_score = PracticeText::Score(RightAnswers(), Asked());
        m_narration->LogLine(m_score);
    }
    Ask(run);
}

QString PracticeMode::StripLine(const QString& sentence) const
{
    if (!m_on)
        return sentence;
    QString tail = HoldsStep() ? PracticeText::Question(m_pending.kind) : m_score;
    if (tail.isEmpty() && !m_verdict.isEmpty())
        tail = sentence;
    if (m_verdict.isEmpty())
        return tail.isEmpty() ? sentence : tail;
    return m_verdict + QLatin1Char(' ') + tail;
}

bool PracticeMode::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_frame || !HoldsStep()) {
        if (watched == m_frame && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_dialog->UpdateFrameOverlay();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // Through the scale the picture is shown at.
        Answer(NodeAtDevicePixel(Layout(), m_dialog->FrameDevicePixel(mouse->position()),
                                 m_dialog->Picture().scale));
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            MoveFocus(-1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            MoveFocus(1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            Answer(FocusedCandidate());
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_dialog->UpdateFrameOverlay();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PracticeMode::Paint(QPainter& painter, double scale) const
{
    if (!HoldsStep())
        return;
    const PictureLayout layout = Layout();
    painter.setBrush(Qt::NoBrush);
    if (m_pending.kind == Prediction::Kind::Link || m_pending.kind == Prediction::Kind::Stop) {
        QPen ring(ToQColor(Colors::QuestionRing), Colors::QuestionRingWidth * LineWidth(scale),
                  Qt::DashLine);
        painter.setPen(ring);
        const int m = Colors::QuestionRingMargin;
        for (int id : m_pending.candidates) {
            if (const NodeBox* box = layout.Find(id))
                painter.drawRect(DeviceOutline(box->box.adjusted(-m, -m, m, m), scale));
        }
    }
    if (m_frame && m_frame->hasFocus()) {
        if (const NodeBox* box = layout.Find(FocusedCandidate())) {
            painter.setPen(QPen(ToQColor(Colors::AnswerFocus), LineWidth(scale), Qt::DashLine));
            const int m = Colors::AnswerFocusMargin;
            // drawRect covers one pixel more than its size: the box's right and
            // bottom edge stay as far out as its left and top.
            painter.drawRect(DeviceOutline(box->box.adjusted(-m, -m, m - 1, m - 1), scale));
        }
    }
}
