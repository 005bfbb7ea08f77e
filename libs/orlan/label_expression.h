// The fields of a display or label expression, which stand in square brackets outside its quoted texts.
#pragma once

#include "qvcore/string.h"

namespace quor::LabelExpressionHelper {

/// The expression that gives the value of one field.
inline String FieldExpression(const String& field) { return String::Format(L"[%s]", field); }

/// The field names in order, each as often as it occurs. False when a bracket is left open.
bool ExtractArguments(const String& expression, StringArray& arguments);

/// Puts `arguments` in the places of those that ExtractArguments gives. False, changing nothing, unless they are as
/// many.
bool InsertArguments(String& expression, const StringArray& arguments);

}  // namespace quor::LabelExpressionHelper
