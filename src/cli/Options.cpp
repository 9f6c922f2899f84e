#include "cli/Options.h"

#include "cli/Console.h"
#include "core/ProgramInfo.h"
#include "core/RuleNames.h"
#include "io/Settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>

namespace vetrama::cli {

namespace {

const char *const HelpText = R"(Solves a travelling-salesman task of 3 to 10 cities by the branch-and-bound
method and prints the solution log, exactly as the program shows it: the
first descent of the search tree, and with --continue the continued
iterations to a proved optimum. It also writes the program's files (RTF,
BMP, PDF, the search tree as SVG or PNG, the task file) and makes class sets.

TASK is a task file saved by the program (its first bytes are "VQ"), or a
text file, or - for standard input. The text form has one line per matrix row,
tokens separated by blanks. The number of rows (3 to 10) is the number of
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
300x470 BMP picture (100 higher for each city past five), and the printed
pages (the log beside the tree, with the default print settings; the rest of a long log on further pages, headed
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

// The options of a single task, refused with a class set.
struct TaskOptions
{
    QCommandLineOption variant{
        QStringLiteral("variant"),
        QStringLiteral("Task number in the headings, 1 to 999 (default: the task file's, or 1)."),
        QStringLiteral("N")};
    QCommandLineOption json{QStringLiteral("json"), QStringLiteral("Print one JSON object.")};
    QCommandLineOption saveTask{QStringLiteral("save-task"),
                                QStringLiteral("Also write the task to OUT as a task file."),
                                QStringLiteral("OUT")};
    QCommandLineOption rtf{QStringLiteral("rtf"), QStringLiteral("Also write the log to FILE as RTF."),
                           QStringLiteral("FILE")};
    QCommandLineOption bmp{QStringLiteral("bmp"),
                           QStringLiteral("Also write the search tree to FILE as a BMP picture."),
                           QStringLiteral("FILE")};
    QCommandLineOption pdf{QStringLiteral("pdf"),
                           QStringLiteral("Also write the printed pages to FILE as an A4 PDF."),
                           QStringLiteral("FILE")};
    QCommandLineOption continueSearch{
        QStringLiteral("continue"),
        QStringLiteral("Continue the iterations to a proved optimum and append them to the log.")};
    QCommandLineOption treeSvg{QStringLiteral("tree-svg"),
                               QStringLiteral("Also write the whole search tree to FILE as SVG."),
                               QStringLiteral("FILE")};
    QCommandLineOption treePng{QStringLiteral("tree-png"),
                               QStringLiteral("Also write the whole search tree to FILE as PNG."),
                               QStringLiteral("FILE")};
    QCommandLineOption step{
        QStringLiteral("step"),
        QStringLiteral("Show the solve as it stood after step K (0: the header; the last: the whole solve)."),
        QStringLiteral("K")};
    QCommandLineOption explain{
        QStringLiteral("explain"),
        QStringLiteral("Write the detailed log: numbered tables and the arithmetic of every step.")};

    // In the order the help lists them and a class set refuses them.
    [[nodiscard]] std::array<const QCommandLineOption *, 11> all() const
    {
        return {&variant,        &json,    &saveTask, &rtf,  &bmp,    &pdf,
                &continueSearch, &treeSvg, &treePng,  &step, &explain};
    }
};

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
                              QStringLiteral("Cities of the set's tasks, 3 to 10 (default 5)."),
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

// Every option, declared once for the parser and the reading of it.
struct DeclaredOptions
{
    QCommandLineOption separator{
        QStringLiteral("decimal-separator"),
        QStringLiteral("Decimal separator of numbers in the log, . or , (default: the user's locale)."),
        QStringLiteral("C")};
    TaskOptions task;
    RuleOptions rules;
    ClassSetOptions classSet;

    void addTo(QCommandLineParser &parser) const
    {
        const auto add = [&parser](const QCommandLineOption &option) { parser.addOption(option); };
        add(task.variant);
        add(separator);
        for (const QCommandLineOption *option : task.all())
            if (option != &task.variant)
                add(*option);
        parser.addOptions(rules.all());
        parser.addOptions(classSet.all());
    }
};

std::optional<QString> valueIfSet(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    return parser.isSet(option) ? std::optional<QString>(parser.value(option)) : std::nullopt;
}

QStringList namesGiven(const QCommandLineParser &parser, const auto &options)
{
    QStringList names;
    for (const QCommandLineOption *option : options)
        if (parser.isSet(*option))
            names << option->names().front();
    return names;
}

Options readOptions(const QCommandLineParser &parser, const DeclaredOptions &declared)
{
    const TaskOptions &task = declared.task;
    const ClassSetOptions &set = declared.classSet;
    Options options;
    options.decimalSeparator = valueIfSet(parser, declared.separator);
    options.forcedZero = valueIfSet(parser, declared.rules.forcedZero);
    options.tie = valueIfSet(parser, declared.rules.tie);
    options.order = valueIfSet(parser, declared.rules.order);
    options.positional = parser.positionalArguments();
    options.variant = valueIfSet(parser, task.variant);
    options.step = valueIfSet(parser, task.step);
    options.json = parser.isSet(task.json);
    options.continueSearch = parser.isSet(task.continueSearch);
    options.explain = parser.isSet(task.explain);
    options.files = {valueIfSet(parser, task.saveTask), valueIfSet(parser, task.treeSvg),
                     valueIfSet(parser, task.treePng),  valueIfSet(parser, task.rtf),
                     valueIfSet(parser, task.bmp),      valueIfSet(parser, task.pdf)};
    options.classCount = valueIfSet(parser, set.count);
    options.out = valueIfSet(parser, set.out);
    options.first = parser.value(set.first);
    options.cities = parser.value(set.cities);
    options.min = parser.value(set.min);
    options.max = parser.value(set.max);
    options.forbidden = parser.value(set.forbidden);
    options.seed = valueIfSet(parser, set.seed);
    options.onlyProved = parser.isSet(set.onlyProved);
    options.onlyContinued = parser.isSet(set.onlyContinued);
    options.overwrite = parser.isSet(set.overwrite);
    options.taskOptionsGiven = namesGiven(parser, task.all());
    const QList<QCommandLineOption> setOptions = set.all();
    std::vector<const QCommandLineOption *> setPointers;
    for (const QCommandLineOption &option : setOptions)
        setPointers.push_back(&option);
    options.classSetOptionsGiven = namesGiven(parser, setPointers);
    return options;
}

// The rule an option names, its default when it is not given; none, with
// the message written, for a word that names no rule.
template<typename Rule>
std::optional<Rule> ruleOption(const std::optional<QString> &value, const char *name, Rule fallback,
                               std::optional<Rule> (*parse)(std::string_view), const char *words)
{
    if (!value)
        return fallback;
    const std::optional<Rule> rule = parse(value->toStdString());
    if (!rule)
        fail(QStringLiteral("--%1: '%2' is not %3").arg(QLatin1String(name), *value, QLatin1String(words)));
    return rule;
}

std::optional<BranchRules> conventions(const Options &options)
{
    const BranchRules defaults;
    const auto forcedZero = ruleOption(options.forcedZero, "forced-zero", defaults.forcedZero,
                                       ParseForcedZero, "zero or infinite");
    if (!forcedZero)
        return std::nullopt;
    const auto tie = ruleOption(options.tie, "tie", defaults.tie, ParseTieRule, "include or exclude");
    if (!tie)
        return std::nullopt;
    const auto order
        = ruleOption(options.order, "order", defaults.order, ParseSearchOrder, "descent or best-first");
    if (!order)
        return std::nullopt;
    return BranchRules{*forcedZero, *tie, *order};
}

std::optional<int> integerOption(const QString &text, const char *name)
{
    const auto value = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(value)) {
        fail(QStringLiteral("--%1: '%2' is not a whole number").arg(QLatin1String(name), text));
        return std::nullopt;
    }
    return std::get<std::int32_t>(value);
}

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

// The files of a task's run: each named, none twice, none the task itself.
bool checkFiles(const TaskRun &run)
{
    const std::vector<NamedFile> outputs = run.files.given();
    for (const NamedFile &file : outputs) {
        if (file.name.isEmpty()) {
            fail(QStringLiteral("%1: the file name is empty").arg(file.by));
            return false;
        }
    }
    return true;
}

bool checkSameFiles(const TaskRun &run)
{
    std::vector<NamedFile> files;
    if (run.task != QLatin1String("-"))
        files.push_back({QStringLiteral("TASK"), run.task});
    for (const NamedFile &file : run.files.given())
        files.push_back(file);
    if (const auto error = sameFileTwice(files)) {
        fail(*error);
        return false;
    }
    return true;
}

std::optional<std::uint32_t> variantOption(const QString &text)
{
    const auto variant = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(variant) || std::get<std::int32_t>(variant) < 1
        || std::get<std::int32_t>(variant) > 999) {
        fail(QStringLiteral("--variant: '%1' is not a task number from 1 to 999").arg(text));
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::get<std::int32_t>(variant));
}

