#include "cli/Writers.h"

#include "cli/Console.h"
#include "cli/SolveJson.h"
#include "io/FileIo.h"
#include "io/Rtf.h"
#include "io/TaskFile.h"

#include <QFile>
#include <QJsonDocument>

#include <cstdio>
#include <filesystem>
#include <span>

#include <unistd.h>

namespace vetrama::cli {

namespace {

// Any bytes, through the one atomic writer.
bool saveBytes(const QString &path, std::span<const std::uint8_t> bytes)
{
    if (const auto written
        = WriteFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes);
        const auto *error = written.failure()) {
        fail(QString::fromStdString(FileErrorText(*error)));
        return false;
    }
    return true;
}

std::optional<std::string> utf8Name(const std::optional<QString> &file)
{
    return file ? std::optional<std::string>(file->toStdString()) : std::nullopt;
}

bool drawResults(const DrawModule &module, const DrawRequest &request)
{
    if (const char *error = module.results(DrawInterfaceVersion, &request)) {
        fail(QString::fromUtf8(error));
        return false;
    }
    return true;
}

} // namespace

bool writeTaskFile(const QString &path, const ProblemState &task, std::uint32_t variant)
{
    return saveBytes(path, WriteTaskFile(task, variant));
}

bool writeTreePictures(const DrawModule &module, const OutputFiles &files, const SolvedTask &solved,
                       const LogText &log, const RunSettings &settings)
{
    // Before continuing, the tree is the first descent's, with the branches
    // it rejected still open.
    const SearchOutcome shown
        = solved.search ? *solved.search : FirstDescentTree(solved.problem, NumberLabels{}, settings.rules);
    DrawRequest request{settings.format, log, {}, {}, &shown, {}};
    request.language = CurrentLanguage();
    request.files.treeSvg = utf8Name(files.treeSvg);
    request.files.treePng = utf8Name(files.treePng);
    return drawResults(module, request);
}

bool writeRtf(const QString &path, const LogText &log)
{
    const std::string rtf = WriteRtf(log);
    return saveBytes(path, std::span(reinterpret_cast<const std::uint8_t *>(rtf.data()), rtf.size()));
}

bool writeBmpAndPdf(const DrawModule &module, const OutputFiles &files, const SolvedTask &solved,
                    const LogText &log, int shownStep, const NumberFormat &format)
{
    const SolveRecording &recording = solved.recording();
    // The printed pages carry the whole search once it is continued, as it
    // stood at the step shown.
    std::optional<SearchOutcome> printed = solved.search;
    if (printed && shownStep < recording.lastStep()) {
        printed->tree = recording.step(shownStep).tree;
        printed->recordNode.reset();
    }
    DrawRequest request{format,
                        log,
                        recording.recordsAt(shownStep),
                        recording.drawnAt(shownStep),
                        printed ? &*printed : nullptr,
                        {}};
    request.language = CurrentLanguage();
    request.files.bmp = utf8Name(files.bmp);
    request.files.pdf = utf8Name(files.pdf);
    return drawResults(module, request);
}

void printLog(const LogText &log)
{
    for (const auto &line : log.lines) {
        writeOut(line);
        writeOut("\n");
    }
}

void printJson(const SolvedTask &solved, const TaskRun &run, const LogText &log, int shownStep)
{
    const QByteArray json
        = QJsonDocument(SolveJson(solved, run, log, shownStep)).toJson(QJsonDocument::Indented);
    writeOut(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
}

int writeClassSet(const DrawModule &module, const ClassSetRun &run, const NumberFormat &format)
{
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    ClassSetRequest request{run.parameters, format, run.overwrite, run.folder.toStdString(), {}};
    request.language = CurrentLanguage();
    request.progress = [showProgress](int done, int total) {
        if (showProgress)
            std::fprintf(stderr, "\rvetrama-solve: %d/%d", done, total);
        return true;
    };
    ClassSetReply reply;
    const char *failure = module.classSet(DrawInterfaceVersion, &request, &reply);
    // One line per variant: the number, the task file, the tour, the cost,
    // and whether the first descent proved it or the iterations were
    // continued.
    for (const ClassVariant &variant : reply.variants)
        writeOut(std::to_string(variant.variant) + " " + ClassVariantFileName(variant.variant) + " "
                 + variant.tour + " " + FormatNumber(variant.cost, NumberFormat{"."}) + " "
                 + (variant.provedByDescent ? "proved" : "continued") + "\n");
    if (showProgress)
        std::fputc('\n', stderr);
    if (failure) {
        // A file that cannot be written is bad input here as for one task.
        fail(QString::fromUtf8(failure));
        return ExitBadInput;
    }
    return finishOutput();
}

} // namespace vetrama::cli
