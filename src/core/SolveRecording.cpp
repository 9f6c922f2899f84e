#include "SolveRecording.h"

#include "Reduction.h"

#include <algorithm>

namespace vetrama {

namespace {

// The matrix that a decision and then a reduction turned into after:
// before with the cells the decision forbade or struck made infinite. A
// reduction leaves every admissible cell finite and every forbidden one
// infinite, so after's infinite cells are exactly those the decision took
// away (and, for a branch rebuilt from the task, the cells the branch
// takes away), and reducing the result repeats the search's own
// subtractions in its own order.
CostTable posedMatrix(const CostTable &before, const CostTable &after, int n)
{
    CostTable posed = before;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (IsInfinite(after(i, j)))
                posed(i, j) = InfinityCost;
    return posed;
}

// The answer of a table, by the rule the log marks its cells with.
StepAnswer answerOf(const CostTable &posed, const CostTable &penalties, int n, int row, int col,
                    double maxPenalty)
{
    StepAnswer answer;
    ProblemState reduced;
    reduced.CityCount = static_cast<std::uint8_t>(n);
    reduced.CostMatrix = posed;
    answer.reduction = ReduceMatrix(reduced);
    answer.row = row;
    answer.col = col;
    answer.penalty = maxPenalty;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!(i == row && j == col) && maxPenalty > 0 && penalties(i, j) == maxPenalty)
                answer.alternatives.emplace_back(i, j);
    return answer;
}

// The first descent's tree as it stood when `drawn` of its nodes were drawn:
// the nodes come in drawing order, and until the descent ends every node it
// went through is followed and every other one open (a branch is cut only
// once the descent's tour has proved it useless).
std::vector<SearchNode> treeSoFar(const std::vector<SearchNode> &whole, std::size_t drawn)
{
    std::vector<SearchNode> tree(whole.begin(),
                                 whole.begin() + std::ptrdiff_t(std::min(drawn, whole.size())));
    for (SearchNode &node : tree)
        node.status = node.status == SearchNodeStatus::Open || node.status == SearchNodeStatus::Cut
                          ? SearchNodeStatus::Open
                          : SearchNodeStatus::Followed;
    return tree;
}

} // namespace

LogText SolveRecording::logAt(int k) const
{
    const RecordedStep &s = step(k);
    LogText log;
    log.lines.assign(m_log.lines.begin(), m_log.lines.begin() + std::ptrdiff_t(s.lines));
    log.bold.assign(m_log.bold.begin(), m_log.bold.begin() + std::ptrdiff_t(s.bold));
    // The whole log's: a replay keeps the pane as wide at every step.
    log.tableWidth = m_log.tableWidth;
    return log;
}

std::span<const TreeDrawOp> SolveRecording::opsAt(int k) const
{
    return std::span(m_ops).first(step(k).ops);
}

std::span<const TTreeNodeRec> SolveRecording::drawnAt(int k) const
{
    return std::span(m_drawn).first(step(k).drawn);
}

std::span<const TTreeNodeRec> SolveRecording::recordsAt(int k) const
{
    const RecordedStep &s = step(k);
    return std::span(s.records).first(static_cast<std::size_t>(s.recordCount));
}

SolveRecorder::SolveRecorder(const ProblemState &problem, const SolverState &solver,
                             const NumberFormat &format, const SolveReporters &inner, bool explain,
                             const BranchRules &rules)
    : m_problem(problem)
    , m_solver(solver)
    , m_inner(inner)
    , m_text(m_recording.m_log, problem, solver, format, explain)
{
    m_recording.m_format = format;
    m_recording.m_explain = explain;
    m_recording.m_rules = rules;
}

void SolveRecorder::LogTaskHeader(const std::string &variantText)
{
    m_inner.log.LogTaskHeader(variantText);
    m_text.LogTaskHeader(variantText);

    // The header is written before the solve touches the matrix: the step-0
    // table is the task, and the picture is blanked before the root.
    m_recording.m_cityCount = m_problem.CityCount;
    m_recording.m_task = m_problem.SavedCostMatrix;
    RecordedStep header;
    header.matrix = m_problem.CostMatrix;
    header.posed = header.matrix;
    header.penalties.fill(-1.0);
    m_recording.m_steps.assign(1, header);
    ClearTreePicture(m_surface, TreePictureWidth, TreePictureHeightFor(m_problem.CityCount));
}

