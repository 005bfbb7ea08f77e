/*
 * Lists the legend classes that the host registers, one object map entry per class.
 */
#include "host/classes.h"

#include "host/legends/legend.h"

namespace quor::host {

ClassList LegendClasses() {
  return {
      ObjectMapEntry::For<LegendClass>(),
      ObjectMapEntry::For<LegendGroup>(),
      ObjectMapEntry::For<LegendItem>(),
  };
}

}  // namespace quor::host
