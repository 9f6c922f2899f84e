#pragma once

#include "io/FileIo.h"
#include "io/FormProps.h"
#include "io/IniFile.h"
#include "io/SettingsFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace vetrama::test {

// What must hold for any settings file, whatever bytes it holds, stated as
// a user sees it: the program starts from the file (settings and window
// placement), closes twice, and neither close loses a line the user wrote
// nor lets the file change on the second close. The file is written at
// path, which the caller owns. Returns what was violated.
inline std::optional<std::string> CheckSettingsFileInvariants(std::span<const std::uint8_t> bytes,
                                                              const std::string &path)
{
    const std::string_view input(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(path, input).ok())
        return "the scratch file could not be written";

    Settings settings;
    ReadSettings(IniFile(path), settings);
    const LoadedPlacement loaded = ReadFormProps(IniFile(path), "Main Form", TProps::All, FormPlacement{});
    const FormPlacement placement{loaded.state.value_or(WindowPlacementState::Normal), *loaded.left,
                                  *loaded.top, *loaded.width, *loaded.height};

    // A close: the settings, then the placement through an accessor of its
    // own on the same file.
    auto close = [&]() -> std::optional<std::string> {
        IniFile ini(path);
        if (!WriteSettings(ini, settings).ok())
            return std::nullopt;
        IniFile placementIni(path);
        if (!WriteFormProps(placementIni, "Main Form", TProps::All, placement).ok())
            return std::nullopt;
        auto text = ReadFileText(path);
        if (std::holds_alternative<FileError>(text))
            return std::nullopt;
        return std::get<std::string>(std::move(text));
    };

    const std::optional<std::string> first = close();
    if (!first)
        return "the first close failed";
    const std::optional<std::string> second = close();
    if (!second)
        return "the second close failed";
    if (*second != *first)
        return "the second close changed the file";

    // What was written reads back as it was written.
    Settings reread;
    ReadSettings(IniFile(path), reread);
    if (!(reread == settings))
        return "a setting reads back differently";
    const LoadedPlacement again = ReadFormProps(IniFile(path), "Main Form", TProps::All, FormPlacement{});
    if (!again.state
        || !(FormPlacement{*again.state, *again.left, *again.top, *again.width, *again.height} == placement))
        return "the placement reads back differently";

    // Lines end at "\n", "\r\n" or "\r". Only lines holding "=" can be
    // keys the program rewrites; every other line the user wrote is still
    // there, in its order.
    std::size_t from = 0;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t stop = input.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
            stop = input.size();
        const std::string_view line = input.substr(start, stop - start);
        if (line.find('=') == std::string_view::npos
            && line.find_first_not_of(" \t") != std::string_view::npos) {
            const std::size_t found = first->find(line, from);
            if (found == std::string::npos)
                return "a line without a key was dropped or moved";
            from = found + line.size();
        }
        start = stop + 1;
    }
    return std::nullopt;
}

} // namespace vetrama::test
