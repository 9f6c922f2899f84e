/*
 * Writes the continuation's lines between the step tables. These are a heading block, one line per
 * branch taken up, the line that ends each descent, the reason the search stops, the closing
 * verdict and the list of optimal tours. Every function appends to log.lines, and only the
 * verdict's own helper can add more than plain text. Lines that end a descent (dead end, cut-off,
 * new record, not cheaper, leaving the path) are followed by a blank line; the branch line and the
 * raised-bound line are not.
 */
#include "SearchLog.h"

#include "ArithmeticLog.h"
#include "Texts.h"

namespace vetrama {

namespace {

// Joins CellName of the decisions whose included flag matches, with commas and no spaces, keeping
// their order. The result is empty when no decision matches, which lets the caller drop that
// group.
std::string cellList(const std::vector<SearchDecision> &decisions, bool included)
{
    std::string list;
    for (const auto &d : decisions) {
        if (d.included != included)
            continue;
        if (!list.empty())
            list += ',';
        list += CellName(d.row, d.col);
    }
    return list;
}

} // namespace

void LogSearchHeading(LogText &log, const NumberFormat &format, const std::optional<SearchTour> &firstRecord,
                      int openBranches)
{
    // The leading blank line separates the block from the first verdict above it; the trailing one
    // separates it from the first branch line.
    log.lines.emplace_back();
    log.lines.push_back(LogRule);
    log.lines.push_back(Text(TextId::ContinuationHeading));
    if (firstRecord)
        log.lines.push_back(Text(TextId::FirstBranchRecord,
                                 {firstRecord->PathText, FormatNumber(firstRecord->cost, format)}));
    else
        log.lines.push_back(Text(TextId::FirstBranchNoTour));
    log.lines.push_back(Text(TextId::OpenBranches, {std::to_string(openBranches)}));
    log.lines.emplace_back();
}

void LogBranchTaken(LogText &log, const NumberFormat &format, int branchNo, double bound,
                    const std::vector<SearchDecision> &decisions)
{
    // Included cells go before excluded ones however the decisions interleave. A group with no
    // cells adds nothing, so a branch without decisions gets only its number and bound.
    std::string line = Text(TextId::BranchTaken, {std::to_string(branchNo), ArithmeticNumber(bound, format)});
    const std::string in = cellList(decisions, true);
    const std::string out = cellList(decisions, false);
    if (!in.empty())
        line += Text(TextId::BranchIncluded, {in});
    if (!out.empty())
        line += Text(TextId::BranchExcluded, {out});
    log.lines.push_back(std::move(line));
}

void LogBoundRaised(LogText &log, const NumberFormat &format, double bound)
{
    log.lines.push_back(Text(TextId::BoundRaised, {ArithmeticNumber(bound, format)}));
}

void LogDeadEnd(LogText &log, bool isRow, int index)
{
    log.lines.push_back(Text(isRow ? TextId::DeadEndRow : TextId::DeadEndColumn, {std::to_string(index)}));
    log.lines.emplace_back();
}

void LogCutOff(LogText &log, const NumberFormat &format, double bound, double recordCost)
{
    log.lines.push_back(
        Text(TextId::CutOff, {ArithmeticNumber(bound, format), FormatNumber(recordCost, format)}));
    log.lines.emplace_back();
}

void LogNewRecord(LogText &log, const NumberFormat &format, const std::string &pathText, double cost)
{
    log.lines.push_back(Text(TextId::NewRecord, {pathText, FormatNumber(cost, format)}));
    log.lines.emplace_back();
}

void LogNotCheaper(LogText &log, const NumberFormat &format, const std::string &pathText, double cost)
{
    log.lines.push_back(Text(TextId::NotCheaper, {pathText, FormatNumber(cost, format)}));
    log.lines.emplace_back();
}

void LogPathLeft(LogText &log, const NumberFormat &format, double open, double child)
{
    log.lines.push_back(
        Text(TextId::DescentLeft, {ArithmeticNumber(open, format), ArithmeticNumber(child, format)}));
    log.lines.emplace_back();
}

void LogOpenLeft(LogText &log, const NumberFormat &format, int count, const std::optional<double> &recordCost)
{
    // Without a record, the count is not shown: the same line is written as when no branch is
    // left.
    if (count == 0 || !recordCost)
        log.lines.push_back(Text(TextId::NoOpenBranchesLeft));
    else
        log.lines.push_back(
            Text(TextId::OpenBranchesCut, {std::to_string(count), FormatNumber(*recordCost, format)}));
}

void LogSearchEnd(LogText &log, const LogSources &src, const std::optional<SearchTour> &tour, int branches)
{
    // With no tour, only the no-tour line with the branch count is written, and no verdict
    // follows.
    if (!tour) {
        log.lines.push_back(Text(TextId::NoTourAtAll, {std::to_string(branches)}));
        return;
    }
    log.lines.push_back(Text(TextId::BranchesExamined, {std::to_string(branches)}));
    log.lines.emplace_back();
    // The answer is proved against the bounds of every branch, so there is no
    // followed branch to set its cost against. When it is the first tour,
    // closed outside its branch, the first verdict has said so already.
    LogVerdict(log, src, tour->PathText, tour->cost, true, std::nullopt);
}

void LogOptimalTours(LogText &log, const std::vector<SearchTour> &tours, std::uint64_t count)
{
    // A single optimal tour, or none, adds nothing, so this block appears only when tours tie at
    // the optimum.
    if (count < 2)
        return;
    log.lines.emplace_back();
    log.lines.push_back(Text(TextId::OptimalTourCount, {std::to_string(count)}));
    for (const SearchTour &tour : tours)
        log.lines.push_back("     " + tour.PathText);
    // The list may hold fewer tours than count; with count 7 and five tours listed, the last line
    // tells of 2 more.
    if (count > tours.size())
        log.lines.push_back("     " + Text(TextId::MoreOptimalTours, {std::to_string(count - tours.size())}));
}

} // namespace vetrama
