// The main window on the screens people use: it starts inside the screen at
// a zoom that fits, every zoom step keeps it inside, and the picture on the
// screen is the picture composed at the screen's resolution (a high-density
// screen included), never an enlarged one.
//
// The screen comes from the environment, so the same tests run on each:
// VORANT_TEST_SCREEN=WIDTHxHEIGHT (logical pixels; 1024x768 when unset) and
// QT_SCALE_FACTOR for the device pixel ratio. Offscreen unless the platform
// is xcb: then the X server's screen (run_xvfb.sh) of that size.

#include "MainWindowFixture.h"
#include "support/OffscreenScreen.h"
#include "support/TestSettings.h"

#include "app/Transitions.h"
#include "app/ZoomController.h"
#include "dialogs/AlgorithmWindow.h"
#include "dialogs/StepLog.h"
#include "framework/ZoomFit.h"
#include "heap/PictureLayout.h"
#include "heap/HeapNotation.h"
#include "heap/PicturePainter.h"

#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>

namespace {

QSize ScreenSize()
{
    return TestScreenSize({1024, 768});
}

double ScaleFactor()
{
    return TestScaleFactor();
}

// The main window as the application opens it: the start zoom, then shown.
struct StartedWindow {
    std::unique_ptr<CVorantDlg> dlg = std::make_unique<CVorantDlg>();
    StartedWindow()
    {
        dlg->Zoom().ApplyStartZoom();
        dlg->Create();
        dlg->show();
        dlg->activateWindow();
        (void)QTest::qWaitForWindowExposed(dlg.get());
    }
};

QString Inside(const CDialog& dlg)
{
    const QRect available = dlg.screen()->availableGeometry();
    const QRect frame = dlg.frameGeometry();
    if (available.contains(frame))
        return {};
    QString text;
    QDebug(&text) << "zoom" << dlg.ZoomFactor() << "frame" << frame << "outside" << available;
    return text;
}

} // namespace

class TestZoomScreen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startsInsideTheScreen();
    void pictureAtTheScreensResolution_data();
    void pictureAtTheScreensResolution();
    void everyStepStaysInside_data();
    void everyStepStaysInside();
    void stepLogClearOfControls();
    void algorithmWindowInsideTheScreen();
    void transitionAtTheSurfaceScale();
    void settingsInTheTestsOwnFolder();
};

void TestZoomScreen::initTestCase()
{
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), ScreenSize());
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), ScaleFactor());
}

void TestZoomScreen::init()
{
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
}

void TestZoomScreen::startsInsideTheScreen()
{
    StartedWindow w;
    const QString inside = Inside(*w.dlg);
    QVERIFY2(inside.isEmpty(), qPrintable(inside));
    const Zoom::Area area = w.dlg->Zoom().CurrentArea();
    QCOMPARE(w.dlg->ZoomFactor(),
             Zoom::Fit(area, [&](double z) { return w.dlg->ClientSizeAt(z); }, 1.0));
    if (ScreenSize().width() < 1109)
        QVERIFY(w.dlg->ZoomFactor() < 1.0);
    // A remembered zoom too large for the screen starts fitted and inside too.
    ZoomController::Remember(Zoom::Largest);
    StartedWindow large;
    const QString largeInside = Inside(*large.dlg);
    QVERIFY2(largeInside.isEmpty(), qPrintable(largeInside));
}

void TestZoomScreen::pictureAtTheScreensResolution_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 11/12") << 11.0 / 12;
    QTest::newRow("zoom 1.5") << 1.5;
}

