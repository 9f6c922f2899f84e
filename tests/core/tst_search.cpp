#include "Fixtures.h"
#include "core/NullReporters.h"
#include "core/OptimalTours.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/SolveRecording.h"
#include "core/TaskInput.h"
#include "support/Oracle.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <optional>
#include <random>

using namespace vetrama;
using namespace vetrama::test;

Q_DECLARE_METATYPE(vetrama::ProblemState)
Q_DECLARE_METATYPE(vetrama::BranchRules)

namespace {

// The log of a solve as the main window leaves it, and the outcome.
struct Solved
{
    LogText log;
    SolveOutcome outcome;
};

Solved solveWithLog(const ProblemState &task, const NumberFormat &format = {}, const BranchRules &rules = {})
{
    Solved s;
    ProblemState problem = task;
    SolverState solver;
    TextSolveLog textLog(s.log, problem, solver, format);
    Recorder recorder;
    NumberLabels labels;
    ClearSolverState(solver);
    s.outcome = SolveTask(problem, solver, "1", {textLog, recorder, labels, &recorder}, rules);
    return s;
}

using test::allTours;
using test::Tour;

std::vector<Tour> allTours(const ProblemState &task)
{
    return allTours(task.SavedCostMatrix, task.CityCount);
}

// The paths of every tour of the least cost, by brute force, in the order of
// their cities (the paths of tasks up to 5 cities sort as their sequences).
std::vector<std::string> leastTours(const std::vector<Tour> &tours)
{
    std::vector<std::string> least;
    for (const Tour &t : tours) {
        const bool cheaper
            = std::all_of(tours.begin(), tours.end(), [&](const Tour &o) { return t.cost <= o.cost; });
        if (cheaper)
            least.push_back(t.path);
    }
    std::sort(least.begin(), least.end());
    return least;
}

std::vector<std::string> pathsOf(const std::vector<SearchTour> &tours)
{
    std::vector<std::string> paths;
    for (const SearchTour &t : tours)
        paths.push_back(t.PathText);
    return paths;
}

bool inside(const Tour &tour, const std::vector<SearchDecision> &decisions)
{
    for (const auto &d : decisions) {
        const bool uses
            = std::find(tour.edges.begin(), tour.edges.end(), std::pair{d.row, d.col}) != tour.edges.end();
        if (uses != d.included)
            return false;
    }
    return true;
}

double tolerance(double cost)
{
    return 1e-9 * (1.0 + std::abs(cost));
}

ProblemState randomTask(std::mt19937 &rng, int flavour)
{
    std::uniform_int_distribution<int> cities(3, 5);
    std::uniform_int_distribution<int> small(-20, 99);
    std::uniform_real_distribution<double> real(-50.0, 150.0);
    std::uniform_int_distribution<int> percent(0, 99);
    ProblemState task;
    task.CityCount = static_cast<std::uint8_t>(cities(rng));
    const int n = task.CityCount;
    // 0 integers, 1 fractions, 2 negatives allowed, 3 and 4 with forbidden
    // cells, 5 huge costs: beyond 1e21, where the first descent's reductions
    // turn forbidden cells finite, and above InfinityCost, which forbids; 6
    // costs 1 to 6 and a few forbidden cells, where tours often tie and
    // bounds often equal each other.
    const int forbidden = flavour == 3 ? 20 : flavour == 4 ? 45 : flavour == 5 ? 10 : flavour == 6 ? 15 : 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            double v = flavour == 1 ? std::round(real(rng) * 100) / 100 + 50 : small(rng);
            if (flavour != 1 && flavour != 2)
                v = std::abs(v);
            if (flavour == 6)
                v = 1 + std::fmod(v, 6.0);
            if (flavour == 5) {
                const int p = percent(rng);
                v = p < 15 ? v * 1e25 : p < 30 ? v * 1e35 : p < 40 ? 1e39 : v;
            }
            if (percent(rng) < forbidden)
                v = InfinityCost;
            task.CostMatrix(i, j) = i == j ? InfinityCost : v;
        }
    }
    task.SavedCostMatrix = task.CostMatrix;
    return task;
}

QStringList qLines(const std::vector<std::string> &lines, std::size_t from)
{
    QStringList out;
    for (std::size_t k = from; k < lines.size(); ++k)
        out << QString::fromStdString(lines[k]);
    return out;
}

// Sums of whole-number costs up to the cost limit, without rounding.
__extension__ using Exact = __int128;

// The task's exact cost along every tour it allows, by path, and the least.
struct ExactTours
{
    std::map<std::string, Exact> cost;
    std::optional<Exact> best;
};

ExactTours exactTours(const ProblemState &task)
{
    ExactTours out;
    for (const Tour &t : allTours(task)) {
        Exact cost = 0;
        for (const auto &[from, to] : t.edges)
            cost += static_cast<Exact>(task.SavedCostMatrix(from, to));
        out.cost[t.path] = cost;
        if (!out.best || cost < *out.best)
            out.best = cost;
    }
    return out;
}

// One unit of the 15th significant digit of a whole number x > 0; 1 when x
// has fewer digits.
Exact lastLogDigit(Exact x)
{
    Exact unit = 1;
    for (Exact digits = 1000000000000000; digits <= x; digits *= 10)
        unit *= 10;
    return unit;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void goldenLogs_data();
    void goldenLogs();
    void goldenTree();
    void numbersFollowTheFormat();
    void provedFirstDescentAppendsNothing_data();
    void provedFirstDescentAppendsNothing();
    void bestFirstKeepsTheTreeStepByStep();
    void optimalTours_data();
    void optimalTours();
    void noAdmissibleTour_data();
    void noAdmissibleTour();
    void overflowIsReported();
    void branchLimitStopsTheSearch();
    void firstDescentTreeLeavesBranchesOpen();
    void firstDescentTreeCutsWhatItProved_data();
    void firstDescentTreeCutsWhatItProved();
    void oracle_data();
    void oracle();
    void largeCostsCompareTo15Digits_data();
    void largeCostsCompareTo15Digits();
    void subsetOracleAgreesWithEveryTour();
    void oracleSixToTenCities_data();
    void oracleSixToTenCities();
    void leastToursOfSixToEightCities_data();
    void leastToursOfSixToEightCities();
    void equalCostsListTheFirstTours_data();
    void equalCostsListTheFirstTours();
};

