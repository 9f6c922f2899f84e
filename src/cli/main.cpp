// vetrama-solve: solves a task the way the program does and prints its log.

#include "core/NullReporters.h"
#include "core/NumberText.h"
#include "core/PrintLayout.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/Solver.h"
#include "core/TaskInput.h"
#include "core/TextTask.h"
#include "io/FileIo.h"
#include "io/TaskFile.h"
#include "render/PaneLines.h"
#include "render/ResultsFiles.h"
#include "render/SearchTreePainter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace vetrama;

namespace {

constexpr int ExitBadInput = 2;
constexpr int ExitSolveFailed = 1;

const char *const HelpText = R"(Solves a travelling-salesman task of 3 to 5 cities by one descent of the
branch-and-bound tree and prints the solution log, exactly as the program
shows it.

TASK is a task file saved by the program (its first bytes are "VQ"), or a
text file, or - for standard input. The text form has one line per matrix row,
tokens separated by blanks. The number of rows (3 to 5) is the number of
cities and every row has that many tokens. Diagonal tokens are ignored
(write ... there); ... off the diagonal is a forbidden move. Numbers use . as
the decimal point and may carry an exponent (1.5e3). Blank lines and lines
starting with # are skipped.

With --save-task OUT, the task is also written to OUT as a task file that
the program loads (the file is replaced whole or not at all).

With --rtf, --bmp and --pdf the results are also written as the program
saves and prints them: the log as an RTF document, the search tree as the
300x470 BMP picture, and the printed page (the log beside the tree, with the
default print settings) as an A4 PDF. Each file is replaced whole or not at
all, and none is written when the solve overflows.

Output: the log, one line per line, in UTF-8. With --json, one object:
"variant", "cities", "log" (the lines), "bold" ([line, column] pairs,
0-based, each run 5 characters), "tour" (such as "1-3-2-4-1", or null when
no admissible tour was found), "cost" (or null), "optimal", "steps"
(branching steps) and "nodes" (the tree's node records in index order:
bound, row, col, level, isRight, included).

With --continue, the iterations are continued to a proved optimum (or to
the proof that no admissible tour exists) and appended to the log below the
first verdict; nothing is appended when the first descent proved its tour.
The JSON's "tour", "cost" and "optimal" then give the final answer, "steps"
the last step's number, "firstDescent" holds {"tour", "cost", "optimal"} of
the first descent, "branches" the branches examined, and "tree" every node
of the whole search (id, parent or null, row, col, included, bound, status:
followed, record, cut, dead or open). --tree-svg and --tree-png write the
whole search tree as the program's "Дерево поиска" window saves it (before
continuing, the first descent's tree with its rejected branches open).

Exit status: 0 when the task was solved (also when it has no admissible
tour), 1 when the arithmetic overflowed, 2 for bad input or bad options; an
error prints one line to standard error and nothing to standard output.)";

