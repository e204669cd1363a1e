/*
 * Draws a chart of the costs of finished operations and offers it in a window that can copy it or
 * save it as PNG or SVG. LayOut turns the operations, a size and a zoom into rectangles and
 * polylines; Paint calls it and draws the result with the painter it is given, so the screen, the
 * image and the SVG share one geometry. The view holds references to the session and to the
 * window's zoom and reads both afresh at each paint. Copying and saving render anew at the view's
 * current size instead of grabbing the screen.
 */
#include "CostChart.h"

#include "OwnedWindowPlace.h"

#include "framework/App.h"
#include "framework/DialogUnits.h"

#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace CostChart
{
namespace
{

// At zoom 1, in logical pixels.
constexpr double kLeft = 40; // the axis' numbers
constexpr double kRight = 16;
constexpr double kTop = 24;     // the least room for the legend
constexpr double kBottom = 54;  // three lines of labels: the name (in two at most) and n
constexpr double kMinSlot = 72; // an operation's least width: its labels stay legible
constexpr double kMaxSlot = 110;
constexpr double kFont = 11;

// Free functions have no tr(), so the context is named here. It must equal the one in the
// QT_TRANSLATE_NOOP marks, or the lookup finds no translation.
QString Translated(const char* text)
{
    return QCoreApplication::translate("CostChart", text);
}

QFont ChartFont(double zoom)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(kFont * zoom))));
    return font;
}

// An operation's name in lines of at most `width`: word by word, two lines
// at most, the last one elided.
QStringList NameLines(const QString& name, const QFontMetricsF& metrics, double width)
{
    QStringList lines;
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        // A word joins the current line while the result still fits; otherwise it starts a new
        // line, even if it is too wide by itself.
        if (!lines.isEmpty() &&
            metrics.horizontalAdvance(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines.append(word);
    }
    // Everything after the first line is joined into the second, so lines A, B, C become A and "B
    // C". That second line is normally too wide now, and the loop below shortens it.
    if (lines.size() > 2)
        lines = QStringList{lines[0], QStringList(lines.mid(1)).join(QLatin1Char(' '))};
    // Also shortens a single word wider than the slot, since words are never broken.
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}

} // namespace

QString NodesLabel(const FinishedOperation& operation)
{
    return Translated(QT_TRANSLATE_NOOP("CostChart", "n = %1")).arg(operation.nodes);
}

