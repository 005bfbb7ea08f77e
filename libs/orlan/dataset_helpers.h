// Questions about the host's datasets that take more than one call.
#pragma once

#include "plotra/host/relationship.h"
#include "qvcore/property.h"

namespace quor {

// These take any interface of a dataset, or null.
String DatasetName(IUnknown* dataset);
ComPtr<IName> NameObjectOf(IUnknown* dataset);
ComPtr<IWorkspace> WorkspaceOf(IUnknown* dataset);
ComPtr<ISQLSyntax> SqlSyntaxOf(IUnknown* dataset);

/// A connection property as text; empty when `properties` is null or lacks it.
String PropertyText(IPropertySet* properties, const wchar_t* key);

/// The class ID of a workspace factory; all zero when it cannot be read.
CLSID FactoryClassID(IWorkspaceFactory* factory);
/// The same for the factory of a dataset's workspace.
CLSID WorkspaceFactoryOf(IUnknown* dataset);

/// The table that a chain of joins starts from; `table` itself when it is no join. Null when the chain breaks.
ComPtr<IUnknown> InnermostTable(IUnknown* table);

/// The names of all tables that take part in a relationship, those inside joins too, separated by commas.
String GetAllTableNames(IRelationshipClass* relationship);

/// Whether both exist and tie the same tables in the same way.
bool IsRelClassTheSame(IRelationshipClass* a, IRelationshipClass* b);

/// kNoField when `table` is null or has no such field.
LONG FindFieldIn(IClass* table, std::wstring_view name);

/// Null when `fields` is null or has no such field.
ComPtr<IField> FieldNamed(IFields* fields, std::wstring_view name);

/// What follows the table's name in a qualified field name; any other name as it is.
String ColumnPart(std::wstring_view field_name);

/// A special character of the SQL that `table` speaks; `standard` when its workspace names none.
String SqlCharacter(IUnknown* table, quorSQLSpecialCharacter which, const wchar_t* standard);

/// `name` between two delimiters, either of which may be empty.
String DelimitedName(const String& prefix, const String& name, const String& suffix);

/// A field name as it stands in a where clause on `table`: in delimiters only where it needs them.
String SqlFieldName(IUnknown* table, const String& name);

/// A date as it stands in a where clause on `table`; nothing when it cannot be written.
std::optional<String> SqlDate(ITable* table, DATE date);

/// Makes `extent` the range that coordinates can have in `reference`. It stays as it is when that is unknown.
HRESULT GetExtentFromSpatialReference(ISpatialReference* reference, IEnvelope* extent);

}  // namespace quor
