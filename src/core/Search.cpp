#include "Search.h"

#include "ArithmeticLog.h"
#include "Branching.h"
#include "CheckedArithmetic.h"
#include "NullReporters.h"
#include "OptimalTours.h"
#include "Reduction.h"
#include "SearchLog.h"
#include "TaskInput.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace vetrama {

namespace {

class TooManyBranches
{
};

// Keeps what the first descent drew; the search rebuilds that descent's
// tree from the drawn pairs.
class DrawnNodes final : public TreeView
{
public:
    std::vector<TTreeNodeRec> drawn;

    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
};

// The decisions of a node as tables. Fixed edges lie in distinct rows and
// columns and never form a cycle, by construction: an edge is only ever
// fixed where it was admissible.
struct Decisions
{
    EdgeTable fixed{};
    EdgeTable excluded{};
    int level = 0; // the number of fixed edges
};

struct Admissible
{
    EdgeTable cells{};
    int deadRow = 0; // the first free row without an admissible cell
    int deadCol = 0; // the first free column without one, when no row is dead

    [[nodiscard]] bool dead() const { return deadRow != 0 || deadCol != 0; }
};

class Engine
{
public:
    Engine(const ProblemState &problem, const CityLabels &labels, LogText *log, NumberFormat format,
           int maxBranches, SearchObserver *observer = nullptr, bool explain = false, BranchRules rules = {})
        : m_n(problem.CityCount)
        , m_task(problem.SavedCostMatrix)
        , m_labels(labels)
        , m_log(log)
        , m_format(std::move(format))
        , m_maxBranches(maxBranches)
        , m_observer(observer)
        , m_explain(explain)
        , m_rules(rules)
    {
        m_work.CityCount = problem.CityCount;
        // The closing verdict reads the task from the matrix it is given.
        m_work.SavedCostMatrix = m_task;
        m_posed.CityCount = problem.CityCount;
        m_posed.CostMatrix = m_task;
        m_posed.SavedCostMatrix = m_task;
    }

    SearchOutcome run(bool continueSearch)
    {
        try {
            if (!replayFirstDescent())
                return std::move(m_out);
            if (continueSearch)
                search();
            else if (provedByFirstDescent())
                cutRemaining();
        } catch (const ArithmeticOverflow &) {
            m_out.error = std::string(OverflowMessage);
        } catch (const TooManyBranches &) {
            m_out.error = Text(TextId::TooManyBranches);
        }
        if (m_out.error) {
            m_out.tour.reset();
            m_out.optimalTours.clear();
        }
        m_out.steps = m_stepNo;
        return std::move(m_out);
    }

private:
    bool replayFirstDescent()
    {
        ProblemState problem = m_posed;
        SolverState solver;
        NullReporters silent;
        DrawnNodes replay;
        ClearSolverState(solver);
        const SolveOutcome first
            = SolveTask(problem, solver, {}, {silent, replay, m_labels, nullptr}, m_rules);
        m_stepNo = first.steps;
        m_out.branches = 1;
        if (first.error) {
            m_out.error = first.error;
            return false;
        }

        auto &tree = m_out.tree;
        if (!replay.drawn.empty()) {
            SearchNode root;
            root.bound = replay.drawn.front().Bound;
            root.status = SearchNodeStatus::Followed;
            root.takenUpAs = 1;
            tree.push_back(root);
        }
        int current = 0;
        // After the root the descent draws one pair per step, exclusion
        // first; the branch it followed is drawn on the right.
        for (std::size_t k = 1; k + 1 < replay.drawn.size(); k += 2) {
            const TTreeNodeRec &excluded = replay.drawn[k];
            const TTreeNodeRec &included = replay.drawn[k + 1];
            const int e = addChild(current, excluded.Row, excluded.Col, false, excluded.Bound);
            const int i = addChild(current, included.Row, included.Col, true, included.Bound);
            current = excluded.IsRight ? e : i;
            tree[static_cast<std::size_t>(current)].status = SearchNodeStatus::Followed;
        }

        // With costs this large the first descent's reductions turn
        // forbidden cells into finite ones, so its bounds are not bounds and
        // its tour may use forbidden moves: the bounds are computed again
        // from the task, and only an admissible tour is a record.
        if (!firstDescentExact())
            recomputeBounds();
        const bool admissibleTour = first.tourFound() && isTour(solver.TourEdges);
        if (first.tourFound())
            m_out.firstDescent = SearchTour{*first.PathText, first.cost, first.optimal};
        if (admissibleTour) {
            m_record = m_out.firstDescent;
            m_record->optimal = false;
        }
        // The descent's tour belongs to its last node unless the descent
        // closed it through a cell that node excludes or forbids. Then the
        // node holds no tour, except after inexact arithmetic, where it may
        // still hold one and stays open to be taken up like any other.
        if (!tree.empty()) {
            SearchNode &last = node(current);
            if (admissibleTour && inside(solver.TourEdges, decisionsOf(current))) {
                last.status = SearchNodeStatus::Record;
                m_out.recordNode = current;
            } else {
                last.status = admissible(decisionsOf(current)).dead() ? SearchNodeStatus::Dead
                                                                      : SearchNodeStatus::Open;
            }
        }
        for (const auto &node : tree)
            if (node.status == SearchNodeStatus::Open)
                m_open.insert({node.bound, node.id});
        m_out.tour = m_out.firstDescent;
        return true;
    }

