#pragma once

#include <sys/resource.h>

namespace vetrama::test {

// Lowers the largest file size this process may write, so a write past a
// few bytes fails with EFBIG as a full disk would; root is not exempt from
// a file size limit as it is from permissions. SIGXFSZ is ignored while the
// limit holds, and child processes inherit both. Restored when it goes out
// of scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // False when the limit could not be set; the writes then succeed.
    [[nodiscard]] bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace vetrama::test