// The first two tasks come from a seeded scan of random 4-city tasks with
// costs 1..10 (the second with about a third of the cells forbidden), the
// third from one with costs 1..30 and a fifth of the cells forbidden; all
// were checked by hand against all six tours.
void TestSearch::goldenLogs_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<BranchRules>("rules");
    QTest::addColumn<QStringList>("continuation");
    BranchRules bestFirst;
    bestFirst.order = SearchOrder::BestFirst;

    // Tours: 1-3-2-4-1 and 1-4-2-3-1 cost 22; the first descent finds 1-4-3-2-1
    // at 24. Branch 2's rebuilt matrix reduces to 21, below the bound 22 it
    // was opened with, so the bound stays 22; its descent reaches 24 and is
    // cut off. Both tours of 22 are named after the verdict.
    QTest::newRow("not proved by the first descent")
        << makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}}) << BranchRules{}
        << QStringList{"",
                       "-----------------------------",
                       " Продолжение итераций",
                       " Ветвь № 1 (первый спуск): рекорд 1-4-3-2-1, стоимость 24 единиц.",
                       " Открытых ветвей: 3.",
                       "",
                       " Ветвь № 2, граница 22. Включены: (1;2).",
                       " Шаг № 5",
                       "   ...  ...  ...  ...",
                       "   ...  ...    0   *0",
                       "    ^0  ...  ...    6",
                       "     0  ...    3  ...",
                       "Альтернативные пути решения:",
                       "(3;1)",
                       "",
                       " Ветвь отсечена: граница 24 не меньше стоимости рекорда 24.",
                       "",
                       " Ветвь № 3, граница 22. Исключены: (1;2),(2;1).",
                       " Шаг № 6",
                       "   ...  ...   *0    0",
                       "   ...  ...    0    0",
                       "     0    0  ...    7",
                       "     0    0    4  ...",
                       "",
                       " Шаг № 7",
                       "   ...  ...  ...  ...",
                       "   ...  ...  ...   *0",
                       "   ...   ^0  ...    7",
                       "     0    0  ...  ...",
                       "Альтернативные пути решения:",
                       "(3;2)",
                       "",
                       " Шаг № 8",
                       "   ...  ...  ...  ...",
                       "   ...  ...  ...  ...",
                       "   ...   *0  ...  ...",
                       "     0  ...  ...  ...",
                       "",
                       " Новый рекорд: 1-3-2-4-1, стоимость 22 единиц.",
                       "",
                       " Остальные открытые ветви (4) отсечены: их границы не меньше 22.",
                       " Рассмотрено ветвей: 3.",
                       "",
                       " Оптимальный путь: ",
                       "     1-3-2-4-1",
                       " Стоимость - 22 единиц",
                       "",
                       " Оптимальных маршрутов: 2.",
                       "     1-3-2-4-1",
                       "     1-4-2-3-1"};

    // The only tour is 1-3-4-2-1 at 18: (1;3) is the one admissible cell of
    // column 3. The first descent closes its tour through the forbidden
    // (2;4); branch 2 excludes (1;3) and is a dead end at once.
    QTest::newRow("first descent found no tour")
        << makeTask({{inf, inf, 1, 7}, {4, inf, inf, inf}, {4, 1, inf, 10}, {2, 3, inf, inf}})
        << BranchRules{}
        << QStringList{"",
                       "-----------------------------",
                       " Продолжение итераций",
                       " Ветвь № 1 (первый спуск): допустимый маршрут не найден.",
                       " Открытых ветвей: 2.",
                       "",
                       " Ветвь № 2, граница 14. Включены: (3;2). Исключены: (1;3).",
                       " Тупик: в столбце 3 не осталось допустимых переходов.",
                       "",
                       " Ветвь № 3, граница 18. Исключены: (3;2).",
                       " Шаг № 4",
                       "   ...  ...   *0    0",
                       "     0  ...  ...  ...",
                       "     0  ...  ...    0",
                       "     0    0  ...  ...",
                       "",
                       " Шаг № 5",
                       "   ...  ...  ...  ...",
                       "    *0  ...  ...  ...",
                       "   ...  ...  ...    0",
                       "     0    0  ...  ...",
                       "",
                       " Шаг № 6",
                       "   ...  ...  ...  ...",
                       "   ...  ...  ...  ...",
                       "   ...  ...  ...   *0",
                       "   ...    0  ...  ...",
                       "",
                       " Новый рекорд: 1-3-4-2-1, стоимость 18 единиц.",
                       "",
                       " Остальные открытые ветви (2) отсечены: их границы не меньше 18.",
                       " Рассмотрено ветвей: 3.",
                       "",
                       " Оптимальный путь: ",
                       "     1-3-4-2-1",
                       " Стоимость - 18 единиц"};

    // Tours: 1-3-4-2-1 at 39 (the only optimum), 1-2-3-4-1 at 44, 1-4-2-3-1 at
    // 55; the other three use forbidden moves, and the first descent closes
    // through (2;4). Branch 2 (bound 39) includes (2;3) at 43 while branch 3,
    // opened by the first descent, still has 39: best first leaves the
    // descent there and finds the optimum in branch 3 at once. In descent
    // order branch 2 is finished first, through a record of 44.
    QTest::newRow("best first leaves a descent")
        << makeTask({{inf, 23, 12, 10}, {12, inf, 18, inf}, {24, 9, inf, 1}, {2, 14, 27, inf}}) << bestFirst
        << QStringList{
               "",
               "-----------------------------",
               " Продолжение итераций",
               " Ветвь № 1 (первый спуск): допустимый маршрут не найден.",
               " Открытых ветвей: 2.",
               "",
               " Ветвь № 2, граница 39. Исключены: (1;3).",
               " Шаг № 4",
               "   ...    5  ...    0",
               "     0  ...   *0  ...",
               "    23    0  ...    0",
               "     0    4   19  ...",
               "",
               " Спуск прерван: есть открытая ветвь с меньшей границей H = 39; ветвь с H = 43 остаётся "
               "открытой.",
               "",
               " Ветвь № 3, граница 39. Включены: (1;3). Исключены: (3;2).",
               " Шаг № 5",
               "   ...  ...  ...  ...",
               "    *0  ...  ...  ...",
               "   ...  ...  ...    0",
               "     0    0  ...  ...",
               "",
               " Шаг № 6",
               "   ...  ...  ...  ...",
               "   ...  ...  ...  ...",
               "   ...  ...  ...   *0",
               "   ...    0  ...  ...",
               "",
               " Новый рекорд: 1-3-4-2-1, стоимость 39 единиц.",
               "",
               " Остальные открытые ветви (3) отсечены: их границы не меньше 39.",
               " Рассмотрено ветвей: 3.",
               "",
               " Оптимальный путь: ",
               "     1-3-4-2-1",
               " Стоимость - 39 единиц"};
}

void TestSearch::goldenLogs()
{
    QFETCH(ProblemState, task);
    QFETCH(BranchRules, rules);
    QFETCH(QStringList, continuation);

    Solved s = solveWithLog(task, {}, rules);
    const LogText first = s.log;
    NumberLabels labels;
    const SearchOutcome outcome
        = ContinueSearch(task, s.log, {}, labels, MaxSearchBranches, nullptr, false, rules);
    QVERIFY(!outcome.error);
    QCOMPARE(std::vector(s.log.lines.begin(), s.log.lines.begin() + std::ptrdiff_t(first.lines.size())),
             first.lines);
    QCOMPARE(qLines(s.log.lines, first.lines.size()), continuation);

    // Every marked cell of the continuation's tables is bold over its slot.
    std::vector<BoldRun> expected = first.bold;
    for (std::size_t k = first.lines.size(); k < s.log.lines.size(); ++k) {
        const QString line = QString::fromStdString(s.log.lines[k]);
        if (!line.startsWith(' ') || !(line.contains('*') || line.contains('^')))
            continue;
        for (int at = 0; at < line.size(); ++at)
            if (line[at] == '*' || line[at] == '^')
                expected.push_back({int(k), at - 3});
    }
    QCOMPARE(s.log.bold, expected);
}

void TestSearch::goldenTree()
{
    const ProblemState task = makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}});
    NumberLabels labels;
    const SearchOutcome o = SearchTask(task, labels);
    QVERIFY(o.tourFound());
    QCOMPARE(o.tour->PathText, std::string("1-3-2-4-1"));
    QCOMPARE(o.tour->cost, 22.0);
    QVERIFY(o.tour->optimal);
    QCOMPARE(o.firstDescent->PathText, std::string("1-4-3-2-1"));
    QCOMPARE(o.firstDescent->cost, 24.0);
    QVERIFY(!o.firstDescent->optimal);
    QCOMPARE(o.branches, 3);
    QCOMPARE(o.steps, 8);

    using S = SearchNodeStatus;
    struct Expected
    {
        int parent;
        int row;
        int col;
        bool included;
        double bound;
        S status;
        int takenUpAs;
    };
    const Expected expected[] = {
        {-1, 0, 0, true, 20, S::Followed, 1}, {0, 1, 2, false, 21, S::Followed, 0},
        {0, 1, 2, true, 22, S::Followed, 2},  {1, 2, 1, false, 22, S::Followed, 3},
        {1, 2, 1, true, 21, S::Followed, 0},  {4, 1, 4, false, 27, S::Cut, 0},
        {4, 1, 4, true, 24, S::Record, 0},    {2, 2, 4, false, 27, S::Cut, 0},
        {2, 2, 4, true, 24, S::Cut, 0},       {3, 1, 3, false, 22, S::Cut, 0},
        {3, 1, 3, true, 22, S::Followed, 0},  {10, 2, 4, false, 29, S::Cut, 0},
        {10, 2, 4, true, 22, S::Record, 0},
    };
    QCOMPARE(o.tree.size(), std::size(expected));
    for (std::size_t k = 0; k < o.tree.size(); ++k) {
        const SearchNode &n = o.tree[k];
        const Expected &e = expected[k];
        QCOMPARE(n.id, int(k));
        QCOMPARE(n.parent.value_or(-1), e.parent);
        QCOMPARE(n.row, e.row);
        QCOMPARE(n.col, e.col);
        QCOMPARE(n.included, e.included);
        QCOMPARE(n.bound, e.bound);
        QCOMPARE(StatusName(n.status), StatusName(e.status));
        QCOMPARE(n.takenUpAs.value_or(0), e.takenUpAs);
    }
    QCOMPARE(o.recordNode, std::optional<int>(12));
}

