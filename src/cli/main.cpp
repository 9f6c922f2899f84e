// vetrama-solve: solves a task the way the program does and prints its log.

#include "cli/ArithmeticJson.h"
#include "cli/DrawModule.h"
#include "core/ClassSet.h"
#include "core/NullReporters.h"
#include "core/NumberText.h"
#include "core/OptimalTours.h"
#include "core/PrintLayout.h"
#include "core/ProgramInfo.h"
#include "core/RuleNames.h"
#include "core/Search.h"
#include "core/SolutionLog.h"
#include "core/SolveRecording.h"
#include "core/Solver.h"
#include "core/TaskInput.h"
#include "core/TextTask.h"
#include "io/FileIo.h"
#include "io/Rtf.h"
#include "io/Settings.h"
#include "io/TaskFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <variant>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

using namespace vetrama;

namespace {

constexpr int ExitBadInput = 2;
constexpr int ExitSolveFailed = 1;
constexpr int ExitOutputFailed = 1;

const char *const HelpText = R"(Solves a travelling-salesman task of 3 to 5 cities by the branch-and-bound
method and prints the solution log, exactly as the program shows it: the
first descent of the search tree, and with --continue the continued
iterations to a proved optimum. It also writes the program's files (RTF,
BMP, PDF, the search tree as SVG or PNG, the task file) and makes class sets.

TASK is a task file saved by the program (its first bytes are "VQ"), or a
text file, or - for standard input. The text form has one line per matrix row,
tokens separated by blanks. The number of rows (3 to 5) is the number of
cities and every row has that many tokens. Diagonal tokens are ignored
(write ... there); ... off the diagonal is a forbidden move. Numbers use . as
the decimal point and may carry an exponent (1.5e3); costs above 1E20 in
magnitude are refused. Blank lines and lines starting with # are skipped.
When the costs are so large that a tour may cost 1E15 or more (the rows'
largest costs add up to that), the log's numbers, written with 15
significant digits, cannot tell every two tours apart, and the verdict says
that tours are compared to 15 significant digits.

The task is solved as variant --variant; without it, as the variant a task
file keeps (the program's editor, class sets and --save-task write it after
the record), or else as variant 1. With --save-task OUT, the task is also
written to OUT as a task file that the program loads, keeping the variant
it was solved as (the file is replaced whole or not at all).

With --rtf, --bmp and --pdf the results are also written as the program
saves and prints them: the log as an RTF document, the search tree as the
300x470 BMP picture, and the printed pages (the log beside the tree, with the
default print settings; the rest of a long log on further pages, headed
with the task and the page's number; after --continue, when the search went
past the first descent, a last page with the whole search tree) as an A4
PDF. Each file is replaced whole or not at all, and none is written when
the solve overflows. Every file option needs a name of its own, not empty
and not TASK's: two options on one file (also spelled differently, as out
and ./out, or through a symbolic link) are refused before anything is
written.

Output: the log, one line per line, in UTF-8. With --json, one object:
"variant", "cities", "log" (the lines), "bold" ([line, column] pairs,
0-based, each run 5 characters), "tour" (such as "1-3-2-4-1", or null when
no admissible tour was found), "cost" (or null), "optimal", "steps"
(the number of the last step, "Шаг № k") and "nodes" (the tree's node
records in index order: bound, row, col, level, isRight, included). When
the tour is known to be optimal, "optimalTours" lists every tour of its
cost: the answer first, then the others in the order of their cities.

With --continue, the iterations are continued to a proved optimum (or to
the proof that no admissible tour exists) and appended to the log below the
first verdict; nothing is appended when the first descent proved its tour.
The JSON's "tour", "cost" and "optimal" then give the final answer, "steps"
the last step's number as --step counts them (one more than the last
table's when the continuation wrote no table), "firstDescent" holds
{"tour", "cost", "optimal"} of the first descent, "branches" the branches
examined, and "tree" every node of the whole search (id, parent or null,
row, col, included, bound, status: followed, record, cut, dead or open).
When other tours cost as much as the optimal one, the log names them all
after the final verdict (after a first descent that proved its tour, that
is all that is appended).
--tree-svg and --tree-png write the whole search tree as the program's
"Дерево поиска" window saves it (before continuing, the first descent's
tree with its rejected branches open).

With --explain, the log is the detailed one, as the program writes it with
"Подробный журнал" set: the tables are numbered by row and column, and
after each step table come the row and column constants that reduced it,
their sum and the bound H, every zero's penalty as row minimum + column
minimum, the cell chosen, the bounds of excluding and of including it, and
which of the two is followed and why. The RTF and the printed pages carry
it too. The JSON then holds "arithmetic": one object per step table up to
the step shown, in log order, {"step", "rowConstants", "columnConstants"
(one per row or column, null for a struck one), "bound", "penalties"
([{"row", "col", "value"}] for every zero; a value is a number or "inf"),
"cell" ({"row", "col"}), "excludeBound", "includeBound", "decision"
("include" or "exclude")}, rows and columns counted from 1; a table
without a zero has null for the cell, the bounds and the decision.

