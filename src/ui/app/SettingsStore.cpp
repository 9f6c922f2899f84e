/*
 * Reads the settings file once, at construction, into a snapshot that every read method draws
 * from, and writes it back at close in one update under the settings folder's lock. The placement
 * saver either shares that file, so its keys come from the snapshot and go out in the same update,
 * or keeps a file of its own, written only after the settings file succeeded. Construction also
 * clears temporaries left by killed saves, but only when it gets the folder's lock without
 * waiting.
 */
#include "ui/app/SettingsStore.h"

#include "ui/app/Dialogs.h"
#include "ui/app/FormPropSaver.h"

#include "io/FileIo.h"
#include "io/RecentTasks.h"
#include "io/SettingsFile.h"
#include "io/SettingsFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>

#include <chrono>

namespace vetrama {

void ConfigureMainFormSaver(TFormPropSaver &saver)
{
    saver.setObjectName(QStringLiteral("FormPropSaver"));
    saver.FileName = QString::fromLatin1(PlacementFileName);
    saver.Section = QStringLiteral("Main Form");
    saver.WorkWith = TProps::All;
}

QString SettingsWriteFailure(const IniWriteError &error)
{
    return QCoreApplication::translate("SettingsStore", "Не удалось сохранить настройки в файл %1: %2.")
        .arg(QString::fromStdString(error.fileName), QString::fromStdString(ReasonText(error.reason)));
}

SettingsStore::SettingsStore(SettingsFiles files, const TFormPropSaver &placementSaver,
                             WriteProtectionCheck isProtected)
    : m_files(std::move(files))
    , m_settingsFile(m_files.settingsFile.toStdString())
    , m_isProtected(isProtected)
    , m_placementSaver(placementSaver)
{
    // A folder that could not take a file at start is never cleaned, as it is never written.
    if (m_files.writable) {
        // Only while no other instance saves: a temporary it is writing
        // now is not left behind.
        const SettingsFolderLock lock(m_files.folder.toStdString(), std::chrono::milliseconds(0));
        // The zero wait means another instance holding the lock makes this start skip the cleanup
        // rather than wait for that save to end.
        if (lock.locked()) {
            RemoveStaleTemporaries(m_settingsFile);
            if (!placementInSettingsFile())
                RemoveStaleTemporaries(m_placementSaver.filePath().toStdString());
        }
    }
    // Read after the cleanup; an unreadable file leaves its error in the snapshot, which
    // writeAtClose checks before any write.
    m_read = ReadIniFile(m_settingsFile);
}

bool SettingsStore::placementInSettingsFile() const
{
    // Both paths are cleaned first, so two spellings of one file, such as "a/./Vetrama.ini" and
    // "a/Vetrama.ini", still count as the same file.
    return QDir::cleanPath(m_placementSaver.filePath()) == QDir::cleanPath(m_files.settingsFile);
}

void SettingsStore::readSettings(Settings &settings)
{
    ReadSettings(m_read.keys, settings);
}

void SettingsStore::loadPlacement(QMainWindow &window)
{
    if (placementInSettingsFile())
        m_placementSaver.LoadFormProps(window, m_read.keys);
    else
        m_placementSaver.LoadFormProps(window);
}

RecentTaskList SettingsStore::readRecentTasks()
{
    return ReadRecentTasks(m_read.keys);
}

std::optional<KeptTask> SettingsStore::readKeptTask()
{
    return ReadKeptTask(m_read.keys);
}

Result<Done, QString> SettingsStore::writeAtClose(const Settings &settings, const RecentTaskList &recentTasks,
                                                  const KeptTask *task, const QMainWindow *placementOf)
{
    // Closing still reports success here, so the user sees no message for a read-only location.
    if (!m_files.writable)
        return Done{};
    // What the file held could not be read: a write would put the defaults
    // over it and lose its other sections.
    if (m_read.error && !(m_isProtected && m_isProtected(m_settingsFile)))
        return SettingsWriteFailure(MakeIniWriteError(m_settingsFile, m_read.error->reason));

    // Taken with its default wait, unlike the constructor's zero wait, and held across both the
    // settings write and the separate placement write.
    const SettingsFolderLock lock(m_files.folder.toStdString());
    // Without a window there is no placement to save in either file.
    const bool placementHere = placementOf && placementInSettingsFile();
    // The callback edits the file's current text, so sections it does not touch are kept; the
    // protection check goes along to the update.
    Result<Done, IniWriteError> written = UpdateIniFile(
        m_settingsFile,
        [&](IniText &text) {
            WriteSettings(text, settings);
            WriteRecentTasks(text, recentTasks);
            if (task)
                WriteKeptTask(text, *task);
            if (placementHere)
                m_placementSaver.SaveFormProps(*placementOf, text);
        },
        m_isProtected);
    // The separate placement file is written only when the settings update succeeded, and its own
    // failure then replaces the result.
    if (written.ok() && placementOf && !placementHere)
        written = m_placementSaver.SaveFormProps(*placementOf);
    if (const IniWriteError *error = written.failure())
        return SettingsWriteFailure(*error);
    return Done{};
}

} // namespace vetrama
