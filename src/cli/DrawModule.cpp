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

#include <cstring>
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

Result<Done, QString> saveBytes(const std::string &file, const QByteArray &bytes)
{
    return SaveBytes(QString::fromStdString(file),
                     std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())));
}

// The task's title as the log's first line names it ("Задание № 3"), as
// the window heads its pictures; empty without a log.
QString taskTitle(const LogText &log)
{
    if (log.lines.empty())
        return {};
    return QString::fromStdString(log.lines.front()).trimmed();
}

Result<Done, QString> drawTreePictures(const DrawRequest &request)
{
    static const SearchOutcome none;
    const SearchTreePainter painter(request.search ? *request.search : none, request.format);
    const QString heading = taskTitle(request.log);
    const QString searchTree = QCoreApplication::translate("DrawModule", "Дерево поиска");
    const QString title = heading.isEmpty() ? searchTree : searchTree + QStringLiteral(" - ") + heading;
    if (request.files.treeSvg)
        if (auto saved = saveBytes(*request.files.treeSvg, painter.toSvg(title, heading)); !saved.ok())
            return saved;
    if (request.files.treePng)
        return saveBytes(*request.files.treePng, painter.toPng(SearchTreePngScale, heading));
    return Done{};
}

// The printed pages as the main window prints them: the log beside the
// records the solve had written, headed by the task's title, and the whole
// search, when one is sent, as it stood at the step shown.
Result<Done, QString> drawPages(const DrawRequest &request)
{
    const QStringList lines = PaneLines(request.log, LogPaneFont(), FusionLogPaneViewportWidth);
    PrintExtras extras;
    extras.title = taskTitle(request.log);
    extras.wideLog = request.log.tableWidth > 0;
    if (request.search && !request.search->tree.empty())
        extras.search = request.search;
    return SaveResultsPdf(QString::fromStdString(*request.files.pdf), lines, Settings{}, request.records,
                          request.format, extras);
}

Result<Done, QString> drawResults(const DrawRequest &request)
{
    if (request.files.treeSvg || request.files.treePng)
        if (auto drawn = drawTreePictures(request); !drawn.ok())
            return drawn;
    if (request.files.bmp)
        if (auto saved = SaveTreeBmp(QString::fromStdString(*request.files.bmp),
                                     DrawTreeImage(request.drawn, request.format));
            !saved.ok())
            return saved;
    if (request.files.pdf)
        return drawPages(request);
    return Done{};
}

// The set written, or why it was not.
Result<Done, std::string> drawClassSet(const ClassSetRequest &request, ClassSetReply &reply)
{
    ClassSetWriteOptions options;
    options.overwrite = request.overwrite;
    options.format = request.format;
    const auto tell = [&](int done, int total) { return !request.progress || request.progress(done, total); };
    ClassSetMade made
        = MakeClassSet(request.parameters, QString::fromStdString(request.folder), options, tell);
    if (made.status != ClassSetWriteStatus::Written)
        return made.message.toStdString();
    reply.variants = std::move(made.set.variants);
    return Done{};
}

const char *otherBuild()
{
    static const std::string text
        = QCoreApplication::translate("Cli", "модуль рисования не подходит к этому vetrama-solve")
              .toStdString();
    return text.c_str();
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

extern "C" __attribute__((visibility("default"))) const char *vetrama_draw_results(const char *version,
                                                                                   const DrawRequest *request)
{
    if (std::strcmp(version, DrawInterfaceVersion) != 0)
        return otherBuild();
    static std::string error;
    // Nothing is thrown across the C boundary.
    try {
        FillTexts(request->language);
        if (const auto drawn = drawResults(*request); const QString *failed = drawn.failure()) {
            error = failed->toStdString();
            return error.c_str();
        }
        return nullptr;
    } catch (const std::exception &caught) {
        error = caught.what();
        return error.c_str();
    }
}

extern "C" __attribute__((visibility("default"))) const char *
vetrama_draw_class_set(const char *version, const ClassSetRequest *request, ClassSetReply *reply)
{
    if (std::strcmp(version, DrawInterfaceVersion) != 0)
        return otherBuild();
    static std::string reason;
    // Nothing is thrown across the C boundary.
    try {
        FillTexts(request->language);
        const auto drawn = drawClassSet(*request, *reply);
        const std::string *failed = drawn.failure();
        if (!failed)
            return nullptr;
        reason = *failed;
    } catch (const std::exception &caught) {
        reason = caught.what();
    }
    return reason.c_str();
}
