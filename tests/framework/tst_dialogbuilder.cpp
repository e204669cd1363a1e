/*
 * Checks what comes out when a dialog is built from its template: tab order, default button,
 * geometry, text that fits, pictures and the routing of clicks. The tests walk Controls() and the
 * template's control list by the same index, so both must keep the same order. Some look up
 * controls of the help and mistake dialogs by fixed position, and those numbers have to follow a
 * change in the template's order. The two helpers measure rendered labels and style rectangles, so
 * their answers depend on the font and style in use.
 */
#include "framework/Dialog.h"
#include "framework/DialogBuilder.h"
#include "framework/DialogTemplate.h"
#include "res/Resources.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QtTest>

namespace {

// Where a label's ink starts on one of its lines: the first column with a dark
// pixel in that line's band; -1 for a blank line.
int InkLeft(QLabel* label, int line)
{
    // grab() renders the label itself, so the dialog need not be shown.
    const QImage image = label->grab().toImage();
    const int pitch = label->fontMetrics().lineSpacing();
    // Columns form the outer loop, so the first dark pixel found is the leftmost in the band,
    // whatever its row.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = line * pitch; y < std::min((line + 1) * pitch, image.height()); ++y) {
            // Counts the darker half of the grey scale, which leaves out the faint edge pixels of
            // smoothed glyphs.
            if (qGray(image.pixel(x, y)) < 128)
                return x;
        }
    }
    return -1;
}

// Returns the texts of controls too small for their content, empty when everything measured fits.
// Labels without text, such as those holding a picture, are passed over.
QStringList LabelsThatDoNotFit(const CDialog& dialog)
{
    QStringList problems;
    for (QWidget* widget : dialog.Controls()) {
        const QFontMetrics fm = widget->fontMetrics();
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            // The style may reserve room for a default button's frame, so the option has to carry
            // the same flags as the real button for the contents rectangle to be right.
            opt.features = QStyleOptionButton::AutoDefaultButton;
            if (button->isDefault())
                opt.features |= QStyleOptionButton::DefaultButton;
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents,
                                                                    &opt, button);
            if (fm.horizontalAdvance(button->text()) > contents.width() ||
                fm.height() > contents.height())
                problems << button->text();
        } else if (auto* box = qobject_cast<DialogGroupBox*>(widget)) {
            // The title with the gap around it stays clear of the box's corners.
            const QRect title = box->TitleRect();
            // QRect's right edge is inclusive. In a box 100 wide the title may end at column 95,
            // which leaves columns 96 to 99 free, the same four as on the left.
            if (title.left() < 4 || title.right() > box->width() - 5 ||
                title.width() < fm.horizontalAdvance(box->title()) ||
                title.height() < fm.height() || title.height() > box->height())
                problems << box->title();
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
            // The height of 10000 is just room to wrap in: the rectangle that comes back has the
            // height the text really needs at the label's width.
            const QRect needed =
                fm.boundingRect(QRect(0, 0, label->width(), 10000),
                                int(label->alignment()) | Qt::TextWordWrap, label->text());
            // Wrapping breaks between words, so one long word can still be wider than the label.
            if (needed.width() > label->width() || needed.height() > label->height())
                problems << label->text().left(30);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            // The edit field leaves out the arrow, so this is the width an item's text really has.
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                                QStyle::SC_ComboBoxEditField, combo);
            // Every item is measured, because each can become the one shown.
            for (int i = 0; i < combo->count(); ++i) {
                if (fm.horizontalAdvance(combo->itemText(i)) > field.width() ||
                    fm.height() > field.height())
                    problems << combo->itemText(i);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // The widest value the edit boxes take, and a full line's height.
            const QRect inner = edit->contentsRect();
            // Reported by object name, since an edit box may hold no text to name it by. Two
            // pixels of height are kept free besides the line.
            if (fm.horizontalAdvance(QStringLiteral("10000")) > inner.width() ||
                fm.height() > inner.height() - 2)
                problems << edit->objectName();
        }
    }
    return problems;
}

} // namespace