// Works in dependent stages: the legend's rows fix the top of the plot, the plot's width fixes how
// many operations are shown, and their values fix the scale. Both plot and top are set before the
// first call of layout.Y.
Layout LayOut(const std::vector<FinishedOperation>& operations, QSizeF size, double zoom)
{
    Layout layout;
    // The legend: its entries left to right, a new row where one would
    // reach past the right margin.
    const QFontMetricsF metrics(ChartFont(zoom));
    const double swatch = 10 * zoom;
    const double rowHeight = std::max(metrics.height(), swatch) + 4 * zoom;
    QPointF at(kLeft * zoom, 4 * zoom);
    const auto legend = [&](const QColor& colour, bool line, const QString& label) {
        // A little room beyond the text's advance: a widget's painter may
        // hint the font a pixel wider than these metrics.
        const double width = swatch + 4 * zoom + metrics.horizontalAdvance(label) + 4 * zoom;
        // The first test keeps an entry that is too wide even for an empty row from leaving a
        // blank row above it.
        if (at.x() > kLeft * zoom && at.x() + width > size.width() - kRight * zoom)
            at = QPointF(kLeft * zoom, at.y() + rowHeight);
        Layout::LegendItem item{colour, line, {}, {}, label};
        item.swatch = QRectF(at.x(), at.y() + (rowHeight - swatch) / 2, swatch, swatch);
        item.text =
            QRectF(at.x() + swatch + 4 * zoom, at.y(), width - swatch - 4 * zoom, rowHeight);
        layout.legend.push_back(item);
        at.rx() += width + 12 * zoom;
    };
    legend(kComparisons, false, Translated(QT_TRANSLATE_NOOP("CostChart", "сравнения")));
    legend(kLinks, false, Translated(QT_TRANSLATE_NOOP("CostChart", "связывания")));
    legend(kPotential, true, Translated(QT_TRANSLATE_NOOP("CostChart", "Φ — деревья до и после")));
    legend(kInsertions, true,
           Translated(QT_TRANSLATE_NOOP("CostChart", "связывания подряд идущих вставок")));
    legend(kBound, true, Translated(QT_TRANSLATE_NOOP("CostChart", "n — число этих вставок")));

    // The plot below the legend, however many rows it took.
    const double top = std::max(kTop * zoom, at.y() + rowHeight + 6 * zoom);
    layout.plot = QRectF(kLeft * zoom, top, size.width() - (kLeft + kRight) * zoom,
                         size.height() - top - kBottom * zoom);
    const int count = int(operations.size());
    // At zoom 1 a width of 560 leaves 560 - 56 = 504 for the plot, so 504 / 72 = 7 operations fit.
    // At least one is shown however narrow the chart is.
    const int fit = std::max(1, int(layout.plot.width() / (kMinSlot * zoom)));
    const int shown = std::min(count, fit);
    // The newest operations stay in view: of 10 with room for 7, first is 3 and the oldest three
    // are left out.
    layout.first = count - shown;
    // No operations would mean a division by zero. The upper limit keeps a few operations from
    // being stretched: three in a plot 504 wide get 110 each, not 168.
    const double slot = shown == 0 ? 0 : std::min(layout.plot.width() / shown, kMaxSlot * zoom);

    // The runs of insertions: the running total of links and the number of
    // insertions so far, counted from each run's first insertion (also one
    // scrolled out of view).
    std::vector<int> runTotal(std::size_t(count), 0);
    // A count of 0 marks an operation that is not an insertion; the test for a continued run and
    // the drawing loop below both rely on that.
    std::vector<int> runCount(std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        if (operations[std::size_t(i)].operation != Operation::Insert)
            continue;
        // A run goes on only if the operation just before was an insertion too. Four insertions
        // into an empty heap make 0, 1, 0 and 2 links, so the totals are 0, 1, 1, 3 and the counts
        // 1, 2, 3, 4.
        const bool continues = i > 0 && runCount[std::size_t(i - 1)] > 0;
        runTotal[std::size_t(i)] =
            (continues ? runTotal[std::size_t(i - 1)] : 0) + operations[std::size_t(i)].links;
        runCount[std::size_t(i)] = (continues ? runCount[std::size_t(i - 1)] : 0) + 1;
    }

    // Starts at 1 so that the scale has a height even when there are no operations or all values
    // are zero. Only the visible operations count, though their run totals include insertions out
    // of view.
    int highest = 1;
    for (int i = layout.first; i < count; ++i) {
        const FinishedOperation& op = operations[std::size_t(i)];
        highest = std::max({highest, op.comparisons, op.links, op.treesBefore, op.treesAfter,
                            runTotal[std::size_t(i)], runCount[std::size_t(i)]});
    }
    // The step is a fifth of the highest value, rounded up, and top is the highest value rounded
    // up to a multiple of it. For 11 the step is 15 / 5 = 3 and top is 13 / 3 * 3 = 12.
    const int step = std::max(1, (highest + 4) / 5);
    layout.top = (highest + step - 1) / step * step;

    // The polylines of the current run, null outside one. New ones are appended only while these
    // are null, so the containers do not grow while the pointers are in use.
    QPolygonF* total = nullptr;
    QPolygonF* bound = nullptr;
    for (int i = layout.first; i < count; ++i) {
        const FinishedOperation& op = operations[std::size_t(i)];
        const double left = layout.plot.left() + (i - layout.first) * slot;
        const double bottom = layout.plot.bottom();
        Layout::Bars bars;
        // Two bars of 30% of the slot: in a slot 100 wide they cover 15 to 45 and 55 to 85,
        // leaving wider gaps between operations than between the pair.
        const double barWidth = slot * 0.3;
        const double yComparisons = layout.Y(op.comparisons);
        const double yLinks = layout.Y(op.links);
        bars.comparisons =
            QRectF(left + slot * 0.15, yComparisons, barWidth, bottom - yComparisons);
        bars.links = QRectF(left + slot * 0.55, yLinks, barWidth, bottom - yLinks);
        bars.label = QRectF(left, bottom + 4 * zoom, slot, (kBottom - 6) * zoom);
        layout.bars.push_back(bars);
        // Two points for each operation, near the left and right edges of its slot. All of them
        // form one line, so the stretch between two slots joins one operation's trees after to the
        // next one's trees before.
        layout.potential << QPointF(left + slot * 0.1, layout.Y(op.treesBefore))
                         << QPointF(left + slot * 0.9, layout.Y(op.treesAfter));
        // Another kind of operation ends the run, and the next insertion starts a new pair of
        // polylines.
        if (runCount[std::size_t(i)] == 0) {
            total = bound = nullptr;
            continue;
        }
        if (!total) {
            total = &layout.insertionTotals.emplace_back();
            bound = &layout.insertionBounds.emplace_back();
        }
        // A run that began out of view starts at its first visible insertion with the values
        // reached by then, not from zero.
        const double centre = left + slot / 2;
        *total << QPointF(centre, layout.Y(runTotal[std::size_t(i)]));
        *bound << QPointF(centre, layout.Y(runCount[std::size_t(i)]));
    }
    return layout;
}

