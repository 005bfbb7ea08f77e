#include "orlan/export_support.h"

#include "orlan/features.h"

namespace quor {

HRESULT ExportSupport::putref_ExportInfo(IFeatureExportInfoGenerator* generator) {
  generator_ = generator;
  if (!generator_) return S_OK;
  const auto options = Create<IExportOptions>(CLSID_ExportOptions);
  const bool attributes = Get(options, &IExportOptions::get_ExportAttributes);
  const bool hyperlinks = Get(options, &IExportOptions::get_ExportHyperlinks);
  writes_attributes_ = attributes || !hyperlinks;
  writes_hyperlinks_ = hyperlinks || !attributes;
  return S_OK;
}

void ExportSupport::AddExportFields(IFeatureClass* feature_class, IQueryFilter* filter) const {
  if (!generator_ || !filter) return;
  // Hyperlinks are found by the feature's ID.
  if (generator_->AddExportFields(feature_class, filter) == S_OK && writes_hyperlinks_) {
    AddObjectIDField(feature_class, filter);
  }
}

}  // namespace quor
