/*
 * Reads and writes a window's placement in one INI section, limited to the parts that a TProps
 * value covers. The IniKeys reader does the work, and the IniFile reader reads the file once and
 * passes its keys on. The IniText writer sets one key per covered value. The IniFile writer runs
 * that writer inside a single update, so every key lands in one replacement of the file.
 */
#include "io/FormProps.h"

#include <string>

namespace vetrama {

LoadedPlacement ReadFormProps(const IniKeys &ini, std::string_view section, TProps props,
                              const FormPlacement &current)
{
    LoadedPlacement loaded;
    if (CoversState(props)) {
        // The default of 1 makes a missing or malformed "State" read as Normal, while a readable
        // number outside 1 to 3, such as 0 or 4, leaves the state absent.
        const std::int32_t state = ini.readInteger(section, "State", 1);
        if (state >= 1 && state <= 3)
            loaded.state = static_cast<WindowPlacementState>(state);
    }
    if (CoversSize(props)) {
        // The current geometry is the default, so a missing or malformed key keeps that dimension
        // as it is while still reporting it as present.
        loaded.width = ini.readInteger(section, "Width", current.width);
        loaded.height = ini.readInteger(section, "Height", current.height);
    }
    if (CoversPosition(props)) {
        loaded.top = ini.readInteger(section, "Top", current.top);
        loaded.left = ini.readInteger(section, "Left", current.left);
    }
    return loaded;
}

LoadedPlacement ReadFormProps(const IniFile &ini, std::string_view section, TProps props,
                              const FormPlacement &current)
{
    return ReadFormProps(ini.keys(), section, props, current);
}

void WriteFormProps(IniText &ini, std::string_view section, TProps props, const FormPlacement &placement)
{
    if (CoversState(props))
        ini.setValue(section, "State", std::to_string(static_cast<std::int32_t>(placement.state)));
    if (CoversSize(props)) {
        ini.setValue(section, "Width", std::to_string(placement.width));
        ini.setValue(section, "Height", std::to_string(placement.height));
    }
    if (CoversPosition(props)) {
        // Left is written before Top, so a section made from nothing holds the keys in this order,
        // since each missing key goes after the section's last key.
        ini.setValue(section, "Left", std::to_string(placement.left));
        ini.setValue(section, "Top", std::to_string(placement.top));
    }
}

Result<Done, IniWriteError> WriteFormProps(IniFile &ini, std::string_view section, TProps props,
                                           const FormPlacement &placement)
{
    // The file is read once and all the keys are set. It is replaced once, and not at all when
    // every value was already stored.
    return ini.update([&](IniText &text) { WriteFormProps(text, section, props, placement); });
}

} // namespace vetrama