Three conventions differ between books; by default the program's own rules
hold. With --forced-zero infinite, a zero that is the only admissible cell
of its row or column gets an infinite penalty, as in Little's method
(excluding it leaves no tour), so it is branched on at once; by default
that row or column counts 0. With --tie exclude, equal bounds of the two
children follow the exclusion; by default the inclusion. The continuation
follows the same conventions. An infinite penalty or bound is written "∞"
in the log and the pictures, and "inf" in the JSON. By default (--order
descent) the continuation finishes every descent it takes up before it
takes up the open branch of the smallest bound; with --order best-first it
leaves a descent as soon as an open branch has a smaller bound than the
child it would follow (neither a dead end nor cut off): both children of
that step stay open, a line of the log says so, and the open branch of the
smallest bound is taken up. The first descent is the same in either order.

With --step K, the log, the JSON's "log", "bold" and "nodes", and the RTF,
BMP and PDF files show the solve as it stood after step K: 0 is the header
with the step-0 table and the root, step k ends with the table "Шаг № k"
and what the descent drew after it, and the last step is the whole solve
with its verdict. With --continue, K counts on through the continuation's
tables; each begins with the line of the branch it belongs to when it is
that branch's first, and a continuation without any table is one step. The
JSON then also holds "step" (K) and "lastStep" (the last K, equal to
"steps").

With --class COUNT --out FOLDER, no task is read: a class set of COUNT
task variants (1 to 200) is drawn and written into FOLDER, which is created
when missing; a folder that already holds files is refused unless
--overwrite is given (then the set's files are replaced and others left
alone). The variants are numbered from --first, have --cities cities, costs
from --min to --max and the share --forbidden of their moves forbidden;
tasks without an admissible tour are drawn again. --only-proved keeps only
tasks whose first descent proves its tour optimal, --only-continued only
those that need the continued iterations. The same --seed and options give
the same set, byte for byte, on any machine; without --seed a random seed is
taken. The folder receives Задание_NNN.vtq per variant (task files the
program loads), Условия.pdf (the task sheets, two to a page), Ответы.pdf (a
table of the answers, then each variant's whole log, continued to the
proved optimum, beside its tree, and the whole search tree of each variant
that needed the continued iterations) and Ответы.json ({"seed", "parameters",
"rules", "variants": [{"variant", "file", "tour", "cost", "provedByDescent",
"steps"}]}). The answers follow --forced-zero, --tie and --order, named
under the answers' heading and in the JSON's "rules": {"forcedZero",
"tie", "order"}, in the options' words. Every file is written whole or not at all, and nothing is
written when the set cannot be drawn. Output: one line per variant: its
number, its task file, the optimal tour, its cost, and "proved" or
"continued"; on a terminal, standard error shows the progress.

Exit status: 0 when the task was solved (also when it has no admissible
tour) or the class set written, 1 when the arithmetic overflowed or standard
output could not be written, 2 for bad input, bad options or a file that
could not be read or written. An error prints one line to standard error
and nothing to standard output (when standard output itself fails, part of
the output may have reached it).)";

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

// Why standard output first failed (a system error number), or 0. It is
// kept from the write that failed: stdio drops what it could not write, so
// the flush at the end may succeed and tell nothing.
int outputError = 0;

void keepOutputError()
{
    if (outputError == 0)
        outputError = errno != 0 ? errno : EIO;
}

void writeOut(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        keepOutputError();
}

// The end of every run that wrote to standard output: a write that failed
// (a full disk, a closed output) is reported in one line and ends the run
// with its own status rather than passing for a result.
int finishOutput()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        keepOutputError();
    if (outputError == 0)
        return 0;
    fail(QStringLiteral("standard output: %1").arg(QString::fromStdString(IoErrorReason(outputError))));
    return ExitOutputFailed;
}

// A standard output or error that the caller closed would hand its number
// to the next file opened (the task, or one of Qt's own descriptors), and
// what is written there would go into that file. /dev/null opened for
// reading in its place makes every write fail instead, and be reported.
void holdClosedOutputs()
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
}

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
    // A task file needs only its record and the trailer after it (far less
    // than the limit); whatever follows them is not read.
    if (bytes.size() > MaxTaskText && !bytes.startsWith("VQ")) {
        fail(QStringLiteral("%1: the task text is larger than 64 KiB").arg(name));
        return std::nullopt;
    }
    return bytes;
}

// The task as read, with the variant a task file keeps.
struct GivenTask
{
    ProblemState problem;
    std::optional<std::uint32_t> variant;
};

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

std::optional<GivenTask> readProblem(const QString &name, const QByteArray &bytes)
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

// A file named on the command line: by which option (or TASK), and as given.
struct NamedFile
{
    QString by;
    QString name;
};