// The surface holds the picture composed at the surface's scale (the zoom
// times the screen's ratio; at zoom 1 the ratio itself), and the screen
// shows the surface pixel for pixel.
void TestZoomScreen::pictureAtTheScreensResolution()
{
    QFETCH(double, zoom);
    MainWindow w;
    w.dlg->SetZoom(zoom);
    QTRY_VERIFY(!w.dlg->View().Image().isNull());
    const double scale = w.dlg->View().Scale();
    const double ratio = w.dlg->devicePixelRatioF();
    QCOMPARE(ratio, ScaleFactor());
    if (zoom == 1.0)
        QCOMPARE(scale, ratio);
    else
        QVERIFY(qAbs(scale / (zoom * ratio) - 1.0) < 0.1);

    const QSize interior(w.FrameSize().cx - 2, w.FrameSize().cy - 2);
    const QImage composed =
        ComposePicture(LayOut(w.Heap(), {true, Picture::WideGap}), interior, scale);
    // Under X the window may still be settling into its zoomed size (a late
    // resize repaints the frame): what must hold is the picture it settles on.
    QTRY_VERIFY_WITH_TIMEOUT(w.dlg->View().Image() == composed, 10000);
    const QImage surface = w.dlg->View().Image();
    QCOMPARE(surface.devicePixelRatio(), scale);
    QCOMPARE(composed.size(), surface.size());

    QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    QImage shown = frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    QImage pixels = surface.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    const int border = qRound(ratio);
    QCOMPARE(shown.copy(QRect(QPoint(border, border), pixels.size())), pixels);
}

void TestZoomScreen::everyStepStaysInside_data()
{
    QTest::addColumn<QPoint>("where"); // the frame's centre, in screen fractions of 4
    QTest::newRow("centre") << QPoint(2, 2);
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("bottom right") << QPoint(4, 4);
    QTest::newRow("right edge") << QPoint(4, 2);
}

// From any place on the screen, Ctrl+Plus up to the largest step that fits
// and back, full screen and back: the window always inside, and every step
// that fits reached. Where the window had room, it stays centred where it
// was.
void TestZoomScreen::everyStepStaysInside()
{
    QFETCH(QPoint, where);
    StartedWindow w;
    CVorantDlg* dlg = w.dlg.get();
    const QRect available = dlg->screen()->availableGeometry();
    const QPoint target(available.left() + available.width() * where.x() / 4,
                        available.top() + available.height() * where.y() / 4);
    dlg->move(Zoom::KeptInside(target, dlg->frameGeometry().size(), available));
    QTRY_VERIFY(Inside(*dlg).isEmpty());

    const Zoom::Area area = dlg->Zoom().CurrentArea();
    const auto sizeAt = [&](double z) { return dlg->ClientSizeAt(z); };
    std::vector<double> expected;
    for (double step : Zoom::Steps) {
        if (step > dlg->ZoomFactor() && Zoom::Fits(area, sizeAt, step))
            expected.push_back(step);
    }
    std::vector<double> reached;
    for (int i = 0; i < int(std::size(Zoom::Steps)); ++i) {
        const QRect before = dlg->frameGeometry();
        const double zoom = dlg->ZoomFactor();
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Equal, Qt::ControlModifier);
        if (dlg->ZoomFactor() == zoom)
            break;
        reached.push_back(dlg->ZoomFactor());
        const QString inside = Inside(*dlg);
        QVERIFY2(inside.isEmpty(), qPrintable(inside));
        const QRect after = dlg->frameGeometry();
        // Centred where it was, unless the screen's edge is in the way.
        const QPoint wasCentre = before.topLeft() + QPoint(before.width() / 2, before.height() / 2);
        const QRect centred(wasCentre - QPoint(after.width() / 2, after.height() / 2),
                            after.size());
        if (available.contains(centred))
            QCOMPARE(after, centred);
    }
    QCOMPARE(reached, expected);

    for (int i = 0; i < int(std::size(Zoom::Steps)); ++i) {
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Minus, Qt::ControlModifier);
        const QString inside = Inside(*dlg);
        QVERIFY2(inside.isEmpty(), qPrintable(inside));
    }
    QTest::keyClick(dlg->windowHandle(), Qt::Key_F11);
    QVERIFY(dlg->IsFullScreen());
    QTest::keyClick(dlg->windowHandle(), Qt::Key_F11);
    QVERIFY(!dlg->IsFullScreen());
    QTRY_VERIFY2(Inside(*dlg).isEmpty(), qPrintable(Inside(*dlg)));
}

