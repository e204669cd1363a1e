#pragma once

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QFont>
#include <QGroupBox>
#include <QWidget>
#include <vector>

class CDialog;

// The black frame control: a 1-pixel black border around the part of the
// dialog's drawing surface that lies under it. Without a host (a plain widget
// built from a template) the interior shows the window's background.
class BlackFrame : public QWidget {
    Q_OBJECT
public:
    BlackFrame(CDialog* host, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDialog* m_host;
};

// A group box drawn as the templates expect: an etched rectangle whose top
// edge runs through the middle of the title. It has no children; the controls
// it surrounds are its siblings.
class DialogGroupBox : public QGroupBox {
    Q_OBJECT
public:
    DialogGroupBox(const QString& title, QWidget* parent);

    // Where the title is drawn, in the box's coordinates.
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

struct BuiltControl {
    const ControlTemplate* control = nullptr;
    QWidget* widget = nullptr;
};

// Turns a dialog template into widgets: the window's caption, font and fixed
// client size, and one child widget per control at its converted geometry, in
// template order. Texts and accessible names are translated (Translate) as the
// widgets are built. Tab order is template order over the tab-stop controls; only
// they (and other push buttons, edits and combo boxes, by click) take focus.
// Static controls and group boxes are transparent to the mouse, as the
// platform's hit testing treats them, so they never swallow a click meant for a
// control they overlap.
//
// At a zoom other than 1 the font is DialogFont(zoom), so positions and sizes
// follow the zoomed base units; icons and bitmaps, which have pixel sizes of
// their own, are scaled by the zoom (bitmaps smoothly).
class DialogBuilder {
public:
    explicit DialogBuilder(const QFont& font = DialogFont());
    // The dialog font at `zoom`.
    static DialogBuilder AtZoom(double zoom);

    const QFont& Font() const { return m_font; }
    const DialogUnits& Units() const { return m_units; }
    double Zoom() const { return m_zoom; }

    QSize ClientSize(const DialogTemplate& dialogTemplate) const;
    std::vector<BuiltControl> Build(const DialogTemplate& dialogTemplate, QWidget* dialog) const;
    QWidget* BuildControl(const ControlTemplate& control, QWidget* parent) const;
    // Gives a control built from `control` this builder's font, its pixmap at
    // this builder's zoom and its converted geometry, moved by `origin`. Build
    // places every control this way; a dialog re-lays out its controls at
    // another zoom with it.
    void Place(const ControlTemplate& control, QWidget* widget, QPoint origin = {}) const;

    // The text a static control shows: a carriage return (alone or before a
    // line feed) breaks the line; without NoPrefix "&&" is a literal ampersand
    // and a single "&" (the access-key mark) is dropped. Untranslated.
    static QString StaticText(const ControlTemplate& control);
    static QString StaticText(const QString& text, unsigned style);

    // A template text in the current language: its translation in the context
    // "Templates", or the text itself when there is none (Russian, or no
    // catalogue installed). Empty stays empty.
    static QString Translate(const QString& text);

private:
    QFont m_font;
    DialogUnits m_units;
    double m_zoom = 1.0;
};