// One line on standard error. Bad input is quoted in the messages, so its
// control characters are shown escaped: a NUL would cut the line short, a
// line break would split it, and an escape sequence would reach the terminal.
void fail(const QString &message)
{
    QString shown;
    for (const QChar c : message) {
        const char16_t u = c.unicode();
        if (u == '\n')
            shown += QStringLiteral("\\n");
        else if (u == '\t')
            shown += QStringLiteral("\\t");
        else if (u == '\r')
            shown += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F)
            shown += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    const QByteArray line = "vetrama-solve: " + shown.toLocal8Bit() + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

// The nodes in the order the solve drew them, for the picture.
class DrawnNodes final : public TreeView
{
public:
    std::vector<TTreeNodeRec> drawn;

    void DrawNode(const TTreeNodeRec &node) override { drawn.push_back(node); }
};

// A task text is a few lines; anything larger is refused as soon as the
// limit is passed, so a device or a huge file is never swallowed whole.
constexpr qint64 MaxTaskText = 64 * 1024;

std::optional<QByteArray> readTask(const QString &name)
{
    QFile file;
    const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened) {
        fail(QStringLiteral("%1: cannot read: %2").arg(name, file.errorString()));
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
        fail(QStringLiteral("%1: cannot read: %2").arg(name, file.errorString()));
        return std::nullopt;
    }
    // A task file needs only its record; whatever follows it is not read.
    if (bytes.size() > MaxTaskText && !bytes.startsWith("VQ")) {
        fail(QStringLiteral("%1: the task text is larger than 64 KiB").arg(name));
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
    if (const auto error = AcceptTask(problem, record.CityCount, cell, CellTextRules{plain})) {
        fail(QStringLiteral("%1: cell (%2;%3): %4")
                 .arg(name)
                 .arg(error->row)
                 .arg(error->col)
                 .arg(QString::fromStdString(error->message)));
        return std::nullopt;
    }
    return problem;
}

std::optional<ProblemState> readProblem(const QString &name, const QByteArray &bytes)
{
    if (bytes.startsWith("VQ")) {
        const auto record = ReadTaskFile(std::span(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                                   static_cast<std::size_t>(bytes.size())));
        if (const auto *error = std::get_if<TaskFileError>(&record)) {
            // The newer-version message has a carriage return between its
            // two sentences; on a terminal it would overwrite the first.
            fail(QStringLiteral("%1: %2").arg(name,
                                              QString::fromStdString(error->message).replace('\r', ' ')));
            return std::nullopt;
        }
        return acceptTaskFile(name, std::get<TaskRecord>(record));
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
    return std::get<ProblemState>(parsed);
}

std::span<const std::uint8_t> asBytes(const QByteArray &bytes)
{
    return {reinterpret_cast<const std::uint8_t *>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

const QString SearchTreeTitle = QStringLiteral("Дерево поиска");

QJsonObject nodeJson(const TTreeNodeRec &node)
{
    return QJsonObject{{"bound", node.Bound}, {"row", node.Row},         {"col", node.Col},
                       {"level", node.Level}, {"isRight", node.IsRight}, {"included", node.Included}};
}

// The picture and the printed page need fonts and the widget style that
// measures the log pane; anything else runs without a GUI.
bool drawsResults(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"--bmp", "--pdf", "--tree-svg", "--tree-png"}) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0
                && (argv[i][length] == 0 || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

QtMessageHandler defaultMessageHandler = nullptr;

void quietQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && defaultMessageHandler)
        defaultMessageHandler(type, context, message);
}

// The results files the options ask for; the first failure ends the run.
std::optional<QString> writeResults(const std::optional<QString> &rtf, const std::optional<QString> &bmp,
                                    const std::optional<QString> &pdf, const LogText &log,
                                    const SolverState &solver, const SolveOutcome &outcome,
                                    const std::vector<TTreeNodeRec> &drawn, const NumberFormat &format)
{
    if (rtf)
        if (auto error = SaveLogRtf(*rtf, log))
            return error;
    if (bmp)
        if (auto error = SaveTreeBmp(*bmp, DrawTreeImage(drawn, format)))
            return error;
    if (pdf) {
        // The records this solve wrote, as the main window prints them.
        const auto written = WrittenRecords(solver, outcome);
        const QStringList lines = PaneLines(log, LogPaneFont(), FusionLogPaneViewportWidth);
        if (auto error = SaveResultsPdf(*pdf, lines, Settings{}, written, format))
            return error;
    }
    return std::nullopt;
}

int run(int argc, char *argv[])
{
    // A write past the file size limit then fails with its own reason and
    // the temporary file is removed, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    std::unique_ptr<QCoreApplication> app;
    if (drawsResults(argc, argv)) {
        // Nothing is shown, so no display is needed; and the platform's
        // notes (a missing runtime folder and the like) would break the
        // promise of one line on standard error for an error only.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        defaultMessageHandler = qInstallMessageHandler(quietQtNotes);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("vetrama-solve"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(HelpText));
    parser.addHelpOption();
    const QCommandLineOption variantOption(
        QStringLiteral("variant"), QStringLiteral("Task number in the headings, 1 to 999 (default 1)."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption separatorOption(
        QStringLiteral("decimal-separator"),
        QStringLiteral("Decimal separator of numbers in the log (default: the user's locale)."),
        QStringLiteral("C"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Print one JSON object."));
    const QCommandLineOption saveTaskOption(QStringLiteral("save-task"),
                                            QStringLiteral("Also write the task to OUT as a task file."),
                                            QStringLiteral("OUT"));
    const QCommandLineOption rtfOption(
        QStringLiteral("rtf"), QStringLiteral("Also write the log to FILE as RTF."), QStringLiteral("FILE"));
    const QCommandLineOption bmpOption(QStringLiteral("bmp"),
                                       QStringLiteral("Also write the search tree to FILE as a BMP picture."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"),
                                       QStringLiteral("Also write the printed page to FILE as an A4 PDF."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption continueOption(
        QStringLiteral("continue"),
        QStringLiteral("Continue the iterations to a proved optimum and append them to the log."));
    const QCommandLineOption treeSvgOption(QStringLiteral("tree-svg"),
                                           QStringLiteral("Also write the whole search tree to FILE as SVG."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption treePngOption(QStringLiteral("tree-png"),
                                           QStringLiteral("Also write the whole search tree to FILE as PNG."),
                                           QStringLiteral("FILE"));
    parser.addOptions({variantOption, separatorOption, jsonOption, saveTaskOption, rtfOption, bmpOption,
                       pdfOption, continueOption, treeSvgOption, treePngOption});
    parser.addPositionalArgument(QStringLiteral("TASK"),
                                 QStringLiteral("The task file, or - for standard input."));

    if (!parser.parse(QCoreApplication::arguments())) {
        fail(parser.errorText());
        return ExitBadInput;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    for (const QCommandLineOption *option :
         {&rtfOption, &bmpOption, &pdfOption, &treeSvgOption, &treePngOption}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty()) {
            fail(QStringLiteral("--%1: the file name is empty").arg(option->names().front()));
            return ExitBadInput;
        }
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        fail(QStringLiteral("expected one TASK argument; see --help"));
        return ExitBadInput;
    }

    const QString variantText = parser.value(variantOption);
    const auto variant = ParseInteger(variantText.toStdString());
    if (!std::holds_alternative<std::int32_t>(variant) || std::get<std::int32_t>(variant) < 1
        || std::get<std::int32_t>(variant) > 999) {
        fail(QStringLiteral("--variant: '%1' is not a task number from 1 to 999").arg(variantText));
        return ExitBadInput;
    }

    NumberFormat format{QLocale::system().decimalPoint().toStdString()};
    if (parser.isSet(separatorOption)) {
        const QString sep = parser.value(separatorOption);
        if (sep.size() != 1 || sep.at(0).isDigit() || sep.at(0).isSpace()) {
            fail(QStringLiteral("--decimal-separator: '%1' is not one character").arg(sep));
            return ExitBadInput;
        }
        format.decimalSeparator = sep.toStdString();
    }

    const QString taskName = positional.front();
    const auto bytes = readTask(taskName);
    if (!bytes)
        return ExitBadInput;

    const auto parsed = readProblem(taskName, *bytes);
    if (!parsed)
        return ExitBadInput;
    ProblemState problem = *parsed;

    if (parser.isSet(saveTaskOption)) {
        if (const auto error = SaveBytes(parser.value(saveTaskOption), WriteTaskFile(problem))) {
            fail(*error);
            return ExitBadInput;
        }
    }

    SolverState solver;
    LogText log;
    TextSolveLog textLog(log, problem, solver, format);
    DrawnNodes drawn;
    NullReporters others;
    const NumberLabels labels;
    ClearSolverState(solver);
    const std::string variantNumber = std::to_string(std::get<std::int32_t>(variant));
    const SolveOutcome outcome = SolveTask(problem, solver, variantNumber, others.reporters(textLog, drawn));
    if (outcome.error) {
        fail(QStringLiteral("%1: %2").arg(taskName, QString::fromStdString(*outcome.error)));
        return ExitSolveFailed;
    }

    auto fileOf = [&parser](const QCommandLineOption &option) {
        return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    // The continuation goes below the first verdict, before anything is
    // saved, so the RTF and the printed page carry the whole log.
    std::optional<SearchOutcome> search;
    if (parser.isSet(continueOption)) {
        search = ContinueSearch(problem, log, format, labels);
        if (search->error) {
            fail(QStringLiteral("%1: %2").arg(taskName, QString::fromStdString(*search->error)));
            return ExitSolveFailed;
        }
    }
    if (parser.isSet(treeSvgOption) || parser.isSet(treePngOption)) {
        // Before continuing, the tree is the first descent's, with the
        // branches it rejected still open.
        const SearchOutcome shown = search ? *search : FirstDescentTree(problem, labels);
        const SearchTreePainter painter(shown, format);
        if (parser.isSet(treeSvgOption)) {
            if (const auto error
                = SaveBytes(parser.value(treeSvgOption), asBytes(painter.toSvg(SearchTreeTitle)))) {
                fail(*error);
                return ExitBadInput;
            }
        }
        if (parser.isSet(treePngOption)) {
            if (const auto error
                = SaveBytes(parser.value(treePngOption), asBytes(painter.toPng(SearchTreePngScale)))) {
                fail(*error);
                return ExitBadInput;
            }
        }
    }

    if (const auto error = writeResults(fileOf(rtfOption), fileOf(bmpOption), fileOf(pdfOption), log, solver,
                                        outcome, drawn.drawn, format)) {
        fail(*error);
        return ExitBadInput;
    }

    if (parser.isSet(jsonOption)) {
        QJsonArray lines;
        for (const auto &line : log.lines)
            lines.append(QString::fromStdString(line));
        QJsonArray bold;
        for (const auto &run : log.bold)
            bold.append(QJsonArray{run.line, run.column});
        QJsonArray nodes;
        for (const TTreeNodeRec &node : WrittenRecords(solver, outcome))
            nodes.append(nodeJson(node));
        const bool found = outcome.tourFound();
        QJsonObject root{
            {"variant", QString::fromStdString(outcome.variantText)},
            {"cities", problem.CityCount},
            {"log", lines},
            {"bold", bold},
            {"tour",
             found ? QJsonValue(QString::fromStdString(*outcome.PathText)) : QJsonValue(QJsonValue::Null)},
            {"cost", found ? QJsonValue(outcome.cost) : QJsonValue(QJsonValue::Null)},
            {"optimal", found && outcome.optimal},
            {"steps", outcome.steps},
            {"nodes", nodes},
        };
        if (search) {
            const auto tourJson = [](const std::optional<SearchTour> &tour, const char *key) {
                if (!tour)
                    return QJsonValue(QJsonValue::Null);
                if (std::strcmp(key, "tour") == 0)
                    return QJsonValue(QString::fromStdString(tour->PathText));
                if (std::strcmp(key, "cost") == 0)
                    return QJsonValue(tour->cost);
                return QJsonValue(tour->optimal);
            };
            root["tour"] = tourJson(search->tour, "tour");
            root["cost"] = tourJson(search->tour, "cost");
            root["optimal"] = search->tour.has_value() && search->tour->optimal;
            root["steps"] = search->steps;
            root["firstDescent"] = QJsonObject{
                {"tour", tourJson(search->firstDescent, "tour")},
                {"cost", tourJson(search->firstDescent, "cost")},
                {"optimal", search->firstDescent.has_value() && search->firstDescent->optimal},
            };
            root["branches"] = search->branches;
            QJsonArray tree;
            for (const SearchNode &node : search->tree) {
                tree.append(QJsonObject{
                    {"id", node.id},
                    {"parent", node.parent ? QJsonValue(*node.parent) : QJsonValue(QJsonValue::Null)},
                    {"row", node.row},
                    {"col", node.col},
                    {"included", node.included},
                    {"bound", node.bound},
                    {"status", QString::fromLatin1(StatusName(node.status).data(),
                                                   static_cast<qsizetype>(StatusName(node.status).size()))},
                });
            }
            root["tree"] = tree;
        }
        const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
    } else {
        for (const auto &line : log.lines) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
        }
    }
    return std::fflush(stdout) == 0 ? 0 : ExitSolveFailed;
}

} // namespace

int main(int argc, char *argv[])
{
    // Only running out of memory can throw here; it ends the run with one
    // line, as every other failure does.
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "vetrama-solve: %s\n", error.what());
        return ExitSolveFailed;
    }
}
