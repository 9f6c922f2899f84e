#include "RuleNames.h"

#include "Texts.h"

namespace vetrama {

std::string_view ForcedZeroName(ForcedZero rule)
{
    return rule == ForcedZero::Infinite ? "infinite" : "zero";
}

std::string_view TieRuleName(TieRule rule)
{
    return rule == TieRule::Exclude ? "exclude" : "include";
}

std::string_view SearchOrderName(SearchOrder order)
{
    return order == SearchOrder::BestFirst ? "best-first" : "descent";
}

std::optional<ForcedZero> ParseForcedZero(std::string_view name)
{
    for (const ForcedZero rule : {ForcedZero::Zero, ForcedZero::Infinite}) {
        if (name == ForcedZeroName(rule))
            return rule;
    }
    return std::nullopt;
}

std::optional<TieRule> ParseTieRule(std::string_view name)
{
    for (const TieRule rule : {TieRule::Include, TieRule::Exclude}) {
        if (name == TieRuleName(rule))
            return rule;
    }
    return std::nullopt;
}

std::optional<SearchOrder> ParseSearchOrder(std::string_view name)
{
    for (const SearchOrder order : {SearchOrder::Descent, SearchOrder::BestFirst}) {
        if (name == SearchOrderName(order))
            return order;
    }
    return std::nullopt;
}

std::string RulesSentence(const BranchRules &rules)
{
    return Text(
        TextId::RulesLine,
        {rules.forcedZero == ForcedZero::Infinite ? "∞" : "0",
         Text(rules.tie == TieRule::Exclude ? TextId::TieExcludeRule : TextId::TieIncludeRule),
         Text(rules.order == SearchOrder::BestFirst ? TextId::BestFirstOrder : TextId::DescentOrder)});
}

} // namespace vetrama
