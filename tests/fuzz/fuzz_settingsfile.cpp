#include "SettingsFileInvariants.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A private folder for the one scratch file, in memory where the system
// offers it; removed when the fuzzer exits normally.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        const char *base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/vetrama-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_folder = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    [[nodiscard]] std::string file() const { return m_folder + "/Vetrama.ini"; }

private:
    std::string m_folder;
};

} // namespace

// Any byte string may be a settings file: reading it and closing twice must
// neither crash, nor lose a line, nor let the file change on the second
// close.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder scratch;
    if (const auto violation = vetrama::test::CheckSettingsFileInvariants({data, size}, scratch.file())) {
        std::fprintf(stderr, "settings file invariant broken: %s\n", violation->c_str());
        std::abort();
    }
    return 0;
}
