// "Печать…" and "Сохранить как PDF…": the handout of the operation the window
// would save ("Сохранить все шаги…" chooses it the same way) reaches a
// printer, here a QPrinter writing a PDF file (the print dialog itself is
// not driven), and a PDF file; the window stays as it was; a cancelled
// dialog writes nothing, a failed write is reported.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/HandoutActions.h"
#include "app/HandoutPdf.h"
#include "app/StepExport.h"
#include "heap/HeapSnapshot.h"
#include "support/PdfProbe.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

// Both tests run the window's own commands with the callbacks of HandoutActions replaced, so a
// lambda answers where a dialog would. One test compares the output with a reference file, the
// other checks that refusals and failures leave the folder empty.
class TestHandoutActions : public QObject
{
    Q_OBJECT

private slots:
    void handoutOnPaper_data();
    void handoutOnPaper();
    void cancelledOrFailed();
};

void TestHandoutActions::handoutOnPaper_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("stepsFirst"); // -1: not started, the selected operation
    QTest::addColumn<QString>("how");    // "menu" print, "ctrl+p" print, "pdf" save
    QTest::newRow("print the selected operation")
        << 10 << int(Operation::DeleteMin) << -1 << "menu";
    QTest::newRow("print a union after a step, Ctrl+P")
        << 10 << int(Operation::Union) << 1 << "ctrl+p";
    QTest::newRow("print sixteen nodes: landscape") << 16 << int(Operation::FindMin) << 0 << "menu";
    // 99 is only an upper bound: the stepping loop ends as soon as ">>" is disabled, which leaves
    // the insertion at its last frame.
    QTest::newRow("save as PDF at an insertion's end")
        << 5 << int(Operation::Insert) << 99 << "pdf";
}

void TestHandoutActions::handoutOnPaper()
{
    QFETCH(int, count);
    QFETCH(int, operation);
    QFETCH(int, stepsFirst);
    QFETCH(QString, how);
    // The checks below read the PDF back with the poppler tools, so without them the row is
    // skipped before a window is built.
    if (!PdfProbe::Available())
        QSKIP("poppler-utils are not installed");
    LaunchOptions launch;
    // A fixed seed gives each run of a row the same heap.
    launch.seed = 5;
    launch.count = count;
    SetLaunch(launch);
    MainWindow w;
    // The options are needed only while the window is constructed; resetting them keeps them from
    // reaching a window made later.
    SetLaunch({});
    w.SelectOperation(operation);
    // With -1 nothing is started and the selected operation is what counts; with 0 the operation
    // is started but stays at its first frame.
    if (stepsFirst >= 0) {
        w.Click(Res::IDC_START);
        for (int i = 0; i < stepsFirst && w.Button(Res::IDC_STEP)->isEnabled(); ++i)
            w.Click(Res::IDC_STEP);
    }
    QTemporaryDir dir;
    const QString paper = dir.filePath(QStringLiteral("paper.pdf"));
    HandoutActions& handouts = w.dlg->Handouts();
    QStringList reports;
    handouts.report = [&](const QString& m) { reports << m; };
    bool landscape = false;
    // Answers as an accepted print dialog would. The orientation is read first, as the command
    // offered it, and only then is the output turned into a PDF file.
    handouts.askPrinter = [&](QPrinter& printer) {
        landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(paper);
        return true;
    };
    // The save command gets the same path as the printer, so the checks at the end serve every
    // row.
    handouts.choosePdf = [&] { return paper; };

    // What the window would save: the same pictures, as handout.pdf has them.
    OperationInput input;
    input.count = count;
    const OperationPictures pictures = HandoutPictures(w.Run(), Operation(operation), input);
    // The running or last operation, from its first picture; else the selected one.
    if (stepsFirst >= 0)
        QCOMPARE(pictures.heading, w.Run().Timeline().Heading());
    // The reference comes from calling HandoutPdf directly, without the window's commands. Later
    // the two files are compared by their page texts, not byte by byte.
    const QString expected = dir.filePath(QStringLiteral("expected.pdf"));
    {
        // The block closes the file at its end, so everything is on disk before PdfProbe reads it.
        QFile file(expected);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            HandoutPdf(pictures, {w.Interior().deviceIndependentSize().toSize(), std::nullopt}));
    }

    // Heap, picture and random state are taken before the command and compared after it. The
    // random state would show a handout that draws random numbers, which would change the random
    // heaps made afterwards.
    const HeapSnapshot before = HeapSnapshot::Capture(w.Heap());
    const QImage shownBefore = w.Interior();
    const unsigned randomBefore = CVisualVorant::RandState();
    if (how == QLatin1String("menu"))
        w.dlg->SendSysCommand(Res::IDM_PRINT);
    else if (how == QLatin1String("ctrl+p"))
        w.Key(Qt::Key_P, Qt::ControlModifier);
    else
        w.dlg->SendSysCommand(Res::IDM_SAVE_PDF);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == before);
    QCOMPARE(w.Interior(), shownBefore);
    QCOMPARE(CVisualVorant::RandState(), randomBefore);

    const HandoutGeometry geometry = HandoutLayout(PageArea(pictures, FrameInterior()).size());
    // A saved PDF goes through choosePdf, not askPrinter, so landscape would just keep its initial
    // false there and prove nothing.
    if (how != QLatin1String("pdf"))
        QCOMPARE(landscape, geometry.landscape); // the dialog offers the handout's page
    const QSizeF page = PdfProbe::PageSize(paper);
    // The orientation is checked again on the written page itself, which also covers the row that
    // saves a PDF.
    QCOMPARE(page.width() > page.height(), geometry.landscape);
    const QStringList texts = PdfProbe::PageTexts(paper);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts, PdfProbe::PageTexts(expected));
    // No embedded image means that the heap is drawn as vector shapes and text and not pasted in
    // as a bitmap.
    QCOMPARE(PdfProbe::Images(paper), 0);
    // simplified() turns line breaks and runs of spaces in the heading into single blanks before
    // it is looked for in the page's text.
    QVERIFY(texts.constFirst().startsWith(pictures.heading.simplified()));
    // arg() replaces both %1 with the number of pages: for two pages the last one must contain
    // "Страница 2 из 2".
    QVERIFY(texts.constLast().contains(QStringLiteral("Страница %1 из %1").arg(texts.size())));
}

