#include "Fixtures.h"
#include "core/Search.h"
#include "core/SolutionLog.h"

#include <QtTest>

using namespace vetrama;
using namespace vetrama::test;

Q_DECLARE_METATYPE(vetrama::ProblemState)
Q_DECLARE_METATYPE(vetrama::CostTable)

namespace {

// Zero-cell penalties for a table: -1 everywhere except the listed cells.
CostTable penalties(std::initializer_list<std::tuple<int, int, double>> cells)
{
    CostTable p;
    p.fill(-1.0);
    for (auto [r, c, v] : cells)
        p(r, c) = v;
    return p;
}

QStringList qLines(const LogText &log)
{
    QStringList out;
    for (const auto &line : log.lines)
        out << QString::fromStdString(line);
    return out;
}

using Runs = QList<QPair<int, int>>;

Runs qRuns(const LogText &log)
{
    Runs out;
    for (const auto &run : log.bold)
        out << qMakePair(run.line, run.column);
    return out;
}

// For a row of task, continued, verdict and ending: solves the task (and
// continues it when the row says so), checks that the first verdict stands
// after the last step's empty line and that the log ends with ending, and
// gives the log's lines for the caller's own checks.
void checkVerdictAndEnding(QStringList &lines)
{
    QFETCH(ProblemState, task);
    QFETCH(bool, continued);
    QFETCH(QStringList, verdict);
    QFETCH(QStringList, ending);

    LogText log = solvedLog(task);
    if (continued) {
        const SearchOutcome search = ContinueSearch(task, log, NumberFormat{"."}, NumberLabels{});
        QVERIFY(!search.error);
    }
    lines = qLines(log);
    const qsizetype first = lines.indexOf(verdict.front());
    QVERIFY(first > 0);
    QVERIFY(lines.at(first - 1).isEmpty()); // the last step's empty line
    QCOMPARE(lines.mid(first, verdict.size()), verdict);
    QCOMPARE(lines.mid(lines.size() - ending.size()), ending);
}

} // namespace

class TestSolutionLog : public QObject
{
    Q_OBJECT

private slots:
    void matrixTable_data();
    void matrixTable();
    void stepHeadingCountsSteps();
    void threeCityLog();
    void fourCityLog();
    void notProvedVerdict();
    void noTourEndings();
    void boldColumnsCountCharacters();
    void costBelowTheBranchBound_data();
    void costBelowTheBranchBound();
    void largeCostsVerdict_data();
    void largeCostsVerdict();
};

void TestSolutionLog::matrixTable_data()
{
    QTest::addColumn<ProblemState>("problem");
    QTest::addColumn<CostTable>("penalty");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<double>("maxPenalty");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Runs>("bold");

    // Every table is logged after one line that is already in the log, so
    // the heading is line 1 and the rows start at line 2.
    QTest::newRow("chosen cell, infinite cell, plain cell")
        << makeTask({{inf, 1, 2}, {0, inf, 3}, {4, 5, inf}}) << penalties({{2, 1, 3}}) << 2 << 1 << 3.0 << "."
        << QStringList{"H", "   ...    1    2", "    *0  ...    3", "     4    5  ..."} << Runs{{3, 1}};
    QTest::newRow("alternatives in row-major order, chosen row included")
        << makeTask({{inf, 0, 7}, {0, inf, 0}, {0, 9, inf}})
        << penalties({{1, 2, 4}, {2, 1, 4}, {2, 3, 4}, {3, 1, 2}}) << 2 << 1 << 4.0 << "."
        << QStringList{"H",
                       "   ...   ^0    7",
                       "    *0  ...   ^0",
                       "     0    9  ...",
                       "Альтернативные пути решения:",
                       "(1;2),(2;3)"}
        << Runs{{2, 6}, {3, 1}, {3, 11}};
    QTest::newRow("max penalty 0 marks only the chosen cell")
        << makeTask({{inf, 0, 0}, {0, inf, 0}, {0, 0, inf}})
        << penalties({{1, 2, 0}, {1, 3, 0}, {2, 1, 0}, {2, 3, 0}, {3, 1, 0}, {3, 2, 0}}) << 1 << 2 << 0.0
        << "." << QStringList{"H", "   ...   *0    0", "     0  ...    0", "     0    0  ..."}
        << Runs{{2, 6}};
    QTest::newRow("header table: no chosen cell, no marks")
        << makeTask({{inf, 0, 0}, {0, inf, 0}, {0, 0, inf}}) << penalties({{1, 2, 5}}) << 0 << 0 << -1.0
        << "." << QStringList{"H", "   ...    0    0", "     0  ...    0", "     0    0  ..."} << Runs{};
    QTest::newRow("five characters fill the slot, six shift the row")
        << makeTask({{inf, 12345, 0}, {12345, inf, 1}, {0, 2, inf}}) << penalties({{1, 3, 8}, {2, 1, 8}}) << 1
        << 3 << 8.0 << "." << QStringList{"H",
                                          "   ...12345   *0",
                                          " ^12345  ...    1",
                                          "     0    2  ...",
                                          "Альтернативные пути решения:",
                                          "(2;1)"}
        << Runs{{2, 11}, {3, 1}};
    QTest::newRow("comma as decimal separator")
        << makeTask({{inf, 2.5, 0}, {-0.75, inf, 1}, {0, 2, inf}}) << penalties({}) << 0 << 0 << -1.0 << ","
        << QStringList{"H", "   ...  2,5    0", " -0,75  ...    1", "     0    2  ..."} << Runs{};
}

