#include "corvel/popup_fields.h"

#include "corvel/corvel.h"
#include "orlan/html_popup_info_helper.h"
#include "resources/geometry_names.h"

namespace quor::plotra::corvel {
namespace {

/// Such as "Polygon ZM".
String GeometryTypeText(const VARIANT& value) {
  const auto shape = As<IGeometry>(value.vt == VT_UNKNOWN ? value.punkVal : nullptr);
  const quorGeometryType type = Get(shape, &IGeometry::get_GeometryType);
  String text = GeometryTypeName(type);
  String suffix;
  // Every multipatch has heights.
  if (type != quorGeometryType::Multipatch && Get(As<IGeometryZAware>(shape), &IGeometryZAware::get_ZAware)) {
    suffix += Text(StringId::ZSuffix);
  }
  if (Get(As<IGeometryMAware>(shape), &IGeometryMAware::get_MAware)) suffix += Text(StringId::MSuffix);
  if (!text.empty() && !suffix.empty()) text += L" " + suffix;
  return text;
}

bool HoldsNothing(const VARIANT& value) { return value.vt == VT_EMPTY || (value.vt == VT_UNKNOWN && !value.punkVal); }

/// What shows in the place of a value that has no text of its own.
std::optional<String> KindText(quorFieldType type, const VARIANT& value, bool has_info) {
  if (value.vt == VT_NULL) return Text(StringId::NullValue);
  switch (type) {
    case quorFieldType::Geometry: return GeometryTypeText(value);
    case quorFieldType::Raster: return Text(HoldsNothing(value) ? StringId::NullValue : StringId::RasterValue);
    case quorFieldType::Blob: return Text(StringId::BlobValue);
    case quorFieldType::Xml: return Text(StringId::XmlValue);
    case quorFieldType::Guid:
    case quorFieldType::GlobalId: return has_info ? std::nullopt : std::optional{Text(StringId::GuidValue)};
    default: return std::nullopt;
  }
}

}  // namespace

PopupFields::PopupFields(const Corvel& layer, IFeature* feature, bool use_descriptions)
    : PopupFields(layer, feature, Get(feature, &IRow::get_Fields), use_descriptions) {}

PopupFields::PopupFields(const Corvel& layer, IFeature* feature, IFields* fields, bool use_descriptions)
    : feature_(feature),
      fields_(fields),
      shown_(layer.display_table.Shown()),
      subtypes_(As<ITable>(layer.binding.Class())),
      use_descriptions_(use_descriptions) {}

std::optional<PopupFields::Item> PopupFields::FormatPopupFieldValue(LONG index, IFieldInfo* info) const {
  const auto field = index < 0 ? nullptr : Get(fields_, &IFields::get_Field, index);
  if (!field || (info && !Get(info, &IFieldInfo::get_Visible))) return std::nullopt;
  const String alias = Get(info, &IFieldInfo::get_Alias);
  return Item{alias.empty() ? Get(field, &IField::get_Name) : alias, ValueText(field, index, info)};
}

String PopupFields::ValueText(IField* field, LONG index, IFieldInfo* info) const {
  const Variant value = Get(feature_, &IRow::get_Value, index);
  if (auto kind = KindText(Get(field, &IField::get_Type), value, info != nullptr)) return *kind;
  if (use_descriptions_) {
    const String name = Get(field, &IField::get_Name);
    if (subtypes_.IsSubtypeField(name)) return subtypes_.GetSubtypeValue(feature_, name, index);
    if (auto description = HTMLPopupInfoHelper::GetDomainValue(shown_, feature_, field, value)) return *description;
  }
  return info ? Trim(Get(info, &IFieldInfo::FormatValue, value)) : ToText(value).value_or(String{});
}

}  // namespace quor::plotra::corvel
