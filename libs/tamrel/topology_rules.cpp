/*
 * Answers questions about topology rules from one table, which holds for each rule type its need
 * for destinations and the first release that supports it. A type outside the table gives a null
 * `RuleKind`, which the tests turn into false.
 */
#include "tamrel/topology_rules.h"

#include <algorithm>

#include "plotra/host/system.h"
#include "plotra/host/workspace.h"
#include "qvcore/property.h"

namespace quor::TamrelUtil {
namespace {

// `OnePerSubtype` and `Many` both require a destination class; they differ only in
// `MultipleOriginSubtypeRulesAllowed`.
enum class Destinations { None, OnePerSubtype, Many };

struct RuleKind {
  quorTopologyRuleType type;
  Destinations destinations;
  LONG first_release;
};

constexpr RuleKind kRuleKinds[] = {
    {quorTopologyRuleType::MinimumSize, Destinations::None, 1},
    {quorTopologyRuleType::NoOverlap, Destinations::None, 1},
    {quorTopologyRuleType::NoGaps, Destinations::None, 1},
    {quorTopologyRuleType::NoLooseEnds, Destinations::None, 1},
    {quorTopologyRuleType::LiesWithin, Destinations::OnePerSubtype, 1},
    {quorTopologyRuleType::KeepsApart, Destinations::Many, 1},
    {quorTopologyRuleType::SharesOutline, Destinations::OnePerSubtype, 2},
};

const RuleKind* KindOf(quorTopologyRuleType type) {
  const auto* kind = std::ranges::find(kRuleKinds, type, &RuleKind::type);
  return kind == std::end(kRuleKinds) ? nullptr : kind;
}

}  // namespace

bool RuleIsSupportedInRelease(IWorkspace* workspace, ITopologyRule* rule) {
  const RuleKind* kind = KindOf(Get(rule, &ITopologyRule::get_RuleType));
  if (!workspace || !rule || !kind) return false;
  const auto properties = Get(As<IDataset>(workspace), &IDataset::get_PropertySet);
  const Variant release = Get(properties, &IPropertySet::GetProperty, BString{L"RELEASE"});
  // A workspace that states no release passes for every rule in the table. One that states 1 is
  // refused `SharesOutline`, whose first release is 2, and passes for the others.
  return IsNullOrEmpty(release) || ToLong(release) >= kind->first_release;
}

bool MultipleOriginSubtypeRulesAllowed(quorTopologyRuleType type) {
  const RuleKind* kind = KindOf(type);
  return kind && kind->destinations == Destinations::Many;
}

bool DestinationClassRequired(quorTopologyRuleType type) {
  const RuleKind* kind = KindOf(type);
  return kind && kind->destinations != Destinations::None;
}

}  // namespace quor::TamrelUtil
