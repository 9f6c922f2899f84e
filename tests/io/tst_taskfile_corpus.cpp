/*
 * Lists the seed folder named by VETRAMA_TASKFILE_CORPUS and replays each file as its own data
 * row. Each row reads the file's bytes and checks the fuzzer's invariants on them. The task file
 * reader must then accept exactly the seeds whose names start with "valid-". corpusIsThere fails
 * if the folder is empty or misplaced, because replay would otherwise pass with no rows at all.
 */
#include "../fuzz/TaskFileInvariants.h"
#include "io/FileIo.h"

#include <QtTest>

using namespace vetrama;

// Replays the fuzzer's seed corpus through the reader in every ordinary
// build, so the seeds and the invariants the fuzzer checks stay honest.
class TestTaskFileCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpusIsThere();
    void replay_data();
    void replay();

private:
    static QStringList corpusFiles();
};

QStringList TestTaskFileCorpus::corpusFiles()
{
    // Sorting by name keeps the rows in a stable order from run to run.
    return QDir(QStringLiteral(VETRAMA_TASKFILE_CORPUS)).entryList(QDir::Files, QDir::Name);
}

void TestTaskFileCorpus::corpusIsThere()
{
    const QStringList files = corpusFiles();
    QVERIFY(files.filter(QRegularExpression("^valid-")).size() >= 3);
    QVERIFY(files.filter(QRegularExpression("^bad-")).size() >= 3);
}

void TestTaskFileCorpus::replay_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : corpusFiles())
        QTest::newRow(qPrintable(name)) << name;
}

void TestTaskFileCorpus::replay()
{
    QFETCH(QString, name);
    const auto path = QDir(QStringLiteral(VETRAMA_TASKFILE_CORPUS)).filePath(name).toStdString();
    const auto read = ReadFileBytes(path);
    // A failed read stops the row here, before std::get would throw on the wrong alternative.
    QVERIFY(std::holds_alternative<std::vector<std::uint8_t>>(read));
    const auto &bytes = std::get<std::vector<std::uint8_t>>(read);

    const auto violation = test::CheckTaskFileInvariants(bytes);
    QVERIFY2(!violation, violation ? violation->c_str() : "");

    // Seeds are named for what they hold.
    const bool accepted = std::holds_alternative<TaskRecord>(ReadTaskFile(bytes));
    // For example, a seed named "bad-…" passes only if the reader rejects it.
    QCOMPARE(accepted, name.startsWith("valid-"));
}

QTEST_APPLESS_MAIN(TestTaskFileCorpus)
#include "tst_taskfile_corpus.moc"
