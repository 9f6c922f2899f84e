#include "ui/app/Printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <sys/stat.h>

namespace vetrama {

namespace {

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
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(folder.filePath(QStringLiteral(VETRAMA_MODULE_DIR "/") + name));
}

void UsePrintingModuleFile(const QString &path)
{
    moduleFileOverride() = path;
}

PrintingModule *LoadPrintingModule(QString &error)
{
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
    if (::stat(QFile::encodeName(file).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = QStringLiteral("Печать недоступна: не удаётся загрузить модуль печати %1.\n%2")
                    .arg(QDir::toNativeSeparators(file), QStringLiteral("Это не обычный файл."));
        return nullptr;
    }
    // Kept loaded to the end: the printers come from it.
    void *handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = QStringLiteral("Печать недоступна: не удаётся загрузить модуль печати %1.\n%2")
                    .arg(QDir::toNativeSeparators(file), QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    const auto entry = reinterpret_cast<PrintingModuleEntryFunction>(dlsym(handle, PrintingModuleEntry));
    if (!entry) {
        error = QStringLiteral("Печать недоступна: %1 — не модуль печати программы.")
                    .arg(QDir::toNativeSeparators(file));
        return nullptr;
    }
    loaded = entry();
    return loaded;
}

} // namespace vetrama
