#pragma once

#include "Branching.h"
#include "Problem.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vetrama {

// One node of the search tree as it was drawn.
struct TTreeNodeRec
{
    double Bound = 0.0;
    std::uint8_t Row = 0;   // city left by the branching edge; 0 at the root
    std::uint8_t Col = 0;   // city entered; 0 at the root
    std::uint8_t Level = 0; // depth; 0 at the root
    bool IsRight = false;   // drawn on the right: the branch followed
    bool Included = false;  // the branch that includes the edge (Row, Col)

    friend bool operator==(const TTreeNodeRec &, const TTreeNodeRec &) = default;
};

inline constexpr int TreeNodeCount = 2 * MaxCities - 3;

// Solver state shared with the main window for the whole run.
struct SolverState
{
    EdgeTable IncludedEdges{};
    EdgeTable TourEdges{};
    CostTable PenaltyMatrix{};
    std::bitset<MaxCities + 1> VisitedCities{};
    // Index 0 is the root, 2L-1 the exclusion node and 2L the inclusion node
    // of level L. Never cleared: records past the current solve's
    // 2 * CityCount - 3 keep what an earlier solve wrote.
    std::array<TTreeNodeRec, TreeNodeCount> TreeNodes{};
};

// Why a solve found no tour that the task allows.
enum class NoTourReason {
    NoZeroCell,       // the descent ran out of admissible moves
    ForbiddenClosing, // the completed tour closes through a forbidden move
};

struct NoTour
{
    NoTourReason reason = NoTourReason::NoZeroCell;
    std::string PathText; // the completed tour, for ForbiddenClosing
    int row = 0;          // the closing edge, for ForbiddenClosing
    int col = 0;
};

// The descent closed its tour through a move it had excluded on the way
// down, so the tour lies outside the branch it followed and can cost less
// than that branch's bound.
struct ClosedOutsideBranch
{
    double bound = 0.0; // the bound of the branch the descent followed last
    int row = 0;        // the closing move
    int col = 0;
};

// The solution log as the solver sees it. The log reads CityCount,
// CostMatrix and PenaltyMatrix at the moment of each call.
class SolveLog
{
public:
    virtual ~SolveLog() = default;
    virtual void LogTaskHeader(const std::string &variantText) = 0;
    virtual void LogStep(int stepNo, int row, int col, double maxPenalty) = 0;
    // Right after LogStep: the arithmetic of the step whose table it wrote.
    virtual void LogBranchStep(const BranchStep &) {}
    // outside is set only when the tour costs less than the followed
    // branch's bound.
    virtual void LogVerdict(const std::string &pathText, double cost, bool optimal,
                            const std::optional<ClosedOutsideBranch> &outside)
        = 0;
    virtual void LogNoTour(const NoTour &noTour) = 0;
};

// The tree picture: one call per drawn node.
class TreeView
{
public:
    virtual ~TreeView() = default;
    virtual void DrawNode(const TTreeNodeRec &node) = 0;
};

// The text that names city c (1..5) in the tour.
class CityLabels
{
public:
    virtual ~CityLabels() = default;
    [[nodiscard]] virtual std::string label(int city) const = 0;
};

// Labels "1" to "5", as the editor's header row shows them.
class NumberLabels final : public CityLabels
{
public:
    [[nodiscard]] std::string label(int city) const override { return std::to_string(city); }
};

// Hears how far a solve has come, for a caller that shows it as it goes.
class SolveObserver
{
public:
    virtual ~SolveObserver() = default;
    // The root's node has been drawn: the solve's picture has begun.
    virtual void rootDrawn() = 0;
};

struct SolveReporters
{
    SolveLog &log;
    TreeView &tree;
    const CityLabels &labels;
    // Null when no one follows the solve.
    SolveObserver *observer;
};

struct SolveOutcome
{
    // The task number the log's headings show, as given to the solve.
    std::string variantText;
    // How many tree records (TreeNodes[0] up) this solve wrote; the records
    // past them keep what an earlier solve left there.
    int records = 0;
    // Set when the solve was ended by arithmetic overflow; the log then
    // holds what was written before it, and nothing else below is meaningful.
    std::optional<std::string> error;
    // Empty when no admissible tour was found.
    std::optional<std::string> PathText;
    double cost = 0.0; // the task's cost along the tour, from city 1
    bool optimal = false;
    int steps = 0;
    double RunningTotal = 0.0;
    double BestRejectedBound = InfinityCost;
    std::optional<NoTour> noTour;
    // Set when the tour costs less than the bound of the branch followed,
    // having closed through a move the descent excluded.
    std::optional<ClosedOutsideBranch> closedOutside;

    [[nodiscard]] bool tourFound() const { return !error && PathText.has_value(); }
};

// The tree records the solve that gave outcome wrote, root first.
[[nodiscard]] std::span<const TTreeNodeRec> WrittenRecords(const SolverState &solver,
                                                           const SolveOutcome &outcome);

// A descent fixes an edge or forbids a cell at every step, so it ends within
// CityCount x (CityCount - 1) steps and one more whose table has no zero
// left (a descent that excludes on ties can take them all); a solve that
// would take more stops with this error rather than run on.
inline constexpr std::string_view StepLimitMessage = "Решение прервано: число шагов превысило предел";

void ClearSolverState(SolverState &solver);

// Extends TourEdges to its transitive closure; level is the number of
// fixed edges (at least 1).
void CloseEdges(const ProblemState &problem, SolverState &solver, int level);

// The labels from city along TourEdges, each followed by "-".
[[nodiscard]] std::string BuildPath(const ProblemState &problem, SolverState &solver,
                                    const CityLabels &labels, int city);

// The tour along TourEdges from city 1 as the log writes it, closed back to
// its first city ("1-3-2-4-1"); BuildPath marks the cities in
// VisitedCities, which the caller clears.
[[nodiscard]] std::string ClosedPathText(const ProblemState &problem, SolverState &solver,
                                         const CityLabels &labels);

// One descent of the search tree over the task in problem.CostMatrix, which
// it uses up. The descent never takes more than CityCount x (CityCount - 1)
// + 1 steps; past that it stops with StepLimitMessage. Reports the log, the drawn nodes and its progress to
// reporters. rules are the conventions it branches by (the program's own
// when not given).
SolveOutcome SolveTask(ProblemState &problem, SolverState &solver, const std::string &variantText,
                       const SolveReporters &reporters, const BranchRules &rules = {});

} // namespace vetrama
