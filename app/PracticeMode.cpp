/*
 * Makes the reader predict a heap operation's next choice before the step that shows it. Follow
 * receives the run's events and Ask puts the coming step's first unanswered question into
 * m_pending, whose kind alone, while the mode is on, decides whether the step is held. Clicks and
 * keys reach the frame's event filter, which turns them into Answer or AnswerNumber; both end in
 * Judge. Judge records the answer under the run's step index, then asks the next question or calls
 * m_step, which can lead back into Follow. Callers run Follow first, then read StripLine and call
 * Settled.
 */
#include "PracticeMode.h"

#include "HeapView.h"

#include "StepNarration.h"
#include "dialogs/OwnedWindowPlace.h"
#include "dialogs/PracticeSettings.h"
#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/Colors.h"
#include "heap/Narrator.h"
#include "heap/PicturePainter.h"
#include "res/Resources.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>

namespace {
// Over the picture, below any overlay that marks a single node.
constexpr int kOverlayOrder = 10;
// Longer numbers than any heap's tree count are not typed.
constexpr int kMaxDigits = 3;

// The settings' key of a kind's switch.
QString SettingsKey(Prediction::Kind kind)
{
    // These names are part of the stored settings keys: renaming one would lose the reader's saved
    // choice, and that kind would be asked again by default.
    const char* name = "";
    switch (kind) {
    case Prediction::Kind::None: break;
    case Prediction::Kind::Minimum: name = "minimum"; break;
    case Prediction::Kind::Pair: name = "pair"; break;
    case Prediction::Kind::Top: name = "top"; break;
    case Prediction::Kind::Merge: name = "merge"; break;
    case Prediction::Kind::Shape: name = "shape"; break;
    case Prediction::Kind::NewMinimum: name = "newMinimum"; break;
    case Prediction::Kind::Stop: name = "stop"; break;
    }
    return QStringLiteral("practice/ask/") + QLatin1String(name);
}

} // namespace

PracticeMode::PracticeMode(CDialog* dialog, HeapView* view, StepNarration* narration,
                           std::function<void()> step)
    : QObject(dialog), m_dialog(dialog), m_frame(view->parentWidget()), m_narration(narration),
      m_step(std::move(step)), m_view(view), m_chooser(view)
{
    // Only kinds switched off are kept in m_off, so a kind with no stored value counts as on.
    const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    for (Prediction::Kind kind : Prediction::kKinds) {
        if (!settings.value(SettingsKey(kind), true).toBool())
            m_off.insert(kind);
    }
}

bool PracticeMode::KindOn(Prediction::Kind kind) const
{
    return !m_off.contains(kind);
}

void PracticeMode::SetKindOn(Prediction::Kind kind, bool on)
{
    // Returning here also spares the question that waits: Ask below would start it afresh.
    if (on == KindOn(kind))
        return;
    if (on)
        m_off.erase(kind);
    else
        m_off.insert(kind);
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).setValue(SettingsKey(kind), on);
    // A waiting question of a kind switched off goes; a step that now asks
    // one waits for it.
    if (m_on && m_run != nullptr && m_run->Running()) {
        // Read before Ask, which replaces m_pending. If a question waited and another takes its
        // place, the strip changes but the signal stays silent; if none waited before or after,
        // the strip is left alone.
        const bool held = HoldsStep();
        Ask(*m_run);
        if (held || HoldsStep())
            Show(HoldsStep() ? PracticeText::Question(m_pending) : StepNarration::Numbered(*m_run));
        if (held != HoldsStep())
            emit QuestionChanged();
    }
}

PracticeMode::~PracticeMode()
{
    // The window outlives this object (it deletes it first): leave nothing
    // of ours in its frame.
    if (m_frame)
        m_frame->removeEventFilter(this);
    // The layer's callback captures this object, so it has to go before the object does.
    if (m_overlay != 0)
        m_view->RemoveLayer(m_overlay);
    m_view->SetWantsMouse(this, false);
}

void PracticeMode::SetOn(bool on)
{
    if (on == m_on)
        return;
    // Set before Ask further down: Asking returns no questions while m_on is false.
    m_on = on;
    if (CMenu* menu = m_dialog->GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_PRACTICE, on);
    if (m_frame) {
        if (on) {
            m_frame->installEventFilter(this);
            m_overlay = m_view->AddLayer(
                kOverlayOrder, [this](QPainter& painter, double scale) { Paint(painter, scale); });
        } else {
            m_frame->removeEventFilter(this);
            m_view->RemoveLayer(m_overlay);
            m_overlay = 0;
        }
    }
    // Cleared in both directions, so a score counts only answers given since the mode was last
    // switched on.
    m_answers.clear();
    m_narration->SetStripOverflowNote(on ? PracticeText::SeeLog() : QString());
    m_narration->Say(PracticeText::Switched(on));
    // Follow keeps m_run up to date even while the mode is off, so switching on in the middle of
    // an operation can ask about its very next step.
    if (on && m_run != nullptr)
        Ask(*m_run);
    else
        Drop();
    // Sent once m_pending is settled, so that listeners calling HoldsStep or WithholdsTotal get
    // the new state.
    emit QuestionChanged();
    emit Switched(on);
}

