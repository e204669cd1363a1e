/*
 * Turns the argument list into launch options, a text to print before exiting, or a refusal of one
 * line. ParseCommandLine settles the language, sets the toolkit's arguments aside, lets
 * QCommandLineParser read the rest, then checks values and their combinations, returning at the
 * first mistake through Failure. The catalogues and their language are shared by the whole file:
 * Tr and QtTr read them and SettleCommandLineLanguage replaces them, so the language must be
 * settled before a text is built. Parsing does not store its result: Launch returns what SetLaunch
 * was last given.
 */
#include "CommandLine.h"

#include "heap/Keys.h"
#include "res/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QTranslator>

#include <array>

namespace {

// Holds the defaults until SetLaunch is called.
LaunchOptions g_launch;

// The command line's own catalogue and Qt's of the same language (the help's
// headings): there is no application object yet to install them in.
QTranslator g_catalogue;
QTranslator g_qtCatalogue;
// Empty until the language is first settled; afterwards it lets SettleCommandLineLanguage skip a
// reload.
QString g_catalogueLanguage;

// What --lang asks for, read ahead of every message: the last valid value
// given ("" for none), so that "--lang en --lang fr" complains in English.
QString RequestedLanguage(const QStringList& arguments)
{
    QString lang;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString value;
        // The next argument is taken as the value whatever it looks like: in "--lang --lang=en"
        // the value is "--lang=en", which is not a language and is ignored.
        if (argument == QLatin1String("--lang") && i + 1 < arguments.size())
            value = arguments[++i];
        else if (argument.startsWith(QLatin1String("--lang=")))
            value = argument.mid(7);
        if (value == QLatin1String("ru") || value == QLatin1String("en"))
            lang = value;
    }
    return lang;
}

QString Tr(const char* source)
{
    const QString text =
        g_catalogue.isEmpty() ? QString() : g_catalogue.translate("CommandLine", source);
    // A text the catalogue lacks comes out in its source language rather than empty. The sources
    // hold Cyrillic, hence UTF-8.
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

// One of QCommandLineParser's own texts (its source, in English) as Qt's
// catalogue of the settled language has it; the source where it has none
// (English, or qt6-translations-l10n not installed).
QString QtTr(const char* source)
{
    const QString text = g_qtCatalogue.isEmpty()
                             ? QString()
                             : g_qtCatalogue.translate("QCommandLineParser", source);
    return text.isEmpty() ? QString::fromLatin1(source) : text;
}

constexpr std::array kOperationNames{"find-min", "delete-min", "insert", "union", "decrease-key",
                                     "delete"}; // by Operation

// The toolkit's own command-line arguments (QGuiApplication, QApplication and
// the X11 platform), with or without a value of their own.
const QStringList kToolkitWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
    "stylesheet", "title", "name", "visual"};
// These take no value, so the argument after one of them is still read as the program's own.
const QStringList kToolkitFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The bare name of a toolkit argument ("-platform" and "--platform" alike), or
// "" when `argument` is not one.
QString ToolkitName(const QString& argument)
{
    if (!argument.startsWith(u'-'))
        return {};
    // "--platform=xcb" loses its dashes and then all from the "=" on, which leaves "platform".
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.section(u'=', 0, 0);
    // qmljsdebugger stands in neither list: it is recognised and set aside, but the argument after
    // it is not taken for its value.
    if (name == QLatin1String("qmljsdebugger") || kToolkitWithValue.contains(name)
        || kToolkitFlags.contains(name))
        return name;
    return {};
}

// Splits the arguments into ours and the toolkit's.
QStringList OwnArguments(const QStringList& arguments, bool* platformArgument)
{
    // From "vorant -platform offscreen --seed 5" this keeps "vorant --seed 5" and sets the flag.
    // The program's name at index 0 is kept untested. The flag is only ever raised here, so the
    // caller must start it at false.
    QStringList own;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = i == 0 ? QString() : ToolkitName(arguments[i]);
        if (name.isEmpty()) {
            own << arguments[i];
            continue;
        }
        if (name == QLatin1String("platform"))
            *platformArgument = true;
        // A value joined by "=" is part of the same argument, so nothing more is skipped. When the
        // value is missing at the end of the line, the index passes the end and the loop stops.
        if (kToolkitWithValue.contains(name) && !arguments[i].contains(u'='))
            ++i; // its value
    }
    return own;
}

