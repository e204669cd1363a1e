// The interface languages: which one the system asks for, that Russian shows
// exactly the source texts (with correct plurals), and that English leaves no
// Russian text on any window.

#include "framework/DialogBuilder.h"
#include "res/Translations.h"
#include "support/WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <QXmlStreamReader>
#include <QRegularExpression>

namespace {

// Room a push button's or a combo box's frame leaves for text, per side.
constexpr int kButtonMargin = 3;

// Why `control` clips its text, or empty when the text fits.
QString Clipping(QWidget* control)
{
    // Measured in the control's own font, so the widths compared below are in the pixels its text
    // is drawn with. The casts are tried in turn and the first type that matches decides which
    // measure applies.
    const QFontMetrics fm = control->fontMetrics();
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QString text = button->text();
        // A single & only marks the shortcut letter and takes up no width on the button, so it
        // must not be counted.
        text.remove(QLatin1Char('&'));
        // A text 60 pixels wide needs 60 + 2 * 3 = 66: a button of 66 passes, one of 65 is
        // reported.
        if (fm.horizontalAdvance(text) + 2 * kButtonMargin > button->width())
            return QStringLiteral("button \"%1\"").arg(text);
    } else if (auto* box = qobject_cast<DialogGroupBox*>(control)) {
        const QRect title = box->TitleRect();
        // QRect::right() is the last pixel inside the rectangle, so in a box 100 wide a title may
        // end at 99 and is cut off from 100 on.
        if (title.left() < 0 || title.right() >= box->width())
            return QStringLiteral("group box \"%1\"").arg(box->title());
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        // A label is judged by height: its text is laid out at the label's present width, and
        // wrapping into more lines than the label has room for makes the needed height exceed the
        // real one. An empty label has nothing to clip.
        if (!label->text().isEmpty() && label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("label \"%1\"").arg(label->text());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int arrow = combo->height(); // the drop-down button is about square
        // Each item is measured, not just the current one, because a longer item would be cut off
        // once it is selected. A combo 100 wide and 20 high leaves 100 - 20 - 6 = 74 pixels for
        // text.
        for (int i = 0; i < combo->count(); ++i) {
            if (fm.horizontalAdvance(combo->itemText(i)) + arrow + 2 * kButtonMargin >
                combo->width())
                return QStringLiteral("combo item \"%1\"").arg(combo->itemText(i));
        }
    }
    // Empty also for a control of a type not handled above, so such a control never counts as
    // clipped.
    return {};
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row
// added there. The installed catalogue is shared by the whole process, so a test that depends on a
// language installs it itself before translating or building a window.
class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void chooseLanguage_data();
    void chooseLanguage();
    void systemCLocaleGivesRussian();
    void installRejectsUnknownLanguage();
    void russianPluralForms_data();
    void russianPluralForms();
    void countsInBothCatalogues_data();
    void countsInBothCatalogues();
    void englishPluralOfEveryCount_data();
    void englishPluralOfEveryCount();
    void mainWindowTitle_data();
    void mainWindowTitle();
    void russianCatalogueChangesNoText_data();
    void russianCatalogueChangesNoText();
    void englishLeavesNoCyrillic_data();
    void englishLeavesNoCyrillic();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
};

// Qt Test calls this after every test function and after every data row, also when a check failed,
// so an English or absent catalogue does not carry over into the next test.
void TestTranslations::cleanup()
{
    InstallTranslations(QStringLiteral("ru"));
}

// The rows fix the order of decision: a request that is recognised wins, then the first entry of
// the system's list that has a catalogue, then Russian.
void TestTranslations::chooseLanguage_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");

    // A null string stands for "nothing requested" and leaves the decision to the list.
    const QString none;
    QTest::newRow("en-US") << none << QStringList{"en-US"} << "en";
    QTest::newRow("en_GB") << none << QStringList{"en_GB"} << "en";
    QTest::newRow("plain en") << none << QStringList{"en"} << "en";
    QTest::newRow("de-DE") << none << QStringList{"de-DE"} << "ru";
    QTest::newRow("C") << none << QStringList{"C"} << "ru";
    QTest::newRow("POSIX") << none << QStringList{"POSIX"} << "ru";
    QTest::newRow("ru-RU") << none << QStringList{"ru-RU"} << "ru";
    QTest::newRow("no languages") << none << QStringList{} << "ru";
    // de-DE has no catalogue and is passed over; en-US then wins by position, although the later
    // "ru" is an exact name.
    QTest::newRow("first available wins") << none << QStringList{"de-DE", "en-US", "ru"} << "en";
    QTest::newRow("russian before english") << none << QStringList{"ru-RU", "en-US"} << "ru";
    QTest::newRow("request en over system") << "en" << QStringList{"ru-RU"} << "en";
    QTest::newRow("request ru over system") << "ru" << QStringList{"en-US"} << "ru";
    // With an empty list the answer would be ru, so the en expected here and in the next row can
    // only come from the request: territory, encoding and letter case do not matter.
    QTest::newRow("request as locale name") << "en_GB.UTF-8" << QStringList{} << "en";
    QTest::newRow("request in capitals") << "EN" << QStringList{} << "en";
    // The unknown request is dropped rather than turned into the Russian default, so the list
    // still gets its say.
    QTest::newRow("unknown request falls back") << "de" << QStringList{"en-US"} << "en";
}

