#include "host/classes.h"

namespace quor::host {

ClassList DisplayClasses() { return {}; }

}  // namespace quor::host
