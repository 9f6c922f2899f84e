#pragma once

#include "core/Result.h"

// vetrama-solve's command line: read into one struct of the texts given,
// then checked into what a run of one task or of a class set needs. Every
// check writes its failure (Console.h) and gives none.

#include "core/ClassSet.h"
#include "core/NumberText.h"
#include "core/Search.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace vetrama::cli {

// A file named on the command line: by which option (or TASK), and as given.
struct NamedFile
{
    QString by;
    QString name;
};

// The files a task's run writes, as given; none for a file not asked for.
struct OutputFiles
{
    std::optional<QString> saveTask;
    std::optional<QString> treeSvg;
    std::optional<QString> treePng;
    std::optional<QString> rtf;
    std::optional<QString> bmp;
    std::optional<QString> pdf;

    // Those asked for, named by their options ("--rtf"), in the order they
    // are written.
    [[nodiscard]] std::vector<NamedFile> given() const;
};

// The command line as given: each option's text, unchecked; none for an
// option not given, the default for one that has it.
struct Options
{
    std::optional<QString> decimalSeparator;
    // --lang, read before the others (LanguageArgument) and checked with them.
    std::optional<QString> language;
    std::optional<QString> forcedZero;
    std::optional<QString> tie;
    std::optional<QString> order;

    // A single task's.
    QStringList positional;
    std::optional<QString> variant;
    std::optional<QString> step;
    bool json = false;
    bool continueSearch = false;
    bool explain = false;
    OutputFiles files;

    // A class set's.
    std::optional<QString> classCount;
    std::optional<QString> out;
    QString first;
    QString cities;
    QString min;
    QString max;
    QString forbidden;
    std::optional<QString> seed;
    bool onlyProved = false;
    bool onlyContinued = false;
    bool overwrite = false;

    // The options of each kind that were given, by name, in the order a run
    // of the other kind refuses them.
    QStringList taskOptionsGiven;
    QStringList classSetOptionsGiven;
};

// Reads the application's arguments: the options, or the exit status of a
// run that ends here (a bad option, or --help or --version, written out).
[[nodiscard]] Result<Options, int> readCommandLine();

// What every run takes: the log's number format and the conventions.
struct RunSettings
{
    NumberFormat format;
    BranchRules rules;
};

[[nodiscard]] std::optional<RunSettings> checkRunSettings(const Options &options);

// A single task's run.
struct TaskRun
{
    QString task;
    std::optional<std::uint32_t> variant;
    std::optional<int> step; // checked against the solve's steps later
    bool json = false;
    bool continueSearch = false;
    bool explain = false;
    OutputFiles files;
};

[[nodiscard]] std::optional<TaskRun> checkTaskRun(const Options &options);

// A class set's run refuses a task and its options, before the drawing
// module it needs is asked for; false when one is given.
[[nodiscard]] bool checkClassSetAlone(const Options &options);

struct ClassSetRun
{
    ClassSetParameters parameters;
    QString folder;
    bool overwrite = false;
};

[[nodiscard]] std::optional<ClassSetRun> checkClassSetRun(const Options &options, const BranchRules &rules);

} // namespace vetrama::cli
