#include "host/classes.h"

namespace quor::host {

ClassList SystemClasses() { return {}; }

}  // namespace quor::host
