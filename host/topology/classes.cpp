#include "host/classes.h"

namespace quor::host {

ClassList TopologyClasses() { return {}; }

}  // namespace quor::host
