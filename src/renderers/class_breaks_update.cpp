// How the class-breaks renderer takes its classes from a layer's data.
#include <algorithm>

#include "orlan/class_breaks.h"
#include "orlan/uid.h"
#include "plotra/corvel.h"
#include "plotra/layer_table.h"
#include "pravik/random_symbol.h"
#include "renderers/class_breaks_renderer.h"
#include "renderers/symbol_style.h"

namespace quor::plotra {
namespace {

using ClassInfos = std::vector<ComPtr<IClassBreakInfo>>;

/// The sizes of the symbols of the lowest and the highest class, in points.
struct SizeRange {
  double first;
  double last;
};
constexpr SizeRange kMarkerSizes{4, 18};
constexpr SizeRange kLineWidths{0.5, 4};

/// A ramp, and the first of its colours that a class takes.
struct RampUse {
  LONG size;
  LONG first = 0;
};

HRESULT ListInfos(IClassBreakInfos* collection, ClassInfos& infos) {
  const LONG count = Get(collection, &IClassBreakInfos::get_Count);
  for (LONG index = 0; index < count; ++index) {
    if (!infos.emplace_back(Get(collection, &IClassBreakInfos::get_Element, index))) return E_FAIL;
  }
  return infos.empty() ? E_FAIL : S_OK;
}

/// Puts the middle of the ramp on the class of the mean, or on the one below when the ramp would not reach otherwise.
RampUse CenterRamp(const ClassInfos& infos, double mean, bool reversed) {
  const auto count = static_cast<LONG>(infos.size());
  LONG below = 0;
  while (below < count && Get(infos[below], &IClassBreakInfo::get_ClassMaximumValue) < mean) ++below;
  if (below == 0) return {count};
  const LONG middle = std::max(below - 1, count - below);
  const LONG size = 2 * middle + 1;
  const LONG first = std::max<LONG>(middle - below, 0);
  return {size, reversed ? size - count - first : first};
}

void ReadAlias(IFieldInfo* info, String& name) {
  if (String alias = Get(info, &IFieldInfo::get_Alias); !alias.empty()) name = std::move(alias);
}

}  // namespace

/// What an update finds out before it replaces the classes.
struct ClassBreaksRenderer::Rebuild {
  quorGeometryType shape_type;
  String field_alias;
  String divisor_alias;
  ClassFormats formats;
  ComPtr<INumberFormat> base_format;

  ClassInfos infos;  ///< by ascending break
  double total;
  double deviation_interval;
  std::optional<double> center;  ///< the mean, when a ramp is to be centred on it

