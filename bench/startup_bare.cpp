// The yardstick for the application's start-up: a plain Qt dialog with the
// main window's controls (same kinds, texts, pixel geometry, enabled state,
// font and stacking), the strip below the frame included, and nothing else,
// ended after the frame's first paint. Like the main window, it keeps the
// frame's picture in an image of the frame's interior, filled and copied to
// the frame when it paints: the window composes off-screen by design, so that
// image is part of the yardstick, not overhead. bench_startup checks that both
// dialogs still list the same controls before it times them.

#include "StartupProbe.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

struct Control {
    enum Kind { Button, DefaultButton, Edit, Combo, Group, Frame, Text } kind;
    QRect rect; // client pixels
    const char* text;
    bool enabled = true;
};

// The frame: a black box whose interior shows an image of its own size.
class PictureFrame : public QFrame {
public:
    explicit PictureFrame(QWidget* parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        setPalette(palette);
    }

    void setGeometry(const QRect& rect)
    {
        QFrame::setGeometry(rect);
        m_picture = QImage(size() - QSize(2, 2), QImage::Format_RGB32);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        m_picture.fill(Qt::white);
        QPainter(this).drawImage(1, 1, m_picture);
        QFrame::paintEvent(event);
    }

private:
    QImage m_picture;
};

// The main window's controls in tab order, as it shows them with its 12-pixel
// Liberation Sans.
const Control kControls[] = {
    {Control::Button, {994, 26, 88, 25}, "Выход"},
    {Control::Frame, {12, 72, 1085, 509}, ""},
    {Control::Combo, {214, 30, 154, 22}, ""},
    {Control::Group, {209, 12, 202, 46}, "Операции"},
    {Control::Edit, {623, 30, 117, 21}, "500"},
    {Control::Button, {432, 30, 62, 21}, ">>", false},
    {Control::DefaultButton, {518, 30, 71, 21}, "Авто", false},
    {Control::Button, {111, 30, 74, 21}, "Random"},
    {Control::Button, {798, 26, 99, 25}, "О программе"},
    {Control::Button, {747, 30, 30, 21}, "Ok"},
    {Control::Edit, {34, 30, 62, 21}, "10"},
    {Control::Group, {616, 12, 168, 46}, "Задержка"},
    {Control::Group, {23, 12, 173, 46}, "Создание кучи"},
    {Control::Button, {373, 30, 30, 21}, "Ok"},
    {Control::Group, {421, 12, 179, 46}, "Управление визуализацией"},
    {Control::Button, {911, 26, 69, 25}, "Помощь"},
    // The strip below the frame: the step sentence and "<<".
    {Control::Text, {12, 585, 1008, 21},
     "Выберите операцию и нажмите «Ok». Меню окна: Alt+Пробел, клавиша Menu или Shift+F10."},
    {Control::Button, {1030, 583, 67, 25}, "<<", false},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    dialog.setFont(font);
    dialog.setWindowTitle(QStringLiteral("Визуализатор операций с биномиальными кучами"));
    dialog.setFixedSize(1109, 609);

    QWidget* frame = nullptr;
    QList<QWidget*> groups;
    for (const Control& c : kControls) {
        QWidget* widget = nullptr;
        const QString text = QString::fromUtf8(c.text);
        switch (c.kind) {
        case Control::Button:
        case Control::DefaultButton: {
            auto* button = new QPushButton(text, &dialog);
            button->setAutoDefault(true);
            button->setDefault(c.kind == Control::DefaultButton);
            widget = button;
            break;
        }
        case Control::Edit:
            widget = new QLineEdit(text, &dialog);
            break;
        case Control::Combo: {
            auto* combo = new QComboBox(&dialog);
            combo->addItems({QStringLiteral("Поиск минимума"), QStringLiteral("Удаление минимума"),
                             QStringLiteral("Вставка элемента"), QStringLiteral("Объединение куч")});
            widget = combo;
            break;
        }
        case Control::Group:
            widget = new QGroupBox(text, &dialog);
            if (text == QStringLiteral("Управление визуализацией"))
                static_cast<QGroupBox*>(widget)->setAlignment(Qt::AlignHCenter);
            break;
        case Control::Frame: {
            auto* box = new PictureFrame(&dialog);
            box->setGeometry(c.rect);
            widget = frame = box;
            break;
        }
        case Control::Text:
            widget = new QLabel(text, &dialog);
            break;
        }
        widget->setGeometry(c.rect);
        widget->setEnabled(c.enabled);
        if (c.kind == Control::Group)
            groups << widget;
    }
    // Group boxes stand behind the controls they frame, in tab order.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        (*it)->lower();

    StartupProbe::FirstPaint probe([&] { return frame; }, [] { return true; },
                                   [&] { return StartupProbe::Geometry(&dialog, frame); },
                                   [&] { dialog.done(1); });
    dialog.exec();
    return 0;
}
