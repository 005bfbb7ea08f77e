/*
 * Turns one field of one feature into the name and value that its pop-up shows. Both public
 * lookups end in the same formatting step and differ only in how they find the field: by name
 * through a set of infos, or directly by position. The value is then settled in a fixed order: a
 * fixed text for nulls and special kinds, the subtype or domain description if wanted, and last
 * the formatted or plain value. Hidden and absent fields give no item at all, which callers must
 * tell apart from an item with an empty value.
 */
#include "corvel/popup_fields.h"

#include "corvel/corvel.h"
#include "orlan/features.h"
#include "orlan/html_popup_info_helper.h"
#include "resources/geometry_names.h"

namespace quor::plotra::corvel {
namespace {

/// Such as "Polygon ZM".
String GeometryTypeText(const VARIANT& value) {
  // Only a VT_UNKNOWN value can hold a shape. For anything else the shape is null, and the lookups
  // below go on with what Get gives for a null object.
  const auto shape = As<IGeometry>(value.vt == VT_UNKNOWN ? value.punkVal : nullptr);
  const quorGeometryType type = Get(shape, &IGeometry::get_GeometryType);
  String text = GeometryTypeName(type);
  String suffix;
  // Every multipatch has heights, so its flag adds nothing to the name.
  const bool z_aware = Get(As<IGeometryZAware>(shape), &IGeometryZAware::get_ZAware);
  if (z_aware && type != quorGeometryType::Multipatch) suffix += Text(StringId::ZSuffix);
  if (Get(As<IGeometryMAware>(shape), &IGeometryMAware::get_MAware)) suffix += Text(StringId::MSuffix);
  if (!text.empty() && !suffix.empty()) text += L" " + suffix;
  return text;
}

// VT_NULL is not tested here because KindText has answered it before asking.
bool HoldsNothing(const VARIANT& value) { return value.vt == VT_EMPTY || (value.vt == VT_UNKNOWN && !value.punkVal); }

/// What shows in the place of a value that has no text of its own.
std::optional<String> KindText(quorFieldType type, const VARIANT& value, bool has_info) {
  // Stands before the switch so that a null shows the same text for every field type, also for a
  // GUID that has an info.
  if (value.vt == VT_NULL) return Text(StringId::NullValue);
  switch (type) {
    case quorFieldType::Geometry: return GeometryTypeText(value);
    case quorFieldType::Raster: return Text(HoldsNothing(value) ? StringId::NullValue : StringId::RasterValue);
    case quorFieldType::Blob: return Text(StringId::BlobValue);
    case quorFieldType::Xml: return Text(StringId::XmlValue);
    case quorFieldType::Guid:
    // With an info, a GUID goes on to the later steps and can show its real value; without one it
    // shows only the fixed text.
    case quorFieldType::GlobalId: return has_info ? std::nullopt : std::optional{Text(StringId::GuidValue)};
    default: return std::nullopt;
  }
}

}  // namespace

// The layer is held by reference and the feature by plain pointer, so both must outlive this
// object. Only the fields and the shown table are held by ComPtr.
PopupFields::PopupFields(Corvel& layer, IFeature* feature, IFields* fields, bool use_descriptions)
    : layer_(layer),
      feature_(feature),
      fields_(fields),
      shown_(layer.display_table.Shown()),
      subtypes_(As<ITable>(layer.binding.Class())),
      use_descriptions_(use_descriptions) {}

std::optional<PopupFields::Item> PopupFields::FormatPopupFieldValue(LONG index, IFieldInfoSet* infos) const {
  if (!feature_ || !fields_) return std::nullopt;
  const auto info = Get(infos, &IFieldInfoSet::get_FieldInfo, index);
  const BString name{Get(infos, &IFieldInfoSet::get_FieldName, index)};
  const auto own = Get(feature_, &IRow::get_Fields);
  LONG position = kNoField;
  // A name that is not found leaves a negative position, for which Format gets a null field and
  // gives no item.
  if (own && FAILED(own->FindField(name, &position))) position = kNoField;
  return Format(position < 0 ? nullptr : Get(own, &IFields::get_Field, position), position, info);
}

std::optional<PopupFields::Item> PopupFields::FormatPopupFieldValue(LONG index) const {
  if (!feature_ || !fields_) return std::nullopt;
  const auto field = Get(fields_, &IFields::get_Field, index);
  return Format(field, index, Get(&layer_.fields, &Fields::get_FieldInfo, index));
}

std::optional<PopupFields::Item> PopupFields::Format(IField* field, LONG index, IFieldInfo* info) const {
  // A field without an info counts as visible; it then shows under its own name, as there is no
  // alias.
  if (!field || (info && !Get(info, &IFieldInfo::get_Visible))) return std::nullopt;
  const String name = Get(field, &IField::get_Name);
  const String alias = Get(info, &IFieldInfo::get_Alias);
  return Item{alias.empty() ? name : alias, ValueText(field, name, index, info)};
}

String PopupFields::ValueText(IField* field, const String& name, LONG index, IFieldInfo* info) const {
  const quorFieldType type = Get(field, &IField::get_Type);
  const Variant value = Get(feature_, &IRow::get_Value, index);
  // The kind is settled before descriptions, so a null code shows the null text and not a domain
  // name.
  if (auto kind = KindText(type, value, info != nullptr)) return *kind;
  if (use_descriptions_) {
    // The subtype field is answered first and never reaches the domain lookup.
    if (subtypes_.IsSubtypeField(name)) return subtypes_.GetSubtypeValue(feature_, name, index);
    if (auto description = HTMLPopupInfoHelper::GetDomainValue(shown_, feature_, field, value)) return *description;
  }
  return info ? Trim(Get(info, &IFieldInfo::FormatValue, value)) : ToText(value).value_or(String{});
}

}  // namespace quor::plotra::corvel