// No room beside the window on this screen: the step log opens over the
// picture's lower right, clear of every control, inside the screen, in the
// window's font; moved by the user, it opens there next time.
void TestZoomScreen::stepLogClearOfControls()
{
    StartedWindow w;
    const QRect available = w.dlg->screen()->availableGeometry();
    w.dlg->SendSysCommand(Res::IDM_STEP_LOG);
    StepLog* log = w.dlg->findChild<StepLog*>();
    QVERIFY(log != nullptr);
    QTRY_VERIFY(log->isVisible());
    QCOMPARE(log->font().pixelSize(), w.dlg->font().pixelSize());
    // Where the log settles (a loaded machine may deliver the window's last
    // move or resize late): inside the screen, over no control.
    const QWidget* frame = w.dlg->GetDlgItem(Res::IDC_FRAME);
    const auto misplaced = [&]() -> QString {
        const QRect placed = log->frameGeometry();
        if (!available.contains(placed))
            return QStringLiteral("outside the screen");
        for (const QWidget* control : w.dlg->Controls()) {
            if (control == frame || !control->isVisible())
                continue;
            const QRect global(control->mapToGlobal(QPoint(0, 0)), control->size());
            if (placed.intersects(global))
                return control->objectName();
        }
        return {};
    };
    QTRY_VERIFY2(misplaced().isEmpty(), qPrintable(misplaced()));

    // Moved a little, still over the picture only: a place over the
    // controls would not be taken again.
    const QPoint chosen = log->pos() - QPoint(4, 4);
    log->move(chosen);
    log->hide();
    StepLog next(w.dlg.get());
    next.show();
    QCOMPARE(next.pos(), chosen);
}

// The algorithm window (listing, binary view and legend) fits the screen's
// height at every size the tests run on, and opens inside it.
void TestZoomScreen::algorithmWindowInsideTheScreen()
{
    StartedWindow w;
    const QRect available = w.dlg->screen()->availableGeometry();
    w.dlg->SendSysCommand(Res::IDM_ALGORITHM);
    AlgorithmWindow* window = w.dlg->findChild<AlgorithmWindow*>();
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    const auto outside = [&]() -> QString {
        if (available.contains(window->frameGeometry()))
            return {};
        QString text;
        QDebug(&text) << window->frameGeometry() << "outside" << available;
        return text;
    };
    QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
}

// A transition's frames are composed at the surface's scale: the picture in
// the middle of a transition reaches as far as the scaled picture does, not
// the two thirds of it a frame of scale 1 would fill.
void TestZoomScreen::transitionAtTheSurfaceScale()
{
    MainWindow w;
    w.dlg->SetZoom(1.5);
    CVisualVorant& engine = w.Heap();
    engine.ReplaceList(engine.m_head, MakeList(engine, QStringLiteral("0:9 3:1")));
    w.dlg->SendPaint();
    const double scale = w.dlg->View().Scale();
    const QRect bounds = LayOut(engine, {true, Picture::WideGap}).Bounds();
    w.dlg->SendSysCommand(Res::IDM_TRANSITIONS);
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    QVERIFY(w.dlg->SmoothTransitions()->Running());

    const QImage surface = w.dlg->View().Image();
    QCOMPARE(surface.devicePixelRatio(), scale);
    int right = 0;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = surface.width() - 1; x > right; --x) {
            if ((surface.pixel(x, y) | 0xFF000000) != qRgb(255, 255, 255)) {
                right = x;
                break;
            }
        }
    }
    QVERIFY2(right >= 0.9 * ScaledEdge(bounds.right(), scale),
             qPrintable(QStringLiteral("ink ends at %1, the picture at %2")
                            .arg(right)
                            .arg(ScaledEdge(bounds.right(), scale))));
}

// This program runs on several screens side by side (CTest's variants): each
// run remembers its zoom and window places in a folder of its own, never in
// one file they would all read and write.
void TestZoomScreen::settingsInTheTestsOwnFolder()
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (folder.isEmpty())
        QSKIP("started without a settings folder of its own (CTest gives every test one)");
    const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    QVERIFY2(settings.fileName().startsWith(folder + QLatin1Char('/')), qPrintable(settings.fileName()));
}

int main(int argc, char** argv)
{
    QTemporaryFile config;
    ConfigureOffscreenScreen(config, ScreenSize());
    KeepSettingsApart();
    QApplication app(argc, argv);
    TestZoomScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoomscreen.moc"
