#include "host/classes.h"

namespace quor::host {

ClassList ElementClasses() { return {}; }

}  // namespace quor::host