// Four tests share addWindows() through their _data slots, so a dialog added there is covered by
// all of them. It is a plain private method and not a slot, or Qt Test would run it as a test.
class TestDialogBuilder : public QObject {
    Q_OBJECT
private slots:
    void tabOrderIsTemplateOrder_data() { addWindows(); }
    void tabOrderIsTemplateOrder();
    void defaultButton_data() { addWindows(); }
    void defaultButton();
    void labelsFitTheirControls_data() { addWindows(); }
    void labelsFitTheirControls();
    void geometryFollowsTheTemplate_data() { addWindows(); }
    void geometryFollowsTheTemplate();
    void staticText_data();
    void staticText();
    void carriageReturnBreaksTheLine();
    void leadingBlanksAreKept();
    void picturesAtTheirOwnSize();
    void staticsDoNotTakeClicks();

private:
    void addWindows();
};

// An id listed here needs a template, because the tests use the result of FindDialogTemplate
// without a null check.
void TestDialogBuilder::addWindows()
{
    QTest::addColumn<int>("id");
    QTest::newRow("main") << Res::IDD_VORANT_DIALOG;
    QTest::newRow("mistake") << Res::IDD_MISTAKE;
    QTest::newRow("delmis") << Res::IDD_DELMIS;
    QTest::newRow("about") << Res::IDD_ABOUTBOX;
    QTest::newRow("help") << Res::IDD_ABOUTHELP;
}

// Tab walks the tab-stop controls in template order and wraps around; nothing
// else takes the focus from the keyboard. The first of them has the focus.
void TestDialogBuilder::tabOrderIsTemplateOrder()
{
    QFETCH(int, id);
    CDialog dialog(id);
    dialog.Create();
    const DialogTemplate* t = FindDialogTemplate(id);

    QList<QWidget*> expected;
    for (size_t i = 0; i < t->controls.size(); ++i) {
        QWidget* widget = dialog.Controls()[i];
        // Controls are direct children of the dialog, so their geometry is in the dialog's own
        // coordinates.
        QCOMPARE(widget->parentWidget(), &dialog);
        if (t->controls[i].style & ControlStyle::TabStop) {
            expected << widget;
            QCOMPARE(widget->focusPolicy(), Qt::StrongFocus);
        } else {
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
        }
    }
    // first() needs a non-empty list, here and at the start of the walk.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(dialog.focusWidget(), expected.first());

    QList<QWidget*> walked;
    QWidget* w = expected.first();
    // The focus chain also holds widgets that Tab skips, so those are filtered out. The size limit
    // stops a chain that never returns to its start: with 5 widgets expected the walk ends at 6
    // and the comparison fails.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            walked << w;
        w = w->nextInFocusChain();
    } while (w != expected.first() && walked.size() <= expected.size());
    QCOMPARE(walked, expected);
}

void TestDialogBuilder::defaultButton()
{
    QFETCH(int, id);
    CDialog dialog(id);
    dialog.Create();
    const DialogTemplate* t = FindDialogTemplate(id);

    for (size_t i = 0; i < t->controls.size(); ++i) {
        if (auto* button = qobject_cast<QPushButton*>(dialog.Controls()[i])) {
            // Auto-default is what lets Return press a push button that has the focus, whichever
            // button is the default.
            QVERIFY(button->autoDefault());
            QCOMPARE(button->isDefault(), t->controls[i].kind == ControlKind::DefPushButton);
        }
    }

    // Moving the role leaves exactly one default button.
    int otherId = 0;
    // Ends with the last plain push button; any one that is not the default would do.
    for (const ControlTemplate& c : t->controls) {
        if (c.kind == ControlKind::PushButton)
            otherId = c.id;
    }
    // A dialog without a plain push button has nowhere to move the role, so its row ends here.
    if (otherId == 0)
        return;
    dialog.SetDefID(otherId);
    QCOMPARE(dialog.GetDefID(), otherId);
    // Checks each button, not just the new default, so an old default that kept its flag is found.
    for (QWidget* widget : dialog.Controls()) {
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->isDefault(), widget == dialog.GetDlgItem(otherId));
    }
}

void TestDialogBuilder::labelsFitTheirControls()
{
    QFETCH(int, id);
    CDialog dialog(id);
    dialog.Create();
    const QStringList problems = LabelsThatDoNotFit(dialog);
    // The message lists every text that does not fit, so one run shows them all.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral(" | "))));
}

