// The fields that the host fills itself in annotation, dimension and parcel-fabric features.
#pragma once

#include "plotra/host/map.h"
#include "plotra/host/table.h"
#include "qvcore/com_ptr.h"
#include "qvcore/string.h"

struct ILayer;

namespace quor {

/// The system fields of one layer. Initialised from null, or from a layer of another kind, it knows none.
class SystemAttributes {
 public:
  /// `index` counts the fields of the layer's feature class.
  bool IsSystemField(LONG index) const;

 protected:
  void Bind(IUnknown* layer, ISystemFields* source);

 private:
  ComPtr<IFeatureClass> feature_class_;
  StringArray names_;
};

class AnnoSystemAttributes : public SystemAttributes {
 public:
  void Init(IAnnotationLayer* layer) { Bind(layer, layer); }
};

class DimensionSystemAttributes : public SystemAttributes {
 public:
  void Init(IDimensionLayer* layer) { Bind(layer, layer); }
};

class FabricSystemAttributes : public SystemAttributes {
 public:
  void Init(ILayer* layer);
};

}  // namespace quor
