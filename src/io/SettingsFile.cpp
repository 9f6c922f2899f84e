#include "io/SettingsFile.h"

namespace vetrama {

namespace {

constexpr const char *General = "General";
constexpr const char *Print = "Print";
constexpr const char *Replay = "Replay";
// A show slower than a minute a step is no show.
constexpr std::int32_t MaxReplayInterval = 60000;

} // namespace

void ReadSettings(const IniFile &ini, Settings &settings)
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
    font.height = ini.readInteger(Print, "Font Height", -12);
    font.style = 0;
    settings.PrintFont = font;

    const std::int32_t interval = ini.readInteger(Replay, "Interval", 1000);
    settings.ReplayInterval = interval < 0 || interval > MaxReplayInterval ? 1000 : interval;
}

std::optional<IniWriteError> WriteSettings(IniFile &ini, const Settings &settings)
{
    if (auto error = ini.writeBool(General, "Save Position", settings.SavePosition))
        return error;
    if (auto error = ini.writeInteger(General, "Minimal Cost", settings.RandMin))
        return error;
    if (auto error = ini.writeInteger(General, "Maximal Cost", settings.RandMax))
        return error;
    if (auto error = ini.writeInteger(Print, "Offset", settings.PrintOffset))
        return error;
    if (auto error = ini.writeInteger(Print, "Color", static_cast<std::int32_t>(settings.PrintFont.colour)))
        return error;
    if (auto error = ini.writeString(Print, "Font", settings.PrintFont.name))
        return error;
    if (auto error = ini.writeInteger(Print, "Font Height", settings.PrintFont.height))
        return error;
    return ini.writeInteger(Replay, "Interval", settings.ReplayInterval);
}

} // namespace vetrama
