// The yardstick for the application's start-up: a plain Qt dialog with the
// main window's controls (same kinds, texts, pixel geometry, font and stacking)
// and nothing else, ended after the frame's first paint. bench_startup checks
// that both dialogs still list the same controls before it times them.

#include "StartupProbe.h"

#include <QFrame>

namespace {

struct Control {
    enum Kind { Button, DefaultButton, Edit, Combo, Group, Frame } kind;
    QRect rect; // client pixels
    const char* text;
};

// The main window's controls in tab order, as it shows them with its 12-pixel
// Liberation Sans.
const Control kControls[] = {
    {Control::Button, {994, 26, 88, 25}, "Выход"},
    {Control::Frame, {12, 72, 1085, 509}, ""},
    {Control::Combo, {214, 30, 154, 22}, ""},
    {Control::Group, {209, 12, 202, 46}, "Операции"},
    {Control::Edit, {623, 30, 117, 21}, "500"},
    {Control::Button, {432, 30, 62, 21}, ">>"},
    {Control::DefaultButton, {518, 30, 71, 21}, "Авто"},
    {Control::Button, {111, 30, 74, 21}, "Random"},
    {Control::Button, {798, 26, 99, 25}, "О программе"},
    {Control::Button, {747, 30, 30, 21}, "Ok"},
    {Control::Edit, {34, 30, 62, 21}, "10"},
    {Control::Group, {616, 12, 168, 46}, "Задержка"},
    {Control::Group, {23, 12, 173, 46}, "Создание кучи"},
    {Control::Button, {373, 30, 30, 21}, "Ok"},
    {Control::Group, {421, 12, 179, 46}, "Управление визуализацией"},
    {Control::Button, {911, 26, 69, 25}, "Помощь"},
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
            auto* box = new QFrame(&dialog);
            box->setFrameStyle(QFrame::Box | QFrame::Plain);
            QPalette palette = box->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            box->setPalette(palette);
            widget = frame = box;
            break;
        }
        }
        widget->setGeometry(c.rect);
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
