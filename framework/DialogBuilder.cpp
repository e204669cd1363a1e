/*
 * Creates the child widgets of a dialog from its template, lays them out, and paints the black
 * frame and the group boxes. Build sets up the window and passes each template entry to
 * BuildControl, which picks the widget class and ends in Place for font, pixmap and geometry.
 * Place works from the template entry, not from the widget's present geometry, so it can be
 * repeated with a builder of another zoom. On repaint, BlackFrame calls back into its host before
 * it reads the host's drawing surface.
 */
#include "DialogBuilder.h"

#include "ElidedLabel.h"

#include "Dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The platform's standard icon size, whatever the control's template size.
constexpr int IconSize = 32;

void MakeStatic(QWidget* widget)
{
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Qt::FocusPolicy InputFocusPolicy(const ControlTemplate& control)
{
    return (control.style & ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// The closed height a combo box takes with the dialog font at zoom 1.
int ComboHeightAtZoomOne()
{
    // Measured on the first call and then kept. A widget can be made only once the application
    // object exists, which a constant initialised at program start could not rely on.
    static const int height = [] {
        QComboBox probe;
        probe.setFont(DialogFont());
        return probe.sizeHint().height();
    }();
    return height;
}

} // namespace

BlackFrame::BlackFrame(CDialog* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    // Qt does not erase the background first, so paintEvent must cover every pixel itself: its
    // branches fill the interior and the four edges fill the border.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BlackFrame::paintEvent(QPaintEvent*)
{
    // Comes before the surface is read, so that what the host draws during this call shows in the
    // same repaint.
    if (m_host)
        m_host->FramePaintEvent();

    QPainter painter(this);
    const QRect interior = rect().adjusted(1, 1, -1, -1);
    // ClientSurfaceDrawn is asked first because ClientSurface may create the image, which is not
    // needed to show a plain background.
    const QImage* surface = m_host && m_host->ClientSurfaceDrawn() ? m_host->ClientSurface() : nullptr;
    if (surface && !surface->isNull()) {
        if (surface->devicePixelRatio() == 1.0 && surface->size() == interior.size()) {
            painter.drawImage(interior.topLeft(), *surface);
        } else {
            // A zoomed window: the surface has the logical size of zoom 1 at a
            // resolution that fills the interior along one side; it is drawn
            // pixel for pixel, the strip left over on the other side in the
            // colour of its bottom-right pixel (the picture's background).
            const QSizeF shown = QSizeF(surface->size()) / devicePixelRatioF();
            painter.fillRect(interior, surface->pixelColor(surface->width() - 1,
                                                           surface->height() - 1));
            painter.setClipRect(interior);
            // The target size is the surface's pixel count divided by the widget's ratio, not by
            // the surface's own, which also holds the zoom. On a screen of ratio 1.5, a surface of
            // 450 x 300 pixels is drawn 300 x 200 logical, which is 450 x 300 device pixels again.
            painter.drawImage(QRectF(interior.topLeft(), shown), *surface);
        }
    } else
        painter.fillRect(interior, palette().color(QPalette::Window));

    // Four 1-pixel edges, drawn as filled rectangles so that no end-point or cap
    // rule of the line drawing can add or drop a pixel.
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, 1, Qt::black);
    painter.fillRect(0, h - 1, w, 1, Qt::black);
    painter.fillRect(0, 0, 1, h, Qt::black);
    painter.fillRect(w - 1, 0, 1, h, Qt::black);
}

DialogGroupBox::DialogGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRect DialogGroupBox::TitleRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics fm = fontMetrics();
    const int textWidth = fm.horizontalAdvance(title());
    // A centred title 60 pixels wide in a box of 200 starts at 70; a left-aligned one is indented
    // by one average character.
    const int x = (alignment() & Qt::AlignHCenter) ? (width() - textWidth) / 2
                                                   : fm.averageCharWidth();
    return QRect(x, 0, textWidth, fm.height());
}

void DialogGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // With a font height of 16 and a box 100 high, top is 8 and h is 92: the lower shadow line
    // falls on row 98 and the light one on row 99, the last of the box.
    const int top = fontMetrics().height() / 2;
    const int w = width();
    const int h = height() - top;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Etched: a shadow rectangle with a light one one pixel to the lower right.
    painter.fillRect(1, top + 1, w - 1, 1, light);
    painter.fillRect(1, top + h - 1, w - 1, 1, light);
    painter.fillRect(1, top + 1, 1, h - 1, light);
    painter.fillRect(w - 1, top + 1, 1, h - 1, light);
    // The shadow is painted second because the two rectangles cross, for example at (w - 2, top +
    // 1), and the shadow has to win there.
    painter.fillRect(0, top, w - 1, 1, shadow);
    painter.fillRect(0, top + h - 2, w - 1, 1, shadow);
    painter.fillRect(0, top, 1, h - 1, shadow);
    painter.fillRect(w - 2, top, 1, h - 1, shadow);

    const QRect titleRect = TitleRect();
    if (titleRect.isEmpty())
        return;
    // Interrupts the top edge behind the title, with 2 pixels to spare on each side. It must
    // follow the edges and precede the text.
    painter.fillRect(titleRect.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   QPalette::WindowText));
    // Without Qt::TextShowMnemonic an ampersand is drawn as it is, which agrees with the width
    // TitleRect measures.
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

