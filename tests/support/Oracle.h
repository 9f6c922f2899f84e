#pragma once

#include "core/Matrix.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vetrama::test {

// A tour from city 1 as its list of edges, with its cost added in tour
// order from city 1 and its path ("1-3-2-4-1").
struct Tour
{
    std::vector<std::pair<int, int>> edges;
    double cost = 0.0;
    std::string path;
};

// The brute-force oracle: every tour of n cities from city 1 that costs
// allows (no forbidden move), trying every order of the other cities in
// lexicographic order.
[[nodiscard]] std::vector<Tour> allTours(const CostTable &costs, int n);

// The first tour of the least cost among tours, in their order; none when
// there is no tour.
[[nodiscard]] std::optional<Tour> cheapestTour(const std::vector<Tour> &tours);

// A move every tour must make (included) or may not make (excluded).
struct FixedMove
{
    int row = 0;
    int col = 0;
    bool included = false;
};

// The least cost of a tour and how many tours cost exactly that.
struct LeastCost
{
    double cost = 0.0;
    std::uint64_t tours = 0;
};

// The oracle for tasks too large to list every tour: dynamic programming
// over the subsets of cities (Held-Karp) from city 1, among the tours that
// make no forbidden move and keep the fixed moves. A path's cost is added
// in tour order, as the tour's own cost is, so with whole-number costs the
// least cost and the count of tours that reach it are exact. None when no
// tour is left.
[[nodiscard]] std::optional<LeastCost> leastTourCost(const CostTable &costs, int n,
                                                     const std::vector<FixedMove> &fixed = {});

} // namespace vetrama::test