// Our own texts hold no control characters, so passing the whole line through
// Printable spells out exactly what the user typed into it.
CommandLine Failure(const QString& line)
{
    CommandLine result;
    result.status = CommandLine::Status::Error;
    result.text = QStringLiteral("vorant: ") + Printable(line);
    return result;
}

std::optional<unsigned> ParseSeed(const QString& text)
{
    bool ok = false;
    // Read in 64 bits so that 4294967296 is seen as too large; narrowed first, it would become 0
    // and pass.
    const qulonglong value = text.toULongLong(&ok, 10);
    if (!ok || text.startsWith(u'-') || text.startsWith(u'+') || value > 0xFFFFFFFFull)
        return std::nullopt;
    return unsigned(value);
}

std::optional<int> ParseCount(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || value < kMinNodes || value > kMaxNodes)
        return std::nullopt;
    return value;
}

std::optional<Operation> ParseOperation(const QString& text)
{
    // The index is cast straight to Operation, so the names must stay in the order of the
    // enumeration.
    for (int i = 0; i < int(kOperationNames.size()); ++i)
        if (text == QLatin1String(kOperationNames[size_t(i)]))
            return Operation(i);
    return std::nullopt;
}

std::optional<int> ParseKey(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Both bounds are allowed. toInt would accept a leading plus, so it is refused separately.
    if (!ok || text.startsWith(u'+') || value < kMinKey || value > kMaxKey)
        return std::nullopt;
    return value;
}

// What --format takes: the step pictures, the handout as a PDF, the web player.
const QStringList kFormatNames{"png", "svg", "pdf", "html"};

// "PNG, svg,png" gives png and svg: blanks and case are ignored, and a repeated name is kept once,
// at its first place. One unknown item refuses the whole list, and so does an empty one, as in
// "png,".
std::optional<QStringList> ParseFormats(const QString& text)
{
    QStringList formats;
    for (const QString& item : text.split(u',')) {
        const QString format = item.trimmed().toLower();
        if (!kFormatNames.contains(format))
            return std::nullopt;
        if (!formats.contains(format))
            formats << format;
    }
    return formats;
}

// A decimal point, and in Russian a decimal comma as well ("1,5"), which is
// how the Russian message writes the bounds.
std::optional<double> ParseScale(QString text)
{
    if (CommandLineLanguage() == QLatin1String("ru"))
        text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= kMinExportScale && value <= kMaxExportScale))
        return std::nullopt;
    return value;
}

