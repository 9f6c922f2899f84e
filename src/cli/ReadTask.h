#pragma once

// The task vetrama-solve solves: a task file or a text task, from a file or
// standard input.

#include "core/Solver.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vetrama::cli {

// The task as read, with the variant a task file keeps.
struct GivenTask
{
    ProblemState problem;
    std::optional<std::uint32_t> variant;
};

// The task in the file name ("-": standard input); none, with the failure
// written, when it cannot be read or is no task.
[[nodiscard]] std::optional<GivenTask> readGivenTask(const QString &name);

} // namespace vetrama::cli
