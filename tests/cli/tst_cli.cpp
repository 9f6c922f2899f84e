/*
 * Runs the built command-line solver as a child process on example tasks, piped text and crafted
 * files, and checks its plain log, its JSON, its exit status and its error lines. Every check goes
 * through solve() or RunProgram, and each of these starts a fresh process, so cases share no state
 * beyond files in a test's own temporary directory. Many checks compare two runs with each other
 * rather than with fixed text: piped against file, a --step prefix against the whole log, English
 * tables against Russian, a saved file against its reload. The exit statuses are 0 for a solve, 2
 * for refused input and 1 for output that could not be written.
 */
#include <QtTest>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "SolverRuns.h"

using vetrama::test::Run;

namespace {

// Shorthand for the built solver run in the test's working directory with the system environment;
// each call is a separate process.
Run solve(const QStringList &arguments, const QByteArray &input = {})
{
    return vetrama::test::Solve(arguments, input);
}

// The environment of a desktop whose messages' language is lang (LANG
// alone; none of the variables that would override it).
QProcessEnvironment desktop(const QString &lang)
{
    // Starts from the test's own environment so that PATH and the rest stay as they are; only the
    // variables that choose the message language are touched.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three take precedence over LANG when the language of messages is chosen, so any of
    // them inherited from the test's shell would decide the language instead of lang.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), lang);
    return environment;
}

bool hasCyrillic(const QString &text)
{
    // The Unicode Cyrillic block; static, so the pattern is compiled once per run.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    // A single Cyrillic letter anywhere is enough, so one untranslated word in an English log
    // fails the check.
    return text.contains(cyrillic);
}

// A row of a step's table: a blank (or, numbered, " k "), then slots of
// five characters, each a cell right-aligned, marked or not.
bool isTableRow(QString line)
{
    // The numbered prefix is exactly three characters: a blank, one digit, a blank.
    static const QRegularExpression numbered(QStringLiteral("^ \\d "));
    // Each five-character slot is leading blanks, an optional * or ^ marker, then one value:
    // digits with . or , and exponent signs, the ... of a forbidden cell, or the infinity sign.
    static const QRegularExpression slot(QStringLiteral("^ *[*^]?([0-9.,E+-]+|\\.\\.\\.|∞)$"));
    // Lines that begin with text are ruled out at once; headings that begin with a blank are left
    // to the slot checks below.
    if (!line.startsWith(' '))
        return false;
    // Example: '   ...  2,5    1' has a blank, not a digit, in second place, so one character is
    // dropped, leaving 15 characters: the slots '  ...', '  2,5' and '    1', each of which
    // matches.
    line = line.mid(line.contains(numbered) ? 3 : 1);
    // At least three slots, the fewest cities a task has, and no partial slot at the end.
    if (line.size() < 15 || line.size() % 5 != 0)
        return false;
    // Every slot must match, so one word anywhere in the line rejects it.
    for (qsizetype i = 0; i < line.size(); i += 5)
        if (!line.mid(i, 5).contains(slot))
            return false;
    return true;
}

} // namespace

// Declared only when VETRAMA_EXAMPLES is defined, so this test builds only with the examples
// folder configured.
constexpr auto example = vetrama::test::Example;

// Qt Test runs the private slots in declaration order; each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void printsTheLog();
    void variantAndSeparator();
    void json();
    void jsonWithoutTour();
    void continuation();
    void optimalTours_data();
    void optimalTours();
    void optimalToursBeyondTheList();
    void bestFirstOrder();
    void stepShowsTheSolveAsItStood_data();
    void stepShowsTheSolveAsItStood();
    void stepsAndLastStepAgree_data();
    void stepsAndLastStepAgree();
    void badInput_data();
    void badInput();
    void badInputInRussian_data();
    void badInputInRussian();
    void englishLog_data();
    void englishLog();
    void desktopLanguage_data();
    void desktopLanguage();
    void taskFiles();
    void taskFilesKeepTheVariant_data();
    void taskFilesKeepTheVariant();
    void help();
    void version_data();
    void version();
    void failedStandardOutput_data();
    void failedStandardOutput();
};

// The plain log of the four-city example: the heading first, a line listing the moves
// (2;1),(2;4),(4;3), and the tour and its cost just before the final line break.
void TestCli::printsTheLog()
{
    const Run run = solve({example("four-cities.txt")});
    QCOMPARE(run.exitCode, 0);
    // A successful solve writes nothing to standard error.
    QVERIFY(run.err.isEmpty());
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    QCOMPARE(lines.first(), QStringLiteral(" Задание № 1"));
    QVERIFY(lines.contains(QStringLiteral("(2;1),(2;4),(4;3)")));
    // Counted from the end: the last element is the empty string after the final newline, so
    // size()-3 is the tour and size()-2 the cost.
    QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("     1-3-2-4-1"));
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral(" Стоимость - 14 единиц"));
    QCOMPARE(lines.last(), QString()); // the output ends with a line break

    // The same task from standard input, written differently.
    const Run piped
        = solve({QStringLiteral("-")}, "\n# comment\n0 8 2 3\n5 x 2 2\n2 3 ... 4.0\n 7 7 3e0 ...\n");
    // The piped text adds a comment line and a blank line, holds 0, x and ... on the diagonal, and
    // writes 4.0 and 3e0 for whole numbers, yet the log must equal the file's byte for byte.
    QCOMPARE(piped.exitCode, 0);
    QCOMPARE(piped.out, run.out);
}

void TestCli::variantAndSeparator()
{
    // --decimal-separator changes only how numbers are printed: the input still uses '.', and 2.5
    // shows as 2,5 in the echoed table.
    const Run run = solve({QStringLiteral("--variant"), QStringLiteral("12"),
                           QStringLiteral("--decimal-separator"), QStringLiteral(","), QStringLiteral("-")},
                          "... 2.5 1\n1 ... 3\n2 1.25 ...\n");
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    // --variant sets the number in the task heading and again in the solution heading at index 7.
    QCOMPARE(lines.at(0), QStringLiteral(" Задание № 12"));
    QCOMPARE(lines.at(3), QStringLiteral("   ...  2,5    1"));
    QCOMPARE(lines.at(7), QStringLiteral(" Решение задания № 12"));
}

