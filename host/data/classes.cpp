/*
 * Lists the data classes for the host's object map: workspaces, filters, names, joins,
 * relationships and selections.
 */
#include "host/classes.h"

#include "host/data/database_workspace.h"
#include "host/data/filter.h"
#include "host/data/joined_table.h"
#include "host/data/relationship.h"
#include "host/data/selection_set.h"
#include "host/data/shapefile_workspace.h"
#include "host/data/table_sort.h"

namespace quor::host {

// A template needs an entry for each argument it is to be created with, since every instantiation
// is a class of its own. A new FilterKind or workspace type therefore calls for another line here.
ClassList DataClasses() {
  using namespace data;
  return {
      ObjectMapEntry::For<WorkspaceFactory<DatabaseWorkspace>>(),
      ObjectMapEntry::For<WorkspaceFactory<ShapefileWorkspace>>(),
      ObjectMapEntry::For<NewFilter<FilterKind::Plain>>(),
      ObjectMapEntry::For<NewFilter<FilterKind::Spatial>>(),
      ObjectMapEntry::For<NewFilter<FilterKind::Time>>(),
      ObjectMapEntry::For<TableSort>(),
      ObjectMapEntry::For<FileName>(),
      ObjectMapEntry::For<WorkspaceName>(),
      ObjectMapEntry::For<TableName>(),
      ObjectMapEntry::For<FeatureClassName>(),
      ObjectMapEntry::For<FeatureDatasetName>(),
      ObjectMapEntry::For<RelationshipClassFactory>(),
      ObjectMapEntry::For<RelationshipClassName>(),
      ObjectMapEntry::For<JoinedTableFactory>(),
      ObjectMapEntry::For<JoinedTableName>(),
      ObjectMapEntry::For<SelectionSet>(),
  };
}

}  // namespace quor::host
