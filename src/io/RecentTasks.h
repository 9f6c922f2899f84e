#pragma once

#include "io/IniFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vetrama {

// The task files the user loaded or saved last, most recent first, each
// once, at most MaxRecentTasks of them. A name is the file's path in the
// bytes the file system knows it by, whether or not they are UTF-8.
class RecentTaskList
{
public:
    static constexpr std::size_t MaxRecentTasks = 5;

    RecentTaskList() = default;
    // Keeps the order given, without empty names and repeats, cut to the
    // first MaxRecentTasks.
    explicit RecentTaskList(const std::vector<std::string> &files);

    [[nodiscard]] const std::vector<std::string> &files() const { return m_files; }

    // Puts file first, taking it out of its older place; the oldest file
    // drops out of a full list.
    void add(const std::string &file);
    // False when file was not in the list.
    bool remove(const std::string &file);

    friend bool operator==(const RecentTaskList &, const RecentTaskList &) = default;

private:
    std::vector<std::string> m_files;
};

// Section "Recent", keys "File1" (the most recent) to "File5"; an empty or
// missing key holds no file.
//
// A name is stored as it is when it reads back as it is: UTF-8 without
// control characters, without blanks at either end (a value loses them),
// not beginning with a double quote. Any other name (a line break in it,
// bytes that are not UTF-8) is stored between double quotes, with "\\",
// "\"", "\n", "\r", "\t" and "\xHH" for its backslashes, quotes, control
// characters and bytes outside UTF-8, so that every path comes back byte
// for byte and the file stays UTF-8 text. A value is read as quoted only
// when it has that form whole; every other value is a name as it stands.
[[nodiscard]] RecentTaskList ReadRecentTasks(const IniKeys &ini);
// The file read once.
[[nodiscard]] RecentTaskList ReadRecentTasks(const IniFile &ini);

// Writes all five keys, the unused ones empty, so that a shorter list
// leaves no older name behind; a list the text already holds is not
// written again, so a user who never opens a task file gets no section.
// Every other line stays as it was.
void WriteRecentTasks(IniText &ini, const RecentTaskList &list);
// The five keys in one replacement of the file.
[[nodiscard]] Result<Done, IniWriteError> WriteRecentTasks(IniFile &ini, const RecentTaskList &list);

// The length of the well-formed UTF-8 character that text begins with
// (no overlong forms, no surrogates, nothing above U+10FFFF), or 0.
[[nodiscard]] std::size_t Utf8CharacterLength(std::string_view text);

} // namespace vetrama