// Why QCommandLineParser::parse() refused `own`, in the interface language:
// the parser's own texts are English only. The arguments are walked as the
// parser reads them (short options run together, one taking a value takes the
// rest of the argument or the next one, "--" ends the options), and the first
// mistake on the line is named.
QString ParserError(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                    const QStringList& own)
{
    // Maps each name, short or long, to whether the option takes a value. An option was given a
    // value name exactly when it takes one.
    QHash<QString, bool> takesValue;
    for (const QCommandLineOption& option : options)
        for (const QString& name : option.names())
            takesValue.insert(name, !option.valueName().isEmpty());
    const auto unknown = [](const QString& name) {
        // One-letter names are shown with one dash, longer ones with two.
        return Tr(QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр %1%2 (см. vorant --help)"))
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    };
    const auto missing = [](const QString& argument) {
        return Tr(QT_TRANSLATE_NOOP("CommandLine", "нет значения после «%1»")).arg(argument);
    };
    const auto unexpected = [](const QString& option, const QString& value) {
        return Tr(QT_TRANSLATE_NOOP("CommandLine", "%1 не принимает значения (получено «%2»)"))
            .arg(option, value);
    };
    for (qsizetype i = 1; i < own.size(); ++i) {
        const QString& argument = own[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument.size() < 2 || !argument.startsWith(u'-'))
            continue; // a positional argument, "-" too
        if (argument.startsWith(QLatin1String("--"))) {
            const QString name = argument.mid(2).section(u'=', 0, 0);
            const auto known = takesValue.constFind(name);
            if (known == takesValue.constEnd())
                return unknown(name);
            const qsizetype assign = argument.indexOf(u'=');
            // The order of the tests does the skipping: the index moves on only for an option that
            // takes a value and has no "=". In "--seed -1" the "-1" is thus passed over as the
            // value and not examined as an option.
            if (*known && assign < 0 && ++i == own.size())
                return missing(argument);
            // "--lecture=yes" is reported as option "--lecture" with the value "yes".
            if (!*known && assign >= 0)
                return unexpected(argument.left(assign), argument.mid(assign + 1));
            continue;
        }
        // In "-hx" the h is known and takes no value, so the walk goes on to x and reports "-x" as
        // unknown.
        for (qsizetype at = 1; at < argument.size(); ++at) {
            const QString name = argument.mid(at, 1);
            const auto known = takesValue.constFind(name);
            if (known == takesValue.constEnd())
                return unknown(name);
            if (*known) {
                // A letter that takes a value uses the rest of the argument; only when it is the
                // last letter does the value come from the next one. Either way no option letters
                // are left here.
                if (at + 1 == argument.size() && ++i == own.size())
                    return missing(argument);
                break;
            }
            // "-h=1" is an unexpected value: the option is "-h" and the text after the "=" is "1".
            if (at + 1 < argument.size() && argument[at + 1] == u'=')
                return unexpected(u'-' + name, argument.mid(at + 2));
        }
    }
    // A refusal the walk does not know: the parser's own words.
    QString text = parser.errorText();
    // The full stop and the capital go, because the text follows the "vorant: " prefix on one
    // line.
    if (text.endsWith(u'.'))
        text.chop(1);
    // The empty text is returned as it is, since front() needs at least one character.
    return text.isEmpty() ? text : text.front().toLower() + text.mid(1);
}

// The parser's help under the program's installed name, whatever the name of
// the running executable (or of an application object) is, with Qt's headings
// in the settled language: the parser asks the application object's
// catalogues for them, which do not exist yet (or speak another language).
QString HelpText(const QCommandLineParser& parser)
{
    QString text = parser.helpText();
    // Replaces the whole first line, which holds the name of the running executable, and keeps
    // everything from the first line break on.
    text = QtTr("Usage: %1").arg(QStringLiteral("vorant ") + QtTr("[options]") + QStringLiteral(" [FILE]"))
           + text.mid(text.indexOf(u'\n'));
    // Qt's texts, not ours: variables keep them out of our catalogue.
    const char* const options = "Options:";
    const char* const positional = "Arguments:";
    for (const char* const source : {options, positional}) {
        // The heading is looked up as the parser itself produced it, through the application's
        // catalogues. The line breaks on both sides keep the search from matching the same word
        // inside a description.
        const QString heading = u'\n' + QCoreApplication::translate("QCommandLineParser", source) + u'\n';
        const qsizetype at = text.indexOf(heading);
        if (at >= 0)
            text.replace(at, heading.size(), u'\n' + QtTr(source) + u'\n');
    }
    return text;
}

} // namespace

