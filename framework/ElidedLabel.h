#pragma once

#include <QString>
#include <QWidget>

// A static text of one line, left-aligned in the widget's font (the dialog
// font unless set otherwise). Text that does not fit the width is cut at a
// character boundary and ends with "…"; it never wraps, line breaks read as
// blanks, and no glyph is clipped at the right edge.
//
// To assistive technology the control is static text whose accessible name is
// the whole text (unless an accessible name was set explicitly); setText
// announces the new text with a NameChanged event.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // The whole text, as given to setText.
    QString Text() const { return m_text; }
    // The text as drawn at the current width: the whole text or its elided form.
    QString ShownText() const;
    // What follows the "…" of a text cut short (say, where the whole text can
    // be read), the text cut that much shorter; when even the note leaves no
    // room, the text is cut as without one. Empty (the default): nothing changes.
    void SetOverflowNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setText(const QString& text);

signals:
    // The whole text changed (another view of the same text follows it).
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QString m_note;
};
