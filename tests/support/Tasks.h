#pragma once

#include "core/Problem.h"
#include "core/SolutionLog.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vetrama::test {

// "inf" in a task's rows: a forbidden move.
inline constexpr double inf = InfinityCost;

// A task of rows.size() cities, as the editor accepts it: the diagonal is
// forbidden whatever the row says there.
[[nodiscard]] ProblemState makeTask(std::initializer_list<std::initializer_list<double>> rows);
[[nodiscard]] ProblemState makeTask(const std::vector<std::vector<double>> &rows);

// The worked example of the teaching notes: four cities, proved optimal
// tour 1-3-2-4-1 of cost 14, alternatives in steps 1 and 3.
[[nodiscard]] ProblemState workedExample();

// The log the core writes for task as variant "1", independently of any
// window or file: what the panes, the files and the command line show.
[[nodiscard]] LogText solvedLog(const ProblemState &task, const std::string &separator = ".");

} // namespace vetrama::test
