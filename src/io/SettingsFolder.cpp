/*
 * Two helpers for the settings folder. The lock opens the folder itself and tries a non-blocking
 * flock every 10 ms until it succeeds or patience runs out; the descriptor lives as long as the
 * object. Cleanup finds the folder the file writer really writes into by following symbolic links.
 * It then removes only the writer-named temporaries there that are regular files, owned by the
 * effective user and old enough.
 */
#include "io/SettingsFolder.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vetrama {

namespace fs = std::filesystem;

namespace {

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The exact form is a dot, the target's name, a dot, 12 lower-case hex digits and ".tmp": for
// "settings.ini", ".settings.ini.0123456789ab.tmp" matches, and its length must be 1 + 12 + 1 + 12
// + 4 = 30.
bool isTemporaryOf(std::string_view name, std::string_view target)
{
    constexpr std::size_t digits = 12;
    constexpr std::string_view suffix = ".tmp";
    if (name.size() != 1 + target.size() + 1 + digits + suffix.size() || name.front() != '.')
        return false;
    name.remove_prefix(1);
    if (name.substr(0, target.size()) != target || name[target.size()] != '.')
        return false;
    name.remove_prefix(target.size() + 1);
    for (std::size_t i = 0; i < digits; ++i) {
        if (!isLowerHex(name[i]))
            return false;
    }
    return name.substr(digits) == suffix;
}

// Where the writer puts its temporaries: beside the file a chain of links
// leads to, followed as the writer follows it, to a file that may not
// exist yet.
fs::path writtenPath(const fs::path &path)
{
    fs::path current = path;
    // At most 41 links are read, so a cycle of links ends at whichever path the last hop reached.
    for (int hops = 0; hops <= 40; ++hops) {
        std::error_code ec;
        // A missing file is not a link, so a target that does not exist yet is returned as it is.
        if (!fs::is_symlink(fs::symlink_status(current, ec)))
            return current;
        const fs::path next = fs::read_symlink(current, ec);
        if (ec)
            return current;
        // A relative link is resolved against the folder of the link that holds it.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current;
}

} // namespace

SettingsFolderLock::SettingsFolderLock(const std::string &folder, std::chrono::milliseconds patience)
    : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // If the folder cannot be opened, the object stays unlocked and the destructor closes nothing.
    if (m_fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
            m_locked = true;
            return;
        }
        // Only a held lock or an interrupted call is retried; any other failure gives up at once,
        // and a zero patience means one try.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SettingsFolderLock::~SettingsFolderLock()
{
    // Closing the folder releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t RemoveStaleTemporaries(const std::string &fileName, std::chrono::seconds minimumAge)
{
    const fs::path target = writtenPath(fileName);
    const std::string name = target.filename().string();
    if (name.empty())
        return 0;
    // A bare file name means the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    std::error_code ec;
    fs::directory_iterator entries(folder, ec);
    if (ec)
        return 0;
    const auto now = std::chrono::system_clock::now();
    std::size_t removed = 0;
    for (const fs::directory_entry &entry : entries) {
        if (!isTemporaryOf(entry.path().filename().string(), name))
            continue;
        struct stat info
        {
        };
        // lstat: a link of that name, whatever it leads to, is not ours.
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const auto changed = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
        // A file changed less than minimumAge ago is kept, and so is one stamped in the future,
        // whose age comes out negative.
        if (now - changed < minimumAge)
            continue;
        // A failed removal is not counted and does not stop the scan.
        if (fs::remove(entry.path(), ec))
            ++removed;
    }
    return removed;
}

} // namespace vetrama
