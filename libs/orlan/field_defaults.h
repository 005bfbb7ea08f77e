// What a layer makes of a class's fields until it is told otherwise.
#pragma once

#include <vector>

#include "plotra/host/field_info.h"
#include "plotra/host/table.h"
#include "qvcore/property.h"

namespace quor {

/// The fields in order; none for null.
std::vector<ComPtr<IField>> ListFields(IFields* fields);

/// Makes `info` visible, without a number format, under the field's alias. An alias that is only the field's name,
/// qualified with one of the comma-separated `table_names`, loses the qualifier.
void SetFieldInfoDefaults(IField* field, IFieldInfo* info, const String& table_names = {});

/// Whether `info` is as SetFieldInfoDefaults leaves it.
bool IsDefaultField(IFieldInfo* info, IField* field);

namespace ExpressionHelper {

/// The field that best names a row: a text field with "name" in its name, else any text field, else any field that can
/// be shown, the object ID last. Empty when there is none.
String GetDefaultDisplayField(IClass* table);

/// S_OK when `table` has that field and its values can be shown as text, else E_INVALIDARG.
HRESULT ValidateDisplayField(IClass* table, const String& name);

}  // namespace ExpressionHelper
}  // namespace quor
