// Loaded into the built program with LD_PRELOAD by tests that run it: once
// the program's modal main window is on the screen, writes one line about
// it to stdout and closes it, so the program ends as a user would end it.
//
//   window WIDTHxHEIGHT ratio RATIO screen WIDTHxHEIGHT
//
// (the window's frame and its screen's available geometry in logical
// pixels, and the screen's device pixel ratio). A program that never gets
// its window up prints nothing.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

void Watch()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    auto* timer = new QTimer(app);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        QWidget* window = QApplication::activeModalWidget();
        if (window == nullptr || window->windowHandle() == nullptr ||
            !window->windowHandle()->isExposed())
            return;
        timer->stop();
        const QRect frame = window->frameGeometry();
        const QScreen* screen = window->screen();
        std::printf("window %dx%d ratio %g screen %dx%d\n", frame.width(), frame.height(),
                    screen->devicePixelRatio(), screen->availableGeometry().width(),
                    screen->availableGeometry().height());
        std::fflush(stdout);
        window->close();
    });
    timer->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Watch)
