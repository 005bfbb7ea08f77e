#include "covanno/writing.h"

#include <algorithm>
#include <utility>

#include "covanno/record_filler.h"
#include "covanno/symbol_file.h"
#include "orlan/dataset_helpers.h"
#include "plotra/host/color.h"
#include "qvcore/clone.h"

namespace quor::plotra::covanno {
namespace {

String IdFieldName(IFeatureClass* feature_class) {
  const String name = String::Format(L"%s-id", DatasetName(feature_class));
  return name.substr(name.starts_with(kAnnotationPrefix) ? kAnnotationPrefix.size() : 0);
}

bool LookAlike(ITextSymbol* a, ITextSymbol* b) {
  const auto font_a = As<IFont>(Get(a, &ITextSymbol::get_Font));
  const auto font_b = As<IFont>(Get(b, &ITextSymbol::get_Font));
  const auto color = [](ITextSymbol* symbol) { return As<IClone>(Get(symbol, &ITextSymbol::get_Color)); };
  const auto same = [&](auto getter) { return Get(a, getter) == Get(b, getter); };
  return (font_a && font_b ? font_a->IsEqual(font_b) == S_OK : font_a == font_b) &&
         Get(color(a), &IClone::IsEqual, color(b)) && same(&ITextSymbol::get_VerticalAlignment) &&
         same(&ITextSymbol::get_HorizontalAlignment) && same(&ITextSymbol::get_RightToLeft);
}

/// A copy without what each record brings along for itself: its angle and its leader.
ComPtr<ITextSymbol> SharableCopyOf(ITextSymbol* symbol) {
  const auto copy = CloneOf(symbol);
  if (copy) copy->put_Angle(0);
  PassOn(copy, &ITextSymbolFormat::putref_Background, nullptr);
  return copy;
}

}  // namespace

HRESULT Writing::BeginWrite(IDisplay* display) try {
  RETURN_IF_NULL(display);
  const auto feature_class = layer_.inner.Class();
  if (!feature_class) return E_FAIL;
  layer_.generation.UseDisplay(display);
  new_symbols_.clear();
  id_field_ = FindFieldIn(feature_class, IdFieldName(feature_class));
  new_symbol_base_ = layer_.symbols.HighestId();
  return feature_class->Insert(VARIANT_FALSE, insert_cursor_.Put());
}
CATCH_RETURN()

HRESULT Writing::SetFieldMap(LONG count, VARIANT source_indices, VARIANT target_indices) try {
  constexpr VARTYPE kIndexArray = VT_ARRAY | VT_I4;
  if (source_indices.vt != kIndexArray || target_indices.vt != kIndexArray) return E_INVALIDARG;
  const SafeArray sources{source_indices};
  const SafeArray targets{target_indices};
  if (count > sources.Count() || count > targets.Count()) return E_INVALIDARG;
  field_map_.clear();
  for (LONG i = 0; i < count; ++i) {
    field_map_.push_back({sources.Elements<LONG>(VT_I4)[i], targets.Elements<LONG>(VT_I4)[i]});
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT Writing::WriteElement(IRow* source_row, IUnknown* element) try {
  if (!insert_cursor_ || !layer_.inner.Class()) return E_FAIL;
  RETURN_IF_NULL(source_row, element);
  CoverageAnnotationRecord& record = layer_.workbench.record;
  if (!FillAnnotationRecord(layer_, source_row, element, record)) return E_FAIL;
  const auto feature = MakeFeature(record, source_row);
  Variant new_id;
  return feature ? insert_cursor_->InsertFeature(feature, new_id.Put()) : E_FAIL;
}
CATCH_RETURN()

HRESULT Writing::EndWrite() try {
  if (!insert_cursor_) return S_OK;
  insert_cursor_.Reset();
  return WriteSymbolFile(layer_.inner, std::exchange(new_symbols_, {}));
}
CATCH_RETURN()

HRESULT Writing::ResetLevelsAndSymbols() {
  layer_.symbols.Reset();
  layer_.levels = {};
  return S_OK;
}

std::optional<LONG> Writing::FindOrAddNewSymbol(ITextSymbol* symbol) {
  const auto found = std::ranges::find_if(new_symbols_, [&](const auto& known) { return LookAlike(known, symbol); });
  const LONGLONG wide_id = LONGLONG{new_symbol_base_} + (found - new_symbols_.begin()) + 1;
  if (!std::in_range<LONG>(wide_id)) return std::nullopt;
  const auto id = static_cast<LONG>(wide_id);
  if (found != new_symbols_.end()) return id;

  // Drawing aligns the layer's symbol anew for each text, so the write keeps another to compare with.
  const auto compared = SharableCopyOf(symbol);
  const auto drawn = CloneOf(compared);
  if (!drawn) return std::nullopt;
  new_symbols_.push_back(compared);
  layer_.symbols.Enter(id, drawn);
  layer_.levels.Meet(kWrittenLevel);
  return id;
}

ComPtr<IFeatureBuffer> Writing::MakeFeature(const CoverageAnnotationRecord& record, IRow* source_row) const {
  const auto holder = Create<IRecordHolder>(CLSID_RecordHolder);
  if (!holder || FAILED(holder->ImportFromMemory(reinterpret_cast<const BYTE*>(&record), sizeof record)))
    return nullptr;
  const auto feature = Get(layer_.inner.Class(), &IFeatureClass::CreateFeatureBuffer);
  if (FAILED(PassOn(feature, &IAnnotationFeatureRecord::putref_Record, holder))) return nullptr;
  if (id_field_ != kNoField) feature->put_Value(id_field_, Variant{record.feature_id});
  for (const FieldPair& pair : field_map_) {
    const Variant value = Get(source_row, &IRow::get_Value, pair.source);
    if (!IsNullOrEmpty(value)) feature->put_Value(pair.target, value);
  }
  return feature;
}

}  // namespace quor::plotra::covanno
