// A feature class that shows the features of another for which a clause holds.
#pragma once

#include "host/data/names.h"
#include "host/data/table.h"

namespace quor::host::data {

HRESULT OpenQueryClass(Workspace& workspace, const String& name, const ClassQuery& query, ComPtr<Table>& table);

ComPtr<IQueryDefinition> MakeQueryDefinition();

/// A container with `table` as its one class.
ComPtr<IFeatureClassContainer> MakeQueryContainer(Table& table);

}  // namespace quor::host::data
