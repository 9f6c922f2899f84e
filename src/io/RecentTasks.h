#pragma once

#include "io/IniFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vetrama {

// The task files the user loaded or saved last, most recent first, each
// once, at most MaxRecentTasks of them.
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
[[nodiscard]] RecentTaskList ReadRecentTasks(const IniFile &ini);

// Writes all five keys, the unused ones empty, so that a shorter list
// leaves no older name behind; a list the file already holds is not
// written again, so a user who never opens a task file gets no section.
// Every other line of the file stays as it was. Stops at the first key
// that cannot be written.
[[nodiscard]] std::optional<IniWriteError> WriteRecentTasks(IniFile &ini, const RecentTaskList &list);

} // namespace vetrama