void TestSolutionLog::matrixTable()
{
    QFETCH(ProblemState, problem);
    QFETCH(CostTable, penalty);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(double, maxPenalty);
    QFETCH(QString, separator);
    QFETCH(QStringList, lines);
    QFETCH(Runs, bold);

    LogText log;
    log.lines.emplace_back("earlier line");
    const LogSources src{problem, penalty, NumberFormat{separator.toStdString()}};
    LogMatrix(log, src, "H", row, col, maxPenalty);
    QStringList got = qLines(log);
    got.removeFirst();
    QCOMPARE(got, lines);
    QCOMPARE(qRuns(log), bold);
}

void TestSolutionLog::stepHeadingCountsSteps()
{
    const ProblemState problem = makeTask({{inf, 0, 0}, {0, inf, 0}, {0, 0, inf}});
    const CostTable none = penalties({});
    LogText log;
    LogStep(log, {problem, none, {}}, 10, 0, 0, -1.0);
    QCOMPARE(QString::fromStdString(log.lines.front()), QStringLiteral(" Шаг № 10"));
    QCOMPARE(log.lines.size(), std::size_t(5)); // heading, three rows, empty line
    QVERIFY(log.lines.back().empty());
}

void TestSolutionLog::threeCityLog()
{
    const LogText log = solvedLog(makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}));
    const QStringList expected{
        " Задание № 1",
        " Условие: ",
        "",
        "   ...    5    3",
        "     2  ...    7",
        "     4    6  ...",
        "-----------------------------",
        " Решение задания № 1",
        "",
        " Шаг № 0",
        "   ...    5    3",
        "     2  ...    7",
        "     4    6  ...",
        "",
        " Шаг № 1",
        "   ...    0   *0",
        "    ^0  ...    5",
        "     0    0  ...",
        "Альтернативные пути решения:",
        "(2;1)",
        "",
        " Шаг № 2",
        "   ...  ...  ...",
        "    *0  ...  ...",
        "   ...    0  ...",
        "",
        " Оптимальный путь: ",
        "     1-3-2-1",
        " Стоимость - 11 единиц",
    };
    QCOMPARE(qLines(log), expected);
    QCOMPARE(qRuns(log), (Runs{{15, 11}, {16, 1}, {23, 1}}));
}

void TestSolutionLog::fourCityLog()
{
    const LogText log = solvedLog(makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}}));
    const QStringList expected{
        " Задание № 1",
        " Условие: ",
        "",
        "   ...    8    2    3",
        "     5  ...    2    2",
        "     2    3  ...    4",
        "     7    7    3  ...",
        "-----------------------------",
        " Решение задания № 1",
        "",
        " Шаг № 0",
        "   ...    8    2    3",
        "     5  ...    2    2",
        "     2    3  ...    4",
        "     7    7    3  ...",
        "",
        " Шаг № 1",
        "   ...    5    0    1",
        "     3  ...    0    0",
        "    *0   ^0  ...    2",
        "     4    3   ^0  ...",
        "Альтернативные пути решения:",
        "(3;2),(4;3)",
        "",
        " Шаг № 2",
        "   ...    5    0    1",
        "     0  ...    0    0",
        "   ...   *0  ...    2",
        "     1    3    0  ...",
        "",
        " Шаг № 3",
        "   ...  ...   *0    1",
        "    ^0  ...  ...   ^0",
        "   ...  ...  ...  ...",
        "     1  ...   ^0  ...",
        "Альтернативные пути решения:",
        "(2;1),(2;4),(4;3)",
        "",
        " Шаг № 4",
        "   ...  ...  ...  ...",
        "   ...  ...  ...   *0",
        "   ...  ...  ...  ...",
        "     0  ...  ...  ...",
        "",
        " Оптимальный путь: ",
        "     1-3-2-4-1",
        " Стоимость - 14 единиц",
    };
    QCOMPARE(qLines(log), expected);
    QCOMPARE(qRuns(log),
             (Runs{{19, 1}, {19, 6}, {20, 11}, {27, 6}, {31, 11}, {32, 1}, {32, 16}, {34, 11}, {40, 16}}));
}

