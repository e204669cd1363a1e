/*
 * Shows the algorithm's listing, binary view, costs and legend in one panel that can stand beside
 * or below the picture. Arrange sets the fonts, decides whether the legend folds and rebuilds the
 * layout; Show then replaces the texts at each step and moves the highlight. Both depend on
 * m_folded: unfolded, the info and legend areas get fixed heights that show them whole, and
 * folded, they take turns in the same room and scroll. The highlighted line numbers are kept so
 * that a new arrangement can scroll back to them.
 */
#include "LecturePanel.h"

#include "dialogs/AlgorithmWindow.h"
#include "framework/DialogUnits.h"
#include "heap/Legend.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>

namespace {

// Plain text keeps characters such as "<" from being read as markup. Word wrap makes the label's
// height depend on its width, which WholeHeight takes into account.
QLabel* PlainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

LecturePanel::LecturePanel(QWidget* parent)
    : QWidget(parent), m_heading(PlainLabel(this)), m_listing(new QTextEdit(this)),
      m_binary(new QLabel(this)), m_costs(PlainLabel(this)), m_legendArea(new QScrollArea(this)),
      m_info(new QWidget), m_infoArea(new QScrollArea(this)), m_legendButton(new QToolButton(this))
{
    setFocusPolicy(Qt::NoFocus);
    m_listing->setReadOnly(true);
    m_listing->setFocusPolicy(Qt::NoFocus);
    m_listing->setTextInteractionFlags(Qt::NoTextInteraction);
    m_listing->setLineWrapMode(QTextEdit::WidgetWidth);
    m_listing->setAccessibleName(QCoreApplication::translate("AlgorithmWindow", "Алгоритм"));
    m_binary->setTextFormat(Qt::PlainText);
    m_binary->setAccessibleName(QCoreApplication::translate("AlgorithmWindow", "Двоичная запись"));
    m_costs->setAccessibleName(QCoreApplication::translate("AlgorithmWindow", "Стоимость"));
    auto* info = new QVBoxLayout(m_info);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(m_binary);
    info->addWidget(m_costs);
    info->addStretch(1);
    for (QScrollArea* area : {m_infoArea, m_legendArea}) {
        area->setWidgetResizable(true);
        // Without a frame an area is exactly as high as its content, so FitWhole can set the
        // content's height as the area's.
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFocusPolicy(Qt::NoFocus);
    }
    // m_info was created without a parent; the scroll area owns it from here on.
    m_infoArea->setWidget(m_info);

    m_legendArea->setWidget(new QWidget);

    m_legendButton->setText(tr("Легенда"));
    m_legendButton->setCheckable(true);
    m_legendButton->setFocusPolicy(Qt::NoFocus);
    connect(m_legendButton, &QToolButton::toggled, this, [this] { ShowFolded(); });
}

void LecturePanel::Show(const AlgorithmPanel::Content& content)
{
    m_heading->setText(content.heading);
    // The text is set only when the lines differ, so a step within the same algorithm keeps the
    // listing's blocks and their indents. New text makes new blocks, which need their margins set
    // again.
    if (content.lines != m_lines) {
        m_lines = content.lines;
        m_listing->setPlainText(m_lines.join(QLatin1Char('\n')));
        IndentWrappedLines();
    }
    Highlight(content.highlighted);
    m_binary->setText(content.binary.join(QLatin1Char('\n')));
    m_binary->setVisible(!content.binary.isEmpty());
    m_costs->setText(content.costs.join(QLatin1Char('\n')));
    m_costs->setVisible(!content.costs.isEmpty());
    // Beside the picture they are shown whole at every step.
    if (!m_folded)
        FitWhole(m_infoArea);
}

void LecturePanel::Highlight(const std::vector<int>& highlighted)
{
    // The selections must be set first: HighlightedText reads the lines back from them, not from
    // the numbers passed in.
    m_listing->setExtraSelections(AlgorithmWindow::Highlights(m_listing->document(), highlighted));
    m_listing->setAccessibleDescription(HighlightedText());
    m_highlighted = highlighted;
    KeepHighlightInSight();
}

void LecturePanel::IndentWrappedLines()
{
    // Continuation lines stand two characters further in than their line.
    const qreal character = QFontMetricsF(m_listing->font()).horizontalAdvance(QLatin1Char(' '));
    QTextCursor cursor(m_listing->document());
    for (QTextBlock block = m_listing->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        int leading = 0;
        while (leading < text.size() && text[leading] == QLatin1Char(' '))
            ++leading;
        QTextBlockFormat format = block.blockFormat();
        // A line with 4 leading spaces gets a left margin of 6 characters and a first-line indent
        // of -6. Its first row so starts at 0 and its own spaces bring the text to 4, while
        // wrapped rows start at 6. The width of a space serves for every character because Arrange
        // gives the listing a fixed-width font.
        const qreal hang = (leading + 2) * character;
        format.setLeftMargin(hang);
        format.setTextIndent(-hang);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

void LecturePanel::KeepHighlightInSight()
{
    if (m_highlighted.empty())
        return;
    // The block in sight: its last line, then its first.
    QTextDocument* document = m_listing->document();
    // ensureCursorVisible scrolls to the text cursor, so the cursor is moved to each end in turn.
    // The first line comes last and therefore wins when the whole block is too high for the
    // listing.
    m_listing->setTextCursor(QTextCursor(document->findBlockByNumber(m_highlighted.back())));
    m_listing->ensureCursorVisible();
    m_listing->setTextCursor(QTextCursor(document->findBlockByNumber(m_highlighted.front())));
    m_listing->ensureCursorVisible();
}

QString LecturePanel::HighlightedText() const
{
    QStringList texts;
    for (const QTextEdit::ExtraSelection& selection : m_listing->extraSelections())
        texts << selection.cursor.block().text().trimmed();
    return texts.join(QLatin1Char('\n'));
}

void LecturePanel::FillLegend(int codePixels, double ratio)
{
    // Rebuilding the legend is needed only for a new print size or pixel ratio; other calls of
    // Arrange keep the widgets there are.
    if (codePixels == m_legendPixels && ratio == m_legendRatio)
        return;
    m_legendPixels = codePixels;
    m_legendRatio = ratio;
    auto* legend = new QWidget;
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    // The swatches at the picture's normal size, drawn at the screen's pixels.
    int row = 0;
    for (Legend::Entry& entry : Legend::Entries(ratio)) {
        // The ratio makes the swatch keep its logical size: at ratio 2, an image 40 pixels wide
        // takes up 20 logical pixels.
        entry.swatch.setDevicePixelRatio(ratio);
        auto* swatch = new QLabel;
        swatch->setPixmap(QPixmap::fromImage(entry.swatch));
        QLabel* text = PlainLabel(nullptr);
        QFont font = text->font();
        font.setPixelSize(codePixels);
        text->setFont(font);
        text->setText(entry.text);
        grid->addWidget(swatch, row, 0, Qt::AlignCenter);
        grid->addWidget(text, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // takeWidget gives up the area's ownership, so the old legend has to be deleted here.
    delete m_legendArea->takeWidget();
    m_legendArea->setWidget(legend);
}

// The panel must already have its final size, since FitsWhole measures against its width and
// height. The fonts and the legend are set before that test because the heights it adds up depend
// on them.
void LecturePanel::Arrange(bool beside, int codePixels, bool legendFolded, double ratio)
{
    QFont font = DialogFont();
    font.setPixelSize(codePixels);
    setFont(font);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPixelSize(codePixels);
    m_listing->setFont(fixed);
    // The indents are counted in widths of the listing's font, so a new font needs them computed
    // again.
    IndentWrappedLines();
    m_binary->setFont(fixed);
    QFont bold = font;
    bold.setBold(true);
    m_heading->setFont(bold);
    // The costs and the legend are read up close: a size smaller, so the
    // listing keeps its lines.
    QFont small = font;
    // A listing of 24 pixels gives 22 here, and one of 14 or less gives 12.
    small.setPixelSize(std::max(12, codePixels - 2));
    m_costs->setFont(small);
    FillLegend(small.pixelSize(), ratio);

    // A widget takes a new layout only once the old one is gone. The child widgets belong to the
    // panel and outlive it; on the first call there is nothing to delete.
    delete layout();
    // Beside a picture on a low screen the legend folds too, rather than
    // running off the panel's foot.
    m_folded = legendFolded || (beside && !FitsWhole());
    if (beside) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(m_heading);
        column->addWidget(m_listing, 3);
        column->addWidget(m_infoArea);
        column->addWidget(m_legendButton, 0, Qt::AlignLeft);
        column->addWidget(m_legendArea);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        auto* left = new QVBoxLayout;
        left->addWidget(m_heading);
        left->addWidget(m_listing, 1);
        auto* right = new QVBoxLayout;
        right->addWidget(m_legendButton, 0, Qt::AlignLeft);
        right->addWidget(m_infoArea, 1);
        right->addWidget(m_legendArea, 1);
        row->addLayout(left, 3);
        row->addLayout(right, 2);
    }
    ShowFolded();
    // The listing's new size and print: the current lines in sight again.
    layout()->activate();
    KeepHighlightInSight();
}

void LecturePanel::ShowFolded()
{
    m_legendButton->setVisible(m_folded);
    // Unfolded, the button is hidden and both areas show. Folded, the checked button puts the
    // legend in place of the binary view and the costs, and unchecking it brings them back.
    const bool shown = !m_folded || m_legendButton->isChecked();
    m_legendArea->setVisible(shown);
    m_infoArea->setVisible(!m_folded || !shown);
    // Beside the picture the binary view, the costs and the legend are shown
    // whole, the listing taking the rest; below it they scroll in their room.
    for (QScrollArea* area : {m_infoArea, m_legendArea}) {
        if (m_folded) {
            // Lifts the fixed height an earlier unfolded arrangement may have set through
            // FitWhole, so the layout can size the area again.
            area->setMinimumHeight(0);
            area->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            FitWhole(area);
        }
    }
}

void LecturePanel::FitWhole(QScrollArea* area)
{
    area->setFixedHeight(WholeHeight(area));
}

int LecturePanel::WholeHeight(QScrollArea* area) const
{
    QWidget* content = area->widget();
    // Activating the content's layout brings its size hints up to date with texts and fonts just
    // set.
    if (QLayout* layout = content->layout())
        layout->activate();
    // Measured as if the vertical scroll bar were there: the narrower width wraps text sooner, so
    // the height errs on the large side. The width stays at least 1 for a panel not yet sized.
    const int width = std::max(1, this->width() - area->verticalScrollBar()->sizeHint().width());
    return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

bool LecturePanel::FitsWhole() const
{
    // The listing is the part that gives way, so room for six of its lines is asked for before
    // everything else counts as fitting.
    constexpr int kListingLines = 6;
    const int listing = kListingLines * QFontMetrics(m_listing->font()).lineSpacing() + 2 * m_listing->frameWidth();
    // Four gaps separate the five widgets of the column Arrange builds beside the picture,
    // counting the legend button even though it is hidden when all fits.
    const int spacing = 4 * style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, Qt::Vertical);
    return m_heading->sizeHint().height() + listing + WholeHeight(m_infoArea) + WholeHeight(m_legendArea) +
               spacing <=
           height();
}
