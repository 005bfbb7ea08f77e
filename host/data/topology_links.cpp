/*
 * Passes topology requests for workspaces, feature datasets and feature classes on to an engine
 * object that is created for each call, so nothing is kept here between calls. The base tolerances
 * never reach the engine: they come from the constants below.
 */
#include "host/data/topology_links.h"

#include "plotra/host/spatial_reference.h"

namespace quor::host::data {
namespace {

// Each is about a millimetre.
constexpr double kLinearTolerance = 0.001;
// In degrees: a degree of latitude is roughly 111 km, so 1e-8 of one is about 1.1 mm.
constexpr double kAngularTolerance = 1e-8;

template <class... Parameters, class... Arguments>
HRESULT AskEngine(HRESULT (ITopologyEngine::*method)(Parameters...), Arguments&... arguments) {
  ComPtr<ITopologyEngine> engine;
  RETURN_IF_FAILED(QvCreateInstance(CLSID_TopologyEngine, engine));
  return (engine.Get()->*method)(arguments...);
}

}  // namespace

HRESULT LoadTopology(Workspace& workspace, const CatalogEntry& entry, ComPtr<Dataset>& topology) {
  return AskEngine(&ITopologyEngine::Load, workspace, entry, topology);
}

HRESULT DatasetTopologies::get_BaseClusterTolerance(double* tolerance) {
  const auto reference = Get(As<IGeoDataset>(this), &IGeoDataset::get_SpatialReference);
  return Answer(tolerance, Is<IGeographicCoordinateSystem>(reference) ? kAngularTolerance : kLinearTolerance);
}

// This host never tests the rules, so it has no errors to count.
HRESULT DatasetTopologies::CreateTopology(BSTR name, double cluster_tolerance, double secondary_tolerance,
                                          LONG /*count*/, BSTR keyword, ITopology** topology) {
  // Cleared before the engine is asked, so that the output is null even when no engine can be
  // created.
  RETURN_IF_FAILED(Answer(topology, nullptr));
  return AskEngine(&ITopologyEngine::Create, TopologyContainer(), name, cluster_tolerance, secondary_tolerance, keyword,
                   topology);
}

HRESULT DatasetTopologies::get_BaseSecondaryTolerance(double* tolerance) { return Answer(tolerance, kLinearTolerance); }

// The getters pass in a fresh Membership, so a class in no topology answers the defaults, such as
// an ID of -1.
HRESULT TopologyMember::FindMembership(Membership& membership) {
  return AskEngine(&ITopologyEngine::FindMembership, MemberClass(), membership);
}

}  // namespace quor::host::data
