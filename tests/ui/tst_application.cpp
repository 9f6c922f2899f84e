/*
 * Checks the program's language handling inside VetramaApplication, the application object the
 * program itself starts with: how a locale name maps to a language, that a chosen language wins
 * over the locale, that Qt's own dialog, button and edit-menu texts come out in Russian once
 * translations are installed, and that an unusable translation file installs nothing. initTestCase
 * installs the Russian translations first, and the later tests depend on it. main builds the
 * application itself instead of using QTEST_MAIN so that the tests run inside that class.
 */
#include "render/Language.h"
#include "ui/app/Application.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <memory>

using namespace vetrama;

namespace {

bool isRussian(const QString &text)
{
    // A text counts as Russian if any one character is Cyrillic, so a mix of Latin and Cyrillic
    // passes.
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

int installedTranslators()
{
    // Counts the translator objects that are direct children of the application, which is how the
    // test measures whether an install added one.
    return static_cast<int>(qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size());
}

} // namespace

// Runs in the application object the program starts with.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languageOfLocale_data();
    void languageOfLocale();
    void chosenLanguageWins();
    void qtDialogsSpeakRussian_data();
    void qtDialogsSpeakRussian();
    void editMenuSpeaksRussian();
    void missingTranslationInstallsNothing_data();
    void missingTranslationInstallsNothing();
};

void TestApplication::initTestCase()
{
    // As the program starts in Russian.
    QVERIFY(
        InstallTranslations(*qApp, Language::Russian, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCOMPARE(CurrentLanguage(), Language::Russian);
}

void TestApplication::languageOfLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("russian");
    QTest::newRow("ru") << "ru" << true;
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8" << true;
    // Any region or encoding after a Russian language code still gives Russian, while a different
    // language in the same region, as in uk_UA, does not.
    QTest::newRow("ru-UA") << "ru-UA" << true;
    QTest::newRow("C") << "C" << false;
    // An empty locale falls on the non-Russian side, like C.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("en_US") << "en_US" << false;
    QTest::newRow("uk_UA") << "uk_UA" << false;
}

void TestApplication::languageOfLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, russian);
    QCOMPARE(LanguageOfLocale(locale) == Language::Russian, russian);
}

void TestApplication::chosenLanguageWins()
{
    QCOMPARE(ResolveLanguage(LanguageChoice::Russian), Language::Russian);
    QCOMPARE(ResolveLanguage(LanguageChoice::English), Language::English);
    // The tests run under LANGUAGE=ru.
    QCOMPARE(ResolveLanguage(LanguageChoice::Automatic), Language::Russian);
}

void TestApplication::qtDialogsSpeakRussian_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");

    // Each row pairs a Qt translation context with one of its source texts; a text must match Qt's
    // source string exactly, ampersand included, or translate returns it unchanged and the check
    // fails.
    QTest::newRow("file dialog: name") << "QFileDialog"
                                       << "File &name:";
    QTest::newRow("file dialog: folder") << "QFileDialog"
                                         << "Look in:";
    QTest::newRow("print dialog") << "QPrintDialog"
                                  << "Print";
    QTest::newRow("page set-up") << "QPageSetupWidget"
                                 << "Landscape";
    QTest::newRow("font dialog") << "QFontDialog"
                                 << "Font st&yle";
    QTest::newRow("dialog buttons") << "QPlatformTheme"
                                    << "Cancel";
}

void TestApplication::qtDialogsSpeakRussian()
{
    QFETCH(QString, context);
    QFETCH(QString, text);
    const QString shown
        = QCoreApplication::translate(context.toLatin1().constData(), text.toLatin1().constData());
    QVERIFY2(isRussian(shown), qPrintable(shown));
}

void TestApplication::editMenuSpeaksRussian()
{
    QLineEdit edit;
    edit.setText(QStringLiteral("12"));
    // createStandardContextMenu passes ownership of the menu to the caller, hence the unique_ptr.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    int texts = 0;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        ++texts;
        QVERIFY2(isRussian(action->text()), qPrintable(action->text()));
    }
    QVERIFY(texts >= 5); // undo, redo, cut, copy, paste, ...
}

void TestApplication::missingTranslationInstallsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    // One row leaves the folder empty; the other puts a file under the Russian Qt base name whose
    // bytes are no translation.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("not a translation") << QByteArray("not a .qm file");
}

void TestApplication::missingTranslationInstallsNothing()
{
    QFETCH(QByteArray, file);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!file.isEmpty()) {
        QFile damaged(folder.filePath(QStringLiteral("qtbase_ru.qm")));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        QCOMPARE(damaged.write(file), file.size());
    }
    const int before = installedTranslators();
    // Both cases must report failure and leave the number of translators unchanged.
    QVERIFY(!InstallQtTranslation(*qApp, Language::Russian, folder.path()));
    QCOMPARE(installedTranslators(), before);
}

int main(int argc, char *argv[])
{
    // The application object is made before the test object, so the tests run in it rather than in
    // a plain QApplication.
    VetramaApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
