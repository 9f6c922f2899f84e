#pragma once

// What vetrama-solve writes to its standard output and error: a run's
// result on the one, one line per failure on the other.

#include <QCoreApplication>
#include <QString>

#include <string_view>

namespace vetrama::cli {

// The command line's own texts, in the context "Cli" of the translation:
// Cli::tr("...") in Russian, the sources' language.
class Cli
{
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

inline constexpr int ExitBadInput = 2;
inline constexpr int ExitSolveFailed = 1;
inline constexpr int ExitOutputFailed = 1;

// One line on standard error, "vetrama-solve: " and the message, its
// control characters shown escaped.
void fail(const QString &message);

// Text for standard output; a write that fails is kept for finishOutput.
void writeOut(std::string_view text);

// The end of every run that wrote to standard output: 0, or the status of a
// write that failed, reported in one line.
[[nodiscard]] int finishOutput();

// Puts /dev/null in the place of a standard output or error that the caller
// closed, so that nothing meant for them lands in a file opened later.
void holdClosedOutputs();

} // namespace vetrama::cli
