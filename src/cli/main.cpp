// vetrama-solve: solves a task the way the program does and prints its log.
//
// A run reads its options (Options.h), checks them, reads and solves the
// task (ReadTask.h, Solve.h) and writes what was asked for, one writer per
// output (Writers.h); a class set is drawn and written by the drawing
// module (DrawModule.h).

#include "cli/Console.h"
#include "cli/LoadDrawModule.h"
#include "cli/Options.h"
#include "cli/ReadTask.h"
#include "cli/Solve.h"
#include "cli/Writers.h"
#include "core/NumberText.h"
#include "core/ProgramInfo.h"
#include "core/Texts.h"
#include "render/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <array>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

using namespace vetrama;
using namespace vetrama::cli;

namespace {

// The drawing module when the arguments ask for it: loaded, or why not.
using Drawing = std::optional<std::variant<DrawModule, ModuleFailure>>;

// The drawing module, when a picture, the pages or a class set is asked
// for, makes the application object they need. When it cannot be loaded,
// the options are still read and the task checked; the run fails before
// anything is written.
std::unique_ptr<QCoreApplication> startApplication(int &argc, char *argv[], Drawing &drawing)
{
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
    return app;
}

// The language --lang names (its last), or else the desktop's. A word that
// names no language is left to the options' check, which refuses it.
Language languageOfRun(int argc, char *argv[])
{
    std::optional<Language> named;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view value;
        if (argument == "--lang" && i + 1 < argc)
            value = argv[++i];
        else if (argument.starts_with("--lang="))
            value = argument.substr(std::string_view("--lang=").size());
        else
            continue;
        if (value == "ru")
            named = Language::Russian;
        else if (value == "en")
            named = Language::English;
    }
    return named ? *named : ResolveLanguage(LanguageChoice::Automatic);
}

// The module for the option that needs it; none, with the failure written
// ("--bmp: ..."), when it could not be loaded.
const DrawModule *moduleFor(const QString &option, const Drawing &drawing)
{
    if (const ModuleFailure *error = drawing ? std::get_if<ModuleFailure>(&*drawing) : nullptr) {
        fail(QStringLiteral("%1: %2").arg(option, error->shown()));
        return nullptr;
    }
    return drawing ? &std::get<DrawModule>(*drawing) : nullptr;
}

// The module for the pictures and pages asked for, looked at in the order
// --bmp, --pdf, --tree-svg, --tree-png: null when none is; none, with the
// failure written, when one is asked for and it could not be loaded.
std::optional<const DrawModule *> moduleForFiles(const OutputFiles &files, const Drawing &drawing)
{
    const std::array<std::pair<const char *, bool>, 4> drawn{{{"--bmp", files.bmp.has_value()},
                                                              {"--pdf", files.pdf.has_value()},
                                                              {"--tree-svg", files.treeSvg.has_value()},
                                                              {"--tree-png", files.treePng.has_value()}}};
    const DrawModule *module = nullptr;
    for (const auto &[option, asked] : drawn) {
        if (!asked)
            continue;
        module = moduleFor(QLatin1String(option), drawing);
        if (!module)
            return std::nullopt;
    }
    return module;
}

// The files in the order they are written: task file, tree SVG, tree PNG,
// RTF, BMP, PDF; the first failure ends the run.
bool writeFiles(const OutputFiles &files, const DrawModule *module, const SolvedTask &solved,
                const LogText &log, int shownStep, const RunSettings &settings)
{
    if ((files.treeSvg || files.treePng) && !writeTreePictures(*module, files, solved, log, settings))
        return false;
    if (files.rtf && !writeRtf(*files.rtf, log))
        return false;
    if ((files.bmp || files.pdf) && !writeBmpAndPdf(*module, files, solved, log, shownStep, settings.format))
        return false;
    return true;
}

int runTask(const Options &options, const Drawing &drawing, const RunSettings &settings)
{
    const std::optional<TaskRun> run = checkTaskRun(options);
    if (!run)
        return ExitBadInput;
    const std::optional<GivenTask> given = readGivenTask(run->task);
    if (!given)
        return ExitBadInput;
    // The solve is recorded step by step; the log, the picture and the
    // records shown are those of the step asked for, by default the last.
    const SolvedTask solved = solveTask(*given, *run, settings);
    const std::optional<int> shown = shownStep(solved, *run);
    if (!shown)
        return ExitBadInput;
    const std::optional<const DrawModule *> module = moduleForFiles(run->files, drawing);
    if (!module)
        return ExitBadInput;
    // The task file is the task as given, written even when the solve fails.
    if (run->files.saveTask && !writeTaskFile(*run->files.saveTask, solved.task, solved.variant))
        return ExitBadInput;
    if (const auto error = solved.error()) {
        // The core's overflow is a value it compares; its words are the table's.
        const std::string &words = *error == OverflowMessage ? Text(TextId::Overflow) : *error;
        fail(QStringLiteral("%1: %2").arg(run->task, QString::fromStdString(words)));
        return ExitSolveFailed;
    }
    const LogText log = solved.recording().logAt(*shown);
    if (!writeFiles(run->files, *module, solved, log, *shown, settings))
        return ExitBadInput;
    if (run->json)
        printJson(solved, *run, log, *shown);
    else
        printLog(log);
    return finishOutput();
}

// A class set is a run of its own: no task, none of a task's options.
int runClassSet(const Options &options, const Drawing &drawing, const RunSettings &settings)
{
    if (!checkClassSetAlone(options))
        return ExitBadInput;
    // drawsResults saw --class, so the module was looked for.
    const DrawModule *module = moduleFor(QStringLiteral("--class"), drawing);
    if (!module)
        return ExitBadInput;
    const std::optional<ClassSetRun> run = checkClassSetRun(options, settings.rules);
    if (!run)
        return ExitBadInput;
    return writeClassSet(*module, *run, settings.format);
}

int run(int argc, char *argv[])
{
    // A write past the file size limit then fails with its own reason and
    // the temporary file is removed, instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    holdClosedOutputs();
    Drawing drawing;
    const std::unique_ptr<QCoreApplication> app = startApplication(argc, argv, drawing);
    // The language before the options are read: their help is in it.
    InstallTranslations(*app, languageOfRun(argc, argv), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const std::variant<Options, int> read = readCommandLine();
    if (const int *status = std::get_if<int>(&read))
        return *status;
    const Options &options = std::get<Options>(read);
    // The number format and the conventions, for a task and a class set alike.
    const std::optional<RunSettings> settings = checkRunSettings(options);
    if (!settings)
        return ExitBadInput;
    return options.classCount ? runClassSet(options, drawing, *settings)
                              : runTask(options, drawing, *settings);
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
