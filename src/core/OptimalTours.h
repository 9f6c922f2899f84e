#pragma once

#include "Problem.h"
#include "Search.h"
#include "Solver.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vetrama {

// The most tours of the least cost the log and the JSON name: every tour
// of five cities (4! from city 1), so that a task of up to five cities
// always has all of them named.
inline constexpr std::size_t ListedOptimalTours = 24;

// Tours of the least cost: the first of them and how many there are.
struct LeastCostTours
{
    std::vector<SearchTour> tours;
    std::uint64_t count = 0;
};

// The tours of the task as posed (problem.SavedCostMatrix over
// problem.CityCount cities, forbidden moves left out) whose cost is the
// least any tour has, each as the search reports a tour: its path from city
// 1 and back ("1-3-2-4-1", in labels) and its cost, optimal. The costs are
// added in tour order from city 1, as the solve and the search add up the
// cost they report, so two tours are equal here exactly when the log would
// give them equal costs. The first limit of them in the order of their
// sequences of cities, and the count of them all; empty when the task has
// no admissible tour.
[[nodiscard]] LeastCostTours ToursOfLeastCost(const ProblemState &problem, const CityLabels &labels,
                                              std::size_t limit = ListedOptimalTours);

// The answer first, then the other tours of the least cost in the order
// above, ListedOptimalTours in all at most; count is every tour named or
// not. With whole-number costs the answer is always one of the least; when
// the costs are too large to be compared in full, the answer, optimal to
// the log's 15 significant digits, may cost a little more than they do,
// and it still comes first and is counted.
[[nodiscard]] LeastCostTours OptimalTours(const ProblemState &problem, const CityLabels &labels,
                                          const SearchTour &answer);

} // namespace vetrama
