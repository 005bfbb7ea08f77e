// How the unique-value renderer finds the symbol of a feature, and draws.
#include "orlan/value_key.h"
#include "renderers/symbol_cache.h"
#include "renderers/unique_value_renderer.h"

namespace quor::plotra {

LegendMatch UniqueValueRenderer::MatchDefault() {
  return use_default_ ? LegendMatch{DefaultSymbol(), DefaultClass()} : LegendMatch{};
}

LegendMatch UniqueValueRenderer::LookupValueSymbol(IFeature* feature) {
  ValueKeyBuilder keys;
  const auto key = keys.KeyOf(feature, FieldIndexes(), delimiter_);
  LegendMatch match = key ? values_.Match(*key) : LegendMatch{};
  return match.legend_class ? match : MatchDefault();
}

// A class that is no table has none of the fields, even when they have no names yet.
HRESULT UniqueValueRenderer::CanRender(IFeatureClass* feature_class, IDisplay* display, VARIANT_BOOL* can_render) try {
  const HRESULT result = FeatureRenderer::CanRender(feature_class, display, can_render);
  if (result != S_OK || field_count_ == 0 || Is<ITable>(feature_class)) return result;
  *can_render = VARIANT_FALSE;
  return S_FALSE;
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) try {
  ForgetTransparencyIndex();
  if (!GetFieldIndices(feature_class, Fields(), field_indexes_)) return E_FAIL;
  if (!filter) return S_OK;
  for (const String& name : Fields()) filter->AddField(BString{name});
  RETURN_IF_FAILED(PrepareRotationAndSize(feature_class, filter));
  return PrepareRemainingFields(feature_class, filter);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display,
                                  ITrackCancel* cancel) try {
  RETURN_IF_NULL(cursor, display);
  if (phase != quorDrawPhase::Geography) return E_FAIL;
  const bool has_classes = values_.Count() > 0 || use_default_;
  if (field_count_ == 0 || field_indexes_[0] == kNoField || !has_classes) return S_OK;

  MakeTransparencyFilterOpaque();
  // The cache ends with the draw, so that it can never outlive an edit.
  const SymbolCache cache{values_};
  if (!DrawsCurrentLevel()) return S_OK;

  // The symbols come from the cache; the classes are asked of the legend for each feature.
  ValueKeyBuilder keys;
  const auto match_of = [&](IFeature* feature) -> LegendMatch {
    const auto key = keys.KeyOf(feature, FieldIndexes(), delimiter_);
    if (const CachedSymbol* known = key ? cache.Find(*key) : nullptr) {
      return {known->symbol, values_.ClassAt(known->place)};
    }
    if (use_default_) {
      auto legend_class = values_.ClassAt(ValueTable::kDefaultPlace);
      return {DefaultSymbol(), std::move(legend_class)};
    }
    ComPtr<ILegendClass> legend_class;
    if (key) values_.FindClass(*key, legend_class);
    return {nullptr, std::move(legend_class)};
  };

  FeaturePainter painter{display, PainterSettings(FeaturePainter::FilterValue::Asked)};
  LONG count = 0;
  const HRESULT fetched = ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    if (TestExclusion(feature) == Exclusion::Excluded) return true;
    DrawOrCount(painter, feature, match_of(feature));
    ++count;
    return true;
  });
  LogFeatureCount(kClassName, count);
  return ReturnOnlyVQXGeometryError(fetched);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  *symbol = nullptr;
  return AnswerFittedCopy(symbol, LookupValueSymbol(feature).symbol, feature);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::LookupSymbol(VARIANT_BOOL /*first_pass*/, IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  *symbol = nullptr;
  return AnswerFittedSymbol(symbol, LookupValueSymbol(feature).symbol, feature);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) try {
  RETURN_IF_NULL(feature, group_index, class_index);
  ValueKeyBuilder keys;
  const auto key = keys.KeyOf(feature, FieldIndexes(), delimiter_);
  LegendPlace place;  // the default class is reported as standing nowhere
  if ((key && SUCCEEDED(values_.Resolve(*key, place))) || use_default_) {
    *group_index = place.group;
    *class_index = place.index;
  }
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
