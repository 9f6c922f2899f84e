#pragma once

#include "core/Solver.h"
#include "support/Tasks.h"

#include <string>
#include <vector>

namespace vetrama::test {

struct LoggedStep
{
    int stepNo;
    int row;
    int col;
    double maxPenalty;
};

// Records what a solve reports, in order.
class Recorder final : public SolveLog, public TreeView, public SolveObserver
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
    std::optional<ClosedOutsideBranch> verdictOutside;
    int shown = 0;
    int drawnBeforeShow = -1;

    void LogTaskHeader(const std::string &variantText) override { headers.push_back(variantText); }
    void LogStep(int stepNo, int row, int col, double maxPenalty) override
    {
        steps.push_back({stepNo, row, col, maxPenalty});
    }
    void LogVerdict(const std::string &pathText, double cost, bool optimal,
                    const std::optional<ClosedOutsideBranch> &outside) override
    {
        verdictOutside = outside;
        ++verdicts;
        verdictPath = pathText;
        verdictCost = cost;
        verdictOptimal = optimal;
    }
    void LogNoTour(const NoTour &noTour) override { noTours.push_back(noTour); }
    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
    void rootDrawn() override
    {
        if (shown++ == 0)
            drawnBeforeShow = static_cast<int>(drawn.size());
    }

    SolveReporters reporters() { return {*this, *this, m_labels, this}; }

private:
    NumberLabels m_labels;
};

} // namespace vetrama::test
