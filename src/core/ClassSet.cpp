#include "ClassSet.h"

#include "Texts.h"

#include "NullReporters.h"
#include "RuleNames.h"
#include "Search.h"
#include "SolveRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vetrama {

namespace {

// The task before the draw fills it: the diagonal forbidden, everything
// outside the task 0.
ProblemState blankTask(int cities)
{
    ProblemState task;
    task.CityCount = static_cast<std::uint8_t>(cities);
    for (int i = 1; i <= cities; ++i)
        task.CostMatrix(i, i) = InfinityCost;
    return task;
}

// Every off-diagonal cell's cost in row order, then the forbidden cells: the
// first k of a shuffle of the off-diagonal cells (a partial Fisher-Yates).
// The order of the draws is part of what a seed means: do not change it.
ProblemState drawTask(std::mt19937_64 &engine, const ClassSetParameters &parameters, int forbidden)
{
    const int n = parameters.cities;
    ProblemState task = blankTask(n);
    const auto range = static_cast<std::uint64_t>(parameters.costMax - parameters.costMin) + 1;
    std::vector<std::pair<int, int>> cells;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            if (r == c)
                continue;
            task.CostMatrix(r, c)
                = static_cast<double>(parameters.costMin + std::int64_t(DrawBelow(engine, range)));
            cells.emplace_back(r, c);
        }
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(forbidden); ++i) {
        const std::size_t j = i + static_cast<std::size_t>(DrawBelow(engine, cells.size() - i));
        std::swap(cells[i], cells[j]);
        task.CostMatrix(cells[i].first, cells[i].second) = InfinityCost;
    }
    task.SavedCostMatrix = task.CostMatrix;
    return task;
}

// The task solved as the program solves it and continued to the proved
// optimum; none when it has no admissible tour.
std::optional<ClassVariant> solveVariant(const ProblemState &task, int variant, const NumberFormat &format,
                                         const BranchRules &rules)
{
    ProblemState problem = task;
    SolverState solver;
    ClearSolverState(solver);
    NullReporters others;
    const NumberLabels labels;
    RecordedSolve solved
        = RecordSolve(problem, solver, std::to_string(variant), format, others.reporters(), false, rules);
    // Costs of four digits cannot overflow; an error would mean no answer
    // to give, so such a task is skipped like one without a tour.
    if (solved.outcome.error)
        return std::nullopt;
    const SearchOutcome search = ContinueRecording(solved.recording, labels);
    if (!search.tourFound())
        return std::nullopt;
    ClassVariant result;
    result.variant = variant;
    result.task = task;
    result.tour = search.tour->PathText;
    result.cost = search.tour->cost;
    result.provedByDescent = search.firstDescent && search.firstDescent->optimal
                             && search.firstDescent->PathText == search.tour->PathText;
    const SolveRecording &recording = solved.recording;
    result.steps = recording.lastStep();
    result.log = recording.log();
    const auto records = recording.recordsAt(recording.lastStep());
    result.records.assign(records.begin(), records.end());
    result.search = search;
    return result;
}

bool passes(ClassSetFilter filter, const ClassVariant &variant)
{
    switch (filter) {
    case ClassSetFilter::ProvedByDescent:
        return variant.provedByDescent;
    case ClassSetFilter::NeedsContinuation:
        return !variant.provedByDescent;
    case ClassSetFilter::All:
        break;
    }
    return true;
}

std::string_view filterName(ClassSetFilter filter)
{
    switch (filter) {
    case ClassSetFilter::ProvedByDescent:
        return "provedByDescent";
    case ClassSetFilter::NeedsContinuation:
        return "needsContinuation";
    case ClassSetFilter::All:
        break;
    }
    return "all";
}

// The sentence's lines hold at most this many characters, so that a sheet
// printed with the default print font keeps clear of the page's right edge
// (the name line, the widest, is as wide).
constexpr int TaskSheetTextWidth = 58;
// The matrix's columns: a cost of four digits or "..." and the space
// before it, as wide as the corner.
constexpr int TaskSheetColumnWidth = 6;

// The words of text (separated by blanks) in lines of at most width
// characters; a longer word has a line of its own.
std::vector<std::string> wrapWords(std::string_view text, int width)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        if (!line.empty() && Utf8Length(line) + 1 + Utf8Length(word) > width) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty())
            line += ' ';
        line += word;
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

std::optional<std::uint64_t> ParseClassSetSeed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    std::uint64_t seed = 0;
    const char *end = text.data() + text.size();
    // from_chars takes neither a sign nor blanks, and reports overflow.
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return seed;
}

Result<Done, std::string> CheckClassSetParameters(const ClassSetParameters &parameters)
{
    if (parameters.count < 1 || parameters.count > MaxClassSetCount)
        return Text(TextId::ClassCountRange, {std::to_string(MaxClassSetCount)});
    if (parameters.firstVariant < 1)
        return Text(TextId::ClassFirstVariant);
    if (parameters.firstVariant > MaxClassSetVariant - parameters.count + 1)
        return Text(TextId::ClassLastVariant, {std::to_string(MaxClassSetVariant)});
    if (parameters.cities < 3 || parameters.cities > MaxCities)
        return Text(TextId::ClassCities, {std::to_string(MaxCities)});
    if (parameters.costMin < 0 || parameters.costMax > MaxClassSetCost || parameters.costMin > MaxClassSetCost
        || parameters.costMax < 0)
        return Text(TextId::ClassCosts, {std::to_string(MaxClassSetCost)});
    if (parameters.costMin > parameters.costMax)
        return Text(TextId::ClassCostOrder);
    // Written to fail for NaN as well.
    if (!(parameters.forbiddenShare >= 0.0 && parameters.forbiddenShare <= MaxForbiddenShare))
        return Text(TextId::ClassForbiddenShare);
    return Done{};
}

