#include "Branching.h"

#include <algorithm>

namespace vetrama {

namespace {

void keepForbidden(ProblemState &problem, const EdgeTable *keep)
{
    if (!keep)
        return;
    for (int i = 1; i <= problem.CityCount; ++i)
        for (int j = 1; j <= problem.CityCount; ++j)
            if (!(*keep)(i, j))
                problem.CostMatrix(i, j) = InfinityCost;
}

// Whether the row (col 0) or the column (row 0) has an admissible cell, as
// RowMin and ColMin tell one.
bool hasOther(const ProblemState &problem, int row, int col)
{
    double m = InfinityCost;
    for (int k = 1; k <= problem.CityCount; ++k)
        m = std::min(m, row != 0 ? problem.CostMatrix(row, k) : problem.CostMatrix(k, col));
    return !IsInfinite(m);
}

} // namespace

ReductionConstants ReduceKeepingConstants(ProblemState &problem, const EdgeTable &fixed,
                                          const EdgeTable *keep)
{
    const int n = problem.CityCount;
    ReductionConstants constants;
    std::array<bool, MaxCities + 1> struckRow{};
    std::array<bool, MaxCities + 1> struckCol{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (fixed(i, j)) {
                struckRow[static_cast<std::size_t>(i)] = true;
                struckCol[static_cast<std::size_t>(j)] = true;
            }
    // The order of the additions is ReduceMatrix's, so the sum is its sum
    // to the last bit.
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double m = RowMin(problem, i);
        sum = m + sum;
        SubtractRow(problem, i, m);
        keepForbidden(problem, keep);
        if (!struckRow[static_cast<std::size_t>(i)])
            constants.rows[static_cast<std::size_t>(i)] = m;
    }
    for (int j = 1; j <= n; ++j) {
        const double m = ColMin(problem, j);
        sum = m + sum;
        SubtractCol(problem, j, m);
        keepForbidden(problem, keep);
        if (!struckCol[static_cast<std::size_t>(j)])
            constants.cols[static_cast<std::size_t>(j)] = m;
    }
    constants.sum = sum;
    return constants;
}

BranchStep TakeBranchStep(const ReducedMatrix &reached, const IncludeChild &includeChild,
                          std::optional<double> floor, bool closesTour, const BranchRules &rules)
{
    BranchStep step;
    step.reached = reached;
    step.bound = reached.base + reached.constants.sum;
    step.floor = floor;
    step.closesTour = closesTour;

    // ChooseBranchCell's loop: the penalty is ZeroPenalty's sum, and a tie
    // stays with the first cell met.
    ProblemState work = reached.matrix;
    const int n = work.CityCount;
    step.penalties.fill(-1.0);
    step.zeros.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (work.CostMatrix(i, j) != 0.0)
                continue;
            ZeroEstimate zero{i, j, 0.0, 0.0, 0.0};
            const double kept = work.CostMatrix(i, j);
            work.CostMatrix(i, j) = InfinityCost;
            zero.rowMin = RowMin(work, i);
            zero.colMin = ColMin(work, j);
            const bool forced = rules.forcedZero == ForcedZero::Infinite;
            const bool rowForced = forced && !hasOther(work, i, 0);
            const bool colForced = forced && !hasOther(work, 0, j);
            work.CostMatrix(i, j) = kept;
            if (rowForced)
                zero.rowMin = InfinityCost;
            if (colForced)
                zero.colMin = InfinityCost;
            // Infinity plus anything stays exactly InfinityCost, so forced
            // zeros tie among themselves and the first one is taken.
            zero.penalty = rowForced || colForced ? InfinityCost : zero.colMin + zero.rowMin;
            step.penalties(i, j) = zero.penalty;
            step.zeros.push_back(zero);
            if (zero.penalty > step.cell.MaxPenalty)
                step.cell = {i, j, zero.penalty};
        }
    }
    if (step.cell.Row == 0)
        return step;

    const int row = step.cell.Row;
    const int col = step.cell.Col;
    step.included = reached.matrix;
    step.includeConstants = includeChild(step.included, row, col);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (i != row && j != col && !IsInfinite(reached.matrix.CostMatrix(i, j))
                && IsInfinite(step.included.CostMatrix(i, j)))
                step.closing.emplace_back(i, j);

    step.excludeSum = step.bound + step.cell.MaxPenalty;
    step.includeSum = step.bound + step.includeConstants.sum;
    step.excludeBound = floor ? std::max(*floor, step.excludeSum) : step.excludeSum;
    step.includeBound = floor ? std::max(*floor, step.includeSum) : step.includeSum;
    const double included = step.includeConstants.sum;
    const double excluded = step.cell.MaxPenalty;
    step.include
        = closesTour || (rules.tie == TieRule::Include ? !(included > excluded) : included < excluded);
    return step;
}

} // namespace vetrama