void TestSearch::numbersFollowTheFormat()
{
    // The first golden task in quarters: every bound and cost is a quarter
    // of the golden one, exactly, and written with the solve's separator.
    const ProblemState task
        = makeTask({{inf, 0.5, 1, 1}, {2.25, inf, 2.5, 2.5}, {1, 0.75, inf, 2.5}, {1.25, 1, 2, inf}});
    const NumberFormat comma{","};
    Solved s = solveWithLog(task, comma);
    NumberLabels labels;
    (void) ContinueSearch(task, s.log, comma, labels);
    const auto has = [&](const char *line) {
        return std::find(s.log.lines.begin(), s.log.lines.end(), std::string(line)) != s.log.lines.end();
    };
    QVERIFY(has(" Ветвь № 1 (первый спуск): рекорд 1-4-3-2-1, стоимость 6 единиц."));
    QVERIFY(has(" Ветвь № 2, граница 5,5. Включены: (1;2)."));
    QVERIFY(has(" Ветвь отсечена: граница 6 не меньше стоимости рекорда 6."));
    QVERIFY(has(" Новый рекорд: 1-3-2-4-1, стоимость 5,5 единиц."));
    QVERIFY(has(" Остальные открытые ветви (4) отсечены: их границы не меньше 5,5."));
    QVERIFY(has(" Стоимость - 5,5 единиц"));
}

void TestSearch::provedFirstDescentAppendsNothing_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<int>("cut");

    QTest::newRow("one optimal tour")
        << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << QStringList{} << 1;
    QTest::newRow("three optimal tours")
        << makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}})
        << QStringList{"", " Оптимальных маршрутов: 3.", "     1-3-2-4-1", "     1-4-2-3-1", "     1-4-3-2-1"}
        << 3;
    // The first descent's tour comes first, though 1-2-4-3-1 precedes it by
    // its cities.
    QTest::newRow("the answer first")
        << makeTask({{inf, 2, 1, 4}, {3, inf, 3, 2}, {1, 3, inf, 1}, {2, 1, 1, inf}})
        << QStringList{"", " Оптимальных маршрутов: 2.", "     1-3-4-2-1", "     1-2-4-3-1"} << 2;
}

// A first descent that proved its tour is not continued: nothing is
// appended but the other tours of its cost, when there are any.
void TestSearch::provedFirstDescentAppendsNothing()
{
    QFETCH(ProblemState, task);
    QFETCH(QStringList, appended);
    QFETCH(int, cut);
    Solved s = solveWithLog(task);
    QVERIFY(s.outcome.optimal);
    const LogText before = s.log;
    NumberLabels labels;
    const SearchOutcome o = ContinueSearch(task, s.log, {}, labels);
    QVERIFY(std::equal(before.lines.begin(), before.lines.end(), s.log.lines.begin()));
    QCOMPARE(qLines(s.log.lines, before.lines.size()), appended);
    QCOMPARE(s.log.bold, before.bold);
    QVERIFY(o.tourFound());
    QCOMPARE(o.tour->PathText, *s.outcome.PathText);
    QCOMPARE(o.tour->cost, s.outcome.cost);
    QVERIFY(o.tour->optimal);
    QCOMPARE(o.branches, 1);
    QCOMPARE(o.steps, s.outcome.steps);
    // The block is a blank line, the count and the tours.
    QCOMPARE(int(o.optimalTours.size()), appended.isEmpty() ? 1 : int(appended.size()) - 2);
    QCOMPARE(o.optimalTours.front().PathText, o.tour->PathText);
    // The rejected branches are not taken up: their bounds reach the cost.
    int cuts = 0;
    for (const auto &n : o.tree) {
        QVERIFY(n.status != SearchNodeStatus::Open);
        if (n.status == SearchNodeStatus::Cut) {
            ++cuts;
            QVERIFY(n.bound >= o.tour->cost);
        }
    }
    QCOMPARE(cuts, cut);

    // Recorded step by step, the lines belong to the verdict's step: the
    // steps are the first descent's.
    ProblemState problem = task;
    SolverState solver;
    ClearSolverState(solver);
    NullReporters others;
    RecordedSolve solved = RecordSolve(problem, solver, "1", {}, others.reporters());
    const int lastStep = solved.recording.lastStep();
    (void) ContinueRecording(solved.recording, labels);
    QCOMPARE(solved.recording.lastStep(), lastStep);
    QCOMPARE(solved.recording.logAt(lastStep).lines, s.log.lines);
}

// The best-first golden task, step by step as the replay and the tree
// window see it: the step whose descent is left ends with the line that
// says so, both children of that step open; the branch taken up next begins
// the next step; at the end nothing is open and the child left was never
// taken up (its bound reached the record).
void TestSearch::bestFirstKeepsTheTreeStepByStep()
{
    const ProblemState task
        = makeTask({{inf, 23, 12, 10}, {12, inf, 18, inf}, {24, 9, inf, 1}, {2, 14, 27, inf}});
    BranchRules rules;
    rules.order = SearchOrder::BestFirst;
    ProblemState problem = task;
    SolverState solver;
    ClearSolverState(solver);
    NullReporters others;
    NumberLabels labels;
    RecordedSolve solved = RecordSolve(problem, solver, "1", {}, others.reporters(), false, rules);
    const SearchOutcome o = ContinueRecording(solved.recording, labels);
    QVERIFY(o.tourFound());
    QCOMPARE(o.tour->PathText, std::string("1-3-4-2-1"));
    QCOMPARE(o.branches, 3);
    const SolveRecording &recording = solved.recording;
    QCOMPARE(recording.lastStep(), 6);

    const auto childrenOf = [](const std::vector<SearchNode> &tree, int parent) {
        std::vector<const SearchNode *> children;
        for (const SearchNode &n : tree)
            if (n.parent == parent)
                children.push_back(&n);
        return children;
    };
    // Step 4 is branch 2's first table; the node it branches on was taken
    // up as branch 2.
    const LogText atFour = recording.logAt(4);
    QCOMPARE(
        atFour.lines[atFour.lines.size() - 2],
        std::string(" Спуск прерван: есть открытая ветвь с меньшей границей H = 39; ветвь с H = 43 остаётся "
                    "открытой."));
    QCOMPARE(atFour.lines.back(), std::string());
    const std::vector<SearchNode> &treeAtFour = recording.step(4).tree;
    const auto branchTwo = std::find_if(treeAtFour.begin(), treeAtFour.end(),
                                        [](const SearchNode &n) { return n.takenUpAs == 2; });
    QVERIFY(branchTwo != treeAtFour.end());
    const auto left = childrenOf(treeAtFour, branchTwo->id);
    QCOMPARE(left.size(), std::size_t(2));
    for (const SearchNode *child : left) {
        QCOMPARE(StatusName(child->status), StatusName(SearchNodeStatus::Open));
        QCOMPARE(child->row, 2);
        QCOMPARE(child->col, 3);
    }
    QCOMPARE(left[1]->bound, 43.0);
    QVERIFY(left[0]->bound >= left[1]->bound);
    // Step 5 begins with branch 3.
    const LogText atFive = recording.logAt(5);
    QCOMPARE(atFive.lines[atFour.lines.size()],
             std::string(" Ветвь № 3, граница 39. Включены: (1;3). Исключены: (3;2)."));

    for (const SearchNode *child : childrenOf(o.tree, branchTwo->id)) {
        QCOMPARE(StatusName(child->status), StatusName(SearchNodeStatus::Cut));
        QVERIFY(!child->takenUpAs);
    }
    for (const SearchNode &n : o.tree)
        QVERIFY(n.status != SearchNodeStatus::Open);

    // The search without a log, and descent order, which finishes branch 2
    // through a record of 44 and takes two more tables.
    const SearchOutcome quiet = SearchTask(task, labels, MaxSearchBranches, rules);
    QCOMPARE(quiet.tree.size(), o.tree.size());
    QCOMPARE(quiet.steps, o.steps);
    const SearchOutcome descent = SearchTask(task, labels);
    QCOMPARE(descent.tour->PathText, o.tour->PathText);
    QCOMPARE(descent.steps, o.steps + 2);
}

