#include "ui/app/SettingsLocation.h"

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

} // namespace

SettingsFiles LocateSettingsFiles(const QString &executablePath, const QString &configFolder)
{
    const QFileInfo executable(executablePath);
    QString folder = executable.absolutePath();
    if (!canCreateFilesIn(folder)) {
        folder = QDir::cleanPath(configFolder);
        QDir().mkpath(folder);
    }
    const QDir dir(folder);
    return SettingsFiles{folder, dir.filePath(executable.completeBaseName() + QStringLiteral(".ini")),
                         dir.filePath(QString::fromLatin1(PlacementFileName))};
}

SettingsFiles LocateSettingsFiles()
{
    return LocateSettingsFiles(QCoreApplication::applicationFilePath(),
                               QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace vetrama
