#include "core/Problem.h"
#include "core/Solver.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

using namespace vetrama;

namespace {

class Silent final : public SolveLog, public TreeView, public MainWindowShower
{
public:
    void LogTaskHeader(const std::string &) override {}
    void LogStep(int, int, int, double) override {}
    void LogVerdict(const std::string &, double, bool) override {}
    void LogNoTour(const NoTour &) override {}
    void DrawNode(const TTreeNodeRec &) override {}
    void showMainWindow() override {}
};

ProblemState task(std::initializer_list<std::initializer_list<double>> rows)
{
    ProblemState p;
    p.CityCount = static_cast<std::uint8_t>(rows.size());
    int r = 1;
    for (const auto &row : rows) {
        int c = 1;
        for (double v : row) {
            p.CostMatrix(r, c) = r == c ? InfinityCost : v;
            ++c;
        }
        ++r;
    }
    p.SavedCostMatrix = p.CostMatrix;
    return p;
}

void solveLoop(benchmark::State &state, const ProblemState &posed)
{
    Silent silent;
    NumberLabels labels;
    const SolveReporters reporters{silent, silent, labels, silent};
    SolverState solver;
    for (auto _ : state) {
        ProblemState problem = posed;
        ClearSolverState(solver);
        SolveOutcome outcome = SolveTask(problem, solver, "1", reporters);
        benchmark::DoNotOptimize(outcome);
    }
}

void BM_SolveFourCityExample(benchmark::State &state)
{
    solveLoop(state, task({{0, 8, 2, 3}, {5, 0, 2, 2}, {2, 3, 0, 4}, {7, 7, 3, 0}}));
}

void BM_SolveFiveCities(benchmark::State &state)
{
    solveLoop(state, task({{0, 58, 5, 63, 34},
                           {78, 0, 13, 55, 57},
                           {82, 77, 0, 74, 97},
                           {85, 69, 11, 0, 73},
                           {63, 33, 13, 59, 0}}));
}

} // namespace

BENCHMARK(BM_SolveFourCityExample);
BENCHMARK(BM_SolveFiveCities);
BENCHMARK_MAIN();
