/*
 * Lists the classification classes for the host's object map, one entry for each class. A class
 * declared in the included headers without an entry here is missing from the list that
 * ClassificationClasses returns.
 */
#include "host/classes.h"

#include "host/classification/methods.h"
#include "host/classification/raster_statistics.h"
#include "host/classification/value_count_table.h"

namespace quor::host {

ClassList ClassificationClasses() {
  return {
      ObjectMapEntry::For<DefinedIntervalMethod>(),  ObjectMapEntry::For<EqualIntervalMethod>(),
      ObjectMapEntry::For<QuantileMethod>(),         ObjectMapEntry::For<RasterStatisticsCalculator>(),
      ObjectMapEntry::For<RasterStatisticsResult>(), ObjectMapEntry::For<StandardDeviationMethod>(),
      ObjectMapEntry::For<ValueCountTable>(),        ObjectMapEntry::For<ValueCountTableBuilder>(),
  };
}

}  // namespace quor::host