void TestTranslations::chooseLanguage()
{
    QFETCH(QString, requested);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(ChooseLanguage(requested, uiLanguages), expected);
}

void TestTranslations::systemCLocaleGivesRussian()
{
    // main() starts the process in the C locale, LANGUAGE=en.
    QCOMPARE(ChooseLanguage(), QStringLiteral("ru"));
    // An explicit request holds even where the system's own languages lead to Russian.
    QCOMPARE(ChooseLanguage(QStringLiteral("en")), QStringLiteral("en"));
    // SetUpLanguage both reports its choice and installs it. The English call comes last, so the
    // check of InstalledLanguage() below tells a real switch from Russian left in place.
    QCOMPARE(SetUpLanguage(QString()), QStringLiteral("ru"));
    QCOMPARE(SetUpLanguage(QStringLiteral("en")), QStringLiteral("en"));
    QCOMPARE(InstalledLanguage(), QStringLiteral("en"));
}

void TestTranslations::installRejectsUnknownLanguage()
{
    // English goes in first so that the refused install has something to displace. With Russian
    // already there, the checks below would pass even if the call did nothing.
    QVERIFY(InstallTranslations(QStringLiteral("en")));
    QVERIFY(!InstallTranslations(QStringLiteral("de")));
    QCOMPARE(InstalledLanguage(), QStringLiteral("ru"));
    // The English catalogue is gone: the source text shows.
    QCOMPARE(QCoreApplication::translate("Templates", "Выход"), QStringLiteral("Выход"));
}

// The form depends on the last two digits: 21 and 22 follow 1 and 2, while 11 and 12 take the same
// form as 5.
void TestTranslations::russianPluralForms_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << 1 << "1 дерево";
    QTest::newRow("2") << 2 << "2 дерева";
    QTest::newRow("4") << 4 << "4 дерева";
    QTest::newRow("5") << 5 << "5 деревьев";
    QTest::newRow("11") << 11 << "11 деревьев";
    QTest::newRow("12") << 12 << "12 деревьев";
    QTest::newRow("21") << 21 << "21 дерево";
    QTest::newRow("22") << 22 << "22 дерева";
}

void TestTranslations::russianPluralForms()
{
    QFETCH(int, n);
    QFETCH(QString, expected);
    QVERIFY(InstallTranslations(QStringLiteral("ru")));
    // The source text is itself the form for many. Without a catalogue Qt would merely put the
    // number in and give "1 деревьев", so the rows for 1, 2, 4, 21 and 22 prove that the catalogue
    // is used.
    QCOMPARE(QCoreApplication::translate("HeapDescription", "%n деревьев", nullptr, n), expected);
}

