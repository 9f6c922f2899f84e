#pragma once

#include "Branching.h"
#include "NumberText.h"
#include "Problem.h"
#include "Reduction.h"
#include "SolutionLog.h"
#include "Solver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vetrama {

// The whole branch-and-bound search that continues a first descent
// (SolveTask) to a proved optimum, or to the proof that the task has no
// admissible tour.
//
// The branches the first descent rejected are the open branches. The search
// repeatedly takes up the open branch with the smallest bound (ties: the one
// opened first) while that bound is below the record's cost, rebuilds its
// matrix from the task as posed (excluded cells and sub-tour-closing cells
// forbidden, included edges fixed with their rows and columns struck,
// reduced), and descends from it by the first descent's rule, opening every
// branch it rejects. A descent ends with a complete tour (a new record when
// it costs less), a cut-off (its bound reaches the record's cost) or a dead
// end (a row or column without an admissible cell). In best-first order
// (SearchOrder::BestFirst) it also ends when the child it would follow,
// neither dead nor cut off, has a bound above that of an open branch: both
// children of the step stay open, and the search takes up the open branch
// of the smallest bound. The first descent is the solve's, in either order.

enum class SearchNodeStatus {
    Followed, // a descent went through it
    Record,   // its tour became a record (the last one is the answer)
    Cut,      // its bound is not below the record's cost, or its tour is not cheaper
    Dead,     // it holds no admissible tour
    Open,     // rejected and not taken up (only before or without a full search)
};

// One node of the search tree. The root stands for the whole task; every
// other node adds one decision on the cell (row, col) to its parent's.
struct SearchNode
{
    int id = 0;
    std::optional<int> parent; // none for the root
    int row = 0;               // 0 at the root
    int col = 0;
    bool included = true; // the edge row -> col is fixed; false: it is forbidden
    // A lower bound of the cost of every tour inside the node: the bound the
    // descent gave it, raised when rebuilding its matrix gave a larger one.
    double bound = 0.0;
    SearchNodeStatus status = SearchNodeStatus::Open;
    // The number the log gives the branch whose descent starts here: 1 for
    // the root (the first descent), then 2, 3, ... for the open branches in
    // the order they were taken up; none for a node no descent started from.
    std::optional<int> takenUpAs;
};

struct SearchTour
{
    std::string PathText; // city labels joined by "-", back to the first city
    double cost = 0.0;    // the task's cost along the tour, from city 1
    bool optimal = false;
};

struct SearchOutcome
{
    // Set when the search stopped early (arithmetic overflow, or more than
    // MaxSearchBranches branches); the log holds what was written before,
    // the tree what was built, and nothing else below is meaningful.
    std::optional<std::string> error;
    // The answer: the optimal tour, or none when the task has no admissible
    // tour. After a search that ran to its end, optimal is always true.
    std::optional<SearchTour> tour;
    // The tours of the optimal cost, the answer first, then the others in
    // the order of their sequences of cities, ListedOptimalTours at most
    // (OptimalTours); empty unless the answer is optimal.
    std::vector<SearchTour> optimalTours;
    // How many tours cost the optimum, those listed and the rest.
    std::uint64_t optimalTourCount = 0;
    // What the first descent reported: its tour (none when it found none)
    // and whether it proved that tour optimal.
    std::optional<SearchTour> firstDescent;
    // Branches examined: the first descent counts as branch 1, every open
    // branch taken up adds one.
    int branches = 0;
    // The number of the last logged step, the first descent's included.
    int steps = 0;
    // Indexed by SearchNode::id; the root is node 0, a parent always comes
    // before its children and the two children of one step are adjacent,
    // the exclusion first.
    std::vector<SearchNode> tree;
    // The node whose tour is the answer; none when no admissible tour exists
    // or when the answer is a first-descent tour that closes outside the
    // branch the descent followed and nothing cheaper was found.
    std::optional<int> recordNode;

    [[nodiscard]] bool tourFound() const { return !error && tour.has_value(); }
};