    // Every subtraction of the first descent leaves InfinityCost exactly
    // where it was when no finite cost reaches 1e21: reduced cells then stay
    // within 2e21 of zero, and InfinityCost minus anything below 9.4e21 is
    // InfinityCost again.
    bool firstDescentExact() const
    {
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (i != j && !IsForbiddenCost(m_task(i, j)) && std::abs(m_task(i, j)) >= 1e21)
                    return false;
        return true;
    }

    void recomputeBounds()
    {
        for (auto &n : m_out.tree) {
            const Decisions d = decisionsOf(n.id);
            const double own = rebuild(d, admissible(d));
            n.bound = n.parent ? std::max(node(*n.parent).bound, own) : own;
        }
    }

    // A tour through every city by moves the task allows.
    bool isTour(const EdgeTable &edges) const
    {
        int city = 1;
        for (int visited = 0; visited < m_n; ++visited) {
            int next = 0;
            for (int k = 1; k <= m_n; ++k)
                if (edges(city, k)) {
                    if (next != 0 || IsForbiddenCost(m_task(city, k)))
                        return false;
                    next = k;
                }
            if (next == 0 || (next == 1) != (visited == m_n - 1))
                return false;
            city = next;
        }
        int count = 0;
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                count += edges(i, j) ? 1 : 0;
        return count == m_n;
    }

    bool inside(const EdgeTable &tour, const Decisions &d) const
    {
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if ((d.fixed(i, j) && !tour(i, j)) || (d.excluded(i, j) && tour(i, j)))
                    return false;
        return true;
    }

    // The matrix of a node from the task as posed, reduced, in m_work: what
    // the node fixes is paid for, what it forbids is infinite. Returns the
    // node's running sum: the fixed costs plus the reduction.
    double rebuild(const Decisions &decisions, const Admissible &allowed)
    {
        double fixedCost = 0.0;
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (decisions.fixed(i, j))
                    fixedCost = Checked(fixedCost + m_task(i, j));
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                m_work.CostMatrix(i, j) = allowed.cells(i, j) ? m_task(i, j) : InfinityCost;
        m_reached.constants = reduce(m_work, allowed, decisions.fixed);
        m_reached.base = fixedCost;
        m_reached.rebuilt = true;
        return Checked(fixedCost + m_reached.constants.sum);
    }

    // No open bound below the record's cost. This is the first descent's
    // own verdict whenever its bounds are its own (see firstDescentExact);
    // the branches it rejected are then cut, whether or not the search goes
    // on, so its tree shows none of them open.
    bool provedByFirstDescent() const
    {
        return m_record && (m_open.empty() || m_open.begin()->first >= m_record->cost);
    }

