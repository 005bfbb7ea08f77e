// Reading a definition from the host's topology, and committing it there.

#include "orlan/dataset_helpers.h"
#include "orlan/pass_on.h"
#include "plotra/host/system.h"
#include "qvcore/enumerator.h"
#include "topology/datasets.h"
#include "topology/topology_info.h"

namespace quor::plotra::topology {
namespace {

/// Keeps a new topology's tolerance just clear of the least that its dataset allows.
constexpr double kToleranceMargin = 1.01;
constexpr LONG kAllErrors = -1;

}  // namespace

HRESULT TopologyInfo::put_OptionFlag(VARIANT_BOOL flag) {
  if (flag == option_flag_) return S_OK;
  return !flag || CanChangeTopology() ? Store(option_flag_, flag) : E_FAIL;
}

bool TopologyInfo::CanChangeTopology() {
  const auto lock = As<ILockable>(topology_);
  if (lock && (FAILED(lock->ChangeLock(quorLockMode::Exclusive)) || FAILED(lock->ChangeLock(quorLockMode::Shared)))) {
    return false;
  }
  return !Get(As<ITopologyState>(topology_), &ITopologyState::get_StateFlag) ||
         Get(As<IWorkspaceState>(WorkspaceOf(feature_dataset_)), &IWorkspaceState::get_StateFlag);
}

HRESULT TopologyInfo::putref_FeatureDataset(IDataset* dataset) {
  RETURN_IF_NULL(dataset);
  feature_dataset_ = dataset;
  if (const auto topologies = As<IDatasetTopologies>(dataset)) {
    cluster_tolerance_ = Get(topologies, &IDatasetTopologies::get_BaseClusterTolerance) * kToleranceMargin;
    secondary_tolerance_ = Get(topologies, &IDatasetTopologies::get_BaseSecondaryTolerance);
  }
  return S_OK;
}

HRESULT TopologyInfo::get_Workspace(IWorkspace** workspace) {
  RETURN_IF_FAILED(Answer(workspace, nullptr));
  return feature_dataset_ ? feature_dataset_->get_Workspace(workspace) : S_OK;
}

// Reading.

HRESULT TopologyInfo::putref_Topology(ITopology* topology) try {
  RETURN_IF_NULL(topology);
  half_read_ = true;
  option_flag_ = VARIANT_FALSE;
  topology_ = topology;
  RemoveAllClasses();
  RETURN_IF_FAILED(ReadValues());
  RETURN_IF_FAILED(ReadClasses());
  RETURN_IF_FAILED(ReadRules());
  feature_dataset_ = Get(topology_, &ITopology::get_FeatureDataset);
  changed_ = Changed::Nothing;
  half_read_ = false;
  return S_OK;
}
CATCH_RETURN()

HRESULT TopologyInfo::ReadValues() {
  RETURN_IF_FAILED(topology_->get_ClusterTolerance(&cluster_tolerance_));
  RETURN_IF_FAILED(topology_->get_SecondaryTolerance(&secondary_tolerance_));
  const auto dataset = As<IDataset>(topology_);
  RETURN_IF_FAILED(dataset ? dataset->get_Name(name_.Put()) : E_FAIL);
  committed_name_ = name_;
  return Store(keyword_, Get(As<ITopologyNames>(topology_), &ITopologyNames::get_Keyword));
}

HRESULT TopologyInfo::ReadClasses() {
  const auto classes = As<ITopologyClassList>(topology_);
  LONG count = 0;
  RETURN_IF_FAILED(classes ? classes->get_ClassCount(&count) : E_FAIL);
  for (LONG index = 0; index < count; ++index) {
    Member member;
    RETURN_IF_FAILED(classes->get_Class(index, member.feature_class.Put()));
    if (!member.feature_class) return E_FAIL;
    if (!TakesPart(member.feature_class)) continue;
    const auto settings = As<ITopologyClassSettings>(member.feature_class);
    RETURN_IF_FAILED(settings ? settings->get_RealValue(&member.real) : E_FAIL);
    RETURN_IF_FAILED(settings->get_FirstInteger(&member.first));
    RETURN_IF_FAILED(settings->get_SecondInteger(&member.second));
    RETURN_IF_FAILED(settings->get_Flag(&member.flag));
    members_.push_back(member);
  }
  return S_OK;
}

HRESULT TopologyInfo::ReadRules() {
  ComPtr<IEnumRule> objects;
  RETURN_IF_FAILED(PassOn(topology_, &ITopologyRules::get_Rules, objects.Put()));
  RETURN_IF_FAILED(objects ? objects->Reset() : E_FAIL);
  const auto classes = As<IFeatureClassContainer>(topology_);
  for (ComPtr<IRule> object;;) {
    const HRESULT fetched = objects->Next(object.Put());
    if (fetched != S_OK || !object) return fetched;
    Rule rule;
    RETURN_IF_FAILED(rule.ReadObject(As<ITopologyRule>(object), classes));
    rules_.push_back(rule);
  }
}

// Committing.

HRESULT TopologyInfo::Commit() try {
  if (half_read_) return E_FAIL;
  if (changed_ == Changed::Nothing) return S_OK;
  const HRESULT result = topology_ ? UpdateTopology() : CreateTopology();
  if (SUCCEEDED(result)) changed_ = Changed::Nothing;
  return result;
}
CATCH_RETURN()

HRESULT TopologyInfo::CreateTopology() {
  RETURN_IF_FAILED(PassOn(feature_dataset_, &IDatasetTopologies::CreateTopology, BString{name_}, cluster_tolerance_,
                          secondary_tolerance_, kAllErrors, BString{keyword_}, topology_.Put()));
  const HRESULT result = WriteDefinition();
  if (FAILED(result)) {
    PassOn(std::exchange(topology_, nullptr), &IDataset::Delete);
  } else {
    committed_name_ = name_;
  }
  return result;
}

HRESULT TopologyInfo::UpdateTopology() {
  const auto lock = As<ILockable>(topology_);
  if (lock) RETURN_IF_FAILED(lock->ChangeLock(quorLockMode::Exclusive));
  const ScopeExit unlock{[&] { PassOn(lock, &ILockable::ChangeLock, quorLockMode::Shared); }};
  // Only a name given here renames the topology: one that it was given elsewhere in the meantime stays. The name goes
  // first, so that one that is taken leaves the topology as it was.
  if (name_ != committed_name_) {
    RETURN_IF_FAILED(PassOn(topology_, &IDataset::Rename, BString{name_}));
    committed_name_ = name_;
  }
  return changed_ == Changed::Definition ? WriteDefinition() : S_OK;
}

// The host takes neither a class's real value nor its flag.
HRESULT TopologyInfo::WriteDefinition() const try {
  ComPtr<IIntegerList> first_integers;
  ComPtr<IIntegerList> second_integers;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_IntegerList, first_integers));
  RETURN_IF_FAILED(QvCreateInstance(CLSID_IntegerList, second_integers));
  std::vector<IFeatureClass*> classes;
  for (const Member& member : members_) {
    RETURN_IF_FAILED(first_integers->Add(member.first));
    RETURN_IF_FAILED(second_integers->Add(member.second));
    classes.push_back(member.feature_class);
  }

  std::vector<ComPtr<IRule>> rules;
  for (const Rule& rule : rules_) {
    ComPtr<ITopologyRule> object;
    RETURN_IF_FAILED(rule.MakeObject(object));
    RETURN_IF_FAILED(AnswerAs(rules.emplace_back().Put(), object));
  }

  return PassOn(topology_, &ITopologyDefinition::SetDefinition,
                Make<SimpleEnumerator<IEnumFeatureClass, IFeatureClass>>(classes), first_integers, second_integers,
                Make<SimpleEnumerator<IEnumRule, IRule>>(rules), cluster_tolerance_, secondary_tolerance_);
}
CATCH_RETURN()

}  // namespace quor::plotra::topology
