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
};

/// The table that is joined to the bound class.
class Joins final : public CorvelFacet<IUnknown> {  // PENDING corvel-store
 public:
  using CorvelFacet::CorvelFacet;

  /// The joined class; null without a join.
  IFeatureClass* DisplayClass() const { return display_class_; }
  quorJoinOption Option() const { return option_; }
  bool IsInnerJoin() const { return display_class_ && option_ == quorJoinOption::Inner; }

  /// The join that could not be opened, or null.
  IRelateName* StoredName() const { return stored_name_; }
  void ForgetStoredName() { stored_name_.Reset(); }
  /// The name of the join as it was loaded, or null.
  IRelateName* DisplayTableName() const { return display_table_name_; }
  void ForgetDisplayTableName() { display_table_name_.Reset(); }

  /// Lets go of the joined class, its relationship class and its selections, and does no more.
  void ReleaseJoin();
  /// Rewrites `field` to what the shown class calls it. False when it is not there.
  bool CorrectField(String& field) const;

  /// A null `relationship` removes the join.
  HRESULT BuildJoinedDisplayTable(IRelationshipClass* relationship, const JoinBuild&) {
    return relationship ? E_FAIL : S_OK;
  }  // PENDING corvel-store
  /// The same, keeping the field settings and re-targeting the relates.
  HRESULT ReapplyJoinFieldInfos(IRelationshipClass* relationship, quorJoinOption, bool /*refresh_field_infos*/) {
    return relationship ? E_FAIL : S_OK;
  }  // PENDING corvel-store

 private:
  friend Persistence;

  ComPtr<IFeatureClass> display_class_;
  quorJoinOption option_ = quorJoinOption::Outer;
  ComPtr<IRelateName> stored_name_;
  ComPtr<IRelateName> display_table_name_;
};

}  // namespace quor::plotra::corvel