    void search()
    {
        if (provedByFirstDescent()) {
            cutRemaining();
            m_record->optimal = true;
            m_out.tour = m_record;
            setOptimalTours();
            if (m_log)
                LogOptimalTours(*m_log, m_out.optimalTours, m_out.optimalTourCount);
            return;
        }
        if (m_observer)
            m_observer->searchStarted(m_out.tree);
        if (m_log)
            LogSearchHeading(*m_log, m_format, m_record, static_cast<int>(m_open.size()));
        while (!m_open.empty()) {
            const auto [bound, id] = *m_open.begin();
            if (m_record && bound >= m_record->cost)
                break;
            m_open.erase(m_open.begin());
            if (m_out.branches >= m_maxBranches)
                throw TooManyBranches{};
            ++m_out.branches;
            takeUp(id, m_out.branches);
        }
        const int left = static_cast<int>(m_open.size());
        cutRemaining();
        if (m_record) {
            m_record->optimal = true;
            setOptimalTours();
        }
        m_out.tour = m_record;
        if (m_log) {
            LogOpenLeft(*m_log, m_format, left,
                        m_record ? std::optional<double>(m_record->cost) : std::optional<double>());
            LogSearchEnd(*m_log, sources(), m_record, m_out.branches);
            LogOptimalTours(*m_log, m_out.optimalTours, m_out.optimalTourCount);
        }
    }

    void setOptimalTours()
    {
        LeastCostTours optimal = OptimalTours(m_posed, m_labels, *m_record);
        m_out.optimalTours = std::move(optimal.tours);
        m_out.optimalTourCount = optimal.count;
    }

    void cutRemaining()
    {
        for (const auto &[bound, id] : m_open)
            node(id).status = SearchNodeStatus::Cut;
        m_open.clear();
    }

    void takeUp(int id, int branchNo)
    {
        if (m_observer)
            m_observer->branchTakenUp(branchNo, m_out.tree);
        node(id).takenUpAs = branchNo;
        node(id).status = SearchNodeStatus::Followed;
        if (m_log)
            LogBranchTaken(*m_log, m_format, branchNo, node(id).bound, DecisionsOf(m_out.tree, id));

        const Decisions decisions = decisionsOf(id);
        const Admissible allowed = admissible(decisions);
        if (allowed.dead()) {
            markDead(id, allowed);
            return;
        }
        const double runningTotal = rebuild(decisions, allowed);
        if (runningTotal > node(id).bound) {
            node(id).bound = runningTotal;
            if (m_log)
                LogBoundRaised(*m_log, m_format, runningTotal);
        }
        if (cutOff(id))
            return;
        descend(id, runningTotal, decisions, allowed);
    }

