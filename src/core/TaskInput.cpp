/*
 * Decides which cost values a task may hold, and turns the texts of a task's cells into the
 * problem's cost matrix while reporting the first refused cell. AcceptTask reads each cell through
 * the caller's function, in the order the rules choose, and parses it with the rules' number
 * format. It writes into a copy of the matrix, so problem changes only after every cell has been
 * accepted.
 */
#include "TaskInput.h"

#include "Texts.h"

#include <cmath>

namespace vetrama {

bool IsForbiddenCost(double x)
{
    // Anything above InfinityCost counts as forbidden as well, so a cell of 1E30 is a forbidden
    // move rather than an out-of-range cost.
    return IsInfinite(x) || x > InfinityCost;
}

bool IsAcceptedCost(double x)
{
    // Negative costs are allowed too: -1E20 and 1E20 both pass, because only the magnitude is
    // checked.
    return IsForbiddenCost(x) || std::fabs(x) <= MaxTaskCost;
}

std::string CostLimitMessage(const std::string &text, const NumberFormat &format)
{
    return Text(TextId::CostLimit, {text, MaxTaskCostText, format.decimalSeparator});
}

std::string CellErrorText(const CellError &error)
{
    switch (error.kind) {
    case CellErrorKind::NotANumber:
        return Text(TextId::NotAFloat, {error.text});
    case CellErrorKind::Overflow:
        return Text(TextId::Overflow);
    case CellErrorKind::OutOfRange:
        break;
    }
    // OutOfRange keeps the core's own message, which CostLimitMessage already built from the limit
    // and the separator.
    return error.message;
}

Result<Done, CellError> AcceptTask(ProblemState &problem, int cityCount, const CellText &cell,
                                   const CellTextRules &rules)
{
    // This is a working copy, so a refusal halfway through leaves problem.CostMatrix untouched.
    CostTable accepted = problem.CostMatrix;
    for (int outer = 1; outer <= cityCount; ++outer) {
        for (int inner = 1; inner <= cityCount; ++inner) {
            // The order only decides which refused cell is met and reported first, since each cell
            // lands at the same (r, c) either way.
            const bool byRows = rules.order == CellOrder::ByRows;
            const int r = byRows ? outer : inner;
            const int c = byRows ? inner : outer;
            if (r == c) {
                accepted(r, c) = InfinityCost;
                continue;
            }
            const std::string text = cell(r, c);
            if (rules.ellipsisForbids && text == InfinityText) {
                accepted(r, c) = InfinityCost;
                continue;
            }
            const Parsed<double> value = ParseNumber(text, rules.format);
            if (const auto *error = std::get_if<ConversionError>(&value)) {
                // Overflow is told apart from other parse failures only by comparing the message
                // with OverflowMessage.
                const auto kind
                    = error->message == OverflowMessage ? CellErrorKind::Overflow : CellErrorKind::NotANumber;
                return CellError{r, c, text, kind, error->message};
            }
            const double cost = std::get<double>(value);
            if (!IsAcceptedCost(cost))
                return CellError{r, c, text, CellErrorKind::OutOfRange, CostLimitMessage(text, rules.format)};
            accepted(r, c) = cost;
        }
    }
    problem.CityCount = static_cast<std::uint8_t>(cityCount);
    problem.CostMatrix = accepted;
    // Only the cityCount block is copied; cells of SavedCostMatrix outside it keep what they held.
    for (int r = 1; r <= cityCount; ++r)
        for (int c = 1; c <= cityCount; ++c)
            problem.SavedCostMatrix(r, c) = problem.CostMatrix(r, c);
    return Done{};
}

} // namespace vetrama
