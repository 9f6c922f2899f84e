#include "ui/windows/SolveSession.h"

#include "core/SolutionLog.h"

#include <QCoreApplication>

#include <utility>

namespace vetrama {

void SolveSession::solve(ProblemState &problem, SolverState &solver, LogText &log, const CityLabels &labels,
                         const SolveRequest &request, TreeView &picture, SolveObserver *observer)
{
    ClearSolverState(solver);
    log.clear();
    m_penWidth = request.penWidth;
    m_format = request.format;
    m_outcome = {};
    m_solved = true;
    m_labels = &labels;
    TextSolveLog text(log, problem, solver, m_format, request.explain);
    const SolveReporters reporters{text, picture, labels, observer};
    m_solvedTask = problem;
    // The recorder passes every report on to the panes unchanged and keeps
    // the solve step by step for the replay; the recording keeps the rules
    // for the continuation, the replay and the tree, whatever the settings
    // become.
    RecordedSolve solvedTask = RecordSolve(problem, solver, request.variantText, m_format, reporters,
                                           request.explain, request.rules);
    m_outcome = std::move(solvedTask.outcome);
    m_recording = std::move(solvedTask.recording);
    m_search.reset();
}

const SearchOutcome &SolveSession::continueSearch(LogText &log)
{
    m_search = ContinueRecording(*m_recording, *m_labels);
    log = m_recording->log();
    return *m_search;
}

bool SolveSession::continuable() const
{
    return m_solved && m_recording && m_labels && !m_outcome.error && !m_search
           && !(m_outcome.tourFound() && m_outcome.optimal);
}

bool SolveSession::replayable() const
{
    return m_recording && m_recording->lastStep() > 0 && !m_outcome.error && !(m_search && m_search->error);
}

SearchOutcome SolveSession::shownSearch() const
{
    if (m_search)
        return *m_search;
    return FirstDescentTree(m_solvedTask, *m_labels, m_recording ? m_recording->rules() : BranchRules{});
}

SearchOutcome SolveSession::searchAt(int k) const
{
    SearchOutcome search = shownSearch();
    if (m_recording && k < m_recording->lastStep()) {
        // Nothing is known yet of the answer: no node is the record.
        search.tree = m_recording->step(k).tree;
        search.recordNode.reset();
    }
    return search;
}

QString SolveSession::resultsName() const
{
    return QCoreApplication::translate("SolveSession", "Задание № %1")
        .arg(QString::fromStdString(m_outcome.variantText));
}

} // namespace vetrama
