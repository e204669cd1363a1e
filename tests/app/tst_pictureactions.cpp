// The window menu's picture commands: the clipboard and the saved files hold
// the picture shown; a failed save leaves no file and names it; saving every
// step leaves the window as it was; "Только рисунок" crops both to the
// drawing, exactly, and is remembered.
#include "MainWindowFixture.h"
#include "app/CommandLine.h"
#include "app/ExportWriter.h"
#include "app/LargePicture.h"
#include "app/PictureActions.h"
#include "app/PictureCrop.h"
#include "framework/Menu.h"
#include "app/PlayerPage.h"
#include "framework/ElidedLabel.h"
#include "heap/HeapSnapshot.h"
#include "heap/PicturePainter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Starts from default launch options and sets the seed alone, so whatever an earlier test put in
// the launch options is gone. It has to run before a window is built for that window to start from
// this seed.
void UseSeed(unsigned seed)
{
    LaunchOptions launch;
    launch.seed = seed;
    SetLaunch(launch);
}

// Keys of the heap shown, as the picture writes them.
QStringList ShownKeys(CVorantDlg& dlg)
{
    // The keys come from a layout made anew from the dialog's heap, not from the picture under
    // test, so a key missing in the picture can't go missing here too. Equal keys are listed once
    // per box.
    QStringList keys;
    for (const NodeBox& box : LayOut(MainWindow::HeapOf(dlg), {true, Picture::WideGap}).boxes)
        keys << CVisualVorant::KeyText(box.key);
    return keys;
}

// Runs the real menu command and reads the result back from the clipboard. The conversion matters
// to the callers: QImage's comparison calls two images different when their formats differ, even
// if the pixels agree.
QImage Copied(MainWindow& w)
{
    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    return qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData())
        .convertToFormat(QImage::Format_RGB32);
}

// Answers the file dialog through the choosePicture hook, then reads the file back from disk. A
// save that wrote nothing readable gives a null image, which the caller has to check for.
QImage Saved(MainWindow& w, const QString& path, double scale)
{
    w.dlg->Pictures().choosePicture = [&] { return PictureActions::PictureChoice{path, scale}; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle of the pixels that are not the background.
QRect Ink(const QImage& image)
{
    // QColor::rgb() gives an opaque value, alpha 255, so the pixels below must have their alpha
    // byte filled in before they are compared with it.
    const QRgb background = ToQColor(Colors::Background).rgb();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs 32 bits a pixel; the images passed in are all Format_RGB32.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top byte of an RGB32 pixel carries no meaning and may hold anything. Setting it
            // to FF leaves only the colour to decide.
            if ((row[x] | 0xFF000000u) != background)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row of the slot of the same name ending
// in _data, with init() before and cleanup() after each row. No state is kept in the class, so
// whatever rows could share lies in the launch options, the settings and the clipboard.
class TestPictureActions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        UseSeed(41);
        // The choice of the cropped picture outlives its window, so the settings are emptied
        // before each row. Otherwise a row that switched it on could make the next one start
        // cropped, and the menu command, being a toggle, would then switch it off.
        QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).clear();
    }
    // Qt Test calls this after a failed row as well, so a seed never stays behind for whatever
    // runs next.
    void cleanup() { SetLaunch({}); }
    void copyPutsPictureAndSvg_data();
    void copyPutsPictureAndSvg();
    void savesAsChosen_data();
    void savesAsChosen();
    void failedSaveLeavesNoFile();
    void drawingOnlyCutsTheWholePicture_data();
    void drawingOnlyCutsTheWholePicture();
    void drawingOnlySvgShowsTheDrawing();
    void drawingOnlyIsRemembered();
    void saveStepsLeavesWindowAsItWas_data();
    void saveStepsLeavesWindowAsItWas();
    void saveStepsAsksBeforeReplacing_data();
    void saveStepsAsksBeforeReplacing();
    void saveStepsSpeaksOfFolders_data();
    void saveStepsSpeaksOfFolders();
    void saveWebPageWritesThePlayer();
};

void TestPictureActions::copyPutsPictureAndSvg_data()
{
    QTest::addColumn<int>("steps"); // -1: before any operation
    QTest::newRow("before any operation") << -1;
    QTest::newRow("union started") << 0;
    QTest::newRow("union, two steps in") << 2;
}

