#pragma once

#include "Problem.h"
#include "Search.h"
#include "Solver.h"

#include <vector>

namespace vetrama {

// Every tour of the task as posed (problem.SavedCostMatrix over
// problem.CityCount cities, forbidden moves left out) whose cost is the
// least any tour has, each as the search reports a tour: its path from city
// 1 and back ("1-3-2-4-1", in labels) and its cost, optimal. The costs are
// added in tour order from city 1, as the solve and the search add up the
// cost they report, so two tours are equal here exactly when the log would
// give them equal costs. Ordered by their sequence of cities; empty when
// the task has no admissible tour.
[[nodiscard]] std::vector<SearchTour> ToursOfLeastCost(const ProblemState &problem, const CityLabels &labels);

// The answer first, then every other tour of the least cost in the order
// above. With whole-number costs the answer is always one of them; when the
// costs are too large to be compared in full, the answer, optimal to the
// log's 15 significant digits, may cost a little more than they do, and it
// still comes first.
[[nodiscard]] std::vector<SearchTour> OptimalTours(const ProblemState &problem, const CityLabels &labels,
                                                   const SearchTour &answer);

} // namespace vetrama