DialogBuilder::DialogBuilder(const QFont& font) : m_font(font), m_units(font) {}

// The zoom is needed twice: positions and sizes get it through the font's base units, pixmaps
// through m_zoom. Both must come from the same value.
DialogBuilder DialogBuilder::AtZoom(double zoom)
{
    DialogBuilder builder(DialogFont(zoom));
    builder.m_zoom = zoom;
    return builder;
}

QSize DialogBuilder::ClientSize(const DialogTemplate& dialogTemplate) const
{
    return m_units.ToPixels(dialogTemplate.cx, dialogTemplate.cy);
}

QString DialogBuilder::Translate(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The source text itself is the look-up key, so a template text that is edited loses its
    // translation until the catalogue has the new wording.
    return QCoreApplication::translate("Templates", text.toUtf8().constData());
}

QString DialogBuilder::StaticText(const ControlTemplate& control)
{
    return StaticText(control.text, control.style);
}

QString DialogBuilder::StaticText(const QString& source, unsigned style)
{
    QString text = source;
    // The pair is replaced before the lone carriage return; in the other order "a\r\nb" would
    // become two line breaks instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (style & ControlStyle::NoPrefix)
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The mark is skipped and the character after it is copied unexamined, so "R&&&D" gives
        // "R&D". A mark at the very end has nothing after it and is dropped.
        if (text[i] == QLatin1Char('&')) {
            if (++i < text.size())
                shown += text[i];
            continue;
        }
        shown += text[i];
    }
    return shown;
}

// Every ControlKind needs a case that sets widget, because the code after the switch uses it
// unchecked. The parent owns the result.
QWidget* DialogBuilder::BuildControl(const ControlTemplate& control, QWidget* parent) const
{
    QWidget* widget = nullptr;

    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(Translate(control.text), parent);
        // Set explicitly because Qt turns it on by itself only for buttons inside a QDialog, and
        // the parent may be a plain widget.
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefPushButton);
        button->setFocusPolicy(InputFocusPolicy(control));
        widget = button;
        break;
    }
    case ControlKind::GroupBox: {
        auto* box = new DialogGroupBox(Translate(control.text), parent);
        box->setAlignment((control.style & ControlStyle::CenterTitle) ? Qt::AlignHCenter
                                                                       : Qt::AlignLeft);
        MakeStatic(box);
        widget = box;
        break;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        combo->setFocusPolicy(InputFocusPolicy(control));
        widget = combo;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(control.style & ControlStyle::Border);
        edit->setFocusPolicy(InputFocusPolicy(control));
        widget = edit;
        break;
    }
    case ControlKind::BlackFrame: {
        // The cast gives null when the parent is not a CDialog; BlackFrame then skips the callback
        // and fills its interior with the window colour.
        auto* frame = new BlackFrame(qobject_cast<CDialog*>(parent), parent);
        MakeStatic(frame);
        widget = frame;
        break;
    }
    case ControlKind::Text: {
        if (control.style & ControlStyle::EndEllipsis) {
            auto* line = new ElidedLabel(parent);
            line->setText(StaticText(control));
            MakeStatic(line);
            widget = line;
            break;
        }
        auto* label = new QLabel(parent);
        // Keeps QLabel from guessing the format and reading a text with angle brackets as markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Translation comes first, as the catalogue is searched by the raw text, with its
        // ampersands and carriage returns.
        label->setText(StaticText(Translate(control.text), control.style));
        MakeStatic(label);
        widget = label;
        break;
    }
    case ControlKind::Icon:
    case ControlKind::Bitmap: {
        // The label stays empty here; Place loads the picture, since its size depends on the zoom.
        auto* label = new QLabel(parent);
        MakeStatic(label);
        widget = label;
        break;
    }
    }

    if (!control.accessibleName.isEmpty())
        widget->setAccessibleName(Translate(control.accessibleName));
    // Controls with IDC_STATIC share that id, so a name made from it would not be unique. Id 1000
    // gives "control1000".
    if (control.id != IDC_STATIC)
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    Place(control, widget);
    return widget;
}

