#include "host/classes.h"

namespace quor::host {

ClassList ClassificationClasses() { return {}; }

}  // namespace quor::host
