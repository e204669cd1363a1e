#pragma once

#include "app/AlgorithmPanel.h"

#include <QWidget>

class QLabel;
class QTextEdit;
class QScrollArea;
class QToolButton;

// The algorithm window's content docked in the lecture view: the heading,
// the pseudocode with the current lines highlighted and kept in sight, the
// binary view, the costs and the legend of the picture's marks, in print
// for a projector. Beside the picture its parts stand one above the other;
// below the picture the listing takes the left and the rest the right, where
// the legend folds behind a button ("Легенда") that shows it instead of the
// binary view and the costs. It only lays out what AlgorithmPanel gives it,
// and takes no keyboard focus: every key stays the lecture view's.
class LecturePanel : public QWidget {
    Q_OBJECT
public:
    explicit LecturePanel(QWidget* parent);

    void Show(const AlgorithmPanel::Content& content);
    // beside: the panel stands beside the picture (else below it);
    // codePixels: the listing's and the texts' font height; ratio: the
    // screen's device pixel ratio, for the legend's swatches.
    void Arrange(bool beside, int codePixels, bool legendFolded, double ratio);

    QLabel* Heading() const { return m_heading; }
    QTextEdit* Listing() const { return m_listing; }
    QLabel* Binary() const { return m_binary; }
    QLabel* Costs() const { return m_costs; }
    QScrollArea* LegendArea() const { return m_legendArea; }
    QToolButton* LegendButton() const { return m_legendButton; }
    // The lines painted highlighted, joined by '\n'.
    QString HighlightedText() const;

private:
    void Highlight(const std::vector<int>& highlighted);
    void KeepHighlightInSight();
    // A line too long for the panel wraps under its own text, not at the
    // left edge, so the listing's indentation still shows its nesting.
    void IndentWrappedLines();
    void FillLegend(int codePixels, double ratio);
    void ShowFolded();
    // Shows `area` whole: as tall as its content at the panel's width.
    void FitWhole(QScrollArea* area);
    // The height `area` needs to show its content whole at the panel's width.
    int WholeHeight(QScrollArea* area) const;
    // True when the heading, a few lines of the listing, the binary view, the
    // costs and the legend all fit the panel's height whole.
    bool FitsWhole() const;

    QLabel* m_heading;
    QTextEdit* m_listing;
    QLabel* m_binary;
    QLabel* m_costs;
    QScrollArea* m_legendArea;
    QWidget* m_info; // the binary view and the costs
    QScrollArea* m_infoArea; // m_info, scrolled where the panel is short
    QToolButton* m_legendButton;
    QStringList m_lines;
    std::vector<int> m_highlighted;
    bool m_folded = false;
    int m_legendPixels = 0;
    double m_legendRatio = 0;
};
