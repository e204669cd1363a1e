/*
 * Turns the dialog into a full-screen projector layout and back again. SetOn is the switch: Enter
 * saves the window's state, silences what would compete for the layout and calls Place, and Leave
 * undoes this from m_saved. Place computes m_layout, which PlaceControls and FitSentence then
 * read, so they rely on it being current. The added widgets are made once by Build and afterwards
 * only shown and hidden. While the view is on, an event filter on the dialog repeats Place on
 * every resize, and the shortcuts turn keys into frame numbers for jumpTo.
 */
#include "LectureView.h"

#include "app/AlgorithmPanel.h"
#include "app/HeapView.h"
#include "app/LargePicture.h"
#include "app/LecturePanel.h"
#include "app/StepRuler.h"
#include "app/ZoomController.h"
#include "framework/Dialog.h"
#include "framework/DialogBuilder.h"
#include "framework/DialogTemplate.h"
#include "framework/ElidedLabel.h"
#include "framework/Menu.h"
#include "heap/OperationRun.h"
#include "res/Resources.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

namespace {

// The window menu's items that would change what the view places itself:
// greyed (their keys silent) while it is on.
constexpr unsigned kGreyed[] = {Res::IDM_ZOOM_IN,       Res::IDM_ZOOM_OUT,      Res::IDM_ZOOM_RESET,
                                Res::IDM_FULL_SCREEN,   Res::IDM_LARGE_PICTURE, Res::IDM_ALGORITHM};

// The template's controls that stand in the row: all but the frame.
QRect RowOf(const DialogTemplate& dialogTemplate, const DialogBuilder& builder)
{
    // Starts as a null rectangle, which a union ignores, so the result is the bounding box of the
    // controls alone.
    QRect row;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // With this cap a combo box of height 80 counts as 12 units, while one of height 10 keeps
        // its 10.
        if (control.id == Res::IDC_FRAME)
            continue;
        // A combo box's height in the template is that of its open list.
        const int height = control.kind == ControlKind::ComboBox ? std::min(control.cy, 12) : control.cy;
        row |= builder.Units().ToPixels(control.x, control.y, control.cx, height);
    }
    return row;
}

const ControlTemplate* Find(const DialogTemplate& dialogTemplate, int id)
{
    for (const ControlTemplate& control : dialogTemplate.controls)
        if (control.id == id)
            return &control;
    return nullptr;
}

} // namespace

// The base is initialised before the members, so window.dialog is read before the move. As a child
// of the dialog, the view is deleted with it.
LectureView::LectureView(Window window) : QObject(window.dialog), m_window(std::move(window)) {}

LectureView::~LectureView() = default;

void LectureView::Build()
{
    // All the parts are made together, so one pointer tells whether they exist. A second pass
    // would also bind each key twice, and Qt activates neither of two equal shortcuts.
    if (m_sentence)
        return;
    CDialog* dialog = m_window.dialog;
    m_headingLine = new QLabel(dialog);
    m_headingLine->setTextFormat(Qt::PlainText);
    m_headingLine->setObjectName(QStringLiteral("lectureHeading"));
    m_sentence = new QLabel(dialog);
    m_sentence->setTextFormat(Qt::PlainText);
    m_sentence->setWordWrap(true);
    m_sentence->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_sentence->setObjectName(QStringLiteral("lectureSentence"));
    auto* strip = static_cast<ElidedLabel*>(dialog->GetDlgItem(Res::IDC_SENTENCE));
    m_sentence->setText(strip->Text());
    // The label copies the strip's text now and follows it later, even while the view is off.
    // Fitting waits for m_on, because the layout's rectangle counts only then; Place fits the text
    // on entry.
    connect(strip, &ElidedLabel::textChanged, m_sentence, [this](const QString& text) {
        m_sentence->setText(text);
        if (m_on)
            FitSentence();
    });
    m_panel = new LecturePanel(dialog);
    m_rulerSlot = new QWidget(dialog);
    m_rulerSlot->setObjectName(QStringLiteral("lectureRuler"));
    m_ruler = new StepRuler(m_rulerSlot);
    m_ruler->Attach(*m_window.run);
    connect(m_ruler, &StepRuler::frameRequested, this, [this](int frame) { m_window.jumpTo(frame); });
    // SetHeading can build the parts before the view is entered. Children not hidden explicitly
    // would appear when the dialog is first shown.
    for (QWidget* part : {static_cast<QWidget*>(m_headingLine), static_cast<QWidget*>(m_sentence),
                          static_cast<QWidget*>(m_panel), m_rulerSlot})
        part->hide();
    BindKeys();
}

