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
    // False when the folder could not take a file at start (a read-only
    // home, a folder that could not be made): the settings there are read
    // and never written, as a write-protected file's are, and closing
    // succeeds without a word.
    bool writable = true;
};

inline constexpr char PlacementFileName[] = "Vetrama.ini";

// The configuration folder is created when it is chosen and missing; a
// folder that cannot be created or cannot take a file is not writable.
[[nodiscard]] SettingsFiles LocateSettingsFiles(const QString &executablePath, const QString &configFolder);

// For the running program: its executable and QStandardPaths'
// AppConfigLocation.
[[nodiscard]] SettingsFiles LocateSettingsFiles();

} // namespace vetrama
