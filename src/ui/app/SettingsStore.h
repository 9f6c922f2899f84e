#pragma once

#include "ui/app/MainFormStore.h"
#include "ui/app/SettingsLocation.h"

#include "io/IniFile.h"

namespace vetrama {

class TFormPropSaver;

// The main window's saver: "Vetrama.ini" (PlacementFileName), section
// "Main Form", all of the placement, object name "FormPropSaver".
void ConfigureMainFormSaver(TFormPropSaver &saver);

// The main window's settings file and its placement saver. The settings
// file's accessor is kept for the run; every write reaches the file at
// once, so the placement saver, which opens its own file right after,
// finds and keeps the settings' sections. A settings file the user may not
// write (isProtected) is read and never written, and closing succeeds.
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
    [[nodiscard]] std::optional<QString> writeSettings(const Settings &settings) override;
    [[nodiscard]] std::optional<QString> savePlacement(QMainWindow &window) override;
    [[nodiscard]] RecentTaskList readRecentTasks() override;
    [[nodiscard]] std::optional<QString> writeRecentTasks(const RecentTaskList &list) override;

private:
    SettingsFiles m_files;
    IniFile m_ini;
    const TFormPropSaver &m_placementSaver;
};

} // namespace vetrama
