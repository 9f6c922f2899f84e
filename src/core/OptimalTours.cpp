#include "OptimalTours.h"

#include "TaskInput.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vetrama {

namespace {

// A depth-first walk from city 1 over the admissible moves, keeping every
// tour of the least cost seen so far.
class LeastTours
{
public:
    explicit LeastTours(const ProblemState &problem)
        : m_n(problem.CityCount)
        , m_task(problem.SavedCostMatrix)
    {
        // The smallest admissible cost: every move still to be made costs at
        // least this.
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (i != j && !IsForbiddenCost(m_task(i, j)))
                    m_cheapestMove = m_cheapestMove ? std::min(*m_cheapestMove, m_task(i, j)) : m_task(i, j);
    }

    std::vector<std::vector<int>> run()
    {
        if (m_n < 2 || !m_cheapestMove)
            return {};
        m_path.assign(1, 1);
        m_visited.fill(false);
        m_visited[1] = true;
        walk(0.0);
        return std::move(m_tours);
    }

    [[nodiscard]] std::optional<double> cost() const { return m_best; }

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
        if (!m_best)
            return false;
        for (int k = 0; k < movesLeft; ++k)
            cost += *m_cheapestMove;
        return cost > *m_best;
    }

    void close(double cost)
    {
        if (m_best && cost > *m_best)
            return;
        if (!m_best || cost < *m_best) {
            m_best = cost;
            m_tours.clear();
        }
        m_tours.push_back(m_path);
    }

    const int m_n;
    const CostTable m_task;
    std::optional<double> m_cheapestMove;
    std::optional<double> m_best;
    std::vector<int> m_path;
    std::array<bool, MaxCities + 1> m_visited{};
    std::vector<std::vector<int>> m_tours;
};

std::string pathText(const std::vector<int> &cities, const CityLabels &labels)
{
    std::string text;
    for (const int city : cities)
        text += labels.label(city) + "-";
    return text + labels.label(cities.front());
}

} // namespace

std::vector<SearchTour> ToursOfLeastCost(const ProblemState &problem, const CityLabels &labels)
{
    LeastTours walk(problem);
    std::vector<std::vector<int>> found = walk.run();
    // The walk tries the cities in increasing order, so the tours come in
    // the order of their sequences already; sorting keeps that a fact here.
    std::sort(found.begin(), found.end());
    std::vector<SearchTour> tours;
    tours.reserve(found.size());
    for (const auto &cities : found)
        tours.push_back({pathText(cities, labels), *walk.cost(), true});
    return tours;
}

std::vector<SearchTour> OptimalTours(const ProblemState &problem, const CityLabels &labels,
                                     const SearchTour &answer)
{
    std::vector<SearchTour> tours{answer};
    tours.front().optimal = true;
    for (SearchTour &tour : ToursOfLeastCost(problem, labels))
        if (tour.PathText != answer.PathText)
            tours.push_back(std::move(tour));
    return tours;
}

} // namespace vetrama