// Every numerus entry of the heap's description, in both catalogues, for
// counts of each Russian form (1 and 21 one; 2, 4 and 22 few; the rest many);
// English has one form for 1 and another for every other count. The step
// sentences' entries are checked with their sentences (tst_narrator).
void TestTranslations::countsInBothCatalogues_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // One source text with its forms, %n still in place. The row loop picks a form by index and
    // puts the number in.
    struct Entry {
        const char* source;
        QStringList russian; // one, few, many
        QStringList english; // one, other
    };
    // After "из" the few and many forms are spelled alike, so those entries repeat a string to
    // keep three indexes. The %1 and %2 stay in the expected texts because translate() fills in
    // only %n.
    const Entry entries[] = {
        {"%n деревьев", {"%n дерево", "%n дерева", "%n деревьев"}, {"%n tree", "%n trees"}},
        {"Куча из %n узлов: %1",
         {"Куча из %n узла: %1", "Куча из %n узлов: %1", "Куча из %n узлов: %1"},
         {"A heap of %n node: %1", "A heap of %n nodes: %1"}},
        {"%1; вторая куча из %n узлов: %2",
         {"%1; вторая куча из %n узла: %2", "%1; вторая куча из %n узлов: %2", "%1; вторая куча из %n узлов: %2"},
         {"%1; a second heap of %n node: %2", "%1; a second heap of %n nodes: %2"}},
    };
    // Each pair is a count and its index into the Russian forms. 101 ends in 01 and takes form 0,
    // while 111 ends in 11 and takes form 2.
    const std::pair<int, int> counts[] = {{1, 0},  {2, 1},  {4, 1},  {5, 2},  {11, 2},  {12, 2},
                                          {14, 2}, {21, 0}, {22, 1}, {25, 2}, {101, 0}, {111, 2}};
    for (const Entry& entry : entries) {
        for (const auto& [n, form] : counts) {
            const QString number = QString::number(n);
            // The source is passed as an argument for %s and not as the format, since its own %n
            // would be read as a printf conversion. The form is copied because replace() changes
            // the string in place and the table is const. For 22 and the first entry, form 1 gives
            // "22 дерева".
            QTest::addRow("ru %d: %s", n, entry.source)
                << "ru" << QString::fromUtf8(entry.source) << n
                << QString(entry.russian[form]).replace(QLatin1String("%n"), number);
            // English looks only at whether the count is 1, so 21 expects "21 trees" where Russian
            // takes its singular.
            QTest::addRow("en %d: %s", n, entry.source)
                << "en" << QString::fromUtf8(entry.source) << n
                << QString(entry.english[n == 1 ? 0 : 1]).replace(QLatin1String("%n"), number);
        }
    }
}

void TestTranslations::countsInBothCatalogues()
{
    QFETCH(QString, lang);
    QFETCH(QString, source);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QVERIFY(InstallTranslations(lang));
    QCOMPARE(QCoreApplication::translate("HeapDescription", source.toUtf8().constData(), nullptr, n), expected);
}

// Every text with %n in the English catalogue: the singular for 1, the
// plural for any other count, and the plural is the singular's noun with
// "s" ("%n tree", "%n trees").
void TestTranslations::englishPluralOfEveryCount_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    // The rows come from the translation source file itself, so a numerus entry added there is
    // tested without a change here.
    QFile file(QString::fromUtf8(VORANT_EN_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    // What the reader has gathered so far. The context stays valid for all messages until the next
    // name element; the numerus flag and the forms start afresh with each message.
    QString context, source;
    bool numerus = false;
    QStringList forms;
    int entries = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // readElementText() stops at the element's own end tag, so the next readNext() carries on
        // behind it and a row can be added once the message closes. IncludeChildElements accepts
        // markup nested in a text, which would otherwise be a reading error.
        if (xml.isStartElement() && xml.name() == QLatin1String("name"))
            context = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && xml.name() == QLatin1String("message"))
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes"), forms.clear();
        else if (xml.isStartElement() && xml.name() == QLatin1String("source"))
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
            forms << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == QLatin1String("message") && numerus) {
            // Checked before the indexing below, which needs both forms to be there.
            QCOMPARE(forms.size(), 2);
            QTest::addRow("%s", qPrintable(source)) << context << source << forms[0] << forms[1];
            ++entries;
        }
    }
    // atEnd() is also true after a parse error, so a damaged file would otherwise just end the
    // loop early and leave entries untested.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Without this, a file in which no numerus message was recognised would leave the test with no
    // rows and nothing to fail on.
    QVERIFY(entries > 0);
}

void TestTranslations::englishPluralOfEveryCount()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, one);
    QFETCH(QString, other);
    // Takes the word right after the count: in "A heap of %n node: %1" the text behind "%n " is
    // "node: %1", and the cut at the first separator leaves "node". A text without "%n " gives an
    // empty string, which the next check rejects.
    const auto nounAfterCount = [](const QString& text) {
        const qsizetype at = text.indexOf(QLatin1String("%n "));
        return at < 0 ? QString() : text.mid(at + 3).section(QRegularExpression(QStringLiteral("[ ,.:;]")), 0, 0);
    };
    QVERIFY2(!nounAfterCount(one).isEmpty(), qPrintable(one));
    QCOMPARE(nounAfterCount(other), nounAfterCount(one) + QLatin1Char('s'));
    QVERIFY(InstallTranslations(QStringLiteral("en")));
    const QByteArray context8 = context.toUtf8(), source8 = source.toUtf8();
    // 0 must take the plural, and 11 and 21 would show a rule that looks at the last digit.
    for (int n : {0, 1, 2, 5, 11, 21}) {
        const QString form = n == 1 ? one : other;
        QCOMPARE(QCoreApplication::translate(context8.constData(), source8.constData(), nullptr, n),
                 QString(form).replace(QLatin1String("%n"), QString::number(n)));
    }
}

