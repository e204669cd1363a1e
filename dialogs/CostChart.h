#pragma once

#include "heap/CostSession.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QIODevice;
class QPainter;

// The chart of the operations' costs: for each finished operation one bar of
// its key comparisons and one of its links, labelled below with its name and
// n; the potential Φ (the number of trees) as a line from each operation's
// Φ before (at its left) to its Φ after (at its right); and for a run of
// consecutive insertions the running total of their links against the line
// y = n, the number of insertions of the run so far (the total never rises
// above it: the amortised cost of an insertion is constant).
//
// Everything is laid out in the painter's units for a chart of `size` at
// `zoom` (the owner's zoom: margins, bars' least width and the text grow with
// it); a chart of twice the size at zoom 2 is the one at zoom 1 magnified
// (but for the text's own widths, which the font's hinting decides).
// When the operations do not all fit, the newest are shown.
namespace CostChart
{

inline const QColor kComparisons{70, 120, 200};
inline const QColor kLinks{230, 140, 40};
inline const QColor kPotential{40, 140, 60};
inline const QColor kInsertions{150, 60, 170};
inline const QColor kBound{128, 128, 128};

struct Layout {
    QRectF plot;   // the area of the bars, the value 0 along its bottom
    int top = 1;   // the value at the plot's top
    int first = 0; // the index of the first operation shown
    struct Bars {
        QRectF comparisons;
        QRectF links;
        QRectF label; // the name and n, below the plot
    };
    std::vector<Bars> bars;                 // one per operation shown, from `first` on
    QPolygonF potential;                    // Φ: before, after, for each operation shown
    std::vector<QPolygonF> insertionTotals; // per run of insertions: the running total of links
    std::vector<QPolygonF> insertionBounds; // the same run's y = n
    // The legend above the plot, in rows that keep inside the chart's width.
    struct LegendItem {
        QColor colour;
        bool line = false; // a line's swatch, else a bar's
        QRectF swatch;
        QRectF text;
        QString label;
    };
    std::vector<LegendItem> legend;

    // The height of `value` in the plot.
    double Y(double value) const { return plot.bottom() - value * plot.height() / top; }
};

Layout LayOut(const std::vector<FinishedOperation>& operations, QSizeF size, double zoom);

// The label under an operation's bars: its name and "n = 5".
QString NodesLabel(const FinishedOperation& operation);

// Paints the chart on white.
void Paint(QPainter& painter, const std::vector<FinishedOperation>& operations, QSizeF size,
           double zoom);
// The chart as an image of `size` pixels.
QImage Render(const std::vector<FinishedOperation>& operations, QSize size, double zoom);
// The chart as an SVG document of `size` units (QSvgGenerator); false when
// the device reports an error.
bool WriteSvg(QIODevice& device, const std::vector<FinishedOperation>& operations, QSize size,
              double zoom);
QByteArray Svg(const std::vector<FinishedOperation>& operations, QSize size, double zoom);

} // namespace CostChart

class CostChartView;

// The window "Стоимость операций": a modeless window beside the main window
// with the chart of the session's operations, redrawn whenever the session
// changes. Its buttons and its context menu copy the chart (as an image and
// as SVG, image/svg+xml) and save it as PNG or SVG. Closing it only hides it;
// where the user put it, it opens next time (OwnedWindowPlace).
class CostChartWindow : public QDialog
{
    Q_OBJECT
public:
    CostChartWindow(QWidget* owner, const CostSession& session);

    // The window menu's command: the owner's window (made on first use),
    // shown, raised and given the focus.
    static CostChartWindow* ShowFor(QWidget* owner, const CostSession& session);

    // The chart as shown: its size in logical pixels and the zoom it is drawn at.
    QSize ChartSize() const;
    double Zoom() const { return m_zoom; }
    const std::vector<FinishedOperation>& Operations() const { return m_session.Operations(); }

    // "Копировать": the clipboard gets the chart as an image and as SVG.
    void Copy() const;
    // "Сохранить…": asks for a file (choosePath), writes it.
    void Save() const;
    // Writes the chart as shown to `path`: SVG when it ends in ".svg" (any
    // case), else PNG. Atomic (QSaveFile). Empty on success, else the reason.
    QString Write(const QString& path) const;

    // Replaceable (tests): the file dialog (PNG or SVG) and the failure's
    // message box.
    std::function<QString()> choosePath;
    std::function<void(const QString& message)> report;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString AskForPath() const;

    const CostSession& m_session;
    CostChartView* m_view;
    double m_zoom = 1;
    bool m_placed = false;
    QPoint m_placedAt;
};