  LONG Count() const { return static_cast<LONG>(infos.size()); }
};

HRESULT ClassBreaksRenderer::Update(IUnknown* layer) try {
  if (!layer) return E_INVALIDARG;
  const auto table = As<ITable>(layer);
  Rebuild rebuild{.total = normalization_.total, .deviation_interval = deviation_interval_};
  if (!table || FAILED(DescribeLayer(layer, rebuild)) || (!graduated_ && !color_ramp_)) return E_FAIL;
  if (!method_) method_option_ = 0;
  if (!method_ && breaks_.empty()) return S_OK;

  RETURN_IF_FAILED(method_ ? Reclassify(table, rebuild) : Relabel(rebuild));
  RETURN_IF_FAILED(AssignClassSymbols(rebuild));
  return Adopt(rebuild);
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::DescribeLayer(IUnknown* layer, Rebuild& rebuild) {
  const auto feature_class = Get(As<ICorvel>(layer), &ICorvel::get_FeatureClass);
  LONG index = kNoField;
  if (!Get(this, &IFeatureRenderer::CanRender, feature_class, nullptr)) return E_FAIL;
  rebuild.shape_type = Get(feature_class, &IFeatureClass::get_ShapeType);
  if (field_.empty() || !GetFieldIndex(feature_class, field_, index)) return E_FAIL;

  const auto fields = As<ILayerFields>(layer);
  const auto info = Get(fields, &ILayerFields::get_FieldInfo, index);
  ReadAlias(info, rebuild.field_alias = field_);
  rebuild.formats.field = Get(info, &IFieldInfo::get_NumberFormat);
  rebuild.base_format = number_format_ ? number_format_ : rebuild.formats.field;

  rebuild.divisor_alias = normalization_.field;
  if (!fields || normalization_.field.empty()) return S_OK;
  if (FAILED(fields->FindField(BString{normalization_.field}, &index)) || index < 0) return E_FAIL;
  ReadAlias(Get(fields, &ILayerFields::get_FieldInfo, index), rebuild.divisor_alias);
  return S_OK;
}

// The classes

HRESULT ClassBreaksRenderer::Relabel(Rebuild& rebuild) const {
  rebuild.formats.label = UpdateNumberFormat(rebuild.base_format, normalization_.type);
  if (!rebuild.formats.label) return E_FAIL;
  std::vector<double> bounds{minimum_};
  for (const Break& held : breaks_) bounds.push_back(held.maximum);
  ComPtr<IClassBreakInfos> infos;
  RETURN_IF_FAILED(DescribeClasses(bounds, {}, rebuild.formats, infos));
  return ListInfos(infos, rebuild.infos);
}

HRESULT ClassBreaksRenderer::Reclassify(ITable* table, Rebuild& rebuild) {
  const auto helper = Create<IAttributeClassHelper>(CLSID_AttributeClassHelper);
  if (!helper) return E_FAIL;
  helper->put_ExclusionClause(BString{ExclusionClause()});
  helper->put_SampleSize(sample_size_);
  helper->put_IntervalSize(0);
  helper->put_DeviationInterval(deviation_interval_);  // one that is refused leaves the choice to the method

  // The helper divides by any field that it is given, whatever the type.
  const BString divisor{normalization_.DividesByField() ? normalization_.field : String{}};
  LONG count = breaks_.empty() ? kUsualClassCount : BreakCount();
  ComPtr<IClassBreakInfos> infos;
  if (FAILED(helper->ComputeClassBreaks(table, BString{field_}, divisor, normalization_.type, method_, method_option_,
                                        rebuild.formats.field, rebuild.base_format, &count, rebuild.formats.label.Put(),
                                        infos.Put()))) {
    return E_FAIL;
  }
  RETURN_IF_FAILED(ListInfos(infos, rebuild.infos));
  if (rebuild.Count() != BreakCount()) RETURN_IF_FAILED(put_BreakCount(rebuild.Count()));

  rebuild.total = Get(helper, &IAttributeClassHelper::get_NormalizationTotal);
  if (ClassIDIn(method_) != CLSID_StandardDeviationMethod) return S_OK;
  rebuild.deviation_interval = Get(helper, &IAttributeClassHelper::get_DeviationInterval);
  if (rebuild.deviation_interval > 0 && Is<IDivergingColorRamp>(color_ramp_)) {
    rebuild.center = Get(helper, &IAttributeClassHelper::get_Mean);
  }
  return S_OK;
}

// Their symbols

HRESULT ClassBreaksRenderer::AssignClassSymbols(const Rebuild& rebuild) const {
  std::vector<ComPtr<ISymbol>> symbols;
  RETURN_IF_FAILED(graduated_ ? MakeSizedSymbols(rebuild, symbols) : MakeColoredSymbols(rebuild, symbols));
  if (reverse_colors_) std::ranges::reverse(symbols);
  for (LONG index = 0; index < rebuild.Count(); ++index) {
    if (!symbols[index]) return E_FAIL;
    rebuild.infos[index]->putref_Symbol(symbols[index]);
  }
  return S_OK;
}

HRESULT ClassBreaksRenderer::MakeSizedSymbols(const Rebuild& rebuild, std::vector<ComPtr<ISymbol>>& symbols) const {
  const quorGeometryType shape_type = rebuild.shape_type;
  const bool lines = shape_type == quorGeometryType::Polyline;
  const auto size_of = [&](LONG break_index, double otherwise) {
    const auto symbol = SymbolAt(Paired(break_index));
    return (lines ? Is<ILineSymbol>(symbol) : Is<IMarkerSymbol>(symbol)) ? SymbolSize(symbol) : otherwise;
  };
  const LONG count = rebuild.Count();
  const SizeRange usual = lines ? kLineWidths : kMarkerSizes;
  const SizeRange sizes{size_of(0, usual.first), size_of(count - 1, usual.last)};
  const double step = sizes.first == sizes.last || count == 1 ? 1 : (sizes.last - sizes.first) / (count - 1);

  auto model = CloneOf(SymbolAt(0));
  const bool areas = shape_type == quorGeometryType::Polygon || shape_type == quorGeometryType::Multipatch;
  if (!model) RETURN_IF_FAILED(CreateRandomSymbol(areas ? quorGeometryType::Point : shape_type, model.Put()));
  for (LONG index = 0; index < count; ++index) {
    SetSymbolSize(symbols.emplace_back(CloneOf(model)), sizes.first + index * step);
  }
  return S_OK;
}

HRESULT ClassBreaksRenderer::MakeColoredSymbols(const Rebuild& rebuild, std::vector<ComPtr<ISymbol>>& symbols) const {
  const LONG count = rebuild.Count();
  const RampUse use = rebuild.center ? CenterRamp(rebuild.infos, *rebuild.center, reverse_colors_) : RampUse{count};
  RETURN_IF_FAILED(CreateRamp(color_ramp_, use.size));
  const auto colors = Get(color_ramp_, &IColorRamp::get_Colors);
  if (!colors) return E_FAIL;
  colors->Reset();

  ComPtr<ISymbol> model;
  RETURN_IF_FAILED(CreateRandomSymbol(rebuild.shape_type, model.Put()));
  // Each class takes the next colour as it comes; a centred ramp passes over the colours before its first.
  const auto next_color = [&colors] {
    ComPtr<IColor> color;
    return colors->Next(color.Put()) == S_OK ? color : nullptr;
  };
  for (LONG passed = 0; passed < use.first; ++passed) {
    if (!next_color()) return E_FAIL;
  }
  for (LONG index = 0; index < count; ++index) {
    const auto color = next_color();
    if (!color) return E_FAIL;
    SetSymbolColor(symbols.emplace_back(CloneOf(model)), color);
  }
  return S_OK;
}

// Taking them over

HRESULT ClassBreaksRenderer::Adopt(const Rebuild& rebuild) {
  put_MinimumValue(Get(rebuild.infos.front(), &IClassBreakInfo::get_ClassMinimumValue));
  // Both keep the old value when they refuse the new one, such as the total of values that are no percentages.
  put_DeviationInterval(rebuild.deviation_interval);
  // The type is set again and decorates the heading as it stands, as each setting of it does; the heading that
  // follows replaces that.
  normalization_.put_NormalizationType(normalization_.type);
  normalization_.put_NormalizationTotal(rebuild.total);
  putref_NumberFormat(rebuild.formats.label);
  SetHeading(normalization_.type == quorDataNormalization::ByField
                 ? Normalization::Ratio(rebuild.field_alias, rebuild.divisor_alias)
                 : normalization_.Decorated(rebuild.field_alias));

  // Each class takes its bounds first, so that one whose symbol fails is left with its new bounds and old looks. The
  // label that a new break gives its class stands until the class takes the label of its record; a descending legend
  // shows the break in another class, where that label would outlast the record's.
  for (LONG index = 0; index < rebuild.Count(); ++index) {
    IClassBreakInfo* const info = rebuild.infos[index];
    const double maximum = Get(info, &IClassBreakInfo::get_ClassMaximumValue);
    if (ascending_) {
      RETURN_IF_FAILED(put_Break(index, maximum));
    } else {
      breaks_[index].maximum = maximum;
    }
    RETURN_IF_FAILED(put_ClassMinimum(index, Get(info, &IClassBreakInfo::get_ClassMinimumValue)));
    const LONG class_index = Paired(index);
    const auto symbol = Get(info, &IClassBreakInfo::get_Symbol);
    if (!symbol) return E_FAIL;
    RETURN_IF_FAILED(put_Symbol(class_index, symbol));
    RETURN_IF_FAILED(put_Label(class_index, BString{Get(info, &IClassBreakInfo::get_Label)}));
    RETURN_IF_FAILED(put_Description(class_index, BString{Get(info, &IClassBreakInfo::get_Description)}));
  }
  return S_OK;
}

}  // namespace quor::plotra
