#pragma once

#include "Branching.h"
#include "NumberText.h"
#include "Problem.h"
#include "Search.h"
#include "SolutionLog.h"
#include "Solver.h"
#include "TreeRecording.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vetrama {

// A solve kept step by step, so that any step can be shown again exactly as
// it stood: the log, the tree picture and its records, the search tree, and
// the matrix of the step's table with the answers the table gives.
//
// Steps follow the log's tables. Step 0 is the header with the step-0 table
// and the root of the picture. Step k of the first descent is its table
// " Шаг № k" and what the descent did after it: the pair of nodes it drew
// (over an earlier pair at the same level after an exclusion) and, for the
// last step, the verdict. The continuation of the iterations numbers its
// tables on, and each of them is a step too: it begins with the first line
// written after the previous step's branch was settled (the opening block,
// or the line of the next branch taken up; a branch settled without a table
// of its own leads into the next table), and the last step ends with the
// closing block and the verdict. A continuation that writes no table at all
// is one step of its own, without a table. So the first descent's steps are
// the same whether or not the iterations are continued, and step k ends
// with the table " Шаг № k" for every k but 0 and such a step without a table.

// What a step's table asks of a student working it out from the table
// before it.
struct StepAnswer
{
    // The sum of the minima subtracted to reduce the matrix the table
    // shows: the previous table's matrix after the previous step's decision,
    // or the task as posed for the first table of a descent.
    double reduction = 0.0;
    int row = 0; // the chosen cell, marked "*"; 0 when no zero cell is left
    int col = 0;
    double penalty = -1.0; // the chosen cell's penalty
    // The cells marked "^": zero cells of that penalty (when above 0) other
    // than the chosen one, row by row.
    std::vector<std::pair<int, int>> alternatives;

    friend bool operator==(const StepAnswer &, const StepAnswer &) = default;
};

struct RecordedStep
{
    int number = 0;            // 0 for the header; otherwise its table's number
    bool continuation = false; // written by the continuation of the iterations

    // How much of the whole recording had been written when the step ended.
    std::size_t lines = 0; // log lines
    std::size_t bold = 0;  // bold runs
    std::size_t ops = 0;   // calls on the tree picture
    std::size_t drawn = 0; // nodes drawn
    // The tree records as they stood (TreeNodes[0] up, recordCount of them).
    std::array<TTreeNodeRec, TreeNodeCount> records{};
    int recordCount = 0;
    // The search tree as it stood: the first descent's branches so far, then
    // the continuation's; the last step holds the whole search's tree.
    std::vector<SearchNode> tree;

    // The matrix of the step's table (at step 0 the task) over cityCount
    // cities, and the penalties of its zero cells (-1 elsewhere).
    CostTable matrix{};
    CostTable penalties{};
    // The matrix the table reduces: the previous table with the cells the
    // previous decision struck or forbade made infinite or, for the first
    // table of a descent, the task with the cells its branch takes away
    // infinite. At step 0 the task.
    CostTable posed{};
    // The first table of a branch the continuation took up.
    bool opensBranch = false;
    // None at step 0 and for a continuation step without a table.
    std::optional<StepAnswer> answer;
    // Everything the step computed on its table, as the detailed log
    // writes it; none where answer is none.
    std::optional<BranchStep> arithmetic;
};

class SolveRecording
{
public:
    [[nodiscard]] int cityCount() const { return m_cityCount; }
    // Steps run from 0 to lastStep(); the last one is the whole solve.
    [[nodiscard]] int lastStep() const { return static_cast<int>(m_steps.size()) - 1; }
    // The last step of the first descent.
    [[nodiscard]] int firstDescentSteps() const { return m_firstDescentSteps; }
    [[nodiscard]] const std::vector<RecordedStep> &steps() const { return m_steps; }
    [[nodiscard]] const RecordedStep &step(int k) const { return m_steps.at(static_cast<std::size_t>(k)); }