void TestSolutionLog::notProvedVerdict()
{
    const LogText log = solvedLog(makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}}));
    const QStringList all = qLines(log);
    const QStringList expected{
        " Найденный путь: ",
        "     1-3-4-2-1",
        " Стоимость - 18 единиц",
        "",
        " ВНИМАНИЕ!!!",
        " Найденное решение является рекордом, но может оказаться не оптимальным.",
        " Для получения оптимального решения или проверки на оптимальность данного требуется продолжить "
        "итерации.",
    };
    QCOMPARE(all.mid(all.size() - expected.size()), expected);
    QVERIFY(all.at(all.size() - expected.size() - 1).isEmpty()); // the last step's empty line
}

void TestSolutionLog::noTourEndings()
{
    // Whatever stopped the descent, the log says where to look on.
    const QStringList lookOn{
        "", " ВНИМАНИЕ!!!", " Допустимый маршрут может найтись в ветвях, оставленных при спуске.",
        " Чтобы найти оптимальный маршрут или убедиться, что его нет, требуется продолжить "
        "итерации (Решение > Продолжить итерации, F9)."};
    const LogText stuck = solvedLog(makeTask({{inf, inf, inf}, {inf, inf, inf}, {4, 6, inf}}));
    QStringList lines = qLines(stuck);
    QCOMPARE(lines.mid(lines.size() - 11),
             (QStringList{" Шаг № 2", "   ...  ...  ...", "   ...  ...  ...", "   ...  ...  ...", "",
                          " Допустимый маршрут не найден.", " В матрице не осталось разрешённых переходов."}
              + lookOn));

    const LogText closing = solvedLog(makeTask({{inf, inf, inf}, {1, inf, 2}, {3, 4, inf}}));
    lines = qLines(closing);
    QCOMPARE(lines.mid(lines.size() - 4), lookOn);
    lines = lines.mid(0, lines.size() - 4);
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral(" Допустимый маршрут не найден."));
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^ Путь 1-\\d-\\d-1 проходит через запрещённый переход \\(1;\\d\\)\\.$"))
                 .match(lines.last())
                 .hasMatch(),
             qPrintable(lines.last()));
    QVERIFY(!lines.contains(QStringLiteral(" Оптимальный путь: ")));
    QVERIFY(!lines.contains(QStringLiteral(" Найденный путь: ")));

    // 1-2-3-1 costs 27, but the descent closes through a forbidden move.
    const LogText missed = solvedLog(makeTask({{inf, 4, 9}, {10, inf, 18}, {5, inf, inf}}));
    lines = qLines(missed);
    QCOMPARE(lines.mid(lines.size() - 6),
             (QStringList{" Допустимый маршрут не найден.",
                          " Путь 1-3-2-1 проходит через запрещённый переход (3;2)."}
              + lookOn));
}

void TestSolutionLog::boldColumnsCountCharacters()
{
    // Every run lies on a matrix row and covers a whole slot: the five
    // characters end in a marked number.
    const LogText log = solvedLog(makeTask({{inf, 58, 5, 63, 34},
                                            {78, inf, 13, 55, 57},
                                            {82, 77, inf, 74, 97},
                                            {85, 69, 11, inf, 73},
                                            {63, 33, 13, 59, inf}}),
                                  ",");
    QVERIFY(!log.bold.empty());
    for (const auto &run : log.bold) {
        const QString line = QString::fromStdString(log.lines.at(static_cast<std::size_t>(run.line)));
        const QString slot = line.mid(run.column, BoldRunLength);
        QVERIFY2(QRegularExpression(QStringLiteral("^ *[*^]\\S+$")).match(slot).hasMatch(), qPrintable(line));
    }
}

