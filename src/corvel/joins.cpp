/*
 * Builds, replaces and removes the joined class that the layer shows in place of its own. The ways
 * to set a join meet in BuildJoinedDisplayTable, which opens the new joined class, lets go of the
 * old one and then makes fields, time, display text and links follow. An open join is held by its
 * relationship; one that cannot be opened is held by its stored name, for a later repair.
 * ReapplyJoinFieldInfos wraps the build so that the user's field settings and the relates survive
 * it.
 */
#include "corvel/joins.h"

#include <algorithm>
#include <vector>

#include "corvel/corvel.h"
#include "corvel/name_repair.h"
#include "orlan/dataset_helpers.h"
#include "orlan/field_info_backup.h"
#include "orlan/name_paths.h"

namespace quor::plotra::corvel {
namespace {

/// The joins that `table` is made of, the innermost first; false when one of them has lost its source.
bool CollectJoinsOf(IUnknown* table, std::vector<ComPtr<IJoinedTable>>& chain) {
  // A table that is not joined gives an empty chain and true, so a plain class can be stacked on
  // as well.
  for (auto joined = As<IJoinedTable>(table); joined;) {
    chain.push_back(joined);
    const auto source = Get(joined, &IJoinedTable::get_SourceTable);
    if (!source) return false;
    joined = As<IJoinedTable>(source);
  }
  // Only a complete walk is turned round. After false the chain is still outermost first and is
  // not to be used.
  std::reverse(chain.begin(), chain.end());
  return true;
}

}  // namespace

// Building the joined class.

HRESULT Joins::BuildJoinedDisplayTable(IRelationshipClass* relationship, const JoinBuild& build) {
  // The caller's pointer may be one that only the layer keeps alive.
  const ComPtr<IRelationshipClass> join = relationship;
  layer_.binding.ResetSubtypes();
  layer_.definition.DropDefinitionCache();
  // Nothing has to be opened, but the caller may hold another object for the same join, so the
  // relationship is exchanged.
  if (ShowsAlready(join, build)) return Store(layer_.join_relationship, join);

  // Set before the opening, because OpenJoinedClass reads it to choose between an outer and an
  // inner join.
  option_ = build.option;
  if (!join) {
    RemoveJoin(build.kept_name);
    return S_OK;
  }
  // Checked while the old join is still in place, so a workspace that cannot join leaves it shown.
  const auto workspace = WorkspaceOf(layer_.binding.Class());
  if (!Is<IFeatureWorkspace>(workspace) && !Is<IJoinableWorkspace>(workspace)) return E_FAIL;

  ComPtr<IFeatureClass> joined;
  bool broken_chain = false;
  const HRESULT result = OpenJoinedClass(join, build.stack_on_current, joined, broken_chain);
  // The joins already shown stay as they are when they cannot be stacked on.
  if (broken_chain) return result;
  // Any other failure gives up the old join too. The layer then shows its plain class, and
  // FollowShownClass fits the fields to whichever class it is.
  ReleaseJoin();
  if (SUCCEEDED(result)) {
    display_class_ = joined;
    layer_.join_relationship = join;
    // An open join needs no stored name, as Name() gets it from the relationship.
    stored_name_.Reset();
  }
  FollowShownClass(build);
  return result;
}

bool Joins::ShowsAlready(IRelationshipClass* relationship, const JoinBuild& build) const {
  const auto joined = As<IJoinedTable>(display_class_);
  if (!joined || build.option != option_ || build.stack_on_current) return false;
  const auto filter = Get(As<IJoinedTableSource>(joined), &IJoinedTableSource::get_SourceFilter);
  // The joined class was opened with the definition as its filter. After a change of definition
  // the clauses differ, and the same relationship has to be opened again.
  return Get(filter, &IQueryFilter::get_WhereClause) == layer_.effective_definition &&
         IsRelClassTheSame(relationship, Get(joined, &IJoinedTable::get_RelationshipClass));
}

HRESULT Joins::OpenJoinedClass(IRelationshipClass* relationship, bool stack_on_current, ComPtr<IFeatureClass>& joined,
                               bool& broken_chain) const {
  // The direction first, then the filter, then the factory.
  IFeatureClass* source = layer_.binding.Class();
  // True when the layer's class is the origin, false when it is the destination. The innermost
  // table is compared, since the origin may itself be a joined class that starts from the layer's.
  const bool forward = SameObject(InnermostTable(Get(relationship, &IRelationshipClass::get_OriginClass)), source);
  const auto filter = Create<ISpatialQueryFilter>(CLSID_SpatialQueryFilter);
  if (filter) {
    filter->put_GeometryField(BString{Get(source, &IFeatureClass::get_GeometryFieldName)});
    filter->put_WhereClause(BString{layer_.effective_definition});
  }
  const auto factory = Create<IJoinedTableFactory>(CLSID_JoinedTableFactory);
  if (!filter || !factory) return E_FAIL;
  if (stack_on_current) {
    std::vector<ComPtr<IJoinedTable>> chain;
    if (!CollectJoinsOf(display_class_, chain)) {
      // Lets the caller tell this failure from the others and keep the joins it shows.
      broken_chain = true;
      return E_FAIL;
    }
    // Innermost first, the order in which the tables were joined.
    for (const auto& stacked : chain) PassOn(factory, &IJoinedTableFactoryChain::AddJoinedTable, stacked);
  }

  ComPtr<IJoinedTable> table;
  RETURN_IF_FAILED(factory->Open(relationship, ToVariantBool(forward), filter, layer_.definition_selection_set,
                                 BString{L"*"}, VARIANT_FALSE, ToVariantBool(option_ == quorJoinOption::Outer),
                                 table.Put()));
  joined = As<IFeatureClass>(table);
  // A result that is not both a feature class and a table cannot be shown. `joined` may be set
  // even then; the caller uses it only on success.
  return joined && Is<ITable>(table) ? S_OK : E_FAIL;
}

void Joins::FollowPlainClass() {
  layer_.fields.SetJoinedFieldInfos();
  // The time fields follow too, or a field named for the joined class would be found nowhere.
  layer_.timing.RequalifyTimeFields();
  layer_.display_text.RequalifyDisplayField();
  layer_.display_text.RequalifyLabelExpressions();
  layer_.display_text.RequalifyDisplayExpression();
  layer_.links.RequalifyHotlinkField();
}

void Joins::FollowShownClass(const JoinBuild& build) {
  // Loading a stored join turns both flags off, which leaves the field infos and expressions
  // untouched; the time, display and hotlink fields follow in any case.
  if (build.refresh_field_infos) layer_.fields.SetJoinedFieldInfos();
  layer_.timing.RequalifyTimeFields();
  layer_.display_text.RequalifyDisplayField();
  layer_.links.RequalifyHotlinkField();
  if (!build.update_expressions) return;
  layer_.display_text.RequalifyLabelExpressions();
  layer_.display_text.RequalifyDisplayExpression();
}

HRESULT Joins::ReapplyJoinFieldInfos(IRelationshipClass* relationship, quorJoinOption option, bool refresh_field_infos,
                                     IRelateName* kept_name) {
  // Source name, shown table and field infos are taken now, since the build changes what the layer
  // shows and they could not be read afterwards.
  const String old_name = layer_.dataset.SourceName();
  const auto old_table = layer_.display_table.Shown();
  const FieldInfoList backup = BackupFieldInfo(layer_.fields.Infos());
  const HRESULT result = BuildJoinedDisplayTable(
      relationship, {.option = option, .refresh_field_infos = refresh_field_infos, .kept_name = kept_name});
  // Done after a failure too, because by then the build may have made the field infos anew for the
  // plain class.
  ReapplyFieldInfo(layer_.fields.Infos(), backup, layer_.binding.Class(), display_class_ != nullptr);
  if (SUCCEEDED(result)) layer_.relates.UpdateRelationshipClasses(old_table, old_name);
  return result;
}

bool Joins::CorrectField(String& field) const {
  return CInternalLayerBase::CorrectFieldForJoin(display_class_, layer_.binding.Class(), field);
}

// Letting go of it.

void Joins::ReleaseJoin() {
  // Stored names are left alone here; RemoveJoin and Forget each decide what becomes of them.
  display_class_.Reset();
  layer_.join_relationship.Reset();
  layer_.display_selection_set.Reset();
  layer_.definition.DropCaches();
}

void Joins::Forget() {
  ReleaseJoin();
  stored_name_.Reset();
  display_table_name_.Reset();
}

void Joins::RemoveJoin(IRelateName* kept_name) {
  ReleaseJoin();
  // A null name leaves nothing from which the join could be opened again.
  stored_name_ = kept_name;
  // A layer whose data is missing keeps its settings for the day that it is repaired.
  if (layer_.binding.Class()) FollowPlainClass();
}

// The join by name.

ComPtr<IName> Joins::Name() const {
  // The stored name counts only while no join is open.
  return layer_.join_relationship ? NameObjectOf(layer_.join_relationship) : As<IName>(stored_name_);
}

HRESULT Joins::OpenStoredName(IName* context, ComPtr<IUnknown>& object) {
  return RepairStoredName(stored_name_, context, object);
}

void Joins::OpenLoadedName(IName* name, quorJoinOption option) {
  option_ = option;
  // Both are set before the name is opened. If that fails, they are what remains of the join; if
  // it succeeds, the build clears the stored one.
  stored_name_ = display_table_name_ = As<IRelateName>(name);
  UpdateRelationshipClassPath(name, {}, false);
  UpgradeVersion10QueryLayer(name);
  if (const auto relationship = As<IRelationshipClass>(Get(name, &IName::Open))) {
    BuildJoinedDisplayTable(relationship,
                            {.option = option, .update_expressions = false, .refresh_field_infos = false});
  }
}

// IDisplayRelationshipClass

HRESULT Joins::get_JoinType(quorJoinOption* option) {
  RETURN_IF_FAILED(Answer(option, option_));
  // S_FALSE says that the option is only remembered and no join is open.
  return layer_.join_relationship ? S_OK : S_FALSE;
}

HRESULT Joins::get_RelationshipClass(IRelationshipClass** relationship) {
  return Answer(relationship, layer_.join_relationship);
}

HRESULT Joins::DisplayRelationshipClass(IRelationshipClass* relationship, quorJoinOption option) try {
  return ReapplyJoinFieldInfos(relationship, option, true);
}
CATCH_RETURN()

// IDataSourceHelperJoins

HRESULT Joins::get_HasJoins(VARIANT_BOOL* has_joins) {
  // A join known only by name counts as well.
  return Answer(has_joins, stored_name_ || layer_.join_relationship);
}

HRESULT Joins::get_JoinName(IRelationshipClassName** name) try {
  if (!name) return E_INVALIDARG;
  ComPtr<IUnknown> found = NameObjectOf(layer_.join_relationship);
  // A stored name goes before that of the open join. It is cloned, so changes by the caller do not
  // reach the layer's own.
  if (stored_name_) CloneThroughStream(stored_name_, found.Put());
  return SUCCEEDED(AnswerAs(name, found)) ? S_OK : E_FAIL;
}
CATCH_RETURN()

HRESULT Joins::RepairJoin(IRelationshipClassName* name) try {
  if (!name) return E_INVALIDARG;
  const auto openable = As<IName>(name);
  if (!openable) return E_FAIL;
  const auto object = Get(openable, &IName::Open);
  // A name that does not open is no failure: the open join is given up and the name kept for a
  // later repair.
  if (!object) {
    const auto kept = As<IRelateName>(openable);
    ReapplyJoinFieldInfos(nullptr, option_, false, kept);
    // The null relationship above already leads to RemoveJoin with this name; storing it here
    // holds whichever way the build took.
    return Store(stored_name_, kept);
  }
  const auto relationship = As<IRelationshipClass>(object);
  RETURN_IF_FAILED(relationship ? ReapplyJoinFieldInfos(relationship, option_, true) : E_FAIL);
  // Comes last, when the joined class is in place again.
  layer_.binding.InitAfterRepair();
  return S_OK;
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
