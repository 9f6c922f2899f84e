// vetrama-solve --class: a class set written by the command line.
#include <QtTest>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "SolverRuns.h"
#include "support/FileSizeLimit.h"

namespace {

using vetrama::test::Run;

// Thin wrapper so every run in this file goes through the shared test helper with only the
// program's arguments.
Run solve(const QStringList &arguments)
{
    return vetrama::test::Solve(arguments);
}

// Reads the "variants" array of the set's Ответы.json in folder; a file that cannot be opened
// gives an empty array, so a size check then fails rather than the test crashing.
QJsonArray answers(const QString &folder)
{
    QFile file(folder + QStringLiteral("/Ответы.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A file that is not a JSON object yields an empty object here, and so an empty array too.
    return QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("variants")].toArray();
}

// Every file of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> contents(const QString &folder)
{
    // A QMap keeps the names sorted, so two folders compare equal only with the same names and the
    // same bytes, and a leftover temporary or hidden file shows up as a difference.
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name] = vetrama::test::ReadAll(dir.filePath(name));
    return files;
}

} // namespace

class TestCliClassSet : public QObject
{
    Q_OBJECT

private slots:
    void linePerVariant_data();
    void linePerVariant();
    void rulesReachTheSet();
    void tenCities();
    void folderInUse();
    void failedWriteKeepsTheOldSet();
    void failedStandardOutput();
    void badOptions_data();
    void badOptions();
    void help();
    void englishSet();
};

// Each row adds options to the same six-variant set; "only" is the word every printed line must
// end with, and an empty one skips that check.
void TestCliClassSet::linePerVariant_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("only"); // every line's last word, or empty

    QTest::newRow("all") << QStringList{} << QString();
    QTest::newRow("only proved") << QStringList{QStringLiteral("--only-proved")} << QStringLiteral("proved");
    QTest::newRow("only continued, forbidden moves")
        << QStringList{QStringLiteral("--only-continued"), QStringLiteral("--forbidden=0.2")}
        << QStringLiteral("continued");
}

// One line per variant, as the JSON has it: the number, the file, the tour,
// the cost, proved or continued.
void TestCliClassSet::linePerVariant()
{
    QFETCH(QStringList, options);
    QFETCH(QString, only);

    // The folder is two levels below the temporary one and does not exist yet, so the run must
    // create the whole path.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("new/set"));
    const Run run
        = solve(QStringList{QStringLiteral("--class"), QStringLiteral("6"), QStringLiteral("--first"),
                            QStringLiteral("98"), QStringLiteral("--cities=4"), QStringLiteral("--seed"),
                            QStringLiteral("3"), QStringLiteral("--out"), folder}
                + options);
    // Standard error is a pipe here, so an empty err also shows that no progress line is printed
    // when the output is not a terminal.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData()); // not a terminal: no progress line
    const QStringList lines = QString::fromUtf8(run.out).split('\n', Qt::SkipEmptyParts);
    const QJsonArray variants = answers(folder);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(variants.size(), 6);
    // Line i and JSON entry i describe the same variant, so the printed order must match the order
    // in Ответы.json.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject v = variants[i].toObject();
        const QString proved = v[QStringLiteral("provedByDescent")].toBool() ? QStringLiteral("proved")
                                                                             : QStringLiteral("continued");
        // The two-argument arg() fills %2 and %3 at once with the file and the tour; cost then
        // fills %4 and proved fills %5.
        QCOMPARE(lines[i],
                 QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(v[QStringLiteral("variant")].toInt())
                     .arg(v[QStringLiteral("file")].toString(), v[QStringLiteral("tour")].toString())
                     .arg(v[QStringLiteral("cost")].toDouble())
                     .arg(proved));
        // With --first 98 the six variants are numbered 98 to 103.
        QCOMPARE(v[QStringLiteral("variant")].toInt(), 98 + i);
        // The number is padded to three digits: 98 gives Задание_098.vtq and 103 gives
        // Задание_103.vtq.
        QCOMPARE(v[QStringLiteral("file")].toString(),
                 QStringLiteral("Задание_%1.vtq").arg(98 + i, 3, 10, QLatin1Char('0')));
        if (!only.isEmpty())
            QVERIFY2(lines[i].endsWith(' ' + only), qPrintable(lines[i]));
        // The file named in the JSON must also have been written beside it.
        QVERIFY(QFileInfo::exists(folder + '/' + v[QStringLiteral("file")].toString()));
    }
}

