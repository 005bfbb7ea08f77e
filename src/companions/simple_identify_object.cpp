/*
 * Describes one row of a layer as a display name and as a property set of field texts. CanIdentify
 * supplies the layer and putref_Feature or putref_Row the row; get_Name and get_FieldValues then
 * work from both. The field texts are built on the first request and kept until another row is
 * set, while a computed name is worked out again on each call. Subtype descriptions and coded
 * value names take precedence over raw values in both results.
 */
#include "companions/simple_identify_object.h"

#include "orlan/coded_values.h"
#include "orlan/dataset_helpers.h"
#include "orlan/expression_helper.h"
#include "orlan/layer_fields.h"
#include "plotra/field_info_set.h"
#include "resources/geometry_names.h"
#include "resources/strings.h"

namespace quor::plotra {
namespace {

// The union in a VARIANT holds an interface pointer only under the matching tag, so punkVal is
// read for VT_UNKNOWN alone and a null shape stands for the rest.
String ShapeText(const VARIANT& value) {
  const auto shape = As<IGeometry>(value.vt == VT_UNKNOWN ? value.punkVal : nullptr);
  return GeometryTypeName(Get(shape, &IGeometry::get_GeometryType));
}

}  // namespace

HRESULT SimpleIdentifyObject::CanIdentify(ILayer* layer, VARIANT_BOOL* can_identify) {
  RETURN_IF_NULL(can_identify);
  // Stored even when the cast fails, so a refused layer also displaces the one accepted before it.
  layer_ = As<ICorvel>(layer);
  *can_identify = ToVariantBool(layer_ != nullptr);
  // S_FALSE still passes SUCCEEDED, so a caller has to look at the flag or compare with S_OK.
  return layer_ ? S_OK : S_FALSE;
}

HRESULT SimpleIdentifyObject::putref_Feature(IFeature* feature) {
  Store(feature_, feature);
  row_ = As<IRow>(feature);
  // The cached texts and the name belong to the previous row. A name given through put_Name goes
  // too, so it has to be set after the row.
  field_values_.Reset();
  name_.clear();
  return S_OK;
}

HRESULT SimpleIdentifyObject::putref_Row(IRow* row) {
  row_ = row;
  // Null for a row that is not a feature; get_Name then skips the layer's display string and
  // starts with the display field.
  feature_ = As<IFeature>(row);
  field_values_.Reset();
  name_.clear();
  return S_OK;
}

HRESULT SimpleIdentifyObject::get_Name(BSTR* name) try {
  RETURN_IF_NULL(name);
  // Only put_Name fills name_, so a given name wins over a computed one and is answered even while
  // no row is set.
  if (!name_.empty()) return Answer(name, name_);
  if (!row_) return E_FAIL;
  String text;
  if (const auto display = As<IDisplayString>(layer_); display && feature_)
    text = Get(display, &IDisplayString::FindDisplayString, feature_);
  if (text.empty()) text = DisplayFieldText();
  // The object ID is the last resort: a row with ID 42 and no usable display text is named "42".
  if (text.empty()) text = String::Format(L"%lld", Get(row_, &IRow::get_ObjectID));
  return Answer(name, text);
}
CATCH_RETURN()

HRESULT SimpleIdentifyObject::get_FieldValues(IPropertySet** values) try {
  RETURN_IF_NULL(values);
  *values = nullptr;
  // A set given through putref_FieldValues is returned as it is, without a row being needed.
  if (!field_values_) {
    if (!row_) return E_FAIL;
    const auto table = LayerTable();
    // Without a table from the layer, the subtypes are read from the row's own table.
    const Legacy10x::SubtypeHelper subtypes{table ? table : Get(row_, &IRow::get_Table)};
    ComPtr<IPropertySet> built;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_PropertySet, built));
    // A set that fails halfway is not kept: the next request builds it whole, or fails again.
    RETURN_IF_FAILED(FillFieldValues(built, subtypes));
    field_values_ = built;
  }
  return Answer(values, field_values_);
}
CATCH_RETURN()

ComPtr<ITable> SimpleIdentifyObject::LayerTable() const { return As<ITable>(Get(layer_, &ICorvel::get_FeatureClass)); }

// The position found here is later used on row_, so the row must number its fields like the table
// that is searched: the display table if the layer has one, else the table of its class.
LONG SimpleIdentifyObject::DisplayFieldIndex(const String& field_name) const {
  const auto display = As<IDisplayTable>(layer_);
  return FindFieldIn(display ? Get(display, &IDisplayTable::get_DisplayTable) : LayerTable(), field_name);
}