void DialogBuilder::Place(const ControlTemplate& control, QWidget* widget, QPoint origin) const
{
    const QRect geometry =
        m_units.ToPixels(control.x, control.y, control.cx, control.cy).translated(origin);
    const int iconSize = int(std::lround(IconSize * m_zoom));

    // Font and pixmap are set before the geometry switch, which reads the combo box's size hint
    // and the bitmap label's pixmap.
    widget->setFont(m_font);
    if (control.kind == ControlKind::Icon) {
        static_cast<QLabel*>(widget)->setPixmap(
            QIcon(IconResourcePath(control.resource)).pixmap(iconSize, iconSize));
    } else if (control.kind == ControlKind::Bitmap) {
        // Loaded afresh at each placement, so repeated zooming scales the original and never an
        // already scaled copy.
        QPixmap pixmap(BitmapResourcePath(control.resource));
        if (m_zoom != 1.0 && !pixmap.isNull()) {
            // Scaled once to the screen's pixels, so that nothing scales it again.
            const qreal ratio = widget->devicePixelRatioF();
            // A bitmap of 100 x 60 at zoom 1.5 and ratio 2 becomes 300 x 180 pixels, and with the
            // ratio set on it measures 150 x 90 logical.
            pixmap = pixmap.scaled((QSizeF(pixmap.size()) * m_zoom * ratio).toSize(),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            pixmap.setDevicePixelRatio(ratio);
        }
        static_cast<QLabel*>(widget)->setPixmap(pixmap);
    }

    switch (control.kind) {
    case ControlKind::ComboBox: {
        // The template's height includes the dropped list; the closed box takes
        // the height the style gives it for this font. Zoomed, no more than
        // that height at zoom 1 scaled: the style's minimum sizes do not
        // shrink with the font and would push the box into its neighbours.
        int height = widget->sizeHint().height();
        // If the box is 24 high at zoom 1, the limit at zoom 0.5 is 12, even when the style asks
        // for 18. At zoom 2 the limit is 48, and a hint of 44 stands.
        if (m_zoom != 1.0)
            height = std::min(height, int(std::lround(ComboHeightAtZoomOne() * m_zoom)));
        widget->setGeometry(geometry.x(), geometry.y(), geometry.width(), height);
        break;
    }
    case ControlKind::Icon:
        widget->setGeometry(geometry.x(), geometry.y(), iconSize, iconSize);
        break;
    case ControlKind::Bitmap: {
        const QPixmap pixmap = static_cast<QLabel*>(widget)->pixmap();
        // The picture's logical size replaces the template's; only a bitmap that failed to load
        // leaves the label at the template's size.
        widget->setGeometry(QRect(geometry.topLeft(),
                                  pixmap.isNull() ? geometry.size()
                                                  : pixmap.deviceIndependentSize().toSize()));
        break;
    }
    default:
        widget->setGeometry(geometry);
        break;
    }
}

std::vector<BuiltControl> DialogBuilder::Build(const DialogTemplate& dialogTemplate,
                                               QWidget* dialog) const
{
    dialog->setFont(m_font);
    dialog->setWindowTitle(Translate(dialogTemplate.caption));
    dialog->setFixedSize(ClientSize(dialogTemplate));

    std::vector<BuiltControl> built;
    built.reserve(dialogTemplate.controls.size());
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = BuildControl(control, dialog);
        // Points into the template's own vector, so the template must outlive the result and its
        // controls must not be added to or removed meanwhile.
        built.push_back({&control, widget});
        if (control.style & ControlStyle::TabStop) {
            // Links each tab stop to the one before it: for A, a label, B and C the calls are A to
            // B, then B to C.
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        }
    }
    // Group boxes go beneath everything they surround.
    for (auto it = built.rbegin(); it != built.rend(); ++it) {
        // Walking backwards keeps the boxes' own order: the first in the template is lowered last
        // and ends at the bottom, so a box listed later, such as a nested one, stays above it.
        if (it->control->kind == ControlKind::GroupBox)
            it->widget->lower();
    }
    return built;
}