// The layout is computed anew on each call, so nothing has to be invalidated when the size, the
// zoom or the operations change. The caller gets its painter back in the state it had.
void Paint(QPainter& painter, const std::vector<FinishedOperation>& operations, QSizeF size,
           double zoom)
{
    const Layout layout = LayOut(operations, size, zoom);
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
    painter.setFont(ChartFont(zoom));
    const QFontMetricsF metrics(painter.font());
    const QRectF& plot = layout.plot;

    // The value axis: a light line at every step, its number on the left.
    const int step = std::max(1, layout.top / 5);
    // The step must be at least 1 or this loop would never end: a top of 3 gives 3 / 5 = 0, raised
    // to 1, and lines at 0, 1, 2 and 3.
    for (int value = 0; value <= layout.top; value += step) {
        const double y = layout.Y(value);
        painter.setPen(QPen(value == 0 ? Qt::black : QColor(225, 225, 225), zoom));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(0, y - metrics.height() / 2, plot.left() - 4 * zoom, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    painter.setPen(QPen(Qt::black, zoom));
    painter.drawLine(plot.topLeft(), plot.bottomLeft());

    for (const Layout::LegendItem& item : layout.legend) {
        if (item.line) {
            painter.setPen(QPen(item.colour, 2 * zoom));
            painter.drawLine(QPointF(item.swatch.left(), item.swatch.center().y()),
                             QPointF(item.swatch.right(), item.swatch.center().y()));
        } else {
            painter.fillRect(item.swatch, item.colour);
        }
        painter.setPen(Qt::black);
        painter.drawText(item.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         item.label);
    }

    // Happens only with no operations at all, since LayOut shows at least one if there is any. The
    // axes and the legend are already drawn, and this early way out needs its own restore.
    if (layout.bars.empty()) {
        painter.setPen(Qt::darkGray);
        painter.drawText(
            plot, Qt::AlignCenter | Qt::TextWordWrap,
            Translated(QT_TRANSLATE_NOOP("CostChart", "Ещё ни одна операция не закончилась.")));
        painter.restore();
        return;
    }

    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
        const Layout::Bars& bars = layout.bars[i];
        // Bars are numbered from the first visible operation, the operations from the start of the
        // session, hence the offset.
        const FinishedOperation& op = operations[std::size_t(layout.first) + i];
        painter.fillRect(bars.comparisons, kComparisons);
        painter.fillRect(bars.links, kLinks);
        painter.setPen(Qt::black);
        // Slightly narrower than the slot, so that neighbouring names do not touch.
        QStringList lines = NameLines(op.name, metrics, bars.label.width() - 4 * zoom);
        lines.append(NodesLabel(op));
        painter.drawText(bars.label, Qt::AlignHCenter | Qt::AlignTop,
                         lines.join(QLatin1Char('\n')));
    }

    // Switched on only now: the upright bars and grid lines stay crisp, and just the sloping lines
    // and the round points are smoothed.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPolygonF& bound : layout.insertionBounds) {
        painter.setPen(QPen(kBound, 1.5 * zoom, Qt::DashLine));
        painter.drawPolyline(bound);
        // Its points too: a run of one insertion has no line to draw.
        painter.setPen(QPen(kBound, 1.5 * zoom));
        for (const QPointF& point : bound)
            painter.drawEllipse(point, 3 * zoom, 3 * zoom);
    }
    // Drawn after the bounds, with smaller filled points, so where the two coincide the bound's
    // ring still shows around the dot.
    for (const QPolygonF& total : layout.insertionTotals) {
        painter.setPen(QPen(kInsertions, 2 * zoom));
        painter.drawPolyline(total);
        painter.setBrush(kInsertions);
        for (const QPointF& point : total)
            painter.drawEllipse(point, 2.5 * zoom, 2.5 * zoom);
        painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(QPen(kPotential, 2 * zoom));
    painter.drawPolyline(layout.potential);
    painter.restore();
}

// One image pixel for each unit of size; no device pixel ratio is set on the image.
QImage Render(const std::vector<FinishedOperation>& operations, QSize size, double zoom)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, operations, QSizeF(size), zoom);
    return image;
}

