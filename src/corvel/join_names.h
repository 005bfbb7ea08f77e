#pragma once

#include "plotra/host/relationship.h"
#include "qvcore/property.h"

namespace quor::plotra::corvel {

/// `key` qualified with `new_table`, when it is qualified and holds `old_table`; any other key as it is.
String RequalifyKey(ISQLSyntax* syntax, const String& key, const String& old_table, const String& new_table);

/// Puts `new_name` in the place of the first table name of `join`, at any depth, that saves as `old_name` does.
inline bool ReplaceTableInJoinChain(IRelationshipClassName* /*join*/, IName* /*old_name*/, IName* /*new_name*/) {
  return false;
}  // PENDING corvel-store

/// Rewrites the keys and labels of `join`, at every depth, for a table that has a new name.
inline HRESULT RequalifyKeyFieldNames(IRelationshipClassName* /*join*/, ISQLSyntax* /*syntax*/,
                                      const String& /*old_table*/, const String& /*new_table*/) {
  return E_FAIL;
}  // PENDING corvel-store

}  // namespace quor::plotra::corvel
