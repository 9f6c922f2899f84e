#pragma once

#include "io/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vetrama {

// A write that did not reach the file: "Unable to write to <full path>".
struct IniWriteError
{
    std::string message;
    // The full path as the message quotes it, and why the file could not be
    // written, in the words of the file commands ("File access denied",
    // "Disk full", "Not a regular file", FileTooLargeReason, ...).
    std::string fileName;
    std::string reason;
};

// The error for a file that cannot be written for the reason given.
[[nodiscard]] IniWriteError MakeIniWriteError(const std::string &fileName, std::string reason);

// The largest INI file that is read: the program's own keys take a few
// hundred bytes, and thousands of times more leave room for anything a user
// adds by hand, while a file beyond it (a log written into the settings by
// mistake, a link to a huge file) would only make the start wait and
// swallow memory. A larger file is not read and never written over.
inline constexpr std::size_t MaxIniFileSize = 1024 * 1024;

// A file larger than MaxIniFileSize is refused with FileTooLargeReason.

// True when the file exists and the user may not write it. Such a file was
// made read-only on purpose (a classroom computer's settings): it is read
// but never rewritten. A file that is missing, or that cannot be written for
// another reason (a read-only file system), is not protected: the write is
// tried and reports its own failure.
using WriteProtectionCheck = bool (*)(const std::string &fileName);

// The permission check of the running user, as the system makes it
// (faccessat with the effective ids), and a regular file without write
// permission for anyone, which the file writer refuses even to root.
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

// The keys of an INI text, found in one pass over it by the rules of
// IniText, so that reading many keys costs one pass, however large the text
// and however many keys are read. Values read as IniFile's do.
class IniKeys
{
public:
    IniKeys() = default;
    explicit IniKeys(std::string_view text);

    [[nodiscard]] std::optional<std::string> value(std::string_view section, std::string_view key) const;

    [[nodiscard]] std::int32_t readInteger(std::string_view section, std::string_view key,
                                           std::int32_t defaultValue) const;
    [[nodiscard]] bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;
    [[nodiscard]] std::string readString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const;

private:
    // Section and key names in lower case; the first occurrence of a key.
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};

// An INI file read once. A missing file has no keys and no error. A file
// that exists but cannot be read has no keys either, and error says why: a
// folder, a FIFO, a device or a socket (refused before a byte is read), a
// file larger than MaxIniFileSize, a file the user may not read.
struct IniSnapshot
{
    IniKeys keys;
    std::optional<FileError> error;
};

[[nodiscard]] IniSnapshot ReadIniFile(const std::string &fileName);

// Reads the file (as ReadIniFile does), lets edit change its text and
// replaces the file with the result, atomically, so that every change of
// one call lands at once. A missing file starts empty; a file that cannot
// be read is not written, because its other sections would be lost. A text
// that edit left as it was is not written again. A write-protected file
// (isProtected, which may be null) is left as it is, and the call succeeds.
[[nodiscard]] Result<Done, IniWriteError> UpdateIniFile(const std::string &fileName,
                                                        const std::function<void(IniText &)> &edit,
                                                        WriteProtectionCheck isProtected = IsWriteProtected);

// An INI file read and written key by key, as the settings file's accessor:
// section and key names compare without regard to letter case, a missing or
// malformed value reads as the caller's default, and every write reaches the
// disk before it returns (the file is re-read, changed and replaced
// atomically), keeping every other line of the file as it was. Nothing is
// cached between calls, so two accessors on the same file (the settings and
// the window placement) never undo each other. A file that cannot be read
// (see IniSnapshot) reads as if it had no keys.
class IniFile
{
public:
    explicit IniFile(std::string fileName, WriteProtectionCheck isProtected = IsWriteProtected);

    [[nodiscard]] const std::string &fileName() const { return m_fileName; }

    // The file's keys, read once for all the keys a caller reads.
    [[nodiscard]] IniKeys keys() const;
    // UpdateIniFile on this file, with this accessor's protection check.
    [[nodiscard]] Result<Done, IniWriteError> update(const std::function<void(IniText &)> &edit);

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
    [[nodiscard]] Result<Done, IniWriteError> writeInteger(std::string_view section, std::string_view key,
                                                           std::int32_t value);
    // "1" or "0".
    [[nodiscard]] Result<Done, IniWriteError> writeBool(std::string_view section, std::string_view key,
                                                        bool value);
    [[nodiscard]] Result<Done, IniWriteError> writeString(std::string_view section, std::string_view key,
                                                          std::string_view value);

private:
    std::string m_fileName;
    WriteProtectionCheck m_isProtected;
};

// Text from outside (a file name, a value) as a message quotes it: control
// characters are written as escapes ("\n", "\r", "\t", "\x00", "\x7F"), so
// nothing in it can cut the message short or break its line.
[[nodiscard]] std::string EscapeForMessage(std::string_view text);

} // namespace vetrama