void TestDialogBuilder::geometryFollowsTheTemplate()
{
    QFETCH(int, id);
    CDialog dialog(id);
    dialog.Create();
    const DialogTemplate* t = FindDialogTemplate(id);
    // Template units scale with the font, so the expected pixels are computed from the dialog font
    // that the controls are checked against below.
    const DialogUnits units(DialogFont());

    QCOMPARE(dialog.windowTitle(), t->caption);
    const QSize client = units.ToPixels(t->cx, t->cy);
    // Equal size, minimum and maximum mean the window cannot be resized.
    QCOMPARE(dialog.size(), client);
    QCOMPARE(dialog.minimumSize(), client);
    QCOMPARE(dialog.maximumSize(), client);

    for (size_t i = 0; i < t->controls.size(); ++i) {
        const ControlTemplate& c = t->controls[i];
        QWidget* widget = dialog.Controls()[i];
        QCOMPARE(widget->font(), DialogFont());
        const QRect r = units.ToPixels(c.x, c.y, c.cx, c.cy);
        switch (c.kind) {
        // Pictures keep their own size, so the template decides just where their corner goes.
        case ControlKind::Icon:
        case ControlKind::Bitmap:
            QCOMPARE(widget->pos(), r.topLeft());
            break;
        case ControlKind::ComboBox:
            // A combo box's template height includes its drop-down list. The closed widget takes
            // its natural height instead, which must be less than the template's.
            QCOMPARE(widget->geometry(), QRect(r.topLeft(), QSize(r.width(), widget->sizeHint().height())));
            QVERIFY(widget->height() < r.height());
            break;
        default:
            QCOMPARE(widget->geometry(), r);
            break;
        }
        // Several controls can share IDC_STATIC, so looking that id up would not identify one of
        // them.
        if (c.id != IDC_STATIC) {
            QCOMPARE(dialog.GetDlgItem(c.id), widget);
            const CRect rect = dialog.GetDlgItemRect(c.id);
            // Built from width and height because the right and bottom edges of a QRect are
            // inclusive.
            QCOMPARE(QRect(rect.left, rect.top, rect.Width(), rect.Height()), widget->geometry());
        }
    }
}

void TestDialogBuilder::staticText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<QString>("shown");

    QTest::newRow("access key dropped") << "&Save" << unsigned(ControlStyle::None) << "Save";
    QTest::newRow("double ampersand") << "R&&D" << unsigned(ControlStyle::None) << "R&D";
    QTest::newRow("no prefix") << "R&D && more" << unsigned(ControlStyle::NoPrefix)
                               << "R&D && more";
    QTest::newRow("carriage return") << "a\rb" << unsigned(ControlStyle::None) << "a\nb";
    // NoPrefix concerns ampersands alone: line ends are still converted, and CR LF gives one
    // break, not two.
    QTest::newRow("CR LF") << "a\r\nb" << unsigned(ControlStyle::NoPrefix) << "a\nb";
    QTest::newRow("blanks kept") << "  a\r     b " << unsigned(ControlStyle::None)
                                 << "  a\n     b ";
}

