// The window "Стоимость операций" of the main window: the window menu opens
// it at the main window's zoom; it follows the operations the user runs,
// steps back into and replaces with a new heap; it writes and copies the chart
// it shows, PNG and SVG, and reports a file it could not write.
#include "MainWindowFixture.h"
#include "dialogs/CostChart.h"
#include "framework/DialogUnits.h"
#include "support/TestSettings.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

CostChartWindow* Open(MainWindow& w)
{
    w.dlg->SendSysCommand(Res::IDM_COST_CHART);
    return w.dlg->findChild<CostChartWindow*>();
}

// Find-minimum from its first picture to its end, as a user runs it.
void RunFindMinimum(MainWindow& w)
{
    w.SelectOperation(int(Operation::FindMin));
    w.Click(Res::IDC_START);
    while (w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
}

} // namespace

class TestCostChartWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KeepSettingsApart(); }
    void opensAtTheMainWindowsZoom_data();
    void opensAtTheMainWindowsZoom();
    void followsTheOperations();
    void writesAndCopiesTheChart();
    void contextMenuCopies();
};

void TestCostChartWindow::opensAtTheMainWindowsZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 2") << 2.0;
}

void TestCostChartWindow::opensAtTheMainWindowsZoom()
{
    QFETCH(double, zoom);
    MainWindow w;
    w.dlg->SetZoom(zoom);
    CostChartWindow* window = Open(w);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QCOMPARE(window->Zoom(), zoom);
    QCOMPARE(window->font().pixelSize(), DialogFontPixelsAt(zoom));
    QVERIFY(window->width() >= int(400 * zoom));
    // The command again shows the same window.
    window->hide();
    QCOMPARE(Open(w), window);
    QTRY_VERIFY(window->isVisible());
}

void TestCostChartWindow::followsTheOperations()
{
    MainWindow w;
    CostChartWindow* window = Open(w);
    QVERIFY(window != nullptr);
    QVERIFY(window->Operations().empty());
    RunFindMinimum(w);
    QCOMPARE(window->Operations().size(), std::size_t(1));
    QCOMPARE(window->Operations().front().nodes, w.Count());
    // "<<" from the end takes it out, ">>" to the end puts it back.
    w.dlg->SendSysCommand(Res::IDM_STEP_BACK);
    QVERIFY(window->Operations().empty());
    while (w.Button(Res::IDC_STEP)->isEnabled())
        w.Click(Res::IDC_STEP);
    QCOMPARE(window->Operations().size(), std::size_t(1));
    RunFindMinimum(w);
    QCOMPARE(window->Operations().size(), std::size_t(2));
    w.Click(Res::IDC_RANDOM);
    QVERIFY(window->Operations().empty());
}

void TestCostChartWindow::writesAndCopiesTheChart()
{
    MainWindow w;
    RunFindMinimum(w);
    CostChartWindow* window = Open(w);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString png = dir.filePath(QStringLiteral("costs.png"));
    QCOMPARE(window->Write(png), QString());
    const QImage image(png);
    QCOMPARE(image.size(), window->ChartSize());
    // The chart as the window draws it, pixel for pixel.
    QCOMPARE(image.convertToFormat(QImage::Format_ARGB32),
             CostChart::Render(window->Operations(), window->ChartSize(), window->Zoom())
                 .convertToFormat(QImage::Format_ARGB32));

    const QString svg = dir.filePath(QStringLiteral("costs.SVG"));
    QCOMPARE(window->Write(svg), QString());
    QFile file(svg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    QVERIFY(document.contains("<svg"));
    QVERIFY(document.contains("Стоимость операций"));
    // At the chart's own size, one unit a logical pixel.
    QSvgRenderer renderer(document);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), window->ChartSize());
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), window->ChartSize()));

    // A folder that is not there: reported with the file's name, nothing written.
    QString reported;
    window->report = [&](const QString& message) { reported = message; };
    const QString nowhere = dir.filePath(QStringLiteral("missing/costs.png"));
    window->choosePath = [&] { return nowhere; };
    window->Save();
    QVERIFY2(reported.contains(QStringLiteral("costs.png")), qPrintable(reported));
    QVERIFY(!QFile::exists(nowhere));

    window->Copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    QVERIFY(data->hasImage());
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), window->ChartSize());
    QVERIFY(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
}

void TestCostChartWindow::contextMenuCopies()
{
    MainWindow w;
    RunFindMinimum(w);
    CostChartWindow* window = Open(w);
    QVERIFY(window != nullptr);
    QTRY_VERIFY(window->isVisible());
    QGuiApplication::clipboard()->clear();
    QStringList items;
    // The menu runs its own loop: read and answer it from there.
    QTimer::singleShot(0, window, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            items << action->text();
        menu->actions().front()->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                            window->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(window, &event);
    QCOMPARE(items, (QStringList{"Копировать рисунок", "Сохранить рисунок…"}));
    QTRY_VERIFY(QGuiApplication::clipboard()->mimeData()->hasFormat("image/svg+xml"));
}

QTEST_MAIN(TestCostChartWindow)
#include "tst_costchartwindow.moc"
