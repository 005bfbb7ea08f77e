// How the unique-value renderer finds the symbol of a feature, and draws.
#include "orlan/features.h"
#include "orlan/value_key.h"
#include "renderers/symbol_levels.h"
#include "renderers/unique_value_renderer.h"

namespace quor::plotra {

const SymbolCache& UniqueValueRenderer::CurrentSymbolCache() {
  return symbol_cache_ && symbol_cache_->IsCurrent(values_) ? *symbol_cache_ : BuildSymbolCache();
}

// The symbols come from the cache; the classes are asked of the legend each time, and one that the host has taken out
// of the legend since the cache was built no longer draws.
LegendMatch UniqueValueRenderer::LookupValueSymbol(const SymbolCache& cache, std::optional<std::wstring_view> key,
                                                   LegendPlace* place) {
  const CachedSymbol* known = key ? cache.Find(*key) : nullptr;
  if (auto legend_class = known ? values_.ClassAt(known->place) : nullptr) {
    if (place) *place = known->place;
    return {known->symbol, std::move(legend_class)};
  }
  if (use_default_) {
    if (place) *place = {};
    auto legend_class = values_.ClassAt(ValueTable::kDefaultPlace);
    return {DefaultSymbol(), std::move(legend_class)};
  }
  ComPtr<ILegendClass> legend_class;
  if (key && SUCCEEDED(values_.FindClass(*key, legend_class)) && place) values_.Resolve(*key, *place);
  return {nullptr, std::move(legend_class)};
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
  // The draw's own, which nothing that it calls can take away; it replaces the one of the lookups.
  const SymbolCache cache{values_};
  symbol_cache_.reset();
  if (!DrawsCurrentLevel()) return S_OK;

  ValueKeyBuilder keys;
  FeaturePainter painter{display, PainterSettings(FeaturePainter::FilterValue::Asked)};
  LONG count = 0;
  const HRESULT fetched = ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    if (TestExclusion(feature) == Exclusion::Excluded) return true;
    const LegendMatch match = LookupValueSymbol(cache, keys.KeyOf(feature, FieldIndexes(), delimiter_));
    if (Counter().IsCounting()) {
      // A feature that no class counts is not asked for its shape.
      Counter().CountShape(As<IDynamicLegendClass>(match.legend_class), [&] { return GetShape(feature); });
    } else {
      DrawValueFeature(painter, feature, match.symbol);
    }
    ++count;
    return true;
  });
  LogFeatureCount(kClassName, count);
  return ReturnOnlyVQXGeometryError(fetched);
}
CATCH_RETURN()

// The feature is asked for its drawing before each draw, also of a feature that has no symbol.
void UniqueValueRenderer::DrawValueFeature(FeaturePainter& painter, IFeature* feature, ISymbol* symbol) const {
  const auto draw = [&](ISymbol* share) { painter.DrawFeature(feature, As<IFeatureDraw>(feature), share); };
  if (DrawLevel() == kAllDrawLevels) {
    draw(symbol);
  } else {
    DrawAtLevel(symbol, DrawLevel(), draw);
  }
}

// Each call builds the cache of all the values' symbols, as a draw does, and ends the pass of lookups.
HRESULT UniqueValueRenderer::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  const SymbolCache cache{values_};
  symbol_cache_.reset();
  *symbol = nullptr;
  ValueKeyBuilder keys;
  const auto match = LookupValueSymbol(cache, keys.KeyOf(feature, FieldIndexes(), delimiter_));
  return AnswerFittedCopy(symbol, match.symbol, feature);
}
CATCH_RETURN()

// A pass of lookups shares one cache, from its first feature on.
HRESULT UniqueValueRenderer::LookupSymbol(VARIANT_BOOL first_pass, IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  const SymbolCache& cache = first_pass ? BuildSymbolCache() : CurrentSymbolCache();
  *symbol = nullptr;
  ValueKeyBuilder keys;
  const auto match = LookupValueSymbol(cache, keys.KeyOf(feature, FieldIndexes(), delimiter_));
  return AnswerFittedSymbol(symbol, match.symbol, feature);
}
CATCH_RETURN()

HRESULT UniqueValueRenderer::LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) try {
  RETURN_IF_NULL(feature, group_index, class_index);
  const SymbolCache& cache = CurrentSymbolCache();
  ValueKeyBuilder keys;
  LegendPlace place{*group_index, *class_index};
  LookupValueSymbol(cache, keys.KeyOf(feature, FieldIndexes(), delimiter_), &place);
  *group_index = place.group;
  *class_index = place.index;
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra
