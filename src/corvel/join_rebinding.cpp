/*
 * Makes an existing join start from the layer's new class, in one of two ways. An open join is
 * taken apart into levels, and from the innermost outward each relationship is initialised again
 * with the new table on the layer's side and joined onto what is shown by then. A join kept by
 * name has that name rewritten and opened, and what it opens is joined. Both need the layer to
 * hold its new class already, and both leave the building itself to the layer's joins.
 */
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
  // The table that this level was joined onto: a plain one at the innermost level, a joined one
  // further out.
  ComPtr<ITable> source;
};

/// The levels of a chain of joins, the innermost first. None when one of them has no source.
std::vector<JoinLevel> LevelsOf(IUnknown* table) {
  std::vector<JoinLevel> levels;
  // Walks from the outermost join inward and inserts at the front, so front() is the level just
  // found. For A joined to B and the result joined to C, the level with C is found first, and the
  // list ends as B's level, then C's.
  for (auto joined = As<IJoinedTable>(table); joined; joined = As<IJoinedTable>(levels.front().source)) {
    const auto source = Get(joined, &IJoinedTable::get_SourceTable);
    // Part of a chain is of no use, as its innermost table would be unknown.
    if (!source) return {};
    levels.insert(levels.begin(), {Get(joined, &IJoinedTable::get_RelationshipClass), source});
  }
  return levels;
}

/// What a level's relationship is made of, read in one go.
struct RelationshipParts {
  // Init sets all of these anew, so whatever is to survive has to be read beforehand.
  explicit RelationshipParts(IRelationshipClass* relationship)
      : name(DatasetName(relationship)),
        origin_key(Get(relationship, &IRelationshipClass::get_OriginKey)),
        destination_key(Get(relationship, &IRelationshipClass::get_DestinationKey)),
        origin(Get(relationship, &IRelationshipClass::get_OriginClass)),
        destination(Get(relationship, &IRelationshipClass::get_DestinationClass)),
        forward_label(Get(relationship, &IRelationshipClass::get_ForwardLabel)),
        backward_label(Get(relationship, &IRelationshipClass::get_BackwardLabel)),
        cardinality(Get(relationship, &IRelationshipClass::get_Cardinality)) {}

  String name;
  String origin_key;
  String destination_key;
  ComPtr<IAliasedClass> origin;
  ComPtr<IAliasedClass> destination;
  String forward_label;
  String backward_label;
  quorCardinality cardinality;
};

/// The side of the level's relationship on which the layer's own rows stand. The new class on a side takes no place.
Side OwnSide(const RelationshipParts& parts, const JoinLevel& level, IUnknown* innermost, IUnknown* new_class,
             Side inner_side) {
  const auto is_own = [&](IUnknown* table) {
    return !SameObject(table, new_class) && (SameObject(table, level.source) || SameObject(table, innermost));
  };
  // The destination is asked first and wins when both sides would fit.
  if (is_own(parts.destination)) return Side::Destination;
  if (is_own(parts.origin)) return Side::Origin;
  // When neither side is recognised, the side found one level further in is taken. At the
  // innermost level that is None, which ends the rebuilding.
  return inner_side;
}

/// The new class's workspace and name, taken once for every level.
struct NewClass {
  explicit NewClass(IFeatureClass* feature_class)
      : syntax(SqlSyntaxOf(feature_class)), name(DatasetName(feature_class)), aliased(feature_class) {}

  ComPtr<ISQLSyntax> syntax;
  String name;
  ComPtr<IAliasedClass> aliased;
};

HRESULT Reinitialise(IRelationshipClass* relationship, RelationshipParts parts, Side side, IAliasedClass* replacement,
                     const NewClass& new_class, const String& old_dataset_name) {
  (side == Side::Origin ? parts.origin : parts.destination) = replacement;
  // Both keys are offered, but RequalifyKey changes only one that is qualified and names the old
  // dataset.
  const String origin_key = RequalifyKey(new_class.syntax, parts.origin_key, old_dataset_name, new_class.name);
  const String destination_key =
      RequalifyKey(new_class.syntax, parts.destination_key, old_dataset_name, new_class.name);
  return PassOn(relationship, &IMemoryRelationshipClass::Init, BString{parts.name}, parts.origin, BString{origin_key},
                parts.destination, BString{destination_key}, BString{parts.forward_label},
                BString{parts.backward_label}, parts.cardinality);
}

}  // namespace

HRESULT RetargetJoinChain(Corvel& layer, const String& old_dataset_name) {
  const NewClass new_class{layer.binding.Class()};
  // The list holds its own references, so the relationships and sources outlive the joined class,
  // which the builds below release.
  const std::vector<JoinLevel> levels = LevelsOf(layer.joins.DisplayClass());
  if (levels.empty()) {
    layer.joins.RemoveJoin();
    return E_FAIL;
  }
  ITable* innermost = levels.front().source;

  ComPtr<IAliasedClass> replacement = new_class.aliased;
  Side side = Side::None;
  for (const JoinLevel& level : levels) {
    // Only a relationship held in memory can be initialised again. At any other the loop stops,
    // and the levels rebuilt until then stay.
    if (!Is<IDataset>(level.relationship) || !Is<IMemoryRelationshipClass>(level.relationship)) break;
    const RelationshipParts parts{level.relationship};
    side = OwnSide(parts, level, innermost, new_class.aliased, side);
    if (side == Side::None) break;
    // Stacking adds each level to those before it. It also keeps BuildJoinedDisplayTable from
    // taking the join for one that is already shown.
    const JoinBuild build{.option = layer.joins.Option(), .stack_on_current = true};
    if (FAILED(Reinitialise(level.relationship, parts, side, replacement, new_class, old_dataset_name)) ||
        FAILED(layer.joins.BuildJoinedDisplayTable(level.relationship, build))) {
      layer.joins.RemoveJoin();
      break;
    }
    // The next level out must join onto the new class with the joins rebuilt so far, not onto the
    // bare class. After B's level is done, C's level gets the joined class of A and B.
    replacement = layer.binding.ShownClass();
  }
  return S_OK;
}

HRESULT RestoreJoinsAfterConnect(Corvel& layer, IName* old_name, IName* new_name, const String& old_dataset_name) {
  if (!old_name || !new_name) return E_INVALIDARG;
  // Opened first, so that a name that leads nowhere fails before the stored join name is touched.
  const auto dataset = Get(new_name, &IName::Open);
  const auto join_name = As<IRelationshipClassName>(layer.joins.StoredName());
  if (!dataset || !join_name) return E_FAIL;
  // The dataset's name, then its workspace, before the join name changes.
  const String new_dataset_name = DatasetName(dataset);
  const auto syntax = SqlSyntaxOf(dataset);
  // Changes the stored name in place. When no table in it matches the old name, there is nothing
  // to restore.
  if (!ReplaceTableInJoinChain(join_name, old_name, new_name)) return E_FAIL;
  // The result is not looked at: without a syntax the keys stay as they were, and opening the name
  // decides.
  RequalifyKeyFieldNames(join_name, syntax, old_dataset_name, new_dataset_name);

  auto opened = Get(As<IName>(join_name), &IName::Open);
  // A second way to open the join, tried only when its name gives nothing by itself.
  if (!opened) RETURN_IF_FAILED(layer.data_source.ConnectFeatureClass(new_name, opened));
  const auto relationship = As<IRelationshipClass>(opened);
  return relationship ? layer.joins.ReapplyJoinFieldInfos(relationship, layer.joins.Option(), true) : E_FAIL;
}

}  // namespace quor::plotra::corvel