void TestHandoutActions::cancelledOrFailed()
{
    MainWindow w;
    QTemporaryDir dir;
    HandoutActions& handouts = w.dlg->Handouts();
    QStringList reports;
    QStringList lines;
    handouts.report = [&](const QString& m) { reports << m; };
    handouts.done = [&](const QString& line) { lines << line; };
    int asked = 0;
    // Sets a file name although it answers "cancelled": if the command ignored the false and
    // printed anyway, printed.pdf would turn up in the folder and the check for an empty folder
    // would fail.
    handouts.askPrinter = [&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return false;
    };
    // An empty name is what a cancelled file dialog returns.
    handouts.choosePdf = [] { return QString(); };
    w.dlg->SendSysCommand(Res::IDM_PRINT);
    w.dlg->SendSysCommand(Res::IDM_SAVE_PDF);
    // Exactly one question shows that the print command did reach the callback, and that saving a
    // PDF does not ask for a printer.
    QCOMPARE(asked, 1);
    QVERIFY(QDir(dir.path()).isEmpty());
    QVERIFY(reports.isEmpty() && lines.isEmpty());

    // A folder that is not there: the file named, nothing written.
    const QString missing = dir.filePath(QStringLiteral("missing/handout.pdf"));
    handouts.choosePdf = [&] { return missing; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PDF);
    QCOMPARE(reports.size(), 1);
    // Only the beginning is compared, because the reason after the colon can differ between
    // systems.
    QVERIFY2(
        reports.front().startsWith(QStringLiteral("Не удалось сохранить файл %1: ").arg(missing)),
        qPrintable(reports.front()));
    // The missing folder must not have been created either.
    QVERIFY(QDir(dir.path()).isEmpty());

    const QString written = dir.filePath(QStringLiteral("handout.pdf"));
    handouts.choosePdf = [&] { return written; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PDF);
    // The list has collected lines since the start of the test, so a single entry also shows that
    // the failed save announced nothing.
    QCOMPARE(lines, QStringList{QStringLiteral("Сохранено: %1").arg(written)});
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these five bytes.
    QVERIFY(file.read(5) == "%PDF-");
}

QTEST_MAIN(TestHandoutActions)
#include "tst_handoutactions.moc"