    // The whole log, and the log as it stood after step k.
    [[nodiscard]] const LogText &log() const { return m_log; }
    [[nodiscard]] LogText logAt(int k) const;
    // The calls that drew the picture as it stood after step k, from the
    // blanking of a freshly sized picture on.
    [[nodiscard]] std::span<const TreeDrawOp> opsAt(int k) const;
    // The nodes drawn up to step k, in drawing order.
    [[nodiscard]] std::span<const TTreeNodeRec> drawnAt(int k) const;
    // The tree records as they stood after step k, root first.
    [[nodiscard]] std::span<const TTreeNodeRec> recordsAt(int k) const;
    // The number format the log and the picture were written in.
    [[nodiscard]] const NumberFormat &format() const { return m_format; }
    // Whether the log is the detailed one (numbered tables, arithmetic).
    [[nodiscard]] bool explained() const { return m_explain; }
    // The conventions the solve branched by; its continuation follows them.
    [[nodiscard]] const BranchRules &rules() const { return m_rules; }

private:
    friend class SolveRecorder;
    friend class ContinuationRecorder;

    int m_cityCount = 0;
    CostTable m_task{};
    NumberFormat m_format;
    bool m_explain = false;
    BranchRules m_rules;
    LogText m_log;
    std::vector<TreeDrawOp> m_ops;
    std::vector<TTreeNodeRec> m_drawn;
    std::vector<RecordedStep> m_steps;
    int m_firstDescentSteps = 0;
};

// Wraps the reporters of a solve: every report is passed on unchanged, and
// the log, the picture's calls and the records are kept step by step. One
// recorder serves one solve; it reads problem and solver at each report,
// as the log does.
class SolveRecorder final : public SolveLog, public TreeView
{
public:
    SolveRecorder(const ProblemState &problem, const SolverState &solver, const NumberFormat &format,
                  const SolveReporters &inner, bool explain = false, const BranchRules &rules = {});

    // The reporters to give SolveTask: this recorder for the log and the
    // tree, the wrapped ones for the rest.
    [[nodiscard]] SolveReporters reporters() { return {*this, *this, m_inner.labels, m_inner.observer}; }

    void LogTaskHeader(const std::string &variantText) override;
    void LogStep(int stepNo, int row, int col, double maxPenalty) override;
    void LogBranchStep(const BranchStep &step) override;
    void LogVerdict(const std::string &pathText, double cost, bool optimal,
                    const std::optional<ClosedOutsideBranch> &outside) override;
    void LogNoTour(const NoTour &noTour) override;
    void DrawNode(const TTreeNodeRec &node) override;

    // The recording, once SolveTask has returned outcome.
    [[nodiscard]] SolveRecording finish(const SolveOutcome &outcome);

private:
    void closeStep();

    const ProblemState &m_problem;
    const SolverState &m_solver;
    SolveReporters m_inner;
    SolveRecording m_recording;
    TextSolveLog m_text;
    RecordingSurface m_surface;
    int m_deepestLevel = -1;
};

struct RecordedSolve
{
    SolveOutcome outcome;
    SolveRecording recording;
};

// SolveTask with its log and tree reports recorded on the way to reporters.
// explain makes the recording's log the detailed one, and its continuation
// too; reporters.log decides for itself. rules are the conventions the solve
// and its continuation branch by.
[[nodiscard]] RecordedSolve RecordSolve(ProblemState &problem, SolverState &solver,
                                        const std::string &variantText, const NumberFormat &format,
                                        const SolveReporters &reporters, bool explain = false,
                                        const BranchRules &rules = {});

// Continues the iterations of a recorded solve as ContinueSearch does,
// appending the continuation to the recording's log and its tables to the
// recording's steps. The task is the one recorded; labels should be the
// solve's. Call it once per recording.
[[nodiscard]] SearchOutcome ContinueRecording(SolveRecording &recording, const CityLabels &labels,
                                              int maxBranches = MaxSearchBranches);

} // namespace vetrama
