#include "Reduction.h"

namespace vetrama {

double RowMin(const ProblemState &problem, int row)
{
    double m = InfinityCost;
    for (int j = 1; j <= problem.CityCount; ++j) {
        if (problem.CostMatrix(row, j) < m)
            m = problem.CostMatrix(row, j);
    }
    return IsInfinite(m) ? 0.0 : m;
}

double ColMin(const ProblemState &problem, int col)
{
    double m = InfinityCost;
    for (int i = 1; i <= problem.CityCount; ++i) {
        if (problem.CostMatrix(i, col) < m)
            m = problem.CostMatrix(i, col);
    }
    return IsInfinite(m) ? 0.0 : m;
}

void SubtractRow(ProblemState &problem, int row, double value)
{
    for (int j = 1; j <= problem.CityCount; ++j)
        problem.CostMatrix(row, j) = problem.CostMatrix(row, j) - value;
}

void SubtractCol(ProblemState &problem, int col, double value)
{
    for (int i = 1; i <= problem.CityCount; ++i)
        problem.CostMatrix(i, col) = problem.CostMatrix(i, col) - value;
}

double ReduceMatrix(ProblemState &problem)
{
    double sum = 0.0;
    for (int i = 1; i <= problem.CityCount; ++i) {
        const double m = RowMin(problem, i);
        sum = m + sum;
        SubtractRow(problem, i, m);
    }
    for (int j = 1; j <= problem.CityCount; ++j) {
        const double m = ColMin(problem, j);
        sum = m + sum;
        SubtractCol(problem, j, m);
    }
    return sum;
}

double ZeroPenalty(ProblemState &problem, int row, int col)
{
    const double kept = problem.CostMatrix(row, col);
    problem.CostMatrix(row, col) = InfinityCost;
    const double a = RowMin(problem, row);
    const double b = ColMin(problem, col);
    problem.CostMatrix(row, col) = kept;
    return b + a;
}

BranchCell ChooseBranchCell(ProblemState &problem, CostTable &PenaltyMatrix)
{
    BranchCell best;
    for (int i = 1; i <= problem.CityCount; ++i) {
        for (int j = 1; j <= problem.CityCount; ++j) {
            if (problem.CostMatrix(i, j) == 0.0) {
                const double penalty = ZeroPenalty(problem, i, j);
                PenaltyMatrix(i, j) = penalty;
                // Strictly greater: a tie stays with the first cell met.
                if (penalty > best.MaxPenalty)
                    best = {i, j, penalty};
            } else {
                PenaltyMatrix(i, j) = -1.0;
            }
        }
    }
    return best;
}

} // namespace vetrama
