#pragma once

#include <QString>

namespace vetrama {

// Where the settings file and the window-placement file live. Both sit in
// one folder: beside the executable when the user may write there (a
// portable copy), otherwise in the user's configuration folder, because an
// installed program's folder is read-only and every close would fail. An
// installed copy (in /usr/bin, /usr/local/bin, ~/.local/bin or the build's
// install folder) uses the configuration folder even when it could write
// beside itself.
struct SettingsFiles
{
    QString folder;
    // "<executable's name without its extension>.ini": renaming the
    // executable moves the settings to a file named after it.
    QString settingsFile;
    // Always "Vetrama.ini", whatever the executable is called.
    QString placementFile;
};

inline constexpr char PlacementFileName[] = "Vetrama.ini";

// The configuration folder is created when it is chosen and missing; a
// failure to create it shows later as a failed write naming the file.
[[nodiscard]] SettingsFiles LocateSettingsFiles(const QString &executablePath, const QString &configFolder);

// For the running program: its executable and QStandardPaths'
// AppConfigLocation.
[[nodiscard]] SettingsFiles LocateSettingsFiles();

} // namespace vetrama
