#include "support/Tasks.h"

#include "core/NullReporters.h"
#include "core/Problem.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <vector>

using namespace vetrama;
using vetrama::test::makeTask;

namespace {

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
    solveLoop(state, makeTask({{0, 8, 2, 3}, {5, 0, 2, 2}, {2, 3, 0, 4}, {7, 7, 3, 0}}));
}

void BM_SolveFiveCities(benchmark::State &state)
{
    solveLoop(state, makeTask({{0, 58, 5, 63, 34},
                               {78, 0, 13, 55, 57},
                               {82, 77, 0, 74, 97},
                               {85, 69, 11, 0, 73},
                               {63, 33, 13, 59, 0}}));
}

// The 5-city tasks that needed the most branches (5) and nodes (25) in
// vetrama-search-scan's seeded scans of 100,000 tasks each: costs 1..10
// with seed 1 (task 69469) and costs 1..100 with seed 2 (tasks 79738 and
// 96224).
ProblemState hardestTask(std::int64_t index)
{
    switch (index) {
    case 0:
        return makeTask(
            {{0, 3, 10, 3, 6}, {8, 0, 5, 5, 1}, {4, 4, 0, 10, 2}, {3, 10, 5, 0, 8}, {7, 2, 3, 7, 0}});
    case 1:
        return makeTask({{0, 48, 79, 34, 10},
                         {27, 0, 74, 45, 29},
                         {25, 96, 0, 78, 55},
                         {15, 80, 91, 0, 82},
                         {78, 73, 65, 43, 0}});
    default:
        return makeTask({{0, 40, 97, 55, 15},
                         {80, 0, 71, 56, 22},
                         {82, 51, 0, 91, 41},
                         {65, 87, 89, 0, 21},
                         {26, 18, 98, 67, 0}});
    }
}

// The whole search without a log: the first descent replayed, then every
// branch taken up.
void BM_SearchHardestFiveCities(benchmark::State &state)
{
    const ProblemState posed = hardestTask(state.range(0));
    const NumberLabels labels;
    for (auto _ : state) {
        SearchOutcome outcome = SearchTask(posed, labels);
        benchmark::DoNotOptimize(outcome);
    }
}

// What the continue command costs after a solve: the continuation written
// into the solve's log.
void continueLoop(benchmark::State &state, const ProblemState &posed)
{
    NullReporters silent;
    const NumberLabels labels;
    LogText solved;
    {
        ProblemState problem = posed;
        SolverState solver;
        TextSolveLog log(solved, problem, solver, {});
        ClearSolverState(solver);
        (void) SolveTask(problem, solver, "1", silent.reporters(log));
    }
    for (auto _ : state) {
        LogText log = solved;
        SearchOutcome outcome = ContinueSearch(posed, log, {}, labels);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(log);
    }
}

void BM_ContinueHardestFiveCities(benchmark::State &state)
{
    continueLoop(state, hardestTask(state.range(0)));
}

// Ten cities whose moves all cost the same (1, or 0.1 when the argument is
// 1): every one of the 9! tours is optimal. The first descent proves its
// tour, so the continuation is the block of the tours of the least cost.
void BM_ContinueAllEqualTenCities(benchmark::State &state)
{
    const double cost = state.range(0) ? 0.1 : 1.0;
    continueLoop(state, makeTask(std::vector<std::vector<double>>(10, std::vector<double>(10, cost))));
}

} // namespace

BENCHMARK(BM_SolveFourCityExample);
BENCHMARK(BM_SolveFiveCities);
BENCHMARK(BM_SearchHardestFiveCities)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContinueHardestFiveCities)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContinueAllEqualTenCities)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