// --forced-zero, --tie and --order make the set's answers: Ответы.json
// names them, and each variant's answer is what vetrama-solve gives its
// task file by the same rules.
void TestCliClassSet::rulesReachTheSet()
{
    // The answers file is written straight into the temporary folder here, which already exists
    // and is empty.
    QTemporaryDir dir;
    // Each rule is given a value different from its default, as the second half of the test shows.
    const QStringList rules{QStringLiteral("--forced-zero"), QStringLiteral("infinite"),
                            QStringLiteral("--tie"),         QStringLiteral("exclude"),
                            QStringLiteral("--order"),       QStringLiteral("best-first")};
    const Run run = solve(QStringList{QStringLiteral("--class=5"), QStringLiteral("--seed=31"),
                                      QStringLiteral("--forbidden=0.3"), QStringLiteral("--out"), dir.path()}
                          + rules);
    QCOMPARE(run.exitCode, 0);
    QFile file(dir.filePath(QStringLiteral("Ответы.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(json[QStringLiteral("rules")].toObject(),
             QJsonDocument::fromJson(R"({"forcedZero": "infinite", "tie": "exclude", "order": "best-first"})")
                 .object());
    const QJsonArray variants = json[QStringLiteral("variants")].toArray();
    QCOMPARE(variants.size(), 5);
    for (const QJsonValue &value : variants) {
        const QJsonObject v = value.toObject();
        // Each task file is solved again alone with the same rules; --continue is passed because
        // the set's tour and cost are compared with the answer of the continued search.
        const Run one = solve(rules
                              + QStringList{QStringLiteral("--continue"), QStringLiteral("--json"),
                                            dir.filePath(v[QStringLiteral("file")].toString())});
        QCOMPARE(one.exitCode, 0);
        const QJsonObject answer = QJsonDocument::fromJson(one.out).object();
        QCOMPARE(answer[QStringLiteral("tour")].toString(), v[QStringLiteral("tour")].toString());
        QCOMPARE(answer[QStringLiteral("cost")].toDouble(), v[QStringLiteral("cost")].toDouble());
        // A variant counts as proved by descent only when its first descent claims optimality and
        // also ends on the final tour; a first descent that is optimal but with another tour must
        // give false.
        const QJsonObject first = answer[QStringLiteral("firstDescent")].toObject();
        QCOMPARE(first[QStringLiteral("optimal")].toBool()
                     && first[QStringLiteral("tour")] == answer[QStringLiteral("tour")],
                 v[QStringLiteral("provedByDescent")].toBool());
    }

    // Without them the same seed makes the set by the program's own rules,
    // and its JSON names those.
    QTemporaryDir own;
    // Same seed and share, no rule options: only the rules object in the JSON is checked, as exact
    // text.
    QCOMPARE(solve({QStringLiteral("--class=5"), QStringLiteral("--seed=31"),
                    QStringLiteral("--forbidden=0.3"), QStringLiteral("--out"), own.path()})
                 .exitCode,
             0);
    QVERIFY(vetrama::test::ReadAll(own.filePath(QStringLiteral("Ответы.json")))
                .contains(R"("rules": {"forcedZero": "zero", "tie": "include", "order": "descent"})"));
}

// A set of ten-city variants: each task file holds its variant in the
// sized record and gives the set's answer back.
void TestCliClassSet::tenCities()
{
    QTemporaryDir dir;
    // The set folder is created below the temporary one.
    const QString folder = dir.filePath(QStringLiteral("set"));
    const Run run
        = solve({QStringLiteral("--class=2"), QStringLiteral("--cities=10"), QStringLiteral("--seed=5"),
                 QStringLiteral("--forbidden=0.1"), QStringLiteral("--out"), folder});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray variants = answers(folder);
    QCOMPARE(variants.size(), 2);
    for (const QJsonValue &value : variants) {
        const QJsonObject v = value.toObject();
        const QString path = folder + '/' + v[QStringLiteral("file")].toString();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Every task file of ten cities must start with this exact five-byte header.
        QCOMPARE(bytes.left(5), QByteArray("VQ\x02\x00\x0a", 5));
        // The whole file has a fixed size: the five header bytes plus 800 and 15 more.
        QCOMPARE(bytes.size(), 5 + 800 + 15);
        const Run answer = solve({QStringLiteral("--continue"), QStringLiteral("--json"), path});
        QCOMPARE(answer.exitCode, 0);
        const QJsonObject solved = QJsonDocument::fromJson(answer.out).object();
        QCOMPARE(solved[QStringLiteral("cities")].toInt(), 10);
        // The single-task JSON gives the variant as a string while Ответы.json gives it as a
        // number, hence the conversion.
        QCOMPARE(solved[QStringLiteral("variant")].toString(),
                 QString::number(v[QStringLiteral("variant")].toInt()));
        QCOMPARE(solved[QStringLiteral("tour")].toString(), v[QStringLiteral("tour")].toString());
        QCOMPARE(solved[QStringLiteral("cost")].toDouble(), v[QStringLiteral("cost")].toDouble());
    }
    QDir files(folder);
    // Only a lower bound: the pages of the set are written as PDF files, at least two of them.
    QVERIFY(files.entryList({QStringLiteral("*.pdf")}).size() >= 2);
}

void TestCliClassSet::folderInUse()
{
    QTemporaryDir dir;
    // All three runs use the same arguments and seed, so the third run must reproduce the first.
    const QStringList set{QStringLiteral("--class=3"), QStringLiteral("--cities=3"),
                          QStringLiteral("--seed=9"), QStringLiteral("--out"), dir.path()};
    const Run first = solve(set);
    QCOMPARE(first.exitCode, 0);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // Three task files plus three more: the answers JSON, the answers PDF and the problem sheet.
    QCOMPARE(files.size(), 3 + 3);

    const Run again = solve(set);
    // A second run into a folder that is no longer empty is refused with status 2 and prints
    // nothing on standard output.
    QCOMPARE(again.exitCode, 2);
    QVERIFY(again.out.isEmpty());
    QVERIFY2(
        QString::fromUtf8(again.err).startsWith(
            QStringLiteral("vetrama-solve: Папка «%1» не пуста.").arg(QDir::toNativeSeparators(dir.path()))),
        again.err.constData());

    // With --overwrite the same seed gives the same lines and exactly the same file names, with
    // nothing left over from the refused run.
    const Run replaced = solve(set + QStringList{QStringLiteral("--overwrite")});
    QCOMPARE(replaced.exitCode, 0);
    QCOMPARE(replaced.out, first.out);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
}

// A file that does not fit under the file size limit fails the set: the
// folder keeps the earlier set whole, with none of the new one's files
// beside it and no temporary file.
void TestCliClassSet::failedWriteKeepsTheOldSet()
{
    QTemporaryDir dir;
    // --overwrite is part of both runs, so the second fails only because of the size limit, not
    // because the folder is in use.
    const QStringList set{QStringLiteral("--class=3"), QStringLiteral("--cities=3"), QStringLiteral("--out"),
                          dir.path(), QStringLiteral("--overwrite")};
    QCOMPARE(solve(set + QStringList{QStringLiteral("--seed=9")}).exitCode, 0);
    // The whole folder, hidden files too, as the first set left it.
    const auto before = contents(dir.path());

    // Declared outside the braces so the result outlives the limit, whose scope covers only the
    // failing run.
    Run failed;
    {
        // The task files fit, the task sheets do not.
        const vetrama::test::FileSizeLimit limit(4096);
        // If the limit could not be set, the run below would succeed and the test would mean
        // nothing, so it stops here.
        QVERIFY(limit.active());
        failed = solve(set + QStringList{QStringLiteral("--seed=10")});
    }
    // A failed write is status 2 with nothing printed on standard output, so the set's lines are
    // never printed for a set that was not written.
    QCOMPARE(failed.exitCode, 2);
    QVERIFY(failed.out.isEmpty());
    // The message names the problem sheet, the first file over the limit, with the folder as
    // given, not with native separators.
    QCOMPARE(QString::fromUtf8(failed.err),
             QStringLiteral("vetrama-solve: %1/Условия.pdf: на диске нет места\n").arg(dir.path()));
    // The old set must be there byte for byte, with no file of the failed set and no temporary
    // file.
    QCOMPARE(contents(dir.path()), before);
}

// The set is written before its lines are printed; lines that cannot be
// printed are reported like any other failed output.
void TestCliClassSet::failedStandardOutput()
{
    // /dev/full exists only on some systems; every write to it fails with "no space left on the
    // device".
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    QTemporaryDir dir;
    // The shell sets $0 to the solver's path and $@ to its arguments, then exec replaces itself
    // with the solver, so only the solver's standard output goes to /dev/full.
    const Run run = vetrama::test::RunProgram(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >/dev/full"), QStringLiteral(VETRAMA_SOLVE),
         QStringLiteral("--lang=ru"), QStringLiteral("--class=2"), QStringLiteral("--cities=3"),
         QStringLiteral("--seed=5"), QStringLiteral("--out"), dir.path()});
    // A failed standard output gives status 1, unlike the status 2 of refused options and failed
    // file writes.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("vetrama-solve: стандартный вывод: на диске нет места\n"));
    // The set was written before the printing failed, so its answers file holds both variants.
    QCOMPARE(answers(dir.path()).size(), 2);
}

void TestCliClassSet::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Builds the base arguments --class 4 --out OUT followed by the row's own; OUT is replaced by
    // a real folder in badOptions.
    const auto set = [](std::initializer_list<const char *> more) {
        QStringList arguments{QStringLiteral("--class"), QStringLiteral("4"), QStringLiteral("--out"),
                              QStringLiteral("OUT")};
        for (const char *argument : more)
            arguments << QString::fromUtf8(argument);
        return arguments;
    };
    // --class=0 comes after the base --class 4, so the later value is the one checked.
    QTest::newRow("no variants") << set({"--class=0"}) << "Число вариантов должно быть от 1 до 200.";
    QTest::newRow("count word") << set({"--class=many"}) << "--class: 'many' — не целое число";
    // This row gives no --out at all, so no base arguments are used.
    QTest::newRow("no folder") << QStringList{QStringLiteral("--class=3")}
                               << "--class: нет папки; укажите её в --out";
    QTest::newRow("empty folder name") << set({"--out="}) << "--out: пустое имя папки";
    QTest::newRow("11 cities") << set({"--cities", "11"}) << "Число городов должно быть от 3 до 10.";
    QTest::newRow("variant 0") << set({"--first=0"}) << "Номер первого варианта должен быть не меньше 1.";
    QTest::newRow("costs upside down")
        << set({"--min=5", "--max=2"}) << "Наименьшая стоимость больше наибольшей.";
    QTest::newRow("cost of five digits")
        << set({"--max=10000"}) << "Стоимости должны быть целыми числами от 0 до 9999.";
    QTest::newRow("share beyond half")
        << set({"--forbidden=0.6"}) << "Доля запрещённых переходов должна быть от 0 до 0,5.";
    QTest::newRow("share word") << set({"--forbidden=some"}) << "--forbidden: 'some' — не число";
    // The accepted range for the seed is that of an unsigned 64-bit number, from 0 to
    // 18446744073709551615.
    QTest::newRow("negative seed") << set({"--seed=-1"})
                                   << "--seed: '-1' — не число от 0 до 18446744073709551615";
    // One past the largest 64-bit value is refused as not a number at all, with a different
    // message from the negative seed.
    QTest::newRow("seed past 64 bits")
        << set({"--seed=18446744073709551616"}) << "--seed: '18446744073709551616' — не число";
    QTest::newRow("both filters") << set({"--only-proved", "--only-continued"})
                                  << "--only-proved и --only-continued исключают друг друга";
    // With the minimum and the maximum cost both 5 no variant meets --only-continued, so none of
    // the four variants can be made.
    QTest::newRow("a filter no task meets") << set({"--cities=4", "--min=5", "--max=5", "--only-continued"})
                                            << "Не удалось составить 4 вариантов";
    QTest::newRow("a task too") << set({"task.txt"}) << "--class не принимает аргумента ЗАДАНИЕ";
    QTest::newRow("tie word") << set({"--tie=both"}) << "--tie: 'both' — не include или exclude";
    QTest::newRow("order word") << set({"--order=widest"}) << "--order: 'widest' — не descent или best-first";
    QTest::newRow("a task's option") << set({"--pdf=x.pdf"}) << "--pdf: не с --class";
    // The reverse case: an option of a set given with a task and no --class.
    QTest::newRow("a set's option for a task")
        << QStringList{QStringLiteral("--seed=1"), QStringLiteral("task.txt")} << "--seed: только с --class";
}

