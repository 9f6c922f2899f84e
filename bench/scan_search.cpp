// Scans seeded random tasks, drawn as the task editor's random fill draws
// them (whole costs uniform in [min, max]), through the whole search and
// reports the most branches and nodes any task needed, with the tasks that
// needed them. The benchmark's hardest tasks come from this scan.
//
//   vetrama-search-scan [cities] [min] [max] [count] [seed]

#include "core/Search.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace vetrama;

namespace {

// Writes the cost matrix as brace rows, such as "{0, 3, 10}, {8, 0, 5}, …", the form makeTask
// takes in the benchmark. The diagonal is written as 0 rather than its infinite cost, and costs
// are cut to whole numbers.
std::string rowsOf(const ProblemState &task)
{
    std::string text;
    for (int i = 1; i <= task.CityCount; ++i) {
        text += i > 1 ? ", {" : "{";
        for (int j = 1; j <= task.CityCount; ++j)
            text += (j > 1 ? ", " : "")
                    + (i == j ? std::string("0") : std::to_string(int(task.CostMatrix(i, j))));
        text += "}";
    }
    return text;
}

int argument(int argc, char **argv, int index, int fallback)
{
    return argc > index ? std::atoi(argv[index]) : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    const int cities = argument(argc, argv, 1, 5);
    const int low = argument(argc, argv, 2, 1);
    const int high = argument(argc, argv, 3, 10);
    const int count = argument(argc, argv, 4, 100000);
    const auto seed = static_cast<unsigned>(argument(argc, argv, 5, 1));
    // high < low is refused because the distribution over [low, high] would then be empty.
    if (cities < 3 || cities > MaxCities || high < low || count < 1) {
        std::fprintf(stderr, "usage: vetrama-search-scan [cities 3..10] [min] [max] [count] [seed]\n");
        return 2;
    }

    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> draw(low, high);
    const NumberLabels labels;
    int mostBranches = 0;
    std::size_t mostNodes = 0;
    int notProved = 0;
    int notOptimal = 0;
    for (int run = 0; run < count; ++run) {
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(cities);
        for (int i = 1; i <= cities; ++i)
            for (int j = 1; j <= cities; ++j) {
                const int v = draw(rng);
                // Only the diagonal is infinite; every other move gets a whole cost in [low,
                // high], so no move is forbidden.
                task.CostMatrix(i, j) = i == j ? InfinityCost : v;
            }
        task.SavedCostMatrix = task.CostMatrix;
        const SearchOutcome outcome = SearchTask(task, labels);
        if (outcome.error) {
            std::fprintf(stderr, "task %d: %s\n", run, outcome.error->c_str());
            return 1;
        }
        if (outcome.firstDescent && !outcome.firstDescent->optimal)
            ++notProved;
        // Counts the first descents that found no tour, as well as those whose cost the whole
        // search later beat.
        if (!outcome.firstDescent || (outcome.tour && outcome.tour->cost < outcome.firstDescent->cost))
            ++notOptimal;
        // A task is printed when it ties or beats either record so far, so equal counts print
        // again. The first task always prints because both records start at 0.
        if (outcome.branches >= mostBranches || outcome.tree.size() >= mostNodes)
            std::printf("task %d: %d branches, %zu nodes, %d steps: %s\n", run, outcome.branches,
                        outcome.tree.size(), outcome.steps, rowsOf(task).c_str());
        mostBranches = std::max(mostBranches, outcome.branches);
        mostNodes = std::max(mostNodes, outcome.tree.size());
    }
    // Both shares are percentages of all tasks scanned.
    std::printf("%d tasks of %d cities, costs %d..%d, seed %u: at most %d branches and %zu nodes; "
                "first descent not proved in %.2f %%, not optimal in %.2f %%\n",
                count, cities, low, high, seed, mostBranches, mostNodes, 100.0 * notProved / count,
                100.0 * notOptimal / count);
    return 0;
}