// Paints into memory first, because the size in the generated header has to be rewritten. The
// device is therefore untouched if painting fails; false means failed painting or an incomplete
// write.
bool WriteSvg(QIODevice& device, const std::vector<FinishedOperation>& operations, QSize size,
              double zoom)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The same numbers as the size written below, so one user unit stays one logical pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(Translated(QT_TRANSLATE_NOOP("CostChart", "Стоимость операций")));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    Paint(painter, operations, QSizeF(size), zoom);
    // The generator puts the document together when painting ends, so bytes must not be read
    // before this.
    if (!painter.end())
        return false;
    // The size in user units (CSS pixels), one per logical pixel, instead of
    // the generator's millimetres, which renderers turn into pixels at
    // differing resolutions.
    static const QRegularExpression sized(
        QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QByteArray out = QString::fromUtf8(bytes)
                               .replace(sized, QStringLiteral("<svg width=\"%1\" height=\"%2\"")
                                                   .arg(size.width())
                                                   .arg(size.height()))
                               .toUtf8();
    return device.write(out) == out.size();
}

// Empty if the painting failed, since WriteSvg writes to its device only after that.
QByteArray Svg(const std::vector<FinishedOperation>& operations, QSize size, double zoom)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteSvg(buffer, operations, size, zoom);
    return buffer.data();
}

} // namespace CostChart

