/*
 * Offers GeosEngine to the host's list of classes.
 */
#include "host/classes.h"

#include "host/geos/geos_engine.h"

namespace quor::host {

ClassList GeosClasses() { return {ObjectMapEntry::For<GeosEngine>()}; }

}  // namespace quor::host
