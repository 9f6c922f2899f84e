/*
 * Decides from the raw arguments whether a run needs the drawing module, and loads that module
 * from the executable's own folder or from the install folder relative to it. drawsResults runs
 * before any Qt object exists, so it scans argv by hand. loadDrawModule resolves /proc/self/exe,
 * takes the first of the two folders that holds the module file, opens it with dlopen and looks up
 * the three entry points by name. Each failure comes back as a ModuleFailure whose text is
 * translated only later, by shown(), once translations are installed.
 */
#include "cli/LoadDrawModule.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <filesystem>
#include <optional>

#include <dlfcn.h>

namespace vetrama::cli {

// Each argument from argv[1] on is compared with each option name as a prefix, and it counts only
// when the name ends there or is followed by '='. For example, "--pdf" and "--pdf=out.pdf" match,
// and "--pdfx" does not.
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

// Nothing but these two folders is searched: not the current folder, nor
// any path the environment names.
QString ModuleFailure::shown() const
{
    // The text is looked up in the "Cli" context. Each argument then fills the lowest-numbered
    // placeholder still left, so the list must follow %1, %2, %3.
    QString message = QCoreApplication::translate("Cli", text);
    for (const QString &argument : arguments)
        message = message.arg(argument);
    return message;
}

Result<DrawModule, ModuleFailure> loadDrawModule()
{
    std::error_code failed;
    // /proc/self/exe gives the real path of the running binary, even when it was started through a
    // link or found on PATH, so the folders searched follow the binary and not the current folder.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        return ModuleFailure{QT_TRANSLATE_NOOP("Cli", "модуль рисования не найден: %1"),
                             {QString::fromLocal8Bit(failed.message().c_str())}};
    const std::filesystem::path folder = executable.parent_path();
    // lexically_normal folds any "." or ".." parts of the joined path, so the folder shown in a
    // failure reads plainly.
    const std::filesystem::path installed = (folder / VETRAMA_DRAW_MODULE_DIR).lexically_normal();
    std::optional<std::filesystem::path> found;
    // The executable's own folder is tried first, so a module beside it wins over an installed
    // one. When exists() itself fails, it returns false and the folder simply counts as not
    // holding the module.
    for (const std::filesystem::path &dir : {folder, installed}) {
        if (std::filesystem::exists(dir / VETRAMA_DRAW_MODULE_NAME, failed)) {
            found = dir / VETRAMA_DRAW_MODULE_NAME;
            break;
        }
    }
    if (!found)
        return ModuleFailure{QT_TRANSLATE_NOOP("Cli", "модуля рисования %1 нет (искали в %2 и %3)"),
                             {QLatin1String(VETRAMA_DRAW_MODULE_NAME), QFile::decodeName(folder.c_str()),
                              QFile::decodeName(installed.c_str())}};
    // dlopen() would wait in open() for a FIFO's writer, for good: only a
    // regular file is handed to it.
    if (!std::filesystem::is_regular_file(*found, failed))
        return ModuleFailure{QT_TRANSLATE_NOOP("Cli", "модуль рисования — не обычный файл: %1"),
                             {QFile::decodeName(found->c_str())}};
    // Kept loaded to the end: the application object comes from it.
    void *handle = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    // dlerror() is read straight after the failed dlopen, while it still describes that failure.
    if (!handle)
        return ModuleFailure{QT_TRANSLATE_NOOP("Cli", "модуль рисования не загружается: %1"),
                             {QString::fromLocal8Bit(dlerror())}};
    DrawModule module{reinterpret_cast<DrawApplicationFunction>(dlsym(handle, DrawApplicationName)),
                      reinterpret_cast<DrawResultsFunction>(dlsym(handle, DrawResultsName)),
                      reinterpret_cast<DrawClassSetFunction>(dlsym(handle, DrawClassSetName))};
    // All three names are required. A library that lacks any one of them is reported as some other
    // file, not as a broken module.
    if (!module.application || !module.results || !module.classSet)
        return ModuleFailure{QT_TRANSLATE_NOOP("Cli", "%1 — не модуль рисования"),
                             {QFile::decodeName(found->c_str())}};
    return module;
}

} // namespace vetrama::cli
