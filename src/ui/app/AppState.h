#pragma once

#include "core/Problem.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "io/RecentTasks.h"
#include "io/Settings.h"

#include <random>

namespace vetrama {

// The generator behind the editor's random fill.
using RandomEngine = std::mt19937;

// The state the windows share for the whole run, owned by the application
// and passed to the windows by reference. Tests make their own.
struct AppState
{
    ProblemState problem;
    SolverState solver;
    Settings settings;
    // The task files loaded or saved last, kept with the settings.
    RecentTaskList recentTasks;
    // The last solve's log, as Results shows it and printing reads it.
    LogText log;
    // Seeded from the clock at start-up.
    RandomEngine random;
};

} // namespace vetrama
