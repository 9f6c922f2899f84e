#include "Fixtures.h"
#include "core/NumberText.h"
#include "core/Reduction.h"
#include "core/TaskInput.h"
#include "support/Oracle.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

using namespace vetrama;
using namespace vetrama::test;

Q_DECLARE_METATYPE(vetrama::ProblemState)

namespace {

struct Solved
{
    ProblemState problem;
    SolverState solver;
    Recorder recorder;
    SolveOutcome outcome;
};

void solve(Solved &s, const ProblemState &task, const std::string &variant = "1")
{
    s.problem = task;
    ClearSolverState(s.solver);
    s.outcome = SolveTask(s.problem, s.solver, variant, s.recorder.reporters());
}

TTreeNodeRec node(double bound, int row, int col, int level, bool isRight, bool included)
{
    return {bound,
            static_cast<std::uint8_t>(row),
            static_cast<std::uint8_t>(col),
            static_cast<std::uint8_t>(level),
            isRight,
            included};
}

std::vector<int> citiesOf(const std::string &path)
{
    std::vector<int> cities;
    for (char c : path)
        if (c != '-')
            cities.push_back(c - '0');
    return cities;
}

} // namespace

class TestSolver : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void fourCityDescentWithExclusion();
    void threeCityTreeAndRecords();
    void recordsBeyondTheSolveSurvive();
    void costIsTheTaskCostAlongTheTour();
    void noZeroCellStopsTheDescent();
    void everyMoveForbiddenWritesTheRootOnly();
    void forbiddenClosingEdgeIsNoTour();
    void overflowEndsTheSolve();
    void closeEdgesBuildsTransitiveClosure();
    void invariantsAgainstBruteForce();
};

void TestSolver::workedExamples_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("cost");
    QTest::addColumn<bool>("optimal");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("bestRejected");
    QTest::addColumn<double>("runningTotal");

    QTest::newRow("3 cities") << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << "1-3-2-1" << 11.0
                              << true << 2 << 16.0 << 11.0;
    QTest::newRow("4 cities, exclusion and tie")
        << makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}}) << "1-3-2-4-1" << 14.0
        << true << 4 << 14.0 << 14.0;
    QTest::newRow("4 cities, not proved")
        << makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}}) << "1-3-4-2-1" << 18.0
        << false << 3 << 16.0 << 18.0;
    // The descent strands a city and closes through an excluded cell: the
    // running total (257) is not the cost of the tour it found.
    QTest::newRow("5 cities, tour closed through excluded cell")
        << makeTask({{inf, 58, 5, 63, 34},
                     {78, inf, 13, 55, 57},
                     {82, 77, inf, 74, 97},
                     {85, 69, 11, inf, 73},
                     {63, 33, 13, 59, inf}})
        << "1-5-2-4-3-1" << 215.0 << true << -1 << -1.0 << 257.0;
}

void TestSolver::workedExamples()
{
    QFETCH(ProblemState, task);
    QFETCH(QString, path);
    QFETCH(double, cost);
    QFETCH(bool, optimal);
    QFETCH(int, steps);
    QFETCH(double, bestRejected);
    QFETCH(double, runningTotal);

    Solved s;
    solve(s, task, "7");
    QVERIFY(s.outcome.tourFound());
    QCOMPARE(QString::fromStdString(*s.outcome.PathText), path);
    QCOMPARE(s.outcome.cost, cost);
    QCOMPARE(s.outcome.optimal, optimal);
    QCOMPARE(s.outcome.RunningTotal, runningTotal);
    if (steps >= 0)
        QCOMPARE(s.outcome.steps, steps);
    if (bestRejected >= 0)
        QCOMPARE(s.outcome.BestRejectedBound, bestRejected);
    QCOMPARE(s.recorder.verdicts, 1);
    QCOMPARE(QString::fromStdString(s.recorder.verdictPath), path);
    QCOMPARE(s.recorder.verdictCost, cost);
    QCOMPARE(s.recorder.verdictOptimal, optimal);
    QCOMPARE(s.recorder.headers, std::vector<std::string>{"7"});
    QCOMPARE(static_cast<int>(s.recorder.steps.size()), s.outcome.steps);
    QCOMPARE(s.recorder.shown, 1);
    QCOMPARE(s.recorder.drawnBeforeShow, 1); // the root is drawn before the observer hears of it
    QVERIFY(s.recorder.noTours.empty());
    // The task survives in SavedCostMatrix; the working matrix is used up.
    QCOMPARE(s.problem.SavedCostMatrix, task.SavedCostMatrix);
    for (int i = 1; i <= task.CityCount; ++i)
        for (int j = 1; j <= task.CityCount; ++j)
            QVERIFY(IsInfinite(s.problem.CostMatrix(i, j)));
}

