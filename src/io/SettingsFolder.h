#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace vetrama {

// An advisory lock (flock) on the folder that holds the settings, taken
// while a close reads, changes and replaces the settings files, so that two
// instances closing together write one after the other and each one's
// settings, placement and recent list land together. The folder is what is
// locked: a lock on the file would be lost with the file at every atomic
// replacement, and a lock file would leave one more file beside the user's.
class SettingsFolderLock
{
public:
    // Waits at most patience for another holder. Without the lock (the
    // folder cannot be opened, its file system takes no locks, another
    // instance holds it longer) the work goes on unlocked: an instance that
    // hangs must not keep this one from closing.
    explicit SettingsFolderLock(const std::string &folder,
                                std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~SettingsFolderLock();
    SettingsFolderLock(const SettingsFolderLock &) = delete;
    SettingsFolderLock &operator=(const SettingsFolderLock &) = delete;

    [[nodiscard]] bool locked() const { return m_locked; }

private:
    int m_fd = -1;
    bool m_locked = false;
};

// How old a writer's temporary file must be before it counts as left
// behind: a save takes milliseconds, so one older than this is no save in
// progress, even of a copy of the program that takes no lock.
inline constexpr std::chrono::seconds StaleTemporaryAge{60};

// Removes the temporary files that saves of fileName left behind when they
// were killed: regular files of the user's own, named ".<file name>.<12
// lower-case hexadecimal digits>.tmp" (the file writer's naming) beside the
// file, or beside the file its symbolic link leads to, where the writer
// puts them, last changed at least minimumAge ago. Nothing else is touched.
// Returns how many were removed.
std::size_t RemoveStaleTemporaries(const std::string &fileName,
                                   std::chrono::seconds minimumAge = StaleTemporaryAge);

} // namespace vetrama