std::optional<int> stepOption(const QString &text)
{
    const auto step = ParseInteger(text.toStdString());
    if (!std::holds_alternative<std::int32_t>(step)) {
        fail(QStringLiteral("--step: '%1' is not a step number").arg(text));
        return std::nullopt;
    }
    return std::get<std::int32_t>(step);
}

std::optional<std::uint64_t> seedOption(const std::optional<QString> &text)
{
    if (!text) {
        // The seed drawn is kept in Ответы.json, so the set can be made again.
        std::random_device device;
        return (std::uint64_t{device()} << 32) | device();
    }
    const std::optional<std::uint64_t> seed = ParseClassSetSeed(text->toStdString());
    if (!seed)
        fail(QStringLiteral("--seed: '%1' is not a number from 0 to 18446744073709551615").arg(*text));
    return seed;
}

// The set's numbers as given, each a whole number, and its share a number.
std::optional<ClassSetParameters> classSetNumbers(const Options &options)
{
    ClassSetParameters parameters;
    const std::array<std::tuple<const QString *, const char *, int *>, 5> numbers{
        {{&*options.classCount, "class", &parameters.count},
         {&options.first, "first", &parameters.firstVariant},
         {&options.cities, "cities", &parameters.cities},
         {&options.min, "min", &parameters.costMin},
         {&options.max, "max", &parameters.costMax}}};
    for (const auto &[text, name, number] : numbers) {
        const auto value = integerOption(*text, name);
        if (!value)
            return std::nullopt;
        *number = *value;
    }
    const auto share = ParseNumber(options.forbidden.toStdString(), NumberFormat{"."});
    if (!std::holds_alternative<double>(share)) {
        fail(QStringLiteral("--forbidden: '%1' is not a number").arg(options.forbidden));
        return std::nullopt;
    }
    parameters.forbiddenShare = std::get<double>(share);
    return parameters;
}

} // namespace

