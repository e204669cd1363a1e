#include "framework/DialogTemplate.h"
#include "framework/DialogUnits.h"
#include "res/Resources.h"

#include <QFontInfo>
#include <algorithm>
#include <QtTest>

class TestDialogUnits : public QObject {
    Q_OBJECT
private slots:
    void dialogFontIsTheInstalledFace();
    void conversion_data();
    void conversion();
    void mainFrameLeavesRoomForThePicture();
};

// A substituted face would measure differently and clip the labels.
void TestDialogUnits::dialogFontIsTheInstalledFace()
{
    const QFont font = DialogFont();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(font).pixelSize(), 12);

    const DialogUnits units(font);
    QCOMPARE(units.BaseY(), 14);
    QVERIFY2(qAbs(units.BaseX() - 368.0 / 52.0) < 1e-6, qPrintable(QString::number(units.BaseX())));
}

void TestDialogUnits::conversion_data()
{
    QTest::addColumn<double>("baseX");
    QTest::addColumn<int>("baseY");
    QTest::addColumn<QRect>("dlu");
    QTest::addColumn<QRect>("pixels");

    // The classic 6 x 13 base units give the figures the picture was planned for.
    QTest::newRow("classic frame") << 6.0 << 13 << QRect(7, 41, 613, 291)
                                   << QRect(11, 67, 920, 473);
    // 348 * 13 / 8 = 565.5 and 7 * 6 / 4 = 10.5: halves round up.
    QTest::newRow("halves round up") << 6.0 << 13 << QRect(7, 1, 1, 348) << QRect(11, 2, 2, 566);
    // Each of x, y, width and height is rounded by itself, not the right edge.
    QTest::newRow("fractional base") << 368.0 / 52.0 << 14 << QRect(121, 17, 87, 12)
                                     << QRect(214, 30, 154, 21);
    QTest::newRow("zero") << 368.0 / 52.0 << 14 << QRect(0, 0, 0, 0) << QRect(0, 0, 0, 0);
}

void TestDialogUnits::conversion()
{
    QFETCH(double, baseX);
    QFETCH(int, baseY);
    QFETCH(QRect, dlu);
    QFETCH(QRect, pixels);

    const DialogUnits units(baseX, baseY);
    QCOMPARE(units.ToPixels(dlu.x(), dlu.y(), dlu.width(), dlu.height()), pixels);
    QCOMPARE(units.ToPixelsX(dlu.width()), pixels.width());
    QCOMPARE(units.ToPixelsY(dlu.height()), pixels.height());
}

// The off-screen picture is the frame less its 1-pixel border on each side and
// must hold at least 918 x 471 pixels; the frame must lie inside the window.
void TestDialogUnits::mainFrameLeavesRoomForThePicture()
{
    const DialogTemplate* main = FindDialogTemplate(Res::IDD_VORANT_DIALOG);
    QVERIFY(main);
    const auto frame = std::find_if(main->controls.begin(), main->controls.end(),
                                    [](const ControlTemplate& c) { return c.id == Res::IDC_FRAME; });
    QVERIFY(frame != main->controls.end());

    const DialogUnits units(DialogFont());
    const QRect pixels = units.ToPixels(frame->x, frame->y, frame->cx, frame->cy);
    QVERIFY2(pixels.width() - 2 >= 918 && pixels.height() - 2 >= 471,
             qPrintable(QStringLiteral("frame %1 x %2").arg(pixels.width()).arg(pixels.height())));
    QVERIFY(QRect(QPoint(0, 0), units.ToPixels(main->cx, main->cy)).contains(pixels));
}

QTEST_MAIN(TestDialogUnits)
#include "tst_dialogunits.moc"
