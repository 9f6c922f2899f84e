#pragma once

#include "core/Branching.h"

namespace vetrama::test {

// The conventions a teacher may choose instead of the program's own: each
// alone, and all three together.
struct OtherRules
{
    BranchRules infinite{ForcedZero::Infinite, TieRule::Include, SearchOrder::Descent};
    BranchRules exclude{ForcedZero::Zero, TieRule::Exclude, SearchOrder::Descent};
    BranchRules bestFirst{ForcedZero::Zero, TieRule::Include, SearchOrder::BestFirst};
    BranchRules all{ForcedZero::Infinite, TieRule::Exclude, SearchOrder::BestFirst};
};

} // namespace vetrama::test
