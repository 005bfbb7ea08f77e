#include "host/classes.h"

namespace quor::host {

ClassList SerializationClasses() { return {}; }

}  // namespace quor::host
