#include "corvel/joins.h"

#include "corvel/corvel.h"

namespace quor::plotra::corvel {

void Joins::ReleaseJoin() {
  display_class_.Reset();
  layer_.join_relationship.Reset();
  layer_.display_selection_set.Reset();
  layer_.definition.DropCaches();
}

bool Joins::CorrectField(String& field) const {
  return CInternalLayerBase::CorrectFieldForJoin(display_class_, layer_.binding.Class(), field);
}

}  // namespace quor::plotra::corvel
