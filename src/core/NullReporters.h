#pragma once

#include "Solver.h"

#include <string>

namespace vetrama {

// Reporters for a solve whose outcome and state are all that is wanted: the
// log and the tree hear nothing, no one follows the solve, and cities are labelled "1" to
// "5". A caller that keeps one report (the log text, the drawn nodes) passes
// its own reporter for that part and takes the others from here.
class NullReporters final : public SolveLog, public TreeView
{
public:
    void LogTaskHeader(const std::string &) override {}
    void LogStep(int, int, int, double) override {}
    void LogVerdict(const std::string &, double, bool, const std::optional<ClosedOutsideBranch> &) override {}
    void LogNoTour(const NoTour &) override {}
    void DrawNode(const TTreeNodeRec &) override {}

    [[nodiscard]] SolveReporters reporters() { return {*this, *this, m_labels, nullptr}; }
    [[nodiscard]] SolveReporters reporters(SolveLog &log) { return {log, *this, m_labels, nullptr}; }
    [[nodiscard]] SolveReporters reporters(SolveLog &log, TreeView &tree)
    {
        return {log, tree, m_labels, nullptr};
    }

private:
    NumberLabels m_labels;
};

} // namespace vetrama
