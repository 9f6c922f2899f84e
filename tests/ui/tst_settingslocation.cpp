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
    void unwritableConfigFolder_data();
    void unwritableConfigFolder();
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
    QVERIFY(files.writable);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestSettingsLocation::unwritableConfigFolder_data()
{
    QTest::addColumn<QString>("config");  // relative to a fresh folder
    QTest::addColumn<QString>("blocker"); // a file made first
    QTest::addColumn<bool>("readOnly");   // the folder made with mode 0555

    // Not even root can make a folder inside a file.
    QTest::newRow("folder under a file") << "home/config/Vetrama"
                                         << "home/config" << false;
    // A read-only home, as on a kiosk.
    QTest::newRow("read-only folder") << "home/config/Vetrama" << QString() << true;
}

// A configuration folder that cannot take a file at start makes the
// settings read-only for the run; the executable's folder, which cannot
// either, is not chosen.
void TestSettingsLocation::unwritableConfigFolder()
{
    QFETCH(QString, config);
    QFETCH(QString, blocker);
    QFETCH(bool, readOnly);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("home")));
    if (!blocker.isEmpty()) {
        QFile file(root.filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString home = root.filePath(QStringLiteral("home"));
    const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const auto restore = qScopeGuard([&] { QFile::setPermissions(home, readAndEnter | QFile::WriteOwner); });
    if (readOnly) {
        QVERIFY(QFile::setPermissions(home, readAndEnter));
        QFile probe(QDir(home).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("the folder's permissions do not hold for this user (root with its file-permission "
                  "override)");
        }
    }

    // The executable's folder does not exist: nothing can be made there.
    const SettingsFiles files
        = LocateSettingsFiles(root.filePath(QStringLiteral("gone/Vetrama")), root.filePath(config));
    QCOMPARE(files.folder, root.filePath(config));
    QCOMPARE(files.settingsFile, root.filePath(config) + QStringLiteral("/Vetrama.ini"));
    QVERIFY(!files.writable);
}

QTEST_MAIN(TestSettingsLocation)
#include "tst_settingslocation.moc"