void TestSearch::optimalTours_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<QStringList>("tours"); // by their cities

    QTest::newRow("one") << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << QStringList{"1-3-2-1"};
    QTest::newRow("two") << makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}})
                         << QStringList{"1-3-2-4-1", "1-4-2-3-1"};
    QTest::newRow("every tour of four cities")
        << makeTask({{inf, 1, 1, 1}, {1, inf, 1, 1}, {1, 1, inf, 1}, {1, 1, 1, inf}})
        << QStringList{"1-2-3-4-1", "1-2-4-3-1", "1-3-2-4-1", "1-3-4-2-1", "1-4-2-3-1", "1-4-3-2-1"};
    // Costs of 5 over five cities: the forbidden moves leave six of the 24
    // tours, and (5;4) at 6 makes two of those dearer.
    QTest::newRow("forbidden cells") << makeTask(
        {{inf, 5, 5, 5, 5},
         {5, inf, 5, inf, inf},
         {inf, 5, inf, 5, 5},
         {5, 5, inf, inf, 5},
         {5, inf, 5, 6, inf}}) << QStringList{"1-2-3-4-5-1", "1-4-2-3-5-1", "1-4-5-3-2-1", "1-5-3-4-2-1"};
    // Negative costs: the first tour met, 1-2-3-4-1, costs -2, and the two
    // optimal ones (-5) begin with moves of 5 and 3, above it; only a bound
    // on the moves still to come may prune.
    QTest::newRow("negative costs") << makeTask(
        {{inf, 0, 5, 3}, {1, inf, 0, 0}, {2, -10, inf, -2}, {0, 0, 1, inf}})
                                    << QStringList{"1-3-2-4-1", "1-4-3-2-1"};
    // 1-2-3-1 adds (0.1 + 0.2) + 0.3 and 1-3-2-1 (0.2 + 0.1) + 0.3: the same
    // rounded sum, 0.6000000000000001. Added by rows, 1-3-2-1 would be
    // (0.2 + 0.3) + 0.1 = 0.6 and the only optimum.
    QTest::newRow("fractions equal in tour order")
        << makeTask({{inf, 0.1, 0.2}, {0.3, inf, 0.2}, {0.3, 0.1, inf}}) << QStringList{"1-2-3-1", "1-3-2-1"};
    // Here 1-3-2-1 adds (0.3 + 0.2) + 0.1 = 0.6, below 1-2-3-1's
    // 0.6000000000000001, though the sums are equal in exact arithmetic.
    QTest::newRow("fractions apart in tour order")
        << makeTask({{inf, 0.1, 0.3}, {0.1, inf, 0.2}, {0.3, 0.2, inf}}) << QStringList{"1-3-2-1"};
}

// Every tour of the least cost, against brute force over all tours with
// their costs added in the same order; after the whole search, the answer
// first and the others by their cities, and in the log when there are more
// than one.
void TestSearch::optimalTours()
{
    QFETCH(ProblemState, task);
    QFETCH(QStringList, tours);
    NumberLabels labels;
    const std::vector<Tour> all = allTours(task);
    std::vector<std::string> expected;
    for (const QString &t : tours)
        expected.push_back(t.toStdString());
    QCOMPARE(leastTours(all), expected);

    const LeastCostTours least = ToursOfLeastCost(task, labels);
    QCOMPARE(pathsOf(least.tours), expected);
    QCOMPARE(least.count, std::uint64_t(expected.size()));
    const auto best
        = std::min_element(all.begin(), all.end(), [](auto &a, auto &b) { return a.cost < b.cost; });
    for (const SearchTour &t : least.tours) {
        QCOMPARE(t.cost, best->cost);
        QVERIFY(t.optimal);
    }

    Solved s = solveWithLog(task);
    const std::size_t before = s.log.lines.size();
    const SearchOutcome o = ContinueSearch(task, s.log, {}, labels);
    QVERIFY(o.tourFound());
    QCOMPARE(o.tour->cost, best->cost);
    std::vector<std::string> answerFirst{o.tour->PathText};
    for (const std::string &path : expected)
        if (path != o.tour->PathText)
            answerFirst.push_back(path);
    QCOMPARE(pathsOf(o.optimalTours), answerFirst);
    QCOMPARE(pathsOf(OptimalTours(task, labels, *o.tour).tours), answerFirst);
    QCOMPARE(o.optimalTourCount, std::uint64_t(answerFirst.size()));

    QStringList block;
    if (answerFirst.size() > 1) {
        block << "" << QStringLiteral(" Оптимальных маршрутов: %1.").arg(answerFirst.size());
        for (const std::string &path : answerFirst)
            block << QStringLiteral("     ") + QString::fromStdString(path);
    }
    const QStringList appended = qLines(s.log.lines, before);
    QCOMPARE(appended.mid(appended.size() - block.size()), block);
    if (block.isEmpty())
        QVERIFY(appended.isEmpty() || appended.back().startsWith(QStringLiteral(" Стоимость - ")));
}

void TestSearch::noAdmissibleTour_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<int>("branches");

    // City 1 cannot be left: the first descent closes through a forbidden
    // move, and the one branch it rejected has no exit from city 1 either.
    QTest::newRow("a city without exits") << makeTask({{inf, inf, inf}, {1, inf, 2}, {3, 4, inf}}) << 2;
    // Cities 1 and 2 only reach each other, 3 and 4 likewise: two 2-cycles,
    // never one tour. The first descent runs out of zero cells; each of the
    // two branches it rejected strands a city.
    QTest::newRow("two separate pairs")
        << makeTask({{inf, 1, inf, inf}, {1, inf, inf, inf}, {inf, inf, inf, 1}, {inf, inf, 1, inf}}) << 3;
}

void TestSearch::noAdmissibleTour()
{
    QFETCH(ProblemState, task);
    QFETCH(int, branches);
    Solved s = solveWithLog(task);
    QVERIFY(!s.outcome.tourFound());
    NumberLabels labels;
    const SearchOutcome o = ContinueSearch(task, s.log, {}, labels);
    QVERIFY(!o.error);
    QVERIFY(!o.tour);
    QVERIFY(!o.firstDescent);
    QVERIFY(!o.recordNode);
    QCOMPARE(o.branches, branches);
    QCOMPARE(QString::fromStdString(s.log.lines.back()),
             QStringLiteral(" Допустимого маршрута нет. Рассмотрено ветвей: %1.").arg(branches));
    for (const auto &n : o.tree)
        QVERIFY(n.status != SearchNodeStatus::Open && n.status != SearchNodeStatus::Record);
}

void TestSearch::overflowIsReported()
{
    const ProblemState task = makeTask({{inf, 1e308, -1e308}, {1, inf, 2}, {3, 4, inf}});
    LogText log;
    NumberLabels labels;
    const SearchOutcome o = ContinueSearch(task, log, {}, labels);
    QCOMPARE(o.error, std::optional<std::string>("Floating point overflow"));
    QVERIFY(!o.tourFound());
    QVERIFY(log.lines.empty());
}