    // Descends from the node whose reduced matrix is in m_work by the first
    // descent's rule. runningTotal is the sum of the fixed costs and of the
    // reductions that led to m_work (m_reached says which), so every tour of
    // the node costs runningTotal plus its cost in m_work; the bound of a
    // node is the larger of that sum and its parent's bound, both true lower
    // bounds.
    //
    // The loop ends: each step fixes an edge (at most CityCount - 1 times)
    // or excludes its cell, a zero and therefore admissible, which leaves
    // one admissible cell fewer for good.
    void descend(int current, double runningTotal, Decisions decisions, Admissible allowed)
    {
        while (decisions.level < m_n - 1) {
            ++m_stepNo;
            Decisions included = decisions;
            Admissible includedAllowed;
            m_reached.matrix = m_work;
            const BranchStep step = TakeBranchStep(
                m_reached,
                [&](ProblemState &matrix, int row, int col) {
                    included.fixed(row, col) = true;
                    ++included.level;
                    includedAllowed = admissible(included);
                    mask(matrix, includedAllowed);
                    return ReduceKeepingConstants(matrix, included.fixed, &includedAllowed.cells);
                },
                node(current).bound, decisions.level + 1 == m_n - 1, m_rules);
            const BranchCell &branch = step.cell;
            for (int r = 1; r <= m_n; ++r)
                for (int c = 1; c <= m_n; ++c)
                    m_penalties(r, c) = step.penalties(r, c);
            Checked(branch.MaxPenalty);
            if (m_observer)
                m_observer->stepTable(m_stepNo, m_work, m_penalties, branch, m_out.tree);
            if (m_log)
                LogStep(*m_log, sources(), m_stepNo, branch.Row, branch.Col, branch.MaxPenalty);
            if (m_log && m_explain)
                LogArithmetic(*m_log, m_format, step);
            if (m_observer)
                m_observer->stepArithmetic(step);
            if (branch.Row == 0) {
                // A reduced matrix whose free rows all have an admissible
                // cell holds a zero; this only guards the invariant.
                markDead(current, allowed);
                return;
            }

            checkReduced(step.included, step.includeConstants);

            if (included.level == m_n - 1) {
                // The last step fixes the edge and the tour closes through
                // the one cell left; like the first descent it adds no nodes.
                complete(current, included, includedAllowed);
                return;
            }

            Checked(step.excludeSum);
            Checked(step.includeSum);
            const double excludeBound = step.excludeBound;
            const double includeBound = step.includeBound;
            const int e = addChild(current, branch.Row, branch.Col, false, excludeBound);
            const int i = addChild(current, branch.Row, branch.Col, true, includeBound);

            // The child followed goes on; its sibling waits among the open.
            if (step.include) {
                decisions = included;
                allowed = includedAllowed;
            } else {
                decisions.excluded(branch.Row, branch.Col) = true;
                allowed = admissible(decisions);
            }
            current = step.include ? i : e;
            m_open.insert(step.include ? std::pair(excludeBound, e) : std::pair(includeBound, i));
            node(current).status = SearchNodeStatus::Followed;
            if (allowed.dead()) {
                markDead(current, allowed);
                return;
            }
            if (step.include) {
                m_work = step.included;
                m_reached.constants = step.includeConstants;
            } else {
                mask(m_work, allowed);
                m_reached.constants = reduce(m_work, allowed, decisions.fixed);
            }
            m_reached.base = runningTotal;
            m_reached.rebuilt = false;
            runningTotal = Checked(runningTotal + m_reached.constants.sum);
            if (cutOff(current) || leavePath(current))
                return;
        }
        complete(current, decisions, allowed);
    }

    // The tour of a node with CityCount - 1 fixed edges: they form a path
    // through every city, closed by the one admissible cell.
    void complete(int current, const Decisions &decisions, const Admissible &allowed)
    {
        EdgeTable tour = decisions.fixed;
        bool closed = false;
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (allowed.cells(i, j)) {
                    tour(i, j) = true;
                    closed = true;
                }
        if (!closed) {
            markDead(current, allowed);
            return;
        }
        const double cost = TourCost(m_task, tour, m_n);
        const std::string path = pathText(tour);
        if (!m_record || cost < m_record->cost) {
            m_record = SearchTour{path, cost, false};
            m_out.recordNode = current;
            node(current).status = SearchNodeStatus::Record;
            if (m_log)
                LogNewRecord(*m_log, m_format, path, cost);
        } else {
            node(current).status = SearchNodeStatus::Cut;
            if (m_log)
                LogNotCheaper(*m_log, m_format, path, cost);
        }
    }

    bool cutOff(int id)
    {
        if (!m_record || node(id).bound < m_record->cost)
            return false;
        node(id).status = SearchNodeStatus::Cut;
        if (m_log)
            LogCutOff(*m_log, m_format, node(id).bound, m_record->cost);
        return true;
    }

    // In best-first order, a child the descent would follow (neither dead
    // nor cut off) whose bound is above an open branch's is left open with
    // its sibling, and the descent ends there; the search then takes up the
    // open branch of the smallest bound. The sibling's bound is never below
    // the child's, so the branch taken up is one opened before this step.
    bool leavePath(int id)
    {
        if (m_rules.order != SearchOrder::BestFirst || m_open.empty()
            || !(m_open.begin()->first < node(id).bound))
            return false;
        node(id).status = SearchNodeStatus::Open;
        if (m_log)
            LogPathLeft(*m_log, m_format, m_open.begin()->first, node(id).bound);
        m_open.insert({node(id).bound, id});
        return true;
    }

