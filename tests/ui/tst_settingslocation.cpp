#include "ui/app/SettingsLocation.h"

#include <QDir>
#include <QFile>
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
    QTest::addColumn<QString>("executable"); // relative to a fresh folder
    QTest::addColumn<bool>("besideExecutable");
    QTest::addColumn<QString>("settingsName");

    QTest::newRow("portable copy") << "bin/Vetrama" << true << "Vetrama.ini";
    QTest::newRow("renamed executable") << "bin/Tsp" << true << "Tsp.ini";
    QTest::newRow("executable with an extension") << "bin/vetrama.bin" << true << "vetrama.ini";
    // A folder that cannot take a file, for root too: it does not exist.
    QTest::newRow("installed, folder not writable") << "gone/Vetrama" << false << "Vetrama.ini";
    QTest::newRow("installed and renamed") << "gone/Tsp" << false << "Tsp.ini";
}

void TestSettingsLocation::location()
{
    QFETCH(QString, executable);
    QFETCH(bool, besideExecutable);
    QFETCH(QString, settingsName);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
    const QString config = root.filePath(QStringLiteral("config/Vetrama"));

    const SettingsFiles files = LocateSettingsFiles(root.filePath(executable), config);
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
