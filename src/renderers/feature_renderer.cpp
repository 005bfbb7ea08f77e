/*
 * Gives renderers built on this class their common steps: testing a feature class, gathering
 * symbol levels from the legend, adding fields to a query, drawing on one level, fitting marker
 * symbols to a feature and persisting rotation and size. Preparation turns the transparency field
 * into an index, which PainterSettings later hands to the painter with the filter. get_LevelArray
 * also refreshes the level set that DrawsCurrentLevel consults, so it has to run before a single
 * level is drawn.
 */
#include "renderers/feature_renderer.h"

#include <optional>
#include <vector>

#include "orlan/xml_keywords.h"
#include "renderers/symbol_levels.h"
#include "renderers/xml_names.h"

namespace quor::plotra {
namespace {

constexpr XmlKeyword<quorSymbolRotationType> kRotationKeywords[] = {
    {quorSymbolRotationType::Geographic, L"quorRotateSymbolGeographic"},
    {quorSymbolRotationType::Arithmetic, L"quorRotateSymbolArithmetic"},
};

// A type that is not in the table gives an empty string, not a failure.
String RotationKeyword(quorSymbolRotationType type) { return KeywordFor(kRotationKeywords, type).value_or(L""); }

std::optional<quorSymbolRotationType> ParseRotationType(std::wstring_view text) {
  return ParseKeyword(kRotationKeywords, text);
}

}  // namespace

HRESULT FeatureRenderer::CanRender(IFeatureClass* feature_class, IDisplay* /*display*/, VARIANT_BOOL* can_render) try {
  // The answer is false from the start, so the S_FALSE exits below leave it false.
  RETURN_IF_FAILED(Answer(can_render, false));
  if (Get(feature_class, &IFeatureClass::get_ShapeType) == quorGeometryType::Null) return S_FALSE;
  // The class is asked for its table only when there are fields to find in it.
  ComPtr<ITable> table;
  for (const String& name : ClassifyingFields()) {
    if (name.empty()) continue;
    if (!table) table = As<ITable>(feature_class);
    // A class that offers no ITable is turned down here, at the first name that is not empty.
    if (LONG index = kNoField; !table || !GetFieldIndex(table, name, index)) return S_FALSE;
  }
  return Answer(can_render, true);
}
CATCH_RETURN()

HRESULT FeatureRenderer::get_LevelArray(VARIANT* levels) try {
  RETURN_IF_NULL(levels);
  // The set is kept as well as handed out. It is ascending and free of duplicates: levels 3, 0 and
  // 3 are listed as 0, 3.
  levels_ = SymbolLevels();
  *levels = MakeVariantArray(std::vector<LONG>(levels_.begin(), levels_.end())).Detach();
  return S_OK;
}
CATCH_RETURN()

// Each class is asked for its symbol before the next is fetched.
std::set<LONG> FeatureRenderer::SymbolLevels() {
  std::set<LONG> levels;
  ILegendInfo* const legend = this;
  const LONG groups = Get(legend, &ILegendInfo::get_LegendGroupCount);
  for (LONG group_index = 0; group_index < groups; ++group_index) {
    const auto group = Get(legend, &ILegendInfo::get_LegendGroup, group_index);
    const LONG classes = Get(group, &ILegendGroup::get_ClassCount);
    for (LONG index = 0; index < classes; ++index) {
      CollectLevels(Get(LegendClassAt(group, index), &ILegendClass::get_Symbol), levels);
    }
  }
  return levels;
}

HRESULT FeatureRenderer::PrepareRotationAndSize(IFeatureClass* feature_class, IQueryFilter* filter) {
  // Size is not prepared once rotation has failed, and either failure is reported as E_FAIL.
  return FAILED(PrepareRotation(feature_class, filter)) || FAILED(PrepareSize(feature_class, filter)) ? E_FAIL : S_OK;
}

HRESULT FeatureRenderer::PrepareRemainingFields(IFeatureClass* feature_class, IQueryFilter* filter) {
  // Forgotten first, so that an index found in an earlier class cannot outlast a cleared name.
  ForgetTransparencyIndex();
  if (!transparency_field_.empty()) {
    RETURN_IF_FAILED(RequireField(feature_class, filter, transparency_field_, transparency_index_));
    if (!transparency_filter_ && makes_filter_when_prepared_) MakeTransparencyFilter();
  }
  // Object IDs serve the exclusion test alone, so an empty set adds no field to the query.
  if (filter && Get(exclusion_set_, &IFeatureIDSet::get_Count) > 0) AddObjectIDField(feature_class, filter);
  AddExportFields(feature_class, filter);
  return S_OK;
}

FeaturePainter::Settings FeatureRenderer::PainterSettings(FeaturePainter::FilterValue filter_value) {
  // put_TransparencyField changes the name but not the index, so the index is passed on only while
  // a field is named.
  const bool named = !transparency_field_.empty();
  return {*this, this, *this, named ? transparency_index_ : kNoField, transparency_filter_, filter_value, named};
}

void FeatureRenderer::MakeTransparencyFilter() {
  // Let go of first, so that a failed creation leaves no filter instead of the previous one.
  transparency_filter_.Reset();
  QvCreateInstance(CLSID_TransparencyDisplayFilter, transparency_filter_);
}

void FeatureRenderer::DrawAtCurrentLevel(FeaturePainter& painter, IFeature* feature, ISymbol* symbol) const {
  if (draw_level_ == kAllDrawLevels) {
    painter.DrawFeature(feature, symbol);
  } else {
    DrawAtLevel(symbol, draw_level_, [&](ISymbol* share) { painter.DrawFeature(feature, share); });
  }
}

HRESULT FeatureRenderer::AnswerFittedCopy(ISymbol** out, ISymbol* symbol, IFeature* feature) {
  ComPtr<ISymbol> copy;
  RETURN_IF_FAILED(CloneAsInterface(symbol, copy.Put()));
  // A symbol that is no marker is handed out as a plain copy.
  if (const auto marker_copy = As<IMarkerSymbol>(copy)) {
    const auto marker = As<IMarkerSymbol>(symbol);
    RotateCopy(feature, marker, marker_copy);
    SizeCopy(feature, marker, marker_copy);
  }
  return Answer(out, copy);
}

HRESULT FeatureRenderer::AnswerFittedSymbol(ISymbol** out, ISymbol* symbol, IFeature* feature) {
  const auto marker = As<IMarkerSymbol>(symbol);
  // This works on the caller's own symbol, so ResetLookupSymbol has to follow once the symbol has
  // been used.
  RotateSymbol(feature, marker);
  SizeSymbol(feature, marker);
  return Answer(out, symbol);
}

HRESULT FeatureRenderer::ResetLookupSymbol(ISymbol* symbol) {
  const auto marker = As<IMarkerSymbol>(symbol);
  ResetAngles(marker);
  ResetSize(marker);
  return S_OK;
}

HRESULT FeatureRenderer::SaveRotationAndSize(IStream* stream) const {
  // Rotation goes before size, and LoadRotationAndSize reads in the same order; change both
  // together or stored streams are misread.
  RETURN_IF_FAILED(SaveRotation(stream));
  return SaveSize(stream);
}

HRESULT FeatureRenderer::LoadRotationAndSize(IStream* stream) {
  RETURN_IF_FAILED(LoadRotation(stream));
  return LoadSize(stream);
}

void FeatureRenderer::ResetFrame() {
  AssignSymbolRotation3DDefaults();
  graduated_ = VARIANT_FALSE;
  draw_level_ = kAllDrawLevels;
  transparency_field_.clear();
  // The filter and the listed levels are kept. The index goes with the name, and
  // PrepareRemainingFields has to find it again.
  ForgetTransparencyIndex();
  exclusion_set_.Reset();
}

void FeatureRenderer::SerializeRotation(XmlWriter& out) {
  out.Text(c_bstr_xml_RotationField, Get(this, &IRotationRenderer::get_RotationField))
      .Text(c_bstr_xml_RotationType, RotationKeyword(Get(this, &IRotationRenderer::get_RotationType)));
}

void FeatureRenderer::DeserializeRotation(XmlReader& in) {
  // An absent element leaves the present setting alone, while a keyword that is present but not in
  // the table is reported as an error.
  if (const auto field = in.Text(c_bstr_xml_RotationField)) in.Check(put_RotationField(BString{*field}));
  if (const auto keyword = in.Text(c_bstr_xml_RotationType)) {
    const auto type = ParseRotationType(*keyword);
    in.Check(type ? put_RotationType(*type) : kXmlErrorUnknownKeyword);
  }
}

}  // namespace quor::plotra