// A search needs far fewer branches than this (at most 5 in scans of
// 200,000 random 5-city tasks); the limit only makes an endless search
// impossible whatever happens. Each descent is finite by itself: every
// step either fixes an edge or forbids a cell that was admissible.
inline constexpr int MaxSearchBranches = 20000;
inline constexpr std::string_view TooManyBranchesMessage
    = "Поиск остановлен: рассмотрено слишком много ветвей";

// The first descent's tree: the nodes SolveTask drew (its last step draws
// none), the path it followed, and every branch it rejected still open, or
// cut when the descent proved its tour (no bound below the tour's cost). The
// task is problem.SavedCostMatrix over problem.CityCount cities; the
// descent is replayed silently, so nothing else of a solve is needed.
// rules are the conventions the descent branched by.
[[nodiscard]] SearchOutcome FirstDescentTree(const ProblemState &problem, const CityLabels &labels,
                                             const BranchRules &rules = {});

// The whole search without a log: the first descent, then the continuation.
// maxBranches, counting the first descent, stops the search with
// TooManyBranchesMessage when one more branch would be needed.
[[nodiscard]] SearchOutcome SearchTask(const ProblemState &problem, const CityLabels &labels,
                                       int maxBranches = MaxSearchBranches, const BranchRules &rules = {});

// Follows a continuation as its log is written, for a caller that keeps it
// step by step. Each call comes just before the lines it announces are
// appended; tree is the search tree as it stands at that moment, before the
// announced lines change it.
class SearchObserver
{
public:
    virtual ~SearchObserver() = default;
    // Before the opening block (the separator and the branches left open).
    virtual void searchStarted(const std::vector<SearchNode> &tree) = 0;
    // Before the line of the branch taken up as branchNo.
    virtual void branchTakenUp(int branchNo, const std::vector<SearchNode> &tree) = 0;
    // Before a step table: the reduced matrix it shows, the penalties of
    // its zero cells and the cell chosen.
    virtual void stepTable(int stepNo, const ProblemState &matrix, const CostTable &penalties,
                           const BranchCell &branch, const std::vector<SearchNode> &tree)
        = 0;
    // Right after that table is written (and its arithmetic, in the
    // detailed log): everything the step computed.
    virtual void stepArithmetic(const BranchStep &) {}
};

// Continues the iterations after a solve: log must hold the log that
// SolveTask wrote for the task in problem.SavedCostMatrix (the continuation
// replays that descent, which is deterministic, rather than reading solver
// state). Appends the continuation below the first verdict and leaves the
// lines before it untouched. When the first descent already proved its tour
// optimal nothing is appended and the outcome repeats that tour; when the
// first descent failed (overflow) the outcome carries its error and nothing
// is appended. Call it once per solve: a second call appends a second
// continuation. format and labels should be those of the solve. observer,
// when given, hears of every step as the log is written. explain writes the
// detailed log, as the solve's log did (LogSources::explain). rules must be
// the conventions the solve branched by (the first descent is replayed by
// them); every branch taken up follows them too, and their order is the
// order the branches are worked through. When the answer is optimal and
// other tours cost as much, the log names them all after the final verdict
// (also after a first descent that proved its tour, where that block is all
// that is appended).
[[nodiscard]] SearchOutcome ContinueSearch(const ProblemState &problem, LogText &log,
                                           const NumberFormat &format, const CityLabels &labels,
                                           int maxBranches = MaxSearchBranches,
                                           SearchObserver *observer = nullptr, bool explain = false,
                                           const BranchRules &rules = {});

// "followed", "record", "cut", "dead", "open".
[[nodiscard]] std::string_view StatusName(SearchNodeStatus status);

// The decisions that define a node, from the root down: (row, col,
// included) of the node and each of its ancestors but the root.
struct SearchDecision
{
    int row = 0;
    int col = 0;
    bool included = false;
};
[[nodiscard]] std::vector<SearchDecision> DecisionsOf(const std::vector<SearchNode> &tree, int id);

} // namespace vetrama
