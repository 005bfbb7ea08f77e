/*
 * Inserts elements into the layer's feature class as annotation features. BeginWrite opens the
 * insert cursor and fixes the number from which new symbols count, WriteElement fills the
 * workbench's record and inserts a feature made from it, and EndWrite releases the cursor and
 * lists the new symbols in a file. The field map is set separately and outlasts a write, so it
 * applies until SetFieldMap replaces it.
 */
#include "covanno/writing.h"

#include <algorithm>
#include <utility>

#include "covanno/justification.h"
#include "covanno/record_filler.h"
#include "covanno/symbol_file.h"
#include "orlan/dataset_helpers.h"
#include "plotra/host/color.h"
#include "qvcore/clone.h"

namespace quor::plotra::covanno {
namespace {

// A leading kAnnotationPrefix is cut off after the suffix is added; a class named roads, without
// the prefix, gives roads-id.
String IdFieldName(IFeatureClass* feature_class) {
  const String name = String::Format(L"%s-id", DatasetName(feature_class));
  return name.substr(name.starts_with(kAnnotationPrefix) ? kAnnotationPrefix.size() : 0);
}

/// What a new symbol is told apart by, read from it once.
struct Look {
  explicit Look(ITextSymbol* symbol)
      : font(As<IFont>(Get(symbol, &ITextSymbol::get_Font))),
        color(As<IClone>(Get(symbol, &ITextSymbol::get_Color))),
        vertical(Get(symbol, &ITextSymbol::get_VerticalAlignment)),
        horizontal(Get(symbol, &ITextSymbol::get_HorizontalAlignment)),
        right_to_left(Get(symbol, &ITextSymbol::get_RightToLeft)) {
    // Neither tells symbols apart, but both are read with the rest.
    Get(symbol, &ITextSymbol::get_Size);
    Get(symbol, &ITextSymbol::get_Angle);
  }

  /// Asks the known symbol, and stops at its first difference.
  bool IsThatOf(ITextSymbol* known) const {
    const auto known_font = As<IFont>(Get(known, &ITextSymbol::get_Font));
    // Two fonts are compared by content, and IsEqual reports a difference as S_FALSE, which is a
    // success code, hence the test against S_OK. If either font is missing, the symbols match here
    // only when both are.
    if (known_font && font ? known_font->IsEqual(font) != S_OK : known_font != font) return false;
    if (!Get(As<IClone>(Get(known, &ITextSymbol::get_Color)), &IClone::IsEqual, color)) return false;
    return Get(known, &ITextSymbol::get_VerticalAlignment) == vertical &&
           Get(known, &ITextSymbol::get_HorizontalAlignment) == horizontal &&
           Get(known, &ITextSymbol::get_RightToLeft) == right_to_left;
  }

  ComPtr<IFont> font;
  ComPtr<IClone> color;
  Vertical vertical;
  Horizontal horizontal;
  VARIANT_BOOL right_to_left;
};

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
  // Taken once for the whole write: entering a symbol raises HighestId, while the numbering counts
  // from a fixed base.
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
  // Cleared only after every check, so a rejected call keeps the former map. A count of 0 empties
  // it.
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
  // Without an open cursor there is nothing to end, so a second call succeeds and writes no file.
  if (!insert_cursor_) return S_OK;
  insert_cursor_.Reset();
  // The exchange empties the list whatever becomes of the file, and the list taken out lives until
  // the call returns, as the span needs.
  return WriteSymbolFile(layer_.inner, std::exchange(new_symbols_, {}));
}
CATCH_RETURN()

HRESULT Writing::ResetLevelsAndSymbols() {
  // The table is reset in place, not replaced as the levels are, and so keeps its default symbol.
  layer_.symbols.Reset();
  layer_.levels = {};
  return S_OK;
}

std::optional<LONG> Writing::FindOrAddNewSymbol(ITextSymbol* symbol) {
  const Look look{symbol};
  const auto found = std::ranges::find_if(new_symbols_, [&](const auto& known) { return look.IsThatOf(known); });
  // An unknown symbol gets the number after the last: with base 7 and two new symbols, a match
  // with the second gives 9 and no match gives 10. The sum is made in 64 bits, so that a base at
  // the top of LONG is noticed instead of overflowing.
  const LONGLONG wide_id = LONGLONG{new_symbol_base_} + (found - new_symbols_.begin()) + 1;
  if (!std::in_range<LONG>(wide_id)) return std::nullopt;
  const auto id = static_cast<LONG>(wide_id);
  if (found != new_symbols_.end()) return id;

  // Drawing aligns the layer's symbol anew for each text, so the write keeps another to compare with.
  const auto compared = SharableCopyOf(symbol);
  const auto drawn = CloneOf(compared);
  // Nothing has been listed yet, so a failed copy leaves both lists as they were and the ID free.
  if (!drawn) return std::nullopt;
  new_symbols_.push_back(compared);
  layer_.symbols.Enter(id, drawn);
  layer_.levels.Meet(kWrittenLevel);
  return id;
}

ComPtr<IFeatureBuffer> Writing::MakeFeature(const CoverageAnnotationRecord& record, IRow* source_row) const {
  const auto holder = Create<IRecordHolder>(CLSID_RecordHolder);
  // The record is stored as its raw bytes, and ReadAnnotationRecord copies them straight back, so
  // the layout of the struct is the stored format.
  if (!holder || FAILED(holder->ImportFromMemory(reinterpret_cast<const BYTE*>(&record), sizeof record)))
    return nullptr;
  const auto feature = Get(layer_.inner.Class(), &IFeatureClass::CreateFeatureBuffer);
  if (FAILED(PassOn(feature, &IAnnotationFeatureRecord::putref_Record, holder))) return nullptr;
  if (id_field_ != kNoField) feature->put_Value(id_field_, Variant{record.feature_id});
  // The mapped fields come after the ID, so a pair that targets the ID field overrides it. A null
  // or empty source value leaves its target alone.
  for (const FieldPair& pair : field_map_) {
    const Variant value = Get(source_row, &IRow::get_Value, pair.source);
    if (!IsNullOrEmpty(value)) feature->put_Value(pair.target, value);
  }
  return feature;
}

}  // namespace quor::plotra::covanno