// The chart, drawn at the window's zoom.
class CostChartView : public QWidget
{
public:
    // Both references must outlive the view. The zoom is the window's own member, so a change made
    // there reaches the next paint without a call, and it is only bound here, not read.
    CostChartView(const CostSession& session, const double& zoom, QWidget* parent)
        : QWidget(parent), m_session(session), m_zoom(zoom)
    {
        // At zoom 1 this least width leaves 240 - 56 = 184 for the plot, room for two operations.
        setMinimumSize(240, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CostChart::Paint(painter, m_session.Operations(), QSizeF(size()), m_zoom);
    }

private:
    const CostSession& m_session;
    const double& m_zoom;
};

namespace
{

constexpr int kWidth = 560;
constexpr int kHeight = 320;
const char* const kPositionKey = "costChart/position";

// Decides the format in Write: a name ending in .svg, in either case, gets SVG and any other gets
// PNG.
bool IsSvg(const QString& path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

} // namespace

CostChartWindow::CostChartWindow(QWidget* owner, const CostSession& session)
    : QDialog(owner), m_session(session), m_view(new CostChartView(session, m_zoom, this))
{
    setWindowTitle(tr("Стоимость операций"));
    setModal(false);
    setFont(DialogFont());
    m_view->setAccessibleName(windowTitle());

    auto* copy = new QPushButton(tr("Копировать"), this);
    auto* save = new QPushButton(tr("Сохранить…"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    copy->setAutoDefault(false);
    save->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { Copy(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(kWidth, kHeight);

    // Save goes through these two function objects and does not call the dialogs directly, so
    // replacing them changes where the path comes from and where errors are reported.
    choosePath = [this] { return AskForPath(); };
    report = [this](const QString& message) { AfxFeatureMessageBox(message, this, windowTitle()); };
    // The view is the receiver, so the connection ends with it. update() only schedules a repaint,
    // so several changes in a row can share one.
    connect(&session, &CostSession::changed, m_view, qOverload<>(&QWidget::update));
}

// Keeps one window per owner, which must not be null. Closing only hides the window, so the next
// call finds it among the owner's direct children. A window found this way keeps the session it
// was created with; the argument matters only on creation.
CostChartWindow* CostChartWindow::ShowFor(QWidget* owner, const CostSession& session)
{
    CostChartWindow* window =
        owner->findChild<CostChartWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window)
        window = new CostChartWindow(owner, session);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QSize CostChartWindow::ChartSize() const
{
    return m_view->size();
}

void CostChartWindow::Copy() const
{
    // Offers the picture in two formats at once, and the program pasting it picks the one it can
    // use. The clipboard takes ownership of the data object.
    auto* data = new QMimeData;
    data->setImageData(CostChart::Render(Operations(), ChartSize(), m_zoom));
    data->setData(QStringLiteral("image/svg+xml"),
                  CostChart::Svg(Operations(), ChartSize(), m_zoom));
    QGuiApplication::clipboard()->setMimeData(data);
}

// Returns an empty string on success and the error text otherwise. QSaveFile replaces the target
// only in commit, so each earlier return leaves an existing file as it was.
QString CostChartWindow::Write(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (IsSvg(path)) {
        if (!CostChart::WriteSvg(file, Operations(), ChartSize(), m_zoom))
            return file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(CostChart::Render(Operations(), ChartSize(), m_zoom)))
            return writer.errorString();
    }
    // Writing may have gone well and this can still fail, so its result counts as well.
    if (!file.commit())
        return file.errorString();
    return {};
}

void CostChartWindow::Save() const
{
    const QString path = choosePath();
    // No path means the choice was cancelled, which is not reported as an error.
    if (path.isEmpty())
        return;
    if (const QString error = Write(path); !error.isEmpty())
        report(tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(path), error));
}

QString CostChartWindow::AskForPath() const
{
    const QString png = tr("Рисунок PNG (*.png)");
    const QString svg = tr("Рисунок SVG (*.svg)");
    // Passed by pointer to the dialog, which preselects this filter and then stores the chosen one
    // in it.
    QString filter = png;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QString path = QFileDialog::getSaveFileName(const_cast<CostChartWindow*>(this), windowTitle(),
                                                QDir(folder).filePath(QStringLiteral("costs.png")),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return path;
    // The chosen kind decides a name typed without a suffix.
    const QString suffix = filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    // With the SVG filter chosen, "costs" becomes "costs.svg". A name that already has a suffix is
    // kept, and Write then goes by that suffix, not by the filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

void CostChartWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Копировать рисунок"), this, [this] { Copy(); });
    menu.addAction(tr("Сохранить рисунок…"), this, [this] { Save(); });
    // Blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void CostChartWindow::showEvent(QShowEvent* event)
{
    // The owner's zoom, also when it changed while the window was hidden.
    m_zoom = OwnedWindowPlace::OwnerZoom(this);
    setFont(DialogFont(m_zoom));
    if (!m_placed) {
        m_placed = true;
        // At zoom 1.5 this gives 840 by 480. It is done once, before Place, so that the window is
        // placed at its final size; later shows refresh only the zoom and the font.
        resize(QSize(kWidth, kHeight) * m_zoom);
        m_placedAt = OwnedWindowPlace::Place(this, kPositionKey);
    }
    QDialog::showEvent(event);
}

// Closing hides the window too, so the position is stored then as well, under the key used to
// place it.
void CostChartWindow::hideEvent(QHideEvent* event)
{
    if (m_placed)
        OwnedWindowPlace::RememberPosition(this, kPositionKey, m_placedAt);
    QDialog::hideEvent(event);
}
