#include "ui/app/SettingsLocation.h"

#include "core/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace vetrama;

class TestSettingsLocation : public QObject
{
    Q_OBJECT

private slots:
    void location_data();
    void location();
};

void TestSettingsLocation::location_data()
{
    QTest::addColumn<QString>("executable"); // relative to a fresh folder, unless absolute
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<QString>("settingsName");

    QTest::newRow("portable copy") << "bin/Vetrama" << true << "Vetrama.ini";
    QTest::newRow("renamed executable") << "bin/Tsp" << true << "Tsp.ini";
    QTest::newRow("executable with an extension") << "bin/vetrama.bin" << true << "vetrama.ini";
    // A folder that cannot take a file, for root too: it does not exist.
    QTest::newRow("installed, folder not writable") << "gone/Vetrama" << false << "Vetrama.ini";
    QTest::newRow("installed and renamed") << "gone/Tsp" << false << "Tsp.ini";
    // Installed folders, which root or the user could write: a file there
    // would outlive the program's removal.
    QTest::newRow("package") << "/usr/bin/Vetrama" << false << "Vetrama.ini";
    QTest::newRow("local install") << "/usr/local/bin/Vetrama" << false << "Vetrama.ini";
    // The fresh folder is the home folder; its .local/bin exists.
    QTest::newRow("user install") << ".local/bin/Vetrama" << false << "Vetrama.ini";
    QTest::newRow("this build's install folder")
        << QString::fromLocal8Bit(InstalledBinFolder) + QStringLiteral("/Vetrama") << false << "Vetrama.ini";
}

void TestSettingsLocation::location()
{
    QFETCH(QString, executable);
    QFETCH(bool, besideExecutable);
    QFETCH(QString, settingsName);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral(".local/bin")));
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(root.path()));
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    const QString config = root.filePath(QStringLiteral("config/Vetrama"));

    const QString path = QDir::isAbsolutePath(executable) ? executable : root.filePath(executable);
    const SettingsFiles files = LocateSettingsFiles(path, config);
    const QString folder = besideExecutable ? root.filePath(QStringLiteral("bin")) : config;
    QCOMPARE(files.folder, folder);
    QCOMPARE(files.settingsFile, folder + QLatin1Char('/') + settingsName);
    QCOMPARE(files.placementFile, folder + QStringLiteral("/Vetrama.ini"));
    // The folder chosen exists, so the first close can write there, and the
    // probe left nothing behind.
    QVERIFY(QDir(folder).exists());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
