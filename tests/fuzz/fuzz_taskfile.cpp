#include "TaskFileInvariants.h"

#include <cstdio>
#include <cstdlib>

// Any byte string may come from disk: the reader must neither crash nor
// break the format's rules, and a refused file must change nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (const auto violation = vetrama::test::CheckTaskFileInvariants({data, size})) {
        std::fprintf(stderr, "task file invariant broken: %s\n", violation->c_str());
        std::abort();
    }
    return 0;
}
