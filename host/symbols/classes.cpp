#include "host/classes.h"

namespace quor::host {

ClassList SymbolClasses() { return {}; }

}  // namespace quor::host
