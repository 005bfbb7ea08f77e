/*
 * Gathers the creatable classes of this directory into one list, with an ObjectMapEntry for each.
 */
#include "host/classes.h"

#include "host/system/arrays.h"
#include "host/system/connectors.h"
#include "host/system/expressions.h"
#include "host/system/field_info.h"
#include "host/system/find_result.h"
#include "host/system/host_prompt.h"
#include "host/system/label_classes.h"
#include "host/system/number_format.h"
#include "host/system/property_set.h"
#include "host/system/renderer_companion.h"
#include "host/system/stopwatch.h"
#include "host/system/streams.h"
#include "host/system/time_values.h"
#include "host/system/uid.h"

namespace quor::host {

// A new class that clients create by CLSID needs an entry here besides its own declaration. The
// entries are in alphabetical order, which makes a gap or a duplicate easy to spot.
// CompiledExpression is absent on purpose of its design: it has no kClassID and comes from
// ExpressionParser, which must hand it a Script. Each call builds a fresh list, so callers should
// keep the result if they need it repeatedly.
ClassList SystemClasses() {
  return {
      ObjectMapEntry::For<DoubleArray>(),
      ObjectMapEntry::For<ExpressionParser>(),
      ObjectMapEntry::For<ExpressionProperties>(),
      ObjectMapEntry::For<FieldInfo>(),
      ObjectMapEntry::For<FindResult>(),
      ObjectMapEntry::For<HostPrompt>(),
      ObjectMapEntry::For<IDList>(),
      ObjectMapEntry::For<IntegerList>(),
      ObjectMapEntry::For<LabelClass>(),
      ObjectMapEntry::For<LabelClassCollection>(),
      ObjectMapEntry::For<LabelPlacement>(),
      ObjectMapEntry::For<LayerEventsConnector>(),
      ObjectMapEntry::For<NumberFormat>(),
      ObjectMapEntry::For<ObjectArray>(),
      ObjectMapEntry::For<ObjectIDArray>(),
      ObjectMapEntry::For<ObjectStream>(),
      ObjectMapEntry::For<PropertySet>(),
      ObjectMapEntry::For<RecordHolder>(),
      ObjectMapEntry::For<RendererCompanion>(),
      ObjectMapEntry::For<SchemaEventsConnector>(),
      ObjectMapEntry::For<Stopwatch>(),
      ObjectMapEntry::For<TextArray>(),
      ObjectMapEntry::For<TimeExtent>(),
      ObjectMapEntry::For<TimeReference>(),
      ObjectMapEntry::For<Uid>(),
      ObjectMapEntry::For<ValueExpression>(),
      ObjectMapEntry::For<WorkspaceEventsConnector>(),
  };
}

}  // namespace quor::host