void TestCli::json()
{
    // A task whose first descent does not prove its tour: 1-3-4-2-1 at cost 18 is reported with
    // optimal false and 3 steps.
    const Run run = solve({QStringLiteral("--json"), QStringLiteral("--variant"), QStringLiteral("3"),
                           example("not-proved.txt")});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(run.out, &error).object();
    // fromJson reports NoError only when the whole output is one JSON document, with no stray text
    // around it.
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(root.value("variant").toString(), QStringLiteral("3"));
    QCOMPARE(root.value("cities").toInt(), 4);
    QCOMPARE(root.value("tour").toString(), QStringLiteral("1-3-4-2-1"));
    QCOMPARE(root.value("cost").toDouble(), 18.0);
    QCOMPARE(root.value("optimal").toBool(), false);
    QCOMPARE(root.value("steps").toInt(), 3);
    // Without --continue the answer is the first descent's alone.
    QVERIFY(!root.contains("firstDescent") && !root.contains("branches") && !root.contains("tree"));
    const QJsonArray log = root.value("log").toArray();
    QCOMPARE(log.first().toString(), QStringLiteral(" Задание № 3"));
    QCOMPARE(log.last().toString().left(30), QStringLiteral(" Для получения оптимального ре"));
    // Each bold entry is a pair [log line index, column]; the five characters from that column
    // must be a marked table slot.
    for (const auto &run2 : root.value("bold").toArray()) {
        const QJsonArray pair = run2.toArray();
        const QString line = log.at(pair.at(0).toInt()).toString();
        const QString slot = line.mid(pair.at(1).toInt(), 5);
        QVERIFY2(slot.contains('*') || slot.contains('^'), qPrintable(line));
    }
    const QJsonArray nodes = root.value("nodes").toArray();
    // Five records: the root plus one pair per level, two levels here, which is why node 3 is at
    // level 2.
    QCOMPARE(nodes.size(), 5);
    const QJsonObject rootNode = nodes.at(0).toObject();
    QCOMPARE(rootNode.value("row").toInt(), 0);
    QCOMPARE(rootNode.value("level").toInt(), 0);
    QCOMPARE(rootNode.value("isRight").toBool(), true);
    QCOMPARE(rootNode.value("included").toBool(), true);
    QCOMPARE(nodes.at(1).toObject().value("included").toBool(), false);
    QCOMPARE(nodes.at(3).toObject().value("level").toInt(), 2);

    // Numbers read back to the same double.
    const Run fractions
        = solve({QStringLiteral("--json"), QStringLiteral("-")}, "... 0.1 0.7\n0.2 ... 0.3\n0.6 0.1 ...\n");
    const QJsonObject f = QJsonDocument::fromJson(fractions.out).object();
    // Both tours of this task, 1-2-3-1 (0.1+0.3+0.6) and 1-3-2-1 (0.7+0.1+0.2), sum to 1, so the
    // check holds whichever one is reported.
    QCOMPARE(f.value("cost").toDouble(), 0.1 + 0.3 + 0.6);
}

void TestCli::jsonWithoutTour()
{
    // Rows 1 and 2 forbid every move, so no tour exists.
    const Run run
        = solve({QStringLiteral("--json"), QStringLiteral("-")}, "... ... ...\n... ... ...\n4 6 ...\n");
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    // Tour and cost are present as JSON null rather than left out of the object.
    QVERIFY(root.value("tour").isNull());
    QVERIFY(root.value("cost").isNull());
    QCOMPARE(root.value("optimal").toBool(), false);
    const QJsonArray log = root.value("log").toArray();
    // More than five lines, so the offsets from the end below stay in range.
    QVERIFY(log.size() > 5);
    // The no-moves sentence is fifth from the end and the warning heading third, with a fixed tail
    // after them.
    QCOMPARE(log.at(log.size() - 5).toString(),
             QStringLiteral(" В матрице не осталось разрешённых переходов."));
    QCOMPARE(log.at(log.size() - 3).toString(), QStringLiteral(" ВНИМАНИЕ!!!"));
}

void TestCli::continuation()
{
    const QString task = example("not-proved.txt");
    // The same task without --continue: the prefix the continued log must keep.
    const Run first = solve({task});
    const Run continued = solve({QStringLiteral("--continue"), task});
    QCOMPARE(continued.exitCode, 0);
    // The first part of the log stays as it was; the answer comes last.
    QVERIFY(continued.out.startsWith(first.out));
    QVERIFY(continued.out.size() > first.out.size());
    // The continued search finds 1-4-3-2-1 at 17, cheaper than the first descent's 18.
    QVERIFY(continued.out.endsWith(" Оптимальный путь: \n     1-4-3-2-1\n Стоимость - 17 единиц\n"));

    const Run json = solve({QStringLiteral("--continue"), QStringLiteral("--json"), task});
    const QJsonObject root = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(root.value("tour").toString(), QStringLiteral("1-4-3-2-1"));
    QCOMPARE(root.value("cost").toDouble(), 17.0);
    QCOMPARE(root.value("optimal").toBool(), true);
    // With --continue the first descent's own answer is kept apart under firstDescent, beside the
    // final one.
    const QJsonObject firstDescent = root.value("firstDescent").toObject();
    QCOMPARE(firstDescent.value("tour").toString(), QStringLiteral("1-3-4-2-1"));
    QCOMPARE(firstDescent.value("cost").toDouble(), 18.0);
    QCOMPARE(firstDescent.value("optimal").toBool(), false);
    QCOMPARE(root.value("branches").toInt(), 2);
    const QJsonArray tree = root.value("tree").toArray();
    QVERIFY(tree.size() > 5);
    // Only the root has a null parent; every other node names an earlier id, so the tree can be
    // built in one pass from the front.
    QVERIFY(tree.at(0).toObject().value("parent").isNull());
    int records = 0;
    for (int k = 0; k < tree.size(); ++k) {
        const QJsonObject node = tree.at(k).toObject();
        // Ids are the array positions, starting at 0.
        QCOMPARE(node.value("id").toInt(), k);
        if (k > 0)
            QVERIFY(node.value("parent").toInt() < k);
        const QString status = node.value("status").toString();
        QVERIFY2(QStringList({"followed", "record", "cut", "dead", "open"}).contains(status),
                 qPrintable(status));
        // Counts the nodes marked record; a finished search must have at least one.
        records += status == QLatin1String("record") ? 1 : 0;
        // No node is left open after a full search.
        QVERIFY(status != QLatin1String("open"));
    }
    QVERIFY(records >= 1);

    // A tour the first descent proved: --continue appends nothing, unless
    // other tours cost as much; then only they are named.
    const Run proved = solve({example("three-cities.txt")});
    // Three cities: the proved answer is the only optimum, so --continue prints exactly the same
    // log.
    QCOMPARE(solve({QStringLiteral("--continue"), example("three-cities.txt")}).out, proved.out);
    const Run provedWithOthers = solve({example("four-cities.txt")});
    // Four cities: the answer is proved but two other tours tie with it, so --continue adds the
    // count and all three tours, the answer first.
    QCOMPARE(solve({QStringLiteral("--continue"), example("four-cities.txt")}).out,
             provedWithOthers.out
                 + "\n Оптимальных маршрутов: 3.\n     1-3-2-4-1\n     1-4-2-3-1\n     1-4-3-2-1\n");

    // The whole tree as pictures.
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("tree.svg"));
    const QString png = dir.filePath(QStringLiteral("tree.png"));
    // Both pictures from one run; each option takes its own path.
    QCOMPARE(solve({QStringLiteral("--continue"), QStringLiteral("--tree-svg"), svg,
                    QStringLiteral("--tree-png"), png, task})
                 .exitCode,
             0);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    // The SVG must contain an svg element; the PNG is checked by the fixed eight-byte PNG file
    // signature.
    QVERIFY(svgFile.readAll().contains("<svg"));
    QFile pngFile(png);
    QVERIFY(pngFile.open(QIODevice::ReadOnly));
    QVERIFY(pngFile.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8));
}

