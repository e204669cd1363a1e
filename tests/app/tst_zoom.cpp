#include "MainWindowFixture.h"

#include "app/ZoomController.h"
#include "dialogs/AboutHelp.h"
#include "framework/DialogBuilder.h"
#include "framework/Menu.h"
#include "heap/Colors.h"
#include "support/ModalWatcher.h"
#include "support/TestSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTemporaryFile>

namespace {

// The offscreen platform's screen is 800 x 800 unless configured: these tests
// need room for the main window at zoom 3.
constexpr QSize kScreen(3600, 2000);

// Must run before QApplication is constructed, because Qt picks its platform from QT_QPA_PLATFORM
// at that point. The caller keeps the QTemporaryFile alive, since its destructor deletes the file.
void ConfigureOffscreenScreen(QTemporaryFile& config)
{
    // A temporary file gets its name when it is opened, and fileName() is needed further down.
    config.open();
    config.write(QStringLiteral(R"({"synchronousWindowSystemEvents": true,
        "windowFrameMargins": false,
        "screens": [{"name": "big", "x": 0, "y": 0, "width": %1, "height": %2,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(kScreen.width())
                     .arg(kScreen.height())
                     .toUtf8());
    // Closing flushes the text to disk, so that Qt finds the complete configuration when it opens
    // the file by name.
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

// The main window with the zoom items of its window menu hooked up, as the
// window does once its menu carries them.
class MenuZoomDlg : public CVorantDlg {
public:
    MenuZoomDlg()
    {
        OnMenuCommand(Res::IDM_ZOOM_IN, [this] { Zoom().ZoomIn(); });
        OnMenuCommand(Res::IDM_ZOOM_OUT, [this] { Zoom().ZoomOut(); });
        OnMenuCommand(Res::IDM_ZOOM_RESET, [this] { Zoom().ZoomReset(); });
        OnMenuCommand(Res::IDM_FULL_SCREEN, [this] { Zoom().ToggleFullScreen(); });
    }
};

using Geometries = std::vector<QRect>;

// The rectangles follow the order of Controls(), so two results can be compared element by
// element, before and after a zoom.
Geometries ControlGeometries(const CDialog& dlg)
{
    Geometries geometries;
    for (const QWidget* widget : dlg.Controls())
        geometries.push_back(widget->geometry());
    return geometries;
}

// The key goes to the native window rather than to a chosen widget, so it takes the usual route
// through shortcuts and focus.
void PressZoomKey(CDialog* dlg, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(dlg->windowHandle(), key, modifiers);
}

// Every control inside the window, none of the strip above the frame reaching
// into it, and every text inside its control.
void VerifyLayout(const CDialog& dlg)
{
    // A failed check returns from this helper only; the calling test is marked as failed but goes
    // on.
    const QRect window = dlg.rect();
    const QRect frame = dlg.GetDlgItem(Res::IDC_FRAME)->geometry();
    for (const QWidget* widget : dlg.Controls()) {
        const QString where =
            QStringLiteral("%1 at zoom %2").arg(widget->objectName()).arg(dlg.ZoomFactor());
        QVERIFY2(window.contains(widget->geometry()), qPrintable(where));
        // The frame is in Controls() as well and would intersect itself, so it is left out by its
        // geometry.
        if (widget->geometry() != frame)
            QVERIFY2(!frame.intersects(widget->geometry()), qPrintable(where));
        const QFontMetrics metrics(widget->font());
        // Button texts need 4 pixels to spare in width, while the height may be used up
        // completely. A group box is asked for its own title rectangle instead.
        if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
            QVERIFY2(metrics.horizontalAdvance(button->text()) + 4 <= button->width(),
                     qPrintable(button->text()));
            QVERIFY(metrics.height() <= button->height());
        } else if (const auto* box = qobject_cast<const DialogGroupBox*>(widget)) {
            QVERIFY2(box->rect().contains(box->TitleRect()), qPrintable(box->title()));
        }
    }
}

// The surface keeps the logical size of zoom 1, at a resolution close to the
// zoom, and fills the frame's interior along one side without overflowing it.
void VerifySurface(CVorantDlg& dlg)
{
    const QImage& surface = dlg.View().Image();
    const double scale = surface.devicePixelRatio();
    QCOMPARE(scale, dlg.View().Scale());
    QVERIFY2(qAbs(scale / dlg.ZoomFactor() - 1.0) < 0.1, qPrintable(QString::number(scale)));
    const QSize interior = dlg.GetDlgItem(Res::IDC_FRAME)->size() - QSize(2, 2);
    QVERIFY(surface.width() <= interior.width() && surface.height() <= interior.height());
    QVERIFY(surface.width() == interior.width() || surface.height() == interior.height());
    QCOMPARE(surface.size(), (QSizeF(1083, 507) * scale).toSize());
}

// Reads each row as 32-bit pixels, so the image must be in a 32-bit format. The top byte is masked
// off on both sides, so alpha does not affect the match.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return count;
}

} // namespace

class TestZoom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void zoomKeysStepAndReturnToOne();
    void layoutAtEveryZoom_data();
    void layoutAtEveryZoom();
    void pictureAtZoom();
    void fullScreenToggle();
    void rememberedZoom();
    void reopensAtEveryStep_data();
    void reopensAtEveryStep();
    void windowMenuCommands();
    void helpIllustrationsScale();
};

void TestZoom::initTestCase()
{
    // If the configuration was not picked up, this fails and Qt Test skips the remaining tests,
    // which rely on the room.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), kScreen);
}

// Qt Test calls this before each test function and each data row, so a zoom remembered by one
// cannot become the start of the next.
void TestZoom::init()
{
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
}

void TestZoom::zoomKeysStepAndReturnToOne()
{
    MainWindow w;
    CVorantDlg* dlg = w.dlg.get();
    const Geometries atOne = ControlGeometries(*dlg);
    const QImage pictureAtOne = w.Interior();
    QCOMPARE(dlg->size(), QSize(1109, 609));
    QCOMPARE(dlg->View().Image().size(), QSize(1083, 507));

    for (double step : {1.25, 1.5, 2.0, 2.5, 3.0}) {
        PressZoomKey(dlg, Qt::Key_Equal);
        QCOMPARE(dlg->ZoomFactor(), step);
        QCOMPARE(dlg->size(), dlg->ClientSizeAt(step));
        QCOMPARE(dlg->font().pixelSize(), int(12 * step));
        VerifySurface(*dlg);
        VerifyLayout(*dlg);
    }
    PressZoomKey(dlg, Qt::Key_Plus); // at the top: stays
    QCOMPARE(dlg->ZoomFactor(), 3.0);
    PressZoomKey(dlg, Qt::Key_Minus);
    QCOMPARE(dlg->ZoomFactor(), 2.5);

    PressZoomKey(dlg, Qt::Key_0);
    QCOMPARE(dlg->ZoomFactor(), 1.0);
    QCOMPARE(dlg->size(), QSize(1109, 609));
    QCOMPARE(ControlGeometries(*dlg), atOne);
    QCOMPARE(dlg->font(), DialogFont());
    QCOMPARE(dlg->View().Image().devicePixelRatio(), 1.0);
    QCOMPARE(dlg->View().Image().size(), QSize(1083, 507));
    QCOMPARE(dlg->GetDlgItemRect(Res::IDC_FRAME), MainWindow::FrameOf(*dlg));
    // Drawn again at zoom 1, exactly as before the zoom.
    QCOMPARE(w.Interior(), pictureAtOne);
}

void TestZoom::layoutAtEveryZoom_data()
{
    QTest::addColumn<double>("zoom");
    // The zooms below 1 are twelfths, so the 12-pixel font still comes out whole: 7, 9, 10 and 11
    // pixels.
    for (double zoom : {7.0 / 12, 0.75, 10.0 / 12, 11.0 / 12, 1.25, 1.5, 2.0, 2.5, 3.0})
        QTest::addRow("%g", zoom) << zoom;
}

void TestZoom::layoutAtEveryZoom()
{
    QFETCH(double, zoom);
    MainWindow w;
    // Sets the zoom directly, which also reaches values the key test does not pass through.
    w.dlg->SetZoom(zoom);
    QCOMPARE(w.dlg->size(), w.dlg->ClientSizeAt(zoom));
    VerifyLayout(*w.dlg);
    // The frame values stay those of zoom 1.
    QCOMPARE(w.FrameSize(), CSize(1085, 509));
}

void TestZoom::pictureAtZoom()
{
    MainWindow w;
    w.dlg->SetZoom(2.0);
    QTRY_VERIFY(!w.dlg->View().Image().isNull());
    VerifySurface(*w.dlg);
    const QImage surface = w.dlg->View().Image();
    const double scale = surface.devicePixelRatio();

    // The same picture composed on a DC of the surface's scale.
    QImage expected(surface.size(), surface.format());
    expected.setDevicePixelRatio(scale);
    CDC dc(&expected, QPoint(w.dlg->FrameRect().left + 1, w.dlg->FrameRect().top + 1));
    w.Heap().DrawBothHeaps(dc, w.Frame(), w.FrameSize());
    QCOMPARE(surface, expected);
    // Ten nodes, each at the scale squared times its area of zoom 1 (the keys,
    // drawn at the finer resolution, cover a little more or less of each fill).
    const QRgb fill = ToQColor(Colors::OrdinaryFill).rgb();
    const double ratio = double(CountPixels(surface, fill)) / CountPixels(w.ExpectedBoth(), fill);
    QVERIFY2(qAbs(ratio / (scale * scale) - 1.0) < 0.05, qPrintable(QString::number(ratio)));

    // On the screen: the frame's interior shows the surface pixel for pixel.
    const QImage shown = w.dlg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect frame = w.dlg->GetDlgItem(Res::IDC_FRAME)->geometry();
    QImage pixels = surface.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1.0);
    QCOMPARE(shown.copy(QRect(frame.topLeft() + QPoint(1, 1), surface.size())), pixels);
}