void TestPictureActions::copyPutsPictureAndSvg()
{
    QFETCH(int, steps);
    MainWindow w;
    // -1 leaves the window untouched, while 0 presses Start and then runs the loop no times: the
    // operation is under way, at its first picture.
    if (steps >= 0) {
        w.SelectOperation(int(Operation::Union));
        w.Click(Res::IDC_START);
        for (int i = 0; i < steps; ++i)
            w.Click(Res::IDC_STEP);
    }
    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data != nullptr);
    // One copy command puts both forms on the clipboard. The raster form must equal the window's
    // interior pixel for pixel; the SVG is checked below by its text.
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
             w.Interior().convertToFormat(QImage::Format_RGB32));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    QVERIFY(QSvgRenderer(svg).isValid());
    // The key is looked for between the end of one tag and the start of the next. A bare search
    // for 5 would also be met by a key 15 or by a coordinate.
    for (const QString& key : ShownKeys(*w.dlg))
        QVERIFY2(svg.contains(">" + key.toUtf8() + "<"), qPrintable(key));
}

void TestPictureActions::savesAsChosen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("scale");
    QTest::newRow("PNG 1x") << "heap.png" << 1.0;
    QTest::newRow("PNG 2x") << "heap.png" << 2.0;
    // The upper-case extension is deliberate: the format must follow from the name whatever its
    // case.
    QTest::newRow("SVG") << "heap.SVG" << 1.0;
}

void TestPictureActions::savesAsChosen()
{
    QFETCH(QString, name);
    QFETCH(double, scale);
    MainWindow w;
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.Click(Res::IDC_STEP);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    w.dlg->Pictures().choosePicture = [&] { return PictureActions::PictureChoice{path, scale}; };
    QStringList reports;
    // Takes the place of the message to the user. A save that works must say nothing, and if it
    // does speak, its words become the failure text.
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));

    const QImage shown = w.Interior().convertToFormat(QImage::Format_RGB32);
    // This load serves the SVG row too, so the test needs Qt's SVG image plugin as well as the
    // QSvgRenderer class.
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    if (name.endsWith(QLatin1String(".png")) && scale == 1) {
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), shown);
    } else if (name.endsWith(QLatin1String(".png"))) {
        QCOMPARE(saved.size(), shown.size() * 2);
        // Every second pixel of a box's fill row is the fill shown at 1x.
        const NodeBox box = LayOut(w.Heap(), w.Heap().m_second ? Picture::Plan{true} : Picture::Plan{}).boxes.front();
        // A point in the flat fill is used because it has one colour at either scale, unlike edges
        // and digits. With the box's corner at (100, 50) the point is (103, 67), and its match in
        // the 2x file is (206, 134).
        const QPoint inside = box.box.topLeft() + QPoint(3, 17);
        QCOMPARE(saved.pixel(inside * 2), shown.pixel(inside));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        // At scale 1 one SVG unit stands for one pixel of the window, so the default size must be
        // that of the interior.
        QCOMPARE(QSvgRenderer(svg).defaultSize(), shown.size());
        for (const QString& key : ShownKeys(*w.dlg))
            QVERIFY2(svg.contains(">" + key.toUtf8() + "<"), qPrintable(key));
    }
}

void TestPictureActions::failedSaveLeavesNoFile()
{
    MainWindow w;
    QTemporaryDir dir;
    // The folder "missing" is never created, so the file can't be opened for writing.
    const QString path = dir.filePath(QStringLiteral("missing/heap.png"));
    w.dlg->Pictures().choosePicture = [&] { return PictureActions::PictureChoice{path, 1}; };
    QStringList reports;
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.front().contains(path), qPrintable(reports.front()));
    QVERIFY(!QFile::exists(path));
    // The temporary folder must still be empty: the save may neither create the missing folder nor
    // leave a partly written file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 0);

    // A cancelled dialog writes nothing and says nothing.
    w.dlg->Pictures().choosePicture = [] { return PictureActions::PictureChoice{}; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    // Still the one report of the failed save above; the cancelled one adds none. A default-made
    // PictureChoice is what stands for a cancelled dialog.
    QCOMPARE(reports.size(), 1);
}