void TestCli::optimalTours_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("task");
    // An empty list means the key must be absent from the JSON, not present as an empty array.
    QTest::addColumn<QStringList>("tours"); // none: no "optimalTours"

    const QString continued = QStringLiteral("--continue");
    // Proved by the first descent: known to be optimal with or without
    // continuing; the answer, 1-3-2-4-1, comes first.
    QTest::newRow("proved, three tours")
        << QStringList{} << example("four-cities.txt") << QStringList{"1-3-2-4-1", "1-4-2-3-1", "1-4-3-2-1"};
    // Continuing a task that is already proved leaves the list unchanged.
    QTest::newRow("proved, continued") << QStringList{continued} << example("four-cities.txt")
                                       << QStringList{"1-3-2-4-1", "1-4-2-3-1", "1-4-3-2-1"};
    QTest::newRow("proved, one tour")
        << QStringList{} << example("three-cities.txt") << QStringList{"1-3-2-1"};
    // Not proved: nothing is known until the search is continued.
    QTest::newRow("not proved") << QStringList{} << example("not-proved.txt") << QStringList{};
    // The continued search proves a single optimum.
    QTest::newRow("continued to the optimum")
        << QStringList{continued} << example("not-proved.txt") << QStringList{"1-4-3-2-1"};
    // The answer at a step before the end is still the final one.
    QTest::newRow("a step shown") << QStringList{continued, QStringLiteral("--step"), QStringLiteral("2")}
                                  << example("not-proved.txt") << QStringList{"1-4-3-2-1"};
}

// "optimalTours" whenever the answer is known to be optimal, the answer
// first.
void TestCli::optimalTours()
{
    QFETCH(QStringList, options);
    QFETCH(QString, task);
    QFETCH(QStringList, tours);
    const Run run = solve(options + QStringList{QStringLiteral("--json"), task});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    // The key is present exactly when a list is expected, so an unproved task must omit it.
    QCOMPARE(root.contains("optimalTours"), !tours.isEmpty());
    if (tours.isEmpty())
        return;
    QCOMPARE(root.value("optimalTours").toArray(), QJsonArray::fromStringList(tours));
    // The reported tour is the first entry of the list.
    QCOMPARE(root.value("tour").toString(), tours.front());
    QVERIFY(root.value("optimal").toBool());

    // No tour at all, before and after continuing.
    for (const QStringList &more : {QStringList{}, QStringList{QStringLiteral("--continue")}}) {
        // The no-move task of jsonWithoutTour, which has no tour in either mode.
        const Run none = solve(more + QStringList{QStringLiteral("--json"), QStringLiteral("-")},
                               "... ... ...\n... ... ...\n4 6 ...\n");
        QCOMPARE(none.exitCode, 0);
        QVERIFY(!QJsonDocument::fromJson(none.out).object().contains("optimalTours"));
    }
}

// Six cities whose moves all cost the same: all 120 tours are optimal. The
// JSON names the first 24 as the continued log does, the answer first, and
// the log says how many more there are.
void TestCli::optimalToursBeyondTheList()
{
    QByteArray task;
    // Every cell holds 3; with city 1 as the fixed start, six cities give 5! = 120 tours, each of
    // six moves costing 3.
    for (int row = 0; row < 6; ++row)
        task += "3 3 3 3 3 3\n";
    const Run run
        = solve({QStringLiteral("--continue"), QStringLiteral("--json"), QStringLiteral("-")}, task);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject root = QJsonDocument::fromJson(run.out).object();
    const QJsonArray tours = root.value("optimalTours").toArray();
    // The list stops at 24 entries; the other 120 − 24 = 96 are only counted.
    QCOMPARE(tours.size(), 24);
    QCOMPARE(tours.first().toString(), root.value("tour").toString());
    const QJsonArray log = root.value("log").toArray();
    // The last 26 log lines are the count line, the 24 tours indented by five blanks, and the line
    // naming the 96 not listed.
    QCOMPARE(log.at(log.size() - 26).toString(), QStringLiteral(" Оптимальных маршрутов: 120."));
    // Log line size-25+k is the k-th listed tour, in the same order as the JSON array.
    for (int k = 0; k < 24; ++k)
        QCOMPARE(log.at(log.size() - 25 + k).toString(), QStringLiteral("     ") + tours.at(k).toString());
    QCOMPARE(log.last().toString(), QStringLiteral("     и ещё таких же маршрутов: 96."));
}

