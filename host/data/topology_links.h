// What feature datasets and classes answer about topologies. They reach the topologies by class ID, and so link
// without them.
#pragma once

#include "host/data/dataset.h"
#include "plotra/host/topology.h"

namespace quor::host::data {

/// The place of a feature class in a topology.
struct Membership {
  LONG topology_id = -1;
  bool holds_errors = false;
  bool holds_dirty_areas = false;
  LONG first_integer = 1;
  LONG second_integer = 1;
  double real_value = 5;
  bool flag = false;
};

struct COM_INTERFACE(ITopologyEngine, IUnknown, "30A3EBEF-CDA1-4369-8BEB-1BD670F6213C") {
  virtual HRESULT Load(Workspace& workspace, const CatalogEntry& entry, ComPtr<Dataset>& topology) = 0;
  virtual HRESULT Create(Dataset& container, BSTR name, double cluster_tolerance, double secondary_tolerance,
                         BSTR keyword, ITopology** topology) = 0;
  /// Leaves `membership` as it is for a class that belongs to no topology.
  virtual HRESULT FindMembership(Dataset& feature_class, Membership& membership) = 0;
};

COM_CLASS(TopologyEngine, "23F31089-ABFF-4141-A97E-1D5701D87762");

/// A new object for a stored topology.
HRESULT LoadTopology(Workspace& workspace, const CatalogEntry& entry, ComPtr<Dataset>& topology);

/// The mix-in of a feature dataset.
class DatasetTopologies : public Implements<IDatasetTopologies> {
 public:
  HRESULT get_BaseClusterTolerance(double* tolerance) override;
  HRESULT CreateTopology(BSTR name, double cluster_tolerance, double secondary_tolerance, LONG count, BSTR keyword,
                         ITopology** topology) override;
  HRESULT get_BaseSecondaryTolerance(double* tolerance) override;

 private:
  virtual Dataset& TopologyContainer() = 0;
};

/// The mix-in of a feature class. Each answer is looked up anew.
class TopologyMember : public Implements<ITopologyMember, ITopologyClassSettings> {
 public:
  HRESULT get_TopologyID(LONG* id) override { return AnswerPart(id, &Membership::topology_id); }
  HRESULT get_FirstMarker(VARIANT_BOOL* marker) override { return AnswerPart(marker, &Membership::holds_errors); }
  HRESULT get_SecondMarker(VARIANT_BOOL* marker) override { return AnswerPart(marker, &Membership::holds_dirty_areas); }

  HRESULT get_RealValue(double* value) override { return AnswerPart(value, &Membership::real_value); }
  HRESULT get_FirstInteger(LONG* value) override { return AnswerPart(value, &Membership::first_integer); }
  HRESULT get_SecondInteger(LONG* value) override { return AnswerPart(value, &Membership::second_integer); }
  HRESULT get_Flag(VARIANT_BOOL* flag) override { return AnswerPart(flag, &Membership::flag); }

 private:
  virtual Dataset& MemberClass() = 0;

  HRESULT FindMembership(Membership& membership);

  template <class Out, class Part>
  HRESULT AnswerPart(Out* out, Part Membership::*part) {
    Membership membership;
    RETURN_IF_FAILED(FindMembership(membership));
    return Answer(out, membership.*part);
  }
};

}  // namespace quor::host::data
