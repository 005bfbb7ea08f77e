/*
 * Keeps what restricts the layer: an expression, and a set of IDs that RestrictTo holds as a
 * selection for a bound class or as a plain list without one. Paging turns the expression into the
 * effective definition, which the searches apply. The selection's copy on the joined class and the
 * extent of the restricted features are cached, and must be dropped when what they were built from
 * changes.
 */
#include "corvel/definition.h"

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "plotra/events.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {

// The expression.

HRESULT Definition::put_DefinitionExpression(BSTR expression) try {
  // The comparison is with the effective definition, not with expression_. Under paging it does
  // not end the call, since the page clause can change while the expression stays the same. Once
  // paging is off, a page clause left in the effective definition makes the two differ, and so
  // gets replaced.
  if (String{expression} == layer_.effective_definition && !layer_.paging.IsEnabled()) return S_OK;
  expression_ = expression;
  // Set before the join, the event and the validation, so that all three meet the new definition.
  layer_.effective_definition = layer_.paging.BuildPageWhereClause(expression_);
  layer_.properties.Invalidate();
  // The joined table carries the expression in its source filter.
  if (const auto join = layer_.join_relationship) {
    layer_.joins.ReapplyJoinFieldInfos(join, layer_.joins.Option(), false);
  }
  // Dropped before the event, so that a listener asking for the extent does not get the old one.
  DropDefinitionExtent();
  layer_.Fire(&IDefinitionExpressionEvents::DefinitionExpressionChanged, layer_.Controlling());
  layer_.selection.Validate();
  return S_OK;
}
CATCH_RETURN()

HRESULT Definition::ApplyStoredDefinitionExpression() { return put_DefinitionExpression(BString{expression_}); }

HRESULT Definition::SavePrevDefExpression(IRelationshipClass* join, BSTR expression) {
  return layer_.SavePrevDefExpression(join, expression);
}

HRESULT Definition::RemovePrevDefExpression(IRelationshipClass* join, BSTR* expression) {
  return layer_.RemovePrevDefExpression(join, expression);
}

HRESULT Definition::GetPrevDefExpression(IRelationshipClass* join, BSTR* expression) {
  return layer_.GetPrevDefExpression(join, expression);
}

// The restriction to a set of IDs.

HRESULT Definition::get_DefinitionSelectionSet(ISelectionSet** set) {
  return Answer(set, layer_.definition_selection_set);
}

HRESULT Definition::putref_DefinitionSelectionSet(ISelectionSet* set) {
  layer_.definition_selection_set = set;
  // A list left behind would be added to the new set by ListRestriction.
  id_list_.Reset();
  DropCaches();
  layer_.selection.Validate();
  return S_OK;
}

void Definition::DropCaches() {
  DropDefinitionCache();
  DropDefinitionExtent();
}

HRESULT Definition::ListRestriction(std::vector<ObjectID>& ids) const {
  RETURN_IF_FAILED(ListIds(layer_.definition_selection_set, ids));
  for (LONG i = 0, count = Get(id_list_, &IIDList::get_Count); i < count; ++i) {
    ids.push_back(Get(id_list_, &IIDList::get_Element, i));
  }
  return S_OK;
}

// One form replaces the other: a bound layer ends with a selection set and no list, an unbound one
// with a list and no set. Both are built in locals first, so a failure leaves the earlier
// restriction in force.
HRESULT Definition::RestrictTo(std::span<const ObjectID> ids) {
  ComPtr<ISelectionSet> set;
  ComPtr<IIDList> list;
  if (layer_.binding.Class()) {
    RETURN_IF_FAILED(MakeFeatureSelection(layer_.binding.Class(), ids, set));
  } else {
    RETURN_IF_FAILED(QvCreateInstance(CLSID_IDList, list));
    for (const ObjectID id : ids) RETURN_IF_FAILED(list->Add(id));
  }
  layer_.definition_selection_set = set;
  id_list_ = list;
  DropCaches();
  return S_OK;
}

// The IDs are carried over by number, and read out before RestrictTo replaces their holder. An
// unbound layer with 4 and 9 in its list gets, once a class is bound, a selection of 4 and 9 on
// that class, and the list is cleared.
HRESULT Definition::AdaptToNewClass() {
  if (!layer_.definition_selection_set && !id_list_) return S_OK;
  std::vector<ObjectID> ids;
  RETURN_IF_FAILED(ListRestriction(ids));
  return RestrictTo(ids);
}

