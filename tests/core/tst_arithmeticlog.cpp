#include "Fixtures.h"
#include "core/ArithmeticLog.h"
#include "core/NullReporters.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/SolveRecording.h"

#include <QtTest>

#include <algorithm>
#include <random>

using namespace vetrama;
using namespace vetrama::test;

Q_DECLARE_METATYPE(vetrama::ProblemState)

namespace {

struct Solved
{
    LogText direct; // written by the solve's own log and ContinueSearch
    LogText plain;  // the same without the detailed log
    SolveRecording recording;
    SearchOutcome search;
};

// The task solved and continued three ways: through the recorder with the
// detailed log (as the windows and the command line do), through the
// solve's own log with it, and without it.
Solved solve(const ProblemState &task, const BranchRules &rules = {})
{
    Solved solved;
    const NumberFormat format{"."};
    {
        ProblemState problem = task;
        SolverState solver;
        NullReporters others;
        ClearSolverState(solver);
        RecordedSolve recorded = RecordSolve(problem, solver, "1", format, others.reporters(), true, rules);
        solved.recording = std::move(recorded.recording);
        if (!recorded.outcome.error)
            solved.search = ContinueRecording(solved.recording, NumberLabels{});
    }
    for (const bool explain : {true, false}) {
        LogText &log = explain ? solved.direct : solved.plain;
        ProblemState problem = task;
        SolverState solver;
        NullReporters others;
        TextSolveLog text(log, problem, solver, format, explain);
        ClearSolverState(solver);
        if (!SolveTask(problem, solver, "1", others.reporters(text), rules).error)
            (void) ContinueSearch(task, log, format, NumberLabels{}, MaxSearchBranches, nullptr, explain,
                                  rules);
    }
    return solved;
}

QStringList qLines(const LogText &log)
{
    QStringList out;
    for (const auto &line : log.lines)
        out << QString::fromStdString(line);
    return out;
}

ProblemState randomTask(std::mt19937_64 &random, int maxCost)
{
    const int n = 3 + int(random() % 3);
    ProblemState task;
    task.CityCount = std::uint8_t(n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            task.CostMatrix(i, j)
                = i == j || random() % 6 == 0 ? InfinityCost : double(random() % std::uint64_t(maxCost + 1));
    task.SavedCostMatrix = task.CostMatrix;
    return task;
}

// The six-city example the method was first published with: the root's
// bound is 48 and the least tour costs 63. The first descent finds a tour
// of 63 without proving it; the continuation cuts every branch it left.
ProblemState sixCities()
{
    return makeTask({{inf, 27, 43, 16, 30, 26},
                     {7, inf, 16, 1, 30, 25},
                     {20, 13, inf, 35, 5, 0},
                     {21, 16, 25, inf, 18, 18},
                     {12, 46, 27, 48, inf, 5},
                     {23, 5, 5, 9, 5, inf}});
}

QStringList goldenLines(const QString &name)
{
    QFile file(QStringLiteral(VETRAMA_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + name};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.takeLast() != QString())
        lines << QStringLiteral("no line break at the end");
    return lines;
}

} // namespace

class TestArithmeticLog : public QObject
{
    Q_OBJECT

private slots:
    void goldenLogs_data();
    void goldenLogs();
    void sixCityLogs();
    void tenCityTablesKeepTheirSlots();
    void markedCellsAndShortLines();
};

void TestArithmeticLog::goldenLogs_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<bool>("book"); // the book's conventions: forced zeros infinite, ties exclude
    QTest::addColumn<QString>("golden");

    // The first descent's tour (18) is beaten by a branch it left (17): the
    // continuation rebuilds that branch's matrix from the task. By the
    // book's rules the tie at step 2 excludes, and the descent takes the
    // zeros left alone in their rows at once; its tour is beaten all the same.
    const ProblemState continued = makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}});
    QTest::newRow("continued") << continued << false << QStringLiteral("explain-continued.txt");
    QTest::newRow("continued, book") << continued << true << QStringLiteral("explain-continued-book.txt");
    // (3;1) is the only move out of city 3: by the program's rule its
    // penalty counts 0 for its row, so the descent includes (1;3), which
    // forbids it, and ends without a tour; the continuation finds 1-2-3-1.
    // By Little's rule (1;2) and (3;1) are infinite, and the descent finds
    // and proves 1-2-3-1 at once.
    const ProblemState forced = makeTask({{inf, 4, 9}, {10, inf, 18}, {5, inf, inf}});
    QTest::newRow("forced zero") << forced << false << QStringLiteral("explain-forced-zero.txt");
    QTest::newRow("forced zero, book") << forced << true << QStringLiteral("explain-forced-zero-book.txt");
    QTest::newRow("six cities") << sixCities() << false << QStringLiteral("explain-six-cities.txt");
}

