#pragma once

// --json: a solve as one object (the fields are listed in --help).

#include "cli/Options.h"
#include "cli/Solve.h"
#include "core/SolutionLog.h"

#include <QJsonObject>

namespace vetrama::cli {

[[nodiscard]] QJsonObject SolveJson(const SolvedTask &solved, const TaskRun &run, const LogText &log,
                                    int shownStep);

} // namespace vetrama::cli
