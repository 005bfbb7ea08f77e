// Joins and relates whose tables were moved, renamed or replaced.
#pragma once

#include "plotra/host/relationship.h"
#include "qvcore/property.h"

namespace quor::plotra::corvel {

/// The same COM object, or one that calls itself equal.
bool IsSameObject(IUnknown* a, IUnknown* b);

/// The column of a qualified key. Without a syntax that can parse it, the key as it is.
String ColumnOfKey(ISQLSyntax* syntax, const String& key);
bool IsQualifiedKey(const String& key);
/// `key` qualified with `new_table`, when it is qualified and holds `old_table`; any other key as it is.
String RequalifyKey(ISQLSyntax* syntax, const String& key, const String& old_table, const String& new_table);

/// Puts `new_name` in the place of the first table name of `join`, at any depth, that saves as `old_name` does.
bool ReplaceTableInJoinChain(IRelationshipClassName* join, IName* old_name, IName* new_name);

/// Rewrites the keys and labels of `join`, at every depth, for a table that has a new name.
HRESULT RequalifyKeyFieldNames(IRelationshipClassName* join, ISQLSyntax* syntax, const String& old_table,
                               const String& new_table);

}  // namespace quor::plotra::corvel