void TestArithmeticLog::goldenLogs()
{
    QFETCH(ProblemState, task);
    QFETCH(bool, book);
    QFETCH(QString, golden);

    QFile file(QStringLiteral(VETRAMA_TEST_DATA "/") + golden);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(expected.takeLast(), QString()); // the file's last line break

    BranchRules rules;
    if (book)
        rules = {ForcedZero::Infinite, TieRule::Exclude};
    const Solved solved = solve(task, rules);
    QCOMPARE(qLines(solved.recording.log()), expected);
    QCOMPARE(qLines(solved.direct), expected);
    QVERIFY(solved.recording.explained());
}

// The log of a six-city task, as the first descent writes it and as the
// continuation goes on from it.
void TestArithmeticLog::sixCityLogs()
{
    QCOMPARE(qLines(solvedLog(sixCities())), goldenLines(QStringLiteral("six-cities.txt")));
    QCOMPARE(qLines(solve(sixCities()).plain), goldenLines(QStringLiteral("six-cities-continued.txt")));
}

// Ten cities: every slot stays five characters wide, and the detailed
// log's row numbers take two places alike, so the columns stay aligned
// under their numbers.
void TestArithmeticLog::tenCityTablesKeepTheirSlots()
{
    std::mt19937_64 random(10);
    ProblemState task;
    task.CityCount = 10;
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j)
            task.CostMatrix(i, j) = i == j ? InfinityCost : double(1 + random() % 10);
    task.SavedCostMatrix = task.CostMatrix;

    const Solved solved = solve(task);
    const auto &direct = solved.direct.lines;
    const auto &plain = solved.plain.lines;
    const auto header = std::find(direct.begin(), direct.end(), std::string(" Шаг № 0"));
    QVERIFY(header != direct.end());
    QCOMPARE(QString::fromStdString(*(header + 1)),
             QStringLiteral("        1    2    3    4    5    6    7    8    9   10"));
    for (int row = 1; row <= 10; ++row) {
        const std::string &line = *(header + 1 + row);
        QCOMPARE(QString::fromStdString(line.substr(0, 4)), QStringLiteral("%1 ").arg(row, 3));
        QCOMPARE(Utf8Length(line), 4 + 10 * 5);
    }
    const auto table = std::find(plain.begin(), plain.end(), std::string(" Шаг № 0"));
    QVERIFY(table != plain.end());
    for (int row = 1; row <= 10; ++row)
        QCOMPARE(Utf8Length(*(table + row)), 1 + 10 * 5);
}

void TestArithmeticLog::markedCellsAndShortLines()
{
    // Over random tasks: the numbered tables keep their marks on the cells
    // the plain log marks (every bold run covers a "*" or "^" cell, as many
    // runs as without numbers), and every line the detailed log adds fits
    // the log pane, costs of four digits included.
    std::mt19937_64 random(22);
    for (int round = 0; round < 300; ++round) {
        const ProblemState task = randomTask(random, round % 2 == 0 ? 9 : 9999);
        const Solved solved = solve(task);
        const LogText &log = solved.direct;
        QCOMPARE(log.bold.size(), solved.plain.bold.size());
        for (const BoldRun &run : log.bold) {
            const QString line = QString::fromStdString(log.lines[std::size_t(run.line)]);
            const QString slot = line.mid(run.column, BoldRunLength);
            QVERIFY2(slot.contains(QLatin1Char('*')) || slot.contains(QLatin1Char('^')), qPrintable(line));
            // The slot follows the row's number.
            QVERIFY2(QRegularExpression(QStringLiteral("^ [1-5] ")).match(line).hasMatch(), qPrintable(line));
        }
        const QStringList plain = qLines(solved.plain);
        for (const QString &line : qLines(log))
            if (!plain.contains(line))
                QVERIFY2(line.size() <= PaneLineWidth, qPrintable(line));
    }
}

QTEST_APPLESS_MAIN(TestArithmeticLog)
#include "tst_arithmeticlog.moc"
