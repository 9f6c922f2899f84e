#include "Solver.h"

#include "Branching.h"
#include "CheckedArithmetic.h"
#include "NumberText.h"
#include "Reduction.h"
#include "Texts.h"

#include <algorithm>

namespace vetrama {

namespace {

// The descent ran past the number of steps any task can need.
class StepLimit
{
};

ReductionConstants reduceChecked(ProblemState &problem, const EdgeTable &fixed)
{
    ReductionConstants constants = ReduceKeepingConstants(problem, fixed);
    Checked(constants.sum);
    CheckCells(problem.CostMatrix, problem.CityCount);
    return constants;
}

// The include child of the first descent: the row and column struck, and
// the move back along every chain of fixed edges forbidden, which would
// close the chain into a sub-tour. Unchecked, like every step's arithmetic.
ReductionConstants includeChild(ProblemState &matrix, const EdgeTable &includedEdges, int level, int row,
                                int col)
{
    const int n = matrix.CityCount;
    for (int j = 1; j <= n; ++j) {
        matrix.CostMatrix(row, j) = InfinityCost;
        matrix.CostMatrix(j, col) = InfinityCost;
    }
    SolverState chains;
    chains.IncludedEdges = includedEdges;
    chains.IncludedEdges(row, col) = true;
    chains.TourEdges = chains.IncludedEdges;
    CloseEdges(matrix, chains, level);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (chains.TourEdges(i, j))
                matrix.CostMatrix(j, i) = InfinityCost;
    return ReduceKeepingConstants(matrix, chains.IncludedEdges);
}

bool rowHasEdge(const EdgeTable &edges, int row, int n)
{
    for (int j = 1; j <= n; ++j)
        if (edges(row, j))
            return true;
    return false;
}

bool colHasEdge(const EdgeTable &edges, int col, int n)
{
    for (int i = 1; i <= n; ++i)
        if (edges(i, col))
            return true;
    return false;
}

} // namespace

void ClearSolverState(SolverState &solver)
{
    solver.TourEdges.fill(false);
    solver.IncludedEdges.fill(false);
    solver.PenaltyMatrix.fill(-1.0);
}

void CloseEdges(const ProblemState &problem, SolverState &solver, int level)
{
    const int n = problem.CityCount;
    EdgeTable &tour = solver.TourEdges;
    for (int repeat = 1; repeat < level; ++repeat) {
        EdgeTable s{};
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                for (int k = 1; k <= n; ++k)
                    s(i, j) = s(i, j) || (tour(i, k) && tour(k, j));
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j)
                tour(i, j) = tour(i, j) || s(i, j);
    }
}

std::string BuildPath(const ProblemState &problem, SolverState &solver, const CityLabels &labels, int city)
{
    if (solver.VisitedCities.test(static_cast<std::size_t>(city)))
        return {};
    solver.VisitedCities.set(static_cast<std::size_t>(city));
    for (int k = 1; k <= problem.CityCount; ++k) {
        if (solver.TourEdges(city, k))
            return labels.label(city) + "-" + BuildPath(problem, solver, labels, k);
    }
    return {};
}

std::string ClosedPathText(const ProblemState &problem, SolverState &solver, const CityLabels &labels)
{
    std::string path = BuildPath(problem, solver, labels, 1);
    if (!path.empty())
        path.pop_back();
    const auto dash = path.find('-');
    return path + "-" + path.substr(0, dash == std::string::npos ? 0 : dash);
}

std::span<const TTreeNodeRec> WrittenRecords(const SolverState &solver, const SolveOutcome &outcome)
{
    const auto count = static_cast<std::size_t>(std::clamp(outcome.records, 0, TreeNodeCount));
    return std::span<const TTreeNodeRec>(solver.TreeNodes).first(count);
}