void TestZoom::fullScreenToggle()
{
    MainWindow w;
    CVorantDlg* dlg = w.dlg.get();
    // Starting from 1.25 rather than 1 shows later that leaving full screen restores the previous
    // zoom and does not simply reset it.
    PressZoomKey(dlg, Qt::Key_Equal);
    const QPoint normalPos = dlg->pos();

    PressZoomKey(dlg, Qt::Key_F11, Qt::NoModifier);
    QVERIFY(dlg->IsFullScreen());
    QTRY_COMPARE(dlg->geometry(), dlg->screen()->geometry());
    // The largest zoom that fits the whole screen, the layout centred in it.
    const double zoom = dlg->ZoomFactor();
    QCOMPARE(zoom, Zoom::Fit({dlg->screen()->geometry(), 1.0, {}},
                             [&](double z) { return dlg->ClientSizeAt(z); }, Zoom::Largest));
    // At zoom 3 the 1109 x 609 window needs roughly 3327 x 1827, which fits into 3600 x 2000.
    QCOMPARE(zoom, 3.0);
    const QSize content = dlg->ClientSizeAt(zoom);
    const QPoint origin = dlg->ContentOrigin();
    // An odd remainder cannot be split evenly: content 3327 wide in 3600 leaves 273, so an origin
    // of 136 gives 272 + 3327 = 3599, one short.
    QVERIFY(qAbs(origin.x() * 2 + content.width() - dlg->width()) <= 1);
    QVERIFY(qAbs(origin.y() * 2 + content.height() - dlg->height()) <= 1);
    VerifyLayout(*dlg);
    QCOMPARE(ZoomController::RememberedZoom(), 1.25); // full screen is not remembered

    PressZoomKey(dlg, Qt::Key_F11, Qt::NoModifier);
    QVERIFY(!dlg->IsFullScreen());
    QCOMPARE(dlg->ZoomFactor(), 1.25);
    QTRY_COMPARE(dlg->size(), dlg->ClientSizeAt(1.25));
    QCOMPARE(dlg->pos(), normalPos);
    QCOMPARE(dlg->ContentOrigin(), QPoint(0, 0));
    VerifyLayout(*dlg);

    // Esc still closes the window, in full screen too.
    PressZoomKey(dlg, Qt::Key_F11, Qt::NoModifier);
    QTest::keyClick(dlg->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(!dlg->isVisible());
}

void TestZoom::rememberedZoom()
{
    QCOMPARE(ZoomController::RememberedZoom(), 1.0);
    {
        // The window is destroyed at the end of this block, so the value read afterwards has
        // outlived it: two steps up from 1 give 1.5.
        MainWindow w;
        PressZoomKey(w.dlg.get(), Qt::Key_Equal);
        PressZoomKey(w.dlg.get(), Qt::Key_Equal);
    }
    QCOMPARE(ZoomController::RememberedZoom(), 1.5);

    CVorantDlg next;
    // The start zoom is applied before Create(), the order in which a new window picks up the
    // remembered value.
    next.Zoom().ApplyStartZoom();
    next.Create();
    QCOMPARE(next.ZoomFactor(), 1.5);
    QCOMPARE(next.size(), next.ClientSizeAt(1.5));
    // Made at zoom 1, then zoomed: the frame values are those of zoom 1.
    QCOMPARE(MainWindow::FrameSizeOf(next), CSize(1085, 509));
}

void TestZoom::reopensAtEveryStep_data()
{
    // ZoomIn's steps (Zoom::Steps), up to the largest: the screen has room
    // for the window at each.
    QTest::addColumn<double>("step");
    for (double step : {1.0, 1.25, 1.5, 2.0, 2.5, 3.0})
        QTest::addRow("%g", step) << step;
}

void TestZoom::reopensAtEveryStep()
{
    QFETCH(double, step);
    // Opened as the program opens its window: the remembered zoom first.
    const auto open = [] {
        auto dlg = std::make_unique<CVorantDlg>();
        dlg->Zoom().ApplyStartZoom();
        dlg->Create();
        dlg->show();
        dlg->activateWindow();
        (void)QTest::qWaitForWindowActive(dlg.get());
        return dlg;
    };
    // Another zoom remembered before, so that each step is one the user chose.
    ZoomController::Remember(step == 1.0 ? 2.0 : 1.0);
    {
        const std::unique_ptr<CVorantDlg> first = open();
        PressZoomKey(first.get(), Qt::Key_0);
        for (int i = 0; i < 6 && first->ZoomFactor() < step; ++i)
            PressZoomKey(first.get(), Qt::Key_Plus);
        QCOMPARE(first->ZoomFactor(), step);
        QTest::keyClick(first->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!first->isVisible());
    }
    const std::unique_ptr<CVorantDlg> next = open();
    QCOMPARE(next->ZoomFactor(), step);
    QCOMPARE(next->size(), next->ClientSizeAt(step));
    QCOMPARE(next->font().pixelSize(), int(12 * step));
}

void TestZoom::windowMenuCommands()
{
    MenuZoomDlg dlg;
    dlg.Create();
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CMenu* menu = dlg.GetSystemMenu();
    QVERIFY(menu->FindItem(Res::IDM_ZOOM_IN) != nullptr);

    dlg.SendSysCommand(Res::IDM_ZOOM_IN);
    QCOMPARE(dlg.ZoomFactor(), 1.25);
    // One command both enters and leaves full screen, and the menu's check mark has to follow each
    // time.
    dlg.SendSysCommand(Res::IDM_FULL_SCREEN);
    QVERIFY(dlg.IsFullScreen());
    QVERIFY(menu->IsChecked(Res::IDM_FULL_SCREEN));
    dlg.SendSysCommand(Res::IDM_FULL_SCREEN);
    QVERIFY(!dlg.IsFullScreen());
    QVERIFY(!menu->IsChecked(Res::IDM_FULL_SCREEN));
    // A single step down reaching 1.0 also shows that full screen gave back the 1.25 it started
    // from.
    dlg.SendSysCommand(Res::IDM_ZOOM_OUT);
    QCOMPARE(dlg.ZoomFactor(), 1.0);
    dlg.SendSysCommand(Res::IDM_ZOOM_IN);
    dlg.SendSysCommand(Res::IDM_ZOOM_RESET);
    QCOMPARE(dlg.ZoomFactor(), 1.0);
}

void TestZoom::helpIllustrationsScale()
{
    MainWindow w;
    w.dlg->SetZoom(2.0);
    const QSize original = QPixmap(BitmapResourcePath(Res::IDB_DELETEMIN)).size();

    QSize shown;
    double helpZoom = 0;
    ModalWatcher watcher;
    // Set before DoModal(), which returns only after the dialog has ended; the dialog can be
    // examined only while it is open.
    watcher.inspect = [&](QWidget* modal) {
        helpZoom = static_cast<CDialog*>(modal)->ZoomFactor();
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            // Labels without a picture and pictures up to 64 pixels wide are passed over; the
            // first larger one is measured.
            if (!label->pixmap().isNull() && label->pixmap().width() > 64) {
                shown = label->size();
                break;
            }
        }
    };
    CAboutHelp help(w.dlg.get()); // as the Help button opens it, over the main window
    help.DoModal();
    // Without a dialog the inspection would not run and helpZoom would stay 0, so the count is
    // checked first.
    QCOMPARE(watcher.Count(), 1);
    QCOMPARE(helpZoom, 2.0);
    QCOMPARE(shown, original * 2);
}

int main(int argc, char** argv)
{
    QTemporaryFile config;
    ConfigureOffscreenScreen(config);
    KeepSettingsApart();
    QApplication app(argc, argv);
    TestZoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zoom.moc"
