#pragma once

#include "io/IniFile.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vetrama {

// Which parts of a window's placement are stored and restored. One byte, as
// the component's property is stored.
enum class TProps : std::uint8_t {
    All,
    Position,
    Size,
    State,
    PosAndSize,
    PosAndState,
    SizeAndState,
};
static_assert(sizeof(TProps) == 1);

[[nodiscard]] constexpr bool CoversState(TProps props)
{
    return props == TProps::All || props == TProps::State || props == TProps::PosAndState
           || props == TProps::SizeAndState;
}

[[nodiscard]] constexpr bool CoversSize(TProps props)
{
    return props == TProps::All || props == TProps::Size || props == TProps::PosAndSize
           || props == TProps::SizeAndState;
}

[[nodiscard]] constexpr bool CoversPosition(TProps props)
{
    return props == TProps::All || props == TProps::Position || props == TProps::PosAndSize
           || props == TProps::PosAndState;
}

// The values of the "State" key.
enum class WindowPlacementState : std::int32_t {
    Normal = 1,
    Minimized = 2,
    Maximized = 3,
};

// A window's state and its normal geometry (the one it returns to from
// minimized or maximized).
struct FormPlacement
{
    WindowPlacementState state = WindowPlacementState::Normal;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const FormPlacement &, const FormPlacement &) = default;
};

// What a load applies, in this order: the state, the width, the height, the
// top edge, the left edge. A part that the props do not cover is absent; a
// covered size or position is always present (a missing key reads as the
// current value); a "State" other than 1, 2 or 3 is absent.
struct LoadedPlacement
{
    std::optional<WindowPlacementState> state;
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> top;
    std::optional<std::int32_t> left;
};

// Keys read in the order "State", "Width", "Height", "Top", "Left".
[[nodiscard]] LoadedPlacement ReadFormProps(const IniKeys &ini, std::string_view section, TProps props,
                                            const FormPlacement &current);
// The file read once.
[[nodiscard]] LoadedPlacement ReadFormProps(const IniFile &ini, std::string_view section, TProps props,
                                            const FormPlacement &current);

// Keys written in the order "State", "Width", "Height", "Left", "Top".
void WriteFormProps(IniText &ini, std::string_view section, TProps props, const FormPlacement &placement);
// The keys in one replacement of the file.
[[nodiscard]] Result<Done, IniWriteError> WriteFormProps(IniFile &ini, std::string_view section, TProps props,
                                                         const FormPlacement &placement);

} // namespace vetrama