String SimpleIdentifyObject::DisplayFieldText() const {
  const String field_name = ExpressionHelper::GetDisplayField(layer_);
  const LONG index = DisplayFieldIndex(field_name);
  if (index < 0) return {};
  const Variant value = Get(row_, &IRow::get_Value, index);
  // An empty text sends get_Name on to the object ID, so a null value does not become the name.
  if (value.vt == VT_NULL) return {};

  const auto table = LayerTable();
  const Legacy10x::SubtypeHelper subtypes{table};
  String text;
  // Tried from the most readable to the least: the subtype or domain description, then the coded
  // value name, then the value itself as text.
  if (subtypes.HasSubtypeOrDomain(field_name)) text = subtypes.GetSubtypeValue(row_, field_name, index);
  if (text.empty()) {
    // A joined field is not among those of the layer's own table.
    const auto field = Get(Get(row_, &IRow::get_Fields), &IFields::get_Field, index);
    text = GetCodedValueName(table, row_, field, value).value_or(L"");
  }
  return text.empty() ? ToText(value).value_or(L"") : text;
}

HRESULT SimpleIdentifyObject::FillFieldValues(IPropertySet* values, const Legacy10x::SubtypeHelper& subtypes) const {
  ComPtr<IFields> fields;
  RETURN_IF_FAILED(row_->get_Fields(fields.Put()));
  if (!fields) return E_FAIL;

  // A layer with ordered field infos decides which fields appear and in what order. Without them,
  // the row's own fields are taken in their own order.
  if (const auto infos = Get(As<IOrderedLayerFields>(layer_), &IOrderedLayerFields::get_FieldInfos)) {
    for (LONG i = 0, count = Get(infos, &IFieldInfoSet::get_Count); i < count; ++i) {
      const auto info = Get(infos, &IFieldInfoSet::get_FieldInfo, i);
      // Stays at -1 if FindField fails, since its result is not checked; a field that the row
      // lacks is then skipped and the rest still go in.
      LONG index = -1;
      fields->FindField(BString{Get(infos, &IFieldInfoSet::get_FieldName, i)}, &index);
      const auto field = index < 0 ? nullptr : Get(fields, &IFields::get_Field, index);
      if (!field) continue;
      RETURN_IF_FAILED(AddFieldValue(values, field, index, info, subtypes));
    }
    return S_OK;
  }

  const CFields layer_fields{layer_};
  for (LONG i = 0, count = Get(fields, &IFields::get_FieldCount); i < count; ++i) {
    ComPtr<IField> field;
    RETURN_IF_FAILED(fields->get_Field(i, field.Put()));
    // The row's index is also used to look up the layer's field info, so both have to count the
    // fields alike.
    if (field) RETURN_IF_FAILED(AddFieldValue(values, field, i, layer_fields.Info(i), subtypes));
  }
  return S_OK;
}

HRESULT SimpleIdentifyObject::AddFieldValue(IPropertySet* values, IField* field, LONG index, IFieldInfo* info,
                                            const Legacy10x::SubtypeHelper& subtypes) const {
  quorFieldType type{};
  RETURN_IF_FAILED(field->get_Type(&type));
  // A hidden field is left out with S_OK, so that the caller's loop goes on. A field without an
  // info counts as visible.
  if (info && !Get(info, &IFieldInfo::get_Visible)) return S_OK;
  BString name;
  RETURN_IF_FAILED(field->get_Name(name.Put()));
  const BString alias{Get(info, &IFieldInfo::get_Alias)};
  Variant value;
  RETURN_IF_FAILED(row_->get_Value(index, value.Put()));

  String text;
  // Null is tested before the type, so a null shape or blob reads as the null text and not as a
  // geometry name or the blob text.
  if (value.vt == VT_NULL) {
    text = Text(StringId::NullValue);
  } else if (type == quorFieldType::Geometry) {
    text = ShapeText(value);
  } else if (type == quorFieldType::Blob || type == quorFieldType::Raster) {
    text = Text(StringId::BlobValue);  // Only pop-ups tell the two apart.
  } else if (subtypes.IsSubtypeField(name.View())) {
    text = subtypes.GetSubtypeValue(row_, name.View(), index);
  } else {
    text = PlainValueText(field, info, value);
  }
  // The key is the alias, or the field name where the alias is empty. Every value goes in as text,
  // numbers and dates included.
  return values->SetProperty(alias.empty() ? name : alias, Variant{text.View()});
}

String SimpleIdentifyObject::PlainValueText(IField* field, IFieldInfo* info, const VARIANT& value) const {
  // A coded value name wins over the field's own formatting. Otherwise the info formats the value
  // and the result is trimmed, or, without an info, the value is converted directly and yields an
  // empty text if that fails.
  if (auto name = GetCodedValueName(Get(row_, &IRow::get_Table), row_, field, value)) return *name;
  return info ? Trim(Get(info, &IFieldInfo::FormatValue, value)) : ToText(value).value_or(L"");
}

}  // namespace quor::plotra
