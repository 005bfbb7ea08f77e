// Questions about the host's topologies that take more than one call.
#pragma once

#include "plotra/host/name.h"
#include "plotra/host/topology.h"
#include "qvcore/property.h"

namespace quor::plotra::topology {

/// Null when `name` is null, is no name, does not open, or opens to something else.
inline ComPtr<ITopology> OpenTopology(IUnknown* name) { return As<ITopology>(Get(As<IName>(name), &IName::Open)); }

/// False for the classes in which a topology keeps its errors and dirty areas.
inline bool TakesPart(IFeatureClass* feature_class) {
  const auto member = As<ITopologyMember>(feature_class);
  return feature_class && !Get(member, &ITopologyMember::get_FirstMarker) &&
         !Get(member, &ITopologyMember::get_SecondMarker);
}

}  // namespace quor::plotra::topology
