#pragma once

#include <vector>

#include "plotra/class_ids.h"
#include "qvcore/object.h"
#include "topology/rule.h"

namespace quor::plotra::topology {

/// An editable copy of a topology's definition. What moves it to and from the host is in topology_info_transfer.cpp.
class TopologyInfo final : public Object<TopologyInfo, ITopologyInfo> {
 public:
  static constexpr const CLSID& kClassID = CLSID_TopologyInfo;
  static constexpr const wchar_t* kClassName = L"TopologyInfo";

  // The host's objects.
  HRESULT put_OptionFlag(VARIANT_BOOL flag) override;
  HRESULT get_OptionFlag(VARIANT_BOOL* flag) override { return Answer(flag, option_flag_); }
  HRESULT putref_FeatureDataset(IDataset* dataset) override;
  HRESULT get_FeatureDataset(IDataset** dataset) override { return Answer(dataset, feature_dataset_); }
  HRESULT putref_Topology(ITopology* topology) override;
  HRESULT get_Topology(ITopology** topology) override { return Answer(topology, topology_); }
  HRESULT get_Workspace(IWorkspace** workspace) override;
  HRESULT Commit() override;

  // The topology's own values.
  HRESULT put_Name(BSTR name) override;
  HRESULT get_Name(BSTR* name) override { return Answer(name, name_); }
  HRESULT put_Keyword(BSTR keyword) override;
  HRESULT get_Keyword(BSTR* keyword) override { return Answer(keyword, keyword_); }
  HRESULT put_ClusterTolerance(double tolerance) override { return Edit(cluster_tolerance_, tolerance); }
  HRESULT get_ClusterTolerance(double* tolerance) override { return Answer(tolerance, cluster_tolerance_); }
  HRESULT put_SecondaryTolerance(double tolerance) override { return Edit(secondary_tolerance_, tolerance); }
  HRESULT get_SecondaryTolerance(double* tolerance) override { return Answer(tolerance, secondary_tolerance_); }

  // The classes.
  HRESULT get_ClassCount(LONG* count) override { return Answer(count, members_.size()); }
  HRESULT get_Class(LONG index, IFeatureClass** feature_class) override;
  HRESULT FindClass(IUnknown* feature_class, LONG* index) override;
  HRESULT AddClass(IFeatureClass* feature_class) override;
  HRESULT RemoveClass(LONG index) override;
  HRESULT RemoveAllClasses() override;
  HRESULT put_ClassFirstInteger(LONG index, LONG value) override { return EditAt(index, &Member::first, value); }
  HRESULT get_ClassFirstInteger(LONG index, LONG* value) override { return AnswerAt(index, &Member::first, value); }
  HRESULT put_ClassSecondInteger(LONG index, LONG value) override { return EditAt(index, &Member::second, value); }
  HRESULT get_ClassSecondInteger(LONG index, LONG* value) override { return AnswerAt(index, &Member::second, value); }
  HRESULT put_ClassRealValue(LONG index, double value) override { return EditAt(index, &Member::real, value); }
  HRESULT get_ClassRealValue(LONG index, double* value) override { return AnswerAt(index, &Member::real, value); }
  HRESULT put_ClassFlag(LONG index, VARIANT_BOOL flag) override { return EditAt(index, &Member::flag, flag); }
  HRESULT get_ClassFlag(LONG index, VARIANT_BOOL* flag) override { return AnswerAt(index, &Member::flag, flag); }

  // The rules.
  HRESULT get_RuleCount(LONG* count) override { return Answer(count, rules_.size()); }
  HRESULT GetRule(LONG index, TopologyRuleRecord* rule) override;
  HRESULT FindRule(const TopologyRuleRecord* rule, LONG* index) override;
  HRESULT AddRule(const TopologyRuleRecord* record) override;
  HRESULT RemoveRule(LONG index) override;
  HRESULT RemoveAllRules() override;

 private:
  /// A class that takes part.
  struct Member {
    ComPtr<IFeatureClass> feature_class;
    LONG first = 1;
    LONG second = 1;
    double real = 5.0;
    VARIANT_BOOL flag = VARIANT_FALSE;
  };

  enum class Changed { Nothing, NameOnly, Definition };

  template <class T>
  HRESULT Edit(T& value, const T& new_value) {
    if (value == new_value) return S_OK;
    changed_ = Changed::Definition;
    return Store(value, new_value);
  }

  template <class T>
  HRESULT EditAt(LONG index, T Member::*part, T value) {
    return HasIndex(members_, index) ? Edit(members_[index].*part, value) : DISP_E_BADINDEX;
  }

  template <class T>
  HRESULT AnswerAt(LONG index, T Member::*part, T* value) const {
    return HasIndex(members_, index) ? Answer(value, members_[index].*part) : DISP_E_BADINDEX;
  }

  bool CanChangeTopology();
  HRESULT ReadValues();
  HRESULT ReadClasses();
  HRESULT ReadRules();
  HRESULT CreateTopology();
  HRESULT UpdateTopology();
  HRESULT WriteDefinition() const;

  ComPtr<ITopology> topology_;
  ComPtr<IDataset> feature_dataset_;
  double cluster_tolerance_ = 0;
  double secondary_tolerance_ = 0;
  String name_;
  String committed_name_;  // the topology's name as read or last committed
  String keyword_;
  VARIANT_BOOL option_flag_ = VARIANT_FALSE;
  std::vector<Member> members_;
  std::vector<Rule> rules_;
  Changed changed_ = Changed::Nothing;
  /// Only a part of the topology's definition is here, and committing it would lose the rest.
  bool half_read_ = false;
};

}  // namespace quor::plotra::topology