void TestSolutionLog::costBelowTheBranchBound_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<QStringList>("verdict"); // the first verdict, from its heading
    QTest::addColumn<QStringList>("ending");  // the last lines of the log

    const QString proved = QStringLiteral(" Стоимость подсчитана по маршруту из стоимостей задания и меньше "
                                          "границы ветви (257): маршрут замкнут "
                                          "переходом (3;1), который был исключён при спуске.");
    const QString found = QStringLiteral(" Стоимость подсчитана по маршруту из стоимостей задания и меньше "
                                         "границы ветви (243): маршрут замкнут "
                                         "переходом (1;4), который был исключён при спуске.");
    const QStringList warning{
        "",
        " ВНИМАНИЕ!!!",
        " Найденное решение является рекордом, но может оказаться не оптимальным.",
        " Для получения оптимального решения или проверки на оптимальность данного требуется продолжить "
        "итерации.",
    };
    // The tree's last followed node has the bound 257; the tour costs 215.
    const ProblemState fiveCities = makeTask({{inf, 58, 5, 63, 34},
                                              {78, inf, 13, 55, 57},
                                              {82, 77, inf, 74, 97},
                                              {85, 69, 11, inf, 73},
                                              {63, 33, 13, 59, inf}});
    // A branch rejected on the way has a bound below the tour's cost, so
    // the tour is not proved; continuing proves it.
    const ProblemState notProved = makeTask({{inf, 83, 85, 66, 93},
                                             {36, inf, 19, 57, 65},
                                             {3, 69, inf, 34, 62},
                                             {92, 60, 7, inf, 49},
                                             {52, 86, 51, 71, inf}});
    const QStringList provedVerdict{" Оптимальный путь: ", "     1-5-2-4-3-1", " Стоимость - 215 единиц",
                                    proved};
    const QStringList foundVerdict
        = QStringList{" Найденный путь: ", "     1-4-5-2-3-1", " Стоимость - 223 единиц", found} + warning;

    QTest::newRow("proved tour") << fiveCities << false << provedVerdict << provedVerdict;
    QTest::newRow("tour not proved") << notProved << false << foundVerdict << foundVerdict;
    // The answer of the continuation is proved against every branch: its
    // verdict has no followed branch to explain.
    QTest::newRow("continued to the same tour")
        << notProved << true << foundVerdict
        << QStringList{" Рассмотрено ветвей: 2.", "", " Оптимальный путь: ", "     1-4-5-2-3-1",
                       " Стоимость - 223 единиц"};
}

void TestSolutionLog::costBelowTheBranchBound()
{
    QFETCH(QStringList, verdict);
    QStringList lines;
    checkVerdictAndEnding(lines);
    if (QTest::currentTestFailed())
        return;
    // One explanation in the whole log.
    QCOMPARE(lines.count(verdict.at(3)), 1);
}

void TestSolutionLog::largeCostsVerdict_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<bool>("continued");
    QTest::addColumn<QStringList>("verdict"); // the first verdict, from its heading
    QTest::addColumn<QStringList>("ending");  // the last lines of the log

    const QString digits = QString::fromUtf8(LogDigitsLine.data(), LogDigitsLine.size());
    const QStringList warning{
        "",
        " ВНИМАНИЕ!!!",
        " Найденное решение является рекордом, но может оказаться не оптимальным.",
        " Для получения оптимального решения или проверки на оптимальность данного требуется продолжить "
        "итерации.",
    };
    // 1-2-4-5-3-1 costs 10000000000000005, one more than 1-4-2-5-3-1; the
    // log writes both as 1E16.
    const double e = 2e15;
    const ProblemState nearTies = makeTask({{inf, e, e + 1, e + 1, e + 1},
                                            {e + 2, inf, e + 1, e, e},
                                            {e, e + 1, inf, e + 2, e + 2},
                                            {e + 1, e + 1, e + 3, inf, e + 3},
                                            {e + 1, e + 2, e + 2, e + 2, inf}});
    const QStringList nearTiesVerdict{" Оптимальный путь: ", "     1-2-4-5-3-1", " Стоимость - 1E16 единиц",
                                      digits};
    QTest::newRow("one unit dearer than the best") << nearTies << false << nearTiesVerdict << nearTiesVerdict;

    const double t = 1e17;
    const ProblemState notProved = makeTask({{inf, t, 6 * t, 7 * t},
                                             {t, inf, 3 * t, 8 * t},
                                             {5 * t, 3 * t, inf, 4 * t},
                                             {9 * t, 7 * t, 5 * t, inf}});
    const QStringList foundVerdict
        = QStringList{" Найденный путь: ", "     1-2-3-4-1", " Стоимость - 1.7E18 единиц", digits} + warning;
    QTest::newRow("not proved") << notProved << false << foundVerdict << foundVerdict;
    QTest::newRow("continued") << notProved << true << foundVerdict
                               << QStringList{" Рассмотрено ветвей: 2.",    "",
                                              " Оптимальный путь: ",        "     1-4-3-2-1",
                                              " Стоимость - 1.6E18 единиц", digits};
}

// A verdict whose costs the log's 15 significant digits cannot tell apart
// says so after the cost; an ordinary verdict never does (the worked logs
// above pin it).
void TestSolutionLog::largeCostsVerdict()
{
    QFETCH(QStringList, verdict);
    QFETCH(bool, continued);
    QStringList lines;
    checkVerdictAndEnding(lines);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lines.count(verdict.at(3)), continued ? 2 : 1);
}

QTEST_APPLESS_MAIN(TestSolutionLog)
#include "tst_solutionlog.moc"
