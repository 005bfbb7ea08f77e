/*
 * Lists the object map entries of the four element classes; a new element class needs an entry of
 * its own here.
 */
#include "host/classes.h"

#include "host/elements/element_set.h"
#include "host/elements/group_element.h"
#include "host/elements/shape_element.h"
#include "host/elements/text_element.h"

namespace quor::host {

ClassList ElementClasses() {
  return {
      ObjectMapEntry::For<ElementSet>(),
      ObjectMapEntry::For<GroupElement>(),
      ObjectMapEntry::For<ShapeElement>(),
      ObjectMapEntry::For<TextElement>(),
  };
}

}  // namespace quor::host