// --order best-first leaves a descent for the open branch of a smaller
// bound; the first descent and the answer are the same in either order.
void TestCli::bestFirstOrder()
{
    // A four-city task on which the two orders take different paths: 8 steps in descent order
    // against 6 best-first.
    const QByteArray task("... 23 12 10\n12 ... 18 ...\n24 9 ... 1\n2 14 27 ...\n");
    const Run descent
        = solve({QStringLiteral("--continue"), QStringLiteral("--json"), QStringLiteral("-")}, task);
    const Run named = solve({QStringLiteral("--continue"), QStringLiteral("--json"),
                             QStringLiteral("--order"), QStringLiteral("descent"), QStringLiteral("-")},
                            task);
    const Run bestFirst
        = solve({QStringLiteral("--continue"), QStringLiteral("--json"), QStringLiteral("--order"),
                 QStringLiteral("best-first"), QStringLiteral("-")},
                task);
    QCOMPARE(descent.exitCode, 0);
    QCOMPARE(bestFirst.exitCode, 0);
    // The default order is descent: naming it explicitly gives byte-identical output.
    QCOMPARE(named.out, descent.out);
    const QJsonObject d = QJsonDocument::fromJson(descent.out).object();
    const QJsonObject b = QJsonDocument::fromJson(bestFirst.out).object();
    QCOMPARE(b.value("tour"), d.value("tour"));
    // Both orders share the first descent and reach the same final tour.
    QCOMPARE(b.value("firstDescent"), d.value("firstDescent"));
    QCOMPARE(b.value("steps").toInt(), 6);
    QCOMPARE(d.value("steps").toInt(), 8);
    // Counts the log lines that mark a descent being left; best-first writes one here, descent
    // order none.
    const auto leaves = [](const QJsonObject &root) {
        int count = 0;
        for (const QJsonValue &line : root.value("log").toArray())
            count += line.toString().startsWith(QStringLiteral(" Спуск прерван:")) ? 1 : 0;
        return count;
    };
    QCOMPARE(leaves(b), 1);
    QCOMPARE(leaves(d), 0);
    // Without --continue the order changes nothing.
    QCOMPARE(solve({QStringLiteral("--order"), QStringLiteral("best-first"), QStringLiteral("-")}, task).out,
             solve({QStringLiteral("-")}, task).out);
}

void TestCli::stepShowsTheSolveAsItStood_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("lastStep");
    QTest::addColumn<int>("firstDescentSteps");

    // lastStep is the final step's number and firstDescentSteps the step at which the first
    // descent ends; they are equal when that descent proves its answer, as for 4 and 3 cities.
    QTest::newRow("4 cities") << QStringList{} << example("four-cities.txt") << 4 << 4;
    QTest::newRow("3 cities") << QStringList{} << example("three-cities.txt") << 2 << 2;
    QTest::newRow("continued") << QStringList{QStringLiteral("--continue")} << example("not-proved.txt") << 6
                               << 3;
}

// Each step's log is the whole log cut just before the next table (or the
// lines leading into it), and the last step is the whole solve.
void TestCli::stepShowsTheSolveAsItStood()
{
    QFETCH(QStringList, options);
    QFETCH(QString, task);
    QFETCH(int, lastStep);
    QFETCH(int, firstDescentSteps);

    // The whole solve, once as JSON for its full log and node count and once as plain text for the
    // prefix checks.
    const Run whole = solve(options + QStringList{QStringLiteral("--json"), task});
    QCOMPARE(whole.exitCode, 0);
    const QJsonObject all = QJsonDocument::fromJson(whole.out).object();
    const QJsonArray allLines = all.value("log").toArray();
    const Run plainWhole = solve(options + QStringList{task});

    qsizetype previous = 0;
    // Steps are numbered from 0, so the 4-city row runs steps 0 to 4, five runs in each format.
    for (int k = 0; k <= lastStep; ++k) {
        const QStringList args = options + QStringList{QStringLiteral("--step"), QString::number(k)};
        const Run text = solve(args + QStringList{task});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.err.isEmpty());
        // A step's text is a prefix of the whole log and equals it only at the last step.
        QVERIFY(plainWhole.out.startsWith(text.out));
        QCOMPARE(text.out == plainWhole.out, k == lastStep);

        const Run json = solve(args + QStringList{QStringLiteral("--json"), task});
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(root.value("step").toInt(), k);
        QCOMPARE(root.value("lastStep").toInt(), lastStep);
        const QJsonArray lines = root.value("log").toArray();
        // Each step adds lines, so the step logs grow strictly.
        QVERIFY(lines.size() > previous);
        previous = lines.size();
        // The JSON log lines, each followed by a newline, must rebuild the plain output exactly,
        // trailing newline included.
        QCOMPARE(QString::fromUtf8(text.out), [&] {
            QString joined;
            for (const auto &line : lines)
                joined += line.toString() + '\n';
            return joined;
        }());
        // The step's own table is in; the next one is not.
        QStringList headings;
        for (const auto &line : lines)
            if (line.toString().startsWith(QStringLiteral(" Шаг № ")))
                headings << line.toString();
        // Headings count from step 0, so step k has k+1 of them, and the last is its own.
        QCOMPARE(headings.size(), k + 1);
        QCOMPARE(headings.last(), QStringLiteral(" Шаг № %1").arg(k));
        // What follows a step: the next table, the line of the branch it
        // belongs to, or after the first descent the continuation's opening
        // block, which starts with an empty line.
        if (k < lastStep) {
            // Since k < lastStep, the step's log is shorter than the whole one, and this index is
            // the first line the step cut off.
            const QString next = allLines.at(lines.size()).toString();
            QVERIFY2(k == firstDescentSteps ? next.isEmpty()
                                            : next.startsWith(QStringLiteral(" Шаг № "))
                                                  || next.startsWith(QStringLiteral(" Ветвь № ")),
                     qPrintable(next));
        }
        // No bold run points past the end of the step's log.
        for (const auto &run : root.value("bold").toArray())
            QVERIFY(run.toArray().at(0).toInt() < lines.size());
        // The records: the root and one pair per level drawn so far.
        const QJsonArray nodes = root.value("nodes").toArray();
        // The root plus whole pairs always gives an odd count: 1, 3, 5 and so on.
        QVERIFY(nodes.size() % 2 == 1);
        // The node list is complete from the step before the first descent ends: with 4 cities
        // (firstDescentSteps 4), steps 3 and 4 show every node and steps 0 to 2 show fewer.
        QCOMPARE(nodes.size() == all.value("nodes").toArray().size(), k >= firstDescentSteps - 1);
    }
}

