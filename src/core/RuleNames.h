#pragma once

#include "Branching.h"

#include <optional>
#include <string>
#include <string_view>

namespace vetrama {

// The words the conventions (BranchRules) are written with where files and
// the command line name them: "zero" | "infinite", "include" | "exclude",
// "descent" | "best-first". The settings file, vetrama-solve's options and
// a class set's JSON all use these.
[[nodiscard]] std::string_view ForcedZeroName(ForcedZero rule);
[[nodiscard]] std::string_view TieRuleName(TieRule rule);
[[nodiscard]] std::string_view SearchOrderName(SearchOrder order);

// The rule a word names, exactly as above; none for any other text.
[[nodiscard]] std::optional<ForcedZero> ParseForcedZero(std::string_view name);
[[nodiscard]] std::optional<TieRule> ParseTieRule(std::string_view name);
[[nodiscard]] std::optional<SearchOrder> ParseSearchOrder(std::string_view name);

// The conventions in one Russian line, as a teacher's answer key names
// them: "Правила: оценка единственного нуля 0; при равных границах
// включать ребро; порядок ветвей: закончить спуск". The items' words are
// those of the parameters dialog.
[[nodiscard]] std::string RulesSentence(const BranchRules &rules);

} // namespace vetrama