QString Printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Characters below 0x20, 0x7f, and 0x80 to 0x9f are control characters and must not reach
        // the terminal as they are; all others are copied unchanged.
        if (code >= 0x20 && code != 0x7f && !(code >= 0x80 && code < 0xa0)) {
            shown += c;
            continue;
        }
        switch (code) {
        case u'\n': shown += u"\\n"; break;
        case u'\r': shown += u"\\r"; break;
        case u'\t': shown += u"\\t"; break;
        // Escape, 0x1b, becomes "\x1b", and 0x07 is padded to "\x07". Two digits are enough,
        // because each code that gets here is below 0xa0.
        default: shown += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

QString VersionText()
{
    return QStringLiteral("vorant " VORANT_VERSION);
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    // The help speaks the interface language: the language is settled before
    // the descriptions are read.
    SettleCommandLineLanguage(RequestedLanguage(arguments));
    QCommandLineParser parser;
    parser.setApplicationDescription(Tr(QT_TRANSLATE_NOOP(
        "CommandLine", "Показывает биномиальную кучу и анимирует её операции по одному видимому шагу.")));
    // Our own -h/--help and --version rather than addHelpOption() and
    // addVersionOption(): those add --help-all and Qt's options to the help.
    const QCommandLineOption help({"h", "help"},
                                  Tr(QT_TRANSLATE_NOOP("CommandLine", "Показать эту справку и выйти.")));
    const QCommandLineOption version("version",
                                     Tr(QT_TRANSLATE_NOOP("CommandLine", "Показать версию и выйти.")));
    const QCommandLineOption seed(
        "seed",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Задать начальное число N случайных чисел (от 0 до 4294967295) "
                                            "вместо часов: одно и то же N даёт одни и те же кучи.")),
        "N");
    const QCommandLineOption keys(
        "keys",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Начать с кучи, построенной вставкой этих ключей (от -99 до 99, "
                                            "через пробел), а не со случайной.")),
        "\"K1 K2 ...\"");
    const QCommandLineOption second(
        "second",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Вторая куча объединения: ключи (от -99 до 99, через пробел); "
                                            "только с --keys, вместе не больше 16 ключей.")),
        "\"K1 K2 ...\"");
    const QCommandLineOption lesson(
        "lesson",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Записать рисунки каждой сцены урока FILE (с --export DIR, "
                                            "вместо --operation).")),
        "FILE");
    const QCommandLineOption count(
        "count",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Число узлов первой случайной кучи, от 1 до 16 (по умолчанию 10).")),
        "N");
    const QCommandLineOption lang(
        "lang",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Язык интерфейса: ru или en (по умолчанию — язык системы).")),
        "LANG");
    const QCommandLineOption lecture(
        "lecture",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Открыть окно в режиме лекции: во весь экран для проектора "
                                            "(F5 или Esc — обычное окно).")));
    const QCommandLineOption exportDir(
        "export",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Записать рисунки каждого шага операции в DIR и выйти, без окна.")),
        "DIR");
    const QCommandLineOption operation(
        "operation",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Операция для экспорта (нужна с --export): find-min, delete-min, "
                                            "insert, union, decrease-key или delete.")),
        "OP");
    const QCommandLineOption node(
        "node",
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Узел, с которым работает decrease-key или delete, по его ключу (от -99 до 99). "
                             "При повторяющихся ключах — первый узел в том порядке, в каком рисунок обходит "
                             "кучу: корни слева направо, каждое дерево в глубину, дети слева направо.")),
        "KEY");
    const QCommandLineOption to(
        "to",
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Новый ключ для decrease-key: от -99 до 99 и меньше ключа узла.")),
        "KEY");
    const QCommandLineOption format(
        "format",
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Что экспортировать, через запятую: png и svg — рисунки шагов, "
                             "pdf — раздаточный материал handout.pdf, html — веб-проигрыватель "
                             "(по умолчанию png).")),
        "LIST");
    const QCommandLineOption scale(
        "scale",
        Tr(QT_TRANSLATE_NOOP("CommandLine",
                             "Масштаб экспортируемых рисунков, от 0,5 до 4 (по умолчанию 1).")),
        "F");
    const QCommandLineOption force(
        "force",
        Tr(QT_TRANSLATE_NOOP("CommandLine", "Разрешить экспорту заменить прежний экспорт в DIR: его рисунки "
                                            "и страницу, больше ничего.")));
    // The same list feeds the parser and ParserError, which keeps the two in agreement on the
    // names and on which of them take a value. A new option has to be added here to be known to
    // either.
    const QList<QCommandLineOption> all{help,      version, seed,      keys, second, count, lang, lecture,
                                        exportDir, lesson,  operation, node, to,     format, scale, force};
    parser.addOptions(all);
    parser.addPositionalArgument(
        "FILE", Tr(QT_TRANSLATE_NOOP("CommandLine", "Файл урока (.vorant), который откроется в окне.")),
        "[FILE]");

    bool platformArgument = false;
    // The parser would refuse the toolkit's arguments as unknown, so they are removed first; of
    // them only the presence of a platform argument is remembered.
    const QStringList own = OwnArguments(arguments, &platformArgument);
    if (!parser.parse(own))
        return Failure(ParserError(parser, all, own));

    CommandLine result;
    result.platformArgument = platformArgument;
    // Help and version come before the checks on values, so "--help --seed abc" still prints the
    // help. An unknown option has already been refused above. With both given, help wins.
    if (parser.isSet(help) || parser.isSet(version)) {
        result.status = CommandLine::Status::Exit;
        result.text = parser.isSet(help) ? HelpText(parser) : VersionText() + u'\n';
        // Prepared now, in the settled language, for a caller that fails to write the text.
        result.writeFailure =
            QStringLiteral("vorant: ")
            + (parser.isSet(help)
                   ? Tr(QT_TRANSLATE_NOOP("CommandLine", "не удалось вывести справку в стандартный вывод"))
                   : Tr(QT_TRANSLATE_NOOP("CommandLine", "не удалось вывести версию в стандартный вывод")));
        return result;
    }
    const QStringList files = parser.positionalArguments();
    // More than one file is refused, and the second is the one named.
    if (files.size() > 1)
        return Failure(
            Tr(QT_TRANSLATE_NOOP("CommandLine", "лишний аргумент «%1» (см. vorant --help)"))
                .arg(files[1]));
    LaunchOptions& options = result.options;
    if (!files.isEmpty()) {
        if (parser.isSet(exportDir))
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "файл урока «%1» не открыть вместе с --export: "
                                                               "для экспорта урока есть --lesson FILE"))
                               .arg(files.constFirst()));
        // --keys is tested first, so with both options given the message names it.
        for (const QCommandLineOption& option : {keys, second})
            if (parser.isSet(option))
                return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "файл урока «%1» не открыть вместе с %2: "
                                                                   "кучи задаёт урок"))
                                   .arg(files.constFirst(), "--" + option.names().constFirst()));
        options.lesson = files.constFirst();
    }

    if (parser.isSet(seed)) {
        // For a repeated option QCommandLineParser::value gives the last one: "--seed 1 --seed 2"
        // uses 2. The same holds for the other values read below.
        options.seed = ParseSeed(parser.value(seed));
        if (!options.seed)
            return Failure(
                Tr(QT_TRANSLATE_NOOP("CommandLine",
                                     "--seed — целое число от 0 до 4294967295 (получено «%1»)"))
                    .arg(parser.value(seed)));
    }
    if (parser.isSet(keys)) {
        options.keys = parser.value(keys);
        // Only the check is made here; the options keep the text, so whoever builds the heap reads
        // the keys from it again.
        const KeysParse parse = ParseKeys(*options.keys, 1, kMaxNodes);
        if (parse.IsError()) {
            // The message comes from the application's catalogue: see CommandLine::keysMistake.
            CommandLine failure = Failure("--keys: " + parse.message);
            failure.keysMistake = true;
            return failure;
        }
    }
    if (parser.isSet(second)) {
        if (!parser.isSet(keys))
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine",
                                                "--second требует --keys: первую кучу объединения")));
        options.second = parser.value(second);
        const KeysParse parse = ParseKeys(*options.second, 1, kMaxNodes);
        if (parse.IsError()) {
            CommandLine failure = Failure("--second: " + parse.message);
            failure.keysMistake = true;
            return failure;
        }
        // Each list may be within the limit on its own and still be too long together: 10 and 7
        // keys make 17, over the 16 the help allows. Reading --keys again cannot fail here, as a
        // mistake in it has already returned above.
        const int together = int(parse.keys.size() + ParseKeys(*options.keys, 1, kMaxNodes).keys.size());
        if (together > kMaxNodes)
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--keys и --second вместе — %1 ключей, "
                                                               "а в объединении не больше %2 узлов"))
                               .arg(together)
                               .arg(kMaxNodes));
    }
    if (parser.isSet(count)) {
        const std::optional<int> value = ParseCount(parser.value(count));
        if (!value)
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine",
                                                "--count — целое число от %1 до %2 (получено «%3»)"))
                               .arg(kMinNodes)
                               .arg(kMaxNodes)
                               .arg(parser.value(count)));
        options.count = *value;
    }
    if (parser.isSet(lang)) {
        options.lang = parser.value(lang);
        // RequestedLanguage ignored a wrong value, so this refusal is in the last valid language
        // on the line, or in the default one.
        if (options.lang != QLatin1String("ru") && options.lang != QLatin1String("en"))
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--lang — ru или en (получено «%1»)"))
                               .arg(options.lang));
    }

    options.lecture = parser.isSet(lecture);
    if (!parser.isSet(exportDir)) {
        // Without --export these options would have no effect, so they are refused instead of
        // being silently dropped. The one named is the first in this list, not the first on the
        // line.
        for (const QCommandLineOption& option : {lesson, operation, node, to, format, scale, force})
            if (parser.isSet(option))
                return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine",
                                                    "%1 действует только вместе с --export DIR"))
                                   .arg("--" + option.names().constFirst()));
        return result;
    }
    // Built apart and copied into the options only at the very end, so a failure on the way never
    // returns a half-filled job.
    ExportJob job;
    job.dir = parser.value(exportDir);
    // "--export=" counts as set but has an empty value, so being set is not enough.
    if (job.dir.isEmpty())
        return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--export требует папку")));
    if (parser.isSet(lesson)) {
        // The lesson brings its own heaps and operations, so an option that would state them a
        // second time is refused.
        for (const QCommandLineOption& option : {operation, second, keys, node, to})
            if (parser.isSet(option))
                return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--lesson нельзя вместе с %1: "
                                                                   "операции и кучи задаёт урок"))
                                   .arg("--" + option.names().constFirst()));
        job.lesson = parser.value(lesson);
        if (job.lesson->isEmpty())
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--lesson требует файл урока")));
    }
    if (!job.lesson && !parser.isSet(operation))
        return Failure(Tr(QT_TRANSLATE_NOOP(
            "CommandLine", "--export требует --operation find-min, delete-min, insert, union, "
                           "decrease-key или delete")));
    // A lesson names its own operations: none to read here.
    const std::optional<Operation> op =
        job.lesson ? std::optional(Operation::FindMin) : ParseOperation(parser.value(operation));
    if (!op)
        return Failure(Tr(QT_TRANSLATE_NOOP(
                              "CommandLine",
                              "--operation — find-min, delete-min, insert, union, decrease-key или delete "
                              "(получено «%1»)"))
                           .arg(parser.value(operation)));
    // For a lesson the checks down to --to do nothing: --second, --node and --to were refused
    // above, and find-min requires none of them.
    job.operation = *op;
    if (parser.isSet(second) && *op != Operation::Union)
        return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--second действует только с --operation union")));
    const bool onNode = *op == Operation::DecreaseKey || *op == Operation::Delete;
    // The pointers let the body tell by address which of the two options it is handling.
    // decrease-key requires both, delete requires --node and refuses --to, and the other
    // operations refuse both.
    for (const QCommandLineOption* option : {&node, &to}) {
        const QString name = "--" + option->names().constFirst();
        if (!parser.isSet(*option)) {
            if (onNode && (option == &node || *op == Operation::DecreaseKey))
                return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--operation %1 требует %2 KEY"))
                                   .arg(parser.value(operation), name));
            continue;
        }
        // The mirror of the test above: --node needs an operation on a node, --to needs
        // decrease-key, and the message names whichever applies.
        if (!onNode || (option == &to && *op != Operation::DecreaseKey))
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "%1 действует только с --operation %2"))
                               .arg(name, option == &to ? QStringLiteral("decrease-key")
                                                        : Tr(QT_TRANSLATE_NOOP("CommandLine",
                                                                               "decrease-key или delete"))));
        const std::optional<int> value = ParseKey(parser.value(*option));
        if (!value)
            return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "%1 — целое число от %2 до %3 (получено «%4»)"))
                               .arg(name)
                               .arg(kMinKey)
                               .arg(kMaxKey)
                               .arg(parser.value(*option)));
        (option == &node ? job.node : job.to) = value;
    }
    // Both are present only for decrease-key. Equal keys are refused as well: with --node 5, --to
    // 4 passes and --to 5 does not. Whether the heap holds a node with that key is not checked
    // here.
    if (job.node && job.to && *job.to >= *job.node)
        return Failure(Tr(QT_TRANSLATE_NOOP("CommandLine", "--to %1 не меньше ключа узла --node %2"))
                           .arg(*job.to)
                           .arg(*job.node));
    // Without the option the job keeps its default formats; the scale below is treated the same
    // way.
    if (parser.isSet(format)) {
        const std::optional<QStringList> formats = ParseFormats(parser.value(format));
        if (!formats)
            return Failure(
                Tr(QT_TRANSLATE_NOOP(
                       "CommandLine",
                       "--format — png, svg, pdf или html через запятую (получено «%1»)"))
                    .arg(parser.value(format)));
        job.formats = *formats;
    }
    if (parser.isSet(scale)) {
        const std::optional<double> value = ParseScale(parser.value(scale));
        // "1,5" in English fails at first but reads as 1.5 once the comma is replaced, so the
        // message can point at the comma. "9,5" is out of range either way and gets the general
        // message. In Russian ParseScale has already replaced the comma, so the second attempt
        // fails just like the first.
        if (!value && parser.value(scale).contains(u',')
            && ParseScale(QString(parser.value(scale)).replace(u',', u'.')))
            // Only in English: the number is right but for its decimal comma.
            return Failure(Tr(QT_TRANSLATE_NOOP(
                                  "CommandLine",
                                  "--scale — число от 0,5 до 4 с десятичной точкой, а не запятой (получено «%1»)"))
                               .arg(parser.value(scale)));
        if (!value)
            return Failure(
                Tr(QT_TRANSLATE_NOOP("CommandLine", "--scale — число от 0,5 до 4 (получено «%1»)"))
                    .arg(parser.value(scale)));
        job.scale = *value;
    }
    job.force = parser.isSet(force);
    // options refers to the member of result, so this assignment completes what is returned.
    options.exportJob = job;
    return result;
}

