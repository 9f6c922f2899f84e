/*
 * Writes the solution log as text: the task's header, each step's cost matrix with its marked
 * cells, the verdict and the no-tour notice. TextSolveLog forwards the solver's SolveLog calls to
 * these functions. Matrix rows are built slot by slot, so bold runs are recorded as code-point
 * columns while each line is assembled. Tables of large tasks also record their widest row.
 * TextSolveLog keeps references to the problem and the penalty table, so each call reads them as
 * they stand at that moment.
 */
#include "SolutionLog.h"

#include "ArithmeticLog.h"
#include "TaskInput.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>

namespace vetrama {

namespace {

// Each cell is right-aligned in a slot of this many code points, the same 5 as BoldRunLength, so a
// bold run covers one slot.
constexpr int SlotWidth = 5;

std::string cellText(double value, const NumberFormat &format)
{
    return IsInfinite(value) ? std::string(InfinityText) : FormatNumber(value, format);
}

// Only tasks above ClassicMaxCities track a width; for smaller ones tableWidth stays 0.
void noteTableRow(LogText &log, int cities, const std::string &row)
{
    if (cities > ClassicMaxCities)
        log.tableWidth = std::max(log.tableWidth, Utf8Length(row));
}

} // namespace

bool CostsBeyondLogDigits(const ProblemState &problem)
{
    double sum = 0.0;
    // A tour takes one cost per row, so each row contributes its largest off-diagonal magnitude
    // that is not forbidden. A row holding only forbidden moves contributes 0.
    for (int i = 1; i <= problem.CityCount; ++i) {
        double largest = 0.0;
        for (int j = 1; j <= problem.CityCount; ++j) {
            const double cost = problem.SavedCostMatrix(i, j);
            if (i != j && !IsForbiddenCost(cost))
                largest = std::max(largest, std::fabs(cost));
        }
        sum += largest;
    }
    return sum >= ExactTourCostLimit;
}

int Utf8Length(std::string_view text)
{
    int n = 0;
    // Continuation bytes have the form 10xxxxxx, so counting every other byte counts code points.
    // A Cyrillic letter takes two bytes and counts once.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

void LogTaskHeader(LogText &log, const LogSources &src, const std::string &variantText)
{
    // Clearing here is what empties the log for a new solve, bold runs and table width included.
    log.clear();
    log.lines.push_back(Text(TextId::TaskHeading, {variantText}));
    log.lines.push_back(Text(TextId::Condition));
    // Row and column 0 match no cell, and a negative maxPenalty disables the ^ marks, so the
    // condition table is unmarked. Its heading is an empty line.
    LogMatrix(log, src, "", 0, 0, -1.0);
    log.lines.push_back(LogRule);
    log.lines.push_back(Text(TextId::SolutionHeading, {variantText}));
    log.lines.emplace_back();
    LogMatrix(log, src, Text(TextId::StepHeading) + "0", 0, 0, -1.0);
    log.lines.emplace_back();
}

void LogMatrix(LogText &log, const LogSources &src, const std::string &heading, int row, int col,
               double maxPenalty)
{
    log.lines.push_back(heading);
    std::string alternatives;
    const int n = src.problem.CityCount;
    // Numbered, the rows begin with their number and a line of the column
    // numbers comes first, each over its slot.
    // A task of ten cities gives the row numbers a second digit: every row
    // label widens alike, and the column numbers keep to their slots.
    const std::size_t labelDigits = std::to_string(n).size();
    const auto padded = [](std::string text, std::size_t width) {
        if (text.size() < width)
            text.insert(0, width - text.size(), ' ');
        return text;
    };
    if (src.explain) {
        // The column-number line starts with labelDigits + 2 spaces, the width of the row prefix
        // below, so each number stands over its slot.
        std::string numbers(labelDigits + 2, ' ');
        for (int j = 1; j <= n; ++j)
            numbers += padded(std::to_string(j), SlotWidth);
        noteTableRow(log, n, numbers);
        log.lines.push_back(std::move(numbers));
    }
    for (int i = 1; i <= n; ++i) {
        // With explain and 12 cities, row 3 begins with two spaces, the 3 and a space: 4 code
        // points. Its first slot therefore starts at column 4, under the four spaces that open the
        // column-number line.
        std::string text = src.explain ? " " + padded(std::to_string(i), labelDigits) + " " : " ";
        std::vector<int> marked;
        for (int j = 1; j <= n; ++j) {
            std::string cell = cellText(src.problem.CostMatrix(i, j), src.format);
            // slotStart is measured before the cell is appended, so the bold run starts at the
            // slot's first character, padding included.
            const int slotStart = Utf8Length(text);
            if (i == row && j == col) {
                marked.push_back(slotStart);
                cell = "*" + cell;
            } else if (maxPenalty > 0 && src.PenaltyMatrix(i, j) == maxPenalty) {
                marked.push_back(slotStart);
                cell = "^" + cell;
                if (!alternatives.empty())
                    alternatives += ',';
                alternatives += CellName(i, j);
            }
            const int length = Utf8Length(cell);
            // A cell longer than the slot is not cut, so it pushes the later slots of its row to
            // the right.
            if (length < SlotWidth)
                cell.insert(0, static_cast<std::size_t>(SlotWidth - length), ' ');
            text += cell;
        }
        // The index is taken before the push, so it is the index this row receives, and the bold
        // runs point at it.
        const int line = static_cast<int>(log.lines.size());
        noteTableRow(log, n, text);
        log.lines.push_back(std::move(text));
        for (int column : marked)
            log.bold.push_back({line, column});
    }
    // The alternatives follow the table only when some other cell tied the top penalty.
    if (!alternatives.empty()) {
        log.lines.push_back(Text(TextId::Alternatives));
        log.lines.push_back(std::move(alternatives));
    }
}

void LogStep(LogText &log, const LogSources &src, int stepNo, int row, int col, double maxPenalty)
{
    LogMatrix(log, src, Text(TextId::StepHeading) + std::to_string(stepNo), row, col, maxPenalty);
    log.lines.emplace_back();
}

void LogVerdict(LogText &log, const LogSources &src, const std::string &pathText, double cost, bool optimal,
                const std::optional<ClosedOutsideBranch> &outside)
{
    log.lines.push_back(Text(optimal ? TextId::OptimalPath : TextId::FoundPath));
    log.lines.push_back("     " + pathText);
    log.lines.push_back(Text(TextId::CostLine, {FormatNumber(cost, src.format)}));
    if (outside) {
        log.lines.push_back(Text(TextId::ClosedOutsideBranch, {FormatNumber(outside->bound, src.format),
                                                               CellName(outside->row, outside->col)}));
    }
    // The warning depends only on the task's saved costs, not on the tour being reported.
    if (CostsBeyondLogDigits(src.problem))
        log.lines.push_back(Text(TextId::LogDigits));
    // A verdict not proved optimal closes with a notice, after a blank line, that the record is
    // unproved and the iterations should continue.
    if (!optimal) {
        log.lines.emplace_back();
        log.lines.push_back(Text(TextId::Attention));
        log.lines.push_back(Text(TextId::RecordNotProved));
        log.lines.push_back(Text(TextId::ContinueToProve));
    }
}

void LogNoTour(LogText &log, const NoTour &noTour)
{
    log.lines.push_back(Text(TextId::NoTourFound));
    // NoZeroCell means no move was left. Any other reason names the path built so far and the
    // forbidden cell it would close through.
    if (noTour.reason == NoTourReason::NoZeroCell) {
        log.lines.push_back(Text(TextId::NoMovesLeft));
    } else {
        log.lines.push_back(
            Text(TextId::PathThroughForbidden, {noTour.PathText, CellName(noTour.row, noTour.col)}));
    }
    // Not finding a tour on the way down is not "no solution": the branches
    // the descent left may hold one, and the continued iterations find the
    // best of them or prove there is none.
    log.lines.emplace_back();
    log.lines.push_back(Text(TextId::Attention));
    log.lines.push_back(Text(TextId::TourMayBeInBranches));
    log.lines.push_back(Text(TextId::ContinueToFindTour));
}

void TextSolveLog::LogTaskHeader(const std::string &variantText)
{
    vetrama::LogTaskHeader(m_log, m_sources, variantText);
}

void TextSolveLog::LogStep(int stepNo, int row, int col, double maxPenalty)
{
    vetrama::LogStep(m_log, m_sources, stepNo, row, col, maxPenalty);
}

void TextSolveLog::LogBranchStep(const BranchStep &step)
{
    // The arithmetic block is written only in the detailed log; otherwise a branch step adds
    // nothing beyond its table.
    if (m_sources.explain)
        LogArithmetic(m_log, m_sources.format, step);
}

void TextSolveLog::LogVerdict(const std::string &pathText, double cost, bool optimal,
                              const std::optional<ClosedOutsideBranch> &outside)
{
    vetrama::LogVerdict(m_log, m_sources, pathText, cost, optimal, outside);
}

void TextSolveLog::LogNoTour(const NoTour &noTour)
{
    vetrama::LogNoTour(m_log, noTour);
}

} // namespace vetrama
