#include "OptimalTours.h"

#include "TaskInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vetrama {

namespace {

using Path = std::vector<int>;

// The first tours of the least cost in the order of their sequences of
// cities, the cost (added in tour order) and how many tours have it.
struct Found
{
    std::vector<Path> paths;
    std::optional<double> cost;
    std::uint64_t count = 0;
};

// Whether every sum of moves of the task, in whatever order they are
// added, is exact: whole costs whose sums stay where a double holds every
// whole number. Then adding in tour order gives the sum of exact
// arithmetic, two tours cost the same exactly when their moves add up to
// the same, and the least cost and its tours may be found by any order of
// addition.
bool sumsAreExact(const ProblemState &problem)
{
    const int n = problem.CityCount;
    constexpr double wholeLimit = 9007199254740992.0; // 2^53
    double largest = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double cost = problem.SavedCostMatrix(i, j);
            if (i == j || IsForbiddenCost(cost))
                continue;
            if (std::trunc(cost) != cost)
                return false;
            largest = std::max(largest, std::fabs(cost));
        }
    return largest * n <= wholeLimit;
}

// Whole costs with exact sums: dynamic programming over the sets of cities
// visited. For each set and the city last reached, the least cost of the
// way on through the cities not yet visited and back to city 1, and how
// many ways cost that. The tours are then walked in the order of their
// sequences, each move going only where a way of the least cost goes on,
// so no branch is tried in vain and the walk ends with the last tour it
// lists.
class CountedTours
{
public:
    CountedTours(const ProblemState &problem, std::size_t limit)
        : m_n(problem.CityCount)
        , m_task(problem.SavedCostMatrix)
        , m_limit(limit)
        , m_full((std::size_t{1} << (m_n - 1)) - 1)
        , m_rest((m_full + 1) * std::size_t(m_n + 1))
    {
    }

    Found run()
    {
        fillRest();
        const Rest whole = rest(0, 1);
        if (whole.ways == 0)
            return {};
        m_found.count = whole.ways;
        m_least = whole.cost;
        m_path.assign(1, 1);
        walk(0, 0.0);
        return std::move(m_found);
    }

private:
    struct Rest
    {
        double cost = 0.0;
        std::uint64_t ways = 0; // 0: no way on
    };

    static std::size_t bit(int city) { return std::size_t{1} << (city - 2); }

    [[nodiscard]] bool admissible(int from, int to) const
    {
        return from != to && !IsForbiddenCost(m_task(from, to));
    }

    Rest &rest(std::size_t visited, int last)
    {
        return m_rest[visited * std::size_t(m_n + 1) + std::size_t(last)];
    }

    void fillRest()
    {
        for (int last = 2; last <= m_n; ++last)
            if (admissible(last, 1))
                rest(m_full, last) = {m_task(last, 1), 1};
        // A set's ways on lead into larger sets, which are larger numbers:
        // going down from the full set, every set they lead into is done.
        for (std::size_t visited = m_full; visited-- > 0;) {
            for (int last = 1; last <= m_n; ++last) {
                if (last == 1 ? visited != 0 : !(visited & bit(last)))
                    continue;
                Rest &here = rest(visited, last);
                for (int next = 2; next <= m_n; ++next) {
                    if ((visited & bit(next)) || !admissible(last, next))
                        continue;
                    const Rest &on = rest(visited | bit(next), next);
                    if (on.ways == 0)
                        continue;
                    const double cost = m_task(last, next) + on.cost;
                    if (here.ways == 0 || cost < here.cost)
                        here = {cost, on.ways};
                    else if (cost == here.cost)
                        here.ways += on.ways;
                }
            }
        }
    }

    // Lists tours until the limit; false once it is reached.
    bool walk(std::size_t visited, double cost)
    {
        const int city = m_path.back();
        if (visited == m_full) {
            // Added in tour order, as every tour's cost is reported.
            m_found.cost = cost + m_task(city, 1);
            m_found.paths.push_back(m_path);
            return m_found.paths.size() < m_limit;
        }
        for (int next = 2; next <= m_n; ++next) {
            if ((visited & bit(next)) || !admissible(city, next))
                continue;
            const double reached = cost + m_task(city, next);
            const Rest &on = rest(visited | bit(next), next);
            if (on.ways == 0 || reached + on.cost != m_least)
                continue;
            m_path.push_back(next);
            const bool more = walk(visited | bit(next), reached);
            m_path.pop_back();
            if (!more)
                return false;
        }
        return true;
    }

    const int m_n;
    const CostTable m_task;
    const std::size_t m_limit;
    const std::size_t m_full;
    std::vector<Rest> m_rest;
    double m_least = 0.0;
    Path m_path;
    Found m_found;
};

