/// The layer of features.
#pragma once

#include "plotra/com.h"
#include "plotra/host/geometry.h"
#include "plotra/layer.h"

struct IFeatureClass;
struct IFeatureCursor;
struct IFeatureIDSet;
struct IFeatureRenderer;
struct ILabelClassCollection;
struct IQueryFilter;
struct IUID;

/// A layer that shows the features of one feature class.
struct COM_INTERFACE(ICorvel, ILayer, "40A9E885-5533-11D0-98BE-00805F7CED21") {
  /// Null while the layer is unbound.
  virtual HRESULT get_FeatureClass(IFeatureClass** feature_class) = 0;
  /// Binds the class: joins, relates, field settings and a renderer that still fits carry over, the selection does
  /// not. Null unbinds, and fails on a layer that is not bound.
  virtual HRESULT putref_FeatureClass(IFeatureClass* feature_class) = 0;
  /// Free text; binding sets it to the class's own description.
  virtual HRESULT get_DataSourceType(BSTR* type) = 0;
  virtual HRESULT put_DataSourceType(BSTR type) = 0;
  /// The field that names a feature.
  virtual HRESULT get_DisplayField(BSTR* field) = 0;
  /// E_FAIL for a field that cannot name a feature, and while the display expression is more than one field.
  virtual HRESULT put_DisplayField(BSTR field) = 0;
  virtual HRESULT get_Selectable(VARIANT_BOOL* selectable) = 0;
  virtual HRESULT put_Selectable(VARIANT_BOOL selectable) = 0;
  /// The features of the bound class, without joined fields, that pass `filter` and the layer's own definition.
  /// `filter` may be null and is never changed.
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) = 0;
  /// FALSE draws symbols at their own size whatever the display's reference scale.
  virtual HRESULT get_ScaleSymbols(VARIANT_BOOL* scale) = 0;
  virtual HRESULT put_ScaleSymbols(VARIANT_BOOL scale) = 0;
};

/// The symbology of a feature layer.
struct COM_INTERFACE(IGeoCorvel, ICorvel, "E156D7E5-22AF-11D3-9F99-00C04F6BC78E") {
  virtual HRESULT get_Renderer(IFeatureRenderer** renderer) = 0;
  /// The renderer cannot be taken away: null gives E_POINTER.
  virtual HRESULT putref_Renderer(IFeatureRenderer* renderer) = 0;
  /// The host's page for editing the renderer.
  virtual HRESULT get_RendererPropertyPageClassID(IUID** uid) = 0;
  virtual HRESULT put_RendererPropertyPageClassID(IUID* uid) = 0;
  /// A flag that the layer keeps and persists for the host's drawing.
  virtual HRESULT get_DisplayFlag36(VARIANT_BOOL* flag) = 0;
  virtual HRESULT put_DisplayFlag36(VARIANT_BOOL flag) = 0;
  /// The class of the default label class. Another class drops the annotation properties.
  virtual HRESULT get_AnnotationPropertiesID(IUID** uid) = 0;
  virtual HRESULT putref_AnnotationPropertiesID(IUID* uid) = 0;
  /// The label classes, made on first use; S_FALSE and null when that would need a feature class.
  virtual HRESULT get_AnnotationProperties(ILabelClassCollection** properties) = 0;
  /// Keeps copies of the label classes.
  virtual HRESULT putref_AnnotationProperties(ILabelClassCollection* properties) = 0;
  /// The one symbol level to draw; -1 draws all.
  virtual HRESULT put_CurrentMapLevel(LONG level) = 0;
  /// The features that are left undrawn.
  virtual HRESULT get_ExclusionSet(IFeatureIDSet** ids) = 0;
  virtual HRESULT putref_ExclusionSet(IFeatureIDSet* ids) = 0;
  /// The joined class while a join is active, else the bound class.
  virtual HRESULT get_DisplayFeatureClass(IFeatureClass** feature_class) = 0;
  /// As `Search`, on the display feature class.
  virtual HRESULT SearchDisplayFeatures(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) = 0;
};

/// The methods that `ICorvel` adds to `ILayer`, and two more.
struct COM_INTERFACE(ICorvel2, IUnknown, "95E82D50-E720-48B5-808D-E45FA9CF1218") {
  virtual HRESULT get_FeatureClass(IFeatureClass** feature_class) = 0;
  virtual HRESULT putref_FeatureClass(IFeatureClass* feature_class) = 0;
  virtual HRESULT get_DataSourceType(BSTR* type) = 0;
  virtual HRESULT put_DataSourceType(BSTR type) = 0;
  virtual HRESULT get_DisplayField(BSTR* field) = 0;
  virtual HRESULT put_DisplayField(BSTR field) = 0;
  virtual HRESULT get_Selectable(VARIANT_BOOL* selectable) = 0;
  virtual HRESULT put_Selectable(VARIANT_BOOL selectable) = 0;
  virtual HRESULT Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) = 0;
  virtual HRESULT get_ScaleSymbols(VARIANT_BOOL* scale) = 0;
  virtual HRESULT put_ScaleSymbols(VARIANT_BOOL scale) = 0;
  /// Persisted, so a layer whose source is missing still knows it. 0 for a layer without a class.
  virtual HRESULT get_ShapeType(quorGeometryType* type) = 0;
  /// As `ILayerSymbologyExtents::ExpandRegionForSymbols`.
  virtual HRESULT ExpandRegionForSymbols(IDisplay* display, IGeometry* region) = 0;
};
