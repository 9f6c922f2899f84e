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

// True when the file exists and the user may not write it. Such a file was
// made read-only on purpose (a classroom computer's settings): it is read
// but never rewritten. A file that is missing, or that cannot be written for
// another reason (a read-only file system), is not protected: the write is
// tried and reports its own failure.
using WriteProtectionCheck = bool (*)(const std::string &fileName);

// The permission check of the running user, as the system makes it
// (faccessat with the effective ids): root passes it for every file.
[[nodiscard]] bool IsWriteProtected(const std::string &fileName);

// The text of an INI file and its edits, with nothing lost. Every byte of
// the file is kept, NUL bytes and lines the format does not know included;
// a write replaces one line or inserts one, so writing the same values again
// gives the same bytes.
//
// Lines end at "\n", "\r\n" or "\r". A line whose first non-blank character
// is "[" names a section: the text up to the first "]", or up to the end of
// the line when the "]" is missing, without surrounding blanks. A line
// starting with ";" or "#" is a comment. Any other line holding "=" after a
// non-blank name is a key; its value is the rest of the line without
// surrounding blanks. Keys before the first section belong to no section.
// Names compare without regard to the letter case of A to Z; where a name
// occurs more than once, the first occurrence counts, for reading and
// writing alike.
class IniText
{
public:
    explicit IniText(std::string text = {});

    [[nodiscard]] const std::string &text() const { return m_text; }

    [[nodiscard]] std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // A key present is rewritten in place as "<name as found>=<value>"; a
    // missing key goes after the last key of its section (right after the
    // header when it has none); a missing section goes at the end, after two
    // empty lines unless it is the first thing in the file. Line breaks in
    // the value become blanks: a value is one line.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string m_text;
};

// An INI file read and written key by key, as the settings file's accessor:
// section and key names compare without regard to letter case, a missing or
// malformed value reads as the caller's default, and every write reaches the
// disk before it returns (the file is re-read, changed and replaced
// atomically), keeping every other line of the file as it was. Nothing is
// cached between calls, so two accessors on the same file (the settings and
// the window placement) never undo each other.
class IniFile
{
public:
    explicit IniFile(std::string fileName, WriteProtectionCheck isProtected = IsWriteProtected);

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

    // A write-protected file is left as it is and the write succeeds: the
    // values read from it stand for the next run.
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
    WriteProtectionCheck m_isProtected;
};

// Text from outside (a file name, a value) as a message quotes it: control
// characters are written as escapes ("\n", "\r", "\t", "\x00", "\x7F"), so
// nothing in it can cut the message short or break its line.
[[nodiscard]] std::string EscapeForMessage(std::string_view text);

} // namespace vetrama
