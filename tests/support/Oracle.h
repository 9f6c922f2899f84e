#pragma once

#include "core/Matrix.h"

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

} // namespace vetrama::test
