#include "cli/Solve.h"

#include "cli/Console.h"
#include "core/NullReporters.h"

namespace vetrama::cli {

std::optional<std::string> SolvedTask::error() const
{
    if (solved.outcome.error)
        return solved.outcome.error;
    if (search && search->error)
        return search->error;
    return std::nullopt;
}

SolvedTask solveTask(const GivenTask &given, const TaskRun &run, const RunSettings &settings)
{
    SolvedTask result{given.problem, given.problem, run.variant.value_or(given.variant.value_or(1)), {}, {}};
    SolverState solver;
    NullReporters others;
    ClearSolverState(solver);
    result.solved = RecordSolve(result.problem, solver, std::to_string(result.variant), settings.format,
                                others.reporters(), run.explain, settings.rules);
    if (!result.solved.outcome.error && run.continueSearch)
        result.search = ContinueRecording(result.solved.recording, NumberLabels{});
    return result;
}

// The steps are known only once the solve has run; nothing has been
// written yet when the step asked for does not exist.
std::optional<int> shownStep(const SolvedTask &solved, const TaskRun &run)
{
    const int last = solved.recording().lastStep();
    if (run.step && !solved.error() && (*run.step < 0 || *run.step > last)) {
        fail(Cli::tr("--step: %1 — не шаг от 0 до %2").arg(*run.step).arg(last));
        return std::nullopt;
    }
    return run.step.value_or(last);
}

} // namespace vetrama::cli
