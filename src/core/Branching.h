#pragma once

#include "Matrix.h"
#include "Problem.h"
#include "Reduction.h"

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace vetrama {

// The rule both searches branch by, step for step: the first descent
// (SolveTask) and the continued search (ContinueSearch) each hand a reduced
// matrix to BranchStep and act on the value it returns, so the numbers a
// student checks are the numbers the searches used.

// The constants a reduction subtracted, each row's first and then each
// column's, and their sum as the reduction added them up. A row or column
// struck by an included edge has none.
struct ReductionConstants
{
    std::array<std::optional<double>, MaxCities + 1> rows{}; // [1..CityCount]
    std::array<std::optional<double>, MaxCities + 1> cols{};
    double sum = 0.0;
};

// ReduceMatrix's loops and arithmetic on problem.CostMatrix, keeping every
// constant. The rows and columns of fixed's edges are the struck ones. With
// keep, every cell outside it is set back to InfinityCost after each
// subtraction: for costs below about 1e22 that changes nothing, above it
// it keeps forbidden cells from turning into large finite ones. Nothing is
// checked: a sum or cell that overflowed is left for the caller to find.
[[nodiscard]] ReductionConstants ReduceKeepingConstants(ProblemState &problem, const EdgeTable &fixed,
                                                        const EdgeTable *keep = nullptr);

// A zero cell and its penalty (the rise of the bound when the move is
// excluded): the smallest other cell of its row plus that of its column,
// each 0 when there is none, or InfinityCost under ForcedZero::Infinite
// (the penalty is then InfinityCost too).
struct ZeroEstimate
{
    int row = 0;
    int col = 0;
    double rowMin = 0.0;
    double colMin = 0.0;
    double penalty = 0.0; // colMin + rowMin, as ZeroPenalty adds them
};

// A reduced matrix and how it came about: its bound is base plus the sum of
// the constants that reduced it.
struct ReducedMatrix
{
    ProblemState matrix;
    ReductionConstants constants;
    // The bound before the reduction, or, for a branch's matrix rebuilt
    // from the task, the cost of the edges the branch fixes.
    double base = 0.0;
    bool rebuilt = false;
};

// The conventions a teacher chooses. The defaults are the program's own.
enum class ForcedZero {
    // A zero that is the only admissible cell of its row (or column) counts
    // 0 for that row: its penalty is the other minimum.
    Zero,
    // It counts infinity, as in Little's method: excluding it leaves no
    // tour, so it is taken at once.
    Infinite,
};

enum class TieRule {
    Include, // equal bounds: the include child is followed
    Exclude, // equal bounds: the exclude child ("если H(i,j) < H(i*,j*) ... иначе")
};

// The order in which the continued search works through its branches.
enum class SearchOrder {
    // Every descent taken up is finished (to a tour, a cut-off or a dead
    // end) before the open branch of the smallest bound is taken up.
    Descent,
    // Best first: the search leaves the path it is descending as soon as an
    // open branch has a smaller bound than the child it would follow.
    BestFirst,
};

struct BranchRules
{
    ForcedZero forcedZero = ForcedZero::Zero;
    TieRule tie = TieRule::Include;
    SearchOrder order = SearchOrder::Descent;

    friend bool operator==(const BranchRules &, const BranchRules &) = default;
};

// Makes the matrix of the child that includes the move (row, col) from a
// copy of the reduced matrix, in place: strikes the row and the column,
// forbids the moves that would close a sub-tour, and reduces what is left,
// returning the constants.
using IncludeChild = std::function<ReductionConstants(ProblemState &matrix, int row, int col)>;

// Everything one step of a search decides, for its reduced matrix.
struct BranchStep
{
    ReducedMatrix reached;
    double bound = 0.0; // H: reached.base + reached.constants.sum
    // Every zero cell, row by row, and the penalties as a table (-1 where
    // the cell is not a zero).
    std::vector<ZeroEstimate> zeros;
    CostTable penalties{};
    // The first zero, row by row, of the largest penalty; Row = 0 when the
    // matrix holds no zero (then nothing below is meaningful).
    BranchCell cell;
    // The child that includes the cell: its reduced matrix, its constants
    // and the moves its inclusion forbade besides its row and column.
    ProblemState included;
    ReductionConstants includeConstants;
    std::vector<std::pair<int, int>> closing;
    // bound + the cell's penalty, bound + the include child's reduction.
    double excludeSum = 0.0;
    double includeSum = 0.0;
    // The children's bounds: the sums, raised to floor when it is above them.
    double excludeBound = 0.0;
    double includeBound = 0.0;
    std::optional<double> floor;
    // The child followed: the include child unless its reduction is larger
    // than the penalty (a tie goes by TieRule), or always when the inclusion
    // fixes the tour's last free edge (closesTour).
    bool include = true;
    bool closesTour = false;
};

// One step: the penalties, the cell, both children's bounds and the choice.
// floor is the bound of the branch the matrix belongs to, when the search
// keeps children's bounds at least at their parent's. Pure arithmetic:
// nothing is checked for overflow, so the caller decides when to find out.
[[nodiscard]] BranchStep TakeBranchStep(const ReducedMatrix &reached, const IncludeChild &includeChild,
                                        std::optional<double> floor = std::nullopt, bool closesTour = false,
                                        const BranchRules &rules = {});

} // namespace vetrama
