/*
 * Puts the layer object together: the host objects that its facets take over, its event connection
 * points, the lookup of interfaces across the facets, and the closing step at the last release.
 */
#include "corvel/corvel.h"

#include "plotra/events.h"

namespace quor::plotra::corvel {

Furnishings::Furnishings()
    : legend_boundary(Create<IPolygon>(CLSID_Polygon)),
      buffer_symbol(Create<IFillSymbol>(CLSID_FillStyleSymbol)),
      field_infos(Create<IFieldInfoSet>(CLSID_FieldInfoSet)),
      exclusion_set(Create<IFeatureIDSet>(CLSID_FeatureIDSet)),
      label_class_id(Create<IUID>(CLSID_UID)),
      export_options(Create<IExportOptions>(CLSID_ExportOptions)),
      unopened_relates(Create<IArray>(CLSID_Array)),
      stopwatch(Create<IStopwatch>(CLSID_Stopwatch)),
      workspace_connector(Create<IConnectionHelper>(CLSID_WorkspaceEventsConnector)) {
  // The body runs after the whole initializer list, so the symbol and the UID already exist here,
  // or are null if they could not be created.
  DressBufferSymbol(buffer_symbol);
  PassOn(label_class_id, &IUID::put_Value, Variant{GuidToText(CLSID_LabelClass)});
}

Corvel::Corvel(Outer outer) : Object(outer) {
  AddConnectionPoint(IID_ILayerEvents);
  AddConnectionPoint(IID_ICorvelSelectionEvents);
  AddConnectionPoint(IID_IDefinitionExpressionEvents);
}

IUnknown* Corvel::FindInterface(REFIID iid) {
  // The facets are asked before the base class. The binding is not among them because it
  // implements no interface.
  IUnknown* found =
      FindInterfaceIn(iid, properties, info, persistence, data_source, publishing, georeference, fields, display_text,
                      joins, relates, definition, paging, timing, selection, table, dataset, display_table, symbology,
                      effects, drawing, dynamic_legend, identification, finder, links, popup);
  return found ? found : Object::FindInterface(iid);
}

// Close still uses the links, fields and relates. A destructor of the binding would come too late,
// since members declared after it are destroyed before it.
void Corvel::OnLastRelease() { binding.Close(); }

}  // namespace quor::plotra::corvel
