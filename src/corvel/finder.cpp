/*
 * Searches the layer's displayed features for a text and lists one result for each matching field
 * of each feature. Callers can name fields by the captions that get_FindFields offers, and
 * FieldsMeantBy turns these back into field names for TextSearch. S_FALSE from Find can mean that
 * the search ended with no result, while S_OK with null results means that it was cancelled or had
 * nothing to ask.
 */
#include "corvel/finder.h"

#include <algorithm>

#include "corvel/corvel.h"
#include "corvel/identification.h"
#include "orlan/dataset_helpers.h"
#include "orlan/features.h"
#include "orlan/text_search.h"

namespace quor::plotra::corvel {
namespace {

// Shapes, blobs and rasters are kept out. Other types pass, numbers among them, since MakeResult
// turns a value into text.
bool CanHoldText(IField* field) {
  const quorFieldType type = Get(field, &IField::get_Type);
  return type != quorFieldType::Geometry && type != quorFieldType::Blob && type != quorFieldType::Raster;
}

}  // namespace

HRESULT Finder::Find(BSTR text, VARIANT_BOOL contains, VARIANT* fields, ITrackCancel* cancel, IArray** results) try {
  RETURN_IF_NULL(results);
  *results = nullptr;
  if (!layer_.binding.ShownClass()) return E_FAIL;
  RETURN_IF_NULL(fields);
  // Asked for once, they name the field of each result.
  const auto class_fields = layer_.fields.ShownFields();
  const TextSearch search{layer_.AsLayer(), text, contains != VARIANT_FALSE, FieldsMeantBy(SearchFieldsIn(*fields))};
  const BString where{search.WhereClause()};
  // An empty clause would put no condition on the query, which would then fetch features
  // regardless of the text.
  if (where.empty()) return S_OK;

  ComPtr<IQueryFilter> filter;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_QueryFilter, filter));
  RETURN_IF_FAILED(filter->put_WhereClause(where));
  ComPtr<IFeatureCursor> cursor;
  layer_.definition.SearchDisplayFeatures(filter, VARIANT_FALSE, cursor.Put());
  if (!cursor) return E_FAIL;
  if (IsCancelled(cancel)) return S_OK;

  ComPtr<IArray> found;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_Array, found));
  // A single name finds the features, but names no field of a result.
  const LONG field_count = SafeArray{*fields}.Count();
  LONG count = 0;
  bool cancelled = false;
  RETURN_IF_FAILED(ForEachFetched(cursor, [&](IFeature* feature) {
    // Asked once per feature, before its fields, so a cancel does not split the results of one
    // feature. Returning false below ends the fetching.
    cancelled = IsCancelled(cancel);
    for (LONG position = 0; !cancelled && position < field_count; ++position) {
      // A negative index means that the field at this position gives no result. A feature that
      // matches in two of the listed fields adds two results.
      const LONG index = search.GetImportantField(feature, position);
      const auto result = index < 0 ? nullptr : MakeResult(feature, class_fields, index);
      if (!result) continue;
      found->Add(result);
      ++count;
    }
    return !cancelled;
  }));
  if (cancelled) return S_OK;
  // The results are handed over only here, so an earlier exit leaves the caller with null.
  return count > 0 ? Answer(results, found) : S_FALSE;
}
CATCH_RETURN()

ComPtr<IFindResult> Finder::MakeResult(IFeature* feature, IFields* fields, LONG field_index) const {
  const auto result = Create<IFindResult>(CLSID_FindResult);
  const auto texts = As<IFindResultText>(result);
  if (!texts) return nullptr;
  texts->put_Value(BString{ToText(Get(feature, &IRow::get_Value, field_index)).value_or(String{})});
  const auto field = Get(fields, &IFields::get_Field, field_index);
  texts->put_FieldName(BString{CaptionOf(Get(field, &IField::get_Name))});
  texts->put_LayerName(BString{layer_.properties.Settings().name});
  result->putref_Feature(feature);
  result->putref_Layer(layer_.AsLayer());
  return result;
}

String Finder::CaptionOf(const String& field_name) const {
  const auto info = layer_.fields.InfoOf(field_name);
  return info ? Get(info, &IFieldInfo::get_Alias) : field_name;
}

HRESULT Finder::get_FindFields(VARIANT* fields) try {
  // Cleared first, so that S_FALSE leaves the caller an empty variant and not leftover content.
  if (fields) VariantInit(fields);
  return layer_.binding.ShownClass() ? CopySearchFieldNames(fields) : S_FALSE;
}
CATCH_RETURN()

HRESULT Finder::CopySearchFieldNames(VARIANT* fields) const {
  if (!fields) return E_INVALIDARG;
  if (!layer_.fields.Infos()) return E_FAIL;
  StringArray captions;
  for (const OfferedField& field : OfferedFields()) captions.push_back(field.caption);
  *fields = MakeVariantArray(captions).Detach();
  return S_OK;
}

auto Finder::OfferedFields() const -> std::vector<OfferedField> {
  IFieldInfoSet* infos = layer_.fields.Infos();
  const auto shown_fields = layer_.fields.ShownFields();
  std::vector<OfferedField> offered;
  for (LONG i = 0, count = Get(infos, &IFieldInfoSet::get_Count); i < count; ++i) {
    const auto info = Get(infos, &IFieldInfoSet::get_FieldInfo, i);
    if (!Get(info, &IFieldInfo::get_Visible)) continue;
    const String name = Get(infos, &IFieldInfoSet::get_FieldName, i);
    const auto field = FieldNamed(shown_fields, name);
    if (!field || !CanHoldText(field)) continue;
    const String alias = Get(info, &IFieldInfo::get_Alias);
    offered.push_back({name, alias.empty() ? name : alias});
  }
  return offered;
}

StringArray Finder::FieldsMeantBy(StringArray captions) const {
  auto offered = OfferedFields();
  for (String& caption : captions) {
    // With fields A and B both captioned Name, the captions Name, Name become A, B: the first
    // search finds A and removes it, so the second finds B.
    const auto field = std::ranges::find(offered, caption, &OfferedField::caption);
    // A text that is no offered caption stays as it is, so callers can also pass plain field
    // names.
    if (field == offered.end()) continue;
    caption = field->name;
    // A caption that is listed twice stands for the first and then the second field that has it.
    offered.erase(field);
  }
  return captions;
}

HRESULT Finder::get_FindDisplayField(BSTR* field) { return layer_.display_text.get_DisplayField(field); }

}  // namespace quor::plotra::corvel
