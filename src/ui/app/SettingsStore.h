#pragma once

#include "core/Result.h"

#include "ui/app/MainFormStore.h"
#include "ui/app/SettingsLocation.h"

#include "io/IniFile.h"

#include <optional>

namespace vetrama {

class TFormPropSaver;

// The main window's saver: "Vetrama.ini" (PlacementFileName), section
// "Main Form", all of the placement, object name "FormPropSaver".
void ConfigureMainFormSaver(TFormPropSaver &saver);

// The main window's settings file and its placement saver.
//
// The settings file is read once, when the store is made: the settings,
// the recent list, the editor's task and, when the saver's file is the
// same, the placement come from that one reading. A file that cannot be read (a folder, a FIFO,
// a device, a file above MaxIniFileSize) gives the defaults and is never
// written over; the close says so.
//
// A close writes the settings, the recent list, the editor's task and the
// placement in one replacement of the file (two where the placement has a file of its own),
// under the settings folder's lock. A settings file the user may not write
// (isProtected), or a folder that could not take a file at start
// (SettingsFiles::writable), is read and never written, and closing
// succeeds.
//
// At start, temporary files that killed saves left beside the files are
// removed, when no other instance is saving.
class SettingsStore final : public MainFormStore
{
public:
    // The saver outlives the store; it is the one that serves the main
    // window (ConfigureMainFormSaver).
    SettingsStore(SettingsFiles files, const TFormPropSaver &placementSaver,
                  WriteProtectionCheck isProtected = IsWriteProtected);

    [[nodiscard]] const SettingsFiles &files() const { return m_files; }

    void readSettings(Settings &settings) override;
    void loadPlacement(QMainWindow &window) override;
    [[nodiscard]] RecentTaskList readRecentTasks() override;
    [[nodiscard]] std::optional<KeptTask> readKeptTask() override;
    [[nodiscard]] Result<Done, QString> writeAtClose(const Settings &settings,
                                                     const RecentTaskList &recentTasks, const KeptTask *task,
                                                     const QMainWindow *placementOf) override;

private:
    [[nodiscard]] bool placementInSettingsFile() const;

    SettingsFiles m_files;
    std::string m_settingsFile;
    WriteProtectionCheck m_isProtected;
    const TFormPropSaver &m_placementSaver;
    IniSnapshot m_read;
};

// The sentence a failed write of the settings gives: the file and the
// reason, in Russian.
[[nodiscard]] QString SettingsWriteFailure(const IniWriteError &error);

} // namespace vetrama
