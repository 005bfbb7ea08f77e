/*
 * Holds the definition of a topology while it is edited: its name, its keyword, its classes and
 * the rules about them. Classes and rules are addressed by index, and a removal moves the later
 * ones down, so an index from FindClass or FindRule holds until the next removal. Changes to
 * either list mark the whole definition as changed, while a new name by itself has a lesser mark.
 */
#include "topology/topology_info.h"

#include <algorithm>

#include "orlan/dataset_helpers.h"
#include "tamrel/topology_rules.h"

namespace quor::plotra::topology {
namespace {

/// The index of the first item that is `wanted`; -1 and S_FALSE when none is. `index` may be null.
template <class Items, class Predicate>
HRESULT AnswerIndex(LONG* index, const Items& items, Predicate wanted) {
  const auto found = std::ranges::find_if(items, wanted);
  if (index) *index = found == items.end() ? -1 : static_cast<LONG>(found - items.begin());
  return found == items.end() ? S_FALSE : S_OK;
}

}  // namespace

HRESULT TopologyInfo::put_Name(BSTR name) try {
  const String new_name = name;
  if (new_name.empty()) return E_FAIL;
  // The same name again is no change and leaves no mark.
  if (new_name == name_) return S_OK;
  // NameOnly is for a first change. Once something is marked, a new name gives Definition, so a
  // stronger mark is never weakened.
  changed_ = changed_ == Changed::Nothing ? Changed::NameOnly : Changed::Definition;
  return Store(name_, new_name);
}
CATCH_RETURN()

HRESULT TopologyInfo::put_Keyword(BSTR keyword) try { return Edit(keyword_, String{keyword}); }
CATCH_RETURN()

HRESULT TopologyInfo::get_Class(LONG index, IFeatureClass** feature_class) {
  RETURN_IF_FAILED(Answer(feature_class, nullptr));
  return HasIndex(members_, index) ? Answer(feature_class, members_[index].feature_class) : DISP_E_BADINDEX;
}

HRESULT TopologyInfo::FindClass(IUnknown* feature_class, LONG* index) {
  RETURN_IF_NULL(feature_class);
  return AnswerIndex(index, members_,
                     [&](const Member& member) { return SameObject(member.feature_class, feature_class); });
}

HRESULT TopologyInfo::AddClass(IFeatureClass* feature_class) try {
  RETURN_IF_NULL(feature_class);
  // S_FALSE, for a class that is not found, is a success code too, so the test has to be for S_OK
  // itself. SUCCEEDED would turn every new class away.
  if (FindClass(feature_class, nullptr) == S_OK) return E_FAIL;
  members_.push_back({feature_class});
  changed_ = Changed::Definition;
  return S_OK;
}
CATCH_RETURN()

HRESULT TopologyInfo::RemoveClass(LONG index) {
  if (!HasIndex(members_, index)) return DISP_E_BADINDEX;
  // The rules go first, because the test reads the class at `index`. After the erase, that place
  // holds the next member or none.
  std::erase_if(rules_, [&](const Rule& rule) { return rule.Concerns(members_[index].feature_class); });
  members_.erase(members_.begin() + index);
  changed_ = Changed::Definition;
  return S_OK;
}

HRESULT TopologyInfo::RemoveAllClasses() {
  members_.clear();
  // This marks the change for the classes as well.
  return RemoveAllRules();
}

HRESULT TopologyInfo::GetRule(LONG index, TopologyRuleRecord* rule) {
  RETURN_IF_NULL(rule);
  // Cleared before the index is tested, so a bad index leaves the caller no pointers to release.
  // What they held before is overwritten without a release.
  rule->origin_class = nullptr;
  rule->destination_class = nullptr;
  return HasIndex(rules_, index) ? Store(*rule, rules_[index].ToRecord()) : DISP_E_BADINDEX;
}

HRESULT TopologyInfo::FindRule(const TopologyRuleRecord* rule, LONG* index) {
  RETURN_IF_NULL(rule);
  return AnswerIndex(index, rules_, [&](const Rule& stored) { return stored.Matches(*rule); });
}

HRESULT TopologyInfo::AddRule(const TopologyRuleRecord* record) try {
  RETURN_IF_NULL(record);
  RETURN_IF_NULL(record->origin_class);

  // The rule is made before the release of the workspace is asked about it.
  ComPtr<ITopologyRule> sample;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_TopologyRule, sample));
  // The type is all that is set, so the question about the release does not depend on classes or
  // subtypes.
  RETURN_IF_FAILED(sample->put_RuleType(record->type));
  const auto workspace = WorkspaceOf(feature_dataset_);
  if (!workspace) return E_FAIL;
  if (!TamrelUtil::RuleIsSupportedInRelease(workspace, sample)) return kTopologyErrorUnsupportedRule;

  const Rule rule = Rule::FromRecord(*record);
  // The first stored rule that objects ends the call with its own reason, and nothing has been
  // stored by then.
  for (const Rule& stored : rules_) RETURN_IF_FAILED(rule.TestAgainst(stored));
  rules_.push_back(rule);
  changed_ = Changed::Definition;
  return S_OK;
}
CATCH_RETURN()

HRESULT TopologyInfo::RemoveRule(LONG index) {
  if (!HasIndex(rules_, index)) return DISP_E_BADINDEX;
  rules_.erase(rules_.begin() + index);
  changed_ = Changed::Definition;
  return S_OK;
}

HRESULT TopologyInfo::RemoveAllRules() {
  rules_.clear();
  changed_ = Changed::Definition;
  return S_OK;
}

}  // namespace quor::plotra::topology
