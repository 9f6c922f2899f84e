#pragma once

#include "io/IniFile.h"
#include "io/Settings.h"

#include <optional>
#include <string_view>

namespace vetrama {

// The print font's heights that are read: a magnitude of at most 400
// pixels, with the sign the settings give it (negative: the character
// height, positive: the cell height), or 0 for the toolkit's default size.
// A printed page is laid out at the tree picture's scale, some 900 of its
// pixels tall on A4, so 400 still puts lines on every page, while a height
// beyond any page (the lowest int, say) spreads a log over thousands of
// pages that hold no line.
inline constexpr int MaxPrintFontHeight = 400;

// Sections "General" ("Save Position", "Minimal Cost", "Maximal Cost") and
// "Print" ("Offset", "Color", "Font", "Font Height") and "Replay"
// ("Interval", the replay's milliseconds a step, from 0 to 60000) and "Log"
// ("Detailed", the detailed log, 0 or 1) and "Rules" ("ForcedZero" zero or
// infinite, "Tie" include or exclude, "Order" descent or best-first, the
// words of RuleNames) and "Language" ("Language": auto, ru or en). A missing or
// malformed value keeps nothing of the old one: it reads as its default, as
// does a font height beyond MaxPrintFontHeight.
// The print font starts afresh: no style, and the toolkit's default face
// (an empty name) when "Font" is present but empty.
void ReadSettings(const IniKeys &ini, Settings &settings);
// The words of the language's key, and back (nothing for another word).
[[nodiscard]] std::string_view LanguageChoiceName(LanguageChoice choice);
[[nodiscard]] std::optional<LanguageChoice> ParseLanguageChoice(std::string_view name);
// The file read once.
void ReadSettings(const IniFile &ini, Settings &settings);

// Writes the eight keys in the order above, and "Detailed" after them once
// the detailed log is on or the file holds the key: a file that never had
// it on stays as it was. Each key of "Rules" likewise, once its rule
// differs from the default or the file holds it, and "Language" once it is
// chosen or the file holds it. A first-time file holds them in that order.
void WriteSettings(IniText &ini, const Settings &settings);
// All the keys in one replacement of the file: either all of them reach it
// or none does.
[[nodiscard]] Result<Done, IniWriteError> WriteSettings(IniFile &ini, const Settings &settings);

} // namespace vetrama
