#include "host/classes.h"

namespace quor::host {

ClassList GeosClasses() { return {}; }

}  // namespace quor::host
