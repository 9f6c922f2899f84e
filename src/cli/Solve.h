#pragma once

// A single task solved as vetrama-solve's options ask: recorded step by
// step, continued with --continue.

#include "cli/Options.h"
#include "cli/ReadTask.h"
#include "core/Search.h"
#include "core/SolveRecording.h"
#include "core/Solver.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vetrama::cli {

struct SolvedTask
{
    ProblemState task;    // as given
    ProblemState problem; // as the solve left it
    std::uint32_t variant = 1;
    RecordedSolve solved;
    // The continuation, with --continue, once the first descent ran through.
    std::optional<SearchOutcome> search;

    // Why the solve or its continuation stopped (arithmetic overflow), or none.
    [[nodiscard]] std::optional<std::string> error() const;
    [[nodiscard]] const SolveRecording &recording() const { return solved.recording; }
};

// The continuation goes below the first verdict, before anything is
// saved, so the RTF and the printed page carry the whole log.
[[nodiscard]] SolvedTask solveTask(const GivenTask &given, const TaskRun &run, const RunSettings &settings);

// The step shown: the one asked for, by default the last. None, with the
// failure written, when the solve ran through and has no such step.
[[nodiscard]] std::optional<int> shownStep(const SolvedTask &solved, const TaskRun &run);

} // namespace vetrama::cli
