#pragma once

// What vetrama-solve writes: one function per output. The files go through
// the one atomic writer, the pictures and the printed pages through the
// drawing module; each writer writes its failure (Console.h) and returns
// false when a file could not be written.

#include "cli/LoadDrawModule.h"
#include "cli/Options.h"
#include "cli/Solve.h"
#include "core/NumberText.h"
#include "core/SolutionLog.h"

#include <cstdint>

namespace vetrama::cli {

// --save-task: the task as given, with the variant it was solved as.
[[nodiscard]] bool writeTaskFile(const QString &path, const ProblemState &task, std::uint32_t variant);

// --tree-svg and --tree-png: the whole search tree.
[[nodiscard]] bool writeTreePictures(const DrawModule &module, const OutputFiles &files,
                                     const SolvedTask &solved, const LogText &log,
                                     const RunSettings &settings);

// --rtf: the log as an RTF document.
[[nodiscard]] bool writeRtf(const QString &path, const LogText &log);

// --bmp and --pdf: the tree picture and the printed pages as they stood at
// the step shown.
[[nodiscard]] bool writeBmpAndPdf(const DrawModule &module, const OutputFiles &files,
                                  const SolvedTask &solved, const LogText &log, int shownStep,
                                  const NumberFormat &format);

// The log on standard output, one line per line.
void printLog(const LogText &log);

// --json: the solve as one object on standard output (SolveJson.h).
void printJson(const SolvedTask &solved, const TaskRun &run, const LogText &log, int shownStep);

// --class: a class set drawn and written by the drawing module, one line
// per variant on standard output; the run's exit status.
[[nodiscard]] int writeClassSet(const DrawModule &module, const ClassSetRun &run, const NumberFormat &format);

} // namespace vetrama::cli
