#pragma once

#include <QString>
#include <QStringList>

// The languages of the interface. Russian is the source language of every
// translatable text (tr(), QCoreApplication::translate, QT_TRANSLATE_NOOP), so
// Russian shows the texts exactly as the sources spell them; its catalogue
// holds only the plural forms (%n). English is the catalogue vorant_en.
//
// Contexts: "Templates" (dialog captions, control texts, accessible names and
// combo items in res/Resources.cpp, translated when the widgets are built),
// "Strings" (the string table), "WindowMenu", "HeapDescription"; other parts
// add their own.

// The languages there are catalogues for, the default first: "ru", "en".
QStringList AvailableLanguages();

// The language to run in. `requested` ("ru", "en", or a locale name such as
// "en_GB") wins when it names an available language; otherwise (empty, or a
// language there is no catalogue for) the first entry of `uiLanguages` that
// names one decides; with none, Russian. The C locale ("C", "POSIX") names no
// language.
QString ChooseLanguage(const QString& requested, const QStringList& uiLanguages);
// The same with the system's interface languages (QLocale::system()). In the
// C locale (LANG=C, LC_ALL=C.UTF-8) the system asks for no language, whatever
// LANGUAGE lists, as with gettext: Russian.
QString ChooseLanguage(const QString& requested = {});

// Replaces the catalogues installed by an earlier call with those of `lang`
// (an entry of AvailableLanguages()). Needs the application object; widgets built
// afterwards show the new language. False for an unknown language or when
// the catalogue cannot be loaded; the previous one is then removed anyway and
// the texts show in Russian. Qt's own catalogue of `lang` (qtbase_LANG.qm in
// QLibraryInfo::TranslationsPath, Debian's qt6-translations-l10n) comes with
// it where it is installed, so Qt's dialogs and buttons speak the same
// language.
bool InstallTranslations(const QString& lang);
// The language InstallTranslations last installed; "ru" before any call.
QString InstalledLanguage();

// The one place the program's language is set: ChooseLanguage(requested), then
// InstallTranslations. `requested` is what the command line asked for (empty:
// the system's language). Returns the language installed.
QString SetUpLanguage(const QString& requested);