void TestSearch::branchLimitStopsTheSearch()
{
    // The golden task needs three branches; two are allowed.
    const ProblemState task = makeTask({{inf, 2, 4, 4}, {9, inf, 10, 10}, {4, 3, inf, 10}, {5, 4, 8, inf}});
    Solved s = solveWithLog(task);
    const std::size_t before = s.log.lines.size();
    NumberLabels labels;
    const SearchOutcome o = ContinueSearch(task, s.log, {}, labels, 2);
    QCOMPARE(o.error, std::optional<std::string>(TooManyBranchesMessage));
    QVERIFY(!o.tourFound());
    QCOMPARE(o.branches, 2);
    // What was done stays in the log and the tree; the branch not taken up
    // is still open.
    QCOMPARE(s.log.lines[before + 6], std::string(" Ветвь № 2, граница 22. Включены: (1;2)."));
    QVERIFY(std::none_of(s.log.lines.begin(), s.log.lines.end(),
                         [](const std::string &line) { return line.starts_with(" Ветвь № 3"); }));
    QVERIFY(std::any_of(o.tree.begin(), o.tree.end(),
                        [](const SearchNode &n) { return n.status == SearchNodeStatus::Open; }));
    QCOMPARE(SearchTask(task, labels, 3).error, std::nullopt);
}

void TestSearch::firstDescentTreeLeavesBranchesOpen()
{
    // The example whose first descent rejects a branch of bound 16 and ends
    // with 18 while a tour of 17 exists.
    const ProblemState task = makeTask({{inf, 6, 1, 7}, {3, inf, 1, 6}, {8, 6, inf, 6}, {5, 8, 1, inf}});
    NumberLabels labels;
    const SearchOutcome first = FirstDescentTree(task, labels);
    QVERIFY(!first.error);
    QCOMPARE(first.tour->cost, 18.0);
    QVERIFY(!first.tour->optimal);
    QCOMPARE(first.branches, 1);
    // Root, then the pairs of levels 1 and 2, as the picture draws them.
    QCOMPARE(first.tree.size(), std::size_t(5));
    QCOMPARE(StatusName(first.tree[1].status), StatusName(SearchNodeStatus::Open));
    QCOMPARE(first.tree[1].bound, 16.0);
    QCOMPARE(StatusName(first.tree[4].status), StatusName(SearchNodeStatus::Record));
    QCOMPARE(first.recordNode, std::optional<int>(4));

    const SearchOutcome whole = SearchTask(task, labels);
    QCOMPARE(whole.tour->cost, 17.0);
    QCOMPARE(whole.tour->PathText, std::string("1-4-3-2-1"));
    // The continuation extends the first descent's tree; it never rewrites it.
    for (std::size_t k = 0; k < first.tree.size(); ++k) {
        QCOMPARE(whole.tree[k].parent, first.tree[k].parent);
        QCOMPARE(whole.tree[k].row, first.tree[k].row);
        QCOMPARE(whole.tree[k].col, first.tree[k].col);
    }
}

void TestSearch::firstDescentTreeCutsWhatItProved_data()
{
    QTest::addColumn<ProblemState>("task");
    QTest::addColumn<int>("cut");
    QTest::newRow("3 cities") << makeTask({{inf, 5, 3}, {2, inf, 7}, {4, 6, inf}}) << 1;
    QTest::newRow("4 cities") << makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}})
                              << 3;
}

// A first descent that proves its tour leaves no branch open: each one it
// rejected has a bound that reaches the optimum, so it is cut, as the whole
// search would have it.
void TestSearch::firstDescentTreeCutsWhatItProved()
{
    QFETCH(ProblemState, task);
    QFETCH(int, cut);
    NumberLabels labels;
    const SearchOutcome first = FirstDescentTree(task, labels);
    QVERIFY(first.tourFound());
    QVERIFY(first.tour->optimal);
    int cuts = 0;
    for (const SearchNode &n : first.tree) {
        QVERIFY2(n.status != SearchNodeStatus::Open, QByteArray::number(n.id));
        if (n.status == SearchNodeStatus::Cut) {
            ++cuts;
            QVERIFY(n.bound >= first.tour->cost);
        }
    }
    QCOMPARE(cuts, cut);

    const SearchOutcome whole = SearchTask(task, labels);
    QCOMPARE(whole.tree.size(), first.tree.size());
    for (std::size_t k = 0; k < first.tree.size(); ++k)
        QCOMPARE(StatusName(first.tree[k].status), StatusName(whole.tree[k].status));
}

void TestSearch::oracle_data()
{
    QTest::addColumn<BranchRules>("rules");
    for (const ForcedZero forcedZero : {ForcedZero::Zero, ForcedZero::Infinite})
        for (const TieRule tie : {TieRule::Include, TieRule::Exclude})
            for (const SearchOrder order : {SearchOrder::Descent, SearchOrder::BestFirst}) {
                const QByteArray name
                    = QByteArray(forcedZero == ForcedZero::Zero ? "forced zero 0" : "forced zero ∞")
                      + (tie == TieRule::Include ? ", ties include" : ", ties exclude")
                      + (order == SearchOrder::Descent ? ", descent" : ", best first");
                QTest::newRow(name.constData()) << BranchRules{forcedZero, tie, order};
            }
}

// The H of a bound written in a line after "H = ", up to the next ";" or
// the line's end.
double boundAfter(const std::string &line, std::size_t from)
{
    const std::size_t at = line.find("H = ", from);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(line.substr(at + 4));
}

