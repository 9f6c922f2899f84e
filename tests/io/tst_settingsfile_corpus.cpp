/*
 * Runs every seed file in the settings-file fuzz corpus through the fuzzer's own invariant check,
 * one test row per file. replay_data lists the corpus folder. replay reads each file's bytes and
 * passes them to CheckSettingsFileInvariants with a settings path inside a fresh temporary folder.
 * Any violation text it returns becomes the failure message.
 */
#include "../fuzz/SettingsFileInvariants.h"
#include "io/FileIo.h"

#include <QtTest>

using namespace vetrama;

// Replays the settings fuzzer's seed corpus in every ordinary build, so the
// seeds and the invariants the fuzzer checks stay honest.
class TestSettingsFileCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpusIsThere();
    void replay_data();
    void replay();

private:
    static QStringList corpusFiles();
};

QStringList TestSettingsFileCorpus::corpusFiles()
{
    // Takes only regular files, sorted by name, so the rows come in a stable order. The folder
    // comes from a path fixed at build time.
    return QDir(QStringLiteral(VETRAMA_SETTINGSFILE_CORPUS)).entryList(QDir::Files, QDir::Name);
}

void TestSettingsFileCorpus::corpusIsThere()
{
    const QStringList files = corpusFiles();
    QVERIFY(files.contains(QStringLiteral("broken-header-comment.ini")));
    QVERIFY(files.contains(QStringLiteral("nul-bytes.ini")));
    // A floor on the count, so an empty or half-copied corpus folder fails here instead of leaving
    // replay with no rows.
    QVERIFY(files.size() >= 6);
}

void TestSettingsFileCorpus::replay_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : corpusFiles())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSettingsFileCorpus::replay()
{
    QFETCH(QString, name);
    const auto path = QDir(QStringLiteral(VETRAMA_SETTINGSFILE_CORPUS)).filePath(name).toStdString();
    const auto read = ReadFileBytes(path);
    // The read result is a variant; anything other than the byte vector means the seed could not
    // be read.
    QVERIFY(std::holds_alternative<std::vector<std::uint8_t>>(read));

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const auto violation
        = test::CheckSettingsFileInvariants(std::get<std::vector<std::uint8_t>>(read),
                                            scratch.filePath(QStringLiteral("Vetrama.ini")).toStdString());
    QVERIFY2(!violation, violation ? violation->c_str() : "");
}

QTEST_APPLESS_MAIN(TestSettingsFileCorpus)
#include "tst_settingsfile_corpus.moc"
