#include "cli/SolveJson.h"

#include "cli/ArithmeticJson.h"
#include "core/OptimalTours.h"

#include <QJsonArray>

#include <vector>

namespace vetrama::cli {

namespace {

QJsonObject nodeJson(const TTreeNodeRec &node)
{
    return QJsonObject{{"bound", JsonNumber(node.Bound)},
                       {"row", node.Row},
                       {"col", node.Col},
                       {"level", node.Level},
                       {"isRight", node.IsRight},
                       {"included", node.Included}};
}

QJsonArray logLinesJson(const LogText &log)
{
    QJsonArray lines;
    for (const auto &line : log.lines)
        lines.append(QString::fromStdString(line));
    return lines;
}

QJsonArray boldJson(const LogText &log)
{
    QJsonArray bold;
    for (const auto &run : log.bold)
        bold.append(QJsonArray{run.line, run.column});
    return bold;
}

// The first descent's answer and the step shown.
QJsonObject firstDescentJson(const SolvedTask &solved, const LogText &log, int shownStep)
{
    const SolveOutcome &outcome = solved.solved.outcome;
    QJsonArray nodes;
    for (const TTreeNodeRec &node : solved.recording().recordsAt(shownStep))
        nodes.append(nodeJson(node));
    const bool found = outcome.tourFound();
    return QJsonObject{
        {"variant", QString::fromStdString(outcome.variantText)},
        {"cities", solved.problem.CityCount},
        {"log", logLinesJson(log)},
        {"bold", boldJson(log)},
        {"tour",
         found ? QJsonValue(QString::fromStdString(*outcome.PathText)) : QJsonValue(QJsonValue::Null)},
        {"cost", found ? QJsonValue(outcome.cost) : QJsonValue(QJsonValue::Null)},
        {"optimal", found && outcome.optimal},
        // The steps as --step counts them: after a continuation that wrote
        // no table of its own, one more than the last table's.
        {"steps", solved.recording().lastStep()},
        {"nodes", nodes},
    };
}

// The tours of the optimal cost the log lists, once the answer is known to
// be optimal: after the continuation, or when the first descent proved its
// tour.
std::vector<SearchTour> optimalTours(const SolvedTask &solved)
{
    const SolveOutcome &outcome = solved.solved.outcome;
    if (solved.search && solved.search->tour && solved.search->tour->optimal)
        return solved.search->optimalTours;
    if (!solved.search && outcome.tourFound() && outcome.optimal)
        return OptimalTours(solved.task, NumberLabels{}, SearchTour{*outcome.PathText, outcome.cost, true})
            .tours;
    return {};
}

QJsonValue tourText(const std::optional<SearchTour> &tour)
{
    return tour ? QJsonValue(QString::fromStdString(tour->PathText)) : QJsonValue(QJsonValue::Null);
}

QJsonValue tourCost(const std::optional<SearchTour> &tour)
{
    return tour ? QJsonValue(tour->cost) : QJsonValue(QJsonValue::Null);
}

QJsonArray searchTreeJson(const SearchOutcome &search)
{
    QJsonArray tree;
    for (const SearchNode &node : search.tree) {
        const std::string_view status = StatusName(node.status);
        tree.append(QJsonObject{
            {"id", node.id},
            {"parent", node.parent ? QJsonValue(*node.parent) : QJsonValue(QJsonValue::Null)},
            {"row", node.row},
            {"col", node.col},
            {"included", node.included},
            {"bound", JsonNumber(node.bound)},
            {"status", QString::fromLatin1(status.data(), static_cast<qsizetype>(status.size()))},
        });
    }
    return tree;
}

// The continuation's answer replaces the first descent's, which is kept
// apart.
void addSearch(QJsonObject &root, const SearchOutcome &search)
{
    root["tour"] = tourText(search.tour);
    root["cost"] = tourCost(search.tour);
    root["optimal"] = search.tour.has_value() && search.tour->optimal;
    root["firstDescent"] = QJsonObject{
        {"tour", tourText(search.firstDescent)},
        {"cost", tourCost(search.firstDescent)},
        {"optimal", search.firstDescent.has_value() && search.firstDescent->optimal},
    };
    root["branches"] = search.branches;
    root["tree"] = searchTreeJson(search);
}

} // namespace

QJsonObject SolveJson(const SolvedTask &solved, const TaskRun &run, const LogText &log, int shownStep)
{
    QJsonObject root = firstDescentJson(solved, log, shownStep);
    if (run.step) {
        root["step"] = shownStep;
        root["lastStep"] = solved.recording().lastStep();
    }
    if (run.explain)
        root["arithmetic"] = ArithmeticJson(solved.recording(), shownStep);
    if (const std::vector<SearchTour> tours = optimalTours(solved); !tours.empty()) {
        QJsonArray texts;
        for (const SearchTour &tour : tours)
            texts.append(QString::fromStdString(tour.PathText));
        root["optimalTours"] = texts;
    }
    if (solved.search)
        addSearch(root, *solved.search);
    return root;
}

} // namespace vetrama::cli
