#pragma once

#include "Result.h"

#include "Branching.h"
#include "NumberText.h"
#include "Problem.h"
#include "Search.h"
#include "SolutionLog.h"
#include "Solver.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vetrama {

// A class set: as many task variants as a class needs, drawn in one step
// from a seed, each with its answer proved by the whole search.
//
// The draw is the same on every machine: the engine is std::mt19937_64,
// whose sequence the C++ standard fixes, and its raw 64-bit output is mapped
// to a range by our own rejection sampling (DrawBelow), never by a standard
// distribution, whose results the standard leaves to each library. A set is
// a function of its parameters alone.

enum class ClassSetFilter {
    All,
    ProvedByDescent,   // only tasks whose first descent proves its tour optimal
    NeedsContinuation, // only tasks whose optimum needs the continued iterations
};

inline constexpr int MaxClassSetCount = 200;
// The largest variant number a set may reach (its first plus count - 1).
inline constexpr int MaxClassSetVariant = 99999;
// Costs of at most four digits keep every cell of the log's tables, a mark
// included, in its five characters.
inline constexpr std::int32_t MaxClassSetCost = 9999;
// Beyond half the moves forbidden most draws have no admissible tour at all.
inline constexpr double MaxForbiddenShare = 0.5;
// A filter gets this many draws per variant asked for before the set is
// given up: the rarer kind of task is still about one in ten.
inline constexpr int ClassSetDrawsPerVariant = 200;

struct ClassSetParameters
{
    int firstVariant = 1; // the number of the first variant, 1 and up
    int count = 30;       // 1 to MaxClassSetCount
    int cities = 5;       // 3 to 5
    // Costs from costMin to costMax, both included, 0 to MaxClassSetCost. A
    // window takes its defaults from the settings' RandMin and RandMax.
    std::int32_t costMin = 1;
    std::int32_t costMax = 10;
    // The share of the off-diagonal cells that are forbidden moves, 0 to
    // MaxForbiddenShare; the number of them is rounded to the nearest.
    double forbiddenShare = 0.0;
    std::uint64_t seed = 1;
    ClassSetFilter filter = ClassSetFilter::All;
    // The conventions every answer is solved and continued by; a window
    // takes them from the settings.
    BranchRules rules{};

    friend bool operator==(const ClassSetParameters &, const ClassSetParameters &) = default;
};

// A seed as the user writes it: decimal digits only (blanks around them
// allowed), 0 to 2^64 - 1; none for anything else.
[[nodiscard]] std::optional<std::uint64_t> ParseClassSetSeed(std::string_view text);

// Why the parameters cannot give a set, in Russian as the user is told it;
// none when they can.
[[nodiscard]] Result<Done, std::string> CheckClassSetParameters(const ClassSetParameters &parameters);

// The number of forbidden moves in each task of a set.
[[nodiscard]] int ForbiddenMoveCount(const ClassSetParameters &parameters);

// One variant with its answer: the optimum the whole search proves.
struct ClassVariant
{
    int variant = 0;
    // CityCount, and the task in both CostMatrix and SavedCostMatrix, with
    // forbidden moves and the diagonal at InfinityCost; cells outside the
    // task are 0.
    ProblemState task;
    std::string tour; // "1-3-2-4-1"
    double cost = 0.0;
    // The first descent found this optimum and proved it.
    bool provedByDescent = false;
    // The steps of the whole recorded solve, the continuation's included
    // (SolveRecording::lastStep).
    int steps = 0;
    // The whole log, continued to the proved optimum, and the tree records
    // the solve had written, as the program prints them.
    LogText log;
    std::vector<TTreeNodeRec> records;
    // The whole search, which the answers print where it went past the
    // first descent.
    SearchOutcome search;
};

struct ClassSet
{
    ClassSetParameters parameters;
    std::vector<ClassVariant> variants; // in variant order
};

// Told how far a long piece of work has come: done of total; returns false
// to cancel it.
using ClassSetProgress = std::function<bool(int done, int total)>;

struct ClassSetError
{
    std::string message; // Russian; empty when cancelled
    bool cancelled = false;
};

// A number in [0, bound) from the engine's raw output, uniform and the same
// on every machine. bound must be at least 1.
[[nodiscard]] std::uint64_t DrawBelow(std::mt19937_64 &engine, std::uint64_t bound);

// Draws the set: tasks one after another from one engine seeded with the
// parameters' seed; a task without any admissible tour is skipped, and so
// is one the filter does not take, until count variants are drawn or
// count * ClassSetDrawsPerVariant tasks were tried. The logs write numbers
// with format. progress hears after every task drawn, kept or not, how
// many variants are kept (total: count).
[[nodiscard]] Result<ClassSet, ClassSetError> DrawClassSet(const ClassSetParameters &parameters,
                                                           const NumberFormat &format = {},
                                                           const ClassSetProgress &progress = {});

// "Задание_007.vtq": the variant with at least three digits.
[[nodiscard]] std::string ClassVariantFileName(int variant);

// The task sheet a student is handed, in lines of a fixed-width font: a
// line for the name and class, the heading " Задание № N", the task in one
// sentence, the cost matrix with the cities' numbers on its rows (from) and
// columns (to) and "из \ в" in the corner, and what "..." means.
[[nodiscard]] std::vector<std::string> TaskSheetLines(const ClassVariant &variant,
                                                      const NumberFormat &format);

// The answers as one JSON object (UTF-8, ends with a line break):
// {"seed", "parameters": {...}, "rules": {"forcedZero", "tie", "order"},
// "variants": [{"variant", "file", "tour", "cost", "provedByDescent",
// "steps"}, ...]}, the rules in the words of RuleNames and only when they
// are not the defaults (a set made by the program's own rules is written
// as it always was). The seed is written as the exact 64-bit number.
// Nothing in it depends on when or where it was made.
[[nodiscard]] std::string ClassSetJson(const ClassSet &set);

} // namespace vetrama
