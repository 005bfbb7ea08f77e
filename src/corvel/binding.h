#pragma once

#include "corvel/facet.h"
#include "orlan/event_connection.h"
#include "orlan/subtype_helper.h"
#include "plotra/host/coordinates.h"
#include "plotra/host/relationship.h"
#include "plotra/host/system.h"

namespace quor::plotra::corvel {

/// Ties the layer to its feature class, and brings the other facets in line with each new one.
class Binding {
 public:
  explicit Binding(Corvel& layer);

  /// Null while the layer is unbound.
  IFeatureClass* Class() const { return feature_class_; }
  /// What every query goes to: the joined class while a join is active, else the bound class.
  IFeatureClass* ShownClass() const;
  /// Of the class that is bound, or that was when the layer was saved.
  quorGeometryType ShapeType() const { return shape_type_; }
  bool IsShapefile() const { return factory_ == CLSID_ShapefileWorkspaceFactory; }
  /// Whether the source takes the time from the query filter, and needs no time clause.
  bool SourceFiltersByTime() const { return factory_ == CLSID_FeatureServiceWorkspaceFactory; }
  /// Kept between tips and pop-ups. Its users prepare it; a new class or join resets it.
  Legacy10x::SubtypeHelperEx& Subtypes() { return subtypes_; }
  void ResetSubtypes() { subtypes_.CreateSubtypeHelper(nullptr); }

  HRESULT putref_FeatureClass(IFeatureClass* feature_class);

  /// The short way in for Load, which brings the renderer, the fields and the joins along by itself.
  void AttachLoadedClass(IFeatureClass* feature_class);

  /// Refreshes the renderer, the display field and the field infos after a join or a relate was repaired.
  void InitAfterRepair();

  /// Stops listening, deletes the dataset of a temporary layer, and lets go of the links, relates and extensions.
  void Close();

 private:
  friend Persistence;

  HRESULT Attach(IFeatureClass* feature_class);
  void Detach();
  HRESULT RefreshDataSourceName();
  HRESULT TakeDataSourceName();
  void Listen();
  void StopListening();
  void ReadWorkspaceFactory();
  void MarkBound();
  void InitDisplayFieldAndFieldInfos();
  bool NeedsDefaultRenderer() const;

  Corvel& layer_;
  ComPtr<IFeatureClass> feature_class_;
  quorGeometryType shape_type_ = quorGeometryType::Null;
  // These two still describe the previous class while a new one is being bound.
  quorGeometryType bound_shape_type_ = quorGeometryType::Null;
  bool bound_ = false;
  CLSID factory_{};
  Legacy10x::SubtypeHelperEx subtypes_;
  EventConnection schema_events_{CLSID_SchemaEventsConnector, IID_IObjectClassSchemaEvents};
  EventConnection workspace_events_{CLSID_WorkspaceEventsConnector, IID_IWorkspaceEvents};
};

}  // namespace quor::plotra::corvel
