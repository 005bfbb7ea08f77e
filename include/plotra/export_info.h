#pragma once

#include "plotra/com.h"

struct IDisplay;
struct IFeatureClass;
struct IHotlinkContainer;
struct IHyperlinkContainer;
struct ILayer;
struct ILayerFields;
struct IMapFrame;
struct IQueryFilter;
struct IRow;

/// The pass of a view's drawing that a layer marker belongs to. A marker carries any value as it is given.
enum class quorViewDrawPhase : LONG { None = 0 };

/// Marks the structure of a drawing with comment records in its device context, for an exporter that reads the
/// metafile. A null display or a zero handle answers E_INVALIDARG.
struct COM_INTERFACE(IExportInfoGenerator, IUnknown, "520C94FD-8858-4EAD-B72A-CB36515BDAEE") {
  /// The block methods write their arguments as given. S_FALSE when the display has no device context.
  virtual HRESULT BeginBlock(IDisplay* display, SHORT first, SHORT second, double a, double b, double c, double d,
                             BSTR name) = 0;
  virtual HRESULT EndBlock(IDisplay* display) = 0;
  virtual HRESULT WriteBlockSettings(IDisplay* display, LONG value, VARIANT_BOOL flag, SHORT second) = 0;
  virtual HRESULT BeginLayerNamed(IDisplay* display, BSTR name) = 0;
  virtual HRESULT BeginLayer(IDisplay* display, ILayer* layer) = 0;
  virtual HRESULT BeginLayerPhase(IDisplay* display, ILayer* layer, quorViewDrawPhase phase) = 0;
  virtual HRESULT EndLayer(IDisplay* display) = 0;
  /// `name` may be null.
  virtual HRESULT BeginGroup(IDisplay* display, BSTR name) = 0;
  virtual HRESULT EndGroup(IDisplay* display) = 0;
  /// Writes the map's name and spatial reference, and where its corners and outline lie on the device and on the earth.
  virtual HRESULT WriteGeoreference(IDisplay* display, OLE_HANDLE hdc, IMapFrame* map) = 0;
  virtual HRESULT BeginDeviceBlock(OLE_HANDLE hdc) = 0;
  virtual HRESULT WriteDeviceValue(OLE_HANDLE hdc, LONG value) = 0;
  virtual HRESULT EndDeviceBlock(OLE_HANDLE hdc) = 0;
};

/// Writes the label, attributes and links of one layer's features as comment records. The methods that write answer
/// S_FALSE when the display has no device context and, links aside, when the layer has no visible field to export.
struct COM_INTERFACE(IFeatureExportInfoGenerator, IUnknown, "2B13A65C-4E76-4FF5-8DE4-CEC8604BA8E5") {
  virtual HRESULT putref_LayerFields(ILayerFields* fields) = 0;
  virtual HRESULT putref_HyperlinkContainer(IHyperlinkContainer* hyperlinks) = 0;
  virtual HRESULT putref_HotlinkContainer(IHotlinkContainer* hotlinks) = 0;
  /// Adds the fields that `GenerateAttributes` writes to `filter`. The feature class is not used.
  virtual HRESULT AddExportFields(IFeatureClass* feature_class, IQueryFilter* filter) = 0;
  /// Writes an attribute block with the display text of each visible field.
  virtual HRESULT GenerateAttributes(IRow* feature, IDisplay* display) = 0;
  /// Writes one record for each URL of the feature: its hotlink, then its hyperlinks.
  virtual HRESULT GenerateHyperlinks(IRow* feature, IDisplay* display) = 0;
  /// Writes the feature's label. `feature` may be null.
  virtual HRESULT BeginFeature(IRow* feature, IDisplay* display) = 0;
  virtual HRESULT EndFeature(IDisplay* display) = 0;
  virtual HRESULT BeginAttributes(IDisplay* display) = 0;
  virtual HRESULT AddAttribute(IDisplay* display, LONG field_type, BSTR label, BSTR value) = 0;
  virtual HRESULT EndAttributes(IDisplay* display) = 0;
};
