#include "corvel/corvel.h"

#include "plotra/events.h"

namespace quor::plotra::corvel {

Corvel::Corvel(Outer outer) : Object(outer) {
  AddConnectionPoint(IID_ILayerEvents);
  AddConnectionPoint(IID_ICorvelSelectionEvents);
  AddConnectionPoint(IID_IDefinitionExpressionEvents);
}

IUnknown* Corvel::FindInterface(REFIID iid) {
  IUnknown* found =
      FindInterfaceIn(iid, properties, info, persistence, data_source, publishing, georeference, fields, display_text,
                      joins, relates, definition, paging, timing, selection, table, dataset, display_table, symbology,
                      effects, drawing, dynamic_legend, identification, finder, links, popup);
  return found ? found : Object::FindInterface(iid);
}

void Corvel::OnLastRelease() { binding.Close(); }

}  // namespace quor::plotra::corvel