void TestSolver::fourCityDescentWithExclusion()
{
    Solved s;
    solve(s, makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}}));

    const auto &steps = s.recorder.steps;
    QCOMPARE(steps.size(), std::size_t(4));
    const int expected[4][3] = {{3, 1, 3}, {3, 2, 5}, {1, 3, 1}, {2, 4, -1}};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(steps[k].stepNo, k + 1);
        QCOMPARE(steps[k].row, expected[k][0]);
        QCOMPARE(steps[k].col, expected[k][1]);
        if (expected[k][2] >= 0)
            QCOMPARE(steps[k].maxPenalty, double(expected[k][2]));
    }

    // Level 1 is drawn twice, the second pair over the first; the last level
    // draws nothing.
    const std::vector<TTreeNodeRec> drawn{
        node(10, 0, 0, 0, true, true),   node(13, 3, 1, 1, true, false), node(14, 3, 1, 1, false, true),
        node(18, 3, 2, 1, false, false), node(13, 3, 2, 1, true, true),  node(14, 1, 3, 2, false, false),
        node(14, 1, 3, 2, true, true),
    };
    QCOMPARE(s.recorder.drawn, drawn);
    const TTreeNodeRec records[5] = {drawn[0], drawn[3], drawn[4], drawn[5], drawn[6]};
    for (int k = 0; k < 5; ++k)
        QCOMPARE(s.solver.TreeNodes[static_cast<std::size_t>(k)], records[k]);

    // The tour, its first three edges fixed and the closing one added.
    QVERIFY(s.solver.IncludedEdges(3, 2) && s.solver.IncludedEdges(1, 3) && s.solver.IncludedEdges(2, 4));
    QVERIFY(!s.solver.IncludedEdges(4, 1));
    QVERIFY(s.solver.TourEdges(4, 1));
}

void TestSolver::threeCityTreeAndRecords()
{
    Solved s;
    solve(s, makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}));
    const std::vector<TTreeNodeRec> drawn{node(11, 0, 0, 0, true, true), node(16, 1, 3, 1, false, false),
                                          node(11, 1, 3, 1, true, true)};
    QCOMPARE(s.recorder.drawn, drawn);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(s.solver.TreeNodes[static_cast<std::size_t>(k)], drawn[static_cast<std::size_t>(k)]);
    QCOMPARE(s.recorder.steps[1].row, 2);
    QCOMPARE(s.recorder.steps[1].col, 1);
    QCOMPARE(s.recorder.steps[1].maxPenalty, 0.0);
}

void TestSolver::recordsBeyondTheSolveSurvive()
{
    Solved s;
    solve(s, makeTask({{inf, 58, 5, 63, 34},
                       {78, inf, 13, 55, 57},
                       {82, 77, inf, 74, 97},
                       {85, 69, 11, inf, 73},
                       {63, 33, 13, 59, inf}}));
    const auto fiveCityRecords = s.solver.TreeNodes;
    QCOMPARE(fiveCityRecords[5].Level, std::uint8_t(3));
    QCOMPARE(s.outcome.records, 7);

    // A 3-city solve on the same state rewrites records 0 to 2 only.
    s.problem = makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}});
    ClearSolverState(s.solver);
    s.outcome = SolveTask(s.problem, s.solver, "2", s.recorder.reporters());
    QCOMPARE(s.solver.TreeNodes[0].Bound, 11.0);
    for (std::size_t k = 3; k < 7; ++k)
        QCOMPARE(s.solver.TreeNodes[k], fiveCityRecords[k]);
    // The outcome tells which records are this solve's, and its variant.
    QCOMPARE(s.outcome.records, 3);
    QCOMPARE(WrittenRecords(s.solver, s.outcome).size(), std::size_t{3});
    QCOMPARE(s.outcome.variantText, std::string("2"));
}

