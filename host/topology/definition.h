// What a database stores of a topology.
#pragma once

#include <span>
#include <vector>

#include "plotra/host/topology.h"
#include "qvcore/object.h"

namespace quor::host::topology {

struct RuleSpec {
  /// One end of the rule.
  struct Side {
    LONG class_id = -1;
    LONG subtype = -1;
    VARIANT_BOOL all_subtypes = VARIANT_TRUE;
  };

  quorTopologyRuleType type = quorTopologyRuleType::MinimumSize;
  Side origin{};
  Side destination{};
};

/// A class that takes part.
struct MemberSpec {
  LONG class_id = -1;
  LONG first_integer = 0;
  LONG second_integer = 0;
};

/// Classes go by their numbers, so that renaming one leaves the definition true.
struct Definition {
  double cluster_tolerance = 0;
  double secondary_tolerance = 0;
  String keyword{};
  std::vector<MemberSpec> members{};
  std::vector<RuleSpec> rules{};

  /// Null when the class does not take part.
  const MemberSpec* FindMember(LONG class_id) const;
  /// Whether both classes of the rule take part.
  bool Covers(const RuleSpec& rule) const;
  /// Whether the tolerances are distances, no class is listed twice, and every rule is covered.
  bool IsSound() const;

  HRESULT Encode(std::vector<BYTE>& bytes) const;
  HRESULT Decode(std::span<const BYTE> bytes);
};

class Rule final : public Object<Rule, ITopologyRule, IRule> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TopologyRule;

  explicit Rule(const RuleSpec& spec = {}) : spec_(spec) {}

  const RuleSpec& Spec() const { return spec_; }

  HRESULT get_OriginClassID(LONG* id) override { return Answer(id, spec_.origin.class_id); }
  HRESULT put_OriginClassID(LONG id) override { return Store(spec_.origin.class_id, id); }
  HRESULT get_OriginSubtype(LONG* code) override { return Answer(code, spec_.origin.subtype); }
  HRESULT put_OriginSubtype(LONG code) override { return Store(spec_.origin.subtype, code); }
  HRESULT get_DestinationClassID(LONG* id) override { return Answer(id, spec_.destination.class_id); }
  HRESULT put_DestinationClassID(LONG id) override { return Store(spec_.destination.class_id, id); }
  HRESULT get_DestinationSubtype(LONG* code) override { return Answer(code, spec_.destination.subtype); }
  HRESULT put_DestinationSubtype(LONG code) override { return Store(spec_.destination.subtype, code); }
  HRESULT get_RuleType(quorTopologyRuleType* type) override { return Answer(type, spec_.type); }
  HRESULT put_RuleType(quorTopologyRuleType type) override { return Store(spec_.type, type); }
  HRESULT get_AllOriginSubtypes(VARIANT_BOOL* all) override { return Answer(all, spec_.origin.all_subtypes); }
  HRESULT put_AllOriginSubtypes(VARIANT_BOOL all) override { return Store(spec_.origin.all_subtypes, all); }
  HRESULT get_AllDestinationSubtypes(VARIANT_BOOL* all) override { return Answer(all, spec_.destination.all_subtypes); }
  HRESULT put_AllDestinationSubtypes(VARIANT_BOOL all) override { return Store(spec_.destination.all_subtypes, all); }

 private:
  RuleSpec spec_;
};

}  // namespace quor::host::topology