void LectureView::BindKeys()
{
    const std::pair<Qt::Key, void (LectureView::*)()> keys[] = {
        {Qt::Key_PageDown, &LectureView::NextPicture},
        {Qt::Key_PageUp, &LectureView::PreviousPicture},
        {Qt::Key_Home, &LectureView::FirstPicture},
        {Qt::Key_End, &LectureView::LastPicture},
    };
    for (const auto& [key, action] : keys) {
        // A window shortcut: the focused control is asked first, so an edit
        // box keeps Home and End.
        auto* shortcut = new QShortcut(QKeySequence(key), m_window.dialog);
        shortcut->setContext(Qt::WindowShortcut);
        // Holding a key down moves one picture, not a run of them.
        shortcut->setAutoRepeat(false);
        // Enter enables the shortcuts and Leave disables them, so outside the view these keys
        // reach the window's controls as usual.
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, action);
        m_keys.push_back(shortcut);
    }
}

void LectureView::SetOn(bool on)
{
    // Entering twice would overwrite m_saved with the view's own full-screen state, and Leave
    // could no longer restore the window.
    if (on == m_on)
        return;
    if (on)
        Enter();
    else
        Leave();
    if (CMenu* menu = m_window.dialog->GetSystemMenu())
        menu->CheckMenuItem(Res::IDM_LECTURE, m_on);
    emit Switched(m_on);
}

void LectureView::EnterWhenShown()
{
    if (m_window.dialog->isVisible()) {
        SetOn(true);
        return;
    }
    // The filter serves two purposes: here it waits for the first Show event and is then removed;
    // Enter installs it again for resizes.
    m_window.dialog->installEventFilter(this);
    m_enterWhenShown = true;
}

bool LectureView::Escape()
{
    if (!m_on)
        return false;
    SetOn(false);
    return true;
}

void LectureView::Enter()
{
    Build();
    CDialog* dialog = m_window.dialog;
    m_saved.pos = dialog->pos();
    m_saved.zoom = dialog->ZoomFactor();
    m_saved.fullScreen = dialog->IsFullScreen();
    m_saved.focus = QApplication::focusWidget();
    // Full screen lays the controls out itself: the view starts from the window.
    if (m_saved.fullScreen)
        dialog->SetFullScreen(false, m_saved.zoom);
    // The position read above was the full-screen one if the dialog was in full screen, so it is
    // taken again now that the window is back in its normal place.
    m_saved.pos = m_saved.fullScreen ? dialog->pos() : m_saved.pos;
    m_on = true;
    m_window.zoom->SetSuspended(true);
    GreyMenu(true);

    // A dialog of fixed size would not take the screen's geometry, so both limits are lifted
    // before it is resized.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager nothing acts on the full-screen state: the
    // window takes the screen's geometry itself.
    if (const QScreen* screen = dialog->screen())
        dialog->setGeometry(screen->geometry());
    dialog->showFullScreen();

    dialog->GetDlgItem(Res::IDC_SENTENCE)->hide();
    for (QWidget* part : {static_cast<QWidget*>(m_sentence), static_cast<QWidget*>(m_panel), m_rulerSlot})
        part->show();
    m_ruler->SetPracticeOn(m_window.practiceOn());
    m_window.view->SetFillsView(true);
    m_window.large->Hold(true);
    m_window.algorithm->Dock([this](const AlgorithmPanel::Content& content) { m_panel->Show(content); });
    Place();
    // Installed after Place, so size changes made during the steps above don't lay out a
    // half-prepared view.
    dialog->installEventFilter(this);
    for (QShortcut* key : m_keys)
        key->setEnabled(true);
}

