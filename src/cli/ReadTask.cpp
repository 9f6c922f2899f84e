#include "cli/ReadTask.h"

#include "cli/Console.h"
#include "core/NumberText.h"
#include "core/TaskInput.h"
#include "core/TextTask.h"
#include "core/Texts.h"
#include "io/TaskFile.h"

#include <QByteArray>
#include <QFile>

#include <span>
#include <string_view>
#include <variant>

namespace vetrama::cli {

namespace {

// A task text is a few lines; anything larger is refused as soon as the
// limit is passed, so a device or a huge file is never swallowed whole.
constexpr qint64 MaxTaskText = 64 * 1024;
static_assert(TaskFileReadSize <= MaxTaskText);

std::optional<QByteArray> readTask(const QString &name)
{
    QFile file;
    const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        fail(Cli::tr("%1: не удаётся прочитать: %2").arg(name, file.errorString()));
        return std::nullopt;
    }
    // A pipe hands its bytes over in pieces: read until the limit or the end.
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(MaxTaskText + 1 - bytes.size());
        bytes += piece;
        if (piece.isEmpty() || bytes.size() > MaxTaskText)
            break;
    }
    if (file.error() != QFileDevice::NoError) {
        fail(Cli::tr("%1: не удаётся прочитать: %2").arg(name, file.errorString()));
        return std::nullopt;
    }
    // A task file needs only its record and the trailer after it (far less
    // than the limit); whatever follows them is not read.
    if (bytes.size() > MaxTaskText && !bytes.startsWith("VQ")) {
        fail(Cli::tr("%1: текст задания больше 64 КиБ").arg(name));
        return std::nullopt;
    }
    return bytes;
}

// A task file is taken as the program takes it: loaded into the editor's
// grid as text in the general number format, then accepted from that text.
std::optional<ProblemState> acceptTaskFile(const QString &name, const TaskRecord &record)
{
    ProblemState problem;
    problem.CostMatrix = record.CostMatrix;
    const NumberFormat plain{"."};
    const auto cell = [&](int r, int c) { return FormatNumber(record.CostMatrix(r, c), plain); };
    if (const auto accepted = AcceptTask(problem, record.CityCount, cell, CellTextRules{plain});
        const auto *error = accepted.failure()) {
        fail(Cli::tr("%1: клетка (%2;%3): %4")
                 .arg(name)
                 .arg(error->row)
                 .arg(error->col)
                 .arg(QString::fromStdString(CellErrorText(*error))));
        return std::nullopt;
    }
    return problem;
}

std::optional<GivenTask> parseTask(const QString &name, const QByteArray &bytes)
{
    if (bytes.startsWith("VQ")) {
        const auto record = ReadTaskFile(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                                   static_cast<std::size_t>(bytes.size())));
        if (const auto *error = std::get_if<TaskFileError>(&record)) {
            // io's own words for a short file are English; the reader's
            // are the table's.
            const std::string &message = error->kind == TaskFileErrorKind::ReadBeyondEnd
                                             ? Text(TextId::TaskFileTooShort)
                                             : error->message;
            // The newer-version message has a carriage return between its
            // two sentences; on a terminal it would overwrite the first.
            fail(QStringLiteral("%1: %2").arg(name, QString::fromStdString(message).replace('\r', ' ')));
            return std::nullopt;
        }
        const auto &accepted = std::get<TaskRecord>(record);
        auto problem = acceptTaskFile(name, accepted);
        if (!problem)
            return std::nullopt;
        return GivenTask{std::move(*problem), accepted.variant};
    }
    const auto parsed
        = ParseTextTask(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (const auto *error = std::get_if<TextTaskError>(&parsed)) {
        QString where = name;
        if (error->line > 0)
            where += QStringLiteral(":%1").arg(error->line);
        fail(QStringLiteral("%1: %2").arg(where, QString::fromStdString(error->message)));
        return std::nullopt;
    }
    return GivenTask{std::get<ProblemState>(parsed), std::nullopt};
}

} // namespace

std::optional<GivenTask> readGivenTask(const QString &name)
{
    const auto bytes = readTask(name);
    if (!bytes)
        return std::nullopt;
    return parseTask(name, *bytes);
}

} // namespace vetrama::cli
