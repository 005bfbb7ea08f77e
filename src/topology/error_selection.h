#pragma once

#include <vector>

#include "plotra/topology.h"
#include "qvcore/object.h"
#include "qvcore/stream.h"

namespace quor::plotra::topology {

/// The host's choice among the errors. Drawing does not look at it.
class ErrorSelection final : public Facet<ITopologyErrorSelection> {
 public:
  using Facet::Facet;

  /// Starts the list anew, with every type selected.
  void ListRuleTypesOf(ITopology* topology);

  void Save(StreamWriter& out) const;
  /// Takes the flags of the types that are listed already, and passes over the others.
  void Load(StreamReader& in);

  HRESULT get_RuleTypeCount(LONG* count) override { return Answer(count, rule_types_.size()); }
  HRESULT get_RuleType(LONG index, quorTopologyRuleType* type) override;
  HRESULT put_RuleTypeSelected(LONG index, VARIANT_BOOL selected) override;
  HRESULT get_RuleTypeSelected(LONG index, VARIANT_BOOL* selected) override;
  HRESULT get_SelectionFlagA(VARIANT_BOOL* flag) override { return Answer(flag, flag_a_); }
  HRESULT put_SelectionFlagA(VARIANT_BOOL flag) override { return Store(flag_a_, flag); }
  HRESULT get_SelectionFlagB(VARIANT_BOOL* flag) override { return Answer(flag, flag_b_); }
  HRESULT put_SelectionFlagB(VARIANT_BOOL flag) override { return Store(flag_b_, flag); }

 private:
  struct RuleType {
    quorTopologyRuleType type = quorTopologyRuleType::MinimumSize;
    VARIANT_BOOL selected = VARIANT_TRUE;
  };

  /// Null when it is not listed.
  RuleType* Find(quorTopologyRuleType type);

  std::vector<RuleType> rule_types_;
  VARIANT_BOOL flag_a_ = VARIANT_TRUE;
  VARIANT_BOOL flag_b_ = VARIANT_TRUE;
};

}  // namespace quor::plotra::topology