std::vector<NamedFile> OutputFiles::given() const
{
    const std::array<std::pair<const char *, const std::optional<QString> *>, 6> files{
        {{"--save-task", &saveTask},
         {"--tree-svg", &treeSvg},
         {"--tree-png", &treePng},
         {"--rtf", &rtf},
         {"--bmp", &bmp},
         {"--pdf", &pdf}}};
    std::vector<NamedFile> result;
    for (const auto &[by, name] : files)
        if (*name)
            result.push_back({QLatin1String(by), **name});
    return result;
}

std::variant<Options, int> readCommandLine()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(HelpText));
    parser.addHelpOption();
    parser.addVersionOption();
    const DeclaredOptions declared;
    declared.addTo(parser);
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
    return readOptions(parser, declared);
}

std::optional<RunSettings> checkRunSettings(const Options &options)
{
    NumberFormat format{QLocale::system().decimalPoint().toStdString()};
    if (const auto &separator = options.decimalSeparator) {
        // The separators the program's editor reads; any other character
        // would make numbers such as 10e75 out of 10.75.
        if (*separator != QLatin1String(".") && *separator != QLatin1String(",")) {
            fail(QStringLiteral("--decimal-separator: '%1' is not . or ,").arg(*separator));
            return std::nullopt;
        }
        format.decimalSeparator = separator->toStdString();
    }
    // The defaults are the program's own rules.
    const std::optional<BranchRules> rules = conventions(options);
    if (!rules)
        return std::nullopt;
    return RunSettings{format, *rules};
}

std::optional<TaskRun> checkTaskRun(const Options &options)
{
    if (!options.classSetOptionsGiven.isEmpty()) {
        fail(QStringLiteral("--%1: only with --class").arg(options.classSetOptionsGiven.front()));
        return std::nullopt;
    }
    TaskRun run;
    run.files = options.files;
    if (!checkFiles(run))
        return std::nullopt;
    if (options.positional.size() != 1) {
        fail(QStringLiteral("expected one TASK argument; see --help"));
        return std::nullopt;
    }
    run.task = options.positional.front();
    if (!checkSameFiles(run))
        return std::nullopt;
    if (options.variant) {
        run.variant = variantOption(*options.variant);
        if (!run.variant)
            return std::nullopt;
    }
    if (options.step) {
        run.step = stepOption(*options.step);
        if (!run.step)
            return std::nullopt;
    }
    run.json = options.json;
    run.continueSearch = options.continueSearch;
    run.explain = options.explain;
    return run;
}

bool checkClassSetAlone(const Options &options)
{
    if (!options.taskOptionsGiven.isEmpty()) {
        fail(QStringLiteral("--%1: not with --class").arg(options.taskOptionsGiven.front()));
        return false;
    }
    if (!options.positional.isEmpty()) {
        fail(QStringLiteral("--class takes no TASK argument; see --help"));
        return false;
    }
    return true;
}

std::optional<ClassSetRun> checkClassSetRun(const Options &options, const BranchRules &rules)
{
    if (!options.out) {
        fail(QStringLiteral("--class: the folder is missing; give it with --out"));
        return std::nullopt;
    }
    if (options.out->isEmpty()) {
        fail(QStringLiteral("--out: the folder name is empty"));
        return std::nullopt;
    }
    if (options.onlyProved && options.onlyContinued) {
        fail(QStringLiteral("--only-proved and --only-continued exclude each other"));
        return std::nullopt;
    }
    const std::optional<ClassSetParameters> numbers = classSetNumbers(options);
    if (!numbers)
        return std::nullopt;
    ClassSetRun run{*numbers, *options.out, options.overwrite};
    const std::optional<std::uint64_t> seed = seedOption(options.seed);
    if (!seed)
        return std::nullopt;
    run.parameters.seed = *seed;
    run.parameters.filter = options.onlyProved      ? ClassSetFilter::ProvedByDescent
                            : options.onlyContinued ? ClassSetFilter::NeedsContinuation
                                                    : ClassSetFilter::All;
    run.parameters.rules = rules;
    return run;
}

} // namespace vetrama::cli
