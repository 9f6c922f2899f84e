#pragma once

#include "NumberText.h"
#include "Problem.h"
#include "Result.h"

#include <functional>
#include <optional>
#include <string>

namespace vetrama {

// The largest magnitude a cost of a task may have. Forbidden moves are told
// from costs by a tolerance around InfinityCost (about 1.7E22); costs far
// below it keep every reduction and bound exact, while costs near it would
// be taken for forbidden moves halfway through a solve.
inline constexpr double MaxTaskCost = 1e20;
inline constexpr std::string_view MaxTaskCostText = "1E20";

// A forbidden move: InfinityCost within its tolerance, or anything above it.
[[nodiscard]] bool IsForbiddenCost(double x);

// A cost a task may hold: a forbidden move or a number of magnitude at most
// MaxTaskCost.
[[nodiscard]] bool IsAcceptedCost(double x);

// Why a cost was refused, as the user is told it (without the cell): the
// limit, and how a forbidden move is written with the user's separator.
[[nodiscard]] std::string CostLimitMessage(const std::string &text, const NumberFormat &format);

enum class CellErrorKind {
    NotANumber, // the text is not a number
    Overflow,   // beyond the range of a double
    OutOfRange, // a number, but of magnitude above MaxTaskCost
};

// The first cell, in the order the task is read, that was refused.
struct CellError
{
    int row = 0;
    int col = 0;
    std::string text;
    CellErrorKind kind = CellErrorKind::NotANumber;
    // The reason as the user is told it, without the cell.
    std::string message;
};

// The reason as the table of texts words it, for a reader of the language
// the program speaks (message is the core's own wording).
[[nodiscard]] std::string CellErrorText(const CellError &error);

enum class CellOrder {
    ByColumns, // the editor's grid: column 1 top to bottom, then column 2
    ByRows,    // a task written as text, line by line
};

struct CellTextRules
{
    NumberFormat format;
    // Which refused cell is reported first when several are.
    CellOrder order = CellOrder::ByColumns;
    // Whether "..." off the diagonal is a forbidden move, as the log, the
    // task text and the editor's grid write one.
    bool ellipsisForbids = false;
};

// The text of cell (row, col), 1-based.
using CellText = std::function<std::string(int row, int col)>;

// Accepts a task of cityCount (3 to 5) cities from the texts of its cells:
// the diagonal becomes InfinityCost whatever it holds, every other cell must
// be a number of accepted magnitude, and the task block is copied into
// SavedCostMatrix. On error nothing in problem changes.
[[nodiscard]] Result<Done, CellError> AcceptTask(ProblemState &problem, int cityCount, const CellText &cell,
                                                 const CellTextRules &rules);

} // namespace vetrama