void TestCli::stepsAndLastStepAgree_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("task");
    QTest::addColumn<int>("steps");

    // The first descent runs out of admissible moves at step 2; continued,
    // the one branch it left open is a dead end at once, and the
    // continuation, without a table, is step 3.
    const QByteArray stuck("... ... ...\n... ... ...\n4 6 ...\n");
    // Without --continue the solve stops at step 2, where no admissible move is left.
    QTest::newRow("no tour") << QStringList{} << stuck << 2;
    QTest::newRow("no tour, continued without a table")
        << QStringList{QStringLiteral("--continue")} << stuck << 3;
    QTest::newRow("no tour, continued with tables")
        << QStringList{QStringLiteral("--continue")}
        << QByteArray(
               "... 1 1 3 ...\n... ... ... ... 3\n... 4 ... ... 2\n4 9 ... ... ...\n8 ... ... ... ...\n")
        << 7;
    // The not-proved example read as bytes and piped, so it goes through standard input like the
    // other rows.
    QTest::newRow("continued to a better tour") << QStringList{QStringLiteral("--continue")}
                                                << vetrama::test::ReadAll(example("not-proved.txt")) << 6;
}

// "steps" is the number of the solve's last step and "lastStep" the last
// step --step shows: the same step, counted the same way.
void TestCli::stepsAndLastStepAgree()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, task);
    QFETCH(int, steps);

    const QStringList json = options + QStringList{QStringLiteral("--json")};
    const Run whole = solve(json + QStringList{QStringLiteral("-")}, task);
    QCOMPARE(whole.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(whole.out).object().value("steps").toInt(), steps);
    // --step=0 is enough to learn the step count: its JSON carries lastStep and steps for the
    // whole solve.
    const Run first = solve(json + QStringList{QStringLiteral("--step=0"), QStringLiteral("-")}, task);
    const QJsonObject root = QJsonDocument::fromJson(first.out).object();
    QCOMPARE(root.value("lastStep").toInt(), steps);
    QCOMPARE(root.value("steps").toInt(), steps);
    // The last step is the whole solve.
    const Run last
        = solve(options + QStringList{QStringLiteral("--step"), QString::number(steps), "-"}, task);
    QCOMPARE(last.exitCode, 0);
    QCOMPARE(last.out, solve(options + QStringList{QStringLiteral("-")}, task).out);
}

void TestCli::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    const QStringList stdinTask{QStringLiteral("-")};
    // Only the start of the message is compared, so the system's reason after 'cannot read: ' may
    // vary.
    QTest::newRow("missing file") << QStringList{QStringLiteral("/nonexistent/task.txt")} << QByteArray()
                                  << "vetrama-solve: /nonexistent/task.txt: cannot read: ";
    QTest::newRow("two rows")
        << stdinTask << QByteArray("... 1\n2 ...\n")
        << "vetrama-solve: -: the task has 2 rows; a task has 3 to 10 rows, one per city";
    QTest::newRow("eleven rows") << stdinTask << QByteArray("1\n2\n3\n4\n5\n\n6\n7\n8\n9\n10\n11\n")
                                 << "vetrama-solve: -:12: the task has more than 10 rows";
    // 1.7E38 or more is a forbidden move and is accepted; 1E29 is over the 1E20 limit and, as the
    // first such token, is the one reported although 1E97 and 1E30 follow.
    QTest::newRow("huge costs that never ended a solve")
        << stdinTask << QByteArray("... 1.7E38 1E29\n1.7E38 ... 1E97\n1E30 1.7E38 ...\n")
        << QStringLiteral("vetrama-solve: -:1: '1E29' is larger in magnitude than the cost limit 1E20; "
                          "a forbidden move is written as 1.7E38 or more");
    // The limit applies to the magnitude, so a large negative cost is refused too.
    QTest::newRow("negative cost beyond the limit")
        << stdinTask << QByteArray("... 1 2\n3 ... -2E20\n5 6 ...\n")
        << QStringLiteral("vetrama-solve: -:2: '-2E20' is larger in magnitude than the cost limit 1E20");
    // The length 26 is given because the literal contains a NUL that would otherwise end it; the
    // message shows control bytes as \xNN escapes.
    QTest::newRow("NUL in a token") << stdinTask << QByteArray("... 5\0x 2\n3 ... 4\n5 6 ...\n", 26)
                                    << "vetrama-solve: -:1: '5\\x00x' is not a valid floating point value";
    QTest::newRow("escape in a token")
        << stdinTask << QByteArray("... 5\x1b[2J 2\n3 ... 4\n5 6 ...\n")
        << "vetrama-solve: -:1: '5\\x1b[2J' is not a valid floating point value";
    // 64 × 1024 + 1 = 65537 blanks, one byte over the size limit.
    QTest::newRow("text over 64 KiB") << stdinTask << QByteArray(64 * 1024 + 1, ' ')
                                      << "vetrama-solve: -: the task text is larger than 64 KiB";
    // An endless source: reading stops at the limit instead of running forever.
    QTest::newRow("endless zeros") << QStringList{QStringLiteral("/dev/zero")} << QByteArray()
                                   << "vetrama-solve: /dev/zero: the task text is larger than 64 KiB";
    QTest::newRow("short row") << stdinTask << QByteArray("... 1 2\n\n3 ...\n4 5 ...\n")
                               << "vetrama-solve: -:3: row 2 has 2 tokens; every row needs 3";
    QTest::newRow("not a number") << stdinTask << QByteArray("... 1 2\n3 ... 4\n5 six ...\n")
                                  << "vetrama-solve: -:3: 'six' is not a valid floating point value";
    // The input always uses '.'; a comma is refused even though --decimal-separator may print one.
    QTest::newRow("comma in a task") << stdinTask << QByteArray("... 1,5 2\n3 ... 4\n5 6 ...\n")
                                     << "vetrama-solve: -:1: '1,5' is not a valid floating point value";
    // 1e999 is beyond the range of a double; the message is the overflow text, with no quoted
    // token.
    QTest::newRow("too large") << stdinTask << QByteArray("... 1e999 2\n3 ... 4\n5 6 ...\n")
                               << "vetrama-solve: -:1: Floating point overflow";
    QTest::newRow("variant 0") << QStringList{QStringLiteral("--variant"), QStringLiteral("0"),
                                              QStringLiteral("-")}
                               << QByteArray("... 1 2\n3 ... 4\n5 6 ...\n")
                               << "vetrama-solve: --variant: '0' is not a task number from 1 to 999";
    // Only the start is checked, so the words after the quoted value are not fixed here.
    QTest::newRow("variant word") << QStringList{QStringLiteral("--variant=x"), QStringLiteral("-")}
                                  << QByteArray("... 1 2\n3 ... 4\n5 6 ...\n")
                                  << "vetrama-solve: --variant: 'x'";
    QTest::newRow("long separator") << QStringList{QStringLiteral("--decimal-separator"),
                                                   QStringLiteral(",,"), QStringLiteral("-")}
                                    << QByteArray("... 1 2\n3 ... 4\n5 6 ...\n")
                                    << "vetrama-solve: --decimal-separator: ',,'";
    // Any separator but the two the editor reads would run into the digits
    // or the exponent: 10.75 would read 10e75.
    for (const char *separator : {"e", "5", "-", ";"})
        QTest::addRow("separator %s", separator)
            << QStringList{QStringLiteral("--decimal-separator"), QLatin1String(separator),
                           QStringLiteral("-")}
            << QByteArray("... 10.75 2\n3 ... 4\n5 6 ...\n")
            << QStringLiteral("vetrama-solve: --decimal-separator: '%1' is not . or ,\n").arg(separator);
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour"), QStringLiteral("-")}
                                    << QByteArray() << "vetrama-solve: Unknown option 'colour'.";
    // With no arguments at all there is no task to read.
    QTest::newRow("no task") << QStringList{} << QByteArray() << "vetrama-solve: expected one TASK argument";
    const QByteArray threeCities("... 5 3\n2 ... 7\n4 6 ...\n");
    // three-cities has steps 0 to 2, so 3 is one past the end; the trailing newline in the
    // expected text pins the whole line.
    QTest::newRow("step past the last")
        << QStringList{QStringLiteral("--step"), QStringLiteral("3"), QStringLiteral("-")} << threeCities
        << "vetrama-solve: --step: 3 is not a step from 0 to 2\n";
    // The range check applies with --json too.
    QTest::newRow("negative step") << QStringList{QStringLiteral("--step=-1"), QStringLiteral("--json"),
                                                  QStringLiteral("-")}
                                   << threeCities << "vetrama-solve: --step: -1 is not a step from 0 to 2\n";
    QTest::newRow("step word") << QStringList{QStringLiteral("--step"), QStringLiteral("last"),
                                              QStringLiteral("-")}
                               << threeCities << "vetrama-solve: --step: 'last' is not a step number\n";
    // With --continue this task runs to step 6, so 7 is the first step number refused.
    QTest::newRow("step past the continuation")
        << QStringList{QStringLiteral("--continue"), QStringLiteral("--step"), QStringLiteral("7"),
                       example("not-proved.txt")}
        << QByteArray() << "vetrama-solve: --step: 7 is not a step from 0 to 6\n";
}

