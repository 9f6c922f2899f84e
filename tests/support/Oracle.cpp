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

std::optional<LeastCost> leastTourCost(const CostTable &costs, int n, const std::vector<FixedMove> &fixed)
{
    // The moves allowed: not forbidden, not excluded, and where a move out
    // of a city or into one is included, only that move.
    std::vector<int> next(std::size_t(n) + 1, 0);
    std::vector<int> previous(std::size_t(n) + 1, 0);
    std::vector<std::vector<bool>> excluded(std::size_t(n) + 1, std::vector<bool>(std::size_t(n) + 1, false));
    for (const FixedMove &m : fixed) {
        if (!m.included) {
            excluded[std::size_t(m.row)][std::size_t(m.col)] = true;
            continue;
        }
        // Two different moves out of one city, or into one, leave no tour.
        int &out = next[std::size_t(m.row)];
        int &in = previous[std::size_t(m.col)];
        if ((out && out != m.col) || (in && in != m.row))
            return std::nullopt;
        out = m.col;
        in = m.row;
    }
    const auto allowed = [&](int from, int to) {
        return from != to && !IsForbiddenCost(costs(from, to))
               && !excluded[std::size_t(from)][std::size_t(to)]
               && (!next[std::size_t(from)] || next[std::size_t(from)] == to)
               && (!previous[std::size_t(to)] || previous[std::size_t(to)] == from);
    };

    // best[set][last]: the least cost of a path from city 1 through the
    // cities of set (bit k - 2 for city k) ending at last, and how many
    // paths reach it.
    struct Entry
    {
        double cost = 0.0;
        std::uint64_t paths = 0;
    };
    const std::size_t sets = std::size_t{1} << (n - 1);
    std::vector<Entry> best(sets * std::size_t(n + 1));
    const auto at = [&](std::size_t set, int last) -> Entry & {
        return best[set * std::size_t(n + 1) + std::size_t(last)];
    };
    const auto offer = [](Entry &entry, double cost, std::uint64_t paths) {
        if (entry.paths == 0 || cost < entry.cost)
            entry = {cost, paths};
        else if (cost == entry.cost)
            entry.paths += paths;
    };
    for (int city = 2; city <= n; ++city)
        if (allowed(1, city))
            at(std::size_t{1} << (city - 2), city) = {costs(1, city), 1};
    for (std::size_t set = 1; set < sets; ++set) {
        for (int last = 2; last <= n; ++last) {
            const Entry reached = at(set, last);
            if (reached.paths == 0)
                continue;
            for (int city = 2; city <= n; ++city) {
                const std::size_t bit = std::size_t{1} << (city - 2);
                if (!(set & bit) && allowed(last, city))
                    offer(at(set | bit, city), reached.cost + costs(last, city), reached.paths);
            }
        }
    }
    Entry tour;
    for (int last = 2; last <= n; ++last) {
        const Entry reached = at(sets - 1, last);
        if (reached.paths != 0 && allowed(last, 1))
            offer(tour, reached.cost + costs(last, 1), reached.paths);
    }
    if (tour.paths == 0)
        return std::nullopt;
    return LeastCost{tour.cost, tour.paths};
}

} // namespace vetrama::test