// Seeded random tasks of every kind against brute force over all tours,
// under every combination of the conventions.
void TestSearch::oracle()
{
    QFETCH(BranchRules, rules);
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> kind(0, 6);
    NumberLabels labels;
    const bool bestFirst = rules.order == SearchOrder::BestFirst;
    int pathsLeft = 0;
    int severalOptimal = 0;

    int notProved = 0;
    int improved = 0;
    int foundOnlyByContinuing = 0;
    int noTourAtAll = 0;
    int deadNodes = 0;
    int cutNodes = 0;
    int raised = 0;
    int solveFailed = 0;
    for (int run = 0; run < 4000; ++run) {
        const int flavour = kind(rng);
        const ProblemState task = randomTask(rng, flavour);
        const QByteArray where = "run " + QByteArray::number(run);
        Solved s = solveWithLog(task, {}, rules);
        const LogText first = s.log;
        const SearchOutcome o
            = ContinueSearch(task, s.log, {}, labels, MaxSearchBranches, nullptr, false, rules);
        // Costs far beyond the limit a task may have can make a descent
        // that excludes on ties reach its step limit; the continuation then
        // carries the solve's error, as after an overflow.
        if (s.outcome.error && flavour == 5) {
            QCOMPARE(o.error, s.outcome.error);
            ++solveFailed;
            continue;
        }
        QVERIFY2(!o.error, where);

        // The log of the first descent stays as it was; the continuation
        // only appends.
        QVERIFY2(std::equal(first.lines.begin(), first.lines.end(), s.log.lines.begin()), where);
        QVERIFY2(std::equal(first.bold.begin(), first.bold.end(), s.log.bold.begin()), where);
        QCOMPARE(o.firstDescent.has_value(), s.outcome.tourFound());
        if (o.firstDescent) {
            QCOMPARE(o.firstDescent->PathText, *s.outcome.PathText);
            QCOMPARE(o.firstDescent->cost, s.outcome.cost);
            QCOMPARE(o.firstDescent->optimal, s.outcome.optimal);
        }
        // Nothing is appended exactly when the first descent proved its
        // tour (as long as its arithmetic kept forbidden cells forbidden)
        // and no other tour costs as much.
        const bool appended = s.log.lines.size() > first.lines.size();
        if (flavour != 5)
            QCOMPARE(appended, !s.outcome.optimal || o.optimalTours.size() > 1);
        // Step numbers go on from the first descent's, one by one.
        int stepNo = s.outcome.steps;
        for (std::size_t k = first.lines.size(); k < s.log.lines.size(); ++k) {
            const std::string &line = s.log.lines[k];
            raised += line.starts_with(" Граница после") ? 1 : 0;
            if (line.starts_with(" Шаг № "))
                QVERIFY2(line == " Шаг № " + std::to_string(++stepNo), where);
            // Best first leaves a descent for the open branch of a smaller
            // bound, which is the next one taken up.
            if (!line.starts_with(" Спуск прерван"))
                continue;
            QVERIFY2(bestFirst, where);
            ++pathsLeft;
            const double open = boundAfter(line, 0);
            const double child = boundAfter(line, line.find(';'));
            QVERIFY2(open < child, where);
            QVERIFY2(k + 2 < s.log.lines.size() && s.log.lines[k + 1].empty(), where);
            const std::string &next = s.log.lines[k + 2];
            QVERIFY2(next.starts_with(" Ветвь № ") && next.find(", граница ") != std::string::npos, where);
            QCOMPARE(std::stod(next.substr(next.find(", граница ") + std::strlen(", граница "))), open);
        }
        QCOMPARE(o.steps, stepNo);

        const std::vector<Tour> tours = allTours(task);
        if (tours.empty()) {
            ++noTourAtAll;
            QVERIFY2(!o.tour, where);
            QVERIFY2(s.log.lines.back().starts_with(" Допустимого маршрута нет."), where);
        } else {
            const double best = std::min_element(tours.begin(), tours.end(), [](auto &a, auto &b) {
                                    return a.cost < b.cost;
                                })->cost;
            QVERIFY2(o.tour && o.tour->optimal, where);

            // Every tour of the least cost, the answer first; in the log
            // when there are several.
            const std::vector<std::string> least = leastTours(tours);
            std::vector<std::string> named = pathsOf(o.optimalTours);
            QVERIFY2(!named.empty() && named.front() == o.tour->PathText, where);
            QVERIFY2(std::is_sorted(named.begin() + 1, named.end()), where);
            if (std::find(least.begin(), least.end(), named.front()) != least.end())
                std::sort(named.begin(), named.end());
            else
                named.erase(named.begin()); // costs beyond 15 digits only
            QVERIFY2(named == least, where);
            severalOptimal += least.size() > 1 ? 1 : 0;
            if (o.optimalTours.size() > 1)
                QVERIFY2(s.log.lines.back() == "     " + o.optimalTours.back().PathText, where);
            else
                QVERIFY2(s.log.lines.size() == first.lines.size()
                             || s.log.lines.back().starts_with(" Стоимость - ")
                             || s.log.lines.back() == LogDigitsLine,
                         where);

            const auto chosen = std::find_if(tours.begin(), tours.end(),
                                             [&](const Tour &t) { return t.path == o.tour->PathText; });
            QVERIFY2(chosen != tours.end(), where); // an admissible tour
            QCOMPARE(o.tour->cost, chosen->cost);
            QVERIFY2(o.tour->cost <= best + tolerance(best), where);
            if (o.recordNode)
                QVERIFY2(inside(*chosen, DecisionsOf(o.tree, *o.recordNode)), where);
            if (!s.outcome.tourFound())
                ++foundOnlyByContinuing;
            else if (o.tour->cost < s.outcome.cost)
                ++improved;
        }
        notProved += s.outcome.tourFound() && !s.outcome.optimal ? 1 : 0;

        // Every bound is a lower bound of the tours inside its node; dead
        // nodes hold no tour, and nodes cut off hold none cheaper than the
        // answer.
        QVERIFY2(!o.tree.empty() && !o.tree[0].parent, where);
        for (const SearchNode &n : o.tree) {
            QVERIFY2(n.status != SearchNodeStatus::Open, where);
            if (n.parent)
                QVERIFY2(*n.parent < n.id, where);
            const auto decisions = DecisionsOf(o.tree, n.id);
            double cheapest = InfinityCost;
            bool any = false;
            for (const Tour &t : tours)
                if (inside(t, decisions)) {
                    any = true;
                    cheapest = std::min(cheapest, t.cost);
                }
            if (any)
                QVERIFY2(n.bound <= cheapest + tolerance(cheapest),
                         where + " node " + QByteArray::number(n.id));
            if (n.status == SearchNodeStatus::Dead) {
                ++deadNodes;
                QVERIFY2(!any, where + " node " + QByteArray::number(n.id));
            }
            if (n.status == SearchNodeStatus::Cut) {
                ++cutNodes;
                QVERIFY2(o.tour && (!any || cheapest >= o.tour->cost - tolerance(cheapest)), where);
            }
        }

        // The search without a log takes the same way.
        const SearchOutcome quiet = SearchTask(task, labels, MaxSearchBranches, rules);
        QCOMPARE(quiet.tree.size(), o.tree.size());
        QCOMPARE(quiet.branches, o.branches);
        QCOMPARE(quiet.tour.has_value(), o.tour.has_value());
        if (quiet.tour)
            QCOMPARE(quiet.tour->PathText, o.tour->PathText);
    }
    qInfo("%d not proved, %d improved, %d found only by continuing, %d without a tour; %d dead and %d cut "
          "nodes, %d bounds raised by rebuilding; %d with several optimal tours, %d descents left",
          notProved, improved, foundOnlyByContinuing, noTourAtAll, deadNodes, cutNodes, raised,
          severalOptimal, pathsLeft);
    // The run must exercise every kind of ending, or it proves little.
    QVERIFY(notProved > 100);
    QVERIFY(improved > 50);
    QVERIFY(foundOnlyByContinuing > 10);
    QVERIFY(noTourAtAll > 10);
    QVERIFY(deadNodes > 100);
    QVERIFY(cutNodes > 1000);
    QVERIFY(raised > 0);
    QVERIFY(severalOptimal > 100);
    if (bestFirst)
        QVERIFY(pathsLeft > 10);
    QVERIFY(solveFailed < 5);
}

void TestSearch::largeCostsCompareTo15Digits_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<double>("low"); // costs are whole numbers from low to high
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("bothSigns");
    QTest::addColumn<int>("forbidden"); // percent of the moves
    QTest::addColumn<bool>("beyondDigits");

    QTest::newRow("ordinary") << 5 << 1.0 << 9999.0 << false << 0 << false;
    QTest::newRow("ordinary, forbidden moves") << 5 << 1.0 << 9999.0 << false << 30 << false;
    QTest::newRow("ordinary, both signs") << 4 << 0.0 << 9999.0 << true << 0 << false;
    // The rows' largest costs add up to 999999999999999 and 1000000000000002.
    QTest::newRow("just below the limit")
        << 3 << 333333333333333.0 << 333333333333333.0 << false << 0 << false;
    QTest::newRow("at the limit") << 3 << 333333333333334.0 << 333333333333334.0 << false << 0 << true;
    QTest::newRow("a few units apart, below the limit")
        << 5 << 199999999999990.0 << 199999999999999.0 << false << 0 << false;
    QTest::newRow("a few units apart near 1E15") << 4 << 1e15 << 1e15 + 3 << false << 0 << true;
    QTest::newRow("a few units apart near 2E15") << 5 << 2e15 << 2e15 + 3 << false << 0 << true;
    QTest::newRow("a few units apart near 1E18") << 5 << 1e18 << 1e18 + 999 << false << 20 << true;
    QTest::newRow("up to the cost limit") << 5 << 1e19 << 1e20 << false << 0 << true;
    QTest::newRow("both signs up to the cost limit") << 5 << 0.0 << 1e20 << true << 0 << true;
}

