/*
 * Runs the layer's searches with its definition and time joined to the caller's conditions. Search
 * and SearchDisplayFeatures work on a copy of the filter, then go through the restricting
 * selection if there is one, or else through the class. CombineWhereClause, called directly,
 * changes the filter that it is given.
 */
#include <algorithm>

#include "corvel/corvel.h"
#include "corvel/selection_sets.h"
#include "qvcore/clone.h"

namespace quor::plotra::corvel {
namespace {

/// A clause without what does not change its meaning: blanks and one pair of parentheses around it, and letter case
/// outside its quoted texts.
String Normalised(const String& clause) {
  // The shortest text worth unwrapping is one character between parentheses.
  constexpr size_t kShortestInParentheses = 3;
  String text = clause;
  if (text.size() >= kShortestInParentheses) {
    text = Trim(text);
    if (text.starts_with(L'(') && text.ends_with(L')')) text = Trim(text.View().substr(1, text.size() - 2));
  }
  // Splitting at the quotes leaves unquoted text at even places and quoted text at odd ones. Name
  // = 'Oslo' gives "Name = ", "Oslo" and an empty end, so only Oslo keeps its case. A doubled
  // quote within a text adds an empty even piece, which keeps the count in step.
  StringArray pieces = Split(text, L"'");
  for (size_t outside = 0; outside < pieces.size(); outside += 2) pieces[outside] = ToLower(pieces[outside]);
  return Join(pieces, L"'");
}

// Clauses are compared in normal form but stored as written, and the first spelling stays: after
// POP > 5, the clause ( pop > 5 ) adds nothing.
void AddClause(StringArray& clauses, const String& clause) {
  if (!clause.empty() && std::ranges::count(clauses, Normalised(clause), Normalised) == 0) clauses.push_back(clause);
}

// The parentheses hold an OR inside its own clause: A = 1 OR B = 2 with C = 3 gives ( A = 1 OR B =
// 2 ) AND ( C = 3 ). The list must not be empty, which the caller checks.
String Conjunction(const StringArray& clauses) {
  return clauses.size() == 1 ? clauses.front() : String{L"( " + Join(clauses, L" ) AND ( ") + L" )"};
}

/// The time that applies: `given`, which the filter then carries too, or else the filter's own.
ComPtr<ITimeValue> AgreeOnTime(IQueryFilter* filter, ITimeValue* given) {
  const auto timed = As<IQueryFilterTime>(filter);
  if (!given) return Get(timed, &IQueryFilterTime::get_TimeValue);
  if (timed) timed->putref_TimeValue(given);
  return given;
}

}  // namespace

void Definition::CombineWhereClause(IQueryFilter* filter, ITimeValue* time, LONG relation) {
  ComPtr<ITimeValue> applied_time;
  // Stands before the test for a null filter, so the time fields are requalified even without one.
  // A time clause built further down needs them up to date.
  if (layer_.timing.UsesTime()) {
    applied_time = AgreeOnTime(filter, time);
    layer_.timing.RequalifyTimeFields();
  }
  if (!filter) return;

  if (applied_time || !layer_.effective_definition.empty()) {
    StringArray clauses;
    AddClause(clauses, Get(filter, &IQueryFilter::get_WhereClause));
    AddClause(clauses, layer_.effective_definition);
    // A source that filters by time itself needs no clause for it.
    if (!layer_.binding.SourceFiltersByTime()) AddClause(clauses, layer_.timing.TimeClause(applied_time, relation));
    if (!clauses.empty()) filter->put_WhereClause(BString{Conjunction(clauses)});
  }
  if (const auto spatial = As<ISpatialQueryFilter>(filter)) spatial->put_SearchOption(filter_option_);
}

HRESULT Definition::CombinedCopyOf(IQueryFilter* filter, ComPtr<IQueryFilter>& combined) try {
  RETURN_IF_FAILED(filter ? CloneAsInterface(filter, combined.Put()) : QvCreateInstance(CLSID_QueryFilter, combined));
  CombineWhereClause(combined);
  return S_OK;
}
CATCH_RETURN()

HRESULT Definition::Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  RETURN_IF_NULL(cursor);
  *cursor = nullptr;
  ComPtr<IQueryFilter> combined;
  RETURN_IF_FAILED(CombinedCopyOf(filter, combined));
  if (const auto restriction = layer_.definition_selection_set) {
    return SearchFeatures(restriction, combined, recycling, cursor);
  }
  return PassOn(layer_.binding.Class(), &IFeatureClass::Search, combined, recycling, cursor);
}

HRESULT Definition::SearchDisplayFeatures(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) try {
  IFeatureClass* joined = layer_.joins.DisplayClass();
  // The filter is handed on as it came, because Search combines it with the definition itself.
  if (!joined) return Search(filter, recycling, cursor);
  RETURN_IF_NULL(cursor);
  *cursor = nullptr;
  ComPtr<IQueryFilter> combined;
  ComPtr<ISelectionSet> restriction;
  RETURN_IF_FAILED(CombinedCopyOf(filter, combined));
  // A restriction that cannot be carried over ends the search, since going on without it would
  // return features outside the restriction.
  RETURN_IF_FAILED(CopySelectionForDraw(restriction));
  return restriction ? SearchFeatures(restriction, combined, recycling, cursor)
                     : joined->Search(combined, recycling, cursor);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
