#pragma once

#include "plotra/export_info.h"
#include "plotra/host/display.h"
#include "plotra/host/table.h"
#include "plotra/renderer.h"
#include "qvcore/object.h"

namespace quor {

/// The mix-in of whatever draws features: it has a generator write export records around each. Without a generator
/// nothing happens.
class ExportSupport : public Implements<IExportSupport> {
 public:
  /// The thread's export options, as they are now, choose between attributes and links. When they ask for neither,
  /// the generator gets to write both.
  HRESULT putref_ExportInfo(IFeatureExportInfoGenerator* generator) override;

  /// `filter` may be null.
  void AddExportFields(IFeatureClass* feature_class, IQueryFilter* filter) const;

  // These three bracket the drawing of one feature, which comes after the first.
  void BeginFeature(IRow* feature, IDisplay* display) const {
    if (generator_) generator_->BeginFeature(feature, display);
  }
  void GenerateExportInfo(IRow* feature, IDisplay* display) const {
    if (generator_ && writes_attributes_) generator_->GenerateAttributes(feature, display);
    if (generator_ && writes_hyperlinks_) generator_->GenerateHyperlinks(feature, display);
  }
  void EndFeature(IDisplay* display) const {
    if (generator_) generator_->EndFeature(display);
  }

 private:
  ComPtr<IFeatureExportInfoGenerator> generator_;
  bool writes_attributes_ = false;
  bool writes_hyperlinks_ = false;
};

/// Whether `options`, which may be null, ask for the attributes or the links of features.
inline bool ExportsFeatureInfo(IExportOptions* options) {
  return Get(options, &IExportOptions::get_ExportAttributes) || Get(options, &IExportOptions::get_ExportHyperlinks);
}

/// Has `generator`, which may be null, write the fields and links of `layer`. It keeps the layer alive until it is
/// given null.
void GiveLayerTo(IExportInfoGenerator* generator, IUnknown* layer);

}  // namespace quor
