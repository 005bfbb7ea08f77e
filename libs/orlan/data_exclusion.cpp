/*
 * Keeps the rows of an exclusion clause out of a query and fetches them again to be drawn or
 * counted apart. PrepareExclusion narrows the caller's filter and remembers both the filter and
 * the clause of the rows taken out; ExclusionDraw later searches with a copy that carries that
 * clause. The clause helpers at the top also serve selections, and the last two methods store the
 * settings in a stream.
 */
#include "orlan/data_exclusion.h"

#include <string>

#include "orlan/dataset_helpers.h"
#include "qvcore/clone.h"

namespace quor {
namespace {

constexpr SHORT kStreamVersions[] = {1};

}  // namespace

String BothClauses(const String& first, const String& second) {
  // The brackets keep an OR inside either clause together, since AND binds tighter in SQL.
  return first.empty() ? second : String::Format(L"( %s ) AND ( %s )", first, second);
}

String WithoutExcludedRows(const String& clause, const String& exclusion_clause) {
  // With the exclusion POP < 10, a null POP makes the comparison unknown, CASE yields 0, and the
  // row stays.
  if (exclusion_clause.empty()) return clause;
  // NOT would also drop the rows for which a null leaves the clause undecided.
  return BothClauses(clause, String::Format(L"CASE WHEN ( %s ) THEN 1 ELSE 0 END = 0", exclusion_clause));
}

HRESULT UpdateQueryFilterForDefinitionSet(IQueryFilter* filter, ISelectionSet* selection) {
  if (!selection) return S_OK;
  const auto table = Get(selection, &ISelectionSet::get_Target);
  const String id_field = Get(table, &IClass::get_OIDFieldName);
  const auto ids = Get(selection, &ISelectionSet::EnumerateIds);
  if (id_field.empty() || !ids) return E_FAIL;
  StringArray texts;
  for (ObjectID id = 0; ids->Next(&id) == S_OK;) texts.push_back(std::to_wstring(id));
  // An empty selection must match no row, and SQL has no empty IN list, so a condition that is
  // never true stands in.
  const String selected = texts.empty()
                              ? String{L"1 = 0"}
                              : String::Format(L"%s IN (%s)", SqlFieldName(table, id_field), Join(texts, L","));
  return filter->put_WhereClause(BString{BothClauses(Get(filter, &IQueryFilter::get_WhereClause), selected)});
}

HRESULT DataExclusion::Disconnect() {
  feature_class_.Reset();
  filter_.Reset();
  return S_OK;
}

HRESULT DataExclusion::PrepareExclusion(IFeatureClass* feature_class, IQueryFilter* filter) {
  feature_class_ = feature_class;
  filter_ = clause_.empty() ? nullptr : filter;
  if (!filter_) return S_OK;
  // Read before the filter is narrowed below; afterwards the clause would already leave out the
  // rows that are wanted here.
  const String all_rows = Get(filter, &IQueryFilter::get_WhereClause);
  excluded_rows_ = BothClauses(all_rows, clause_);
  return filter->put_WhereClause(BString{WithoutExcludedRows(all_rows, clause_)});
}

HRESULT DataExclusion::ExclusionDraw(FeaturePainter& painter, const LegendCounter& counter, ITrackCancel* cancel) {
  const auto legend_class = LegendClassAt(group_, 0);
  const auto symbol = Get(legend_class, &ILegendClass::get_Symbol);
  // Copied only now, since fields were still being added to it after it was prepared.
  const auto filter = CloneOf(filter_);
  if (!feature_class_ || !filter || !symbol) return S_OK;

  // Only the copy gets this clause, so the caller's filter stays narrowed to the rows that remain.
  RETURN_IF_FAILED(filter->put_WhereClause(BString{excluded_rows_}));
  ComPtr<IFeatureCursor> cursor;
  RETURN_IF_FAILED(feature_class_->Search(filter, VARIANT_TRUE, cursor.Put()));
  if (!cursor) return E_FAIL;
  const auto counted = As<IDynamicLegendClass>(legend_class);
  return ReturnOnlyVQXGeometryError(ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    // Counting draws nothing, and answers false once a shape has counted and its presence is all
    // that is asked.
    if (counter.IsCounting()) return !(counter.CountShape(counted, GetShape(feature)) && counter.CountsPresence());
    painter.DrawFeature(feature, symbol);
    return true;
  }));
}

HRESULT DataExclusion::SaveExclusion(IStream* stream, BOOL clear_dirty) const {
  return StreamWriter{stream, kStreamVersions, clear_dirty}.Text(clause_).Bool(show_class_).Object(group_).Result();
}

HRESULT DataExclusion::LoadExclusion(IStream* stream) {
  ComPtr<ILegendGroup> group;
  // Reads in the order in which SaveExclusion writes. The group goes to a local first, so a failed
  // read leaves the present one in place.
  RETURN_IF_FAILED(StreamReader(stream, kStreamVersions).Text(clause_).Bool(show_class_).Object(group).Result());
  return group ? Store(group_, group) : E_FAIL;
}

}  // namespace quor
