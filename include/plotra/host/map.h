// The host's map, and the kinds of layer and class that only the host makes.
#pragma once

#include "plotra/com.h"

struct ISpatialReference;

/// A map as it stands on a page.
struct COM_INTERFACE(IMapFrame, IUnknown, "5A5AF833-9333-4B3A-AC8E-D7E0D987536B") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// Null when the map has none.
  virtual HRESULT get_SpatialReference(ISpatialReference** reference) = 0;
};

/// Something whose features have fields that the host fills itself. Edit templates keep no defaults for those.
struct COM_INTERFACE(ISystemFields, IUnknown, "43E76ADD-D0B5-4138-851E-323B53E54789") {
  /// Plain field names, separated by commas.
  virtual HRESULT get_SystemFields(BSTR* names) = 0;
};

/// A feature layer, answering `ICorvel`, that shows annotation.
struct COM_INTERFACE(IAnnotationLayer, ISystemFields, "4AEDC069-B599-424B-A374-49602ABAD308") {};

/// A feature layer, answering `ICorvel`, that shows dimensions.
struct COM_INTERFACE(IDimensionLayer, ISystemFields, "0737082E-958E-11D4-80ED-00C04F601565") {};

/// Answered by the extension of a feature class that is part of a parcel fabric.
struct COM_INTERFACE(IFabricClassExtension, ISystemFields, "04ED59AF-E40A-4296-AF11-EA9A85CE6E50") {};