void SolveRecorder::LogStep(int stepNo, int row, int col, double maxPenalty)
{
    closeStep();
    RecordedStep s;
    s.number = stepNo;
    s.matrix = m_problem.CostMatrix;
    s.penalties = m_solver.PenaltyMatrix;
    s.posed = posedMatrix(m_recording.m_steps.back().matrix, s.matrix, m_problem.CityCount);
    s.answer = answerOf(s.posed, s.penalties, m_problem.CityCount, row, col, maxPenalty);
    m_recording.m_steps.push_back(std::move(s));

    m_inner.log.LogStep(stepNo, row, col, maxPenalty);
    m_text.LogStep(stepNo, row, col, maxPenalty);
}

void SolveRecorder::LogBranchStep(const BranchStep &step)
{
    m_recording.m_steps.back().arithmetic = step;
    m_inner.log.LogBranchStep(step);
    m_text.LogBranchStep(step);
}

void SolveRecorder::LogVerdict(const std::string &pathText, double cost, bool optimal,
                               const std::optional<ClosedOutsideBranch> &outside)
{
    m_inner.log.LogVerdict(pathText, cost, optimal, outside);
    m_text.LogVerdict(pathText, cost, optimal, outside);
}

void SolveRecorder::LogNoTour(const NoTour &noTour)
{
    m_inner.log.LogNoTour(noTour);
    m_text.LogNoTour(noTour);
}

void SolveRecorder::DrawNode(const TTreeNodeRec &node)
{
    m_inner.tree.DrawNode(node);
    vetrama::DrawNode(m_surface, node, m_recording.m_format);
    m_recording.m_drawn.push_back(node);
    m_deepestLevel = std::max(m_deepestLevel, int(node.Level));
}

// Ends the step being written with everything as it stands now. The solver
// writes a level's records right after drawing its pair, so at the next
// report they are up to date.
void SolveRecorder::closeStep()
{
    RecordedStep &s = m_recording.m_steps.back();
    s.lines = m_recording.m_log.lines.size();
    s.bold = m_recording.m_log.bold.size();
    s.ops = m_surface.ops().size();
    s.drawn = m_recording.m_drawn.size();
    s.records = m_solver.TreeNodes;
    s.recordCount = m_deepestLevel < 0 ? 0 : 1 + 2 * m_deepestLevel;
}

SolveRecording SolveRecorder::finish(const SolveOutcome &outcome)
{
    if (m_recording.m_steps.empty())
        return std::move(m_recording);
    closeStep();
    m_recording.m_ops = m_surface.ops();
    m_recording.m_firstDescentSteps = m_recording.lastStep();

    ProblemState task;
    task.CityCount = static_cast<std::uint8_t>(m_recording.m_cityCount);
    task.CostMatrix = m_recording.m_task;
    task.SavedCostMatrix = m_recording.m_task;
    if (!outcome.error) {
        const SearchOutcome whole = FirstDescentTree(task, m_inner.labels, m_recording.m_rules);
        for (RecordedStep &s : m_recording.m_steps)
            s.tree = treeSoFar(whole.tree, s.drawn);
        m_recording.m_steps.back().tree = whole.tree;
    }
    return std::move(m_recording);
}

RecordedSolve RecordSolve(ProblemState &problem, SolverState &solver, const std::string &variantText,
                          const NumberFormat &format, const SolveReporters &reporters, bool explain,
                          const BranchRules &rules)
{
    SolveRecorder recorder(problem, solver, format, reporters, explain, rules);
    RecordedSolve solved;
    solved.outcome = SolveTask(problem, solver, variantText, recorder.reporters(), rules);
    solved.recording = recorder.finish(solved.outcome);
    return solved;
}

// Cuts the continuation into steps as its log is written (see
// SolveRecording). The picture and the records do not change during it.
class ContinuationRecorder final : public SearchObserver
{
public:
    explicit ContinuationRecorder(SolveRecording &recording)
        : m_recording(recording)
        , m_last(recording.m_steps.back())
    {
    }

