#pragma once

#include "Branching.h"
#include "NumberText.h"
#include "SolutionLog.h"

#include <string>

namespace vetrama {

// The detailed log: after each step table, the numbers a student computes
// by hand for it. The lines are short (the log pane holds about
// PaneLineWidth characters; longer lines wrap there and on the page).

inline constexpr int PaneLineWidth = 34;

// What reduced the table (the constants by row and column, their sum and
// the bound H), every zero's penalty as row minimum + column minimum, the
// cell chosen, both children's bounds and which child is followed and why,
// then a blank line.
void LogArithmetic(LogText &log, const NumberFormat &format, const BranchStep &step);

// "∞" for a forbidden or infinite value, otherwise the number: penalties
// and bounds that the forced-zero convention makes infinite, wherever they
// are written (the log, the tree picture, the search tree).
[[nodiscard]] std::string ArithmeticNumber(double value, const NumberFormat &format);

} // namespace vetrama
