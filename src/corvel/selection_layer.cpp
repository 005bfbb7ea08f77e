/*
 * Makes a new layer from this layer's class, narrowed on request by a where clause over further
 * tables, by the current selection, or by both. CreateSelectionLayer finds out which class of
 * layer to create, binds it to the feature class or to a query class opened for the clause,
 * carries over the join and sets the restriction last. The caller gets the layer only at the end;
 * after an earlier failure it holds null.
 */
#include <vector>

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "orlan/dataset_helpers.h"

namespace quor::plotra::corvel {
namespace {

/// Opens, as a class called `name`, the features of `source` for which a where clause over it and `join_tables` holds.
HRESULT OpenQueryClass(IFeatureClass* source, BSTR name, const String& join_tables, BSTR expression,
                       ComPtr<IFeatureClass>& query_class) {
  // A class inside a feature dataset is opened through the dataset's workspace, any other through
  // its own.
  const auto container = Get(source, &IFeatureClass::get_FeatureDataset);
  const auto workspace = As<IFeatureWorkspace>(container ? WorkspaceOf(container) : WorkspaceOf(source));
  const auto query = Get(workspace, &IFeatureWorkspace::CreateQueryDefinition);
  if (!query) return E_FAIL;
  query->put_WhereClause(expression);
  // The source comes first in the list: "Roads" with "Owners, Parcels" gives "Roads, Owners,
  // Parcels", and "Roads" alone when there are no join tables.
  query->put_TableList(BString{DatasetName(source) + (join_tables.empty() ? L"" : L", " + join_tables)});
  ComPtr<IUnknown> opened;
  RETURN_IF_FAILED(workspace->OpenQueryContainer(name, query, opened.Put()));
  query_class = Get(As<IFeatureClassContainer>(opened), &IFeatureClassContainer::get_Class, 0);
  return query_class ? S_OK : E_FAIL;
}

/// An empty `selection` leaves the layer unrestricted. The new set is made before the IDs are read.
HRESULT RestrictToSelection(ICorvel* layer, IFeatureClass* feature_class, ISelectionSet* selection) {
  ComPtr<ISelectionSet> restriction;
  RETURN_IF_FAILED(MakeFeatureSelection(feature_class, {}, restriction));
  std::vector<ObjectID> ids;
  RETURN_IF_FAILED(ListIds(selection, ids));
  if (ids.empty()) return S_OK;
  RETURN_IF_FAILED(restriction->AddIds(std::ssize(ids), ids.data()));
  // The new layer gets a set of its own with the IDs copied in, so later changes to this layer's
  // selection do not reach it.
  return PassOn(layer, &ICorvelDefinitionAdmin::putref_DefinitionSelectionSet, restriction);
}

}  // namespace

HRESULT Definition::GetLayerClassID(CLSID* class_id) {
  RETURN_IF_NULL(class_id);
  const auto outermost = As<IPersistStream>(layer_.Controlling());
  return outermost && SUCCEEDED(outermost->GetClassID(class_id)) ? S_OK : layer_.GetClassID(class_id);
}

HRESULT Definition::CreateSelectionLayer(BSTR name, VARIANT_BOOL use_selection, BSTR join_tables, BSTR expression,
                                         ICorvel** layer) try {
  RETURN_IF_NULL(layer);
  *layer = nullptr;
  ComPtr<IFeatureClass> feature_class = layer_.binding.Class();
  if (!feature_class) return E_FAIL;
  layer_.selection.EnsureSelectionSet();

  // An outer object may make its layers of a class of its own.
  const auto admin = As<ICorvelDefinitionAdmin>(layer_.Controlling());
  CLSID class_id{};
  // Asking through the outer object lets its own GetLayerClassID answer, if it has one.
  if (FAILED(admin ? admin->GetLayerClassID(&class_id) : GetLayerClassID(&class_id))) return E_FAIL;
  const auto created = Create<ICorvel>(class_id);
  if (!created) return E_FAIL;
  created->put_Name(name);
  // SysStringLen gives 0 for null, so a null expression and an empty one both keep the layer's own
  // class. The join tables are then ignored.
  if (SysStringLen(expression) > 0) {
    RETURN_IF_FAILED(OpenQueryClass(layer_.binding.Class(), name, join_tables, expression, feature_class));
  }
  RETURN_IF_FAILED(created->putref_FeatureClass(feature_class));
  if (const auto shown = As<IDisplayRelationshipClass>(created)) {
    if (const auto joined = As<IJoinedTable>(layer_.joins.DisplayClass())) {
      // The result is not checked: a join that cannot be shown does not stop the layer from being
      // made.
      shown->DisplayRelationshipClass(Get(joined, &IJoinedTable::get_RelationshipClass), layer_.joins.Option());
    }
  }
  if (use_selection && layer_.selection_set) {
    // By now feature_class is the query class if one was opened, so the restriction is made on the
    // class that the new layer shows.
    RETURN_IF_FAILED(RestrictToSelection(created, feature_class, layer_.selection_set));
  }
  return Answer(layer, created);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