void TestDialogBuilder::staticText()
{
    QFETCH(QString, text);
    QFETCH(unsigned, style);
    QFETCH(QString, shown);

    ControlTemplate control;
    control.kind = ControlKind::Text;
    control.style = style;
    control.cx = 200;
    control.cy = 40;
    control.text = text;
    QCOMPARE(DialogBuilder::StaticText(control), shown);

    QWidget parent;
    // Declared after the parent and so destroyed first. The control then leaves its parent's child
    // list, and the parent does not delete it again.
    std::unique_ptr<QWidget> built(DialogBuilder().BuildControl(control, &parent));
    auto* label = qobject_cast<QLabel*>(built.get());
    QVERIFY(label);
    QCOMPARE(label->text(), shown);
    // Plain text keeps runs of blanks and shows markup characters as they are; automatic detection
    // could take the text for rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void TestDialogBuilder::carriageReturnBreaksTheLine()
{
    CDialog help(Res::IDD_ABOUTHELP);
    help.Create();
    auto* textB = qobject_cast<QLabel*>(help.Controls()[7]);
    QVERIFY(textB);
    QVERIFY(!textB->text().contains(QLatin1Char('\r')));
    // Four pieces mean three line breaks came through.
    QCOMPARE(textB->text().split(QLatin1Char('\n')).size(), 4);

    // The numbered items begin new lines: line 2 (index 1) starts with "1.".
    // Its ink is pushed right by the blanks, while the first line's is not.
    const int first = InkLeft(textB, 0);
    const int second = InkLeft(textB, 1);
    // A glyph may start a pixel or two inside its cell, so the first line's ink need not be at
    // column 0.
    QVERIFY(first >= 0 && first <= 2);
    // With the first line's ink at column 1, the second must start at 12 or later.
    QVERIFY2(second > first + 10, qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
}

// Five blanks before "1." and one before text F show as blank space.
void TestDialogBuilder::leadingBlanksAreKept()
{
    CDialog help(Res::IDD_ABOUTHELP);
    help.Create();
    auto* textB = qobject_cast<QLabel*>(help.Controls()[7]);
    auto* textF = qobject_cast<QLabel*>(help.Controls()[14]);
    QVERIFY(textB && textF);
    const int blank = textB->fontMetrics().horizontalAdvance(QLatin1Char(' '));

    // A reference label with the same first glyph in the same font. The glyph's own side gap is in
    // both measurements, so their difference is the blanks alone.
    QLabel unindented(QStringLiteral("1. x"));
    unindented.setFont(textB->font());
    unindented.setTextFormat(Qt::PlainText);
    unindented.adjustSize();
    // With blanks 4 pixels wide and the reference ink at column 1, the indented line starts at 1 +
    // 5 * 4 = 21.
    QCOMPARE(InkLeft(textB, 1), InkLeft(&unindented, 0) + 5 * blank);

    QVERIFY(textF->text().startsWith(QLatin1Char(' ')));
    // The same text less its one leading blank. Font, wrapping, alignment and size are copied
    // below, so the blank is the difference being measured.
    QLabel fWithout(textF->text().mid(1));
    fWithout.setFont(textF->font());
    fWithout.setTextFormat(Qt::PlainText);
    fWithout.setWordWrap(true);
    fWithout.setAlignment(textF->alignment());
    fWithout.resize(textF->size());
    QCOMPARE(InkLeft(textF, 0), InkLeft(&fWithout, 0) + blank);
}

void TestDialogBuilder::picturesAtTheirOwnSize()
{
    CDialog help(Res::IDD_ABOUTHELP);
    help.Create();
    // Position in the help dialog's control list, then the size of the bitmap in pixels.
    const QList<std::pair<int, QSize>> bitmaps{{8, QSize(539, 136)}, {11, QSize(291, 86)}};
    for (const auto& [index, size] : bitmaps) {
        auto* label = qobject_cast<QLabel*>(help.Controls()[index]);
        QVERIFY(label);
        QCOMPARE(label->pixmap().size(), size);
        QCOMPARE(label->size(), size);
        QVERIFY(!label->hasScaledContents());
        // Shown pixel for pixel: the control's picture is the bitmap.
        const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Both sides are converted to RGB32, so a difference in storage format does not count as a
        // difference in the picture.
        QCOMPARE(shown, QImage(BitmapResourcePath(index == 8 ? Res::IDB_DELETEMIN : Res::IDB_UNION))
                            .convertToFormat(QImage::Format_RGB32));
    }

    CDialog mistake(Res::IDD_MISTAKE);
    mistake.Create();
    auto* icon = qobject_cast<QLabel*>(mistake.Controls()[1]);
    QVERIFY(icon);
    QCOMPARE(icon->size(), QSize(32, 32));
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));
}

// Group boxes and static controls lie over or around the controls; hit testing
// passes through them, so every control gets its own clicks.
void TestDialogBuilder::staticsDoNotTakeClicks()
{
    CDialog dialog(Res::IDD_VORANT_DIALOG);
    // childAt() passes over hidden widgets and the click below needs a native window, so Create()
    // alone would not do.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    for (QWidget* widget : dialog.Controls()) {
        QWidget* hit = dialog.childAt(widget->geometry().center());
        // The focus policy tells controls the user works with from statics. What lies at a
        // static's centre may be another control or nothing, so the test is just that it is not
        // the static itself.
        if (widget->focusPolicy() != Qt::NoFocus)
            QCOMPARE(hit, widget);
        else
            QVERIFY(hit != widget);
    }

    auto* random = qobject_cast<QPushButton*>(dialog.GetDlgItem(Res::IDC_RANDOM));
    QSignalSpy clicked(random, &QPushButton::clicked);
    // Goes through the native window, so Qt finds the receiver itself: the click must reach the
    // button once and bring it the focus.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, random->geometry().center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(dialog.focusWidget(), random);
}

// The checks grab, style and show widgets, which needs the QApplication this macro creates.
QTEST_MAIN(TestDialogBuilder)
#include "tst_dialogbuilder.moc"
