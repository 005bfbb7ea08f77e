// A topology rule in its three forms: as it is kept, as a caller's record, and as the host's object.
#pragma once

#include <optional>

#include "plotra/host/workspace.h"
#include "plotra/topology.h"
#include "qvcore/com_ptr.h"

namespace quor::plotra::topology {

struct Rule {
  struct Side {
    ComPtr<IFeatureClass> feature_class;
    /// Without one, all subtypes.
    std::optional<LONG> subtype;
    /// Says whether there is a subtype, in the very value that the record that brought the rule had.
    VARIANT_BOOL given = VARIANT_FALSE;
  };

  static Rule FromRecord(const TopologyRuleRecord& record);
  /// The record holds a reference on each of its classes.
  TopologyRuleRecord ToRecord() const;

  /// Finds the classes in `classes`.
  HRESULT ReadObject(ITopologyRule* object, IFeatureClassContainer* classes);
  HRESULT MakeObject(ComPtr<ITopologyRule>& object) const;

  /// Equal in every field of `record` as it stands.
  bool Matches(const TopologyRuleRecord& record) const;
  bool Concerns(IFeatureClass* feature_class) const;
  bool operator==(const Rule& other) const;
  /// S_OK when a topology can have both rules, else the reason why not.
  HRESULT TestAgainst(const Rule& other) const;

  quorTopologyRuleType type{};
  Side origin;
  /// It has no class when the type needs none.
  Side destination;

 private:
  bool HasTypeAndClassesOf(const Rule& other) const;
};

}  // namespace quor::plotra::topology
