/*
 * Picks the program's language and makes it speak it. A choice from the settings, or the desktop's
 * first message language, resolves to Russian or English. Qt's and the program's translators are
 * loaded onto the application, and then every core text is re-read through them. The result is
 * remembered in g_current for CurrentLanguage.
 */
#include "render/Language.h"

#include "core/Texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace vetrama {

namespace {

Language g_current = Language::Russian;

bool install(QCoreApplication &app, const QString &name, const QString &folder)
{
    // Parented to app: if loading fails, the unique_ptr deletes it; on success, release() hands it
    // to the application's object tree.
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(name, folder))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

Language LanguageOfLocale(QStringView localeName)
{
    return localeName.startsWith(u"ru") ? Language::Russian : Language::English;
}

Language ResolveLanguage(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Russian:
        return Language::Russian;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::Automatic:
        break;
    }
    // The languages of the messages, as the desktop's other programs read
    // them: LANGUAGE, then LC_ALL, LC_MESSAGES and LANG.
    const QStringList languages = QLocale::system().uiLanguages();
    return LanguageOfLocale(languages.isEmpty() ? QLocale::system().name() : languages.first());
}

QString LanguageCode(Language language)
{
    return language == Language::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

bool InstallQtTranslation(QCoreApplication &app, Language language, const QString &folder)
{
    // Qt speaks English by itself.
    if (language == Language::English)
        return true;
    return install(app, QStringLiteral("qtbase_") + LanguageCode(language), folder);
}

bool InstallTranslations(QCoreApplication &app, Language language, const QString &qtFolder)
{
    bool installed = InstallQtTranslation(app, language, qtFolder);
    if (language != Language::Russian)
        installed
            = install(app, QStringLiteral("vetrama_") + LanguageCode(language), QStringLiteral(":/i18n"))
              && installed;
    // This must come after the installs, because translate() reads whichever translators are
    // installed at the time of the call.
    FillTexts(language);
    return installed;
}

void FillTexts(Language language)
{
    g_current = language;
    for (int i = 0; i < TextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        // With no translator installed, translate() hands back the Russian source text unchanged.
        SetText(id, QCoreApplication::translate(TextContext, SourceText(id)).toStdString());
    }
}

Language CurrentLanguage()
{
    return g_current;
}

} // namespace vetrama
