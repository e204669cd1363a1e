/*
 * Fills a modeless window with text handed to it: a heading, a read-only listing with highlighted
 * lines, two optional text blocks and a scrolling legend. Each setter keeps what it was given for
 * the getters and rewrites the matching widget, so the setters do not depend on each other's order
 * or on the window being visible. Highlighting goes through the view's extra selections, and the
 * text for screen readers is read back from them. Fonts follow the owner's zoom at every show,
 * while size and position are set at the first. Hiding stores the position, and reject also
 * reports that the user closed the window.
 */
#include "AlgorithmWindow.h"

#include "OwnedWindowPlace.h"

#include "framework/DialogUnits.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextBlock>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 620;
// Tall enough for the longest listing, the binary view and the legend at
// once; never taller than the screen.
constexpr int kHeight = 880;
constexpr int kMargin = 8;
// What a window manager's title bar and frame may take above the window.
constexpr int kTitleRoom = 40;
// Place reads and RememberPosition writes under this one key, so both calls must use it.
const char* const kPositionKey = "algorithm/position";
// The highlighted block: a pale yellow band the width of the view, dark text.
const QColor kBlockColor(255, 236, 150);

} // namespace

AlgorithmWindow::AlgorithmWindow(QWidget* owner)
    : QDialog(owner), m_heading(new QLabel(this)), m_view(new QPlainTextEdit(this)),
      m_binary(new QLabel(this)), m_costs(new QLabel(this)), m_legend(new QGridLayout)
{
    setWindowTitle(tr("Алгоритм"));
    setModal(false);
    setFont(DialogFont());

    m_heading->setWordWrap(true);
    m_heading->setTextFormat(Qt::PlainText);
    m_view->setReadOnly(true);
    m_view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_view->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_view->setAccessibleName(windowTitle());
    m_binary->setTextFormat(Qt::PlainText);
    m_binary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_binary->setAccessibleName(tr("Двоичная запись"));
    // Hidden until ShowBinary gets lines, so that an empty label takes no room in the layout;
    // m_costs starts the same way.
    m_binary->hide();
    m_costs->setTextFormat(Qt::PlainText);
    m_costs->setWordWrap(true);
    m_costs->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_costs->setAccessibleName(tr("Стоимость"));
    m_costs->hide();

    // The legend scrolls on its own when the window is short (placed over the
    // picture on a small screen), so the listing keeps its lines.
    auto* legend = new QWidget;
    // m_legend was created without a parent. It goes to this widget here, and the widget to the
    // scroll area below, so they are freed with the window.
    legend->setLayout(m_legend);
    m_legendArea = new QScrollArea(this);
    m_legendArea->setWidget(legend);
    m_legendArea->setWidgetResizable(true);
    m_legendArea->setFrameShape(QFrame::NoFrame);
    m_legendArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(m_heading);
    layout->addWidget(m_view, 3);
    layout->addWidget(m_binary);
    layout->addWidget(m_costs);
    layout->addWidget(m_legendArea, 2);
    // The size at zoom 1; the first showEvent replaces it with one scaled and fitted to the
    // screen.
    resize(kWidth, kHeight);
}

void AlgorithmWindow::ShowListing(const QString& heading, const QStringList& lines,
                                  const std::vector<int>& highlighted)
{
    m_heading->setText(heading);
    // The steps of one operation usually differ only in their highlight. Setting the same text
    // again would throw away the reader's scroll position.
    if (lines != m_lines) {
        m_lines = lines;
        m_view->setPlainText(lines.join(QLatin1Char('\n')));
    }
    m_highlighted = highlighted;
    Highlight();
    // Must follow Highlight, because HighlightedText reads the selections the view holds by then.
    m_view->setAccessibleDescription(HighlightedText());
}

QList<QTextEdit::ExtraSelection> AlgorithmWindow::Highlights(QTextDocument* document,
                                                            const std::vector<int>& highlighted)
{
    QList<QTextEdit::ExtraSelection> selections;
    for (int index : highlighted) {
        const QTextBlock block = document->findBlockByNumber(index);
        // An index outside the document gives an invalid block and is skipped.
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(block);
        selection.format.setBackground(kBlockColor);
        selection.format.setForeground(Qt::black);
        // The cursor selects no text; with this property its position alone is enough for a band
        // to be painted.
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections << selection;
    }
    return selections;
}

