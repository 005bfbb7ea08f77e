/*
 * Answers table calls on the layer, either from the class that it shows or, where the definition
 * restricts it to certain rows, through selection sets. Counts, update cursors and selections
 * first combine the caller's filter with the definition, then run against the restriction if there
 * is one, else against the class. Select parts into a joined and an unjoined way, and both turn
 * their result into a set without the join. Creating a row also changes shared layer state: the
 * restriction takes in the new row and the definition's caches are dropped.
 */
#include "corvel/table.h"

#include <vector>

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"

namespace quor::plotra::corvel {
namespace {

/// The IDs of an array of VT_I4 or VT_I8; none for anything else.
std::vector<ObjectID> IdsIn(const VARIANT& value) {
  const SafeArray array{value};
  const auto narrow = array.Elements<LONG>(VT_I4);
  const auto wide = array.Elements<LONGLONG>(VT_I8);
  // An array has a single element type, so at most one of the two lists holds anything and the IDs
  // keep their order.
  std::vector<ObjectID> ids{narrow.begin(), narrow.end()};
  ids.insert(ids.end(), wide.begin(), wide.end());
  return ids;
}

// Adds to `count` rather than setting it, so the caller has to start it at zero, as RowCount does.
HRESULT CountRows(ISelectionSet* set, IQueryFilter* filter, LONGLONG& count) {
  ComPtr<ICursor> cursor;
  RETURN_IF_FAILED(set->Search(filter, VARIANT_FALSE, cursor.Put()));
  for (ComPtr<IRow> row; cursor && cursor->NextRow(row.Put()) == S_OK;) ++count;
  return S_OK;
}

}  // namespace

IFeatureClass* Table::Shown() const { return layer_.binding.ShownClass(); }

HRESULT Table::FindField(BSTR name, LONG* index) { return layer_.fields.FindField(name, index); }

HRESULT Table::CreateRow(IRow** row) {
  RETURN_IF_NULL(row);
  *row = nullptr;
  // The result is kept to the end, so that a success code other than S_OK still reaches the
  // caller.
  const HRESULT result = PassOn(Shown(), &ITable::CreateRow, row);
  RETURN_IF_FAILED(result);
  // A restricted layer goes on showing the rows that are made through it.
  if (layer_.definition_selection_set && Get(*row, &IRow::get_HasObjectID)) {
    // The restriction is a set of object IDs, so a row without one cannot be put into it.
    layer_.definition_selection_set->Add(Get(*row, &IRow::get_ObjectID));
  }
  // Whatever was cached before the row existed may lack it, so the caches go even when the layer
  // has no restriction.
  layer_.definition.DropCaches();
  return result;
}

HRESULT Table::GetRowsByIds(VARIANT ids, VARIANT_BOOL recycling, ICursor** cursor) try {
  RETURN_IF_NULL(cursor);
  *cursor = nullptr;
  const auto restriction = layer_.definition_selection_set;
  if (!restriction) return PassOn(Shown(), &ITable::GetRowsByIds, ids, recycling, cursor);
  ComPtr<ISelectionSet> wanted;
  ComPtr<ISelectionSet> shown;
  // Starts from an empty ID set, fills it with the wanted IDs and intersects it with the
  // restriction. Asking for 3, 5 and 9 where the restriction holds 5, 9 and 12 gives the rows 5
  // and 9.
  RETURN_IF_FAILED(PassOn(Shown(), &ITable::Select, nullptr, quorSelectionType::IdSet, quorSelectionOption::Empty,
                          nullptr, wanted.Put()));
  if (!wanted) return E_FAIL;
  // A list of ids is handed on even when it is empty; anything else adds nothing.
  const auto listed = IdsIn(ids);
  // An array that is passed by reference carries VT_BYREF in its type. Without the mask an empty
  // one would not be recognised as a list.
  const VARTYPE type = ids.vt & ~VT_BYREF;
  if (!listed.empty() || type == (VT_ARRAY | VT_I4) || type == (VT_ARRAY | VT_I8)) {
    RETURN_IF_FAILED(wanted->AddIds(std::ssize(listed), listed.data()));
  }
  RETURN_IF_FAILED(wanted->Combine(restriction, quorSetOperation::Intersection, shown.Put()));
  return PassOn(shown, &ISelectionSet::Search, nullptr, recycling, cursor);
}
CATCH_RETURN()

HRESULT Table::RowCount(IQueryFilter* filter, LONGLONG* count) try {
  // Failures further down leave the caller with 0, and CountRows needs the zero to count from.
  RETURN_IF_FAILED(Answer(count, 0));
  ComPtr<IQueryFilter> combined;
  ComPtr<ISelectionSet> restriction;
  RETURN_IF_FAILED(layer_.definition.CombinedCopyOf(filter, combined));
  RETURN_IF_FAILED(layer_.definition.CopySelectionForDraw(restriction));
  if (!restriction) return PassOn(Shown(), &ITable::RowCount, combined, count);
  // The restriction's own count holds only if nothing can drop a row from it: no where clause, no
  // spatial filter and no inner join, which loses rows without a partner. Otherwise the rows are
  // fetched and counted one by one.
  const bool all_pass = Get(combined, &IQueryFilter::get_WhereClause).empty() && !Is<ISpatialQueryFilter>(combined) &&
                        !layer_.joins.IsInnerJoin();
  return all_pass ? restriction->get_Count(count) : CountRows(restriction, combined, *count);
}
CATCH_RETURN()

// Table windows keep the rows that they are given, so the cursor never recycles.
HRESULT Table::Search(IQueryFilter* filter, VARIANT_BOOL /*recycling*/, ICursor** cursor) {
  return layer_.display_table.SearchDisplayTable(filter, VARIANT_FALSE, cursor);
}

HRESULT Table::SearchForUpdate(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  // Updates go to the bound class and not to Shown().
  const auto table = As<ITable>(layer_.binding.Class());
  if (!table) return E_FAIL;
  ComPtr<IQueryFilter> combined;
  RETURN_IF_FAILED(layer_.definition.CombinedCopyOf(filter, combined));
  const auto restriction = As<ISelectionSetUpdate>(layer_.definition_selection_set);
  return restriction ? restriction->SearchForUpdate(combined, recycling, cursor)
                     : table->SearchForUpdate(combined, recycling, cursor);
}

HRESULT Table::Insert(VARIANT_BOOL buffered, ICursor** cursor) {
  return PassOn(layer_.binding.Class(), &ITable::Insert, buffered, cursor);
}

HRESULT Table::Select(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option, IWorkspace* /*scratch*/,
                      ISelectionSet** selection) try {
  RETURN_IF_NULL(selection);
  *selection = nullptr;
  if (!layer_.binding.Class()) return E_FAIL;
  ComPtr<IQueryFilter> combined;
  RETURN_IF_FAILED(layer_.definition.CombinedCopyOf(filter, combined));
  layer_.selection.EnsureSelectionSet();

  ComPtr<ISelectionSet> selected;
  if (layer_.joins.DisplayClass()) {
    // What is answered here is the restriction's own combination, which stays with the joined class.
    RETURN_IF_FAILED(SelectJoined(combined, type, option, selected));
  } else {
    if (const auto restriction = layer_.definition_selection_set) {
      // Selecting from the restriction can only find rows that are in it, so no intersection is
      // needed here as it is in SelectJoined.
      RETURN_IF_FAILED(restriction->Select(combined, type, option, nullptr, selected.Put()));
    } else {
      RETURN_IF_FAILED(layer_.binding.Class()->Select(combined, type, option, nullptr, selected.Put()));
    }
    RETURN_IF_FAILED(UnjoinSelectionSet(selected));
  }
  // A call that succeeded without giving a set becomes E_FAIL, so the caller never gets a success
  // with a null set.
  return selected ? Answer(selection, selected) : E_FAIL;
}
CATCH_RETURN()

HRESULT Table::SelectJoined(IQueryFilter* filter, quorSelectionType type, quorSelectionOption option,
                            ComPtr<ISelectionSet>& selection) {
  // The result is not returned at once, because the layer's display selection has to be replaced
  // after a failure too.
  const HRESULT selected = layer_.display_table.SelectJoinedRows(filter, type, option, selection);
  // Table windows find their last selection here. After a failure there is none, and the layer's own is shown.
  layer_.display_selection_set = selection;
  RETURN_IF_FAILED(selected);
  RETURN_IF_FAILED(UnjoinSelectionSet(selection));
  if (!selection || !layer_.definition_selection_set) return S_OK;

  ComPtr<ISelectionSet> restriction;
  if (FAILED(layer_.definition.CopySelectionForDraw(restriction))) restriction = layer_.definition_selection_set;
  // The second reference keeps the found set alive as the input of Combine, while `selection` is
  // overwritten with the output.
  const auto found = selection;
  return restriction->Combine(found, quorSetOperation::Intersection, selection.Put());
}

HRESULT Table::CanSelect(VARIANT_BOOL* can_select) {
  // The answer stays false, with S_OK, when the shown class does not offer ITableCapabilities.
  RETURN_IF_FAILED(Answer(can_select, false));
  const auto capabilities = As<ITableCapabilities>(Shown());
  return capabilities ? capabilities->CanSelect(can_select) : S_OK;
}

HRESULT Table::get_AttributeTable(ITable** table) { return Answer(table, As<ITable>(layer_.binding.Class())); }

}  // namespace quor::plotra::corvel
