#include "framework/DialogBuilder.h"
#include "framework/DialogTemplate.h"
#include "framework/ZoomFit.h"
#include "res/Resources.h"

#include <QtTest>

namespace {

// The main window's client size at a zoom, as the window lays itself out.
QSize MainWindowAt(double zoom)
{
    return DialogBuilder::AtZoom(zoom).ClientSize(*FindDialogTemplate(Res::IDD_VORANT_DIALOG));
}

// A title bar and thin borders.
constexpr QMargins kDecorations(4, 30, 4, 4);

} // namespace

class TestZoomFit : public QObject {
    Q_OBJECT
private slots:
    void mainWindowSizeAtZoomOne();
    void steps_data();
    void steps();
    void fit_data();
    void fit();
};

void TestZoomFit::mainWindowSizeAtZoomOne()
{
    QCOMPARE(MainWindowAt(1.0), QSize(1109, 609));
    QCOMPARE(DialogFont(1.0), DialogFont());
    QCOMPARE(DialogFont(1.25).pixelSize(), 15);
    QCOMPARE(DialogFont(11.0 / 12).pixelSize(), 11);
}

void TestZoomFit::steps_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("next");
    QTest::addColumn<double>("previous");
    QTest::newRow("1") << 1.0 << 1.25 << 1.0;
    QTest::newRow("1.25") << 1.25 << 1.5 << 1.0;
    QTest::newRow("2") << 2.0 << 2.5 << 1.5;
    QTest::newRow("3, the top") << 3.0 << 3.0 << 2.5;
    QTest::newRow("between steps") << 1.75 << 2.0 << 1.5;
    QTest::newRow("fitted below 1") << 11.0 / 12 << 1.0 << 11.0 / 12;
}

void TestZoomFit::steps()
{
    QFETCH(double, zoom);
    QFETCH(double, next);
    QFETCH(double, previous);
    QCOMPARE(Zoom::NextStep(zoom), next);
    QCOMPARE(Zoom::PreviousStep(zoom), previous);
}

void TestZoomFit::fit_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("expected");

    // Available geometry: the screen less a 32-pixel panel, in logical pixels.
    QTest::newRow("projector 1024x768") << QRect(0, 0, 1024, 736) << 1.0 << 1.0 << 11.0 / 12;
    QTest::newRow("projector 1024x768, zoom 2 remembered")
        << QRect(0, 0, 1024, 736) << 1.0 << 2.0 << 11.0 / 12;
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 768) << 1.0 << 1.0 << 1.0;
    // The client area alone (1109 x 609) would fit; with its title bar the window does not.
    QTest::newRow("1280x640 work area") << QRect(0, 0, 1280, 640) << 1.0 << 1.0 << 11.0 / 12;
    // The window with its decorations at zoom 1 is 1117 x 643: an area of
    // exactly that size holds it, one pixel less on either side does not.
    QTest::newRow("exactly the window") << QRect(0, 0, 1117, 643) << 1.0 << 1.0 << 1.0;
    QTest::newRow("one pixel too low") << QRect(0, 0, 1117, 642) << 1.0 << 1.0 << 11.0 / 12;
    QTest::newRow("one pixel too narrow") << QRect(0, 0, 1116, 643) << 1.0 << 1.0 << 11.0 / 12;
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 736) << 1.0 << 1.0 << 1.0;
    QTest::newRow("1366x768, zoom 1.25 remembered")
        << QRect(0, 0, 1366, 736) << 1.0 << 1.25 << 14.0 / 12;
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1048) << 1.0 << 1.0 << 1.0;
    QTest::newRow("1920x1080, zoom 1.5") << QRect(0, 0, 1920, 1048) << 1.0 << 1.5 << 1.5;
    QTest::newRow("1920x1080, zoom 3 remembered")
        << QRect(0, 0, 1920, 1048) << 1.0 << 3.0 << 20.0 / 12;
    QTest::newRow("3840x2160 at scale 2") << QRect(0, 0, 1920, 1064) << 2.0 << 1.0 << 1.0;
    QTest::newRow("3840x2160 at scale 2, zoom 2")
        << QRect(0, 0, 1920, 1064) << 2.0 << 2.0 << 20.0 / 12;
    QTest::newRow("1400x900 at scale 2") << QRect(0, 0, 700, 434) << 2.0 << 1.0 << 7.0 / 12;
    QTest::newRow("second screen right of the first")
        << QRect(1920, 0, 1024, 736) << 1.0 << 1.0 << 11.0 / 12;
    // Nothing readable fits: the smallest readable font, the window overhangs.
    QTest::newRow("640x480") << QRect(0, 0, 640, 448) << 1.0 << 1.0 << 0.75;
    // At scale 2, 9 device pixels round up to 5 logical ones, never down to 4.
    QTest::newRow("800x600 at scale 2") << QRect(0, 0, 400, 284) << 2.0 << 1.0 << 5.0 / 12;
}

void TestZoomFit::fit()
{
    QFETCH(QRect, available);
    QFETCH(double, ratio);
    QFETCH(double, requested);
    QFETCH(double, expected);

    const Zoom::Area area{available, ratio, kDecorations};
    const double zoom = Zoom::Fit(area, MainWindowAt, requested);
    QCOMPARE(zoom, expected);
    QVERIFY(zoom <= requested || zoom == Zoom::SmallestReadable(area));
    QVERIFY(DialogFont(zoom).pixelSize() * ratio >= Zoom::MinReadableDevicePixels);

    const QSize outer = MainWindowAt(zoom).grownBy(kDecorations);
    if (zoom == Zoom::SmallestReadable(area) && zoom < requested) {
        QVERIFY(!Zoom::Fits(area, MainWindowAt, zoom));
        return;
    }
    QVERIFY2(outer.width() <= available.width() && outer.height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 at zoom %3").arg(outer.width()).arg(outer.height()).arg(zoom)));
    // The largest that fits: one font pixel more would not, unless that is the
    // zoom asked for.
    const double larger = (DialogFont(zoom).pixelSize() + 1) / 12.0;
    if (larger <= requested)
        QVERIFY(!Zoom::Fits(area, MainWindowAt, larger));
}

QTEST_MAIN(TestZoomFit)
#include "tst_zoomfit.moc"
