#include "io/FormProps.h"

namespace vetrama {

LoadedPlacement ReadFormProps(const IniFile &ini, std::string_view section, TProps props,
                              const FormPlacement &current)
{
    LoadedPlacement loaded;
    if (CoversState(props)) {
        const std::int32_t state = ini.readInteger(section, "State", 1);
        if (state >= 1 && state <= 3)
            loaded.state = static_cast<WindowPlacementState>(state);
    }
    if (CoversSize(props)) {
        loaded.width = ini.readInteger(section, "Width", current.width);
        loaded.height = ini.readInteger(section, "Height", current.height);
    }
    if (CoversPosition(props)) {
        loaded.top = ini.readInteger(section, "Top", current.top);
        loaded.left = ini.readInteger(section, "Left", current.left);
    }
    return loaded;
}

std::optional<IniWriteError> WriteFormProps(IniFile &ini, std::string_view section, TProps props,
                                            const FormPlacement &placement)
{
    if (CoversState(props)) {
        if (auto error = ini.writeInteger(section, "State", static_cast<std::int32_t>(placement.state)))
            return error;
    }
    if (CoversSize(props)) {
        if (auto error = ini.writeInteger(section, "Width", placement.width))
            return error;
        if (auto error = ini.writeInteger(section, "Height", placement.height))
            return error;
    }
    if (CoversPosition(props)) {
        if (auto error = ini.writeInteger(section, "Left", placement.left))
            return error;
        if (auto error = ini.writeInteger(section, "Top", placement.top))
            return error;
    }
    return std::nullopt;
}

} // namespace vetrama
