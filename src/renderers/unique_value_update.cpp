// How the unique-value renderer takes its values from a layer's data.
#include "plotra/corvel.h"
#include "plotra/histogram.h"
#include "pravik/random_symbol.h"
#include "renderers/symbol_style.h"
#include "renderers/unique_value_renderer.h"

namespace quor::plotra {

HRESULT UniqueValueRenderer::Update(IUnknown* layer) try {
  if (!layer) return E_INVALIDARG;
  const auto table = As<ITable>(layer);
  if (!table) return E_FAIL;
  const auto feature_class = Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass);
  // The ramp is needed to color new symbols. Several fields need a delimiter because their values
  // are joined into one text: without it "A" with "BC" and "AB" with "C" would both read "ABC".
  if (!feature_class || !color_ramp_ || (field_count_ > 1 && delimiter_.empty())) return E_FAIL;

  // The old symbols are handed on by position in the list, not by value.
  std::vector<ComPtr<ISymbol>> old_symbols;
  for (LONG index = 0; index < values_.Count(); ++index) {
    // The result is not checked. A value that yields no symbol leaves a null entry, which keeps
    // the later symbols at their positions and makes FillTable create a new one.
    get_Symbol(BString{values_.ValueAt(index)}, old_symbols.emplace_back().Put());
  }

  // Built apart, so that a failure leaves the old values in place.
  ValueTable values = values_.Emptied();
  // InsertDefaultClass is given this symbol, so without one the default class is switched off.
  const VARIANT_BOOL use_default = default_symbol_ ? use_default_ : VARIANT_FALSE;
  if (use_default) RETURN_IF_FAILED(values.InsertDefaultClass(default_symbol_, default_label_));
  ComPtr<ISymbol> model = default_symbol_;
  // The model serves as the pattern for new symbols. If there is no default symbol, a random one
  // for the layer's shape type takes its place and becomes the default symbol once the update
  // succeeds.
  if (!model) CreateRandomSymbol(Get(feature_class, &IFeatureClass::get_ShapeType), model.Put());
  const auto found = QueryValues(table);
  if (!found) return E_FAIL;
  RETURN_IF_FAILED(FillTable(found, model, old_symbols, values));

  // All steps that can return early lie above, so the values, the flag and the default symbol
  // change together.
  values_ = std::move(values);
  use_default_ = use_default;
  default_symbol_ = model;
  return S_OK;
}
CATCH_RETURN()

ComPtr<IUniqueValueInfos> UniqueValueRenderer::QueryValues(ITable* table) const {
  const auto helper = Create<IAttributeClassHelper>(CLSID_AttributeClassHelper);
  const auto names = Create<IStringArray>(CLSID_StringArray);
  if (!helper || !names) return nullptr;
  for (const String& name : Fields()) {
    if (!name.empty()) names->Add(BString{name});
  }
  ComPtr<IUniqueValueInfos> found;
  const HRESULT result =
      helper->GetUniqueValueInfos(table, nullptr, names, value_query_flag_, BString{delimiter_}, found.Put());
  return SUCCEEDED(result) ? found : nullptr;
}

String UniqueValueRenderer::Heading() const {
  String heading = field_names_.front();
  // Empty names are left out along with their delimiter: "STATE", "" and "CITY" with ", " give
  // "STATE, CITY".
  for (LONG i = 1; i < field_count_; ++i) {
    if (!field_names_[i].empty()) heading += delimiter_ + field_names_[i];
  }
  return heading;
}

HRESULT UniqueValueRenderer::FillTable(IUniqueValueInfos* found, ISymbol* model,
                                       const std::vector<ComPtr<ISymbol>>& old_symbols, ValueTable& table) const {
  const LONG count = Get(found, &IUniqueValueInfos::get_Count);
  // The ramp is prepared for the number of values before ColoredCopy asks it for a color by
  // position.
  RETURN_IF_FAILED(CreateRamp(color_ramp_, count));
  const String heading = Heading();
  for (LONG index = 0; index < count; ++index) {
    const auto info = Get(found, &IUniqueValueInfos::get_Element, index);
    if (!info) return E_FAIL;
    // With five values and reversed colors, index 0 takes position 4 and index 4 takes position 0.
    // The position picks the old symbol as well as the color.
    const LONG position = reverse_colors_ ? count - 1 - index : index;
    // With three old symbols and five values, positions 0 to 2 keep theirs and 3 and 4 get a
    // colored copy of the model.
    const auto symbol =
        HasIndex(old_symbols, position) && old_symbols[position] ? old_symbols[position] : ColoredCopy(model, position);
    if (!symbol) return E_FAIL;
    const String value = Get(info, &IUniqueValueInfo::get_Value);
    const String label = Get(info, &IUniqueValueInfo::get_Label);
    const String description = Get(info, &IUniqueValueInfo::get_Description);
    RETURN_IF_FAILED(table.Put(value, heading, symbol, label, description));
  }
  return S_OK;
}

ComPtr<ISymbol> UniqueValueRenderer::ColoredCopy(ISymbol* model, LONG position) const {
  // The color is set on a clone, because the model itself is shared by all the copies and ends up
  // as the default symbol.
  auto symbol = CloneOf(model);
  const auto color = Get(color_ramp_, &IColorRamp::get_Color, position);
  if (!symbol || !color) return nullptr;
  SetSymbolColor(symbol, color);
  return symbol;
}

}  // namespace quor::plotra
