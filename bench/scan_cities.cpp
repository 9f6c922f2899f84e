// Scans seeded random tasks of six to ten cities, drawn as the task
// editor's random fill draws them (whole costs uniform in [1, 10]), with and
// without forbidden moves, through the whole search (the first descent and
// its continuation) and reports per size the most branches and nodes any
// task needed and the most tours of the least cost. The hardest task of each
// size (most branches, then most nodes) is solved again with its log, as the
// window solves and continues it, and timed; its log's length is given, and
// its rows are printed for vetrama-solve.
//
//   vetrama-cities-scan [count per size] [seed] [forbidden percent] [first size] [last size]

#include "core/NullReporters.h"
#include "core/OptimalTours.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "core/TaskInput.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace vetrama;

namespace {

int argument(int argc, char **argv, int index, int fallback)
{
    return argc > index ? std::atoi(argv[index]) : fallback;
}

std::string rowsOf(const ProblemState &task)
{
    std::string text;
    for (int i = 1; i <= task.CityCount; ++i) {
        for (int j = 1; j <= task.CityCount; ++j) {
            const double cost = task.SavedCostMatrix(i, j);
            text += j > 1 ? " " : "";
            text += IsForbiddenCost(cost) ? std::string("...") : std::to_string(int(cost));
        }
        text += "\n";
    }
    return text;
}

struct Logged
{
    std::size_t lines = 0;
    int branches = 0;
    std::size_t nodes = 0;
};

// The solve and its continuation with the log, as the window runs them.
Logged solveWithLog(const ProblemState &task)
{
    ProblemState problem = task;
    SolverState solver;
    LogText log;
    TextSolveLog text(log, problem, solver, NumberFormat{"."}, false);
    NullReporters others;
    ClearSolverState(solver);
    (void) SolveTask(problem, solver, "1", others.reporters(text));
    const SearchOutcome outcome = ContinueSearch(task, log, NumberFormat{"."}, NumberLabels{});
    return {log.lines.size(), outcome.branches, outcome.tree.size()};
}

template<typename Run>
double medianMilliseconds(int repeats, Run run)
{
    std::vector<double> times;
    for (int k = 0; k < repeats; ++k) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int count = argument(argc, argv, 1, 100000);
    const auto seed = static_cast<unsigned>(argument(argc, argv, 2, 1));
    const int forbiddenPercent = argument(argc, argv, 3, 0);
    const int firstSize = argument(argc, argv, 4, 6);
    const int lastSize = argument(argc, argv, 5, MaxCities);
    if (count < 1 || forbiddenPercent < 0 || forbiddenPercent > 99 || firstSize < 3 || lastSize > MaxCities
        || firstSize > lastSize) {
        std::fprintf(stderr, "usage: vetrama-cities-scan [count] [seed] [forbidden %% 0..99] [first size] "
                             "[last size, up to 10]\n");
        return 2;
    }

    const NumberLabels labels;
    for (int cities = firstSize; cities <= lastSize; ++cities) {
        std::mt19937 rng(seed + unsigned(cities));
        std::uniform_int_distribution<int> draw(1, 10);
        std::uniform_int_distribution<int> percent(0, 99);
        int mostBranches = 0;
        std::size_t mostNodes = 0;
        std::size_t mostOptimal = 0;
        int hardest = -1;
        ProblemState hardestTask;
        int notProved = 0;
        int noTour = 0;
        const auto scanStart = std::chrono::steady_clock::now();
        for (int run = 0; run < count; ++run) {
            ProblemState task;
            task.CityCount = static_cast<std::uint8_t>(cities);
            for (int i = 1; i <= cities; ++i)
                for (int j = 1; j <= cities; ++j) {
                    const int v = draw(rng);
                    const bool forbidden = forbiddenPercent > 0 && percent(rng) < forbiddenPercent;
                    task.CostMatrix(i, j) = i == j || forbidden ? InfinityCost : v;
                }
            task.SavedCostMatrix = task.CostMatrix;
            const SearchOutcome outcome = SearchTask(task, labels);
            if (outcome.error) {
                std::fprintf(stderr, "%d cities, task %d: %s\n", cities, run, outcome.error->c_str());
                return 1;
            }
            notProved += outcome.firstDescent && !outcome.firstDescent->optimal ? 1 : 0;
            noTour += outcome.tour ? 0 : 1;
            mostOptimal = std::max(mostOptimal, std::size_t(outcome.optimalTourCount));
            if (outcome.branches > mostBranches
                || (outcome.branches == mostBranches && outcome.tree.size() > mostNodes) || hardest < 0) {
                hardest = run;
                hardestTask = task;
            }
            mostBranches = std::max(mostBranches, outcome.branches);
            mostNodes = std::max(mostNodes, outcome.tree.size());
        }
        const double scanSeconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - scanStart).count();

        const SearchOutcome hard = SearchTask(hardestTask, labels);
        const double quiet = medianMilliseconds(15, [&] { (void) SearchTask(hardestTask, labels); });
        Logged logged;
        const double withLog = medianMilliseconds(15, [&] { logged = solveWithLog(hardestTask); });
        const double tours = medianMilliseconds(15, [&] { (void) ToursOfLeastCost(hardestTask, labels); });
        std::printf(
            "%d cities, %d tasks, costs 1..10, %d %% forbidden, seed %u (%.1f s): at most %d branches, "
            "%zu nodes, %zu tours of the least cost; first descent not proved in %.2f %%, no tour in "
            "%.2f %%\n",
            cities, count, forbiddenPercent, seed + unsigned(cities), scanSeconds, mostBranches, mostNodes,
            mostOptimal, 100.0 * notProved / count, 100.0 * noTour / count);
        std::printf(
            "  hardest: task %d, %d branches, %zu nodes, %d steps; whole search %.3f ms, with the log "
            "%.3f ms (%zu log lines); the tours of the least cost %.3f ms\n",
            hardest, hard.branches, hard.tree.size(), hard.steps, quiet, withLog, logged.lines, tours);
        std::printf("%s", rowsOf(hardestTask).c_str());
    }

    // The tours of the least cost at their most: ten cities whose every
    // move costs the same, so that all 9! tie; they are counted, and the
    // first listed.
    ProblemState flat;
    flat.CityCount = MaxCities;
    for (int i = 1; i <= MaxCities; ++i)
        for (int j = 1; j <= MaxCities; ++j)
            flat.CostMatrix(i, j) = i == j ? InfinityCost : 1.0;
    flat.SavedCostMatrix = flat.CostMatrix;
    LeastCostTours least;
    const double all = medianMilliseconds(3, [&] { least = ToursOfLeastCost(flat, labels); });
    std::printf("ten cities at one cost: %zu tours of the least cost counted, %zu listed, in %.1f ms\n",
                std::size_t(least.count), least.tours.size(), all);
    return 0;
}
