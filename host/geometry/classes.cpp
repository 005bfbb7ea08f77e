#include "host/classes.h"

namespace quor::host {

ClassList GeometryClasses() { return {}; }

}  // namespace quor::host
