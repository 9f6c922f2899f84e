#include "ArithmeticLog.h"

#include "Texts.h"

#include <cmath>
#include <vector>

namespace vetrama {

namespace {

// Pieces of text into lines of at most PaneLineWidth characters, a blank
// between two pieces: the first line begins with first, the others with
// two blanks. A piece is never split; one longer than a line stands alone.
void wrap(LogText &log, const std::string &first, const std::vector<std::string> &words)
{
    const std::string indent = "  ";
    std::string line = first;
    bool empty = true;
    for (const std::string &word : words) {
        if (!empty && Utf8Length(line) + 1 + Utf8Length(word) > PaneLineWidth) {
            log.lines.push_back(std::move(line));
            line = indent;
            empty = true;
        }
        if (!empty)
            line += ' ';
        line += word;
        empty = false;
    }
    log.lines.push_back(std::move(line));
}

std::vector<std::string> words(const std::string &text)
{
    std::vector<std::string> result;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            if (!word.empty())
                result.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        result.push_back(std::move(word));
    return result;
}

// The words of the text's pattern, each marker replaced by its argument
// whole: an argument with blanks in it stays one piece.
std::vector<std::string> pieces(TextId id, std::initializer_list<std::string_view> arguments)
{
    std::vector<std::string> result;
    for (const std::string &word : words(Text(id)))
        result.push_back(FillText(word, arguments));
    return result;
}

void sentence(LogText &log, const std::string &text)
{
    wrap(log, " ", words(text));
}

// "1: 2, 3: 0" for the rows or columns that have a constant.
void constantsLine(LogText &log, TextId heading,
                   const std::array<std::optional<double>, MaxCities + 1> &constants, int n,
                   const NumberFormat &format)
{
    log.lines.push_back(Text(heading));
    std::vector<std::string> items;
    for (int k = 1; k <= n; ++k)
        if (const auto &c = constants[static_cast<std::size_t>(k)])
            items.push_back(std::to_string(k) + ": " + ArithmeticNumber(*c, format));
    if (items.empty()) {
        log.lines.push_back(Text(TextId::NoConstants));
        return;
    }
    for (std::size_t k = 0; k + 1 < items.size(); ++k)
        items[k] += ',';
    // Each "row: constant" stays whole on its line.
    wrap(log, "  ", items);
}

void logReduction(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    const ReducedMatrix &reached = step.reached;
    const int n = reached.matrix.CityCount;
    constantsLine(log, TextId::RowConstants, reached.constants.rows, n, format);
    constantsLine(log, TextId::ColumnConstants, reached.constants.cols, n, format);
    log.lines.push_back(Text(TextId::ConstantsSum, {ArithmeticNumber(reached.constants.sum, format)}));
    if (reached.rebuilt)
        sentence(log, Text(TextId::IncludedEdgesCost, {ArithmeticNumber(reached.base, format)}));
    sentence(log, Text(TextId::BoundSum, {ArithmeticNumber(reached.base, format),
                                          ArithmeticNumber(reached.constants.sum, format),
                                          ArithmeticNumber(step.bound, format)}));
}

void logPenalties(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    log.lines.push_back(Text(TextId::ZeroPenalties));
    for (const ZeroEstimate &zero : step.zeros)
        log.lines.push_back("  " + CellName(zero.row, zero.col) + ": " + ArithmeticNumber(zero.rowMin, format)
                            + " + " + ArithmeticNumber(zero.colMin, format) + " = "
                            + ArithmeticNumber(zero.penalty, format));
    int largest = 0;
    for (const ZeroEstimate &zero : step.zeros)
        largest += zero.penalty == step.cell.MaxPenalty ? 1 : 0;
    const std::string cell = CellName(step.cell.Row, step.cell.Col);
    sentence(log, Text(largest > 1 ? TextId::CellChosenFirstOfEqual : TextId::CellChosen,
                       {cell, ArithmeticNumber(step.cell.MaxPenalty, format)}));
}

void logChildren(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    const std::string cell = CellName(step.cell.Row, step.cell.Col);
    const std::string h = ArithmeticNumber(step.bound, format);
    sentence(log, Text(TextId::ExcludeBound, {cell, h, ArithmeticNumber(step.cell.MaxPenalty, format),
                                              ArithmeticNumber(step.excludeSum, format)}));
    sentence(log, Text(TextId::IncludeBound, {cell, h, ArithmeticNumber(step.includeConstants.sum, format),
                                              ArithmeticNumber(step.includeSum, format)}));
    // The numbers stay with their words: "строка 2" is one piece.
    std::vector<std::string> struck
        = pieces(TextId::StruckRowAndColumn, {Text(TextId::StruckRow, {std::to_string(step.cell.Row)}),
                                              Text(TextId::StruckColumn, {std::to_string(step.cell.Col)})});
    // The first descent forbids the move that closes its last chain even
    // when the chain runs through every city: that move closes the tour.
    int freeRows = 0;
    for (int k = 1; k <= step.included.CityCount; ++k)
        freeRows += step.includeConstants.rows[static_cast<std::size_t>(k)] ? 1 : 0;
    if (!step.closing.empty()) {
        struck.back() += freeRows == 1 ? ";" : ",";
        if (freeRows == 1) {
            for (std::string &piece : words(Text(TextId::StruckClosesTour)))
                struck.push_back(std::move(piece));
        } else {
            for (std::string &piece : words(Text(step.closing.size() == 1 ? TextId::StruckForbiddenOne
                                                                          : TextId::StruckForbiddenMany)))
                struck.push_back(std::move(piece));
        }
        for (std::size_t k = 0; k < step.closing.size(); ++k)
            struck.push_back(CellName(step.closing[k].first, step.closing[k].second)
                             + (k + 1 < step.closing.size() ? "," : ""));
    }
    struck.back() += ')';
    wrap(log, "  ", struck);
    // A continued branch keeps its children's bounds at least at its own.
    if (step.floor && (step.excludeBound > step.excludeSum || step.includeBound > step.includeSum))
        sentence(log, Text(TextId::BoundsFloor, {ArithmeticNumber(*step.floor, format)}));

    const double included = step.includeConstants.sum;
    const double excluded = step.cell.MaxPenalty;
    if (step.closesTour) {
        sentence(log, Text(TextId::LastEdge, {cell}));
    } else if (!(included < excluded) && !(included > excluded)) {
        sentence(log, Text(step.include ? TextId::TieFollowsInclusion : TextId::TieFollowsExclusion));
    } else if (step.include) {
        sentence(log, Text(TextId::FollowInclusion, {ArithmeticNumber(step.includeSum, format),
                                                     ArithmeticNumber(step.excludeSum, format)}));
    } else {
        sentence(log, Text(TextId::FollowExclusion, {ArithmeticNumber(step.excludeSum, format),
                                                     ArithmeticNumber(step.includeSum, format)}));
    }
}

} // namespace

std::string ArithmeticNumber(double value, const NumberFormat &format)
{
    if (IsInfinite(value) || std::isinf(value))
        return value < 0 ? "-∞" : "∞";
    return FormatNumber(value, format);
}

void LogArithmetic(LogText &log, const NumberFormat &format, const BranchStep &step)
{
    logReduction(log, format, step);
    if (step.cell.Row == 0) {
        log.lines.push_back(Text(TextId::NoZeroCells));
    } else {
        logPenalties(log, format, step);
        logChildren(log, format, step);
    }
    log.lines.emplace_back();
}

} // namespace vetrama
