/*
 * Lists the JSON and XML classes that the host registers, each with the entry that lets it be
 * created by class ID.
 */
#include "host/classes.h"

#include "host/serialization/json_serializer.h"
#include "host/serialization/xml_serializer.h"
#include "host/serialization/xml_writer.h"

namespace quor::host {

ClassList SerializationClasses() {
  return {
      ObjectMapEntry::For<JSONSerializer>(),
      ObjectMapEntry::For<XMLOutputStream>(),
      ObjectMapEntry::For<XMLSerializer>(),
      ObjectMapEntry::For<XMLWriter>(),
  };
}

}  // namespace quor::host
