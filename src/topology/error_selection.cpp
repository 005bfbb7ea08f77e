/*
 * Keeps a list of rule types, each with a selected flag, which the host reads and writes by index.
 * ListRuleTypesOf has to run before Load, because Load updates listed entries and adds none.
 */
#include "topology/error_selection.h"

#include <algorithm>

#include "qvcore/enumerator.h"

namespace quor::plotra::topology {

auto ErrorSelection::Find(quorTopologyRuleType type) -> RuleType* {
  const auto found = std::ranges::find(rule_types_, type, &RuleType::type);
  return found == rule_types_.end() ? nullptr : &*found;
}

void ErrorSelection::ListRuleTypesOf(ITopology* topology) {
  // MinimumSize stands first whether or not a rule has that type. The test with Find below keeps
  // one entry for each type, so two rules of one type share a flag.
  rule_types_ = {RuleType{quorTopologyRuleType::MinimumSize}};
  const auto rules = Get(As<ITopologyRules>(topology), &ITopologyRules::get_Rules);
  if (!rules) return;
  rules->Reset();
  for (ComPtr<IRule> rule; rules->Next(rule.Put()) == S_OK && rule;) {
    const quorTopologyRuleType type = Get(As<ITopologyRule>(rule), &ITopologyRule::get_RuleType);
    if (!Find(type)) rule_types_.push_back({type});
  }
}

void ErrorSelection::Save(StreamWriter& out) const {
  // flag_b_ goes before flag_a_, and Load has to read them in the same order.
  out.Bool(flag_b_).Bool(flag_a_).Count(rule_types_.size());
  for (const RuleType& entry : rule_types_) out.Long(entry.type).Bool(entry.selected);
}

void ErrorSelection::Load(StreamReader& in) {
  in.Bool(flag_b_).Bool(flag_a_).List([&] {
    RuleType stored;
    if (!in.Long(stored.type).Bool(stored.selected).Ok()) return;
    // An entry whose type is not listed has still been read, which keeps the stream in step.
    if (RuleType* listed = Find(stored.type)) *listed = stored;
  });
}

HRESULT ErrorSelection::get_RuleType(LONG index, quorTopologyRuleType* type) {
  return HasIndex(rule_types_, index) ? Answer(type, rule_types_[index].type) : DISP_E_BADINDEX;
}

HRESULT ErrorSelection::put_RuleTypeSelected(LONG index, VARIANT_BOOL selected) {
  return HasIndex(rule_types_, index) ? Store(rule_types_[index].selected, selected) : DISP_E_BADINDEX;
}

HRESULT ErrorSelection::get_RuleTypeSelected(LONG index, VARIANT_BOOL* selected) {
  return HasIndex(rule_types_, index) ? Answer(selected, rule_types_[index].selected) : DISP_E_BADINDEX;
}

}  // namespace quor::plotra::topology
