#include "orlan/internal_layer_base.h"

#include <algorithm>

#include "orlan/dataset_helpers.h"
#include "orlan/label_expression.h"

namespace quor {

CInternalLayerBase::CInternalLayerBase() = default;
CInternalLayerBase::CInternalLayerBase(const CInternalLayerBase& other) = default;
CInternalLayerBase& CInternalLayerBase::operator=(const CInternalLayerBase& other) = default;
CInternalLayerBase::~CInternalLayerBase() = default;

auto CInternalLayerBase::FindPreJoinExpression(IRelationshipClass* join) -> std::list<PreJoinExpression>::iterator {
  return std::ranges::find(pre_join_expressions_, DatasetName(join), &PreJoinExpression::join);
}

HRESULT CInternalLayerBase::SavePrevDefExpression(IRelationshipClass* join, BSTR expression) try {
  RETURN_IF_NULL(join);
  const auto entry = FindPreJoinExpression(join);
  if (entry != pre_join_expressions_.end()) return Store(entry->expression, expression);
  pre_join_expressions_.push_back({DatasetName(join), expression});
  return S_OK;
}
CATCH_RETURN()

HRESULT CInternalLayerBase::RemovePrevDefExpression(IRelationshipClass* join, BSTR* expression) try {
  const HRESULT result = CInternalLayerBase::GetPrevDefExpression(join, expression);
  if (result == S_OK) pre_join_expressions_.erase(FindPreJoinExpression(join));
  return result;
}
CATCH_RETURN()

HRESULT CInternalLayerBase::GetPrevDefExpression(IRelationshipClass* join, BSTR* expression) try {
  RETURN_IF_NULL(join, expression);
  *expression = nullptr;
  const auto entry = FindPreJoinExpression(join);
  return entry != pre_join_expressions_.end() ? Answer(expression, entry->expression) : S_FALSE;
}
CATCH_RETURN()

void CInternalLayerBase::WritePreJoinDefExpressions(StreamWriter& out) const {
  out.Count(pre_join_expressions_.size());
  for (const auto& entry : pre_join_expressions_) out.Text(entry.join).Text(entry.expression);
}

void CInternalLayerBase::ReadPreJoinDefExpressions(StreamReader& in) {
  std::list<PreJoinExpression> entries;
  in.List([&] {
    auto& entry = entries.emplace_back();
    in.Text(entry.join).Text(entry.expression);
  });
  if (in.Ok()) pre_join_expressions_ = std::move(entries);
}

bool CInternalLayerBase::ValidateSelectionSet(IFeatureClass* feature_class) {
  const auto target = Get(selection_set, &ISelectionSet::get_Target);
  if (!target || !feature_class || SameObject(InnermostTable(target), InnermostTable(feature_class))) return false;
  selection_set.Reset();
  display_selection_set.Reset();
  return true;
}

bool CInternalLayerBase::IsExpressionSingleFieldName() const {
  if (!display_expression) return true;
  if (!Get(display_expression, &IDisplayExpressionProperties::get_SimpleExpression)) return false;
  const String expression = Trim(Get(display_expression, &IDisplayExpressionProperties::get_Expression));
  StringArray fields;
  return expression.empty() || (LabelExpressionHelper::ExtractArguments(expression, fields) && fields.size() == 1 &&
                                expression == LabelExpressionHelper::FieldExpression(fields.front()));
}

String CInternalLayerBase::QualifyField(IUnknown* table, const String& name) {
  const String table_name = DatasetName(table);
  const String qualified = Get(SqlSyntaxOf(table), &ISQLSyntax::QualifyColumnName, BString{table_name}, BString{name});
  return qualified.empty() ? String{table_name + L"." + name} : qualified;
}

bool CInternalLayerBase::CorrectFieldForJoin(IClass* display_table, IClass* table, String& name) {
  if (name.empty()) return false;
  if (FindFieldIn(display_table ? display_table : table, name) >= 0) return true;

  const String column = ColumnPart(name);
  if (FindFieldIn(table, column) < 0) return false;
  const String qualified = QualifyField(table, column);
  // Without a join, a field of the table that was joined must not turn into its namesake in the class. With one, the
  // qualifier may be the name that the class had before it was replaced.
  if (display_table ? FindFieldIn(display_table, qualified) < 0 : !EqualsNoCase(qualified, name)) return false;
  name = display_table ? qualified : column;
  return true;
}

}  // namespace quor
