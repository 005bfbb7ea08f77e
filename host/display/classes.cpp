/*
 * Builds the object map entries for the display classes, each made from the class that it names.
 */
#include "host/classes.h"

#include "host/display/cancel_tracker.h"
#include "host/display/export_options.h"
#include "host/display/transparency_filter.h"

namespace quor::host {

ClassList DisplayClasses() {
  return {
      ObjectMapEntry::For<CancelTracker>(),
      ObjectMapEntry::For<ExportOptions>(),
      ObjectMapEntry::For<TransparencyDisplayFilter>(),
  };
}

}  // namespace quor::host