    void searchStarted(const std::vector<SearchNode> &tree) override
    {
        settled(tree);
        m_started = true;
    }

    void branchTakenUp(int, const std::vector<SearchNode> &tree) override
    {
        settled(tree);
        m_firstOfDescent = true;
    }

    void stepTable(int stepNo, const ProblemState &matrix, const CostTable &penalties,
                   const BranchCell &branch, const std::vector<SearchNode> &tree) override
    {
        settled(tree);
        if (m_writing)
            end(m_recording.m_steps.back(), *m_settled);
        m_settled.reset();

        RecordedStep s = m_last;
        s.number = stepNo;
        s.continuation = true;
        s.matrix = matrix.CostMatrix;
        s.penalties = penalties;
        // A branch taken up is rebuilt from the task: its first table
        // reduces the task as its decisions leave it.
        const CostTable &before = m_firstOfDescent ? m_recording.m_task : m_recording.m_steps.back().matrix;
        s.posed = posedMatrix(before, s.matrix, matrix.CityCount);
        s.opensBranch = m_firstOfDescent;
        s.answer
            = answerOf(s.posed, s.penalties, matrix.CityCount, branch.Row, branch.Col, branch.MaxPenalty);
        s.arithmetic.reset();
        m_recording.m_steps.push_back(std::move(s));
        m_writing = true;
        m_firstOfDescent = false;
    }

    void stepArithmetic(const BranchStep &step) override { m_recording.m_steps.back().arithmetic = step; }

    static SearchOutcome run(SolveRecording &recording, const CityLabels &labels, int maxBranches)
    {
        if (recording.m_steps.empty())
            return {};
        ProblemState task;
        task.CityCount = static_cast<std::uint8_t>(recording.m_cityCount);
        task.CostMatrix = recording.m_task;
        task.SavedCostMatrix = recording.m_task;
        ContinuationRecorder observer(recording);
        SearchOutcome outcome = ContinueSearch(task, recording.m_log, recording.m_format, labels, maxBranches,
                                               &observer, recording.m_explain, recording.m_rules);
        observer.finish(outcome);
        return outcome;
    }

private:
    // After the search: the lines past the last table end the last step.
    void finish(const SearchOutcome &outcome)
    {
        const State now{m_recording.m_log.lines.size(), m_recording.m_log.bold.size(), outcome.tree};
        // After a first descent that proved its tour, the only lines are
        // the other optimal tours: they belong to its verdict's step.
        if (!m_started) {
            end(m_recording.m_steps.back(), now);
            return;
        }
        if (!m_writing && now.lines > m_last.lines) {
            RecordedStep s = m_last;
            s.number = m_last.number + 1;
            s.continuation = true;
            s.answer.reset();
            s.arithmetic.reset();
            m_recording.m_steps.push_back(std::move(s));
            m_writing = true;
        }
        if (m_writing)
            end(m_recording.m_steps.back(), now);
        else
            m_recording.m_steps.back().tree = outcome.tree;
    }

    struct State
    {
        std::size_t lines = 0;
        std::size_t bold = 0;
        std::vector<SearchNode> tree;
    };

    // The branch before has been settled: the step being written ends here,
    // unless it already ended at an earlier branch settled without a table.
    void settled(const std::vector<SearchNode> &tree)
    {
        if (!m_settled)
            m_settled = State{m_recording.m_log.lines.size(), m_recording.m_log.bold.size(), tree};
    }

    static void end(RecordedStep &s, const State &state)
    {
        s.lines = state.lines;
        s.bold = state.bold;
        s.tree = state.tree;
    }

    SolveRecording &m_recording;
    const RecordedStep m_last; // the first descent's last step
    std::optional<State> m_settled;
    bool m_writing = false; // a continuation step has begun and not ended
    bool m_firstOfDescent = false;
    bool m_started = false; // the search went on past the first descent
};

SearchOutcome ContinueRecording(SolveRecording &recording, const CityLabels &labels, int maxBranches)
{
    return ContinuationRecorder::run(recording, labels, maxBranches);
}

} // namespace vetrama
