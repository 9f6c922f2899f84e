/*
 * Maps Settings to the keys of an ini text and back. Reading takes each key through a fallback
 * default and, where a range or word set applies, turns a bad value into that default, so any file
 * yields a complete Settings. Writing always sets the plain keys, but "Detailed", the rule keys
 * and "Language" only when they differ from their defaults or the text already has them. The
 * IniFile overloads only pass the file's keys or text on to these.
 */
#include "io/SettingsFile.h"

#include "core/RuleNames.h"

#include <cstdlib>
#include <string>

namespace vetrama {

namespace {

constexpr const char *General = "General";
constexpr const char *Print = "Print";
constexpr const char *Replay = "Replay";
constexpr const char *Log = "Log";
constexpr const char *Rules = "Rules";
constexpr const char *Language = "Language";
// A show slower than a minute a step is no show.
constexpr std::int32_t MaxReplayInterval = 60000;
constexpr int DefaultPrintFontHeight = -12;

// A magnitude above MaxPrintFontHeight gives the default: -500 gives -12, while -400, 400 and 0
// are kept as they are.
int printFontHeight(std::int32_t height)
{
    // In 64 bits: the lowest int has no magnitude an int can hold.
    return std::llabs(static_cast<long long>(height)) > MaxPrintFontHeight ? DefaultPrintFontHeight : height;
}

} // namespace

// Automatic, and any value outside the three enumerators, falls through to "auto".
std::string_view LanguageChoiceName(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::Russian:
        return "ru";
    case LanguageChoice::English:
        return "en";
    case LanguageChoice::Automatic:
        break;
    }
    return "auto";
}

// The inverse of LanguageChoiceName, found by comparing against each choice's word; the match is
// exact, so "RU" or " ru" gives nothing.
std::optional<LanguageChoice> ParseLanguageChoice(std::string_view name)
{
    for (const LanguageChoice choice :
         {LanguageChoice::Automatic, LanguageChoice::Russian, LanguageChoice::English})
        if (name == LanguageChoiceName(choice))
            return choice;
    return std::nullopt;
}

void ReadSettings(const IniKeys &ini, Settings &settings)
{
    settings.SavePosition = ini.readBool(General, "Save Position", true);
    settings.RandMin = ini.readInteger(General, "Minimal Cost", 1);
    settings.RandMax = ini.readInteger(General, "Maximal Cost", 10);
    // The margin is 16 bits without sign: -1 becomes 65535, 65536 becomes 0.
    settings.PrintOffset = static_cast<std::uint16_t>(ini.readInteger(Print, "Offset", 100));

    FontSpec font;
    font.colour = static_cast<std::uint32_t>(ini.readInteger(Print, "Color", 0));
    // "Font" present but empty leaves the new font's own face, which an
    // empty name stands for.
    font.name = ini.readString(Print, "Font", "Courier New");
    font.height = printFontHeight(ini.readInteger(Print, "Font Height", DefaultPrintFontHeight));
    font.style = 0;
    settings.PrintFont = font;

    const std::int32_t interval = ini.readInteger(Replay, "Interval", 1000);
    // Out-of-range values go back to the default rather than being clamped: -5 and 70000 both give
    // 1000, while 0 and 60000 are kept.
    settings.ReplayInterval = interval < 0 || interval > MaxReplayInterval ? 1000 : interval;
    settings.DetailedLog = ini.readBool(Log, "Detailed", false);

    // The default rules give both the word a missing key reads as and the value an unparsable word
    // becomes.
    const BranchRules defaults;
    const auto word
        = [&](const char *key, std::string_view fallback) { return ini.readString(Rules, key, fallback); };
    settings.Rules.forcedZero = ParseForcedZero(word("ForcedZero", ForcedZeroName(defaults.forcedZero)))
                                    .value_or(defaults.forcedZero);
    settings.Rules.tie = ParseTieRule(word("Tie", TieRuleName(defaults.tie))).value_or(defaults.tie);
    settings.Rules.order
        = ParseSearchOrder(word("Order", SearchOrderName(defaults.order))).value_or(defaults.order);
    // An unknown word, like a missing key, means Automatic.
    settings.Language = ParseLanguageChoice(ini.readString(Language, "Language", "auto"))
                            .value_or(LanguageChoice::Automatic);
}

void ReadSettings(const IniFile &ini, Settings &settings)
{
    ReadSettings(ini.keys(), settings);
}

void WriteSettings(IniText &ini, const Settings &settings)
{
    ini.setValue(General, "Save Position", settings.SavePosition ? "1" : "0");
    ini.setValue(General, "Minimal Cost", std::to_string(settings.RandMin));
    ini.setValue(General, "Maximal Cost", std::to_string(settings.RandMax));
    ini.setValue(Print, "Offset", std::to_string(settings.PrintOffset));
    // Written as a signed number so that it reads back through the same cast: colour 0xFFFFFFFF is
    // stored as "-1" and read back as 0xFFFFFFFF.
    ini.setValue(Print, "Color", std::to_string(static_cast<std::int32_t>(settings.PrintFont.colour)));
    ini.setValue(Print, "Font", settings.PrintFont.name);
    ini.setValue(Print, "Font Height", std::to_string(settings.PrintFont.height));
    ini.setValue(Replay, "Interval", std::to_string(settings.ReplayInterval));
    // The key is written when the log is on, and rewritten to "0" when it is off but the file
    // already holds it, so turning it off is not lost.
    if (settings.DetailedLog || ini.value(Log, "Detailed"))
        ini.setValue(Log, "Detailed", settings.DetailedLog ? "1" : "0");
    // A rule left at its default adds nothing to a file that never had it
    // otherwise; one that has the key keeps it up to date.
    const BranchRules defaults;
    // Same rule as for "Detailed": a default value alone never creates the key.
    const auto rule = [&](const char *key, std::string_view name, bool isDefault) {
        if (!isDefault || ini.value(Rules, key))
            ini.setValue(Rules, key, name);
    };
    rule("ForcedZero", ForcedZeroName(settings.Rules.forcedZero),
         settings.Rules.forcedZero == defaults.forcedZero);
    rule("Tie", TieRuleName(settings.Rules.tie), settings.Rules.tie == defaults.tie);
    rule("Order", SearchOrderName(settings.Rules.order), settings.Rules.order == defaults.order);
    if (settings.Language != LanguageChoice::Automatic || ini.value(Language, "Language"))
        ini.setValue(Language, "Language", LanguageChoiceName(settings.Language));
}

Result<Done, IniWriteError> WriteSettings(IniFile &ini, const Settings &settings)
{
    // The IniText overload runs inside update, so every key goes to the file in a single
    // replacement.
    return ini.update([&](IniText &text) { WriteSettings(text, settings); });
}

} // namespace vetrama
