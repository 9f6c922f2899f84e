/*
 * Exercises two settings-folder helpers against real temporary folders. SettingsFolderLock takes
 * an exclusive lock on a folder, waiting up to an optional time. RemoveStaleTemporaries deletes
 * leftover temporaries of a settings file and returns how many it removed. The lock test also
 * checks that the lock is released when its holders go out of scope. The cleanup tests build one
 * candidate entry per data row and back-date regular files through their modification time. They
 * check both the returned count and what remains in the folder, including an unrelated file that
 * must survive every row.
 */
#include "io/SettingsFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace vetrama;

class TestSettingsFolder : public QObject
{
    Q_OBJECT

private slots:
    // One holder at a time, whichever open of the folder asks; a second
    // one gives up after its patience instead of hanging.
    void lockIsExclusive()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Converted with the platform's file-name encoding, since the helpers take narrow
        // std::string paths.
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        {
            const SettingsFolderLock first(folder);
            QVERIFY(first.locked());
            // Same folder while first still holds it: with a 30 ms wait the second attempt fails
            // instead of blocking.
            const SettingsFolderLock second(folder, std::chrono::milliseconds(30));
            QVERIFY(!second.locked());
        }
        // Both holders above were destroyed at the closing brace, so even a zero wait succeeds at
        // once.
        const SettingsFolderLock again(folder, std::chrono::milliseconds(0));
        QVERIFY(again.locked());

        // A folder that does not exist cannot be locked.
        const SettingsFolderLock missing(folder + "/missing");
        QVERIFY(!missing.locked());
    }

    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // "file", "folder" or "link"
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("removed");

        // The pattern the rows vary: a dot, the settings file's exact name, a dot, twelve
        // lower-case hex digits, then .tmp with nothing after.
        const QString ours = QStringLiteral(".Vetrama.ini.0123456789ab.tmp");
        QTest::newRow("ours, two minutes old") << ours << "file" << 120 << true;
        QTest::newRow("ours, just written") << ours << "file" << 0 << false;
        // 50 seconds is still too young and 120 seconds is old enough, so the age limit lies
        // between them.
        QTest::newRow("ours, 50 seconds old") << ours << "file" << 50 << false;
        QTest::newRow("upper-case digits") << ".Vetrama.ini.0123456789AB.tmp"
                                           << "file" << 120 << false;
        QTest::newRow("11 digits") << ".Vetrama.ini.0123456789a.tmp"
                                   << "file" << 120 << false;
        QTest::newRow("13 digits") << ".Vetrama.ini.0123456789abc.tmp"
                                   << "file" << 120 << false;
        QTest::newRow("not hidden") << "Vetrama.ini.0123456789ab.tmp"
                                    << "file" << 120 << false;
        QTest::newRow("another file's") << ".Other.ini.0123456789ab.tmp"
                                        << "file" << 120 << false;
        QTest::newRow("name letter case") << ".vetrama.ini.0123456789ab.tmp"
                                          << "file" << 120 << false;
        QTest::newRow("more after .tmp") << ".Vetrama.ini.0123456789ab.tmp~"
                                         << "file" << 120 << false;
        // A folder or a link under a matching name is never removed; only a regular file is.
        QTest::newRow("a folder of our name") << ours << "folder" << 120 << false;
        QTest::newRow("a link of our name") << ours << "link" << 120 << false;
    }

    // Only a temporary of the file writer's own naming for this file, a
    // regular file, old enough that no save can still be writing it.
    void staleTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, ageSeconds);
        QFETCH(bool, removed);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settings = dir.filePath(QStringLiteral("Vetrama.ini"));
        const QString path = dir.filePath(name);
        QFile kept(dir.filePath(QStringLiteral("kept")));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        // Short-circuit: the folder, or on the next line the link to kept, is created only for
        // rows of that kind, and a failed creation fails the test.
        QVERIFY(kind != QLatin1String("folder") || QDir(dir.path()).mkdir(name));
        QVERIFY(kind != QLatin1String("link") || QFile::link(kept.fileName(), path));
        if (kind == QLatin1String("file")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\n");
            QVERIFY(file.flush());
            // Back-dates the file after writing it; ageSeconds 120, for example, sets its
            // modification time two minutes before now.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds),
                                     QFileDevice::FileModificationTime));
        }

        // The helper is given the settings file's path, not the folder, and derives the temporary
        // names from it.
        QCOMPARE(RemoveStaleTemporaries(QFile::encodeName(settings).toStdString()),
                 std::size_t(removed ? 1 : 0));
        // exists follows a link to its target, so isSymLink is needed to see the link itself in
        // link rows.
        QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
        // kept is the link target in link rows and an unrelated file in the others; it must
        // survive every row.
        QVERIFY(kept.exists());
    }

    // The writer puts its temporaries beside the file a link leads to.
    void staleTemporariesBesideTheLinkedFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("real")));
        const QString real = dir.filePath(QStringLiteral("real/Shared.ini"));
        QFile file(real);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString link = dir.filePath(QStringLiteral("Vetrama.ini"));
        QVERIFY(QFile::link(real, link));
        // The temporary carries the linked file's name, Shared.ini, not the link's, and lies in
        // real/ beside the target.
        const QString stale = dir.filePath(QStringLiteral("real/.Shared.ini.00000000000f.tmp"));
        QFile temporary(stale);
        QVERIFY(temporary.open(QIODevice::WriteOnly));
        QVERIFY(temporary.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                      QFileDevice::FileModificationTime));
        temporary.close();

        // Given the link's path, the helper finds and removes the ten-minute-old temporary next to
        // the target.
        QCOMPARE(RemoveStaleTemporaries(QFile::encodeName(link).toStdString()), std::size_t(1));
        QVERIFY(!QFileInfo::exists(stale));
        // The target itself stays.
        QVERIFY(QFileInfo::exists(real));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFolder)
#include "tst_settingsfolder.moc"