void LectureView::Leave()
{
    CDialog* dialog = m_window.dialog;
    // Cleared first: from here on a new sentence no longer refits the label, and a resize caused
    // by the steps below no longer calls Place.
    m_on = false;
    dialog->removeEventFilter(this);
    for (QShortcut* key : m_keys)
        key->setEnabled(false);
    m_window.algorithm->Undock();
    m_window.large->Hold(false);
    m_window.view->SetFillsView(false);
    for (QWidget* part : {static_cast<QWidget*>(m_sentence), static_cast<QWidget*>(m_headingLine),
                          static_cast<QWidget*>(m_panel), m_rulerSlot})
        part->hide();
    dialog->GetDlgItem(Res::IDC_SENTENCE)->show();

    dialog->showNormal();
    // Lays every control out from the template again, fonts and the fixed size too.
    dialog->SetZoom(m_saved.zoom);
    dialog->move(m_saved.pos);
    if (m_saved.fullScreen)
        dialog->SetFullScreen(true, m_saved.zoom);
    GreyMenu(false);
    m_window.zoom->SetSuspended(false);
    // The QPointer becomes null if the control was deleted meanwhile, and a disabled control is
    // passed over.
    if (m_saved.focus && m_saved.focus->isEnabled())
        m_saved.focus->setFocus(Qt::OtherFocusReason);
}

void LectureView::GreyMenu(bool grey)
{
    CMenu* menu = m_window.dialog->GetSystemMenu();
    if (!menu)
        return;
    for (unsigned id : kGreyed) {
        if (grey) {
            // An item that was already grey on entry is stored as false and so stays grey after
            // leaving, instead of being enabled with the rest.
            m_saved.menuEnabled[id] = menu->IsEnabled(id);
            menu->EnableMenuItem(id, false);
        } else if (const auto found = m_saved.menuEnabled.find(id); found != m_saved.menuEnabled.end()) {
            menu->EnableMenuItem(id, found->second);
        }
    }
}

void LectureView::SetHeading(const QString& heading)
{
    m_heading = heading;
    if (!m_headingLine)
        Build();
    m_headingLine->setText(heading);
    // An empty heading frees its line and a new one takes it, so the whole layout is computed
    // again, not just the label.
    if (m_on)
        Place();
}

