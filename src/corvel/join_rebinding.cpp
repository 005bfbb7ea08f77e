#include "corvel/join_rebinding.h"

#include <vector>

#include "corvel/corvel.h"
#include "corvel/join_names.h"
#include "orlan/dataset_helpers.h"

namespace quor::plotra::corvel {
namespace {

enum class Side { None, Origin, Destination };

struct JoinLevel {
  ComPtr<IRelationshipClass> relationship;
  ComPtr<ITable> source;
};

/// The levels of a chain of joins, the innermost first. None when one of them has no source.
std::vector<JoinLevel> LevelsOf(IUnknown* table) {
  std::vector<JoinLevel> levels;
  for (auto joined = As<IJoinedTable>(table); joined; joined = As<IJoinedTable>(levels.front().source)) {
    const auto source = Get(joined, &IJoinedTable::get_SourceTable);
    if (!source) return {};
    levels.insert(levels.begin(), {Get(joined, &IJoinedTable::get_RelationshipClass), source});
  }
  return levels;
}

/// The side of the level's relationship on which the layer's own rows stand.
Side OwnSide(const JoinLevel& level, IUnknown* innermost, Side inner_side) {
  const auto is_own = [&](IUnknown* table) { return SameObject(table, level.source) || SameObject(table, innermost); };
  if (is_own(Get(level.relationship, &IRelationshipClass::get_DestinationClass))) return Side::Destination;
  if (is_own(Get(level.relationship, &IRelationshipClass::get_OriginClass))) return Side::Origin;
  return inner_side;
}

HRESULT Reinitialise(IRelationshipClass* relationship, Side side, IAliasedClass* replacement, IFeatureClass* new_class,
                     const String& old_dataset_name) {
  const auto key = [&](auto getter) {
    return BString{
        RequalifyKey(SqlSyntaxOf(new_class), Get(relationship, getter), old_dataset_name, DatasetName(new_class))};
  };
  auto origin = Get(relationship, &IRelationshipClass::get_OriginClass);
  auto destination = Get(relationship, &IRelationshipClass::get_DestinationClass);
  (side == Side::Origin ? origin : destination) = replacement;
  return PassOn(relationship, &IMemoryRelationshipClass::Init, BString{DatasetName(relationship)}, origin,
                key(&IRelationshipClass::get_OriginKey), destination, key(&IRelationshipClass::get_DestinationKey),
                BString{Get(relationship, &IRelationshipClass::get_ForwardLabel)},
                BString{Get(relationship, &IRelationshipClass::get_BackwardLabel)},
                Get(relationship, &IRelationshipClass::get_Cardinality));
}

}  // namespace

HRESULT RetargetJoinChain(Corvel& layer, const String& old_dataset_name) {
  const std::vector<JoinLevel> levels = LevelsOf(layer.joins.DisplayClass());
  if (levels.empty()) {
    layer.joins.RemoveJoin();
    return E_FAIL;
  }
  IFeatureClass* new_class = layer.binding.Class();
  ITable* innermost = levels.front().source;
  if (SameObject(innermost, new_class)) return S_OK;

  ComPtr<IAliasedClass> replacement = new_class;
  Side side = Side::None;
  for (const JoinLevel& level : levels) {
    if (!Is<IDataset>(level.relationship) || !Is<IMemoryRelationshipClass>(level.relationship)) break;
    side = OwnSide(level, innermost, side);
    if (side == Side::None) break;
    const JoinBuild build{.option = layer.joins.Option(), .stack_on_current = true};
    if (FAILED(Reinitialise(level.relationship, side, replacement, new_class, old_dataset_name)) ||
        FAILED(layer.joins.BuildJoinedDisplayTable(level.relationship, build))) {
      layer.joins.RemoveJoin();
      break;
    }
    replacement = layer.binding.ShownClass();
  }
  return S_OK;
}

HRESULT RestoreJoinsAfterConnect(Corvel& layer, IName* old_name, IName* new_name, const String& old_dataset_name) {
  if (!old_name || !new_name) return E_INVALIDARG;
  const auto dataset = Get(new_name, &IName::Open);
  const auto join_name = As<IRelationshipClassName>(layer.joins.StoredName());
  if (!dataset || !join_name || !ReplaceTableInJoinChain(join_name, old_name, new_name)) return E_FAIL;
  RequalifyKeyFieldNames(join_name, SqlSyntaxOf(dataset), old_dataset_name, DatasetName(dataset));

  auto opened = Get(As<IName>(join_name), &IName::Open);
  if (!opened) RETURN_IF_FAILED(layer.data_source.ConnectFeatureClass(new_name, opened));
  const auto relationship = As<IRelationshipClass>(opened);
  return relationship ? layer.joins.ReapplyJoinFieldInfos(relationship, layer.joins.Option(), true) : E_FAIL;
}

}  // namespace quor::plotra::corvel