    void markDead(int id, const Admissible &allowed)
    {
        node(id).status = SearchNodeStatus::Dead;
        if (m_log)
            LogDeadEnd(*m_log, allowed.deadRow != 0 || allowed.deadCol == 0,
                       allowed.deadRow != 0 ? allowed.deadRow : allowed.deadCol);
    }

    int addChild(int parent, int row, int col, bool included, double bound)
    {
        SearchNode child;
        child.id = static_cast<int>(m_out.tree.size());
        child.parent = parent;
        child.row = row;
        child.col = col;
        child.included = included;
        child.bound = bound;
        child.status = SearchNodeStatus::Open;
        m_out.tree.push_back(child);
        return child.id;
    }

    SearchNode &node(int id) { return m_out.tree[static_cast<std::size_t>(id)]; }

    Decisions decisionsOf(int id) const
    {
        Decisions d;
        for (const auto &step : DecisionsOf(m_out.tree, id)) {
            if (step.included) {
                // A first descent with inexact arithmetic can decide on a
                // cell twice; the second inclusion fixes nothing new.
                d.level += d.fixed(step.row, step.col) ? 0 : 1;
                d.fixed(step.row, step.col) = true;
            } else {
                d.excluded(step.row, step.col) = true;
            }
        }
        return d;
    }

    // A cell is admissible when its row and column are free, the task allows
    // the move, the node does not exclude it, and it does not close a chain
    // of fixed edges into a cycle through fewer than all cities.
    Admissible admissible(const Decisions &d) const
    {
        Admissible a;
        std::array<int, MaxCities + 1> next{};
        std::array<bool, MaxCities + 1> entered{};
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (d.fixed(i, j)) {
                    // A fixed edge the task forbids, or a second one in a row
                    // or column, leaves no tour (only a first descent whose
                    // arithmetic lost its forbidden cells fixes such edges).
                    if (IsForbiddenCost(m_task(i, j)) || d.excluded(i, j)
                        || next[static_cast<std::size_t>(i)] != 0 || entered[static_cast<std::size_t>(j)]) {
                        a.deadRow = i;
                        return a;
                    }
                    next[static_cast<std::size_t>(i)] = j;
                    entered[static_cast<std::size_t>(j)] = true;
                }
        EdgeTable closing{};
        int chained = 0;
        for (int start = 1; start <= m_n; ++start) {
            if (entered[static_cast<std::size_t>(start)])
                continue;
            int end = start;
            int edges = 0;
            while (next[static_cast<std::size_t>(end)] != 0 && edges < m_n) {
                end = next[static_cast<std::size_t>(end)];
                ++edges;
            }
            chained += edges;
            if (edges >= 1 && edges < m_n - 1)
                closing(end, start) = true;
        }
        if (chained != d.level) {
            // Some fixed edges form a cycle that no chain start reaches.
            for (int i = 1; i <= m_n && a.deadRow == 0; ++i)
                if (next[static_cast<std::size_t>(i)] != 0)
                    a.deadRow = i;
            return a;
        }
        for (int i = 1; i <= m_n; ++i) {
            if (next[static_cast<std::size_t>(i)] != 0)
                continue;
            for (int j = 1; j <= m_n; ++j)
                a.cells(i, j) = !entered[static_cast<std::size_t>(j)] && !IsForbiddenCost(m_task(i, j))
                                && !d.excluded(i, j) && !closing(i, j);
        }
        for (int i = 1; i <= m_n && a.deadRow == 0; ++i) {
            bool any = next[static_cast<std::size_t>(i)] != 0;
            for (int j = 1; j <= m_n; ++j)
                any = any || a.cells(i, j);
            if (!any)
                a.deadRow = i;
        }
        for (int j = 1; j <= m_n && a.deadRow == 0 && a.deadCol == 0; ++j) {
            bool any = entered[static_cast<std::size_t>(j)];
            for (int i = 1; i <= m_n; ++i)
                any = any || a.cells(i, j);
            if (!any)
                a.deadCol = j;
        }
        return a;
    }

