#include "UiFixture.h"
#include "WindowParts.h"

#include "ui/app/Printing.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

using namespace vetrama;

// The window prints through a module it loads when it first prints: a
// module that cannot be loaded is reported and nothing is shown or printed;
// once found, the same window prints through it.
class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void moduleFileIsBesideTheExecutableOrInstalled();
    void unusableModuleIsReportedThenTheModuleServes();
    // After the test above: the module once loaded stays.
    void setUpOffersThePrintersQuietly();
};

void TestPrinting::moduleFileIsBesideTheExecutableOrInstalled()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString name = QFileInfo(QStringLiteral(VETRAMA_PRINT_MODULE)).fileName();

    // Installed: in the module folder, named from the executable's folder.
    const QString installed = PrintingModuleFile(bin);
    QVERIFY2(installed.endsWith(QStringLiteral("/vetrama/") + name), qPrintable(installed));
    QVERIFY2(installed.startsWith(dir.path() + QStringLiteral("/lib")), qPrintable(installed));
    QVERIFY(!installed.contains(QStringLiteral("..")));

    // In the build tree: beside the executable.
    QVERIFY(QFile::copy(QStringLiteral(VETRAMA_PRINT_MODULE), bin + '/' + name));
    QCOMPARE(PrintingModuleFile(bin), bin + '/' + name);
}

void TestPrinting::unusableModuleIsReportedThenTheModuleServes()
{
    UiFixture ui;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile notALibrary(dir.filePath(QStringLiteral("vetrama-print.so")));
    QVERIFY(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.so"))).constData(), 0644) == 0);

    const struct
    {
        QString file;
        QString says;
    } unusable[] = {
        {dir.filePath(QStringLiteral("missing/vetrama-print.so")), QStringLiteral("не удаётся загрузить")},
        {notALibrary.fileName(), QStringLiteral("не удаётся загрузить")},
        // Loading would wait in open() for a writer that never comes.
        {dir.filePath(QStringLiteral("fifo.so")), QStringLiteral("не обычный файл")},
        {dir.path(), QStringLiteral("не обычный файл")},
        // A library, but not this one: no entry point.
        {QStringLiteral(VETRAMA_DRAW_MODULE), QStringLiteral("не модуль печати")},
    };
    for (const auto &module : unusable) {
        UsePrintingModuleFile(module.file);
        for (void (TMainForm::*command)() : {&TMainForm::mmPrintClick, &TMainForm::mmPrintSetupClick}) {
            ui.dialogs.messages.clear();
            (ui.main().*command)();
            QCOMPARE(ui.dialogs.messages.size(), std::size_t{1});
            const QString text = ui.dialogs.messages.front().text;
            QVERIFY2(text.startsWith(QStringLiteral("Печать недоступна")), qPrintable(text));
            QVERIFY2(text.contains(module.says), qPrintable(text));
            QVERIFY2(text.contains(QDir::toNativeSeparators(module.file)), qPrintable(text));
        }
    }
    QVERIFY(ui.dialogs.modals.empty());
    QVERIFY(ui.dialogs.pageSetups.empty());

    // The module found: the page set-up is asked for on its printer, and the
    // print dialog is shown.
    UsePrintingModuleFile(QStringLiteral(VETRAMA_PRINT_MODULE));
    ui.dialogs.messages.clear();
    ui.dialogs.pageLayouts = {std::nullopt};
    ui.main().mmPrintSetupClick();
    QCOMPARE(ui.dialogs.pageSetups.size(), std::size_t{1});
    ui.main().mmPrintClick();
    QCOMPARE(ui.dialogs.modalNames, std::vector<QString>{QStringLiteral("PSetupDlg")});
    QVERIFY2(ui.dialogs.messages.empty(), qPrintable(ui.dialogs.messageTexts()));
}

// The print set-up is where the printer is chosen, as the help says: its
// dialog lists the printers there are (a PDF file at least), and nothing is
// written to standard error when there is no printer of the system's.
void TestPrinting::setUpOffersThePrintersQuietly()
{
    UsePrintingModuleFile(QStringLiteral(VETRAMA_PRINT_MODULE));
    const auto loaded = LoadPrintingModule();
    QVERIFY2(loaded.ok(), qPrintable(loaded.ok() ? QString() : *loaded.failure()));
    PrintingModule *printing = *loaded.value();
    const std::unique_ptr<Printer> job = printing->newPrinter(QStringLiteral("Задание № 1"));
    QWidget owner;
    owner.show();

    QString shown;
    int printers = 0;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shown = QString::fromLatin1(dialog->metaObject()->className());
        if (const auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            printers = list->count();
        dialog->close();
    });
    test::QtWarnings listening;
    const bool confirmed = printing->setUpPage(job->printer(), &owner);
    QStringList warnings = listening.taken();

    QVERIFY(!confirmed);
    QVERIFY2(QStringList({"QPrintDialog", "QUnixPrintDialog"}).contains(shown), qPrintable(shown));
    QVERIFY(printers >= 1);
    // The offscreen platform notes what it cannot do for any window.
    warnings.removeIf(
        [](const QString &warning) { return warning.startsWith("This plugin does not support"); });
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
