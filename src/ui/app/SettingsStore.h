#pragma once

#include "ui/app/SettingsLocation.h"
#include "ui/windows/Main.h"

#include "io/IniFile.h"

namespace vetrama {

class TFormPropSaver;

// The main window's settings file and its placement saver. The settings
// file's accessor is kept for the run; every write reaches the file at
// once, so the placement saver, which opens its own file right after,
// finds and keeps the settings' sections.
class SettingsStore final : public MainFormStore
{
public:
    explicit SettingsStore(SettingsFiles files);

    [[nodiscard]] const SettingsFiles &files() const { return m_files; }

    void readSettings(Settings &settings) override;
    void loadPlacement(QMainWindow &window) override;
    [[nodiscard]] std::optional<QString> writeSettings(const Settings &settings) override;
    [[nodiscard]] std::optional<QString> savePlacement(QMainWindow &window) override;

    // The main window's saver, "FormPropSaver": "Vetrama.ini", section
    // "Main Form", all of the placement. Created as the window's child on
    // first use.
    [[nodiscard]] TFormPropSaver &placementSaver(QMainWindow &window) const;

private:
    SettingsFiles m_files;
    IniFile m_ini;
};

} // namespace vetrama
