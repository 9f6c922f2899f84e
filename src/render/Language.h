#pragma once

#include "io/Settings.h"

#include <QString>
#include <QStringView>

#include <cstdint>

class QCoreApplication;

namespace vetrama {

// The languages the program speaks. Russian is the language of the sources;
// English comes from the translation compiled into the program.
enum class Language : std::uint8_t {
    Russian,
    English,
};

// Russian for a Russian locale ("ru", "ru_RU.UTF-8", "ru-UA"), English for
// any other, the C locale included.
[[nodiscard]] Language LanguageOfLocale(QStringView localeName);
// The language chosen in the settings, or the desktop's (the first of the
// messages' languages: LANGUAGE, LC_ALL, LC_MESSAGES, LANG) when none is.
[[nodiscard]] Language ResolveLanguage(LanguageChoice choice);
// The language's name in its settings and command-line spelling, and back.
[[nodiscard]] QString LanguageCode(Language language);

// Makes the program speak the language: installs the program's own
// translation (nothing for Russian) and Qt's for its dialogs and buttons
// from qtFolder, and remembers it as CurrentLanguage(). Call it once, before
// the first window or text is made. False when a translation could not be
// loaded (the program then speaks its sources' Russian, or Qt's English).
bool InstallTranslations(QCoreApplication &app, Language language, const QString &qtFolder);
// Fills the table of core's and io's texts (core/Texts.h) from the
// translations installed, and remembers the language as CurrentLanguage().
// InstallTranslations does it; a module that links a copy of core of its own
// calls it for that copy once the application's translations are installed.
void FillTexts(Language language);
// Qt's own translation for the language alone, from folder.
bool InstallQtTranslation(QCoreApplication &app, Language language, const QString &folder);
// The language installed last; Russian before any.
[[nodiscard]] Language CurrentLanguage();

} // namespace vetrama