void LectureView::Place()
{
    CDialog* dialog = m_window.dialog;
    LectureLayout::Controls controls = TemplateControls();
    // The ruler's marks grow with the row's font.
    controls.ruler = [this](double zoom) {
        // The font is set before sizeHint is asked, so the height returned belongs to the zoom
        // being tried.
        m_ruler->setFont(DialogBuilder::AtZoom(zoom).Font());
        return m_ruler->sizeHint().height();
    };
    m_layout = LectureLayout::For(dialog->size(), dialog->devicePixelRatioF(), controls, !m_heading.isEmpty());
    // Must come after m_layout is set, since it reads the row, picture and button rectangles, and
    // before the fonts below, which are copied from the dialog font it sets.
    PlaceControls(m_layout.zoom);

    QFont print = dialog->font();
    print.setPixelSize(m_layout.headingPixels);
    print.setBold(true);
    m_headingLine->setFont(print);
    m_headingLine->setGeometry(m_layout.heading);
    m_headingLine->setVisible(!m_heading.isEmpty());
    m_sentence->setGeometry(m_layout.sentence);
    FitSentence();
    m_rulerSlot->setGeometry(m_layout.ruler);
    for (QWidget* child : m_rulerSlot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setGeometry(m_rulerSlot->rect());
    m_panel->setGeometry(m_layout.panel);
    m_panel->Arrange(m_layout.beside, m_layout.codePixels, m_layout.legendFolded, dialog->devicePixelRatioF());
}

LectureLayout::Controls LectureView::TemplateControls()
{
    const DialogTemplate* main = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    const ControlTemplate* back = Find(*FindDialogTemplate(Res::IDD_VORANT_STRIP), Res::IDC_STEP_BACK);
    // The lambdas keep plain pointers into the templates, so these must outlive the returned
    // Controls. The ruler's measure is left empty here; Place fills it in.
    return {[main](double zoom) { return RowOf(*main, DialogBuilder::AtZoom(zoom)).size(); },
            [back](double zoom) { return DialogBuilder::AtZoom(zoom).Units().ToPixels(back->cx, back->cy); },
            {}};
}

void LectureView::PlaceControls(double zoom)
{
    CDialog* dialog = m_window.dialog;
    const DialogBuilder builder = DialogBuilder::AtZoom(zoom);
    dialog->setFont(builder.Font());
    const DialogTemplate* main = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    // The shift from the template's row to the layout's: from (10, 300) to (100, 900) it is (90,
    // 600), and the controls keep their spacing.
    const QPoint origin = m_layout.row.topLeft() - RowOf(*main, builder).topLeft();
    const std::vector<QWidget*>& widgets = dialog->Controls();
    // Controls and widgets are paired by index, so both lists must keep the same order. The frame
    // is then given the picture's rectangle instead of its template place.
    for (std::size_t i = 0; i < main->controls.size() && i < widgets.size(); ++i) {
        builder.Place(main->controls[i], widgets[i], origin);
        if (main->controls[i].id == Res::IDC_FRAME)
            widgets[i]->setGeometry(m_layout.picture);
    }
    const DialogTemplate* strip = FindDialogTemplate(Res::IDD_VORANT_STRIP);
    if (const ControlTemplate* back = Find(*strip, Res::IDC_STEP_BACK)) {
        QWidget* button = dialog->GetDlgItem(Res::IDC_STEP_BACK);
        builder.Place(*back, button);
        button->setGeometry(m_layout.back);
    }
}

void LectureView::FitSentence()
{
    const QRect room = m_layout.sentence;
    QFont font = m_window.dialog->font();
    // Never below three quarters of the layout's print.
    const int smallest = std::max(12, m_layout.sentencePixels * 3 / 4);
    // For a print of 40 this tries 40 down to 30 and stops at the first size whose wrapped text
    // fits the height. If none fits, the smallest size tried remains. The 100000 leaves the height
    // unbounded while measuring.
    for (int pixels = m_layout.sentencePixels; pixels >= smallest; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 100000),
                                                             Qt::TextWordWrap, m_sentence->text());
        if (needed.height() <= room.height())
            break;
    }
    m_sentence->setFont(font);
}

void LectureView::PracticeSwitched(bool on)
{
    if (m_ruler)
        m_ruler->SetPracticeOn(on);
}

bool LectureView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.dialog) {
        if (event->type() == QEvent::Resize && m_on) {
            Place();
        } else if (event->type() == QEvent::Show && m_enterWhenShown) {
            m_enterWhenShown = false;
            // One use only: later shows of the window don't enter the view again.
            m_window.dialog->removeEventFilter(this);
            // After the show itself, so the window is placed first.
            QTimer::singleShot(0, this, [this] { SetOn(true); });
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- the presenter's keys ------------------------------------------------------

void LectureView::NextPicture()
{
    const OperationRun& run = *m_window.run;
    // Frames run from 0 to Total() inclusive. With a total of 7, step 6 jumps to 7, and step 7
    // calls m_pastTheEnd once the run has stopped; -1 marks an empty timeline.
    const int last = run.Timeline().Empty() ? -1 : run.Timeline().Total();
    if (last < 0 || (!run.Running() && run.StepIndex() >= last)) {
        if (m_pastTheEnd)
            m_pastTheEnd();
        return;
    }
    m_window.jumpTo(run.StepIndex() + 1);
}

void LectureView::PreviousPicture()
{
    // No lower bound is checked here: at step 0 this passes -1 to jumpTo.
    m_window.jumpTo(m_window.run->StepIndex() - 1);
}

void LectureView::FirstPicture()
{
    m_window.jumpTo(0);
}

void LectureView::LastPicture()
{
    const OperationRun& run = *m_window.run;
    if (!run.Timeline().Empty())
        m_window.jumpTo(run.Timeline().Total());
}
