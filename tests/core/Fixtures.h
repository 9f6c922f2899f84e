#pragma once

#include "core/Problem.h"
#include "core/Solver.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace vetrama::test {

// "inf" in a fixture row: a forbidden move.
inline constexpr double inf = InfinityCost;

// A task of rows.size() cities, as the editor accepts it: the diagonal is
// forbidden whatever the row says there.
inline ProblemState makeTask(std::initializer_list<std::initializer_list<double>> rows)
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

struct LoggedStep
{
    int stepNo;
    int row;
    int col;
    double maxPenalty;
};

// Records what a solve reports, in order.
class Recorder final : public SolveLog, public TreeView, public MainWindowShower
{
public:
    std::vector<std::string> headers;
    std::vector<LoggedStep> steps;
    std::vector<TTreeNodeRec> drawn;
    std::vector<NoTour> noTours;
    int verdicts = 0;
    std::string verdictPath;
    double verdictCost = 0.0;
    bool verdictOptimal = false;
    int shown = 0;
    int drawnBeforeShow = -1;

    void LogTaskHeader(const std::string &variantText) override { headers.push_back(variantText); }
    void LogStep(int stepNo, int row, int col, double maxPenalty) override
    {
        steps.push_back({stepNo, row, col, maxPenalty});
    }
    void LogVerdict(const std::string &pathText, double cost, bool optimal) override
    {
        ++verdicts;
        verdictPath = pathText;
        verdictCost = cost;
        verdictOptimal = optimal;
    }
    void LogNoTour(const NoTour &noTour) override { noTours.push_back(noTour); }
    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
    void showMainWindow() override
    {
        if (shown++ == 0)
            drawnBeforeShow = static_cast<int>(drawn.size());
    }

    SolveReporters reporters() { return {*this, *this, m_labels, *this}; }

private:
    NumberLabels m_labels;
};

} // namespace vetrama::test
