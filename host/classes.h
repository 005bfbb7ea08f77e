// The creatable classes of each folder of the host.
#pragma once

#include <vector>

#include "qvcore/class_factory.h"

namespace quor::host {

using ClassList = std::vector<ObjectMapEntry>;

ClassList ClassificationClasses();
ClassList DataClasses();
ClassList DisplayClasses();
ClassList ElementClasses();
ClassList GeometryClasses();
ClassList GeosClasses();
ClassList LegendClasses();
ClassList SerializationClasses();
ClassList SymbolClasses();
ClassList SystemClasses();
ClassList TopologyClasses();

}  // namespace quor::host
