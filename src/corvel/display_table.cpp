/*
 * Serves the layer's table as its joins present it, so that rows are searched and selected with
 * joined fields and under the layer's restriction. A caller's filter is first combined with that
 * restriction, and the rows found are then intersected with the definition's selection set where
 * there is one. Without a joined or bound class, a selection goes to the plain table. The joined
 * form of the layer's selection is built on first demand and then kept in the layer.
 */
#include "corvel/display_table.h"

#include "corvel/corvel.h"
#include "plotra/host/attachment.h"

namespace quor::plotra::corvel {

ComPtr<ITable> DisplayTable::Shown() const { return As<ITable>(layer_.binding.ShownClass()); }

HRESULT DisplayTable::SelectJoinedRows(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                                       ComPtr<ISelectionSet>& rows) {
  // A single row that is taken from the whole class may well lie outside the restriction.
  ComPtr<ISelectionSet> restriction;
  if (option == quorSelectionOption::OnlyOne) RETURN_IF_FAILED(layer_.definition.CopySelectionForDraw(restriction));
  // For the other options `restriction` is still null here, so the whole joined class is searched
  // and the caller cuts the result down.
  return restriction ? restriction->Select(filter, type, option, nullptr, rows.Put())
                     : layer_.joins.DisplayClass()->Select(filter, type, option, nullptr, rows.Put());
}

HRESULT DisplayTable::SearchDisplayTable(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  RETURN_IF_NULL(cursor);
  ComPtr<IFeatureCursor> features;
  // The result is held back until the cursor has been handed out, so `*cursor` is written after a
  // failure too.
  const HRESULT result = layer_.definition.SearchDisplayFeatures(filter, recycling, features.Put());
  *cursor = As<ICursor>(features).Detach();
  return result;
}

HRESULT DisplayTable::SelectDisplayTable(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                                         IWorkspace* workspace, ISelectionSet** set) try {
  if (!layer_.joins.DisplayClass() || !layer_.binding.Class()) {
    return layer_.table.Select(filter, type, option, workspace, set);
  }
  RETURN_IF_NULL(set);
  *set = nullptr;
  ComPtr<IQueryFilter> combined;
  RETURN_IF_FAILED(layer_.definition.CombinedCopyOf(filter, combined));
  layer_.selection.EnsureSelectionSet();
  ComPtr<ISelectionSet> selected;
  RETURN_IF_FAILED(SelectJoinedRows(combined, type, option, selected));
  if (!layer_.definition_selection_set) return Answer(set, selected);
  // A selection of rows 8 and 12 against a definition set of rows 1 to 10 leaves row 8.
  return PassOn(selected, &ISelectionSet::Combine, layer_.definition_selection_set, quorSetOperation::Intersection,
                set);
}
CATCH_RETURN()

HRESULT DisplayTable::get_DisplaySelectionSet(ISelectionSet** set) {
  IFeatureClass* joined = layer_.joins.DisplayClass();
  if (!joined) return layer_.selection.get_SelectionSet(set);
  RETURN_IF_NULL(set);
  *set = nullptr;
  layer_.selection.EnsureSelectionSet();
  // Once made, the joined set is answered again until it is reset, so code that replaces
  // `selection_set` or the join must clear it as well.
  if (layer_.selection_set && layer_.binding.Class() && !layer_.display_selection_set) {
    const auto made = As<IJoinedSelectionSetInit>(Create<IJoinedSelectionSet>(CLSID_JoinedSelectionSet));
    if (!made) return E_INVALIDARG;
    // A failed Init leaves `display_selection_set` null, and the next call tries again.
    if (FAILED(made->Init(As<IJoinedTable>(joined), layer_.selection_set))) return E_FAIL;
    layer_.display_selection_set = As<ISelectionSet>(made);
  }
  return Answer(set, layer_.display_selection_set);
}

HRESULT DisplayTable::get_DisplayTableDataSourceName(IName** name) {
  return Answer(name, As<IName>(layer_.joins.DisplayTableName()));
}

HRESULT DisplayTable::PrepareDisplayFilter(IUnknown* display, IQueryFilter* filter) try {
  ComPtr<ITimeValue> time;
  LONG relation = 0;
  // Without time, `time` stays null and the filter gets only the rest of the where clause.
  if (layer_.timing.UsesTime()) {
    const auto clock = As<IDisplayTime>(display);
    if (clock && layer_.timing.UsesDisplayTime()) {
      time = Get(clock, &IDisplayTime::get_TimeValue);
      relation = Get(clock, &IDisplayTime::get_TimeRelation);
    }
    // The combiner qualifies them once more, for the filters that reach it by other ways.
    layer_.timing.RequalifyTimeFields();
  }
  layer_.definition.CombineWhereClause(filter, time, relation);
  return S_OK;
}
CATCH_RETURN()

HRESULT DisplayTable::get_HasDisplaySource(VARIANT_BOOL* has_source) {
  const auto provider = As<IDisplaySourceProvider>(layer_.binding.Class());
  return Answer(has_source, Get(provider, &IDisplaySourceProvider::get_HasDisplaySource));
}

HRESULT DisplayTable::get_DisplaySource(IAttachmentSource** source) {
  RETURN_IF_NULL(source);
  *source = nullptr;
  // A class without a display source is no failure: the caller gets S_OK and a null source.
  if (!Get(this, &DisplayTable::get_HasDisplaySource)) return S_OK;
  return PassOn(layer_.binding.Class(), &IDisplaySourceProvider::get_DisplaySource, source);
}

}  // namespace quor::plotra::corvel
