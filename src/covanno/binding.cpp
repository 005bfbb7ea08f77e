/*
 * Ties the layer to a feature class and prepares what drawing and querying it need. Bind hands the
 * class to the inner layer, then sets the code page and spatial reference, scans records for
 * symbol IDs and levels, and describes the fields. The order matters: records are read through the
 * workbench whose code page SetUp chooses. FilterFor and PrepareSearchFilter later build on this
 * state, the latter to leave out the features of hidden levels.
 */
#include "covanno/binding.h"

#include <algorithm>

#include "covanno/coverage_annotation_layer.h"
#include "orlan/dataset_helpers.h"
#include "plotra/host/system.h"

namespace quor::plotra::covanno {
namespace {

/// Symbols and levels that only later features have are met as those are drawn.
constexpr int kScannedRecords = 5001;

bool HasDoublePrecision(IFeatureClass* feature_class) {
  const auto properties = Get(Get(feature_class, &IFeatureClass::get_FeatureDataset), &IDataset::get_PropertySet);
  // Any other text than exactly "Double" counts as not double.
  return PropertyText(properties, L"Precision") == L"Double";
}

CodePage::Kind CodePageOf(IFeatureClass* feature_class) {
  const CLSID factory = WorkspaceFactoryOf(feature_class);
  // Precision matters for this factory alone. Its double precision classes fall through both tests
  // and end as Unicode.
  if (factory == CLSID_CompactCoverageWorkspaceFactory && !HasDoublePrecision(feature_class))
    return CodePage::Kind::Oem;
  const bool foreign = factory == CLSID_ImportedWorkspaceFactory || factory == CLSID_ExternalWorkspaceFactory;
  return foreign ? CodePage::Kind::Ansi : CodePage::Kind::Unicode;
}

// Relies on the numeric types standing together in the enumeration, from SmallInteger to Double.
bool IsNumeric(quorFieldType type) { return type >= quorFieldType::SmallInteger && type <= quorFieldType::Double; }

void AddNumberFormat(IFieldInfo* info) {
  const auto format = Create<INumberFormat>(CLSID_NumberFormat);
  PassOn(format, &INumberFormatOptions::put_OptionA, quorRoundingOption::Decimals);
  info->putref_NumberFormat(format);
}

}  // namespace

HRESULT Binding::Bind(IFeatureClass* feature_class) try {
  // Binding the same class again does nothing: no new scan, and the field infos stay as they are.
  if (SameObject(layer_.inner.Class(), feature_class)) return S_OK;
  const HRESULT result = layer_.inner.corvel->putref_FeatureClass(feature_class);
  // Null unbinds. There is nothing to scan then, and the inner layer's result is not passed on.
  if (!feature_class) return S_OK;
  // The inner layer may fail and have the class all the same, which is then drawn and cannot be bound a second time.
  if (!SameObject(layer_.inner.Class(), feature_class)) return result;
  if (!Is<IDataset>(feature_class)) return E_FAIL;
  SetUp();
  RETURN_IF_FAILED(ScanAnnotation(feature_class));
  CreateFieldInfos(feature_class);
  // May still be the inner layer's failure, although the class is bound and set up by now.
  return result;
}
CATCH_RETURN()

void Binding::SetUp() {
  const auto feature_class = layer_.inner.Class();
  if (!feature_class) return;
  layer_.workbench.code_page.SetCodePage(CodePageOf(feature_class));
  layer_.space.SetDataReference(Get(As<IGeoDataset>(feature_class), &IGeoDataset::get_SpatialReference));
}

// What an earlier class has brought into the tables stays there, but not its highest ID and level: those are this
// class's alone, also when its features cannot be read.
HRESULT Binding::ScanAnnotation(IFeatureClass* feature_class) {
  LONG highest_id = 0;
  LONG highest_level = 0;
  layer_.symbols.BeginScan();
  layer_.levels.SetHighest(highest_level);
  // The cursor recycles, so `feature` is good for one turn of the loop only and what is needed
  // from it is taken at once.
  const auto cursor = Get(feature_class, &IFeatureClass::Search, nullptr, VARIANT_TRUE);
  if (!cursor) return E_FAIL;
  // Refers to the workbench's one record, which each successful read fills anew.
  const CoverageAnnotationRecord& record = layer_.workbench.record;
  ComPtr<IFeature> feature;
  // Only features with a readable record count towards the limit, so any number of others can be
  // passed over.
  for (int scanned = 0; scanned < kScannedRecords && cursor->NextFeature(feature.Put()) == S_OK;) {
    if (!layer_.workbench.ReadAnnotationRecord(feature)) continue;
    ++scanned;
    // Starting from 0 keeps negative IDs from becoming the highest: -1, 3 and 2 give 3.
    highest_id = std::max(highest_id, record.symbol_id);
    highest_level = std::max(highest_level, record.level);
    layer_.symbols.List(record.symbol_id);
    layer_.levels.Meet(record.level);
  }
  layer_.symbols.EndScan(highest_id);
  layer_.levels.SetHighest(highest_level);
  return S_OK;
}

void Binding::CreateFieldInfos(IFeatureClass* feature_class) {
  field_infos_.clear();
  has_level_field_ = false;
  // Each field is taken as its turn comes, and its info stays at its index.
  const auto fields = Get(feature_class, &IClass::get_Fields);
  for (LONG index = 0, count = Get(fields, &IFields::get_FieldCount); index < count; ++index) {
    auto info = Create<IFieldInfo>(CLSID_FieldInfo);
    const auto field = Get(fields, &IFields::get_Field, index);
    if (IsNumeric(Get(field, &IField::get_Type)) && info) AddNumberFormat(info);
    if (Get(field, &IField::get_Name) == kAnnotationLevelField) has_level_field_ = true;
    // Added even when it could not be created, since leaving out a null would shift the infos of
    // all later fields.
    field_infos_.push_back(std::move(info));
  }
}

ComPtr<ISpatialQueryFilter> Binding::FilterFor(IGeometry* area, bool all_fields, FilterUse use) const {
  const BString shape_field{Get(layer_.inner.Class(), &IFeatureClass::get_GeometryFieldName)};
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  if (!filter) return nullptr;
  // Unless all fields are wanted, only the shape is fetched.
  if (!all_fields) filter->put_FieldList(shape_field);
  if (use == FilterUse::Elements) filter->putref_Geometry(area);
  filter->put_SpatialRelation(quorSpatialRelation::IndexIntersects);
  if (use == FilterUse::Drawing) filter->putref_Geometry(area);
  filter->put_GeometryField(shape_field);
  // Asks for the shapes in the map's spatial reference, whatever the data is stored in.
  filter->putref_FieldSpatialReference(shape_field, layer_.space.MapReference());
  return filter;
}

HRESULT Binding::PrepareSearchFilter(IQueryFilter* filter) try {
  // The filter is left as it is for an invisible layer, and for a class without a level field,
  // where the clause would name a field that does not exist.
  if (!Get(layer_.inner.layer, &ILayer::get_Visible) || !has_level_field_ || !filter) return S_OK;
  StringArray hidden;
  for (const LONG level : layer_.levels.Levels()) {
    if (!layer_.levels.IsVisible(level)) hidden.push_back(String::Format(L" (NOT $LEVEL = %d) ", level));
  }
  if (hidden.empty()) return S_OK;
  // With levels 2 and 5 hidden this gives (NOT $LEVEL = 2) AND (NOT $LEVEL = 5), apart from
  // spaces.
  const String levels = Join(hidden, L" AND");
  const String own = Get(filter, &IQueryFilter::get_WhereClause);
  // AND binds more tightly than OR, so without the brackets a clause such as A = 1 OR B = 2 would
  // let hidden levels through.
  filter->put_WhereClause(BString{own.empty() ? levels : String::Format(L"(%s) AND (%s)", own, levels)});
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra::covanno
