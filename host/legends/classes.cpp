#include "host/classes.h"

namespace quor::host {

ClassList LegendClasses() { return {}; }

}  // namespace quor::host
