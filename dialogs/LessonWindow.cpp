/*
 * Edits a lesson in place through a list of its scenes and boxes for the titles and the note. User
 * edits go straight into m_lesson and are announced by signals, while Reload and SetShown carry
 * changes the other way, from the lesson to the widgets. Selecting a row leads to
 * SelectionChanged, which refills the boxes and updates the buttons. m_loading is set while
 * widgets are filled, so that the signals this causes are not taken for edits or selections by the
 * user.
 */
#include "LessonWindow.h"

#include "OwnedWindowPlace.h"
#include "framework/DialogUnits.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// Place and RememberPosition must get the same key, or the stored position would not be found
// again.
constexpr const char* kPositionKey = "lesson/position";
constexpr int kWidth = 460;
constexpr int kHeight = 440;

QPushButton* Button(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    // In a QDialog push buttons are auto-default, so Enter in a title box would otherwise click
    // one of them.
    button->setAutoDefault(false);
    return button;
}
} // namespace

LessonWindow::LessonWindow(QWidget* owner, Lesson& lesson) : QDialog(owner), m_lesson(lesson)
{
    setWindowTitle(tr("Урок"));
    setModal(false);
    setFont(DialogFont());

    m_lessonTitle = new QLineEdit(this);
    m_shown = new QLabel(this);
    m_shown->setWordWrap(true);
    // A title or note that contains markup is shown literally instead of being interpreted as rich
    // text.
    m_shown->setTextFormat(Qt::PlainText);
    m_shown->setFrameShape(QFrame::StyledPanel);
    m_shown->setMargin(4);
    m_list = new QListWidget(this);
    m_list->setAccessibleName(tr("Сцены"));
    m_title = new QLineEdit(this);
    m_note = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of inserting a tab character into the note.
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(fontMetrics().lineSpacing() * 5);

    m_show = Button(tr("&Показать"), this);
    m_add = Button(tr("&Добавить сцену"), this);
    m_remove = Button(tr("&Удалить"), this);
    m_up = Button(tr("&Выше"), this);
    m_down = Button(tr("&Ниже"), this);
    m_save = Button(tr("&Сохранить урок"), this);
    m_saveAs = Button(tr("Сохранить урок &как…"), this);
    m_save->setToolTip(QStringLiteral("Ctrl+S"));

    auto* top = new QFormLayout;
    top->addRow(tr("&Название урока:"), m_lessonTitle);
    auto* sceneButtons = new QVBoxLayout;
    for (QPushButton* button : {m_show, m_add, m_remove, m_up, m_down})
        sceneButtons->addWidget(button);
    sceneButtons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_list, 1);
    middle->addLayout(sceneButtons);
    auto* scene = new QFormLayout;
    scene->addRow(tr("Название &сцены:"), m_title);
    scene->addRow(tr("&Заметка:"), m_note);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_save);
    bottom->addWidget(m_saveAs);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_shown);
    layout->addLayout(middle, 1);
    layout->addLayout(scene);
    layout->addLayout(bottom);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { SelectionChanged(); });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit showRequested(m_list->row(item)); });
    // textEdited fires only for typing, not for setText, so Reload can fill this box without
    // announcing an edit.
    connect(m_lessonTitle, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The file keeps titles and notes trimmed, one line each.
        m_lesson.title = text.trimmed();
        emit edited();
    });
    connect(m_title, &QLineEdit::textEdited, this, &LessonWindow::Rename);
    // textChanged also fires when the program fills the box, so EditNote has to check m_loading.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] { EditNote(); });
    connect(m_show, &QPushButton::clicked, this, [this] {
        if (Selected() >= 0)
            emit showRequested(Selected());
    });
    connect(m_add, &QPushButton::clicked, this, [this] { emit addRequested(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { Remove(); });
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_save, &QPushButton::clicked, this, [this] { emit saveRequested(); });
    connect(m_saveAs, &QPushButton::clicked, this, [this] { emit saveAsRequested(); });
    // This window's own keys: in the main window Ctrl+S saves the picture.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this), &QShortcut::activated, this,
            [this] { emit saveRequested(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this), &QShortcut::activated,
            this, [this] { emit nextRequested(); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this), &QShortcut::activated,
            this, [this] { emit previousRequested(); });

    Reload();
}

// Child widgets are deleted in the QWidget destructor, when the members of this class are already
// gone but connections to this object still exist. A row change during that teardown would
// otherwise call SelectionChanged on a half-destroyed window.
LessonWindow::~LessonWindow()
{
    // The boxes and the list, destroyed after this, are no edits of the lesson.
    for (QObject* box : std::initializer_list<QObject*>{m_list, m_lessonTitle, m_title, m_note})
        disconnect(box, nullptr, this, nullptr);
}

// index counts from 0 and must be a valid scene; the text counts from 1, so an untitled scene 0 on
// screen reads "▶ 1. (без названия)". The title is substituted last, so a "%1" inside it stays as
// typed.
QString LessonWindow::ItemText(int index) const
{
    const QString title = m_lesson.scenes[size_t(index)].title;
    const QString text = QStringLiteral("%1. %2").arg(index + 1).arg(title.isEmpty() ? tr("(без названия)") : title);
    // The scene on screen is marked.
    return index == m_shownIndex ? QStringLiteral("▶ ") + text : text;
}

