#pragma once

#include "NumberText.h"
#include "Search.h"
#include "SolutionLog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vetrama {

// The texts the continuation appends to the solution log. Step tables are
// written with LogStep, so they keep the markers, bold slots and numbering
// of the first descent; these are the lines between them.

// A blank line, the separator, the heading, what the first descent left
// (its record, or none) and the number of open branches.
void LogSearchHeading(LogText &log, const NumberFormat &format, const std::optional<SearchTour> &firstRecord,
                      int openBranches);

// The branch taken up: its number, bound and decisions, the included cells
// first, each group in the order the decisions were made.
void LogBranchTaken(LogText &log, const NumberFormat &format, int branchNo, double bound,
                    const std::vector<SearchDecision> &decisions);

// The matrix rebuilt from the task gave a larger bound than the branch had.
void LogBoundRaised(LogText &log, const NumberFormat &format, double bound);

// No admissible cell is left in a row (isRow) or a column.
void LogDeadEnd(LogText &log, bool isRow, int index);

void LogCutOff(LogText &log, const NumberFormat &format, double bound, double recordCost);
void LogNewRecord(LogText &log, const NumberFormat &format, const std::string &pathText, double cost);
// A complete tour that is not cheaper than the record (only rounding can
// bring a branch that far).
void LogNotCheaper(LogText &log, const NumberFormat &format, const std::string &pathText, double cost);

// Best-first order leaves the path being descended: an open branch's
// bound (open) is below that of the child the descent would follow (child),
// which stays open with its sibling.
void LogPathLeft(LogText &log, const NumberFormat &format, double open, double child);

// Why the search stops: the open branches left (count) all have bounds not
// below the record's cost, or none is left.
void LogOpenLeft(LogText &log, const NumberFormat &format, int count,
                 const std::optional<double> &recordCost);

// The closing block: the number of branches examined, then the optimal
// verdict as the first descent writes it, or the line that the task has no
// admissible tour.
void LogSearchEnd(LogText &log, const LogSources &src, const std::optional<SearchTour> &tour, int branches);

// After the optimal verdict, when more than one tour (count) costs the
// optimum: a blank line, their number and each tour listed on a line of its
// own, as the verdict writes its tour; when the list names fewer than
// count, a line with how many more there are. Nothing for a single tour.
void LogOptimalTours(LogText &log, const std::vector<SearchTour> &tours, std::uint64_t count);

} // namespace vetrama
