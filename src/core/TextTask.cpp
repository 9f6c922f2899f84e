/*
 * Parses a task typed as text into a ProblemState. The text is split at '\n', and each line that
 * is neither blank nor a comment becomes a row of blank-separated tokens that remembers its
 * 1-based line. The counts are checked next: 3 to MaxCities rows, each with exactly as many tokens
 * as there are rows. The tokens then go to AcceptTask by rows, with "." as the separator and "..."
 * as a forbidden move. Every error names the text line it comes from, so the user can find it.
 */
#include "TextTask.h"

#include "Texts.h"

#include "NumberText.h"
#include "TaskInput.h"

#include <vector>

namespace vetrama {

namespace {

// line is the 1-based line of the text, kept so that errors found later can point back to it.
struct Row
{
    int line;
    std::vector<std::string> tokens;
};

bool isBlank(char c)
{
    // '\n' is not a blank here because lines are already split at it.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Splits on runs of blanks, so leading, trailing and repeated blanks give no empty tokens: " 1  2
// " yields {"1", "2"}.
std::vector<std::string> splitBlanks(std::string_view s)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i]))
            ++i;
        if (i > start)
            tokens.emplace_back(s.substr(start, i - start));
    }
    return tokens;
}

} // namespace

Result<ProblemState, TextTaskError> ParseTextTask(std::string_view text)
{
    std::vector<Row> rows;
    int lineNo = 0;
    std::size_t pos = 0;
    // The loop runs with pos == size so that the text after the last '\n' is still read; empty
    // text is read as one empty line.
    while (pos <= text.size()) {
        // When no '\n' is left, find returns npos and the line ends at the end of the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        ++lineNo;
        const std::string_view line = text.substr(pos, end - pos);
        auto tokens = splitBlanks(line);
        // A '#' marks a comment only when it starts the line's first token; a '#' later in a line
        // is read as a token.
        if (!tokens.empty() && tokens.front().front() != '#') {
            // Refused at the row past MaxCities, without reading the rest.
            if (rows.size() == MaxCities)
                return TextTaskError{lineNo, {}, Text(TextId::TooManyRows, {std::to_string(MaxCities)})};
            rows.push_back({lineNo, std::move(tokens)});
        }
        if (end == text.size())
            break;
        pos = end + 1;
    }

    const int n = static_cast<int>(rows.size());
    // The empty-text case and blank-only text both end here with n = 0.
    if (n < 3 || n > MaxCities) {
        return TextTaskError{
            0, {}, Text(TextId::WrongRowCount, {std::to_string(n), std::to_string(MaxCities)})};
    }

    for (int r = 1; r <= n; ++r) {
        const Row &row = rows[static_cast<std::size_t>(r - 1)];
        if (static_cast<int>(row.tokens.size()) != n) {
            return TextTaskError{
                row.line,
                {},
                Text(TextId::WrongTokenCount,
                     {std::to_string(r), std::to_string(row.tokens.size()), std::to_string(n)})};
        }
    }
    ProblemState problem;
    // r and c are 1-based, as AcceptTask passes them; the token counts checked above keep every
    // index in range.
    const auto token = [&rows](int r, int c) {
        return rows[static_cast<std::size_t>(r - 1)].tokens[static_cast<std::size_t>(c - 1)];
    };
    if (const auto accepted
        = AcceptTask(problem, n, token, CellTextRules{NumberFormat{"."}, CellOrder::ByRows, true});
        const auto *error = accepted.failure()) {
        // error->row numbers the kept rows, not the text lines, so it is mapped back through rows
        // to get the line to report.
        const Row &row = rows[static_cast<std::size_t>(error->row - 1)];
        return TextTaskError{row.line, error->text, CellErrorText(*error)};
    }
    return problem;
}

} // namespace vetrama