void TestCli::badInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    // The messages as an English run writes them; badInputInRussian has
    // the Russian ones.
    const Run run = solve(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + arguments, input);
    // Refused input gives exit status 2 and nothing on standard output.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    // Exactly one line on standard error.
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(message), qPrintable(err));
}

void TestCli::badInputInRussian_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");

    const QStringList stdinTask{QStringLiteral("-")};
    QTest::newRow("two rows")
        << stdinTask << QByteArray("... 1\n2 ...\n")
        << "vetrama-solve: -: в задании строк: 2; в задании от 3 до 10 строк, по одной на город";
    QTest::newRow("huge costs") << stdinTask
                                << QByteArray("... 1.7E38 1E29\n1.7E38 ... 1E97\n1E30 1.7E38 ...\n")
                                << "vetrama-solve: -:1: '1E29' по модулю больше предельной стоимости 1E20; "
                                   "запрещённый переход записывается как 1.7E38 или больше";
    QTest::newRow("not a number") << stdinTask << QByteArray("... 1 2\n3 ... 4\n5 six ...\n")
                                  << "vetrama-solve: -:3: 'six' не является числом";
    QTest::newRow("too large") << stdinTask << QByteArray("... 1e999 2\n3 ... 4\n5 6 ...\n")
                               << "vetrama-solve: -:1: Переполнение при вычислениях с плавающей точкой";
    QTest::newRow("variant 0") << QStringList{QStringLiteral("--variant=0"), QStringLiteral("-")}
                               << QByteArray("... 1 2\n3 ... 4\n5 6 ...\n")
                               << "vetrama-solve: --variant: '0' — не номер задания от 1 до 999";
    QTest::newRow("no task") << QStringList{} << QByteArray() << "vetrama-solve: нужен один аргумент ЗАДАНИЕ";
    // --lang takes only ru or en; an invalid --lang=de after --lang ru is reported in Russian.
    QTest::newRow("bad language") << QStringList{QStringLiteral("--lang=de"), QStringLiteral("-")}
                                  << QByteArray("... 1 2\n3 ... 4\n5 6 ...\n")
                                  << "vetrama-solve: --lang: 'de' — не ru или en";
}

// The same failures in a Russian run: the command line's own sentences
// and the core's, in Russian.
void TestCli::badInputInRussian()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    // The same checks as badInput, with --lang ru prepended.
    const Run run = solve(QStringList{QStringLiteral("--lang"), QStringLiteral("ru")} + arguments, input);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(err.count('\n'), 1);
    QVERIFY2(err.startsWith(message), qPrintable(err));
}

void TestCli::englishLog_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("golden");

    QTest::newRow("continued") << QStringList{QStringLiteral("--continue"), example("not-proved.txt")}
                               << QStringLiteral("not-proved-continued.en.log");
    QTest::newRow("detailed, continued, closed outside its branch")
        << QStringList{QStringLiteral("--explain"), QStringLiteral("--continue"), example("five-cities.txt")}
        << QStringLiteral("five-cities-detailed.en.log");
}

