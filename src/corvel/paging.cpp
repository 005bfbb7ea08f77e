/*
 * Narrows the layer's where clause to one page by comparing the page field with the page's text. A
 * new page name or helper applies the stored definition again at once, while the comparison, the
 * field and the enabled flag are just stored and count when the clause is next built.
 */
#include "corvel/paging.h"

#include <algorithm>

#include "corvel/corvel.h"
#include "orlan/data_exclusion.h"
#include "orlan/text_search.h"

namespace quor::plotra::corvel {
namespace {

constexpr const wchar_t* kEquals = L"=";

// The comparison goes into SQL, and a stream can hold any text for it.
bool IsComparison(const String& text) {
  constexpr const wchar_t* kComparisons[] = {kEquals, L"<>", L"!=", L"<", L"<=", L">", L">=", L"LIKE", L"NOT LIKE"};
  return std::ranges::any_of(kComparisons, [&](const wchar_t* known) { return EqualsNoCase(text, known); });
}

}  // namespace

String Paging::BuildPageWhereClause(const String& expression) {
  if (!layer_.binding.Class() || !IsEnabled() || !helper_ || page_text_.empty() || field_.empty()) return expression;
  if (comparison_.empty()) comparison_ = kEquals;
  // The layer whose features are the pages shows them all.
  if (SameObject(helper_, layer_.Controlling())) return expression;

  String page = CreateSearchExp(layer_.AsLayer(), page_text_, false, Variant{field_});
  if (page.empty()) page = CreateNullSearchExp();
  const size_t equals = page.find(kEquals);
  // Only the first equals sign is the operator, so one inside the text stays: NAME = 'A=1' with
  // the comparison <> becomes NAME <> 'A=1'. An unknown comparison leaves the clause as an
  // equality.
  if (equals != String::npos && IsComparison(comparison_)) page.replace(equals, 1, comparison_);
  return BothClauses(expression, page);
}

HRESULT Paging::put_PageComparison(BSTR comparison) try {
  comparison_ = Trim(String{comparison});
  return S_OK;
}
CATCH_RETURN()

HRESULT Paging::put_PageName(BSTR name) try {
  // Doubled because the text ends up inside an SQL literal. A null name keeps the earlier text.
  if (name) page_text_ = ReplaceAll(name, L"'", L"''");
  return layer_.definition.ApplyStoredDefinitionExpression();
}
CATCH_RETURN()

HRESULT Paging::putref_PageHelper(IUnknown* helper) try {
  helper_ = helper;
  return layer_.definition.ApplyStoredDefinitionExpression();
}
CATCH_RETURN()

HRESULT Paging::GetPageWhereClause(BSTR expression, BSTR* clause) try {
  RETURN_IF_NULL(clause);
  return Answer(clause, BuildPageWhereClause(expression));
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
