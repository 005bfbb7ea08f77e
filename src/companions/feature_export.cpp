#include "companions/feature_export.h"

#include <optional>
#include <utility>

#include "orlan/coded_values.h"
#include "orlan/expression_helper.h"
#include "plotra/corvel.h"
#include "plotra/hyperlink.h"
#include "resources/strings.h"

namespace quor::plotra {
namespace {

bool IsExportable(IField* field, IFieldInfo* info) {
  if (!field || !Get(info, &IFieldInfo::get_Visible)) return false;
  const quorFieldType type = Get(field, &IField::get_Type);
  return type != quorFieldType::Geometry && type != quorFieldType::Blob && type != quorFieldType::Raster &&
         type != quorFieldType::Xml;
}

/// The types must agree, except that domains keep small integers as integers and dates as doubles.
bool IsCodeOf(const VARIANT& code, const VARIANT& value) {
  if (value.vt == VT_I2 && code.vt == VT_I4) return value.iVal == code.lVal;
  if (value.vt == VT_DATE && code.vt == VT_R8) return value.date == code.dblVal;
  if (value.vt != code.vt) return false;
  if (value.vt == VT_BSTR || value.vt == VT_I8) return ToText(value) == ToText(code);
  const auto number = ToDouble(value);
  return number && number == ToDouble(code);
}

void WriteLink(std::wstring_view url, OLE_HANDLE dc) {
  ExportRecord{ExportRecordType::Hyperlink}.CountedText(url).WriteTo(dc);
}

}  // namespace

HRESULT FeatureExport::putref_LayerFields(ILayerFields* fields) try {
  fields_ = CFields{fields};
  const auto feature_class = As<ITable>(Get(As<ICorvel>(fields), &ICorvel::get_FeatureClass));
  subtypes_ = Legacy10x::SubtypeHelper{feature_class};
  has_exportable_fields_ = false;
  for (LONG i = 0, count = fields_.Count(); i < count && !has_exportable_fields_; ++i) {
    const auto field = fields_.Field(i);  // before its info, whichever order a compiler gives arguments
    has_exportable_fields_ = IsExportable(field, fields_.Info(i));
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT FeatureExport::AddExportFields(IFeatureClass* /*feature_class*/, IQueryFilter* filter) try {
  if (!filter) return E_INVALIDARG;
  if (!fields_.Source() || !has_exportable_fields_) return S_FALSE;
  for (LONG i = 0, count = fields_.Count(); i < count; ++i) {
    const auto field = fields_.Field(i);
    if (IsExportable(field, fields_.Info(i))) filter->AddField(BString{Get(field, &IField::get_Name)});
  }
  return S_OK;
}
CATCH_RETURN()

HRESULT FeatureExport::GenerateAttributes(IRow* feature, IDisplay* display) try {
  if (!feature || !display) return E_INVALIDARG;
  if (!fields_.Source() || !has_exportable_fields_) return S_FALSE;
  BeginAttributes(display);
  const auto fields = Get(feature, &IRow::get_Fields);
  for (LONG i = 0, count = Get(fields, &IFields::get_FieldCount); i < count; ++i) {
    if (const auto field = Get(fields, &IFields::get_Field, i)) WriteAttribute(feature, field, i, display);
  }
  EndAttributes(display);
  return S_OK;
}
CATCH_RETURN()

HRESULT FeatureExport::GenerateHyperlinks(IRow* feature, IDisplay* display) try {
  if (!feature || !display) return E_INVALIDARG;
  if (!hyperlinks_ && !hotlinks_ && !fields_.Source()) return S_FALSE;
  const OLE_HANDLE dc = Get(display, &IDisplay::get_hDC);
  if (!dc) return S_FALSE;
  WriteHotlink(feature, dc);
  WriteHyperlinks(feature, dc);
  return S_OK;
}
CATCH_RETURN()

// The device context is asked for before the label, so that a display without one leaves the feature unread.
HRESULT FeatureExport::BeginFeature(IRow* feature, IDisplay* display) try {
  if (!display) return E_INVALIDARG;
  if (!has_exportable_fields_) return S_FALSE;
  const OLE_HANDLE dc = Get(display, &IDisplay::get_hDC);
  if (!dc) return S_FALSE;
  String label = Label(feature);
  if (label.empty()) label = Text(StringId::Feature);
  return ExportRecord{ExportRecordType::BeginFeature}.CountedText(label).WriteTo(dc);
}
CATCH_RETURN()

HRESULT FeatureExport::AddAttribute(IDisplay* display, LONG field_type, BSTR label, BSTR value) try {
  if (!display) return E_INVALIDARG;
  if (!has_exportable_fields_) return S_FALSE;
  const std::u16string label_units = ToUtf16(String{label});
  const std::u16string value_units = ToUtf16(String{value});
  ExportRecord record{ExportRecordType::Attribute};
  record.Long(field_type).Count(label_units.size() + 1).Count(value_units.size() + 1);
  return record.Terminated(label_units).Terminated(value_units).WriteTo(display);
}
CATCH_RETURN()

HRESULT FeatureExport::WriteMarker(IDisplay* display, ExportRecordType type) const try {
  if (!display) return E_INVALIDARG;
  return has_exportable_fields_ ? ExportRecord{type}.WriteTo(display) : S_FALSE;
}
CATCH_RETURN()

void FeatureExport::WriteAttribute(IRow* feature, IField* field, LONG index, IDisplay* display) {
  const String field_name = Get(field, &IField::get_Name);
  const LONG layer_index = fields_.FindField(field_name);
  const auto info = fields_.Info(layer_index);
  if (!IsExportable(field, info)) return;
  const BString label{Get(info, &IFieldInfo::get_Alias)};
  const quorFieldType field_type = Get(field, &IField::get_Type);
  Variant value;
  if (FAILED(feature->get_Value(index, value.Put()))) return;

  std::optional<String> name;
  if (value.vt == VT_NULL) {
    name = Text(StringId::NullValue);
  } else if (subtypes_.IsSubtypeField(field_name)) {
    name = subtypes_.GetSubtypeValue(feature, field_name, layer_index);
  } else {
    name = FindValueName(feature, field, value);
  }
  // A value that is written by its name counts as text, whatever its field holds.
  const quorFieldType type = name ? quorFieldType::Text : field_type;
  const String text = Trim(name ? *name : Get(info, &IFieldInfo::FormatValue, value));
  AddAttribute(display, static_cast<LONG>(type), label, BString{text});
}

std::optional<String> FeatureExport::FindValueName(IRow* feature, IField* field, const VARIANT& value) const {
  const auto table = As<ITable>(fields_.Source());
  if (!table) return std::nullopt;
  // A layer stands in for its table in all but its subtypes, which have domains of their own.
  auto subtypes = As<ISubtypeInfo>(table);
  if (!subtypes) subtypes = subtypes_.Subtypes();
  return FindCodeName(GetRowDomain(subtypes, feature, field),
                      [&](const VARIANT& code) { return IsCodeOf(code, value); });
}

void FeatureExport::WriteHotlink(IRow* feature, OLE_HANDLE dc) const {
  if (!hotlinks_ || !fields_.Source()) return;
  const auto type = static_cast<quorHyperlinkType>(Get(hotlinks_, &IHotlinkContainer::get_HotlinkType));
  if (type != quorHyperlinkType::URL) return;
  const LONG index = fields_.FindField(Get(hotlinks_, &IHotlinkContainer::get_HotlinkField));
  if (!fields_.Field(index)) return;
  const auto info = fields_.Info(index);
  Variant value;
  if (!info || FAILED(feature->get_Value(index, value.Put()))) return;
  String url = Get(info, &IFieldInfo::FormatValue, value);
  url.erase(0, url.find_first_not_of(L" \t\r\n"));
  WriteLink(url, dc);
}

void FeatureExport::WriteHyperlinks(IRow* feature, OLE_HANDLE dc) const {
  if (!hyperlinks_) return;
  ObjectID id = -1;
  feature->get_ObjectID(&id);
  for (LONG i = 0, count = Get(hyperlinks_, &IHyperlinkContainer::get_HyperlinkCount); i < count; ++i) {
    const auto link = Get(hyperlinks_, &IHyperlinkContainer::get_Hyperlink, i);
    if (Get(link, &IHyperlink::get_LinkType) == quorHyperlinkType::URL && Get(link, &IHyperlink::get_FeatureID) == id) {
      WriteLink(Get(link, &IHyperlink::get_Link), dc);
    }
  }
}

String FeatureExport::Label(IRow* feature) const {
  const auto layer = As<ICorvel>(fields_.Source());
  if (!layer || !feature) return {};
  String text = Get(As<IDisplayString>(layer), &IDisplayString::FindDisplayString, feature);
  if (!text.empty()) return text;

  const String field_name = ExpressionHelper::GetDisplayField(layer);
  const LONG index = field_name.empty() ? -1 : fields_.FindField(field_name);
  if (index < 0) return {};
  const Variant value = Get(feature, &IRow::get_Value, index);
  if (value.vt == VT_NULL) return {};
  text = ToText(value).value_or(L"");
  if (subtypes_.HasSubtypeOrDomain(field_name)) {
    if (String named = subtypes_.GetSubtypeValue(feature, field_name, index); !named.empty()) text = std::move(named);
  }
  return text;
}

}  // namespace quor::plotra
