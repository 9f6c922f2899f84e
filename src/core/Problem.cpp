#include "Problem.h"

#include <algorithm>
#include <cmath>

namespace vetrama {

std::string CellName(int row, int col, CellSpelling spelling)
{
    const std::string pair
        = std::to_string(row) + (spelling == CellSpelling::Node ? "," : ";") + std::to_string(col);
    return spelling == CellSpelling::Node ? pair : "(" + pair + ")";
}

bool IsInfinite(double x)
{
    // long double keeps the constant a little more exactly than the stored
    // InfinityCost; the two lie far inside the tolerance of each other.
    const long double inf = 1.7e38L;
    const long double ax = std::fabs(static_cast<long double>(x));
    const long double t = std::max(std::min(ax, inf) * 1e-16L, 1e-16L);
    return std::fabs(static_cast<long double>(x) - inf) <= t;
}

} // namespace vetrama
