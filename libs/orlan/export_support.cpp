/*
 * Connects the drawing of features to a generator of export records. Setting the generator fixes
 * what it will write, and AddExportFields then prepares the query, which must happen before the
 * rows are fetched.
 */
#include "orlan/export_support.h"

#include "orlan/features.h"
#include "plotra/layer_links.h"
#include "plotra/layer_table.h"

namespace quor {

HRESULT ExportSupport::putref_ExportInfo(IFeatureExportInfoGenerator* generator) {
  generator_ = generator;
  if (!generator_) return S_OK;
  const auto options = Create<IExportOptions>(CLSID_ExportOptions);
  const bool attributes = Get(options, &IExportOptions::get_ExportAttributes);
  const bool hyperlinks = Get(options, &IExportOptions::get_ExportHyperlinks);
  // Attributes alone give true and false, links alone false and true; both or neither give true
  // twice. Later changes to the options count only when a generator is set again.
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

void GiveLayerTo(IExportInfoGenerator* generator, IUnknown* layer) {
  const auto features = As<IFeatureExportInfoGenerator>(generator);
  if (!features) return;
  // An interface that the layer lacks is passed on as null, which replaces what an earlier layer
  // left there.
  features->putref_LayerFields(As<ILayerFields>(layer));
  features->putref_HyperlinkContainer(As<IHyperlinkContainer>(layer));
  features->putref_HotlinkContainer(As<IHotlinkContainer>(layer));
}

}  // namespace quor
