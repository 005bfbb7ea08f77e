/*
 * Asks a table's workspace which characters enclose field names and wraps names in them; Read
 * comes before Enclose, which uses what it stored.
 */
#include "renderers/field_delimiters.h"

#include "orlan/dataset_helpers.h"
#include "plotra/host/workspace.h"
#include "qvcore/property.h"

namespace quor::plotra {

HRESULT FieldDelimiters::Read(ITable* table) {
  const auto dataset = As<IDataset>(table);
  if (!dataset) return E_INVALIDARG;
  const auto workspace = Get(dataset, &IDataset::get_Workspace);
  const auto syntax = As<ISQLSyntax>(workspace);
  if (!syntax) return E_FAIL;
  // For a remote database this succeeds without touching the delimiters, which are empty on a
  // fresh object.
  if (Get(workspace, &IWorkspace::get_Type) == quorWorkspaceType::RemoteDatabase) return S_OK;
  prefix_ = Get(syntax, &ISQLSyntax::GetSpecialCharacter, quorSQLSpecialCharacter::DelimiterPrefix);
  suffix_ = Get(syntax, &ISQLSyntax::GetSpecialCharacter, quorSQLSpecialCharacter::DelimiterSuffix);
  return S_OK;
}

String FieldDelimiters::Enclose(const String& field_name) const { return DelimitedName(prefix_, field_name, suffix_); }

}  // namespace quor::plotra
