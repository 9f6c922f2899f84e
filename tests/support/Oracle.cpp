#include "Oracle.h"

#include "core/TaskInput.h"

#include <algorithm>
#include <numeric>

namespace vetrama::test {

std::vector<Tour> allTours(const CostTable &costs, int n)
{
    std::vector<int> rest(static_cast<std::size_t>(n - 1));
    std::iota(rest.begin(), rest.end(), 2);
    std::vector<Tour> tours;
    do {
        Tour t;
        int from = 1;
        bool admissible = true;
        t.path = "1";
        for (std::size_t k = 0; k <= rest.size(); ++k) {
            const int to = k < rest.size() ? rest[k] : 1;
            const double c = costs(from, to);
            admissible = admissible && !IsForbiddenCost(c);
            t.cost += c;
            t.edges.emplace_back(from, to);
            t.path += "-" + std::to_string(to);
            from = to;
        }
        if (admissible)
            tours.push_back(std::move(t));
    } while (std::next_permutation(rest.begin(), rest.end()));
    return tours;
}

std::optional<Tour> cheapestTour(const std::vector<Tour> &tours)
{
    std::optional<Tour> best;
    for (const Tour &t : tours)
        if (!best || t.cost < best->cost)
            best = t;
    return best;
}

} // namespace vetrama::test