void LessonWindow::Reload()
{
    // Read before the list is cleared, since clearing loses the current row.
    const int selected = Selected();
    m_loading = true;
    m_lessonTitle->setText(m_lesson.title);
    m_list->clear();
    for (int i = 0; i < int(m_lesson.scenes.size()); ++i)
        m_list->addItem(ItemText(i));
    m_loading = false;
    // The old row is kept where possible, else the scene on screen is taken. With row 2 selected
    // and two scenes left, min(2, 1) selects row 1; an empty lesson gives -1, no selection.
    Select(std::min(selected < 0 ? m_shownIndex : selected, int(m_lesson.scenes.size()) - 1));
    // setCurrentRow emits nothing when the row stays the same, as with -1 in an empty list, so the
    // boxes are refreshed explicitly.
    SelectionChanged();
}

void LessonWindow::SetShown(int index, const QString& heading, const QStringList& note)
{
    // Set first because ItemText reads it to place the mark. The loop below takes each row's text
    // from the scene of the same index, so the list must not have more rows than the lesson has
    // scenes.
    m_shownIndex = index;
    m_shown->setText(index < 0 ? QString() : heading + (note.isEmpty() ? QString() : u'\n' + note.join(u'\n')));
    m_shown->setVisible(index >= 0);
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setText(ItemText(i));
    if (index >= 0)
        Select(index);
}

// An unsaved lesson "a" gives "Урок — a *"; without a name only "Урок" and the mark remain.
void LessonWindow::SetFile(const QString& name, bool modified)
{
    const QString title = name.isEmpty() ? tr("Урок") : tr("Урок — %1").arg(name);
    setWindowTitle(modified ? title + QStringLiteral(" *") : title);
}

int LessonWindow::Selected() const
{
    return m_list->currentRow();
}

void LessonWindow::Select(int index)
{
    m_list->setCurrentRow(index);
}

void LessonWindow::SelectionChanged()
{
    if (m_loading)
        return;
    const int index = Selected();
    // Without this, setPlainText would trigger EditNote, which would write the note back and emit
    // edited on a mere change of selection.
    m_loading = true;
    const bool any = index >= 0 && index < int(m_lesson.scenes.size());
    m_title->setText(any ? m_lesson.scenes[size_t(index)].title : QString());
    m_note->setPlainText(any ? m_lesson.scenes[size_t(index)].note.join(u'\n') : QString());
    m_title->setEnabled(any);
    m_note->setEnabled(any);
    m_loading = false;
    UpdateButtons();
}

// With three scenes, row 0 cannot go up and row 2 cannot go down, since 2 + 1 < 3 is false.
void LessonWindow::UpdateButtons()
{
    const int index = Selected();
    const int count = int(m_lesson.scenes.size());
    m_show->setEnabled(index >= 0);
    m_remove->setEnabled(index >= 0);
    m_up->setEnabled(index > 0);
    m_down->setEnabled(index >= 0 && index + 1 < count);
}

void LessonWindow::Rename(const QString& title)
{
    const int index = Selected();
    if (m_loading || index < 0)
        return;
    // Only the lesson gets the trimmed title. The box is left alone, so a space typed between two
    // words does not vanish under the cursor.
    m_lesson.scenes[size_t(index)].title = title.trimmed();
    m_list->item(index)->setText(ItemText(index));
    emit edited();
}

void LessonWindow::EditNote()
{
    const int index = Selected();
    if (m_loading || index < 0)
        return;
    // Lines are trimmed and blank ones dropped: "a", an empty line and " b" are stored as "a" and
    // "b". The box keeps the text as typed until it is next filled.
    QStringList note;
    for (const QString& line : m_note->toPlainText().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            note << line.trimmed();
    }
    m_lesson.scenes[size_t(index)].note = note;
    emit edited();
}

void LessonWindow::Remove()
{
    const int index = Selected();
    if (index < 0)
        return;
    m_lesson.scenes.erase(m_lesson.scenes.begin() + index);
    // The index is the scene's position before the erasure, and the list still shows the old rows
    // until Reload.
    emit removed(index);
    Reload();
    emit edited();
}

// by is -1 or 1, so the swap exchanges neighbours and leaves the order of the other scenes intact.
void LessonWindow::Move(int by)
{
    const int from = Selected();
    const int to = from + by;
    // from needs its own check: with nothing selected, -1 + 1 would give a valid-looking target of
    // 0.
    if (from < 0 || to < 0 || to >= int(m_lesson.scenes.size()))
        return;
    std::swap(m_lesson.scenes[size_t(from)], m_lesson.scenes[size_t(to)]);
    emit moved(from, to);
    // Reload keeps the current row, so selecting the target first makes the selection follow the
    // moved scene.
    Select(to);
    Reload();
    emit edited();
}

void LessonWindow::showEvent(QShowEvent* event)
{
    // The font is set on every show to follow the owner's zoom, while size and position are set
    // only on the first, so a later resize by the user survives hiding. At zoom 2 the first size
    // is 920 by 880.
    setFont(DialogFont(OwnedWindowPlace::OwnerZoom(this)));
    if (!m_placed) {
        m_placed = true;
        resize(QSize(kWidth, kHeight) * OwnedWindowPlace::OwnerZoom(this));
        m_placedAt = OwnedWindowPlace::Place(this, kPositionKey, true);
    }
    QDialog::showEvent(event);
}

void LessonWindow::hideEvent(QHideEvent* event)
{
    // A window that was never placed has no position worth storing; otherwise the value Place
    // returned is handed back here.
    if (m_placed)
        OwnedWindowPlace::RememberPosition(this, kPositionKey, m_placedAt);
    QDialog::hideEvent(event);
}
