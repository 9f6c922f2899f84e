#pragma once

#include "Result.h"

#include "Problem.h"

#include <string>
#include <string_view>
#include <variant>

namespace vetrama {

// A task written as text: one line per matrix row, tokens separated by
// blanks; the number of rows (3 to 5) is the number of cities. Diagonal
// tokens are ignored, "..." off the diagonal is a forbidden move, numbers use
// "." and may carry an exponent; blank lines and lines starting with # are
// skipped.
struct TextTaskError
{
    int line = 0;      // 1-based line of the text, 0 when the error is about the whole text
    std::string token; // the offending token, empty when none
    std::string message;
};

// The task as the editor accepts it: diagonal InfinityCost, the task block
// copied into SavedCostMatrix.
[[nodiscard]] Result<ProblemState, TextTaskError> ParseTextTask(std::string_view text);

} // namespace vetrama