// Refused with one line on standard error and status 2; nothing is written.
void TestCliClassSet::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("set"));
    // Every argument containing OUT is rewritten, so the set folder below the temporary one is the
    // one checked for afterwards.
    arguments.replaceInStrings(QStringLiteral("OUT"), folder);
    // The messages as a Russian run writes them, the core's and the
    // command line's alike.
    const Run run = solve(QStringList{QStringLiteral("--lang=ru")} + arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    // Exactly one line on standard error, whichever part of the program refuses the arguments.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(QStringLiteral("vetrama-solve: ") + message), qPrintable(err));
    // The set folder must not even be created when the options are refused.
    QVERIFY(!QFileInfo::exists(folder));
}

void TestCliClassSet::help()
{
    // The Russian help names the Russian set's files.
    const Run run = solve({QStringLiteral("--help"), QStringLiteral("--lang=ru")});
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    // Each option of a set and the Russian answers file name must appear somewhere in the help
    // text.
    for (const char *word : {"--class", "--out", "--first", "--cities", "--min", "--max", "--forbidden",
                             "--seed", "--only-proved", "--only-continued", "--overwrite", "Ответы.json"})
        QVERIFY2(text.contains(QString::fromUtf8(word)), word);
}

// An English run names the set's files in English and writes the same set:
// the answers' JSON has the same fields and values, the task files the
// same bytes, under their English names.
void TestCliClassSet::englishSet()
{
    QTemporaryDir dir;
    const QString russian = dir.filePath(QStringLiteral("ru"));
    const QString english = dir.filePath(QStringLiteral("en"));
    // --only-continued keeps only continued variants, so both runs must pick the same three from
    // the same seed.
    const QStringList set{QStringLiteral("--class=3"), QStringLiteral("--cities=4"),
                          QStringLiteral("--seed=21"), QStringLiteral("--only-continued"),
                          QStringLiteral("--out")};
    const Run ru = solve(QStringList{QStringLiteral("--lang=ru")} + set + QStringList{russian});
    const Run en = solve(QStringList{QStringLiteral("--lang=en")} + set + QStringList{english});
    QCOMPARE(ru.exitCode, 0);
    QCOMPARE(en.exitCode, 0);

    const QMap<QString, QByteArray> ruFiles = contents(russian);
    const QMap<QString, QByteArray> enFiles = contents(english);
    // QMap keys come out sorted, so this is the complete English folder in alphabetical order.
    QCOMPARE(enFiles.keys(), (QStringList{"Answers.json", "Answers.pdf", "Problems.pdf", "Task_001.vtq",
                                          "Task_002.vtq", "Task_003.vtq"}));
    for (int variant = 1; variant <= 3; ++variant) {
        // Variant numbers padded to three digits: 1 gives 001.
        const QString number = QStringLiteral("%1").arg(variant, 3, 10, QLatin1Char('0'));
        QCOMPARE(enFiles[QStringLiteral("Task_%1.vtq").arg(number)],
                 ruFiles[QStringLiteral("Задание_%1.vtq").arg(number)]);
    }
    // The same JSON but for the task files' names.
    QCOMPARE(QString::fromUtf8(enFiles[QStringLiteral("Answers.json")]),
             QString::fromUtf8(ruFiles[QStringLiteral("Ответы.json")])
                 .replace(QStringLiteral("Задание_"), QStringLiteral("Task_")));
    // The printed lines differ in the same way only, in the file names.
    QCOMPARE(QString::fromUtf8(en.out),
             QString::fromUtf8(ru.out).replace(QStringLiteral("Задание_"), QStringLiteral("Task_")));
    QVERIFY(en.out.contains("Task_001.vtq"));
    // The pages are the same set's in other words.
    QVERIFY(!enFiles[QStringLiteral("Answers.pdf")].isEmpty());
    // The PDFs must be non-empty and differ from the Russian ones, their text being in the other
    // language.
    QVERIFY(enFiles[QStringLiteral("Answers.pdf")] != ruFiles[QStringLiteral("Ответы.pdf")]);
    QVERIFY(!enFiles[QStringLiteral("Problems.pdf")].isEmpty());
    QVERIFY(enFiles[QStringLiteral("Problems.pdf")] != ruFiles[QStringLiteral("Условия.pdf")]);
}

QTEST_APPLESS_MAIN(TestCliClassSet)
#include "tst_cli_classset.moc"
