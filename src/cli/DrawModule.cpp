// vetrama-solve-draw: the pictures and the printed pages of vetrama-solve.

#include "cli/DrawModule.h"

#include "core/ClassSet.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "io/Settings.h"
#include "render/ClassSetFiles.h"
#include "render/PaneLines.h"
#include "render/PrintPage.h"
#include "render/ResultsFiles.h"
#include "render/SearchTreePainter.h"

#include <QGuiApplication>

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace vetrama;

namespace {

QtMessageHandler defaultMessageHandler = nullptr;

void quietQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && defaultMessageHandler)
        defaultMessageHandler(type, context, message);
}

const QString SearchTreeTitle = QStringLiteral("Дерево поиска");

std::vector<TTreeNodeRec> treeRecords(const VetramaDrawRecord *records, std::size_t count)
{
    std::vector<TTreeNodeRec> result;
    result.reserve(count);
    for (const VetramaDrawRecord &record : std::span(records, count))
        result.push_back(TTreeNodeRec{
            record.bound, static_cast<std::uint8_t>(record.row), static_cast<std::uint8_t>(record.col),
            static_cast<std::uint8_t>(record.level), record.isRight != 0, record.included != 0});
    return result;
}

SearchOutcome searchTree(const VetramaDrawRequest &request)
{
    SearchOutcome search;
    for (const VetramaDrawSearchNode &node : std::span(request.searchTree, request.searchNodeCount)) {
        SearchNode copy;
        copy.id = node.id;
        if (node.parent >= 0)
            copy.parent = node.parent;
        copy.row = node.row;
        copy.col = node.col;
        copy.included = node.included != 0;
        copy.bound = node.bound;
        copy.status = static_cast<SearchNodeStatus>(node.status);
        if (node.takenUpAs > 0)
            copy.takenUpAs = node.takenUpAs;
        search.tree.push_back(copy);
    }
    if (request.recordNode >= 0)
        search.recordNode = request.recordNode;
    return search;
}

std::optional<QString> saveBytes(const char *file, const QByteArray &bytes)
{
    return SaveBytes(QString::fromUtf8(file),
                     std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())));
}

// The task's title as the log's first line names it ("Задание № 3"), as
// the window heads its pictures; empty without a log.
QString taskTitle(const VetramaDrawRequest &request)
{
    if (request.logLineCount == 0)
        return {};
    return QString::fromUtf8(request.logLines[0]).trimmed();
}

std::optional<QString> drawResults(const VetramaDrawRequest &request)
{
    const NumberFormat format{request.decimalSeparator};
    if (request.treeSvgFile || request.treePngFile) {
        const SearchTreePainter painter(searchTree(request), format);
        const QString heading = taskTitle(request);
        const QString title
            = heading.isEmpty() ? SearchTreeTitle : SearchTreeTitle + QStringLiteral(" - ") + heading;
        if (request.treeSvgFile)
            if (auto error = saveBytes(request.treeSvgFile, painter.toSvg(title, heading)))
                return error;
        if (request.treePngFile)
            if (auto error = saveBytes(request.treePngFile, painter.toPng(SearchTreePngScale, heading)))
                return error;
    }
    if (request.bmpFile) {
        const std::vector<TTreeNodeRec> drawn = treeRecords(request.drawn, request.drawnCount);
        if (auto error = SaveTreeBmp(QString::fromUtf8(request.bmpFile), DrawTreeImage(drawn, format)))
            return error;
    }
    if (request.pdfFile) {
        LogText log;
        for (const char *line : std::span(request.logLines, request.logLineCount))
            log.lines.emplace_back(line);
        const std::span runs(request.boldRuns, 2 * request.boldRunCount);
        for (std::size_t i = 0; i < runs.size(); i += 2)
            log.bold.push_back(BoldRun{runs[i], runs[i + 1]});
        // The records the solve had written, as the main window prints them.
        const std::vector<TTreeNodeRec> records = treeRecords(request.records, request.recordCount);
        const QStringList lines = PaneLines(log, LogPaneFont(), FusionLogPaneViewportWidth);
        // The log's first line is the task's title, " Задание № 7".
        PrintExtras extras;
        if (!log.lines.empty())
            extras.title = QString::fromStdString(log.lines.front()).trimmed();
        // The whole search, when one is sent, as it stood at the step shown.
        const SearchOutcome search = searchTree(request);
        if (!search.tree.empty())
            extras.search = &search;
        if (auto error
            = SaveResultsPdf(QString::fromUtf8(request.pdfFile), lines, Settings{}, records, format, extras))
            return error;
    }
    return std::nullopt;
}