void SettleCommandLineLanguage(const QString& requested)
{
    const QString lang = ChooseLanguage(requested);
    // Settling the same language twice costs nothing, so callers may repeat it.
    if (lang == g_catalogueLanguage)
        return;
    // Recorded whether or not a catalogue is found, so a missing file is not looked for again.
    // Where no catalogue applies or loads, the load without a name discards the previous
    // language's texts, and Tr and QtTr fall back to their sources.
    g_catalogueLanguage = lang;
    // Russian is the source language: no catalogue.
    if (lang == QLatin1String("ru") ||
        !g_catalogue.load(QStringLiteral(":/i18n/vorant_%1.qm").arg(lang)))
        (void)g_catalogue.load(QString());
    // Qt's texts are English: its catalogue for Russian.
    if (lang == QLatin1String("en") ||
        !g_qtCatalogue.load(QStringLiteral("qtbase_%1").arg(lang),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        (void)g_qtCatalogue.load(QString());
}

QString CommandLineLanguage()
{
    // Empty before the language is settled. ParseScale depends on this to decide whether a decimal
    // comma is allowed.
    return g_catalogueLanguage;
}

QString CommandLineText(const char* source)
{
    // The source must be in the "CommandLine" context of the catalogue; otherwise it is returned
    // untranslated.
    return Tr(source);
}

// Returns positions in `arguments`, not texts. "vorant --platform xcb --export out" gives 0, 3, 4.
// Only the platform and its plugin path are left out, with their values; other toolkit arguments,
// such as -style, are kept.
std::vector<int> ArgumentsForExport(const QStringList& arguments)
{
    std::vector<int> kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString name = i == 0 ? QString() : ToolkitName(arguments[i]);
        if (name == QLatin1String("platform") || name == QLatin1String("platformpluginpath")) {
            // As in OwnArguments, a value after "=" belongs to the same argument, and only a
            // separate one is skipped.
            if (!arguments[i].contains(u'='))
                ++i; // its value
            continue;
        }
        kept.push_back(int(i));
    }
    return kept;
}

const LaunchOptions& Launch()
{
    // A reference to the shared options, not a copy: a later SetLaunch changes what an earlier
    // caller sees through it.
    return g_launch;
}

void SetLaunch(const LaunchOptions& options)
{
    g_launch = options;
}
