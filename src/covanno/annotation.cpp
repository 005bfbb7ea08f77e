/*
 * Gives the host access to the layer's symbols, levels and leader symbol, and passes requests for
 * text elements to the layer's generation part. Symbols and levels are listed by position, then
 * read or changed by their ID or level number; an unknown one gives E_INVALIDARG and is never
 * added. Changes go straight into the layer's tables. Elements come either all at once, or one at
 * a time after StartElements.
 */
#include "covanno/annotation.h"

#include "covanno/coverage_annotation_layer.h"
#include "plotra/host/color.h"

namespace quor::plotra::covanno {
namespace {

HRESULT AnswerKey(LONG* key, const std::vector<LONG>& keys, LONG index) {
  RETURN_IF_NULL(key);
  // The index is checked before it is used: with three keys, 0 to 2 are answered. A refused index
  // leaves `key` unwritten.
  return HasIndex(keys, index) ? Answer(key, keys[index]) : E_INVALIDARG;
}

}  // namespace

HRESULT Annotation::get_SymbolCount(LONG* count) { return Answer(count, layer_.symbols.Ids().size()); }

HRESULT Annotation::get_SymbolId(LONG index, LONG* symbol_id) {
  return AnswerKey(symbol_id, layer_.symbols.Ids(), index);
}

HRESULT Annotation::get_SymbolFont(LONG symbol_id, IFontDisp** font) {
  // Clearing the answer first means that an unknown ID or a failed copy leaves the caller with
  // null and not with a stale pointer.
  RETURN_IF_FAILED(Answer(font, nullptr));
  const auto* symbol = layer_.symbols.Find(symbol_id);
  if (!symbol) return E_INVALIDARG;
  // The caller gets a clone, so changing it does not alter the layer's symbol. A changed font has
  // to come back through put_SymbolFont.
  const auto copy = Get(As<IFont>(Get(*symbol, &ITextSymbol::get_Font)), &IFont::Clone);
  return copy ? AnswerAs(font, copy) : E_FAIL;
}

HRESULT Annotation::put_SymbolFont(LONG symbol_id, IFontDisp* font) {
  const auto* symbol = layer_.symbols.Find(symbol_id);
  // The stored symbol is changed in place, so whoever got it from get_Symbol sees the new font
  // too.
  return symbol ? (*symbol)->put_Font(font) : E_INVALIDARG;
}

HRESULT Annotation::get_SymbolColor(LONG symbol_id, IColor** color) {
  RETURN_IF_FAILED(Answer(color, nullptr));
  const auto* symbol = layer_.symbols.Find(symbol_id);
  return symbol ? (*symbol)->get_Color(color) : E_INVALIDARG;
}

HRESULT Annotation::put_SymbolColor(LONG symbol_id, IColor* color) {
  const auto* symbol = layer_.symbols.Find(symbol_id);
  return symbol ? (*symbol)->put_Color(color) : E_INVALIDARG;
}

HRESULT Annotation::get_Symbol(LONG symbol_id, ITextSymbol** symbol) {
  RETURN_IF_FAILED(Answer(symbol, nullptr));
  const auto* stored = layer_.symbols.Find(symbol_id);
  // This is the layer's own symbol and no copy, so what the caller does to it shows in the layer.
  return stored ? Answer(symbol, *stored) : E_INVALIDARG;
}

HRESULT Annotation::putref_Symbol(LONG symbol_id, ITextSymbol* symbol) {
  // The other methods call through a symbol they find without testing it for null, so a null must
  // not get into the table.
  RETURN_IF_NULL(symbol);
  auto* stored = layer_.symbols.Find(symbol_id);
  return stored ? Store(*stored, symbol) : E_INVALIDARG;
}

HRESULT Annotation::get_LevelCount(LONG* count) { return Answer(count, layer_.levels.Levels().size()); }

HRESULT Annotation::get_Level(LONG index, LONG* level) { return AnswerKey(level, layer_.levels.Levels(), index); }

HRESULT Annotation::get_LevelVisible(LONG level, VARIANT_BOOL* visible) {
  RETURN_IF_FAILED(Answer(visible, false));
  const VARIANT_BOOL* stored = layer_.levels.Find(level);
  return stored ? Answer(visible, *stored) : E_INVALIDARG;
}

HRESULT Annotation::put_LevelVisible(LONG level, VARIANT_BOOL visible) {
  VARIANT_BOOL* stored = layer_.levels.Find(level);
  // Only the flag of a level that is already listed can be set.
  return stored ? Store(*stored, visible) : E_INVALIDARG;
}

HRESULT Annotation::get_DecoratedLineSymbol(ILineSymbol** symbol) { return Answer(symbol, layer_.leaders.Decorated()); }

HRESULT Annotation::putref_DecoratedLineSymbol(ILineSymbol* symbol) try {
  layer_.leaders.SetDecorated(symbol);
  return S_OK;
}
CATCH_RETURN()

HRESULT Annotation::GetElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL element_properties,
                                IEnumElement** elements) {
  return layer_.generation.CollectTextElements(extent, display, nullptr, element_properties, elements);
}

HRESULT Annotation::StartElements(IGeometry* extent, IDisplay* display, VARIANT_BOOL all_fields,
                                  VARIANT_BOOL element_properties) {
  return layer_.generation.StartElements(extent, display, all_fields, element_properties);
}

HRESULT Annotation::NextElement(IElement** element) {
  // The caller has not asked for the feature, so it is held here and released on return. Both Next
  // methods move the same enumeration on, so calls to them can be mixed without getting an element
  // twice.
  ComPtr<IFeature> feature;
  return NextFeatureElement(feature.Put(), element);
}

HRESULT Annotation::NextFeatureElement(IFeature** feature, IElement** element) {
  return layer_.generation.NextFeatureElement(feature, element);
}

}  // namespace quor::plotra::covanno