// The cropped picture is the whole one's part around its ink (found in the
// pixels, not computed), the margin on every side: every box whole, the
// same pixels at the window's zoom, device pixel ratio and magnification,
// and no mark over the picture.
void TestPictureActions::drawingOnlyCutsTheWholePicture_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("large");
    QTest::addColumn<bool>("bothLists"); // a union's second heap shown below
    QTest::addColumn<bool>("marks");     // a node being chosen: its focus box
    QTest::addColumn<double>("saveScale"); // 0: copied
    QTest::newRow("copy") << 1.0 << false << false << false << 0.0;
    QTest::newRow("copy at zoom 1.5") << 1.5 << false << false << false << 0.0;
    QTest::newRow("copy, large picture") << 1.0 << true << false << false << 0.0;
    QTest::newRow("copy, large picture at zoom 1.5") << 1.5 << true << false << false << 0.0;
    QTest::newRow("copy, both lists at zoom 1.5") << 1.5 << false << true << false << 0.0;
    QTest::newRow("copy, a node being chosen") << 1.0 << false << false << true << 0.0;
    QTest::newRow("PNG at zoom 1.5, both lists") << 1.5 << false << true << false << 1.0;
    QTest::newRow("PNG 2x, large picture") << 1.0 << true << false << false << 2.0;
    QTest::newRow("PNG 2x, large picture, both lists") << 1.0 << true << true << false << 2.0;
}

void TestPictureActions::drawingOnlyCutsTheWholePicture()
{
    QFETCH(double, zoom);
    QFETCH(bool, large);
    QFETCH(bool, bothLists);
    QFETCH(bool, marks);
    QFETCH(double, saveScale);
    MainWindow w;
    // Zoom, magnification, second list and marks are all set before the first picture is taken, so
    // the two pictures compared later differ in the crop alone.
    w.dlg->SetZoom(zoom);
    if (large)
        w.dlg->Large()->SetOn(true);
    if (bothLists) {
        w.SelectOperation(int(Operation::Union));
        w.Click(Res::IDC_START);
        // Checks the row's own premise: some box must lie in the second list's area. Without it
        // the row could pass with a single list and prove nothing about two.
        const std::vector<NodeBox> boxes = w.Shown().boxes;
        QVERIFY(std::any_of(boxes.begin(), boxes.end(), [](const NodeBox& box) {
            return box.box.top() >= Picture::SecondOriginY;
        }));
    }
    if (marks) {
        w.dlg->SendSysCommand(Res::IDM_DECREASE_KEY);
        // Again a premise: the command must have put a layer over the view, or the row would not
        // show that marks are kept out of the picture.
        QVERIFY(w.View().LayerCount() > 0);
    }
    // A copy is made at the view's own scale, a saved file at the scale chosen in the dialog.
    const double scale = saveScale > 0 ? saveScale : w.View().Scale();
    // Where the drawing lies in a picture of that scale: its offset and its final scale, which a
    // large picture raises above the one asked for. The margin and the boxes below must use this
    // final scale.
    const PicturePlacement at = w.View().PictureAt(scale);
    if (large)
        QVERIFY(at.scale > scale); // magnified
    QTemporaryDir dir;
    // One way of taking the picture for both calls, by file or by clipboard. Saving under two
    // names keeps the second picture from overwriting the first.
    const auto take = [&](const QString& name) {
        return saveScale > 0 ? Saved(w, dir.filePath(name), saveScale) : Copied(w);
    };
    const QImage whole = take(QStringLiteral("whole.png"));
    // The command toggles, and the settings were emptied in init(), so this switches the crop on.
    // The whole picture has to be taken before it.
    w.dlg->SendSysCommand(Res::IDM_PICTURE_ONLY);
    const QImage cropped = take(QStringLiteral("cropped.png"));
    QVERIFY(!whole.isNull() && !cropped.isNull());

    const QRect ink = Ink(whole);
    // The margin is given in logical units and grows with the final scale, so the gap looks alike
    // at every magnification. The check that follows makes sure it never shrinks below its
    // unscaled size.
    const int margin = ScaledEdge(PictureCrop::Margin, at.scale);
    QVERIFY(margin >= PictureCrop::Margin);
    // With ink of 300 by 200 and a scaled margin of 12 the cropped picture must be 324 by 224.
    QCOMPARE(cropped.size(), ink.size() + QSize(2 * margin, 2 * margin));
    // The size alone would allow the drawing to sit off centre. Measuring the ink again shows that
    // it begins exactly one margin in from the left and the top.
    QCOMPARE(Ink(cropped), QRect(QPoint(margin, margin), ink.size()));
    // Pixel for pixel the whole picture's part there (which shows no marks).
    QImage expected(cropped.size(), QImage::Format_RGB32);
    // The margin may reach past the edge of the whole picture when the drawing lies close to it.
    // Nothing is painted there, so background has to be in place first.
    expected.fill(ToQColor(Colors::Background));
    // Shifts the whole picture so that its ink starts at the margin. With ink from (40, 30) and a
    // margin of 12 it is drawn at (-28, -18), which brings pixel (40, 30) to (12, 12). The unnamed
    // painter ends with this statement, before the image is compared.
    QPainter(&expected).drawImage(QPoint(margin, margin) - ink.topLeft(), whole);
    QCOMPARE(cropped, expected);
    // Every box whole, the margin clear around it.
    const QPoint shift = at.offset - ink.topLeft() + QPoint(margin, margin);
    // What is left of the cropped picture without its margins. Each box is carried here in two
    // moves: by the placement's offset into the whole picture, then by the shift from the ink's
    // corner to the margin.
    const QRect inside = cropped.rect().adjusted(margin, margin, -margin, -margin);
    for (const NodeBox& box : w.Shown().boxes)
        QVERIFY2(inside.contains(PaintedBox(box, at.scale).translated(shift)),
                 qPrintable(QString::number(box.key)));
}

