/*
 * Every file in the task and settings seed corpora is read from disk and fed to the invariant
 * checkers the fuzzers use. Each file becomes one data row. For task seeds the test also asks
 * whether the task reader accepts the bytes, and compares that with the "valid-" name prefix.
 * Settings seeds are checked against an ini path in a fresh temporary directory. corporaAreThere
 * runs separately and guards against an empty or misplaced corpus, because replay would then have
 * no rows and pass vacuously.
 */
#include "../fuzz/SettingsFileInvariants.h"
#include "../fuzz/TaskFileInvariants.h"
#include "io/FileIo.h"

#include <QtTest>

using namespace vetrama;

// Replays the fuzzers' seed corpora through the readers in every ordinary
// build, so the seeds and the invariants the fuzzers check stay honest.
// Task-file seeds are named for what they hold: "valid-" ones are read,
// "bad-" ones refused.
class TestFuzzCorpora : public QObject
{
    Q_OBJECT

private slots:
    void corporaAreThere();
    void replay_data();
    void replay();

private:
    // Lists plain files only, sorted by name, so rows come in a stable order; a directory that
    // does not exist yields an empty list rather than an error.
    static QStringList corpusFiles(const char *dir);
};

namespace {

// Both directory paths are fixed at compile time by the build, so the test reads the corpora in
// place without copying them.
const char *const TaskCorpus = VETRAMA_TASKFILE_CORPUS;
const char *const SettingsCorpus = VETRAMA_SETTINGSFILE_CORPUS;

} // namespace

QStringList TestFuzzCorpora::corpusFiles(const char *dir)
{
    return QDir(QString::fromUtf8(dir)).entryList(QDir::Files, QDir::Name);
}

void TestFuzzCorpora::corporaAreThere()
{
    const QStringList tasks = corpusFiles(TaskCorpus);
    // Requires at least three of each kind, so a renamed or emptied corpus fails here instead of
    // leaving replay with too few rows to mean anything.
    QVERIFY(tasks.filter(QRegularExpression("^valid-")).size() >= 3);
    QVERIFY(tasks.filter(QRegularExpression("^bad-")).size() >= 3);

    const QStringList settings = corpusFiles(SettingsCorpus);
    QVERIFY(settings.contains(QStringLiteral("broken-header-comment.ini")));
    QVERIFY(settings.contains(QStringLiteral("nul-bytes.ini")));
    QVERIFY(settings.size() >= 6);
}

void TestFuzzCorpora::replay_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    for (const char *dir : {TaskCorpus, SettingsCorpus}) {
        // The row tag is the corpus directory's last path component plus the file name, which
        // keeps tags distinct even if both corpora hold a file of the same name.
        const QString corpus = QFileInfo(QString::fromUtf8(dir)).fileName();
        for (const QString &name : corpusFiles(dir))
            QTest::newRow(qPrintable(corpus + '/' + name)) << QString::fromUtf8(dir) << name;
    }
}

void TestFuzzCorpora::replay()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    const auto read = ReadFileBytes(QDir(dir).filePath(name).toStdString());
    // On a read failure QVERIFY returns before std::get, which would otherwise throw on the wrong
    // alternative.
    QVERIFY(std::holds_alternative<std::vector<std::uint8_t>>(read));
    const auto &bytes = std::get<std::vector<std::uint8_t>>(read);

    // Matches because replay_data built the row's dir with the same fromUtf8 conversion of the
    // same constant.
    if (dir == QString::fromUtf8(TaskCorpus)) {
        const auto violation = test::CheckTaskFileInvariants(bytes);
        QVERIFY2(!violation, violation ? violation->c_str() : "");
        const bool accepted = std::holds_alternative<TaskRecord>(ReadTaskFile(bytes));
        // Any seed not prefixed "valid-", not only "bad-" ones, is expected to be refused.
        QCOMPARE(accepted, name.startsWith("valid-"));
    } else {
        // The scratch directory and any file the checker writes there are removed when it goes out
        // of scope, so rows do not see each other's files.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const auto violation = test::CheckSettingsFileInvariants(
            bytes, scratch.filePath(QStringLiteral("Vetrama.ini")).toStdString());
        QVERIFY2(!violation, violation ? violation->c_str() : "");
    }
}

QTEST_APPLESS_MAIN(TestFuzzCorpora)
#include "tst_fuzz_corpora.moc"
