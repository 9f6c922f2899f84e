#pragma once

#include "Problem.h"

namespace vetrama {

// The arithmetic of one descent. Every routine works in place on
// problem.CostMatrix over rows and columns 1..CityCount only.

// Smallest cell of the row, or 0 when the row has no cell below InfinityCost.
[[nodiscard]] double RowMin(const ProblemState &problem, int row);
[[nodiscard]] double ColMin(const ProblemState &problem, int col);

// Forbidden cells are subtracted from like any other: InfinityCost minus an
// ordinary value is InfinityCost again, so they stay forbidden.
void SubtractRow(ProblemState &problem, int row, double value);
void SubtractCol(ProblemState &problem, int col, double value);

// Every row, then every column; returns the sum of the minima subtracted.
double ReduceMatrix(ProblemState &problem);

// The rise of the bound when the zero cell [row, col] is excluded: the
// minimum of its row plus that of its column, both taken without it.
[[nodiscard]] double ZeroPenalty(ProblemState &problem, int row, int col);

struct BranchCell
{
    int Row = 0;
    int Col = 0;
    double MaxPenalty = -1.0;
};

// Fills penalties with the penalty of every zero cell (-1 elsewhere) and
// returns the first zero cell in row-major order whose penalty is largest;
// Row = Col = 0 and MaxPenalty = -1 when there is no zero cell.
[[nodiscard]] BranchCell ChooseBranchCell(ProblemState &problem, CostTable &PenaltyMatrix);

} // namespace vetrama