// The SVG shows the drawing's logical area with the margin, every key in it.
void TestPictureActions::drawingOnlySvgShowsTheDrawing()
{
    MainWindow w;
    w.SelectOperation(int(Operation::Union));
    w.Click(Res::IDC_START);
    w.dlg->SendSysCommand(Res::IDM_PICTURE_ONLY);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("heap.svg"));
    w.dlg->Pictures().choosePicture = [&] { return PictureActions::PictureChoice{path, 1}; };
    w.dlg->SendSysCommand(Res::IDM_SAVE_PICTURE);
    // Saved and copied in the same state, so that one loop can hold both SVGs to the same area and
    // keys.
    w.dlg->SendSysCommand(Res::IDM_COPY_PICTURE);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml"));
    const int m = PictureCrop::Margin;
    // Logical units, with no zoom in them. If the bounds were 200 by 100, the area would be 200 +
    // 2m by 100 + 2m, its corner m to the left of and above theirs.
    const QRect area = w.Shown().Bounds().adjusted(-m, -m, m, m);
    for (const QByteArray& svg : {saved, copied}) {
        QSvgRenderer renderer(svg);
        // The view box keeps the drawing's own coordinates, so its corner need not be (0, 0). The
        // default size equal to the area's makes one unit one pixel.
        QCOMPARE(renderer.viewBox(), area);
        QCOMPARE(renderer.defaultSize(), area.size());
        for (const QString& key : ShownKeys(*w.dlg))
            QVERIFY2(svg.contains(">" + key.toUtf8() + "<"), qPrintable(key));
    }
}

// Off at first; the window menu's item is checked as the choice stands, and
// the choice is there again in the next window. Off again, the whole frame.
void TestPictureActions::drawingOnlyIsRemembered()
{
    {
        // Each block destroys its window before the next is built. The choice can therefore reach
        // the next window only by being stored, not through a live object.
        MainWindow w;
        QVERIFY(w.dlg->GetSystemMenu()->FindItem(Res::IDM_PICTURE_ONLY)->IsCheckable());
        QVERIFY(!w.dlg->GetSystemMenu()->IsChecked(Res::IDM_PICTURE_ONLY));
        QCOMPARE(Copied(w), w.Interior().convertToFormat(QImage::Format_RGB32));
        w.dlg->SendSysCommand(Res::IDM_PICTURE_ONLY);
        QVERIFY(w.dlg->GetSystemMenu()->IsChecked(Res::IDM_PICTURE_ONLY));
    }
    {
        MainWindow w;
        QVERIFY(w.dlg->GetSystemMenu()->IsChecked(Res::IDM_PICTURE_ONLY));
        // The sizes are enough to show that the crop is on from the start, before any command in
        // this window.
        QVERIFY(Copied(w).size() != w.Interior().size());
        w.dlg->SendSysCommand(Res::IDM_PICTURE_ONLY);
        QVERIFY(!w.dlg->GetSystemMenu()->IsChecked(Res::IDM_PICTURE_ONLY));
        QCOMPARE(Copied(w), w.Interior().convertToFormat(QImage::Format_RGB32));
    }
    MainWindow w;
    // The third window shows that switching off is remembered too, not just switching on.
    QVERIFY(!w.dlg->GetSystemMenu()->IsChecked(Res::IDM_PICTURE_ONLY));
    QCOMPARE(Copied(w), w.Interior().convertToFormat(QImage::Format_RGB32));
}