// The tour called optimal, by the first descent or after the continued
// iterations, costs exactly the least a tour costs (by brute force over all
// tours) unless the task's costs are so large that the log's 15 significant
// digits cannot tell tours apart; then the verdict says so, and the tour
// costs the least within one unit of the 15th digit.
void TestSearch::largeCostsCompareTo15Digits()
{
    QFETCH(int, cities);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, bothSigns);
    QFETCH(int, forbidden);
    QFETCH(bool, beyondDigits);

    std::mt19937 rng(20240612);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> percent(0, 99);
    NumberLabels labels;
    const auto hasLine = [](const LogText &log, std::size_t from) {
        return std::find(log.lines.begin() + static_cast<std::ptrdiff_t>(from), log.lines.end(),
                         LogDigitsLine)
               != log.lines.end();
    };
    int optimal = 0;
    int dearer = 0;
    int continued = 0;
    for (int run = 0; run < 300; ++run) {
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(cities);
        for (int i = 1; i <= cities; ++i) {
            for (int j = 1; j <= cities; ++j) {
                double cost = std::round(low + (high - low) * unit(rng));
                if (bothSigns && percent(rng) < 50)
                    cost = -cost;
                if (percent(rng) < forbidden)
                    cost = InfinityCost;
                task.CostMatrix(i, j) = i == j ? InfinityCost : cost;
            }
        }
        task.SavedCostMatrix = task.CostMatrix;
        QCOMPARE(CostsBeyondLogDigits(task), beyondDigits);
        const QByteArray where = "run " + QByteArray::number(run);

        Solved s = solveWithLog(task);
        const std::size_t firstLines = s.log.lines.size();
        QCOMPARE(hasLine(s.log, 0), beyondDigits && s.outcome.tourFound());
        const SearchOutcome o = ContinueSearch(task, s.log, {}, labels);
        QVERIFY2(!o.error, where);
        const bool continuedPastFirst
            = std::find(s.log.lines.begin(), s.log.lines.end(), " Продолжение итераций") != s.log.lines.end();
        continued += continuedPastFirst ? 1 : 0;
        QCOMPARE(hasLine(s.log, firstLines), beyondDigits && continuedPastFirst && o.tour);

        const ExactTours tours = exactTours(task);
        QCOMPARE(o.tour.has_value(), tours.best.has_value());
        if (!o.tour)
            continue;
        std::vector<const SearchTour *> called{&*o.tour};
        if (s.outcome.tourFound() && s.outcome.optimal)
            called.push_back(&*o.firstDescent);
        for (const SearchTour *tour : called) {
            ++optimal;
            QVERIFY2(tours.cost.contains(tour->PathText), where);
            const Exact over = tours.cost.at(tour->PathText) - *tours.best;
            QVERIFY2(over >= 0, where);
            dearer += over > 0 ? 1 : 0;
            if (beyondDigits) {
                const Exact scale = *tours.best < 0 ? -*tours.best : *tours.best;
                QVERIFY2(over < lastLogDigit(std::max(scale, Exact{1})),
                         where + " " + QByteArray::fromStdString(tour->PathText) + " over by "
                             + QByteArray::number(static_cast<double>(over)));
            } else {
                QVERIFY2(over == 0, where + " " + QByteArray::fromStdString(tour->PathText));
            }
        }
    }
    qInfo("%d tours called optimal, %d of them dearer than the best; %d solves continued", optimal, dearer,
          continued);
}

// The oracle for large tasks against the list of every tour, where that
// list can still be made: the same least cost and the same number of tours
// of it, inside the same fixed moves.
void TestSearch::subsetOracleAgreesWithEveryTour()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cost(1, 6);
    std::uniform_int_distribution<int> percent(0, 99);
    int checked = 0;
    for (int run = 0; run < 300; ++run) {
        const int n = 3 + run % 6;
        ProblemState task;
        task.CityCount = std::uint8_t(n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                task.CostMatrix(i, j) = i == j || percent(rng) < 15 ? InfinityCost : cost(rng);
        std::vector<FixedMove> fixed;
        for (int k = run % 3; k > 0; --k) {
            const int row = 1 + percent(rng) % n;
            const int col = 1 + percent(rng) % n;
            if (row != col)
                fixed.push_back({row, col, percent(rng) < 50});
        }
        std::vector<SearchDecision> asDecisions;
        for (const FixedMove &m : fixed)
            asDecisions.push_back({m.row, m.col, m.included});
        std::optional<double> best;
        std::uint64_t count = 0;
        for (const Tour &t : allTours(task.CostMatrix, n)) {
            if (!inside(t, asDecisions))
                continue;
            if (!best || t.cost < *best) {
                best = t.cost;
                count = 0;
            }
            count += t.cost == *best ? 1 : 0;
        }
        const auto least = test::leastTourCost(task.CostMatrix, n, fixed);
        const QByteArray where = "run " + QByteArray::number(run);
        QVERIFY2(least.has_value() == best.has_value(), where);
        if (least) {
            QCOMPARE(least->cost, *best);
            QCOMPARE(least->tours, count);
            ++checked;
        }
    }
    QVERIFY(checked > 200);
}

void TestSearch::oracleSixToTenCities_data()
{
    QTest::addColumn<BranchRules>("rules");
    QTest::addColumn<int>("forbiddenPercent");
    for (const ForcedZero forcedZero : {ForcedZero::Zero, ForcedZero::Infinite})
        for (const TieRule tie : {TieRule::Include, TieRule::Exclude})
            for (const SearchOrder order : {SearchOrder::Descent, SearchOrder::BestFirst})
                for (const int forbidden : {0, 25}) {
                    const QByteArray name
                        = QByteArray(forcedZero == ForcedZero::Zero ? "forced zero 0" : "forced zero ∞")
                          + (tie == TieRule::Include ? ", ties include" : ", ties exclude")
                          + (order == SearchOrder::Descent ? ", descent" : ", best first")
                          + (forbidden ? ", forbidden moves" : "");
                    QTest::newRow(name.constData()) << BranchRules{forcedZero, tie, order} << forbidden;
                }
}

// Seeded random tasks of six to ten cities, drawn as the editor's random
// fill draws them (whole costs 1 to 10), some with forbidden moves, against
// dynamic programming over the subsets of cities: the answer is a tour of
// the least cost, every tour of that cost is counted and the first of them
// named, and every node's bound is a lower bound of the tours inside it.
void TestSearch::oracleSixToTenCities()
{
    QFETCH(BranchRules, rules);
    QFETCH(int, forbiddenPercent);
    std::mt19937 rng(20261218 + std::uint32_t(forbiddenPercent));
    std::uniform_int_distribution<int> cost(1, 10);
    std::uniform_int_distribution<int> percent(0, 99);
    NumberLabels labels;
    int noTour = 0;
    int notProved = 0;
    for (int n = 6; n <= MaxCities; ++n) {
        for (int run = 0; run < 6; ++run) {
            ProblemState task;
            task.CityCount = std::uint8_t(n);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    const int v = cost(rng);
                    task.CostMatrix(i, j) = i == j || percent(rng) < forbiddenPercent ? InfinityCost : v;
                }
            task.SavedCostMatrix = task.CostMatrix;
            const QByteArray where = QByteArray::number(n) + " cities, run " + QByteArray::number(run);

            Solved s = solveWithLog(task, {}, rules);
            const LogText first = s.log;
            const SearchOutcome o
                = ContinueSearch(task, s.log, {}, labels, MaxSearchBranches, nullptr, false, rules);
            QVERIFY2(!o.error, where);
            QVERIFY2(std::equal(first.lines.begin(), first.lines.end(), s.log.lines.begin()), where);
            notProved += s.outcome.tourFound() && !s.outcome.optimal ? 1 : 0;

            const std::optional<test::LeastCost> least = test::leastTourCost(task.SavedCostMatrix, n);
            QCOMPARE(o.tour.has_value(), least.has_value());
            if (!least) {
                ++noTour;
                QVERIFY2(s.log.lines.back().starts_with(" Допустимого маршрута нет."), where);
            } else {
                QVERIFY2(o.tour->optimal, where);
                QCOMPARE(o.tour->cost, least->cost);
                QCOMPARE(o.optimalTourCount, least->tours);
                QCOMPARE(std::uint64_t(o.optimalTours.size()),
                         std::min<std::uint64_t>(least->tours, ListedOptimalTours));
                QCOMPARE(o.optimalTours.front().PathText, o.tour->PathText);
                // Each named tour is a tour through every city, of the least
                // cost by the task's own costs.
                for (const SearchTour &tour : o.optimalTours) {
                    std::vector<FixedMove> path;
                    std::vector<int> cities;
                    for (const QString &city : QString::fromStdString(tour.PathText).split('-'))
                        cities.push_back(city.toInt());
                    QCOMPARE(int(cities.size()), n + 1);
                    QCOMPARE(cities.front(), 1);
                    QCOMPARE(cities.back(), 1);
                    for (std::size_t k = 0; k + 1 < cities.size(); ++k)
                        path.push_back({cities[k], cities[k + 1], true});
                    const auto along = test::leastTourCost(task.SavedCostMatrix, n, path);
                    QVERIFY2(along && along->tours == 1 && along->cost == least->cost, where);
                }
                if (o.recordNode) {
                    std::vector<FixedMove> inside;
                    for (const SearchDecision &d : DecisionsOf(o.tree, *o.recordNode))
                        inside.push_back({d.row, d.col, d.included});
                    const auto held = test::leastTourCost(task.SavedCostMatrix, n, inside);
                    QVERIFY2(held && held->cost == least->cost, where);
                }
            }

            // Bounds hold below every node; a dead node holds no tour and a
            // node cut off none cheaper than the answer.
            for (const SearchNode &node : o.tree) {
                QVERIFY2(node.status != SearchNodeStatus::Open, where);
                std::vector<FixedMove> inside;
                for (const SearchDecision &d : DecisionsOf(o.tree, node.id))
                    inside.push_back({d.row, d.col, d.included});
                const auto held = test::leastTourCost(task.SavedCostMatrix, n, inside);
                const QByteArray at = where + " node " + QByteArray::number(node.id);
                if (held)
                    QVERIFY2(node.bound <= held->cost, at);
                if (node.status == SearchNodeStatus::Dead)
                    QVERIFY2(!held, at);
                if (node.status == SearchNodeStatus::Cut)
                    QVERIFY2(!held || held->cost >= o.tour->cost, at);
            }

            const SearchOutcome quiet = SearchTask(task, labels, MaxSearchBranches, rules);
            QCOMPARE(quiet.branches, o.branches);
            QCOMPARE(quiet.tree.size(), o.tree.size());
        }
    }
    // The draw reaches tasks the first descent does not prove; with
    // forbidden moves, now and then a task without any tour.
    QVERIFY(notProved > 0);
    if (forbiddenPercent == 0)
        QCOMPARE(noTour, 0);
}

