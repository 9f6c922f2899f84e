#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vetrama {

// A write that did not reach the file: "Unable to write to <full path>".
struct IniWriteError
{
    std::string message;
};

// An INI file read and written key by key, as the profile functions of the
// old platform did: section and key names compare without regard to letter
// case, a missing or malformed value reads as the caller's default, and
// every write reaches the disk before it returns (the file is re-read,
// changed and replaced atomically), keeping every other section, key and
// comment. Nothing is cached between calls, so two accessors on the same
// file (the settings and the window placement) never undo each other.
class IniFile
{
public:
    explicit IniFile(std::string fileName);

    [[nodiscard]] const std::string &fileName() const { return m_fileName; }

    // Decimal with an optional sign, or hexadecimal after "0x"; anything
    // outside the 32-bit signed range, empty or malformed gives the default.
    [[nodiscard]] std::int32_t readInteger(std::string_view section, std::string_view key,
                                           std::int32_t defaultValue) const;
    // An integer; any non-zero value is true.
    [[nodiscard]] bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    // Only a missing key gives the default; an empty value reads as empty.
    [[nodiscard]] std::string readString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const;

    [[nodiscard]] std::optional<IniWriteError> writeInteger(std::string_view section, std::string_view key,
                                                            std::int32_t value);
    // "1" or "0".
    [[nodiscard]] std::optional<IniWriteError> writeBool(std::string_view section, std::string_view key,
                                                         bool value);
    [[nodiscard]] std::optional<IniWriteError> writeString(std::string_view section, std::string_view key,
                                                           std::string_view value);

private:
    [[nodiscard]] std::optional<std::string> readValue(std::string_view section, std::string_view key) const;

    std::string m_fileName;
};

} // namespace vetrama