// The English log, line for line; and the Russian one's tables, tours and
// markers as they are: only the words differ (and where a sentence of the
// detailed log wraps).
void TestCli::englishLog()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, golden);
    const Run english = solve(QStringList{QStringLiteral("--lang=en")} + arguments);
    QCOMPARE(english.exitCode, 0);
    // Compared byte for byte with a golden log kept under VETRAMA_CLI_DATA.
    QCOMPARE(english.out, vetrama::test::ReadAll(QStringLiteral(VETRAMA_CLI_DATA "/") + golden));
    // The English log contains no Cyrillic letter, so no Russian word slipped through.
    QVERIFY(!hasCyrillic(QString::fromUtf8(english.out)));

    // The tables' rows in order, and each bold run's row and column.
    struct Tables
    {
        QStringList rows;
        QStringList bold;
    };
    // Runs the same arguments as JSON in one language and collects the table rows isTableRow
    // finds, plus each bold run as a 'line @column' string, so positions compare as text.
    const auto tables = [&](const QString &language) {
        const Run json
            = solve(QStringList{QStringLiteral("--json"), QStringLiteral("--lang"), language} + arguments);
        const QJsonObject root = QJsonDocument::fromJson(json.out).object();
        const QJsonArray log = root.value(QStringLiteral("log")).toArray();
        Tables found;
        for (const QJsonValue &line : log)
            if (isTableRow(line.toString()))
                found.rows << line.toString();
        for (const QJsonValue &run : root.value(QStringLiteral("bold")).toArray()) {
            const QJsonArray at = run.toArray();
            found.bold
                << QStringLiteral("%1 @%2").arg(log.at(at.at(0).toInt()).toString()).arg(at.at(1).toInt());
        }
        return found;
    };
    const Tables en = tables(QStringLiteral("en"));
    const Tables ru = tables(QStringLiteral("ru"));
    // More than 20 rows, so a matcher that found nothing cannot pass by comparing two empty lists.
    QVERIFY(en.rows.size() > 20);
    // Tables and markers carry no words: the same rows and the same bold positions in both
    // languages.
    QCOMPARE(en.rows, ru.rows);
    QVERIFY(!en.bold.isEmpty());
    QCOMPARE(en.bold, ru.bold);
}

void TestCli::desktopLanguage_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("help");  // a sentence of --help
    QTest::addColumn<QString>("error"); // the message of a bad --variant

    // Each row expects one sentence of --help and the exact error line for --variant=0.
    const QString englishHelp = QStringLiteral("Exit status: 0 when the task was solved");
    const QString englishError = QStringLiteral("--variant: '0' is not a task number from 1 to 999");
    const QString russianHelp = QStringLiteral("Код возврата: 0, если задача решена");
    const QString russianError = QStringLiteral("--variant: '0' — не номер задания от 1 до 999");
    QTest::newRow("en_US") << "en_US.UTF-8" << QStringList{} << englishHelp << englishError;
    // A German desktop still gets English; only Russian locales switch the language.
    QTest::newRow("de_DE") << "de_DE.UTF-8" << QStringList{} << englishHelp << englishError;
    QTest::newRow("C") << "C" << QStringList{} << englishHelp << englishError;
    QTest::newRow("ru_RU") << "ru_RU.UTF-8" << QStringList{} << russianHelp << russianError;
    // Any ru_ locale counts, not only ru_RU.
    QTest::newRow("ru_UA") << "ru_UA.UTF-8" << QStringList{} << russianHelp << russianError;
    QTest::newRow("ru_RU, --lang en")
        << "ru_RU.UTF-8" << QStringList{QStringLiteral("--lang"), QStringLiteral("en")} << englishHelp
        << englishError;
    QTest::newRow("en_US, --lang=ru")
        << "en_US.UTF-8" << QStringList{QStringLiteral("--lang=ru")} << russianHelp << russianError;
    // With two --lang options, the last one decides.
    QTest::newRow("the last --lang") << "en_US.UTF-8"
                                     << QStringList{QStringLiteral("--lang=en"), QStringLiteral("--lang=ru")}
                                     << russianHelp << russianError;
}

// Without --lang, the command line speaks the desktop's language: Russian
// for a Russian locale, English for any other.
void TestCli::desktopLanguage()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, options);
    QFETCH(QString, help);
    QFETCH(QString, error);
    const QString program = QStringLiteral(VETRAMA_SOLVE);
    // Called through RunProgram directly so that the desktop environment can be passed.
    const Run shown = vetrama::test::RunProgram(program, options + QStringList{QStringLiteral("--help")}, {},
                                                {}, desktop(lang));
    QCOMPARE(shown.exitCode, 0);
    // simplified() collapses the help's line wrapping and indentation, so the sentence matches
    // wherever it wraps; on failure the first 300 bytes are shown.
    QVERIFY2(QString::fromUtf8(shown.out).simplified().contains(help), shown.out.left(300).constData());
    const Run refused = vetrama::test::RunProgram(
        program, options + QStringList{QStringLiteral("--variant=0"), QStringLiteral("-")},
        "... 1 2\n3 ... 4\n5 6 ...\n", {}, desktop(lang));
    QCOMPARE(refused.exitCode, 2);
    // Here the whole of standard error is compared: one line.
    QCOMPARE(QString::fromUtf8(refused.err), QStringLiteral("vetrama-solve: %1\n").arg(error));
}

void TestCli::taskFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("four.vtq"));

    // Written from text, then solved from the file: the same log.
    const Run text = solve({QStringLiteral("--save-task"), saved, example("four-cities.txt")});
    QCOMPARE(text.exitCode, 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray record = file.readAll();
    file.close();
    // The record, then the trailer that keeps variant 1.
    QCOMPARE(record.size(), 205 + 15);
    QCOMPARE(record.left(5), QByteArray("VQ\x01\x00\x04", 5));
    // The first 11 bytes of the trailer are pinned exactly.
    QCOMPARE(record.mid(205, 11), QByteArray("VQTR\x01\x04\x00\x01\x00\x00\x00", 11));
    const Run fromFile = solve({saved});
    QCOMPARE(fromFile.exitCode, 0);
    // Solving the saved file gives the same log as solving the text.
    QCOMPARE(fromFile.out, text.out);

    struct Refused
    {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    // Two single-byte edits of a good record: byte 2 set to 3 must give the newer-version message,
    // and byte 4 set to 6 the format message.
    QByteArray newer = record;
    newer[2] = 3;
    QByteArray fiveCities = record;
    fiveCities[4] = 6;
    const Refused refused[] = {
        {"truncated", record.left(100), QStringLiteral("файл кончается раньше условия задачи")},
        {"newer", newer,
         QStringLiteral("Версия файла является более поздней! Пожалуйста, обновите программу.")},
        {"six cities", fiveCities, QStringLiteral("Неверный формат файла!")},
    };
    // Each refused file exits with 2, prints no log, and names its path in a single error line.
    for (const auto &r : refused) {
        const QString path = dir.filePath(QLatin1String(r.name));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(r.bytes);
        out.close();
        const Run run = solve({path});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("vetrama-solve: %1: %2\n").arg(path, r.message));
    }

    // A save that cannot be made leaves nothing behind and prints no log.
    const Run failed = solve({QStringLiteral("--save-task"), dir.filePath(QStringLiteral("missing/x.vtq")),
                              example("three-cities.txt")});
    QCOMPARE(failed.exitCode, 2);
    QVERIFY(failed.out.isEmpty());
    QVERIFY(QString::fromUtf8(failed.err).contains(QStringLiteral("missing/x.vtq")));
    // The save does not create the folder it needed.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
}