void TestPictureActions::saveStepsLeavesWindowAsItWas_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("stepsFirst"); // -1: idle, the operation only selected
    QTest::newRow("union selected") << int(Operation::Union) << -1;
    QTest::newRow("insert selected") << int(Operation::Insert) << -1;
    QTest::newRow("delete-min three steps in") << int(Operation::DeleteMin) << 3;
}

void TestPictureActions::saveStepsLeavesWindowAsItWas()
{
    QFETCH(int, operation);
    QFETCH(int, stepsFirst);
    MainWindow w;
    w.SelectOperation(operation);
    if (stepsFirst >= 0) {
        w.Click(Res::IDC_START);
        for (int i = 0; i < stepsFirst; ++i)
            w.Click(Res::IDC_STEP);
    }
    QTemporaryDir dir;
    w.dlg->Pictures().chooseFolder = [&] { return dir.path(); };
    QStringList reports;
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };

    const HeapSnapshot before = HeapSnapshot::Capture(w.Heap());
    const QImage shownBefore = w.Interior();
    // The random state is compared as well as the heap and the picture: an export that drew random
    // numbers would change later random choices while nothing in the window showed it.
    const unsigned randomBefore = CVisualVorant::RandState();
    w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QVERIFY(HeapSnapshot::Capture(w.Heap()) == before);
    QCOMPARE(w.Interior(), shownBefore);
    QCOMPARE(CVisualVorant::RandState(), randomBefore);

    // The pictures are those the window then shows, from the first on.
    std::vector<QImage> shown;
    // Brings the window to the first picture by either road: an operation only selected is
    // started, one already under way is rewound.
    if (stepsFirst < 0) {
        w.Click(Res::IDC_START);
    } else {
        w.dlg->SendSysCommand(Res::IDM_TO_START);
    }
    shown.push_back(w.Interior());
    // The Step button going disabled marks the end of the operation, so the number of pictures
    // comes from the window and not from a constant here.
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        w.Click(Res::IDC_STEP);
        shown.push_back(w.Interior());
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The number is padded with zeros to two digits: 3 gives step-03.png and 12 gives
        // step-12.png.
        const QImage saved(dir.filePath(QStringLiteral("step-%1.png").arg(int(i), 2, 10, QLatin1Char('0'))));
        QVERIFY2(saved.convertToFormat(QImage::Format_RGB32) == shown[i].convertToFormat(QImage::Format_RGB32),
                 qPrintable(QString::number(i)));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("step-%1.svg").arg(int(i), 2, 10, QLatin1Char('0')))));
    }
    // Counting starts at 0, so with five pictures the last is step-04.png and step-05.png must not
    // exist. This catches an export that runs one step too far.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("step-%1.png").arg(int(shown.size()), 2, 10, QLatin1Char('0')))));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("index.html"))));
}

// A folder that is not empty: an earlier export there is replaced only when
// the user agrees, and only its own files; their page is never replaced.
void TestPictureActions::saveStepsAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("ourPage");  // the folder holds an earlier export (else their page)
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("earlier export, yes") << true << true << true << true;
    QTest::newRow("earlier export, no") << true << false << true << false;
    // The answer would be yes here, yet it must not count: the question is never put.
    QTest::newRow("their page: reported, not asked") << false << true << false << false;
}

