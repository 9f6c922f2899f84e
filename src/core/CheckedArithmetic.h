#pragma once

#include "Matrix.h"

namespace vetrama {

// The overflow guard of the first descent and the continued search. Costs
// near the limits of a double can overflow during a reduction, in a bound
// or in a tour's cost; both searches stop at the first such value, with
// OverflowMessage, rather than writing INF or NAN into the log.
class ArithmeticOverflow
{
};

// value, or ArithmeticOverflow when it is not finite.
double Checked(double value);

// Checks every cell of the task block of n cities.
void CheckCells(const CostTable &table, int n);

// The cost of the tour in tour from the task's own costs, added in tour
// order from city 1, checked at every addition. A tour that breaks off
// costs what was added up to the break.
[[nodiscard]] double TourCost(const CostTable &task, const EdgeTable &tour, int n);

} // namespace vetrama
