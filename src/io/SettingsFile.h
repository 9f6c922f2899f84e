#pragma once

#include "io/IniFile.h"
#include "io/Settings.h"

#include <optional>

namespace vetrama {

// Sections "General" ("Save Position", "Minimal Cost", "Maximal Cost") and
// "Print" ("Offset", "Color", "Font", "Font Height") and "Replay"
// ("Interval", the replay's milliseconds a step, from 0 to 60000). A missing or
// malformed value keeps nothing of the old one: it reads as its default.
// The print font starts afresh: no style, and the toolkit's default face
// (an empty name) when "Font" is present but empty.
void ReadSettings(const IniFile &ini, Settings &settings);

// Writes the eight keys in the order above; a first-time file holds them in
// that order. Stops at the first key that cannot be written: the keys before
// it are in the file, the ones after it are not.
[[nodiscard]] std::optional<IniWriteError> WriteSettings(IniFile &ini, const Settings &settings);

} // namespace vetrama