void TestSolver::costIsTheTaskCostAlongTheTour()
{
    // Fractions: the cost is summed from the task in tour order from city 1.
    const ProblemState task
        = makeTask({{inf, 0.1, 0.7, 0.3}, {0.2, inf, 0.3, 0.9}, {0.6, 0.1, inf, 0.4}, {0.2, 0.5, 0.3, inf}});
    Solved s;
    solve(s, task);
    QVERIFY(s.outcome.tourFound());
    const auto cities = citiesOf(*s.outcome.PathText);
    double cost = 0.0;
    for (std::size_t k = 0; k + 1 < cities.size(); ++k)
        cost += task.CostMatrix(cities[k], cities[k + 1]);
    QCOMPARE(s.outcome.cost, cost);
}

void TestSolver::noZeroCellStopsTheDescent()
{
    // Cities 1 and 2 cannot be left at all: after one edge from city 3 there
    // is no admissible move.
    Solved s;
    solve(s, makeTask({{inf, inf, inf}, {inf, inf, inf}, {4, 6, inf}}));
    QVERIFY(!s.outcome.error);
    QVERIFY(!s.outcome.tourFound());
    QVERIFY(s.outcome.noTour);
    QCOMPARE(s.outcome.noTour->reason, NoTourReason::NoZeroCell);
    QCOMPARE(s.recorder.noTours.size(), std::size_t(1));
    QCOMPARE(s.recorder.verdicts, 0);
    QCOMPARE(s.outcome.steps, 2);
    // The last step is logged as usual, without a chosen cell.
    QCOMPARE(s.recorder.steps.back().row, 0);
    QCOMPARE(s.recorder.steps.back().col, 0);
    QCOMPARE(s.recorder.steps.back().maxPenalty, -1.0);
    // The root and the pair of level 1 were drawn.
    QCOMPARE(s.outcome.records, 3);
    // Nothing was completed.
    int edges = 0;
    for (bool e : s.solver.TourEdges.cells)
        edges += e ? 1 : 0;
    QCOMPARE(edges, 1);
}

void TestSolver::everyMoveForbiddenWritesTheRootOnly()
{
    // The records of a larger earlier solve stay, but are not this solve's.
    Solved s;
    solve(s, makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}}));
    QCOMPARE(s.outcome.records, 5);
    solve(s,
          makeTask({{inf, inf, inf, inf}, {inf, inf, inf, inf}, {inf, inf, inf, inf}, {inf, inf, inf, inf}}));
    QVERIFY(s.outcome.noTour);
    QCOMPARE(s.outcome.records, 1);
    QCOMPARE(WrittenRecords(s.solver, s.outcome).size(), std::size_t{1});
}

void TestSolver::forbiddenClosingEdgeIsNoTour()
{
    // City 1 cannot be left: the descent fixes the other two edges and the
    // completion closes the tour through a forbidden move out of city 1.
    Solved s;
    solve(s, makeTask({{inf, inf, inf}, {1, inf, 2}, {3, 4, inf}}));
    QVERIFY(!s.outcome.error);
    QVERIFY(!s.outcome.tourFound());
    QVERIFY(s.outcome.noTour);
    QCOMPARE(s.outcome.noTour->reason, NoTourReason::ForbiddenClosing);
    QCOMPARE(s.outcome.noTour->row, 1);
    QVERIFY(s.outcome.noTour->col == 2 || s.outcome.noTour->col == 3);
    const auto cities = citiesOf(s.outcome.noTour->PathText);
    QCOMPARE(cities.size(), std::size_t(4));
    QCOMPARE(cities.front(), 1);
    QCOMPARE(cities.back(), 1);
    QCOMPARE(s.recorder.verdicts, 0);
    QCOMPARE(s.recorder.noTours.size(), std::size_t(1));
}

void TestSolver::overflowEndsTheSolve()
{
    // Subtracting the row minimum -1e308 from 1e308 leaves the range of a double.
    Solved s;
    solve(s, makeTask({{inf, 1e308, -1e308}, {1, inf, 2}, {3, 4, inf}}));
    QVERIFY(s.outcome.error);
    QCOMPARE(QString::fromStdString(*s.outcome.error), QStringLiteral("Floating point overflow"));
    QVERIFY(!s.outcome.tourFound());
    QCOMPARE(s.recorder.headers.size(), std::size_t(1));
    QVERIFY(s.recorder.steps.empty());
    QCOMPARE(s.recorder.verdicts, 0);
    QVERIFY(s.recorder.noTours.empty());

    // Every cell stays in range, but the sum of the row minima does not.
    Solved p;
    solve(p, makeTask({{inf, -1e308, -1e308}, {-1e308, inf, -1e308}, {1, 2, inf}}));
    QVERIFY(p.outcome.error);
    QVERIFY(p.recorder.steps.empty());
}