void TestPictureActions::saveStepsAsksBeforeReplacing()
{
    QFETCH(bool, ourPage);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);

    QTemporaryDir dir;
    MainWindow w;
    w.SelectOperation(int(Operation::DeleteMin));
    QStringList questions;
    QStringList reports;
    w.dlg->Pictures().chooseFolder = [&] { return dir.path(); };
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };
    w.dlg->Pictures().confirm = [&](const QString& q) { questions << q; return answer; };
    // The earlier export is made by the same command, so its page is one the program recognises as
    // its own.
    if (ourPage) {
        w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
        QCOMPARE(questions.size(), 0); // an empty folder needs no question
    } else {
        QFile page(dir.filePath(QStringLiteral("index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("their page");
    }
    // Written only after the first export, which needed an empty folder to go through without a
    // question. From here on it stands for a file of the user's.
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    // A different operation now: its page differs from the earlier one.
    w.SelectOperation(int(Operation::FindMin));
    QFile index(dir.filePath(QStringLiteral("index.html")));
    QVERIFY(index.open(QIODevice::ReadOnly));
    const QByteArray before = index.readAll();
    index.close();

    w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
    QCOMPARE(questions.size(), asked ? 1 : 0);
    if (asked)
        QVERIFY2(questions.front().contains(QDir::toNativeSeparators(dir.path())), qPrintable(questions.front()));
    // Refusing the question is not an error: the "no" row expects no report, just as the "yes" row
    // does.
    QCOMPARE(reports.size(), ourPage ? 0 : 1);
    if (!ourPage)
        QVERIFY2(reports.front().contains(QStringLiteral("index.html")), qPrintable(reports.front()));
    QVERIFY(index.open(QIODevice::ReadOnly));
    QCOMPARE(index.readAll() != before, replaced);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("notes"));
    // Names that begin with a dot are hidden on Unix, so they are listed only with QDir::Hidden.
    // No working file of an export may remain, whether it replaced the page or not.
    QVERIFY(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".vorant-")).isEmpty());
}

// What is in the folder decides: files no export wrote are never replaced
// and are reported, naming the file, without a question; the question comes
// only with an earlier export and names what it replaces; a folder that
// another export is writing is left alone. Every text speaks of the folder
// and the window, never of command-line options, and never calls the folder
// a file.
void TestPictureActions::saveStepsSpeaksOfFolders_data()
{
    // "earlier" and "busy" name situations prepared by the test; any other value is the name of a
    // file created with the text USER.
    QTest::addColumn<QString>("setup");       // what the folder holds
    QTest::addColumn<QString>("question");    // a part of it; "" : none asked
    QTest::addColumn<QString>("reported");    // a part of the report; "" : none
    QTest::addColumn<bool>("written");        // a new page is there afterwards

    QTest::newRow("their step-00.png") << "step-00.png" << "" << "step-00.png" << false;
    QTest::newRow("their step-01-page.png") << "step-01-page.png" << "" << "step-01-page.png" << false;
    QTest::newRow("their page") << "index.html" << "" << "index.html" << false;
    QTest::newRow("only their notes: nothing to ask") << "notes.txt" << "" << "" << true;
    QTest::newRow("an earlier export") << "earlier" << "step-00-page.png" << "" << true;
    QTest::newRow("an earlier export: its table named apart") << "earlier" << "таблица costs.csv и рисунки step-00"
                                                              << "" << true;
    QTest::newRow("another export writing") << "busy" << "" << "" << false;
}

void TestPictureActions::saveStepsSpeaksOfFolders()
{
    QFETCH(QString, setup);
    QFETCH(QString, question);
    QFETCH(QString, reported);
    QFETCH(bool, written);

    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    MainWindow w;
    w.SelectOperation(int(Operation::DeleteMin));
    QStringList questions;
    QStringList reports;
    w.dlg->Pictures().chooseFolder = [&] { return dir.path(); };
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };
    w.dlg->Pictures().confirm = [&](const QString& q) { questions << q; return true; };
    // Declared outside the branch so that in the busy row the other writer lives until the test
    // ends and still holds the folder while the window tries to save.
    std::optional<ExportWriter> other;
    if (setup == QLatin1String("earlier")) {
        w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("index.html"))));
        w.SelectOperation(int(Operation::FindMin));
    } else if (setup == QLatin1String("busy")) {
        other.emplace(dir.path(), false);
        QCOMPARE(other->Begin({QStringLiteral("index.html")}).exitCode, 0);
    } else {
        QFile file(dir.filePath(setup));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("USER");
    }
    QFile page(dir.filePath(QStringLiteral("index.html")));
    // A page that isn't there counts as empty, so the comparison after the save works for the
    // folders that start without one.
    const QByteArray pageBefore = page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    page.close();

    w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
    QCOMPARE(questions.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty())
        QVERIFY2(questions.front().contains(question) && questions.front().contains(u"index.html") &&
                     questions.front().contains(folder),
                 qPrintable(questions.front()));
    // The busy row has no file name to look for, so its column is empty as if nothing were
    // reported; its one report has to be expected here.
    if (setup == QLatin1String("busy"))
        QCOMPARE(reports.size(), 1);
    else
        QCOMPARE(reports.size(), reported.isEmpty() ? 0 : 1);
    if (!reported.isEmpty())
        QVERIFY2(reports.front().contains(reported) && reports.front().contains(folder),
                 qPrintable(reports.front()));
    for (const QString& text : questions + reports) {
        QVERIFY2(!text.contains(QLatin1String("--")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("файл ") + folder), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("file ") + folder), qPrintable(text));
    }
    const QByteArray pageAfter = page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    // Both halves are needed. The generator's mark tells an exported page from the user's, and the
    // difference tells a new page from the earlier export, which bears the mark too.
    QCOMPARE(pageAfter.contains(kGeneratorMark) && pageAfter != pageBefore, written);
    if (setup.startsWith(QLatin1String("step-")) || setup == QLatin1String("notes.txt")) {
        QFile theirs(dir.filePath(setup));
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), QByteArray("USER"));
    }
}