// The file a name reaches: from the current folder, with "." and "..", and
// the symbolic links of the part that exists, resolved (the writer writes
// through a link). Hard links are left apart: a file written atomically
// replaces its own name only.
std::filesystem::path reachedFile(const QString &name)
{
    const std::filesystem::path path(QFile::encodeName(name).toStdString());
    std::error_code failed;
    const std::filesystem::path whole = std::filesystem::absolute(path, failed);
    if (failed)
        return path.lexically_normal();
    if (std::filesystem::path reached = std::filesystem::weakly_canonical(whole, failed); !failed)
        return reached;
    return whole.lexically_normal();
}

// Two outputs on one file would leave only the last one written, and an
// output on the task file would replace the task: either is refused before
// anything is written.
std::optional<QString> sameFileTwice(const std::vector<NamedFile> &files)
{
    std::vector<std::filesystem::path> reached;
    for (const NamedFile &file : files) {
        const std::filesystem::path here = reachedFile(file.name);
        for (std::size_t k = 0; k < reached.size(); ++k)
            if (reached[k] == here)
                return QStringLiteral("%1 and %2 name the same file '%3'")
                    .arg(files[k].by, file.by, file.name);
        reached.push_back(here);
    }
    return std::nullopt;
}

// Any bytes, through the one atomic writer; or the message: the file and
// the reason.
std::optional<QString> saveBytes(const QString &path, std::span<const std::uint8_t> bytes)
{
    if (const auto error
        = WriteFileAtomically(std::filesystem::path(QFile::encodeName(path).toStdString()), bytes))
        return QString::fromStdString(error->message);
    return std::nullopt;
}

QJsonObject nodeJson(const TTreeNodeRec &node)
{
    return QJsonObject{{"bound", JsonNumber(node.Bound)},
                       {"row", node.Row},
                       {"col", node.Col},
                       {"level", node.Level},
                       {"isRight", node.IsRight},
                       {"included", node.Included}};
}

