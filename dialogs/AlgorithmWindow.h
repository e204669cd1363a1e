#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTextEdit>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QGridLayout;
class QScrollArea;

// The algorithm window "Алгоритм": a modeless window of the main window that
// shows the pseudocode of the running operation with the block of lines the
// current step executed highlighted, or, with no operation running, the
// operations' outlines; below it the binary view (the node count in binary,
// the roots' degrees and, for insert, union and delete-minimum, the column
// sum whose carries are the links), the costs block (comparisons, links,
// trees, the bound, the amortised cost) and a legend of the picture's marks. What it
// shows is given to it (AlgorithmPanel decides); it only lays it out.
//
// Show it with show(), never exec(): the main window stays usable. Closing it
// (the close box or Esc) hides it; ClosedByUser reports that.
class AlgorithmWindow : public QDialog {
    Q_OBJECT
public:
    explicit AlgorithmWindow(QWidget* owner);

    // One mark of the picture and what it means.
    struct LegendEntry {
        QImage swatch; // drawn by the picture's code, at the device pixel ratio it carries
        QString text;
    };

    // heading: the operation and the step; lines: the listing; highlighted:
    // indices into lines, shown marked (none for an outline).
    void ShowListing(const QString& heading, const QStringList& lines,
                     const std::vector<int>& highlighted);
    void SetLegend(const std::vector<LegendEntry>& entries);
    // The binary view's lines, shown in a fixed-width font so the sum's
    // columns stand one above the other; none hides the view.
    void ShowBinary(const QStringList& lines);
    // The costs block's lines, plain text under the binary view; none hides it.
    void ShowCosts(const QStringList& lines);

    QString Heading() const;
    QStringList Lines() const { return m_lines; }
    std::vector<int> Highlighted() const { return m_highlighted; }
    // The text of the lines the view paints highlighted, joined by '\n'
    // (for screen readers and tests).
    QString HighlightedText() const;
    // The pale yellow bands, the width of the view, that mark the lines
    // `highlighted` of `document` (block numbers); for every view of the
    // listing, this window's and the lecture view's.
    static QList<QTextEdit::ExtraSelection> Highlights(QTextDocument* document,
                                                       const std::vector<int>& highlighted);
    QPlainTextEdit* View() const { return m_view; }
    QStringList BinaryLines() const { return m_binaryLines; }
    QLabel* BinaryView() const { return m_binary; }
    QStringList CostLines() const { return m_costLines; }
    QLabel* CostView() const { return m_costs; }
    QStringList LegendTexts() const;
    // Hides the window and reports ClosedByUser (Esc, the close box).
    void reject() override;

signals:
    // The user closed the window (close box, Esc).
    void ClosedByUser();
    // The window was shown (true) or hidden (false).
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Highlight();

    QLabel* m_heading;
    QPlainTextEdit* m_view;
    QLabel* m_binary;
    QStringList m_binaryLines;
    QLabel* m_costs;
    QStringList m_costLines;
    QGridLayout* m_legend;
    QScrollArea* m_legendArea = nullptr;
    QStringList m_lines;
    std::vector<int> m_highlighted;
    std::vector<LegendEntry> m_legendEntries;
    bool m_placed = false;
    QPoint m_placedAt;
};
