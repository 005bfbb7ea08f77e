// The stream and the XML of the class-breaks renderer.
#include <algorithm>

#include "orlan/uid.h"
#include "renderers/class_breaks_renderer.h"
#include "renderers/xml_names.h"

namespace quor::plotra {
namespace {

constexpr SHORT kStreamVersions[] = {5, 5, 5, 5, 6, 8, 10};
constexpr SHORT kFirstVersion = 1;
constexpr SHORT kVersionWithMinimumAndMethod = 2;
constexpr SHORT kVersionWithNormalizationType = 3;
constexpr SHORT kVersionWithBarriers = 4;
constexpr SHORT kVersionWithExclusionGroup = 5;
constexpr SHORT kVersionWithRotationAndSize = 6;
constexpr SHORT kVersionWithColorRamp = 7;
constexpr SHORT kVersionWithReverseColors = 8;
constexpr SHORT kOnlyVersionWithTransparency = 9;

constexpr const wchar_t* kNamespacesWithoutMinima[] = {c_xml_ns_quor_90, c_xml_ns_quor_92, c_xml_ns_quor_93,
                                                       c_xml_ns_quor_10};
/// In XML a class minimum of 0 means that there is none, so this stands for a real 0. It is read back as it is.
constexpr double kWrittenZeroMinimum = -1e10;

}  // namespace

// The stream

HRESULT ClassBreaksRenderer::Save(IStream* stream, BOOL clear_dirty) try {
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  out.Text(field_).Text(color_ramp_name_);
  SaveClasses(out);
  out.Object(legend_item_);
  SaveMethod(out);
  out.Object(number_format_).Text(normalization_.field);
  out.Bool(ascending_).Bool(graduated_).Long(sample_size_).Long(sampling_option_);
  out.Then([&] { return SaveLegacyRotationFieldAndType(stream); }).Double(deviation_interval_).Object(background_);
  out.Long(normalization_.type).Double(normalization_.total).Long(barrier_weight_);
  out.Then([&] { return SaveExclusion(stream, clear_dirty); });
  if (out.Version() >= kVersionWithRotationAndSize) out.Then([&] { return SaveRotationAndSize(stream); });
  if (out.Version() >= kVersionWithColorRamp) out.Object(color_ramp_);
  if (out.Version() >= kVersionWithReverseColors) out.Object(extra_symbol_).Bool(reverse_colors_);
  return out.Result();
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::Load(IStream* stream) try {
  RETURN_IF_NULL(stream);
  put_BreakCount(0);
  StreamReader in{stream, kStreamVersions};
  if (in.Version() < kFirstVersion) in.Check(E_FAIL);
  in.Text(field_).Text(color_ramp_name_);
  LoadClasses(in);
  in.Object(legend_item_);
  LoadMethod(in);
  LoadSettings(in);
  const bool has_exclusion_group = in.Version() >= kVersionWithExclusionGroup;
  in.Then([&] { return has_exclusion_group ? LoadExclusion(stream) : MoveLastClassToExclusion(); });
  if (in.Version() >= kVersionWithRotationAndSize) in.Then([&] { return LoadRotationAndSize(stream); });
  if (in.Version() >= kVersionWithColorRamp) in.Object(color_ramp_);
  if (in.Version() >= kVersionWithReverseColors) in.Object(extra_symbol_).Bool(reverse_colors_);
  if (in.Version() == kOnlyVersionWithTransparency) in.Text(transparency_field_);

  // A host may have edited the group before it was saved. The breaks decide how many classes there are.
  in.Check(ResizeLegend(BreakCount()));
  return in.Result();
}
CATCH_RETURN()

void ClassBreaksRenderer::SaveClasses(StreamWriter& out) const {
  out.Count(breaks_.size());
  for (const Break& bounds : breaks_) out.Double(bounds.maximum);
  for (const Break& bounds : breaks_) out.Double(bounds.shown_minimum);
  out.Double(minimum_).Object(group_);
}

void ClassBreaksRenderer::LoadClasses(StreamReader& in) {
  LONG count = 0;
  if (in.Long(count); count < 0) in.Check(E_FAIL);
  std::vector<Break> breaks;
  while (in.Ok() && std::ssize(breaks) < count) in.Double(breaks.emplace_back().maximum);
  for (Break& bounds : breaks) in.Double(bounds.shown_minimum);
  double minimum = kNoMinimum;
  if (in.Version() >= kVersionWithMinimumAndMethod) in.Double(minimum);
  ComPtr<ILegendGroup> group;
  if (in.Object(group); !group) in.Check(E_FAIL);
  if (!in.Ok()) return;
  breaks_ = std::move(breaks);
  minimum_ = minimum;
  group_ = group;
}

void ClassBreaksRenderer::SaveMethod(StreamWriter& out) const {
  const auto class_id = ClassIDIn(method_);
  out.Byte(class_id ? 1 : 0);
  if (class_id) out.Guid(*class_id);
  out.Short(method_option_);
}

void ClassBreaksRenderer::LoadMethod(StreamReader& in) {
  BYTE present = 0;
  CLSID class_id{};
  if (in.Version() >= kVersionWithMinimumAndMethod) {
    in.Byte(present);
  } else {
    String unused;
    in.Text(unused);
  }
  if (present) in.Guid(class_id);
  in.Then([&] { return Store(method_, present ? MakeUID(class_id) : nullptr); }).Short(method_option_);
}

void ClassBreaksRenderer::LoadSettings(StreamReader& in) {
  const bool has_inline_exclusion = in.Version() < kVersionWithExclusionGroup;
  in.Object(number_format_);
  if (String clause; has_inline_exclusion) in.Text(clause).Then([&] { return put_ExclusionClause(BString{clause}); });
  if (in.Text(normalization_.field).Ok()) {
    normalization_.type = normalization_.field.empty() ? quorDataNormalization::None : quorDataNormalization::ByField;
  }
  if (VARIANT_BOOL show{}; has_inline_exclusion) in.Bool(show).Then([&] { return put_ShowExclusionClass(show); });
  in.Bool(ascending_).Bool(graduated_).Long(sample_size_).Long(sampling_option_);
  in.Then([&] { return LoadLegacyRotationFieldAndType(in.Stream()); }).Double(deviation_interval_);
  ComPtr<IFillSymbol> background;
  in.Object(background).Then([&] { return putref_BackgroundSymbol(background); });
  if (in.Version() >= kVersionWithNormalizationType) in.Long(normalization_.type).Double(normalization_.total);
  if (in.Ok()) barrier_weight_ = 0;
  if (in.Version() >= kVersionWithBarriers) in.Long(barrier_weight_);
}

// Older documents keep the exclusion class at the end of the main group.
HRESULT ClassBreaksRenderer::MoveLastClassToExclusion() const {
  if (!ShowsExclusionClass()) return S_OK;
  const LONG last = Get(group_, &ILegendGroup::get_ClassCount) - 1;
  const auto legend_class = LegendClassAt(group_, last);
  if (!legend_class) return S_OK;
  if (!ExclusionGroup()) return E_FAIL;
  RETURN_IF_FAILED(group_->RemoveClass(last));
  RETURN_IF_FAILED(ExclusionGroup()->ClearClasses());
  return ExclusionGroup()->AddClass(legend_class);
}

// XML, which holds only the classes, the normalization and the rotation

HRESULT ClassBreaksRenderer::Serialize(IXMLSerializeData* data) try {
  XmlWriter out{data, c_bstr_xml_ClassBreaksRenderer};
  out.Text(c_bstr_xml_Field, field_).Double(c_bstr_xml_MinimumValue, minimum_);
  SerializeClasses(out);
  out.SerializeSymbol(c_bstr_xml_BackgroundSymbol, background_)
      .Text(c_bstr_xml_NormalizationField, normalization_.field)
      .Text(c_bstr_xml_NormalizationType, ConvertNormalizationTypeXMLString(normalization_.type))
      .Double(c_bstr_xml_NormalizationTotal, normalization_.total);
  SerializeRotation(out);
  return out.Result();
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::Deserialize(IXMLSerializeData* data) try {
  RETURN_IF_NULL(data);
  RETURN_IF_FAILED(ResetForXml());
  XmlReader in{data};
  if (const auto field = in.Text(c_bstr_xml_Field)) in.Check(put_Field(BString{*field}));
  minimum_ = in.Double(c_bstr_xml_MinimumValue).value_or(minimum_);
  DeserializeClasses(in);
  in.Check(putref_BackgroundSymbol(As<IFillSymbol>(in.DeserializeSymbol(c_bstr_xml_BackgroundSymbol))));
  DeserializeNormalization(in);
  DeserializeRotation(in);
  return in.Result();
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::ResetForXml() {
  put_BreakCount(0);
  ResetFrame();
  legend_item_.Reset();
  background_.Reset();
  field_index_ = divisor_index_ = kNoField;
  normalization_.field.clear();
  normalization_.type = quorDataNormalization::None;
  normalization_.total = kFirstTotal;
  minimum_ = kNoMinimum;
  ascending_ = VARIANT_TRUE;
  method_option_ = 0;
  sample_size_ = kUsualSampleSize;
  sampling_option_ = 0;
  deviation_interval_ = 0;
  color_ramp_name_.clear();
  reverse_colors_ = VARIANT_FALSE;
  barrier_weight_ = 0;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_LegendGroup, group_));
  boundary_ = Create<IPolygon>(CLSID_Polygon);
  return S_OK;
}

// XML knows no descending legend: each break is written with the class that draws it.
void ClassBreaksRenderer::SerializeClasses(XmlWriter& out) const {
  const bool writes_minima =
      std::ranges::none_of(kNamespacesWithoutMinima, [&](const wchar_t* uri) { return out.InNamespace(uri); });
  ComPtr<IClassBreakInfos> infos;
  out.Check(QvCreateInstance(CLSID_ClassBreakInfos, infos));
  for (LONG index = 0; index < BreakCount() && out.Ok(); ++index) {
    const Break& bounds = breaks_[index];
    const auto legend_class = LegendClassAt(group_, Paired(index));
    const auto info = Create<IClassBreakInfo>(CLSID_ClassBreakInfo);
    if (!legend_class || !info) return out.Check(E_FAIL);
    info->put_ClassMaximumValue(bounds.maximum);
    out.Check(CopyClassTexts(legend_class, info));
    info->putref_Symbol(CloneOf(SymbolAt(Paired(index))));
    if (writes_minima) {
      info->put_ClassMinimumValue(bounds.shown_minimum == 0 ? kWrittenZeroMinimum : bounds.shown_minimum);
    }
    out.Check(infos->Add(info));
  }
  out.Object(c_bstr_xml_ClassBreakInfos, infos);
}

void ClassBreaksRenderer::DeserializeClasses(XmlReader& in) {
  const auto infos = As<IClassBreakInfos>(in.Object(c_bstr_xml_ClassBreakInfos, c_bstr_xml_ArrayOfClassBreakInfo));
  const LONG count = Get(infos, &IClassBreakInfos::get_Count);
  for (LONG index = 0; index < count; ++index) {
    const auto info = Get(infos, &IClassBreakInfos::get_Element, index);
    if (!info) continue;
    const double maximum = Get(info, &IClassBreakInfo::get_ClassMaximumValue);
    const double minimum = Get(info, &IClassBreakInfo::get_ClassMinimumValue);
    const auto legend_class = Create<ILegendClass>(CLSID_LegendClass);
    if (!legend_class) return in.Check(E_FAIL);
    in.Check(CopyClassTexts(info, legend_class));
    legend_class->putref_Symbol(Get(info, &IClassBreakInfo::get_Symbol));
    // An element that was passed over takes no place, so that each class stays beside its break.
    if (FAILED(group_->InsertClass(BreakCount(), legend_class))) return in.Check(E_FAIL);
    breaks_.push_back({maximum, minimum == 0 ? maximum : minimum});
  }
}

void ClassBreaksRenderer::DeserializeNormalization(XmlReader& in) {
  if (const auto field = in.Text(c_bstr_xml_NormalizationField)) {
    in.Check(normalization_.put_NormalizationField(BString{*field}));
  }
  if (const auto keyword = in.Text(c_bstr_xml_NormalizationType)) {
    const auto type = ConvertXMLStringToNormalizationType(*keyword);
    in.Check(type ? normalization_.put_NormalizationType(*type) : kXmlErrorUnknownKeyword);
  }
  // A total of 0 is refused, but does not fail the document.
  if (const auto total = in.Double(c_bstr_xml_NormalizationTotal)) normalization_.put_NormalizationTotal(*total);
}

}  // namespace quor::plotra
