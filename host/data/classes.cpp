#include "host/classes.h"

namespace quor::host {

ClassList DataClasses() { return {}; }

}  // namespace quor::host
