// How the unique-value renderer finds the symbol of a feature, and draws.
#include "orlan/value_key.h"
#include "renderers/unique_value_renderer.h"

namespace quor::plotra {

UniqueValueRenderer::Match UniqueValueRenderer::MatchValue(std::wstring_view value) const {
  Match match;
  values_.FindClass(value, match.legend_class);
  match.symbol = Get(match.legend_class, &ILegendClass::get_Symbol);
  return match;
}

UniqueValueRenderer::Match UniqueValueRenderer::MatchDefault() {
  return use_default_ ? Match{DefaultSymbol(), DefaultClass()} : Match{};
}

UniqueValueRenderer::Match UniqueValueRenderer::LookupValueSymbol(IFeature* feature) {
  ValueKeyBuilder keys;
  const auto key = keys.KeyOf(feature, FieldIndexes(), delimiter_);
  Match match = key ? MatchValue(*key) : Match{};
  return match.legend_class ? match : MatchDefault();
}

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
  if (field_count_ == 0 || field_indexes_[0] == kNoField || !has_classes || !DrawsCurrentLevel()) return S_OK;

  // A class is asked for its symbol when its first feature turns up. The cache ends with the draw, so that it can
  // never outlive an edit.
  std::unordered_map<std::wstring, Match, TextHash, std::equal_to<>> symbol_cache;
  const Match others = MatchDefault();
  const auto match_of = [&](std::wstring_view value) -> const Match& {
    if (const auto cached = symbol_cache.find(value); cached != symbol_cache.end()) return cached->second;
    Match match = MatchValue(value);
    return match.legend_class ? symbol_cache.emplace(value, std::move(match)).first->second : others;
  };

  FeaturePainter painter{display, PainterSettings()};
  ValueKeyBuilder keys;
  LONG count = 0;
  const HRESULT fetched = ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    if (TestExclusion(feature) == Exclusion::Excluded) return true;
    const auto key = keys.KeyOf(feature, FieldIndexes(), delimiter_);
    const Match& match = key ? match_of(*key) : others;
    DrawOrCount(painter, feature, match.symbol, match.legend_class);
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