SolveOutcome SolveTask(ProblemState &problem, SolverState &solver, const std::string &variantText,
                       const SolveReporters &reporters, const BranchRules &rules)
{
    SolveOutcome outcome;
    outcome.variantText = variantText;
    const int n = problem.CityCount;
    const CostTable task = problem.CostMatrix;

    reporters.log.LogTaskHeader(variantText);
    ClearSolverState(solver);
    double runningTotal = 0.0;
    int level = 0;
    solver.VisitedCities.reset();

    try {
        // How the matrix of the next table came about: the task's reduction
        // first, then the reduction of the child followed.
        ReducedMatrix reached;
        reached.constants = reduceChecked(problem, solver.IncludedEdges);
        double stepReduction = reached.constants.sum;
        double bestRejectedBound = InfinityCost;
        EdgeTable excludedMoves{}; // the moves the descent excluded, for the verdict

        const TTreeNodeRec root{stepReduction, 0, 0, 0, true, true};
        reporters.tree.DrawNode(root);
        solver.TreeNodes[0] = root;
        outcome.records = 1;
        if (reporters.observer)
            reporters.observer->rootDrawn();

        int stepNo = 0;
        auto finish = [&] {
            outcome.steps = stepNo;
            outcome.RunningTotal = runningTotal;
            outcome.BestRejectedBound = bestRejectedBound;
        };

        while (level < n - 1) {
            reached.base = runningTotal;
            runningTotal = Checked(runningTotal + stepReduction);
            // One table more than there are admissible cells: the last one
            // may show that none is left.
            if (stepNo > n * (n - 1))
                throw StepLimit{};
            ++stepNo;
            reached.matrix = problem;
            // The inclusion of the last free edge closes the tour: it is
            // followed whatever the bounds (by the program's own rules the
            // bounds say so anyway: that inclusion adds nothing).
            const BranchStep step = TakeBranchStep(
                reached,
                [&](ProblemState &matrix, int row, int col) {
                    return includeChild(matrix, solver.IncludedEdges, level + 1, row, col);
                },
                std::nullopt, level + 1 == n - 1, rules);
            const BranchCell &branch = step.cell;
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    solver.PenaltyMatrix(i, j) = step.penalties(i, j);
            Checked(branch.MaxPenalty);
            CheckCells(solver.PenaltyMatrix, n);
            reporters.log.LogStep(stepNo, branch.Row, branch.Col, branch.MaxPenalty);

            if (branch.Row == 0) {
                // No admissible move is left: row 0 lies outside the matrix,
                // so there is nothing to strike and nothing to complete.
                reporters.log.LogBranchStep(step);
                finish();
                outcome.noTour = NoTour{NoTourReason::NoZeroCell, {}, 0, 0};
                reporters.log.LogNoTour(*outcome.noTour);
                return outcome;
            }

            ++level;
            Checked(step.includeConstants.sum);
            CheckCells(step.included.CostMatrix, n);

            const int l = level;
            const auto row = static_cast<std::uint8_t>(branch.Row);
            const auto col = static_cast<std::uint8_t>(branch.Col);
            const auto depth = static_cast<std::uint8_t>(l);
            const double excludeBound = Checked(step.excludeBound);
            const double includeBound = Checked(step.includeBound);
            const bool excludeFollowed = !step.include;
            reporters.log.LogBranchStep(step);

            if (excludeFollowed) {
                if (includeBound < bestRejectedBound)
                    bestRejectedBound = includeBound;
            } else if (excludeBound < bestRejectedBound && l < n - 1) {
                bestRejectedBound = excludeBound;
            }

            // The last level leaves no trace in the picture or the records.
            if (l != n - 1) {
                const TTreeNodeRec excluded{excludeBound, row, col, depth, excludeFollowed, false};
                const TTreeNodeRec included{includeBound, row, col, depth, !excludeFollowed, true};
                reporters.tree.DrawNode(excluded);
                reporters.tree.DrawNode(included);
                const auto pair = static_cast<std::size_t>(l) * 2;
                solver.TreeNodes[pair - 1] = excluded;
                solver.TreeNodes[pair] = included;
                outcome.records = std::max(outcome.records, static_cast<int>(pair) + 1);
            }

            if (excludeFollowed) {
                excludedMoves(branch.Row, branch.Col) = true;
                level = l - 1;
                problem.CostMatrix(branch.Row, branch.Col) = InfinityCost;
                reached.constants = reduceChecked(problem, solver.IncludedEdges);
            } else {
                problem.CostMatrix = step.included.CostMatrix;
                solver.TourEdges(branch.Row, branch.Col) = true;
                solver.IncludedEdges(branch.Row, branch.Col) = true;
                reached.constants = step.includeConstants;
            }
            stepReduction = reached.constants.sum;
        }
        finish();

        // Complete the tour: the one free row is joined to the one free column.
        int closingRow = 0;
        int closingCol = 0;
        for (int i = 1; i <= n; ++i) {
            if (rowHasEdge(solver.TourEdges, i, n))
                continue;
            for (int j = 1; j <= n; ++j) {
                if (!colHasEdge(solver.TourEdges, j, n)) {
                    solver.TourEdges(i, j) = true;
                    closingRow = i;
                    closingCol = j;
                }
            }
        }

        const std::string pathText = ClosedPathText(problem, solver, reporters.labels);

        if (closingRow != 0
            && (IsInfinite(task(closingRow, closingCol)) || task(closingRow, closingCol) > InfinityCost)) {
            outcome.noTour = NoTour{NoTourReason::ForbiddenClosing, pathText, closingRow, closingCol};
            reporters.log.LogNoTour(*outcome.noTour);
            return outcome;
        }

        outcome.cost = TourCost(task, solver.TourEdges, n);
        outcome.optimal = bestRejectedBound >= outcome.cost;
        outcome.PathText = pathText;
        // The bound holds for the tours inside the branch; one that closes
        // through an excluded move is not among them.
        if (closingRow != 0 && excludedMoves(closingRow, closingCol) && outcome.cost < runningTotal)
            outcome.closedOutside = ClosedOutsideBranch{runningTotal, closingRow, closingCol};
        reporters.log.LogVerdict(pathText, outcome.cost, outcome.optimal, outcome.closedOutside);
    } catch (const ArithmeticOverflow &) {
        outcome.error = std::string(OverflowMessage);
        outcome.PathText.reset();
    } catch (const StepLimit &) {
        outcome.error = Text(TextId::StepLimit);
        outcome.PathText.reset();
    }
    return outcome;
}

} // namespace vetrama