int drawClassSet(const VetramaClassSetRequest &request, std::string &message)
{
    const BranchRules rules{static_cast<ForcedZero>(request.forcedZero), static_cast<TieRule>(request.tie),
                            static_cast<SearchOrder>(request.order)};
    const ClassSetParameters parameters{request.firstVariant,
                                        request.count,
                                        request.cities,
                                        request.costMin,
                                        request.costMax,
                                        request.forbiddenShare,
                                        request.seed,
                                        static_cast<ClassSetFilter>(request.filter),
                                        rules};
    ClassSetWriteOptions options;
    options.overwrite = request.overwrite != 0;
    options.format = NumberFormat{request.decimalSeparator};
    const QString folder = QString::fromUtf8(request.folder);
    const auto tell = [&](int done, int total) {
        return !request.progress || request.progress(request.context, done, total) != 0;
    };
    const ClassSetMade made = MakeClassSet(parameters, folder, options, tell);
    message = made.message.toStdString();
    switch (made.status) {
    case ClassSetWriteStatus::Written:
        break;
    case ClassSetWriteStatus::Cancelled:
        return ClassSetCancelled;
    case ClassSetWriteStatus::Refused:
        return ClassSetRefused;
    case ClassSetWriteStatus::Failed:
        return ClassSetFailed;
    }
    if (request.written) {
        for (const ClassVariant &v : made.set.variants) {
            const std::string file = ClassVariantFileName(v.variant);
            const VetramaClassVariant shown{
                v.variant, file.c_str(), v.tour.c_str(), v.cost, v.provedByDescent ? 1 : 0, v.steps};
            request.written(request.context, &shown);
        }
    }
    return ClassSetWritten;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void *vetrama_draw_application(int *argc, char **argv)
{
    // Nothing is shown, so no display is needed; and the platform's notes
    // (a missing runtime folder and the like) would break the promise of
    // one line on standard error for an error only.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultMessageHandler = qInstallMessageHandler(quietQtNotes);
    QCoreApplication *app = new QGuiApplication(*argc, argv);
    return app;
}

extern "C" __attribute__((visibility("default"))) const char *
vetrama_draw_results(const VetramaDrawRequest *request)
{
    static std::string error;
    if (request->version != VetramaDrawVersion) {
        error = "the drawing module does not match this vetrama-solve";
        return error.c_str();
    }
    // Nothing is thrown across the C boundary.
    try {
        if (const auto failed = drawResults(*request)) {
            error = failed->toStdString();
            return error.c_str();
        }
        return nullptr;
    } catch (const std::exception &caught) {
        error = caught.what();
        return error.c_str();
    }
}

extern "C" __attribute__((visibility("default"))) int
vetrama_draw_class_set(const VetramaClassSetRequest *request, const char **message)
{
    static std::string reason;
    reason.clear();
    int status = ClassSetFailed;
    if (request->version != VetramaDrawVersion) {
        reason = "the drawing module does not match this vetrama-solve";
    } else {
        // Nothing is thrown across the C boundary.
        try {
            status = drawClassSet(*request, reason);
        } catch (const std::exception &caught) {
            reason = caught.what();
            status = ClassSetFailed;
        }
    }
    *message = status == ClassSetWritten ? nullptr : reason.c_str();
    return status;
}
