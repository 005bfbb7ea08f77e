#pragma once

#include "corvel/facet.h"
#include "plotra/host/relationship.h"
#include "plotra/layer_source.h"

namespace quor::plotra::corvel {

/// How to build a joined display table.
struct JoinBuild {
  quorJoinOption option = quorJoinOption::Outer;
  bool update_expressions = true;
  bool refresh_field_infos = true;
  bool stack_on_current = false;
  /// What a removal keeps the join by, for a join that no longer opens; null forgets it.
  IRelateName* kept_name = nullptr;
};

/// The table that is joined to the bound class.
class Joins final : public CorvelFacet<IDisplayRelationshipClass, IDataSourceHelperJoins> {
 public:
  using LayerFacet::LayerFacet;

  /// The joined class; null without a join.
  IFeatureClass* DisplayClass() const { return display_class_; }
  quorJoinOption Option() const { return option_; }
  bool IsInnerJoin() const { return display_class_ && option_ == quorJoinOption::Inner; }

  /// The name of the join, whether it is open or not; null when there is none.
  ComPtr<IName> Name() const;
  /// The join that could not be opened, or null.
  IRelateName* StoredName() const { return stored_name_; }
  /// Opens it, repairing it by `context` where need be, but does not join it yet.
  HRESULT OpenStoredName(IName* context, ComPtr<IUnknown>& object);
  /// Joins what a name from a stream opens, or else keeps the name. Null is no join.
  void OpenLoadedName(IName* name, quorJoinOption option);
  /// The name of the join as it was loaded, or null.
  IRelateName* DisplayTableName() const { return display_table_name_; }
  void ForgetDisplayTableName() { display_table_name_.Reset(); }

  /// Lets go of the joined class, its relationship class and its selections, and does no more.
  void ReleaseJoin();
  /// The same, and of the join's names too.
  void Forget();
  /// Goes back to the bound class, and takes the field infos and the stored field names along. `kept_name`, if any,
  /// becomes the stored name first, so that what only the missing join can place stays as it is.
  void RemoveJoin(IRelateName* kept_name = nullptr);
  /// Rewrites `field` to what the shown class calls it. False when it is not there.
  bool CorrectField(String& field) const;

  /// A null `relationship` removes the join. So does one that cannot be joined, which is a failure.
  HRESULT BuildJoinedDisplayTable(IRelationshipClass* relationship, const JoinBuild& build);
  /// The same, keeping the field settings and re-targeting the relates.
  HRESULT ReapplyJoinFieldInfos(IRelationshipClass* relationship, quorJoinOption option, bool refresh_field_infos,
                                IRelateName* kept_name = nullptr);

  // IDisplayRelationshipClass
  HRESULT get_JoinType(quorJoinOption* option) override;
  HRESULT get_RelationshipClass(IRelationshipClass** relationship) override;
  HRESULT DisplayRelationshipClass(IRelationshipClass* relationship, quorJoinOption option) override;

  // IDataSourceHelperJoins
  HRESULT get_HasJoins(VARIANT_BOOL* has_joins) override;
  HRESULT get_JoinName(IRelationshipClassName** name) override;
  HRESULT RepairJoin(IRelationshipClassName* name) override;

 private:
  bool ShowsAlready(IRelationshipClass* relationship, const JoinBuild& build) const;
  /// `broken_chain` tells a failure of the joins to stack on from one of the new join.
  HRESULT OpenJoinedClass(IRelationshipClass* relationship, bool stack_on_current, ComPtr<IFeatureClass>& joined,
                          bool& broken_chain) const;
  /// Takes the field infos and the field names over to the shown class after a join is built or could not be.
  void FollowShownClass(const JoinBuild& build);
  /// The same once the join is removed.
  void FollowPlainClass();

  ComPtr<IFeatureClass> display_class_;
  quorJoinOption option_ = quorJoinOption::Outer;
  ComPtr<IRelateName> stored_name_;
  ComPtr<IRelateName> display_table_name_;
};

}  // namespace quor::plotra::corvel