// Any other costs: a depth-first walk from city 1 over the admissible
// moves, adding in tour order and counting every tour of the least cost
// seen so far, keeping the first of them. Rounded sums may be equal where
// exact ones differ, and only the tour's own order of addition says which.
class WalkedTours
{
public:
    WalkedTours(const ProblemState &problem, std::size_t limit)
        : m_n(problem.CityCount)
        , m_task(problem.SavedCostMatrix)
        , m_limit(limit)
    {
        // The smallest admissible cost: every move still to be made costs at
        // least this.
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (i != j && !IsForbiddenCost(m_task(i, j)))
                    m_cheapestMove = m_cheapestMove ? std::min(*m_cheapestMove, m_task(i, j)) : m_task(i, j);
    }

    Found run()
    {
        if (m_n < 2 || !m_cheapestMove)
            return {};
        m_path.assign(1, 1);
        m_visited.fill(false);
        m_visited[1] = true;
        walk(0.0);
        return std::move(m_found);
    }

private:
    void walk(double cost)
    {
        const int city = m_path.back();
        const bool last = static_cast<int>(m_path.size()) == m_n;
        for (int next = 1; next <= m_n; ++next) {
            if (last != (next == 1) || (!last && m_visited[static_cast<std::size_t>(next)]))
                continue;
            const double move = m_task(city, next);
            if (IsForbiddenCost(move))
                continue;
            // The same additions, in the same order, as the reported cost.
            const double reached = cost + move;
            if (last) {
                close(reached);
                continue;
            }
            if (cannotReach(reached, m_n - static_cast<int>(m_path.size())))
                continue;
            m_visited[static_cast<std::size_t>(next)] = true;
            m_path.push_back(next);
            walk(reached);
            m_path.pop_back();
            m_visited[static_cast<std::size_t>(next)] = false;
        }
    }

    // Whether every tour that goes on from a partial cost with the given
    // number of moves left costs more than the best one. Rounding is
    // monotonic, so adding the cheapest move each time gives at most what
    // adding the real moves gives, rounded sums and all: no tour of the
    // least cost is ever pruned, whatever the signs of the costs.
    [[nodiscard]] bool cannotReach(double cost, int movesLeft) const
    {
        if (!m_found.cost)
            return false;
        for (int k = 0; k < movesLeft; ++k)
            cost += *m_cheapestMove;
        return cost > *m_found.cost;
    }

    // The walk tries the cities in increasing order, so the tours of one
    // cost come in the order of their sequences: the first kept are the
    // first in that order.
    void close(double cost)
    {
        if (m_found.cost && cost > *m_found.cost)
            return;
        if (!m_found.cost || cost < *m_found.cost) {
            m_found.cost = cost;
            m_found.paths.clear();
            m_found.count = 0;
        }
        ++m_found.count;
        if (m_found.paths.size() < m_limit)
            m_found.paths.push_back(m_path);
    }

    const int m_n;
    const CostTable m_task;
    const std::size_t m_limit;
    std::optional<double> m_cheapestMove;
    std::vector<int> m_path;
    std::array<bool, MaxCities + 1> m_visited{};
    Found m_found;
};

std::string pathText(const std::vector<int> &cities, const CityLabels &labels)
{
    std::string text;
    for (const int city : cities)
        text += labels.label(city) + "-";
    return text + labels.label(cities.front());
}

} // namespace

LeastCostTours ToursOfLeastCost(const ProblemState &problem, const CityLabels &labels, std::size_t limit)
{
    if (problem.CityCount < 2)
        return {};
    Found found
        = sumsAreExact(problem) ? CountedTours(problem, limit).run() : WalkedTours(problem, limit).run();
    LeastCostTours least;
    least.count = found.count;
    least.tours.reserve(found.paths.size());
    for (const Path &cities : found.paths)
        least.tours.push_back({pathText(cities, labels), *found.cost, true});
    return least;
}

LeastCostTours OptimalTours(const ProblemState &problem, const CityLabels &labels, const SearchTour &answer)
{
    // One more than is listed, for the answer among them to be passed over.
    LeastCostTours least = ToursOfLeastCost(problem, labels, ListedOptimalTours + 1);
    LeastCostTours optimal;
    optimal.tours.push_back(answer);
    optimal.tours.front().optimal = true;
    for (SearchTour &tour : least.tours)
        if (tour.PathText != answer.PathText && optimal.tours.size() < ListedOptimalTours)
            optimal.tours.push_back(std::move(tour));
    // The answer costs, added in tour order as these tours' costs are,
    // either the least, and then it is one of them, or more.
    const bool answerAmongLeast = !least.tours.empty() && answer.cost == least.tours.front().cost;
    optimal.count = least.count + (answerAmongLeast ? 0 : 1);
    return optimal;
}

} // namespace vetrama