    void mask(ProblemState &work, const Admissible &allowed) const
    {
        for (int i = 1; i <= m_n; ++i)
            for (int j = 1; j <= m_n; ++j)
                if (!allowed.cells(i, j))
                    work.CostMatrix(i, j) = InfinityCost;
    }

    // ReduceMatrix's loops and arithmetic, with every forbidden cell set
    // back to InfinityCost after each subtraction. For costs below about
    // 1e22 this changes nothing (InfinityCost minus such a value is
    // InfinityCost); above it, it keeps forbidden cells from turning into
    // large finite ones, which would make the bounds meaningless.
    ReductionConstants reduce(ProblemState &work, const Admissible &allowed, const EdgeTable &fixed) const
    {
        const ReductionConstants constants = ReduceKeepingConstants(work, fixed, &allowed.cells);
        checkReduced(work, constants);
        return constants;
    }

    // A sum or cell that overflowed stops the search. Once a partial sum
    // overflows the whole sum does, so checking at the end finds what
    // checking each addition would.
    void checkReduced(const ProblemState &work, const ReductionConstants &constants) const
    {
        Checked(constants.sum);
        CheckCells(work.CostMatrix, m_n);
    }

    std::string pathText(const EdgeTable &tour) const
    {
        SolverState solver;
        solver.TourEdges = tour;
        return ClosedPathText(m_posed, solver, m_labels);
    }

    LogSources sources() const { return {m_work, m_penalties, m_format, m_explain}; }

    const int m_n;
    const CostTable m_task;
    const CityLabels &m_labels;
    LogText *m_log;
    const NumberFormat m_format;
    const int m_maxBranches;
    SearchObserver *const m_observer;
    const bool m_explain;
    const BranchRules m_rules;
    ProblemState m_posed;
    ProblemState m_work;
    CostTable m_penalties{};
    // How the matrix in m_work came about, for the step that branches on it.
    ReducedMatrix m_reached;
    SearchOutcome m_out;
    std::optional<SearchTour> m_record;
    // Ordered by bound, then by id: ids grow in the order branches open.
    std::set<std::pair<double, int>> m_open;
    int m_stepNo = 0;
};

} // namespace

std::string_view StatusName(SearchNodeStatus status)
{
    switch (status) {
    case SearchNodeStatus::Followed:
        return "followed";
    case SearchNodeStatus::Record:
        return "record";
    case SearchNodeStatus::Cut:
        return "cut";
    case SearchNodeStatus::Dead:
        return "dead";
    case SearchNodeStatus::Open:
        break;
    }
    return "open";
}

std::vector<SearchDecision> DecisionsOf(const std::vector<SearchNode> &tree, int id)
{
    std::vector<SearchDecision> decisions;
    for (std::optional<int> at = id; at;) {
        const SearchNode &n = tree[static_cast<std::size_t>(*at)];
        if (n.parent)
            decisions.push_back({n.row, n.col, n.included});
        at = n.parent;
    }
    std::reverse(decisions.begin(), decisions.end());
    return decisions;
}

SearchOutcome FirstDescentTree(const ProblemState &problem, const CityLabels &labels,
                               const BranchRules &rules)
{
    return Engine(problem, labels, nullptr, {}, MaxSearchBranches, nullptr, false, rules).run(false);
}

SearchOutcome SearchTask(const ProblemState &problem, const CityLabels &labels, int maxBranches,
                         const BranchRules &rules)
{
    return Engine(problem, labels, nullptr, {}, maxBranches, nullptr, false, rules).run(true);
}

SearchOutcome ContinueSearch(const ProblemState &problem, LogText &log, const NumberFormat &format,
                             const CityLabels &labels, int maxBranches, SearchObserver *observer,
                             bool explain, const BranchRules &rules)
{
    return Engine(problem, labels, &log, format, maxBranches, observer, explain, rules).run(true);
}

} // namespace vetrama
