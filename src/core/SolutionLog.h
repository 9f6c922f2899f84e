#pragma once

#include "NumberText.h"
#include "Problem.h"
#include "Solver.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vetrama {

// Five characters of one line set in bold: one cell slot of a matrix row.
// The column counts characters (code points), not bytes, so a run lands on
// the same slot whatever the encoding of the lines.
struct BoldRun
{
    int line = 0;
    int column = 0;

    friend bool operator==(const BoldRun &, const BoldRun &) = default;
};

inline constexpr int BoldRunLength = 5;

// The solution log: ordered UTF-8 lines plus the bold runs. Lines are only
// ever appended; a new solve empties it.
struct LogText
{
    std::vector<std::string> lines;
    std::vector<BoldRun> bold;
    // For a task of more than ClassicMaxCities cities, the characters of
    // the widest row its tables have had (their lines of column numbers
    // too): the pane and the pages keep every such row whole, wider than
    // the pane if need be. 0 for a task of up to ClassicMaxCities cities,
    // whose log the pane always breaks at its own width.
    int tableWidth = 0;

    void clear()
    {
        lines.clear();
        bold.clear();
        tableWidth = 0;
    }
};

// The line that closes the task's condition in the log's header, and opens
// the continuation of the iterations.
inline const std::string LogRule(29, '-');
// How the heading of every table of steps begins: " Шаг № k".
inline constexpr std::string_view StepHeadingPrefix = " Шаг № ";

// Number of characters (code points) in a UTF-8 text.
[[nodiscard]] int Utf8Length(std::string_view text);

// What the log reads at the moment of each call.
struct LogSources
{
    const ProblemState &problem;
    const CostTable &PenaltyMatrix;
    NumberFormat format;
    // The detailed log: tables numbered by row and column, and each step's
    // arithmetic after its table (ArithmeticLog).
    bool explain = false;
};

// Where whole-number costs stop being told apart. Below it, with costs
// that are whole numbers, a tour's cost (one cost per row, so at most the
// sum of the rows' largest cost magnitudes) is a whole number the log's 15
// significant digits write to the last digit, and the reductions and bounds
// it is compared with are whole numbers computed exactly while they stay
// under 2^53 (about 9E15, where doubles stop holding every whole number);
// one that passes 2^53 stays above every tour cost. From the limit on, the
// log can show two tours a unit apart as equal, and past 2^53 the solver
// can take them for equal too.
inline constexpr double ExactTourCostLimit = 1e15;

// Whether some tour of the task (problem.SavedCostMatrix over CityCount
// cities) may cost ExactTourCostLimit or more in magnitude: the sum over
// the rows of each row's largest magnitude of a cost that is not a
// forbidden move reaches the limit.
[[nodiscard]] bool CostsBeyondLogDigits(const ProblemState &problem);

// The verdict's line for such a task, after the cost.
inline constexpr std::string_view LogDigitsLine
    = " Стоимости задания так велики, что сравнение маршрутов верно лишь с точностью до 15 значащих цифр.";

void LogTaskHeader(LogText &log, const LogSources &src, const std::string &variantText);
void LogMatrix(LogText &log, const LogSources &src, const std::string &heading, int row, int col,
               double maxPenalty);
void LogStep(LogText &log, const LogSources &src, int stepNo, int row, int col, double maxPenalty);
// The verdict; with outside, a line after the cost says why the cost is
// below the bound of the branch followed. When CostsBeyondLogDigits holds
// for src.problem (the verdict reads its SavedCostMatrix, the task as
// solved), LogDigitsLine follows.
void LogVerdict(LogText &log, const LogSources &src, const std::string &pathText, double cost, bool optimal,
                const std::optional<ClosedOutsideBranch> &outside);
void LogNoTour(LogText &log, const NoTour &noTour);

// The solve's log written into a LogText.
class TextSolveLog final : public SolveLog
{
public:
    TextSolveLog(LogText &log, const ProblemState &problem, const SolverState &solver, NumberFormat format,
                 bool explain = false)
        : m_log(log)
        , m_sources{problem, solver.PenaltyMatrix, std::move(format), explain}
    {
    }

    void LogTaskHeader(const std::string &variantText) override;
    void LogStep(int stepNo, int row, int col, double maxPenalty) override;
    void LogBranchStep(const BranchStep &step) override;
    void LogVerdict(const std::string &pathText, double cost, bool optimal,
                    const std::optional<ClosedOutsideBranch> &outside) override;
    void LogNoTour(const NoTour &noTour) override;

private:
    LogText &m_log;
    LogSources m_sources;
};

} // namespace vetrama
