#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real program, started as a user starts it: the application object,
// its failure handler, the settings store and every window are built, the
// main window is shown and painted, and the program leaves its event loop
// (VETRAMA_EXIT_AFTER_SHOW) without closing a window.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startsShowsItsWindowAndLeaves()
    {
        // A copy in a folder of its own is a portable copy: its settings
        // would be written beside it, where the test can see them.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString program = dir.filePath(QStringLiteral("Vetrama"));
        QVERIFY(QFile::copy(QStringLiteral(VETRAMA_EXECUTABLE), program));

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VETRAMA_EXIT_AFTER_SHOW"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, {});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        QVERIFY2(process.waitForFinished(120000), "the program did not leave after showing its window");

        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // Leaving this way closes no window, so nothing was saved.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Vetrama")});
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
