#include "Tasks.h"

#include "core/NullReporters.h"
#include "core/Solver.h"

namespace vetrama::test {

ProblemState makeTask(std::initializer_list<std::initializer_list<double>> rows)
{
    std::vector<std::vector<double>> table;
    for (const auto &row : rows)
        table.emplace_back(row);
    return makeTask(table);
}

ProblemState makeTask(const std::vector<std::vector<double>> &rows)
{
    ProblemState p;
    p.CityCount = static_cast<std::uint8_t>(rows.size());
    int r = 1;
    for (const auto &row : rows) {
        int c = 1;
        for (double v : row) {
            p.CostMatrix(r, c) = (r == c) ? InfinityCost : v;
            ++c;
        }
        ++r;
    }
    p.SavedCostMatrix = p.CostMatrix;
    return p;
}

ProblemState workedExample()
{
    return makeTask({{inf, 8, 2, 3}, {5, inf, 2, 2}, {2, 3, inf, 4}, {7, 7, 3, inf}});
}

LogText solvedLog(const ProblemState &task, const std::string &separator)
{
    ProblemState problem = task;
    SolverState solver;
    LogText log;
    TextSolveLog textLog(log, problem, solver, NumberFormat{separator});
    NullReporters others;
    ClearSolverState(solver);
    (void) SolveTask(problem, solver, "1", others.reporters(textLog));
    return log;
}

} // namespace vetrama::test