void AlgorithmWindow::Highlight()
{
    // Replaces the previous selections, so an empty list clears the marks and leaves the view
    // where it was scrolled.
    m_view->setExtraSelections(Highlights(m_view->document(), m_highlighted));
    if (!m_highlighted.empty()) {
        // The block in view: its last line, then its first.
        QTextCursor cursor(m_view->document()->findBlockByNumber(m_highlighted.back()));
        m_view->setTextCursor(cursor);
        m_view->ensureCursorVisible();
        // Ending on the first line shows the beginning of a block too tall for the view, while one
        // that fits stays wholly visible. This counts on the indices being in ascending order.
        m_view->setTextCursor(QTextCursor(m_view->document()->findBlockByNumber(m_highlighted.front())));
        m_view->ensureCursorVisible();
    }
}

void AlgorithmWindow::ShowBinary(const QStringList& lines)
{
    m_binaryLines = lines;
    m_binary->setText(lines.join(QLatin1Char('\n')));
    m_binary->setVisible(!lines.isEmpty());
}

void AlgorithmWindow::ShowCosts(const QStringList& lines)
{
    m_costLines = lines;
    m_costs->setText(lines.join(QLatin1Char('\n')));
    m_costs->setVisible(!lines.isEmpty());
}

QString AlgorithmWindow::Heading() const
{
    return m_heading->text();
}

QString AlgorithmWindow::HighlightedText() const
{
    // Read from what the view paints, not from the indices it was given.
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : m_view->extraSelections())
        texts << selection.cursor.block().text().trimmed();
    return texts.join(QLatin1Char('\n'));
}

void AlgorithmWindow::SetLegend(const std::vector<LegendEntry>& entries)
{
    // takeAt hands over the item but does not delete its widget, so both are deleted here, the
    // widget first because it is reached through the item.
    while (QLayoutItem* item = m_legend->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_legendEntries = entries;
    int row = 0;
    for (const LegendEntry& entry : entries) {
        auto* swatch = new QLabel;
        swatch->setPixmap(QPixmap::fromImage(entry.swatch));
        auto* text = new QLabel(entry.text);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        m_legend->addWidget(swatch, row, 0, Qt::AlignCenter);
        m_legend->addWidget(text, row, 1);
        ++row;
    }
    // The text column takes the spare width, so long texts wrap there and the swatches keep their
    // own width.
    m_legend->setColumnStretch(1, 1);
    // Never taller than the legend itself: room left over goes to the listing.
    m_legendArea->setMaximumHeight(m_legendArea->widget()->sizeHint().height());
}

QStringList AlgorithmWindow::LegendTexts() const
{
    QStringList texts;
    for (const LegendEntry& entry : m_legendEntries)
        texts << entry.text;
    return texts;
}

void AlgorithmWindow::showEvent(QShowEvent* event)
{
    const double zoom = OwnedWindowPlace::OwnerZoom(this);
    setFont(DialogFont(zoom));
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(DialogFontPixelsAt(zoom));
    m_view->setFont(fixed);
    m_binary->setFont(fixed);
    if (!m_placed) {
        m_placed = true;
        const int room = parentWidget() != nullptr && parentWidget()->screen() != nullptr
                             ? parentWidget()->screen()->availableGeometry().height() - kTitleRoom
                             : kHeight;
        // At zoom 1.5 the wanted size is 930 by 1320; with 1040 pixels available on the screen,
        // room is 1000 and the window becomes 930 by 1000. Later shows skip this, so a size chosen
        // by the user is not overwritten.
        resize(qRound(kWidth * zoom), std::min(qRound(kHeight * zoom), room));
        // The step log opens on the right: this window on the left first.
        m_placedAt = OwnedWindowPlace::Place(this, kPositionKey, true);
    }
    QDialog::showEvent(event);
    emit VisibilityChanged(true);
}

void AlgorithmWindow::hideEvent(QHideEvent* event)
{
    // A window that was never placed has no position worth storing.
    if (m_placed)
        OwnedWindowPlace::RememberPosition(this, kPositionKey, m_placedAt);
    QDialog::hideEvent(event);
    emit VisibilityChanged(false);
}

// QDialog comes here for both Esc and the close box. The base call hides the window, so
// VisibilityChanged(false) goes out before ClosedByUser; a plain hide() from code sends only the
// former.
void AlgorithmWindow::reject()
{
    QDialog::reject();
    emit ClosedByUser();
}