int ForbiddenMoveCount(const ClassSetParameters &parameters)
{
    const int cells = parameters.cities * (parameters.cities - 1);
    return static_cast<int>(std::lround(parameters.forbiddenShare * cells));
}

std::uint64_t DrawBelow(std::mt19937_64 &engine, std::uint64_t bound)
{
    // 2^64 mod bound values at the bottom of the output are rejected; the
    // remaining ones fall evenly on every residue.
    const std::uint64_t rejected = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t x = engine();
        if (x >= rejected)
            return x % bound;
    }
}

Result<ClassSet, ClassSetError> DrawClassSet(const ClassSetParameters &parameters, const NumberFormat &format,
                                             const ClassSetProgress &progress)
{
    if (const auto checked = CheckClassSetParameters(parameters); const auto *error = checked.failure())
        return ClassSetError{std::move(*error)};
    std::mt19937_64 engine(parameters.seed);
    const int forbidden = ForbiddenMoveCount(parameters);
    const int maxDraws = parameters.count * ClassSetDrawsPerVariant;
    ClassSet set;
    set.parameters = parameters;
    set.variants.reserve(static_cast<std::size_t>(parameters.count));
    int draws = 0;
    while (static_cast<int>(set.variants.size()) < parameters.count) {
        if (draws == maxDraws) {
            return ClassSetError{
                Text(TextId::ClassCannotDraw, {std::to_string(parameters.count), std::to_string(maxDraws),
                                               std::to_string(set.variants.size())})};
        }
        ++draws;
        const int number = parameters.firstVariant + static_cast<int>(set.variants.size());
        auto variant
            = solveVariant(drawTask(engine, parameters, forbidden), number, format, parameters.rules);
        if (variant && passes(parameters.filter, *variant))
            set.variants.push_back(std::move(*variant));
        // Told after every draw, a task refused included, so that a long
        // search for the tasks a filter keeps can be cancelled too.
        if (progress && !progress(static_cast<int>(set.variants.size()), parameters.count))
            return ClassSetError{{}, true};
    }
    return set;
}

std::string ClassVariantFileName(int variant)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", variant);
    return Text(TextId::ClassVariantFile, {digits});
}

std::vector<std::string> TaskSheetLines(const ClassVariant &variant, const NumberFormat &format)
{
    const ProblemState &task = variant.task;
    const auto column = [](const std::string &text, int width = TaskSheetColumnWidth) {
        const int length = Utf8Length(text);
        return std::string(static_cast<std::size_t>(std::max(0, width - length)), ' ') + text;
    };
    std::vector<std::string> lines{
        Text(TextId::SheetNameLine), {}, Text(TextId::TaskHeading, {std::to_string(variant.variant)}), {}};
    for (std::string &line : wrapWords(Text(TextId::SheetStatement), TaskSheetTextWidth))
        lines.push_back(" " + line);
    lines.emplace_back();
    // Rows are where a move starts, columns where it ends.
    // The rows' numbers stand under the corner, as wide as it.
    const std::string &corner = Text(TextId::SheetCorner);
    const int cornerWidth = std::max(TaskSheetColumnWidth, Utf8Length(corner));
    std::string header = " " + column(corner, cornerWidth);
    for (int c = 1; c <= task.CityCount; ++c)
        header += column(std::to_string(c));
    lines.push_back(std::move(header));
    for (int r = 1; r <= task.CityCount; ++r) {
        std::string row = " " + column(std::to_string(r), cornerWidth);
        for (int c = 1; c <= task.CityCount; ++c) {
            const double cost = task.CostMatrix(r, c);
            row += column(IsInfinite(cost) ? std::string(InfinityText) : FormatNumber(cost, format));
        }
        lines.push_back(std::move(row));
    }
    lines.emplace_back();
    lines.push_back(Text(TextId::SheetLegend));
    return lines;
}

std::string ClassSetJson(const ClassSet &set)
{
    const ClassSetParameters &p = set.parameters;
    const NumberFormat plain{"."};
    std::string json = "{\n  \"seed\": " + std::to_string(p.seed) + ",\n  \"parameters\": {";
    json += "\"firstVariant\": " + std::to_string(p.firstVariant);
    json += ", \"count\": " + std::to_string(p.count);
    json += ", \"cities\": " + std::to_string(p.cities);
    json += ", \"costMin\": " + std::to_string(p.costMin);
    json += ", \"costMax\": " + std::to_string(p.costMax);
    json += ", \"forbiddenShare\": " + FormatNumber(p.forbiddenShare, plain);
    json += ", \"filter\": \"" + std::string(filterName(p.filter)) + "\"},\n";
    json += "  \"rules\": {\"forcedZero\": \"" + std::string(ForcedZeroName(p.rules.forcedZero))
            + "\", \"tie\": \"" + std::string(TieRuleName(p.rules.tie)) + "\", \"order\": \""
            + std::string(SearchOrderName(p.rules.order)) + "\"},\n";
    json += "  \"variants\": [";
    const char *separator = "\n";
    for (const ClassVariant &v : set.variants) {
        // Tours and file names hold digits, "-", "_", "." and letters only:
        // nothing that JSON would escape.
        json += separator;
        json += "    {\"variant\": " + std::to_string(v.variant) + ", \"file\": \""
                + ClassVariantFileName(v.variant) + "\", \"tour\": \"" + v.tour
                + "\", \"cost\": " + FormatNumber(v.cost, plain) + ", \"provedByDescent\": "
                + (v.provedByDescent ? "true" : "false") + ", \"steps\": " + std::to_string(v.steps) + "}";
        separator = ",\n";
    }
    json += "\n  ]\n}\n";
    return json;
}

} // namespace vetrama
