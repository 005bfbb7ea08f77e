#include "corvel/binding.h"

#include "corvel/corvel.h"
#include "corvel/join_rebinding.h"
#include "orlan/dataset_helpers.h"

namespace quor::plotra::corvel {

Binding::Binding(Corvel& layer) : layer_(layer) {
  workspace_events_.UseConnector(std::move(layer.furnishings.workspace_connector));
}

IFeatureClass* Binding::ShownClass() const {
  IFeatureClass* joined = layer_.joins.DisplayClass();
  return joined ? joined : Class();
}

HRESULT Binding::putref_FeatureClass(IFeatureClass* feature_class) try {
  // The caller's pointer may be one that only the layer keeps alive.
  const ComPtr<IFeatureClass> new_class = feature_class;
  ResetSubtypes();
  // Taken before anything changes, even where nothing is to be bound.
  const ComPtr<IName> old_name = layer_.data_source.Name();
  const auto old_table = layer_.display_table.Shown();
  const String old_dataset_name = layer_.dataset.SourceName();
  if (!new_class) {
    if (!feature_class_) return E_FAIL;
    Detach();
    return S_OK;
  }

  RETURN_IF_FAILED(SameObject(new_class, feature_class_) ? RefreshDataSourceName() : Attach(new_class));

  // A name of its own, since repairing joins and relates builds it into theirs.
  ComPtr<IName> new_name;
  RETURN_IF_FAILED(PassOn(new_class, &IDataset::get_NameObject, new_name.Put()));
  if (layer_.joins.StoredName()) {
    RestoreJoinsAfterConnect(layer_, old_name, new_name, old_dataset_name);
  } else if (layer_.joins.DisplayClass()) {
    RETURN_IF_FAILED(RetargetJoinChain(layer_, old_dataset_name));
  }

  ReadWorkspaceFactory();
  layer_.relates.UpdateRelationshipClasses(old_table, old_dataset_name);
  layer_.relates.RepairRelationshipClasses(old_name, new_name, old_dataset_name);
  InitDisplayFieldAndFieldInfos();
  MarkBound();
  return S_OK;
}
CATCH_RETURN()

HRESULT Binding::Attach(IFeatureClass* feature_class) {
  const bool was_selectable = layer_.properties.IsSelectable();
  layer_.properties.put_Selectable(VARIANT_FALSE);
  StopListening();
  feature_class_ = feature_class;
  layer_.definition.DropCaches();
  layer_.data_source.SetOpened(true);
  RETURN_IF_FAILED(TakeDataSourceName());

  shape_type_ = Get(feature_class_, &IFeatureClass::get_ShapeType);
  layer_.georeference.SetSpatialReference(Get(As<IGeoDataset>(feature_class_), &IGeoDataset::get_SpatialReference));
  layer_.selection.Forget();
  layer_.properties.Invalidate();
  if (was_selectable) {
    layer_.properties.put_Selectable(Get(As<ITableCapabilities>(feature_class_), &ITableCapabilities::CanSelect));
  }
  Listen();
  layer_.properties.put_DataSourceType(BString{Get(As<IDataset>(feature_class_), &IDataset::get_TypeDescription)});
  PassOn(layer_.symbology.Renderer(), &IDataLayer::Connect, layer_.data_source.Name());
  // A restriction that cannot be carried over to the new class stays as it was, and does not stand in the way.
  layer_.definition.AdaptToNewClass();
  return S_OK;
}

// The data-source name stays, so that the layer can connect again.
void Binding::Detach() {
  layer_.properties.put_Selectable(VARIANT_FALSE);
  StopListening();
  feature_class_.Reset();
  layer_.data_source.SetOpened(false);
  shape_type_ = bound_shape_type_ = quorGeometryType::Null;
  bound_ = false;
  layer_.selection.Forget();
  layer_.fields.CacheFields();
  layer_.joins.ReleaseJoin();
}

void Binding::AttachLoadedClass(IFeatureClass* feature_class) {
  StopListening();
  feature_class_ = feature_class;
  MarkBound();
  ResetSubtypes();
  // The workspace first, the other way round from a binding.
  workspace_events_.Connect(layer_.Inner(), WorkspaceOf(feature_class_),
                            {.ask_for_null = true, .leave_whatever = true});
  schema_events_.Connect(layer_.Inner(), As<IConnectionPointContainer>(feature_class_), {.ask_for_null = true});
  layer_.georeference.SetSpatialReference(Get(As<IGeoDataset>(feature_class_), &IGeoDataset::get_SpatialReference));
  layer_.definition.DropCaches();
  shape_type_ = Get(feature_class_, &IFeatureClass::get_ShapeType);
  ReadWorkspaceFactory();
}

// The class bound again: its name may have changed. A failure keeps the name that the layer has.
HRESULT Binding::RefreshDataSourceName() { return SUCCEEDED(TakeDataSourceName()) ? S_OK : E_FAIL; }

HRESULT Binding::TakeDataSourceName() {
  ComPtr<IName> name;
  RETURN_IF_FAILED(PassOn(feature_class_, &IDataset::get_NameObject, name.Put()));
  layer_.data_source.SetName(name);
  return S_OK;
}

// The connector is asked even for a class without a workspace, and leaves later what it was asked to listen to.
void Binding::Listen() {
  schema_events_.Connect(layer_.Inner(), As<IConnectionPointContainer>(feature_class_), {.ask_for_null = true});
  workspace_events_.Connect(layer_.Inner(), WorkspaceOf(feature_class_),
                            {.ask_for_null = true, .leave_whatever = true});
}

void Binding::StopListening() {
  schema_events_.Disconnect();
  workspace_events_.Disconnect();
}

void Binding::ReadWorkspaceFactory() { factory_ = WorkspaceFactoryOf(feature_class_); }

void Binding::MarkBound() {
  bound_shape_type_ = Get(feature_class_, &IFeatureClass::get_ShapeType);
  bound_ = true;
  layer_.fields.CacheFields();
}

void Binding::InitAfterRepair() {
  const bool was_stale = layer_.fields.MarkStale();
  const ScopeExit restore{[&] { layer_.fields.MarkStale(was_stale); }};
  InitDisplayFieldAndFieldInfos();
}

void Binding::InitDisplayFieldAndFieldInfos() {
  if (!feature_class_) return;
  if (NeedsDefaultRenderer()) {
    layer_.symbology.CreateDefaultRenderer();
    layer_.symbology.CreateDefaultSelectionSymbol();
  }
  layer_.display_text.AdaptToNewClass();
  layer_.fields.AdaptToNewClass(bound_);
  if (layer_.join_relationship) layer_.fields.CreateFieldInfos();
}

bool Binding::NeedsDefaultRenderer() const {
  IFeatureRenderer* renderer = layer_.symbology.Renderer();
  if (!renderer) return true;
  if (bound_shape_type_ == quorGeometryType::Null) {
    return !Get(renderer, &IFeatureRenderer::CanRender, ShownClass(), nullptr);
  }
  return Get(feature_class_, &IFeatureClass::get_ShapeType) != bound_shape_type_;
}

// The workspace is left before a temporary dataset is deleted, and the class last.
void Binding::Close() {
  workspace_events_.Disconnect();
  if (layer_.info.IsTemporary()) {
    if (!feature_class_) feature_class_ = As<IFeatureClass>(Get(layer_.data_source.Name(), &IName::Open));
    PassOn(feature_class_, &IDataset::Delete);
  }
  // What the layer holds of the host goes before the class stops telling of its schema.
  layer_.links.ReleaseHyperlinks();
  // A host that holds the field settings sees them go with the layer.
  if (IFieldInfoSet* infos = layer_.fields.Infos()) infos->Clear();
  layer_.relates.ReleaseOpened();
  layer_.ReleaseExtensions();
  schema_events_.Disconnect();
}

}  // namespace quor::plotra::corvel