void TestTranslations::mainWindowTitle_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("title");
    QTest::newRow("ru") << "ru"
                        << "Визуализатор операций с биномиальными кучами";
    QTest::newRow("en") << "en"
                        << "Binomial Heap Visualiser";
}

void TestTranslations::mainWindowTitle()
{
    QFETCH(QString, lang);
    QFETCH(QString, title);
    // The language has to be in force before the dialog is built, because the title is read
    // straight after Create().
    QVERIFY(InstallTranslations(lang));
    CVorantDlg dlg;
    dlg.Create();
    QCOMPARE(dlg.windowTitle(), title);
}

void TestTranslations::russianCatalogueChangesNoText_data()
{
    QTest::addColumn<QString>("window");
    // One row per window, named after it, so a failure tells which window differs.
    for (const QString& name : WindowTexts::WindowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void TestTranslations::russianCatalogueChangesNoText()
{
    QFETCH(QString, window);
    InstallTranslations(QString()); // none: the texts as the sources spell them
    // Builds a window just to make sure there is one, since the lines below dereference the result
    // directly.
    QVERIFY2(WindowTexts::MakeWindow(window), "no window is known for this template");
    // The temporary window lives until the end of this statement, long enough for its texts to be
    // copied into the list. The comparison below builds a second one, so that its texts are made
    // with the Russian catalogue installed.
    const QStringList source = WindowTexts::VisibleTexts(*WindowTexts::MakeWindow(window));
    QVERIFY(InstallTranslations(QStringLiteral("ru")));
    QCOMPARE(WindowTexts::VisibleTexts(*WindowTexts::MakeWindow(window)), source);
}

void TestTranslations::englishLeavesNoCyrillic_data()
{
    // Columns and rows go into the table of the test being prepared, so calling the other data
    // function gives this test the same windows.
    russianCatalogueChangesNoText_data();
}

void TestTranslations::englishLeavesNoCyrillic()
{
    QFETCH(QString, window);
    QVERIFY(InstallTranslations(QStringLiteral("en")));
    const std::unique_ptr<CDialog> dialog = WindowTexts::MakeWindow(window);
    QVERIFY2(dialog, "no window is known for this template");
    const QStringList texts = WindowTexts::VisibleTexts(*dialog);
    // Gathered first and reported together, so one run lists all the untranslated texts of a
    // window.
    QStringList russian;
    for (const QString& text : texts) {
        if (WindowTexts::HasCyrillic(text))
            russian << text;
    }
    QVERIFY2(russian.isEmpty(), qPrintable(russian.join(QLatin1Char('\n'))));
    // Every control is named for a screen reader in English too.
    for (const QString& text : texts) {
        // An entry that stops at ": " has nothing after the colon, which means the control has no
        // name.
        if (text.startsWith(QLatin1String("name ")))
            QVERIFY2(!text.endsWith(QLatin1String(": ")), qPrintable(text));
    }
}

void TestTranslations::textsFitTheirControls_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("window");
    // Russian calibrates the check: the original layout fits.
    for (const char* lang : {"ru", "en"}) {
        // Each window is measured in both languages. A failure in the Russian row points at the
        // measuring or the layout, one in the English row alone at a translation too long for its
        // control.
        for (const QString& name : WindowTexts::WindowNames())
            QTest::addRow("%s %s", lang, qPrintable(name)) << QString::fromLatin1(lang) << name;
    }
}

void TestTranslations::textsFitTheirControls()
{
    QFETCH(QString, lang);
    QFETCH(QString, window);
    QVERIFY(InstallTranslations(lang));
    const std::unique_ptr<CDialog> dialog = WindowTexts::MakeWindow(window);
    QVERIFY2(dialog, "no window is known for this template");
    QStringList clipped;
    // Goes through all the controls before failing, so the message names each clipped text in the
    // window.
    for (QWidget* control : dialog->Controls()) {
        const QString why = Clipping(control);
        if (!why.isEmpty())
            clipped << why;
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

// QTEST_MAIN would create the application object itself and leave no place for the environment to
// be set before it. The result of qExec() becomes the exit code, nonzero when a test failed.
int main(int argc, char** argv)
{
    // The system's language is read once, when the application object starts:
    // run in the C locale, whatever the calling environment, with a LANGUAGE
    // list that the C locale must ignore.
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    qputenv("LANGUAGE", "en");
    qunsetenv("LC_MESSAGES");
    QApplication app(argc, argv);
    TestTranslations test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translations.moc"