void TestSearch::leastToursOfSixToEightCities_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("unit");
    QTest::addColumn<int>("forbiddenPercent");

    // Few distinct costs, most of them the cheapest, so that many tours tie.
    QTest::newRow("whole 1 to 3") << 1.0 << 3.0 << 1.0 << 0;
    QTest::newRow("whole 1 to 3, forbidden moves") << 1.0 << 3.0 << 1.0 << 20;
    QTest::newRow("whole -1 to 1") << -1.0 << 1.0 << 1.0 << 10;
    // Tenths are not whole: their sums are rounded, and tours tie exactly
    // when their tour-order sums round alike.
    QTest::newRow("tenths 0.1 to 0.3") << 1.0 << 3.0 << 0.1 << 0;
    QTest::newRow("tenths, forbidden moves") << 1.0 << 3.0 << 0.1 << 20;
}

// Seeded random tasks of six to eight cities with few distinct costs:
// the count of tours of the least cost and the first ListedOptimalTours of
// them, against every tour with its cost added in tour order, and for
// whole costs against dynamic programming over the subsets of cities.
void TestSearch::leastToursOfSixToEightCities()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(double, unit);
    QFETCH(int, forbiddenPercent);
    std::mt19937 rng(20261217 + std::uint32_t(forbiddenPercent));
    std::uniform_int_distribution<int> steps{int(low), int(high)};
    std::uniform_int_distribution<int> percent(0, 99);
    NumberLabels labels;
    int beyondTheList = 0;
    for (int n = 6; n <= 8; ++n) {
        for (int run = 0; run < 5; ++run) {
            ProblemState task;
            task.CityCount = std::uint8_t(n);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    // Mostly the cheapest cost: many tours tie at the least.
                    const double v = (percent(rng) < 70 ? int(low) : steps(rng)) * unit;
                    task.CostMatrix(i, j) = i == j || percent(rng) < forbiddenPercent ? InfinityCost : v;
                }
            task.SavedCostMatrix = task.CostMatrix;
            const QByteArray where = QByteArray::number(n) + " cities, run " + QByteArray::number(run);

            // Every tour in the order of its sequence of cities.
            const std::vector<Tour> all = allTours(task);
            const std::optional<Tour> cheapest = test::cheapestTour(all);
            const LeastCostTours found = ToursOfLeastCost(task, labels);
            if (!cheapest) {
                QCOMPARE(found.count, std::uint64_t{0});
                QVERIFY2(found.tours.empty(), where);
                continue;
            }
            std::vector<std::string> least;
            for (const Tour &t : all)
                if (t.cost == cheapest->cost)
                    least.push_back(t.path);

            QCOMPARE(found.count, std::uint64_t(least.size()));
            least.resize(std::min(least.size(), ListedOptimalTours));
            QVERIFY2(pathsOf(found.tours) == least, where);
            for (const SearchTour &t : found.tours)
                QCOMPARE(t.cost, cheapest->cost);
            if (unit == 1.0)
                QCOMPARE(found.count, test::leastTourCost(task.SavedCostMatrix, n)->tours);
            beyondTheList += found.count > ListedOptimalTours ? 1 : 0;
        }
    }
    // The draws tie often enough for the count to pass the list.
    QVERIFY(beyondTheList > 0);
}

void TestSearch::equalCostsListTheFirstTours_data()
{
    QTest::addColumn<int>("cities");
    QTest::addColumn<double>("cost");
    QTest::addColumn<int>("count"); // (cities - 1)!
    QTest::addColumn<QString>("more");

    // Five cities: all 24 tours are named, as they always were.
    QTest::newRow("five cities") << 5 << 7.0 << 24 << QString();
    QTest::newRow("six cities") << 6 << 7.0 << 120 << QStringLiteral("     и ещё таких же маршрутов: 96.");
    QTest::newRow("ten cities") << 10 << 1.0 << 362880
                                << QStringLiteral("     и ещё таких же маршрутов: 362856.");
    // Tenths add up alike along every tour: all tie as well.
    QTest::newRow("ten cities, tenths")
        << 10 << 0.1 << 362880 << QStringLiteral("     и ещё таких же маршрутов: 362856.");
}

// A task whose moves all cost the same: every tour is optimal. The log
// names the answer and the next tours by their sequences, 24 in all, and
// says how many more there are; the outcome lists and counts the same.
void TestSearch::equalCostsListTheFirstTours()
{
    QFETCH(int, cities);
    QFETCH(double, cost);
    QFETCH(int, count);
    QFETCH(QString, more);
    std::vector<std::vector<double>> rows(std::size_t(cities),
                                          std::vector<double>(std::size_t(cities), cost));
    const ProblemState task = makeTask(rows);
    Solved s = solveWithLog(task);
    QVERIFY(s.outcome.optimal);
    const std::size_t before = s.log.lines.size();
    NumberLabels labels;
    const SearchOutcome o = ContinueSearch(task, s.log, {}, labels);
    QCOMPARE(o.optimalTourCount, std::uint64_t(count));
    QCOMPARE(o.optimalTours.size(), ListedOptimalTours);

    // The answer, then the others in the order of their cities.
    std::vector<int> rest(std::size_t(cities - 1));
    std::iota(rest.begin(), rest.end(), 2);
    QStringList others;
    do {
        QString path = QStringLiteral("1");
        for (const int city : rest)
            path += QLatin1Char('-') + QString::number(city);
        path += QStringLiteral("-1");
        if (path.toStdString() != o.tour->PathText)
            others << path;
    } while (others.size() + 1 < int(ListedOptimalTours) && std::next_permutation(rest.begin(), rest.end()));
    QStringList block{QString(), QStringLiteral(" Оптимальных маршрутов: %1.").arg(count),
                      QStringLiteral("     ") + QString::fromStdString(o.tour->PathText)};
    for (const QString &path : others)
        block << QStringLiteral("     ") + path;
    if (!more.isEmpty())
        block << more;
    QCOMPARE(qLines(s.log.lines, before), block);
    QCOMPARE(pathsOf(o.optimalTours).front(), o.tour->PathText);
}

QTEST_APPLESS_MAIN(TestSearch)
#include "tst_search.moc"