void PracticeMode::ShowSettings()
{
    if (!m_settings) {
        std::vector<PracticeSettings::Kind> kinds;
        // Filled in the order of kKinds because the window reports a switch by index, which the
        // slot below looks up in the same array.
        for (Prediction::Kind kind : Prediction::kKinds)
            kinds.push_back({PracticeText::KindName(kind), KindOn(kind)});
        m_settings = new PracticeSettings(m_dialog, kinds);
        connect(m_settings, &PracticeSettings::switched, this, [this](int index, bool on) {
            SetKindOn(Prediction::kKinds[std::size_t(index)], on);
        });
        // Closing destroys the window and the QPointer turns null, so the next call builds a new
        // one from the current switches.
        m_settings->setAttribute(Qt::WA_DeleteOnClose);
        m_settings->adjustSize();
        OwnedWindowPlace::Place(m_settings, "practiceSettings/position");
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

int PracticeMode::FocusedCandidate() const
{
    // Needed for a question without candidates, and after Judge, which empties m_pending but
    // leaves the chooser's index as it was.
    if (m_pending.candidates.empty())
        return 0;
    return m_pending.candidates[std::size_t(m_chooser.Index())];
}

int PracticeMode::Asked(Prediction::Kind kind) const
{
    // Kind::None stands for every kind here, so the default argument gives the operation's total.
    int asked = 0;
    for (const auto& [step, given] : m_answers) {
        for (const Given& one : given)
            asked += kind == Prediction::Kind::None || one.prediction.kind == kind ? 1 : 0;
    }
    return asked;
}

int PracticeMode::RightAnswers(Prediction::Kind kind) const
{
    int right = 0;
    for (const auto& [step, given] : m_answers) {
        for (const Given& one : given)
            right += one.right && (kind == Prediction::Kind::None || one.prediction.kind == kind) ? 1 : 0;
    }
    return right;
}

PictureLayout PracticeMode::Layout() const
{
    return m_view->Shown();
}

void PracticeMode::Show(const QString& sentence) const
{
    m_narration->WriteStrip(sentence);
}

std::vector<Prediction> PracticeMode::Asking(const OperationRun& run) const
{
    std::vector<Prediction> questions;
    if (!m_on)
        return questions;
    const auto given = m_answers.find(run.StepIndex());
    // Answers are matched by kind, not by question: one answer of a kind settles that kind for
    // this step index.
    const auto answered = [&](Prediction::Kind kind) {
        return given != m_answers.end() &&
               std::any_of(given->second.begin(), given->second.end(),
                           [kind](const Given& one) { return one.prediction.kind == kind; });
    };
    for (Prediction& question : Questions(run)) {
        if (KindOn(question.kind) && !answered(question.kind))
            questions.push_back(std::move(question));
    }
    return questions;
}

void PracticeMode::Ask(const OperationRun& run)
{
    // Only the address is kept, so the run must stay alive until HeapReplaced sets the pointer to
    // null.
    m_run = &run;
    std::vector<Prediction> questions = Asking(run);
    if (questions.empty()) {
        Drop();
        return;
    }
    // Only the first question is held; Judge finds the others by calling Asking again once this
    // one is recorded. The strip is left to the callers, or to StripLine after an event.
    m_pending = std::move(questions.front());
    m_chooser.SetIndex(0);
    m_chosen.clear();
    m_typed.clear();
    m_chooser.TakeFocus();
    m_view->SetWantsMouse(this, true);
    m_view->UpdateLayers();
}

void PracticeMode::Drop()
{
    m_pending = {};
    m_chooser.SetIndex(0);
    m_chosen.clear();
    m_typed.clear();
    m_chooser.ReleaseFocus();
    m_view->SetWantsMouse(this, false);
    m_view->UpdateLayers();
}

void PracticeMode::Answer(int id)
{
    if (m_run == nullptr || !HoldsStep())
        return;
    if (m_pending.Choices() == 0 || !m_pending.IsCandidate(id)) {
        Show(PracticeText::Question(m_pending, m_typed));
        return;
    }
    // Choosing a root again takes it back. With 4 then 7, the first call leaves {4} and returns,
    // the second makes {4, 7} and is judged; 4 then 4 leaves nothing chosen and the question still
    // waits.
    if (m_pending.Choices() == 2) {
        const auto chosen = std::find(m_chosen.begin(), m_chosen.end(), id);
        if (chosen != m_chosen.end())
            m_chosen.erase(chosen);
        else
            m_chosen.push_back(id);
        if (m_chosen.size() < 2) {
            m_view->UpdateLayers();
            return;
        }
    } else {
        m_chosen = {id};
    }
    // Keys are read now, while the heap is still as the reader saw it, because the step may change
    // it. Judgement uses the ids; the keys serve the texts of the verdict and the log.
    std::vector<int> keys;
    for (int chosen : m_chosen) {
        const HeapNode* node = NodeInLists(m_run->Heap(), chosen);
        keys.push_back(node != nullptr ? node->key : 0);
    }
    Judge(m_chosen, std::move(keys));
}

void PracticeMode::AnswerNumber(int number)
{
    // Checked by kind because a number would mean nothing as an answer to a question about nodes.
    if (m_run == nullptr || !HoldsStep() || m_pending.kind != Prediction::Kind::Shape)
        return;
    Judge({number}, {number});
}

void PracticeMode::Judge(const std::vector<int>& answer, std::vector<int> keys)
{
    const OperationRun& run = *m_run;
    Given given;
    given.prediction = m_pending;
    given.keys = std::move(keys);
    // `answer` may be m_chosen itself, which Ask and the lines below empty, so it has to be judged
    // before either.
    given.right = m_pending.IsRight(answer);
    const QString verdict = PracticeText::Verdict(given.prediction, given.keys, given.right);
    // Lines of their own, as the reader met them: the question, the answer,
    // the verdict; the step's sentence follows when the step is taken.
    m_narration->LogLine(PracticeText::Question(given.prediction, m_typed));
    m_narration->LogLine(PracticeText::Answer(given.prediction, given.keys));
    m_narration->LogLine(verdict);
    // Recorded before Asking is called, or the same question would come up again. `given` is moved
    // from here, so the log lines above must come first.
    m_answers[run.StepIndex()].push_back(std::move(given));

    // The step's next question, if it has one.
    if (!Asking(run).empty()) {
        Ask(run);
        Show(verdict + QLatin1Char(' ') + PracticeText::Question(m_pending));
        // What the windows withhold is the new question's.
        emit QuestionChanged();
        return;
    }
    // Emptied before m_step, because HoldsStep would otherwise still hold back the very step being
    // asked for.
    m_pending = {};
    m_chosen.clear();
    m_typed.clear();
    m_view->UpdateLayers();
    // The verdict stays in the strip until the step is taken (Auto takes it
    // at its next tick); then it leads the step's sentence.
    m_carried = verdict;
    Show(verdict);
    // May run Follow before it returns: Stepped then takes m_carried and can put a new question
    // into m_pending, so both must be set up before this call.
    m_step();
    // If the step brought a new question, Ask has just given the frame the focus and it must stay
    // there. Otherwise, as when Auto has yet to take the step, the focus is let go.
    if (m_pending.kind == Prediction::Kind::None)
        m_chooser.ReleaseFocus();
}

void PracticeMode::Follow(const OperationRun& run, const StepNews& news)
{
    // The verdict and score belong to one event, so StripLine must not find those of the event
    // before.
    m_verdict.clear();
    m_score.clear();
    m_stepped = news.event == StepNews::Event::Stepped;
    if (news.event != StepNews::Event::Stepped)
        m_carried.clear();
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
        // The run already stands at the earlier step. With answers at 0, 1 and 2, going back to 1
        // drops those at 1 and 2 and keeps those at 0.
        m_answers.erase(m_answers.lower_bound(run.StepIndex()), m_answers.end());
        m_carried.clear();
        Ask(run);
        break;
    case StepNews::Event::HeapReplaced:
        m_answers.clear();
        // The old run must not be read any more; with null here, SetOn, SetKindOn and Answer leave
        // it alone.
        m_run = nullptr;
        Drop();
        break;
    }
}

void PracticeMode::Stepped(const OperationRun& run, bool finished)
{
    m_run = &run;
    // Moves the verdict from the answer that asked for this step to the strip line of this step,
    // and empties m_carried so that the next step does not repeat it.
    m_verdict = m_carried;
    m_carried.clear();
    if (!m_on)
        return;
    // An operation without a single answer gets no score, rather than 0 of 0.
    if (finished && Asked() > 0) {
        m_score = PracticeText::Score(RightAnswers(), Asked());
        QStringList kinds;
        for (Prediction::Kind kind : Prediction::kKinds) {
            if (Asked(kind) > 0)
                kinds << PracticeText::KindScore(kind, RightAnswers(kind), Asked(kind));
        }
        // The strip gets only the short m_score; this longer line with the kinds waits for
        // Settled.
        m_scoreLine = m_score + QLatin1Char(' ') + kinds.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    Ask(run);
}

void PracticeMode::Settled()
{
    // After the step's own lines, whoever logs them.
    if (!m_scoreLine.isEmpty())
        m_narration->LogLine(m_scoreLine);
    // Emptied so the score is logged once, though Settled follows later events too.
    m_scoreLine.clear();
}

bool PracticeMode::WithholdsTotal() const
{
    return HoldsStep() && Prediction::WithheldFor(m_pending.kind).stepTotal;
}

QString PracticeMode::StripLine(const QString& sentence) const
{
    if (!m_on)
        return sentence;
    // The verdict, then the step's sentence, then what comes next (the
    // question or the score): each is read before the next one follows.
    QStringList parts;
    if (!m_verdict.isEmpty())
        parts << m_verdict;
    // A question at the start or after "<<" stands alone: no step was taken
    // whose sentence it could hide. After a step, the sentence comes first.
    if (!HoldsStep() || m_stepped) {
        // The given sentence carries the step total, so it is rebuilt from the run's last record
        // without it when the total would give the answer away. The strip then reads verdict,
        // shortened sentence, question.
        if (HoldsStep() && Prediction::WithheldFor(m_pending.kind).stepTotal && m_run != nullptr)
            parts << Narrator::StepPrefixWithoutTotal(m_run->StepIndex()) + Narrator::Sentence(m_run->LastRecord());
        else
            parts << sentence;
    }
    if (HoldsStep())
        parts << PracticeText::Question(m_pending, m_typed);
    else if (!m_score.isEmpty())
        parts << m_score;
    return parts.join(QLatin1Char(' '));
}

bool PracticeMode::eventFilter(QObject* watched, QEvent* event)
{
    // Without a waiting question no event is consumed, so the frame's clicks and keys work as
    // usual.
    if (watched != m_frame || !HoldsStep()) {
        if (watched == m_frame && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            m_view->UpdateLayers();
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // The press is consumed even when it hits no candidate; Answer then just repeats the
        // question.
        Answer(m_chooser.NodeAt(Layout(), mouse->position()));
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is let through so that digits and Enter on the number pad count;
        // keys with Ctrl, Shift or Alt go on to their usual handlers.
        if (key->modifiers() & ~Qt::KeypadModifier)
            break;
        // Must come before the chooser's keys: here Enter submits the typed number instead of
        // choosing a node.
        if (m_pending.kind == Prediction::Kind::Shape) {
            if (TypeKey(key->key(), key->text()))
                return true;
            break;
        }
        if (m_chooser.MoveByKey(key->key(), int(m_pending.candidates.size()))) {
            m_view->UpdateLayers();
            return true;
        }
        if (NodeChooser::ChoosesByKey(key->key())) {
            Answer(FocusedCandidate());
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The focus box is painted only while the frame has the focus, so a change either way
        // needs a repaint.
        m_view->UpdateLayers();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true when the key was used up. Each edit rewrites the question in the strip with the
// digits so far, but an answer returns early, so that the verdict is not overwritten.
bool PracticeMode::TypeKey(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_typed.isEmpty())
            Show(PracticeText::Question(m_pending, m_typed));
        else
            AnswerNumber(m_typed.toInt());
        return true;
    case Qt::Key_Backspace:
        m_typed.chop(1);
        break;
    case Qt::Key_Escape:
        // Empties the answer; the question stays.
        m_typed.clear();
        break;
    default:
        if (text.size() != 1 || !text.front().isDigit() || text.front().digitValue() < 0)
            return false;
        // A digit too many is dropped but still consumed. Digits of other scripts are stored as
        // '0' to '9', because toInt would not read them otherwise.
        if (m_typed.size() < kMaxDigits)
            m_typed += QChar(u'0' + text.front().digitValue());
        break;
    }
    Show(PracticeText::Question(m_pending, m_typed));
    return true;
}

void PracticeMode::Paint(QPainter& painter, double scale) const
{
    // The layer stays in place as long as the mode is on, so it has to paint nothing between
    // questions.
    if (!HoldsStep())
        return;
    const PictureLayout layout = Layout();
    // The reader's own first choice of a pair, never a candidate as such.
    for (int id : m_chosen)
        PaintChosenRing(painter, layout, id, scale);
    if (m_frame && m_frame->hasFocus())
        PaintFocusBox(painter, layout, FocusedCandidate(), scale);
}
