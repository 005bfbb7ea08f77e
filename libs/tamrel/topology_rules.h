// What each type of topology rule needs and allows. All three tests are false for an unknown type.
#pragma once

#include "plotra/host/topology.h"

namespace quor::TamrelUtil {

/// A workspace of an older release gives its number as the property "RELEASE" of its IDataset::get_PropertySet.
bool RuleIsSupportedInRelease(IWorkspace* workspace, ITopologyRule* rule);
/// Whether one origin subtype may have several such rules, each towards another subtype of the same class.
bool MultipleOriginSubtypeRulesAllowed(quorTopologyRuleType type);
bool DestinationClassRequired(quorTopologyRuleType type);

}  // namespace quor::TamrelUtil
