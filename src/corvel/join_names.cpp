#include "corvel/join_names.h"

namespace quor::plotra::corvel {

String RequalifyKey(ISQLSyntax* syntax, const String& key, const String& old_table, const String& new_table) {
  if (!syntax || key.find_first_of(L".:") == String::npos || key.find(old_table) == String::npos) return key;
  BString database;
  BString owner;
  BString table;
  BString column;
  if (FAILED(syntax->ParseColumnName(BString{key}, database.Put(), owner.Put(), table.Put(), column.Put()))) return key;
  return Get(syntax, &ISQLSyntax::QualifyColumnName, BString{new_table}, column);
}

}  // namespace quor::plotra::corvel