void TestCli::taskFilesKeepTheVariant_data()
{
    QTest::addColumn<QStringList>("saving");  // options of the run that saves the task
    QTest::addColumn<QStringList>("solving"); // options of the run that solves the file
    QTest::addColumn<int>("variant");         // the one the file is solved as

    const QStringList none;
    const QString option = QStringLiteral("--variant");
    // Each row saves four-cities with the saving options, solves that file with the solving
    // options while saving it again, then solves the second file alone.
    QTest::newRow("saved as 11") << QStringList{option, "11"} << none << 11;
    QTest::newRow("saved as 11, solved as 3") << QStringList{option, "11"} << QStringList{option, "3"} << 3;
    QTest::newRow("saved without a variant") << none << none << 1;
    // 999 is the highest variant; --variant 1 still overrides what the file keeps.
    QTest::newRow("saved as 999, solved as 1") << QStringList{option, "999"} << QStringList{option, "1"} << 1;
}

// A task file solves as the variant it keeps unless --variant says
// otherwise, and --save-task keeps the variant the task was solved as.
void TestCli::taskFilesKeepTheVariant()
{
    QFETCH(QStringList, saving);
    QFETCH(QStringList, solving);
    QFETCH(int, variant);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.vtq"));
    const QString second = dir.filePath(QStringLiteral("second.vtq"));

    QCOMPARE(solve(saving + QStringList{QStringLiteral("--save-task"), first, example("four-cities.txt")})
                 .exitCode,
             0);
    // Trace of 'saved as 11, solved as 3': first.vtq keeps 11, this run's --variant 3 gives the
    // heading ' Задание № 3', and second.vtq keeps 3.
    const Run run = solve(solving + QStringList{QStringLiteral("--save-task"), second, first});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split('\n');
    QCOMPARE(lines.at(0), QStringLiteral(" Задание № %1").arg(variant));
    // Saved again, the file keeps the variant it was solved as.
    const Run again = solve({second});
    QCOMPARE(again.exitCode, 0);
    // Without options the second file must reproduce that log, heading included.
    QCOMPARE(again.out, run.out);
}

void TestCli::help()
{
    const Run run = solve({QStringLiteral("--help"), QStringLiteral("--lang=en")});
    QCOMPARE(run.exitCode, 0);
    const QString text = QString::fromUtf8(run.out);
    // Each option and term must appear somewhere in the English help.
    for (const char *word : {"--variant", "--decimal-separator", "--json", "standard input", "Exit status",
                             "--order", "best-first", "optimalTours"})
        QVERIFY2(text.contains(QLatin1String(word)), word);
}

void TestCli::version_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")};
    // Asked for the version, it reads no task, not even a missing one.
    QTest::newRow("with a task") << QStringList{QStringLiteral("--version"),
                                                QStringLiteral("/nonexistent/task")};
}

void TestCli::version()
{
    QFETCH(QStringList, arguments);
    const Run run = solve(arguments);
    QCOMPARE(run.exitCode, 0);
    // Exactly the program name, the version and one newline.
    QCOMPARE(run.out, QByteArray("vetrama-solve " VETRAMA_VERSION "\n"));
    QVERIFY(run.err.isEmpty());
}

void TestCli::failedStandardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("redirection");
    QTest::addColumn<QString>("reason");

    // The reasons as an English run words them.
    const QStringList log{QStringLiteral("--lang=en"), example("four-cities.txt")};
    // Longer than stdio's buffer, so a write fails before the last flush.
    const QStringList json{QStringLiteral("--lang=en"), QStringLiteral("--continue"),
                           QStringLiteral("--json"), example("not-proved.txt")};
    const QStringList help{QStringLiteral("--lang=en"), QStringLiteral("--help")};
    const QStringList version{QStringLiteral("--lang=en"), QStringLiteral("--version")};
    // Four kinds of output, two failures each: eight rows.
    for (const auto &[name, arguments] : {std::pair{"log", log}, std::pair{"json", json},
                                          std::pair{"help", help}, std::pair{"version", version}}) {
        // /dev/full accepts the open but fails every write for lack of space, which the solver
        // reports as 'Disk full'.
        QTest::addRow("%s, disk full", name) << arguments << ">/dev/full"
                                             << "Disk full";
        // >&- closes standard output before the solver starts; the failed write is reported as
        // 'I/O error 9'.
        QTest::addRow("%s, closed", name) << arguments << ">&-"
                                          << "I/O error 9";
    }
}

// Output that cannot be written is an error like any other: one line on
// standard error and a status that is not success.
void TestCli::failedStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, redirection);
    QFETCH(QString, reason);
    // Skipped on systems without the device.
    if (redirection.contains(QLatin1String("/dev/full")) && !QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");

    // The shell applies the redirection and then execs the solver, passed as $0 with the test's
    // arguments as $@, so the exit status seen is the solver's own.
    const Run run = vetrama::test::RunProgram(QStringLiteral("/bin/sh"),
                                              QStringList{QStringLiteral("-c"),
                                                          QStringLiteral("exec \"$0\" \"$@\" ") + redirection,
                                                          QStringLiteral(VETRAMA_SOLVE)}
                                                  + arguments);
    // Failed output exits with 1, apart from the 2 used for refused input.
    QCOMPARE(run.exitCode, 1);
    // The whole message is compared; it names standard output as the stream that failed.
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("vetrama-solve: standard output: %1\n").arg(reason));
}

// Runs the tests under a QCoreApplication with no GUI, since these checks need none.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
