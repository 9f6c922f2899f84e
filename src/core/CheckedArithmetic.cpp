#include "CheckedArithmetic.h"

#include <cmath>

namespace vetrama {

double Checked(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticOverflow{};
    return value;
}

void CheckCells(const CostTable &table, int n)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            Checked(table(i, j));
}

double TourCost(const CostTable &task, const EdgeTable &tour, int n)
{
    double cost = 0.0;
    int city = 1;
    for (int visited = 0; visited < n; ++visited) {
        int next = 0;
        for (int k = 1; k <= n && next == 0; ++k)
            if (tour(city, k))
                next = k;
        if (next == 0)
            break;
        cost = Checked(cost + task(city, next));
        city = next;
    }
    return cost;
}

} // namespace vetrama
