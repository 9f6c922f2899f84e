#include "support/FileSizeLimit.h"

#include <QtTest>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <optional>

#include <sys/stat.h>

using vetrama::test::FileSizeLimit;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run solve(const QStringList &arguments)
{
    QProcess process;
    // The solver starts with the signal dispositions a shell gives it, not
    // the ones this test set, so a write past a size limit would kill it
    // unless it takes care of that itself.
    process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    process.start(QStringLiteral(VETRAMA_SOLVE), arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString example(const char *name)
{
    return QStringLiteral(VETRAMA_EXAMPLES "/") + QLatin1String(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestCliResults : public QObject
{
    Q_OBJECT

private slots:
    void writesRtfBmpAndPdf();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void emptyFileNameIsRefused();
};

void TestCliResults::writesRtfBmpAndPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString rtf = dir.filePath(QStringLiteral("key.rtf"));
    const QString bmp = dir.filePath(QStringLiteral("key.bmp"));
    const QString pdf = dir.filePath(QStringLiteral("key.pdf"));
    const Run run
        = solve({QStringLiteral("--decimal-separator"), QStringLiteral("."), QStringLiteral("--rtf"), rtf,
                 QStringLiteral("--bmp"), bmp, QStringLiteral("--pdf"), pdf, example("four-cities.txt")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY(run.out.startsWith(" Задание № 1\n"));

    // The same bytes the program saves for the worked example.
    QCOMPARE(readAll(rtf), readAll(QStringLiteral(VETRAMA_GOLDEN_RTF)));

    const QImage picture(bmp, "BMP");
    QCOMPARE(picture.size(), QSize(300, 470));
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(298, 468), QColor(Qt::black));
    QCOMPARE(picture.pixelColor(175, 50), QColor(Qt::black));  // the root circle's top
    QCOMPARE(picture.pixelColor(175, 56), QColor(Qt::white));  // inside it
    QCOMPARE(picture.pixelColor(175, 150), QColor(Qt::black)); // the followed node at level 1

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty())
        QSKIP("pdftotext and pdfinfo (poppler-utils) are not installed");
    const QString info = runTool(pdfinfo, {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Задача коммивояжера"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    const QString text = runTool(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                             .simplified();
    qsizetype from = 0;
    for (const QString &line : QString::fromUtf8(run.out).split(QLatin1Char('\n'))) {
        const QString wanted = line.simplified();
        if (wanted.isEmpty())
            continue;
        const qsizetype at = text.indexOf(wanted, from);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + wanted));
        from = at + wanted.size();
    }
    // The five node labels of the four-city tree, and the root's bound.
    for (const char *label : {"0,0", "3,2", "1,3"})
        QVERIFY2(text.contains(QLatin1String(label)), label);
    QVERIFY(text.contains(QStringLiteral(" 10 ")));
}

void TestCliResults::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("target"); // "full" disk, "fifo" or "readonly" file
    QTest::addColumn<QString>("reason");
    for (const char *option : {"--rtf", "--bmp", "--pdf", "--save-task"}) {
        QTest::addRow("%s, disk full", option) << option << "full"
                                               << "Disk full";
        QTest::addRow("%s, FIFO", option) << option << "fifo"
                                          << "Not a regular file";
        QTest::addRow("%s, read-only file", option) << option << "readonly"
                                                    << "File access denied";
    }
}

void TestCliResults::failedWriteKeepsTheOldFile()
{
    QFETCH(QString, option);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("kept"));
    if (target == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old contents");
        file.close();
        if (target == QLatin1String("readonly"))
            QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    Run run;
    {
        std::optional<FileSizeLimit> limit;
        if (target == QLatin1String("full"))
            limit.emplace(100);
        run = solve({option, path, example("four-cities.txt")});
    }
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromLocal8Bit(run.err), QStringLiteral("vetrama-solve: %1: %2\n").arg(path, reason));
    struct stat kept
    {
    };
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &kept) == 0);
    if (target == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(kept.st_mode));
    else
        QCOMPARE(readAll(path), QByteArray("old contents"));
    // No temporary file is left behind.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("kept")});
}

void TestCliResults::emptyFileNameIsRefused()
{
    const Run run = solve({QStringLiteral("--pdf="), example("four-cities.txt")});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray("vetrama-solve: --pdf: the file name is empty\n"));
}

QTEST_GUILESS_MAIN(TestCliResults)
#include "tst_cli_results.moc"