void TestSolver::closeEdgesBuildsTransitiveClosure()
{
    ProblemState p = makeTask(
        {{inf, 1, 1, 1, 1}, {1, inf, 1, 1, 1}, {1, 1, inf, 1, 1}, {1, 1, 1, inf, 1}, {1, 1, 1, 1, inf}});
    SolverState s;
    ClearSolverState(s);
    // The chain 2 -> 4 -> 1 -> 5 -> 3, four edges.
    for (auto [i, j] : {std::pair{2, 4}, {4, 1}, {1, 5}, {5, 3}})
        s.TourEdges(i, j) = true;
    CloseEdges(p, s, 4);
    const int chain[5] = {2, 4, 1, 5, 3};
    for (int a = 0; a < 5; ++a)
        for (int b = 0; b < 5; ++b)
            QCOMPARE(s.TourEdges(chain[a], chain[b]), a < b);
}

void TestSolver::invariantsAgainstBruteForce()
{
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> cities(3, 5);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> small(-20, 99);
    std::uniform_real_distribution<double> real(-50.0, 150.0);
    std::uniform_int_distribution<int> percent(0, 99);

    int found = 0;
    int proved = 0;
    int noTour = 0;
    for (int run = 0; run < 4000; ++run) {
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(cities(rng));
        const int n = task.CityCount;
        const int flavour = kind(rng); // 0 integers, 1 fractions, 2 negatives allowed, 3 with forbidden cells
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                double v = flavour == 1 ? std::round(real(rng) * 100) / 100 + 50 : small(rng);
                if (flavour == 0 || flavour == 3)
                    v = std::abs(v);
                if (flavour == 3 && percent(rng) < 20)
                    v = InfinityCost;
                task.CostMatrix(i, j) = i == j ? InfinityCost : v;
            }
        }
        task.SavedCostMatrix = task.CostMatrix;

        Solved s;
        solve(s, task);
        const QByteArray where = "run " + QByteArray::number(run);
        QVERIFY2(!s.outcome.error, where);
        QVERIFY2(s.outcome.steps >= 1 && s.outcome.steps <= n * (n - 1), where);

        const std::optional<test::Tour> oracle = test::cheapestTour(test::allTours(task.CostMatrix, n));
        if (!s.outcome.tourFound()) {
            QVERIFY2(s.outcome.noTour, where);
            QVERIFY2(flavour == 3, where); // only forbidden cells can leave no tour
            ++noTour;
            continue;
        }
        ++found;
        const auto tour = citiesOf(*s.outcome.PathText);
        QCOMPARE(static_cast<int>(tour.size()), n + 1);
        QCOMPARE(tour.front(), 1);
        QCOMPARE(tour.back(), 1);
        std::vector<int> visited(tour.begin(), tour.end() - 1);
        std::sort(visited.begin(), visited.end());
        for (int k = 0; k < n; ++k)
            QVERIFY2(visited[static_cast<std::size_t>(k)] == k + 1, where);
        double cost = 0.0;
        for (std::size_t k = 0; k + 1 < tour.size(); ++k) {
            const double c = task.CostMatrix(tour[k], tour[k + 1]);
            QVERIFY2(!IsForbiddenCost(c), where);
            cost += c;
        }
        QCOMPARE(s.outcome.cost, cost);
        QVERIFY2(oracle, where);
        if (s.outcome.optimal) {
            ++proved;
            QVERIFY2(s.outcome.cost <= oracle->cost + 1e-9 * (1 + std::abs(oracle->cost)), where);
        }
        // The records of this solve are the last pair drawn at each level.
        QCOMPARE(s.solver.TreeNodes[0], s.recorder.drawn.front());
        for (int level = 1; level <= n - 2; ++level) {
            const auto &excluded = s.solver.TreeNodes[static_cast<std::size_t>(2 * level - 1)];
            const auto &included = s.solver.TreeNodes[static_cast<std::size_t>(2 * level)];
            QCOMPARE(int(excluded.Level), level);
            QVERIFY(!excluded.Included && included.Included);
            QVERIFY(excluded.IsRight != included.IsRight);
        }
    }
    // The run must exercise every outcome, or it proves little.
    QVERIFY(found > 3000);
    QVERIFY(proved > 1000);
    QVERIFY(noTour > 0);
    qInfo("%d tours found, %d proved optimal, %d without an admissible tour", found, proved, noTour);
}

QTEST_APPLESS_MAIN(TestSolver)
#include "tst_solver.moc"
