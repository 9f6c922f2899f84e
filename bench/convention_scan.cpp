// Scans seeded random tasks with forbidden moves under every combination of
// the branching conventions: how often the first descent proves its tour,
// how often it finds none although a tour exists, and the most branches
// the whole search needed. Every search's answer is checked against all
// tours; a difference stops the scan with status 1.
//
//   vetrama-convention-scan [count] [seed] [cities] [forbidden percent]

#include "core/Search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

using namespace vetrama;

namespace {

// The cheapest admissible tour, summed from city 1 as the search sums it.
std::optional<double> CheapestTour(const ProblemState &task)
{
    // City 1 is fixed as the start and only cities 2..n are permuted. rest starts sorted (2, 3, …,
    // n), and that sorted start is what makes next_permutation visit every one of the (n-1)!
    // orders once, for example 24 orders for 5 cities.
    std::vector<int> rest(task.CityCount - 1);
    std::iota(rest.begin(), rest.end(), 2);
    std::optional<double> best;
    do {
        double cost = 0.0;
        int from = 1;
        bool admissible = true;
        // k runs one past the end of rest so that the last leg returns to city 1. For example,
        // rest {3, 2, 4, 5} sums 1→3, 3→2, 2→4, 4→5 and 5→1. The loop stops at the first forbidden
        // leg.
        for (int k = 0; k <= static_cast<int>(rest.size()) && admissible; ++k) {
            const int to = k < static_cast<int>(rest.size()) ? rest[k] : 1;
            const double c = task.SavedCostMatrix(from, to);
            admissible = !IsInfinite(c);
            cost += c;
            from = to;
        }
        // best stays empty when every order meets a forbidden move, and that empty result is what
        // the scan compares with the search's lack of a tour.
        if (admissible && (!best || cost < *best))
            best = cost;
    } while (std::next_permutation(rest.begin(), rest.end()));
    return best;
}

int argument(int argc, char **argv, int index, int fallback)
{
    // atoi gives 0 for text that is not a number; main's range checks then reject that for count,
    // cities and percent, but a seed of 0 is accepted.
    return argc > index ? std::atoi(argv[index]) : fallback;
}

// One tally per branching combination, at the same index as in combinations.
struct Tally
{
    int proved = 0;
    int noTour = 0;
    int mostBranches = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const int count = argument(argc, argv, 1, 10000);
    const auto seed = static_cast<unsigned>(argument(argc, argv, 2, 1));
    const int cities = argument(argc, argv, 3, 5);
    const int forbiddenPercent = argument(argc, argv, 4, 20);
    // The percent must be at least 1 so that the redraw loop below can ever produce a forbidden
    // move and end.
    if (count < 1 || cities < 3 || cities > MaxCities || forbiddenPercent < 1 || forbiddenPercent > 99) {
        std::fprintf(stderr,
                     "usage: vetrama-convention-scan [count] [seed] [cities 3..10] [forbidden %% 1..99]\n");
        return 2;
    }

    // Eight combinations, with order varying fastest, so index c = 4·forced + 2·tie + order. For
    // example, c = 5 is Infinite, Include, BestFirst.
    std::vector<BranchRules> combinations;
    for (ForcedZero forced : {ForcedZero::Zero, ForcedZero::Infinite})
        for (TieRule tie : {TieRule::Include, TieRule::Exclude})
            for (SearchOrder order : {SearchOrder::Descent, SearchOrder::BestFirst})
                combinations.push_back({forced, tie, order});
    std::vector<Tally> tallies(combinations.size());

    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cost(1, 20);
    std::uniform_int_distribution<int> percent(0, 99);
    const NumberLabels labels;
    int withTour = 0;
    // All tasks come in sequence from one generator, so the same count and seed reproduce the same
    // tasks. A reported task number can only be rebuilt by replaying the tasks before it.
    for (int run = 0; run < count; ++run) {
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(cities);
        bool anyForbidden = false;
        // The whole matrix is redrawn until some cell off the diagonal is forbidden; the diagonal
        // is forbidden anyway and does not count.
        while (!anyForbidden) {
            for (int i = 1; i <= cities; ++i)
                for (int j = 1; j <= cities; ++j) {
                    const bool forbidden = i == j || percent(rng) < forbiddenPercent;
                    anyForbidden = anyForbidden || (i != j && forbidden);
                    // A value is drawn for every cell, forbidden or not, while percent is drawn
                    // only off the diagonal.
                    const int value = cost(rng);
                    task.CostMatrix(i, j) = forbidden ? InfinityCost : value;
                }
        }
        // CheapestTour reads SavedCostMatrix, so it must hold the same costs the search is given.
        task.SavedCostMatrix = task.CostMatrix;
        const std::optional<double> cheapest = CheapestTour(task);
        withTour += cheapest ? 1 : 0;
        for (std::size_t c = 0; c < combinations.size(); ++c) {
            const SearchOutcome outcome = SearchTask(task, labels, MaxSearchBranches, combinations[c]);
            // The answer counts as right only when there is no error, a tour is found exactly when
            // one exists, and its cost equals the brute-force minimum.
            const bool right = !outcome.error && outcome.tour.has_value() == cheapest.has_value()
                               && (!cheapest || outcome.tour->cost == *cheapest);
            if (!right) {
                std::fprintf(stderr,
                             "task %d, combination %zu: the search's answer is not the cheapest tour\n", run,
                             c);
                return 1;
            }
            Tally &tally = tallies[c];
            // Both counts consider only tasks that have a tour: proved means the first descent
            // showed its tour optimal, and noTour means the first descent found nothing although a
            // tour exists.
            if (cheapest && outcome.firstDescent && outcome.firstDescent->optimal)
                ++tally.proved;
            if (cheapest && !outcome.firstDescent)
                ++tally.noTour;
            // The branch maximum is taken over every task, including tasks with no tour.
            tally.mostBranches = std::max(tally.mostBranches, outcome.branches);
        }
    }

    std::printf("%d tasks of %d cities with forbidden moves (%d %% of cells, costs 1..20, seed %u), "
                "%d with a tour; every answer is the cheapest tour\n",
                count, cities, forbiddenPercent, seed, withTour);
    std::printf("%-9s %-8s %-11s %8s %8s %9s\n", "forced", "tie", "order", "proved", "no tour", "branches");
    for (std::size_t c = 0; c < combinations.size(); ++c) {
        const BranchRules &r = combinations[c];
        // proved is a share of the tasks with a tour, and it is printed as 0 when no task had one.
        std::printf("%-9s %-8s %-11s %7.1f%% %8d %9d\n",
                    r.forcedZero == ForcedZero::Zero ? "zero" : "infinite",
                    r.tie == TieRule::Include ? "include" : "exclude",
                    r.order == SearchOrder::Descent ? "descent" : "best-first",
                    withTour ? 100.0 * tallies[c].proved / withTour : 0.0, tallies[c].noTour,
                    tallies[c].mostBranches);
    }
    return 0;
}