// "Сохранить как веб-страницу…": the steps of the operation under way, from
// its first picture, with the player page, which the strip names; saving
// there again asks first and names the player; "Сохранить все шаги…" over it
// takes the earlier player away.
void TestPictureActions::saveWebPageWritesThePlayer()
{
    QTemporaryDir dir;
    MainWindow w;
    // The cast gives access to the label's Text(), which is compared below with whole sentences
    // and a full path.
    auto* strip = static_cast<ElidedLabel*>(w.dlg->GetDlgItem(Res::IDC_SENTENCE));
    w.SelectOperation(int(Operation::DeleteMin));
    w.Click(Res::IDC_START);
    w.Click(Res::IDC_STEP);
    QStringList questions;
    QStringList reports;
    w.dlg->Pictures().chooseFolder = [&] { return dir.path(); };
    w.dlg->Pictures().report = [&](const QString& m) { reports << m; };
    w.dlg->Pictures().confirm = [&](const QString& q) { questions << q; return true; };
    const QString player = dir.filePath(PlayerPage::kFileName);

    w.dlg->SendSysCommand(Res::IDM_SAVE_WEB);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QCOMPARE(strip->Text(), QStringLiteral("Сохранено: %1").arg(QDir::toNativeSeparators(player)));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("step-00.svg"))));
    QFile file(player);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const QString open = QStringLiteral("<script type=\"application/json\" id=\"steps\">");
    // The JSON runs from the end of this opening tag to the first closing script tag after it;
    // both ends are found in the page's text, without an HTML parser.
    const qsizetype start = page.indexOf(open) + open.size();
    const QJsonArray steps = QJsonDocument::fromJson(page.mid(start, page.indexOf(u"</script>", start) - start).toUtf8())
                                 .object()[QStringLiteral("steps")].toArray();
    QStringList shown;
    // The export was made one step in, but its page begins at the first picture, so the window is
    // rewound before the sentences are gathered. This also puts a sentence back in the strip in
    // place of the saved path.
    w.dlg->SendSysCommand(Res::IDM_TO_START);
    shown << strip->Text();
    while (w.Button(Res::IDC_STEP)->isEnabled()) {
        w.Click(Res::IDC_STEP);
        shown << strip->Text();
    }
    QCOMPARE(steps.size(), shown.size());
    for (qsizetype i = 0; i < steps.size(); ++i)
        QCOMPARE(steps[i][QStringLiteral("sentence")].toString(), shown[i]);

    w.dlg->SendSysCommand(Res::IDM_SAVE_WEB);
    QCOMPARE(questions.size(), 1);
    // The question must list the player by its file name and not count it among the step pictures.
    QVERIFY2(questions.front().contains(u"player.html") && !questions.front().contains(u"рисунки player"),
             qPrintable(questions.front()));
    QVERIFY(QFile::exists(player));
    w.dlg->SendSysCommand(Res::IDM_SAVE_STEPS);
    // The count runs on from the web page's question: saving the steps over that export asks once
    // more, which makes two.
    QCOMPARE(questions.size(), 2);
    QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
    QVERIFY(!QFile::exists(player));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("index.html"))));
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in
// this .cpp and not in a header.
QTEST_MAIN(TestPictureActions)
#include "tst_pictureactions.moc"
