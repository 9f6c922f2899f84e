#pragma once

#include "core/SolutionLog.h"

#include <string>

namespace vetrama {

// The log pane shows Courier New with 13-pixel characters: 9.75 points at
// 96 pixels per inch. RTF sizes are whole half-points, so the file rounds
// to 10 points, the size the pane's font is given in point units.
inline constexpr int RtfFontHalfPoints = 20;

// The log as an RTF document: one paragraph per line in Courier New, the
// bold runs over their whole slots. Characters outside ASCII are written as
// \uN escapes, each followed by its code page 1251 byte as the fallback
// (or "?" where 1251 has none), so readers that know Unicode show the exact
// character and older ones still show the Cyrillic the file declares.
[[nodiscard]] std::string WriteRtf(const LogText &log);

} // namespace vetrama
