#include "corvel/links.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

void Links::RequalifyHotlinkField() {
  if (!layer_.joins.CorrectField(hotlink_field_)) hotlink_field_.clear();
}

}  // namespace quor::plotra::corvel