// The picture and the printed page need fonts and Qt GUI, which only the
// drawing module links; anything else runs with Qt Core alone.
bool drawsResults(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"--bmp", "--pdf", "--tree-svg", "--tree-png", "--class"}) {
            const std::size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0
                && (argv[i][length] == 0 || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

struct DrawModule
{
    VetramaDrawApplication application = nullptr;
    VetramaDrawResults results = nullptr;
    VetramaDrawClassSet classSet = nullptr;
};

// The drawing module lies beside the executable in the build tree and in
// its own folder under the library folder when installed
// (VETRAMA_DRAW_MODULE_DIR, relative to the executable's folder). Nothing
// else is searched: not the current folder, nor any path the environment
// names. On failure, why it cannot be used.
std::variant<DrawModule, QString> loadDrawModule()
{
    std::error_code failed;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        return QStringLiteral("the drawing module cannot be found: %1")
            .arg(QString::fromLocal8Bit(failed.message().c_str()));
    const std::filesystem::path folder = executable.parent_path();
    const std::filesystem::path installed = (folder / VETRAMA_DRAW_MODULE_DIR).lexically_normal();
    std::optional<std::filesystem::path> found;
    for (const std::filesystem::path &dir : {folder, installed}) {
        if (std::filesystem::exists(dir / VETRAMA_DRAW_MODULE_NAME, failed)) {
            found = dir / VETRAMA_DRAW_MODULE_NAME;
            break;
        }
    }
    if (!found)
        return QStringLiteral("the drawing module %1 is missing (looked in %2 and %3)")
            .arg(QLatin1String(VETRAMA_DRAW_MODULE_NAME), QFile::decodeName(folder.c_str()),
                 QFile::decodeName(installed.c_str()));
    // dlopen() would wait in open() for a FIFO's writer, for good: only a
    // regular file is handed to it.
    if (!std::filesystem::is_regular_file(*found, failed))
        return QStringLiteral("the drawing module is not a regular file: %1")
            .arg(QFile::decodeName(found->c_str()));
    // Kept loaded to the end: the application object comes from it.
    void *handle = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QStringLiteral("the drawing module cannot be loaded: %1")
            .arg(QString::fromLocal8Bit(dlerror()));
    DrawModule module{reinterpret_cast<VetramaDrawApplication>(dlsym(handle, VetramaDrawApplicationName)),
                      reinterpret_cast<VetramaDrawResults>(dlsym(handle, VetramaDrawResultsName)),
                      reinterpret_cast<VetramaDrawClassSet>(dlsym(handle, VetramaDrawClassSetName))};
    if (!module.application || !module.results || !module.classSet)
        return QStringLiteral("%1 is not the drawing module").arg(QFile::decodeName(found->c_str()));
    return module;
}

VetramaDrawRecord drawRecord(const TTreeNodeRec &node)
{
    return {node.Bound, node.Row, node.Col, node.Level, node.IsRight, node.Included};
}

std::vector<VetramaDrawRecord> drawRecords(std::span<const TTreeNodeRec> nodes)
{
    std::vector<VetramaDrawRecord> result;
    result.reserve(nodes.size());
    for (const TTreeNodeRec &node : nodes)
        result.push_back(drawRecord(node));
    return result;
}

// The files the drawing module writes, in its order; the first failure ends
// the run.
struct DrawnFiles
{
    std::optional<QString> treeSvg;
    std::optional<QString> treePng;
    std::optional<QString> bmp;
    std::optional<QString> pdf;
};

std::optional<QString> drawResults(const DrawModule &module, const DrawnFiles &files, const LogText &log,
                                   std::span<const TTreeNodeRec> records, std::span<const TTreeNodeRec> drawn,
                                   const SearchOutcome *search, const NumberFormat &format)
{
    if (!files.treeSvg && !files.treePng && !files.bmp && !files.pdf)
        return std::nullopt;
    std::vector<const char *> lines;
    lines.reserve(log.lines.size());
    for (const std::string &line : log.lines)
        lines.push_back(line.c_str());
    std::vector<int> bold;
    for (const BoldRun &run : log.bold) {
        bold.push_back(run.line);
        bold.push_back(run.column);
    }
    const std::vector<VetramaDrawRecord> recordsShown = drawRecords(records);
    const std::vector<VetramaDrawRecord> drawnShown = drawRecords(drawn);
    std::vector<VetramaDrawSearchNode> tree;
    if (search) {
        for (const SearchNode &node : search->tree)
            tree.push_back({node.id, node.parent.value_or(-1), node.row, node.col, node.included, node.bound,
                            static_cast<int>(node.status), node.takenUpAs.value_or(0)});
    }
    const auto name = [](const std::optional<QString> &file) {
        return file ? std::optional<QByteArray>(file->toUtf8()) : std::nullopt;
    };
    const std::optional<QByteArray> treeSvg = name(files.treeSvg), treePng = name(files.treePng),
                                    bmp = name(files.bmp), pdf = name(files.pdf);
    const auto text
        = [](const std::optional<QByteArray> &bytes) { return bytes ? bytes->constData() : nullptr; };
    const VetramaDrawRequest request{
        VetramaDrawVersion,
        format.decimalSeparator.c_str(),
        lines.data(),
        lines.size(),
        bold.data(),
        log.bold.size(),
        recordsShown.data(),
        recordsShown.size(),
        drawnShown.data(),
        drawnShown.size(),
        tree.data(),
        tree.size(),
        search && search->recordNode ? *search->recordNode : -1,
        text(treeSvg),
        text(treePng),
        text(bmp),
        text(pdf),
    };
    if (const char *error = module.results(&request))
        return QString::fromUtf8(error);
    return std::nullopt;
}

// The options of a class set (--class), refused in a single task's run and
// the other way round.
struct ClassSetOptions
{
    QCommandLineOption count{
        QStringLiteral("class"),
        QStringLiteral("Write a class set of COUNT task variants (1 to 200) into --out."),
        QStringLiteral("COUNT")};
    QCommandLineOption out{QStringLiteral("out"),
                           QStringLiteral("The class set's folder (created when missing)."),
                           QStringLiteral("FOLDER")};
    QCommandLineOption first{QStringLiteral("first"),
                             QStringLiteral("Number of the set's first variant (default 1)."),
                             QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption cities{QStringLiteral("cities"),
                              QStringLiteral("Cities of the set's tasks, 3 to 5 (default 5)."),
                              QStringLiteral("N"), QStringLiteral("5")};
    QCommandLineOption min{
        QStringLiteral("min"),
        QStringLiteral("Smallest cost in the set's tasks, 0 to 9999 (default %1).").arg(Settings{}.RandMin),
        QStringLiteral("A"), QString::number(Settings{}.RandMin)};
    QCommandLineOption max{
        QStringLiteral("max"),
        QStringLiteral("Largest cost in the set's tasks, 0 to 9999 (default %1).").arg(Settings{}.RandMax),
        QStringLiteral("B"), QString::number(Settings{}.RandMax)};
    QCommandLineOption forbidden{
        QStringLiteral("forbidden"),
        QStringLiteral("Share of the moves forbidden in each task, 0 to 0.5 (default 0)."),
        QStringLiteral("SHARE"), QStringLiteral("0")};
    QCommandLineOption seed{
        QStringLiteral("seed"),
        QStringLiteral("Seed of the set's draw, 0 to 18446744073709551615 (default: a random one)."),
        QStringLiteral("S")};
    QCommandLineOption onlyProved{QStringLiteral("only-proved"),
                                  QStringLiteral("Only tasks whose first descent proves its tour optimal.")};
    QCommandLineOption onlyContinued{
        QStringLiteral("only-continued"),
        QStringLiteral("Only tasks whose optimum needs the continued iterations.")};
    QCommandLineOption overwrite{QStringLiteral("overwrite"),
                                 QStringLiteral("Write the set into a folder that already holds files.")};

    [[nodiscard]] QList<QCommandLineOption> all() const
    {
        return {count, out, first, cities, min, max, forbidden, seed, onlyProved, onlyContinued, overwrite};
    }
};

// The conventions a teacher chooses, for one task and a class set alike.
struct RuleOptions
{
    QCommandLineOption forcedZero{
        QStringLiteral("forced-zero"),
        QStringLiteral("Penalty of a zero that is the only admissible cell of its row or column: zero "
                       "(default) or infinite."),
        QStringLiteral("RULE")};
    QCommandLineOption tie{
        QStringLiteral("tie"),
        QStringLiteral("The branch followed when both bounds are equal: include (default) or exclude."),
        QStringLiteral("RULE")};
    QCommandLineOption order{
        QStringLiteral("order"),
        QStringLiteral("The order the continued search takes its branches in: descent (default; every "
                       "descent is finished) or best-first."),
        QStringLiteral("ORDER")};

    [[nodiscard]] QList<QCommandLineOption> all() const { return {forcedZero, tie, order}; }
};

// The rule an option names, its default when it is not given; none, with
// the message written, for a word that names no rule.
template<typename Rule>
std::optional<Rule> ruleOption(const QCommandLineParser &parser, const QCommandLineOption &option,
                               Rule fallback, std::optional<Rule> (*parse)(std::string_view),
                               const char *words)
{
    if (!parser.isSet(option))
        return fallback;
    const QString value = parser.value(option);
    const std::optional<Rule> rule = parse(value.toStdString());
    if (!rule)
        fail(QStringLiteral("--%1: '%2' is not %3").arg(option.names().front(), value, QLatin1String(words)));
    return rule;
}

std::optional<BranchRules> conventions(const QCommandLineParser &parser, const RuleOptions &options)
{
    const BranchRules defaults;
    const auto forcedZero
        = ruleOption(parser, options.forcedZero, defaults.forcedZero, ParseForcedZero, "zero or infinite");
    if (!forcedZero)
        return std::nullopt;
    const auto tie = ruleOption(parser, options.tie, defaults.tie, ParseTieRule, "include or exclude");
    if (!tie)
        return std::nullopt;
    const auto order
        = ruleOption(parser, options.order, defaults.order, ParseSearchOrder, "descent or best-first");
    if (!order)
        return std::nullopt;
    return BranchRules{*forcedZero, *tie, *order};
}

std::optional<int> integerOption(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    const QString text = parser.value(option);
    const auto value = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(value)) {
        fail(QStringLiteral("--%1: '%2' is not a whole number").arg(option.names().front(), text));
        return std::nullopt;
    }
    return std::get<std::int32_t>(value);
}

struct ClassSetRun
{
    bool showProgress = false;
};

int classSetProgress(void *context, int done, int total)
{
    if (static_cast<ClassSetRun *>(context)->showProgress)
        std::fprintf(stderr, "\rvetrama-solve: %d/%d", done, total);
    return 1;
}

// One line per variant: the number, the task file, the tour, the cost, and
// whether the first descent proved it or the iterations were continued.
void classVariantWritten(void *, const VetramaClassVariant *variant)
{
    const std::string line = std::to_string(variant->variant) + " " + variant->file + " " + variant->tour
                             + " " + FormatNumber(variant->cost, NumberFormat{"."}) + " "
                             + (variant->provedByDescent ? "proved" : "continued") + "\n";
    writeOut(line);
}

// Draws a class set and writes its files through the drawing module, in
// this one process with its one application object.
int writeClassSet(const QCommandLineParser &parser, const ClassSetOptions &options, const DrawModule &module,
                  const NumberFormat &format, const BranchRules &rules)
{
    if (!parser.isSet(options.out)) {
        fail(QStringLiteral("--class: the folder is missing; give it with --out"));
        return ExitBadInput;
    }
    if (parser.value(options.out).isEmpty()) {
        fail(QStringLiteral("--out: the folder name is empty"));
        return ExitBadInput;
    }
    if (parser.isSet(options.onlyProved) && parser.isSet(options.onlyContinued)) {
        fail(QStringLiteral("--only-proved and --only-continued exclude each other"));
        return ExitBadInput;
    }
    std::array<int, 5> numbers{};
    const std::array<const QCommandLineOption *, 5> numbered{&options.count, &options.first, &options.cities,
                                                             &options.min, &options.max};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto value = integerOption(parser, *numbered[i]);
        if (!value)
            return ExitBadInput;
        numbers[i] = *value;
    }
    const QString shareText = parser.value(options.forbidden);
    const auto share = ParseNumber(shareText.toStdString(), NumberFormat{"."});
    if (!std::holds_alternative<double>(share)) {
        fail(QStringLiteral("--forbidden: '%1' is not a number").arg(shareText));
        return ExitBadInput;
    }
    std::uint64_t seed = 0;
    if (parser.isSet(options.seed)) {
        const QString seedText = parser.value(options.seed);
        const std::optional<std::uint64_t> parsed = ParseClassSetSeed(seedText.toStdString());
        if (!parsed) {
            fail(QStringLiteral("--seed: '%1' is not a number from 0 to 18446744073709551615").arg(seedText));
            return ExitBadInput;
        }
        seed = *parsed;
    } else {
        // The seed drawn is kept in Ответы.json, so the set can be made again.
        std::random_device device;
        seed = (std::uint64_t{device()} << 32) | device();
    }
    const ClassSetFilter filter = parser.isSet(options.onlyProved)      ? ClassSetFilter::ProvedByDescent
                                  : parser.isSet(options.onlyContinued) ? ClassSetFilter::NeedsContinuation
                                                                        : ClassSetFilter::All;
    const QByteArray folder = parser.value(options.out).toUtf8();
    ClassSetRun run{isatty(STDERR_FILENO) == 1};
    const VetramaClassSetRequest request{
        VetramaDrawVersion,
        format.decimalSeparator.c_str(),
        numbers[1],
        numbers[0],
        numbers[2],
        numbers[3],
        numbers[4],
        std::get<double>(share),
        seed,
        static_cast<int>(filter),
        static_cast<int>(rules.forcedZero),
        static_cast<int>(rules.tie),
        static_cast<int>(rules.order),
        parser.isSet(options.overwrite) ? 1 : 0,
        folder.constData(),
        &run,
        classSetProgress,
        classVariantWritten,
    };
    const char *message = nullptr;
    const int status = module.classSet(&request, &message);
    if (run.showProgress)
        std::fputc('\n', stderr);
    if (status != ClassSetWritten) {
        // A file that cannot be written is bad input here as for one task.
        fail(QString::fromUtf8(message ? message : "the class set was not written"));
        return ExitBadInput;
    }
    return finishOutput();
}

int run(int argc, char *argv[])
{
    // A write past the file size limit then fails with its own reason and
    // the temporary file is removed, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    holdClosedOutputs();
    // The drawing module, when a picture or the pages are asked for, makes
    // the application object they need. When it cannot be loaded, the
    // options are still read and the task checked; the run fails before
    // anything is written.
    std::optional<std::variant<DrawModule, QString>> drawing;
    std::unique_ptr<QCoreApplication> app;
    if (drawsResults(argc, argv)) {
        drawing = loadDrawModule();
        if (const auto *module = std::get_if<DrawModule>(&*drawing))
            app.reset(static_cast<QCoreApplication *>(module->application(&argc, argv)));
    }
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vetrama-solve"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(HelpText));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption variantOption(
        QStringLiteral("variant"),
        QStringLiteral("Task number in the headings, 1 to 999 (default: the task file's, or 1)."),
        QStringLiteral("N"));
    const QCommandLineOption separatorOption(
        QStringLiteral("decimal-separator"),
        QStringLiteral("Decimal separator of numbers in the log, . or , (default: the user's locale)."),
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
                                       QStringLiteral("Also write the printed pages to FILE as an A4 PDF."),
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
    const QCommandLineOption stepOption(
        QStringLiteral("step"),
        QStringLiteral("Show the solve as it stood after step K (0: the header; the last: the whole solve)."),
        QStringLiteral("K"));
    const QCommandLineOption explainOption(
        QStringLiteral("explain"),
        QStringLiteral("Write the detailed log: numbered tables and the arithmetic of every step."));
    const RuleOptions ruleOptions;
    parser.addOptions({variantOption, separatorOption, jsonOption, saveTaskOption, rtfOption, bmpOption,
                       pdfOption, continueOption, treeSvgOption, treePngOption, stepOption, explainOption});
    parser.addOptions(ruleOptions.all());
    const ClassSetOptions classSet;
    parser.addOptions(classSet.all());
    parser.addPositionalArgument(QStringLiteral("TASK"),
                                 QStringLiteral("The task file, or - for standard input."));

    if (!parser.parse(QCoreApplication::arguments())) {
        fail(parser.errorText());
        return ExitBadInput;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        const QByteArray help = parser.helpText().toLocal8Bit();
        writeOut(std::string_view(help.constData(), static_cast<std::size_t>(help.size())));
        return finishOutput();
    }
    if (parser.isSet(QStringLiteral("version"))) {
        writeOut(std::string("vetrama-solve ") + ProgramVersion + "\n");
        return finishOutput();
    }
    NumberFormat format{QLocale::system().decimalPoint().toStdString()};
    if (parser.isSet(separatorOption)) {
        // The separators the program's editor reads; any other character
        // would make numbers such as 10e75 out of 10.75.
        const QString sep = parser.value(separatorOption);
        if (sep != QLatin1String(".") && sep != QLatin1String(",")) {
            fail(QStringLiteral("--decimal-separator: '%1' is not . or ,").arg(sep));
            return ExitBadInput;
        }
        format.decimalSeparator = sep.toStdString();
    }
    // The conventions, for a task and a class set alike; the defaults are
    // the program's own rules.
    const std::optional<BranchRules> rules = conventions(parser, ruleOptions);
    if (!rules)
        return ExitBadInput;
    // A class set is a run of its own: no task, none of a task's options.
    if (parser.isSet(classSet.count)) {
        for (const QCommandLineOption *option :
             {&variantOption, &jsonOption, &saveTaskOption, &rtfOption, &bmpOption, &pdfOption,
              &continueOption, &treeSvgOption, &treePngOption, &stepOption, &explainOption}) {
            if (parser.isSet(*option)) {
                fail(QStringLiteral("--%1: not with --class").arg(option->names().front()));
                return ExitBadInput;
            }
        }
        if (!parser.positionalArguments().isEmpty()) {
            fail(QStringLiteral("--class takes no TASK argument; see --help"));
            return ExitBadInput;
        }
        // drawsResults saw --class, so the module was looked for.
        if (const QString *error = drawing ? std::get_if<QString>(&*drawing) : nullptr) {
            fail(QStringLiteral("--class: %1").arg(*error));
            return ExitBadInput;
        }
        if (!drawing)
            return ExitBadInput;
        return writeClassSet(parser, classSet, std::get<DrawModule>(*drawing), format, *rules);
    }
    for (const QCommandLineOption &option : classSet.all()) {
        if (parser.isSet(option)) {
            fail(QStringLiteral("--%1: only with --class").arg(option.names().front()));
            return ExitBadInput;
        }
    }
    // The files in the order they are written.
    const std::array<const QCommandLineOption *, 6> outputs{&saveTaskOption, &treeSvgOption, &treePngOption,
                                                            &rtfOption,      &bmpOption,     &pdfOption};
    for (const QCommandLineOption *option : outputs) {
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
    {
        std::vector<NamedFile> files;
        if (positional.front() != QLatin1String("-"))
            files.push_back({QStringLiteral("TASK"), positional.front()});
        for (const QCommandLineOption *option : outputs)
            if (parser.isSet(*option))
                files.push_back({QStringLiteral("--") + option->names().front(), parser.value(*option)});
        if (const auto error = sameFileTwice(files)) {
            fail(*error);
            return ExitBadInput;
        }
    }

    std::optional<std::uint32_t> wantedVariant;
    if (parser.isSet(variantOption)) {
        const QString variantText = parser.value(variantOption);
        const auto variant = ParseInteger(variantText.toStdString());
        if (!std::holds_alternative<std::int32_t>(variant) || std::get<std::int32_t>(variant) < 1
            || std::get<std::int32_t>(variant) > 999) {
            fail(QStringLiteral("--variant: '%1' is not a task number from 1 to 999").arg(variantText));
            return ExitBadInput;
        }
        wantedVariant = static_cast<std::uint32_t>(std::get<std::int32_t>(variant));
    }

    std::optional<int> wantedStep;
    if (parser.isSet(stepOption)) {
        const QString stepText = parser.value(stepOption);
        const auto step = ParseInteger(stepText.toStdString());
        if (!std::holds_alternative<std::int32_t>(step)) {
            fail(QStringLiteral("--step: '%1' is not a step number").arg(stepText));
            return ExitBadInput;
        }
        wantedStep = std::get<std::int32_t>(step);
    }

    const QString taskName = positional.front();
    const auto bytes = readTask(taskName);
    if (!bytes)
        return ExitBadInput;

    const auto parsed = readProblem(taskName, *bytes);
    if (!parsed)
        return ExitBadInput;
    ProblemState problem = parsed->problem;
    const ProblemState task = problem;
    const std::uint32_t variant = wantedVariant.value_or(parsed->variant.value_or(1));

    // The solve is recorded step by step; the log, the picture and the
    // records shown are those of the step asked for, by default the last.
    SolverState solver;
    NullReporters others;
    const NumberLabels labels;
    ClearSolverState(solver);
    const std::string variantNumber = std::to_string(variant);
    RecordedSolve solved = RecordSolve(problem, solver, variantNumber, format, others.reporters(),
                                       parser.isSet(explainOption), *rules);
    const SolveOutcome &outcome = solved.outcome;
    SolveRecording &recording = solved.recording;
    // The continuation goes below the first verdict, before anything is
    // saved, so the RTF and the printed page carry the whole log.
    std::optional<SearchOutcome> search;
    if (!outcome.error && parser.isSet(continueOption))
        search = ContinueRecording(recording, labels);
    // The steps are known only once the solve has run; nothing has been
    // written yet when the step asked for does not exist.
    const bool solveFailed = outcome.error || (search && search->error);
    if (wantedStep && !solveFailed && (*wantedStep < 0 || *wantedStep > recording.lastStep())) {
        fail(QStringLiteral("--step: %1 is not a step from 0 to %2")
                 .arg(*wantedStep)
                 .arg(recording.lastStep()));
        return ExitBadInput;
    }
    const int shownStep = wantedStep.value_or(recording.lastStep());

    const DrawModule *drawModule = nullptr;
    for (const QCommandLineOption *option : {&bmpOption, &pdfOption, &treeSvgOption, &treePngOption}) {
        if (!parser.isSet(*option))
            continue;
        if (const QString *error = drawing ? std::get_if<QString>(&*drawing) : nullptr) {
            fail(QStringLiteral("--%1: %2").arg(option->names().front(), *error));
            return ExitBadInput;
        }
        drawModule = &std::get<DrawModule>(*drawing);
    }

    if (parser.isSet(saveTaskOption)) {
        if (const auto error = saveBytes(parser.value(saveTaskOption), WriteTaskFile(task, variant))) {
            fail(*error);
            return ExitBadInput;
        }
    }
    if (outcome.error) {
        fail(QStringLiteral("%1: %2").arg(taskName, QString::fromStdString(*outcome.error)));
        return ExitSolveFailed;
    }
    if (search && search->error) {
        fail(QStringLiteral("%1: %2").arg(taskName, QString::fromStdString(*search->error)));
        return ExitSolveFailed;
    }
    const LogText log = recording.logAt(shownStep);

    auto fileOf = [&parser](const QCommandLineOption &option) {
        return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
    };
    // The files are written in the order tree SVG, tree PNG, RTF, BMP, PDF.
    if (parser.isSet(treeSvgOption) || parser.isSet(treePngOption)) {
        // Before continuing, the tree is the first descent's, with the
        // branches it rejected still open.
        const SearchOutcome shown = search ? *search : FirstDescentTree(problem, labels, *rules);
        if (const auto error = drawResults(
                *drawModule, {fileOf(treeSvgOption), fileOf(treePngOption), std::nullopt, std::nullopt}, log,
                {}, {}, &shown, format)) {
            fail(*error);
            return ExitBadInput;
        }
    }
    if (parser.isSet(rtfOption)) {
        const std::string rtf = WriteRtf(log);
        if (const auto error
            = saveBytes(parser.value(rtfOption),
                        std::span(reinterpret_cast<const std::uint8_t *>(rtf.data()), rtf.size()))) {
            fail(*error);
            return ExitBadInput;
        }
    }
    if (parser.isSet(bmpOption) || parser.isSet(pdfOption)) {
        // The printed pages carry the whole search once it is continued,
        // as it stood at the step shown.
        std::optional<SearchOutcome> printed = search;
        if (printed && shownStep < recording.lastStep()) {
            printed->tree = recording.step(shownStep).tree;
            printed->recordNode.reset();
        }
        if (const auto error
            = drawResults(*drawModule, {std::nullopt, std::nullopt, fileOf(bmpOption), fileOf(pdfOption)},
                          log, recording.recordsAt(shownStep), recording.drawnAt(shownStep),
                          printed ? &*printed : nullptr, format)) {
            fail(*error);
            return ExitBadInput;
        }
    }

    if (parser.isSet(jsonOption)) {
        QJsonArray lines;
        for (const auto &line : log.lines)
            lines.append(QString::fromStdString(line));
        QJsonArray bold;
        for (const auto &run : log.bold)
            bold.append(QJsonArray{run.line, run.column});
        QJsonArray nodes;
        for (const TTreeNodeRec &node : recording.recordsAt(shownStep))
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
            // The steps as --step counts them: after a continuation that
            // wrote no table of its own, one more than the last table's.
            {"steps", recording.lastStep()},
            {"nodes", nodes},
        };
        if (wantedStep) {
            root["step"] = shownStep;
            root["lastStep"] = recording.lastStep();
        }
        if (parser.isSet(explainOption))
            root["arithmetic"] = ArithmeticJson(recording, shownStep);
        // Every tour of the optimal cost, once the answer is known to be
        // optimal: after the continuation, or when the first descent proved
        // its tour.
        std::vector<SearchTour> optimalTours;
        if (search && search->tour && search->tour->optimal)
            optimalTours = search->optimalTours;
        else if (!search && found && outcome.optimal)
            optimalTours = OptimalTours(task, labels, SearchTour{*outcome.PathText, outcome.cost, true});
        if (!optimalTours.empty()) {
            QJsonArray tours;
            for (const SearchTour &tour : optimalTours)
                tours.append(QString::fromStdString(tour.PathText));
            root["optimalTours"] = tours;
        }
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
                    {"bound", JsonNumber(node.bound)},
                    {"status", QString::fromLatin1(StatusName(node.status).data(),
                                                   static_cast<qsizetype>(StatusName(node.status).size()))},
                });
            }
            root["tree"] = tree;
        }
        const QByteArray json = QJsonDocument(root).toJson(QJsonDocument::Indented);
        writeOut(std::string_view(json.constData(), static_cast<std::size_t>(json.size())));
    } else {
        for (const auto &line : log.lines) {
            writeOut(line);
            writeOut("\n");
        }
    }
    return finishOutput();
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
