#include "ui/app/SettingsLocation.h"

#include "core/ProgramInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vetrama {

namespace {

// Permission bits do not tell (root, read-only mounts, ACLs): only creating
// a file does.
bool canCreateFilesIn(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".vetrama-probe-XXXXXX")));
    return probe.open();
}

// The folders the package and `cmake --install` put the executable in.
// Root may write to the system's, but a settings file there would belong to
// no package, outlive the program's removal and serve every user at once;
// the user's own (~/.local/bin) is shared with every other program.
bool isInstalledFolder(const QString &folder)
{
    for (const char *installed : {"/usr/bin", "/usr/local/bin", InstalledBinFolder}) {
        if (folder == QDir::cleanPath(QString::fromLocal8Bit(installed)))
            return true;
    }
    return folder == QDir::home().filePath(QStringLiteral(".local/bin"));
}

} // namespace

SettingsFiles LocateSettingsFiles(const QString &executablePath, const QString &configFolder)
{
    const QFileInfo executable(executablePath);
    QString folder = executable.absolutePath();
    bool writable = true;
    if (isInstalledFolder(folder) || !canCreateFilesIn(folder)) {
        folder = QDir::cleanPath(configFolder);
        writable = QDir().mkpath(folder) && canCreateFilesIn(folder);
    }
    const QDir dir(folder);
    return SettingsFiles{folder, dir.filePath(executable.completeBaseName() + QStringLiteral(".ini")),
                         dir.filePath(QString::fromLatin1(PlacementFileName)), writable};
}

SettingsFiles LocateSettingsFiles()
{
    return LocateSettingsFiles(QCoreApplication::applicationFilePath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace vetrama
