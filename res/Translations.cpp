#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTranslator>

namespace {

const QString kRussian = QStringLiteral("ru");
const QString kEnglish = QStringLiteral("en");

// The catalogue currently installed; owned by the application object, so it
// goes with it.
QPointer<QTranslator> g_catalogue;
// Qt's own catalogue for the same language (file dialogs, message-box buttons).
QPointer<QTranslator> g_qtCatalogue;
QString g_installed = kRussian;

// The language part of a locale name: "en-US", "en_GB", "en" give "en".
QString LanguageOf(const QString& localeName)
{
    const qsizetype end = localeName.indexOf(QRegularExpression(QStringLiteral("[-_.@]")));
    return localeName.left(end).toLower();
}

bool IsAvailable(const QString& lang)
{
    return AvailableLanguages().contains(lang);
}

} // namespace

QStringList AvailableLanguages()
{
    return {kRussian, kEnglish};
}

QString ChooseLanguage(const QString& requested, const QStringList& uiLanguages)
{
    const QString asked = LanguageOf(requested);
    if (IsAvailable(asked))
        return asked;
    for (const QString& entry : uiLanguages) {
        const QString lang = LanguageOf(entry);
        if (IsAvailable(lang))
            return lang;
    }
    return kRussian;
}

QString ChooseLanguage(const QString& requested)
{
    const QLocale system = QLocale::system();
    // Qt still lists LANGUAGE's entries in the C locale; gettext ignores them
    // there, and so does the program.
    if (system.language() == QLocale::C)
        return ChooseLanguage(requested, {QStringLiteral("C")});
    return ChooseLanguage(requested, system.uiLanguages());
}

bool InstallTranslations(const QString& lang)
{
    for (QPointer<QTranslator>* installed : {&g_catalogue, &g_qtCatalogue}) {
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete *installed;
        }
    }
    g_installed = kRussian;
    if (!IsAvailable(lang) || !QCoreApplication::instance())
        return false;

    // Qt's texts first, so that ours, installed after them, are looked up
    // first. Without Qt's catalogue (not installed) its texts stay English.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(QStringLiteral("qtbase_%1").arg(lang),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(qt))
        g_qtCatalogue = qt;
    else
        delete qt;

    auto* catalogue = new QTranslator(QCoreApplication::instance());
    if (!catalogue->load(QStringLiteral(":/i18n/vorant_%1.qm").arg(lang)) ||
        !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    g_catalogue = catalogue;
    g_installed = lang;
    return true;
}

QString InstalledLanguage()
{
    return g_installed;
}

QString SetUpLanguage(const QString& requested)
{
    const QString lang = ChooseLanguage(requested);
    InstallTranslations(lang);
    return InstalledLanguage();
}
