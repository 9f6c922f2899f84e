#include "core/NullReporters.h"
#include "core/Problem.h"
#include "core/Solver.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

using namespace vetrama;

namespace {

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
    NullReporters silent;
    const SolveReporters reporters = silent.reporters();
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
