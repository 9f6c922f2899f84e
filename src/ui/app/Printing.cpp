/*
 * Locates, loads and keeps the printing module, and words print failures. The module file is the
 * path set by UsePrintingModuleFile, or else the one PrintingModuleFile finds from the
 * executable's folder. LoadPrintingModule keeps the module pointer in a static after its first
 * success, so a path set afterwards changes nothing. The failure texts ask the system whether the
 * output file could be written, to give a reason.
 */
#include "ui/app/Printing.h"
#include "ui/app/Dialogs.h"

#include "io/FileIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrama {

namespace {

// A function-local static exists before any use; empty means no override.
QString &moduleFileOverride()
{
    static QString path;
    return path;
}

} // namespace

QString PrintingModuleFile(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    const QString name = QStringLiteral(VETRAMA_PRINT_MODULE_NAME);
    const QString beside = folder.filePath(name);
    // A module beside the executable wins; otherwise the module folder is joined to it and
    // cleaned, so "." and ".." segments are resolved in the text.
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(folder.filePath(QStringLiteral(VETRAMA_MODULE_DIR "/") + name));
}

QString PrintFailureText(const QString &outputFile)
{
    // An empty file name means pages for a printer, not a file.
    if (outputFile.isEmpty())
        return QCoreApplication::translate("Printing",
                                           "Не удалось напечатать результаты: страницы не переданы принтеру");
    // Qt's writer does not say why it could not open the file; the system
    // tells it when asked the same: may the file, or the folder that is to
    // hold it, be written?
    const QByteArray file = QFile::encodeName(outputFile);
    struct stat info
    {
    };
    // Reset so the errno read below comes from these calls only.
    errno = 0;
    int refused = 0;
    // An existing directory gives EISDIR and an existing file the error of its write check; a
    // missing file needs a writable, searchable folder; any other stat failure gives its own
    // errno. Zero means the system names no reason.
    if (::stat(file.constData(), &info) == 0)
        refused = S_ISDIR(info.st_mode) ? EISDIR : (::access(file.constData(), W_OK) != 0 ? errno : 0);
    else if (errno == ENOENT)
        refused
            = ::access(QFile::encodeName(QFileInfo(outputFile).absolutePath()).constData(), W_OK | X_OK) != 0
                  ? errno
                  : 0;
    else
        refused = errno;
    const QString shown = QDir::toNativeSeparators(outputFile);
    if (refused == 0)
        return QCoreApplication::translate("Printing", "Не удалось напечатать результаты в файл %1")
            .arg(shown);
    return QCoreApplication::translate("Printing", "Не удалось напечатать результаты в файл %1: %2")
        .arg(shown, QString::fromStdString(ReasonText(IoErrorReason(refused))));
}

// The caller already knows why, so the system is not asked.
QString PrintFailureText(const QString &outputFile, std::string_view reason)
{
    return QCoreApplication::translate("Printing", "Не удалось напечатать результаты в файл %1: %2")
        .arg(QDir::toNativeSeparators(outputFile), QString::fromStdString(ReasonText(reason)));
}

void UsePrintingModuleFile(const QString &path)
{
    moduleFileOverride() = path;
}

Result<PrintingModule *, QString> LoadPrintingModule()
{
    // Only a successful load is kept; after a failure the next call tries again.
    static PrintingModule *loaded = nullptr;
    if (loaded)
        return loaded;
    const QString file = moduleFileOverride().isEmpty()
                             ? PrintingModuleFile(QCoreApplication::applicationDirPath())
                             : moduleFileOverride();
    // dlopen() would wait in open() for a FIFO's writer, for good: only a
    // regular file is handed to it.
    struct stat info
    {
    };
    // A file that stat cannot reach is left to dlopen, whose error then says why.
    if (::stat(QFile::encodeName(file).constData(), &info) == 0 && !S_ISREG(info.st_mode))
        return QCoreApplication::translate("Printing",
                                           "Печать недоступна: не удаётся загрузить модуль печати %1.\n%2")
            .arg(QDir::toNativeSeparators(file),
                 QCoreApplication::translate("Printing", "Это не обычный файл."));
    // Kept loaded to the end: the printers come from it.
    void *handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QCoreApplication::translate("Printing",
                                           "Печать недоступна: не удаётся загрузить модуль печати %1.\n%2")
            .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(dlerror()));
    // A missing entry symbol and an entry that returns null both give the "not a printing module"
    // text.
    const auto entry = reinterpret_cast<PrintingModuleEntryFunction>(dlsym(handle, PrintingModuleEntry));
    loaded = entry ? entry() : nullptr;
    if (!loaded)
        return QCoreApplication::translate("Printing", "Печать недоступна: %1 — не модуль печати программы.")
            .arg(QDir::toNativeSeparators(file));
    return loaded;
}

} // namespace vetrama