HRESULT Definition::CopySelectionForDraw(ComPtr<ISelectionSet>& restriction) {
  IFeatureClass* joined = layer_.joins.DisplayClass();
  restriction = layer_.definition_selection_set;
  if (!restriction || !joined) return S_OK;
  // Built at the first need and then reused without a check against the present set or joined
  // class, so a change of either has to drop it. After E_FAIL, `restriction` still holds the set
  // of the unjoined class and must not be used.
  if (!definition_cache_) {
    std::vector<ObjectID> ids;
    if (FAILED(ListIds(restriction, ids)) || FAILED(MakeFeatureSelection(joined, ids, definition_cache_)))
      return E_FAIL;
  }
  return Store(restriction, definition_cache_);
}

// The join.

HRESULT Definition::get_DisplayRelationshipClass(IRelationshipClass** relationship) {
  return Answer(relationship, layer_.join_relationship);
}

HRESULT Definition::RebuildDisplayTable(IRelationshipClass* relationship) try {
  // Table and name are read before the build puts another table in their place. The relates need
  // the old pair to tell which of them to move, and are updated only if the build succeeds.
  const auto old_table = layer_.display_table.Shown();
  const String old_name = layer_.dataset.SourceName();
  layer_.joins.ForgetDisplayTableName();
  const HRESULT result = layer_.joins.BuildJoinedDisplayTable(relationship, {});
  if (SUCCEEDED(result)) layer_.relates.UpdateRelationshipClasses(old_table, old_name);
  return result;
}
CATCH_RETURN()

// The extent.

bool Definition::RestrictsLayer() const {
  // An inner join leaves out features without a match, so it restricts the layer even with no
  // definition and no IDs.
  const auto join = As<IJoinedClassOptions>(layer_.joins.DisplayClass());
  return Get(join, &IJoinedClassOptions::get_MatchOption) == quorJoinOption::Inner ||
         !layer_.effective_definition.empty() || CountOf(layer_.definition_selection_set) > 0;
}

HRESULT Definition::GetDefinitionExtent(IEnvelope** extent) try {
  RETURN_IF_NULL(extent);
  if (RestrictsLayer()) {
    // A failed build is not cached: this call falls back on the full extent, and the next one
    // tries again. A search that finds nothing gives an empty envelope, which is not null and so
    // is the answer.
    if (!definition_extent_) definition_extent_ = BuildDefinitionExtent();
    // A copy: callers tend to grow the extent that they zoom to.
    if (definition_extent_) return CloneAsInterface(definition_extent_, extent);
  }
  return layer_.georeference.get_Extent(extent);
}
CATCH_RETURN()

ComPtr<IEnvelope> Definition::BuildDefinitionExtent() {
  const BString shape_field{Get(layer_.binding.ShownClass(), &IFeatureClass::get_GeometryFieldName)};
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  if (!filter) return nullptr;
  // Asks for shapes in the layer's own spatial reference, so that their bounds can be united.
  filter->putref_FieldSpatialReference(shape_field, layer_.georeference.SpatialReference());
  filter->put_FieldList(shape_field);
  filter->put_GeometryField(shape_field);
  filter->put_SearchOption(kDefaultFilterOption);

  ComPtr<IFeatureCursor> cursor;
  // A recycling cursor may reuse one feature object for the next row, which is enough here because
  // only the bounds are kept.
  if (FAILED(SearchDisplayFeatures(filter, VARIANT_TRUE, cursor.Put())) || !cursor) return nullptr;
  auto extent = Create<IEnvelope>(CLSID_Envelope);
  if (!extent) return nullptr;
  // Starting from empty, only the features count: x ranges of 5 to 10 and 8 to 20 give 5 to 20. A
  // feature without bounds is passed over.
  extent->SetEmpty();
  for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK;) {
    if (const auto bounds = Get(Get(feature, &IFeature::get_Shape), &IGeometry::get_Envelope)) extent->Union(bounds);
  }
  return extent;
}

}  // namespace quor::plotra::corvel
