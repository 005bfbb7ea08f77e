#include "topology/topology_layer_factory.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "orlan/dataset_helpers.h"
#include "orlan/layer_factory_util.h"
#include "orlan/pass_on.h"
#include "plotra/corvel.h"
#include "plotra/host/system.h"
#include "plotra/topology.h"
#include "qvcore/enumerator.h"
#include "resources/strings.h"
#include "topology/datasets.h"

namespace quor::plotra::topology {
namespace {

using Layers = std::vector<ComPtr<ILayer>>;

// What a source stands for.

/// The source, or else the name that it stands in for, as `I`.
template <class I>
ComPtr<I> NameAs(IUnknown* source) {
  const auto name = As<I>(source);
  return name ? name : As<I>(Get(As<IProxyName>(source), &IProxyName::get_TargetName));
}

ComPtr<IDatasetName> FeatureDatasetNameOf(IUnknown* source) {
  const auto name = NameAs<IDatasetName>(source);
  return Get(name, &IDatasetName::get_Type) == quorDatasetType::FeatureDataset ? name : nullptr;
}

/// Calls `visit` with each topology among the names in a feature dataset, as they come, until it answers false. A
/// null member does not end the walk.
template <class Visit>
void ForEachTopologyIn(IDatasetName* feature_dataset, Visit visit) {
  ForEachItem(Get(feature_dataset, &IDatasetName::get_SubsetNames),
              [&](IName* member) { return !Is<ITopologyName>(member) || visit(member); });
}

bool HoldsTopology(IDatasetName* feature_dataset) {
  bool found = false;
  ForEachTopologyIn(feature_dataset, [&](IName*) {
    found = true;
    return false;
  });
  return found;
}

String TextOf(IUnknown* name) { return Get(As<IDatasetName>(name), &IDatasetName::get_Name); }

// The classes that take part.

LONG ClassCountOf(ITopology* topology) {
  return Get(As<IFeatureClassContainer>(topology), &IFeatureClassContainer::get_ClassCount);
}

/// Unlike ClassCountOf, this includes those of the host's extension datasets.
LONG CountParticipants(ITopology* topology) {
  const auto classes = As<ITopologyClassList>(topology);
  LONG participants = 0;
  for (LONG i = 0, count = Get(classes, &ITopologyClassList::get_ClassCount); i < count; ++i) {
    if (TakesPart(Get(classes, &ITopologyClassList::get_Class, i))) ++participants;
  }
  return participants;
}

bool HasParticipants(ITopology* topology) { return ClassCountOf(topology) > 0 || CountParticipants(topology) > 0; }

// The layers. One that cannot be made is passed over.

/// The layer is named after `name`, which is asked for its text only once the topology stands.
ComPtr<ILayer> MakeTopologyLayer(ITopology* topology, IUnknown* name) {
  if (!topology) return nullptr;
  const auto layer = Create<ILayer>(CLSID_TopologyLayer);
  if (FAILED(PassOn(layer, &ITopologyLayer::putref_Topology, topology))) return nullptr;
  layer->put_Name(BString{TextOf(name)});
  return layer;
}

/// Answers the count of the classes, also when one of them cannot be had.
LONG AddClassLayers(ITopology* topology, HWND owner, Layers& layers) {
  const auto classes = As<IFeatureClassContainer>(topology);
  const LONG count = ClassCountOf(topology);
  for (LONG i = 0; i < count; ++i) {
    const auto feature_class = Get(classes, &IFeatureClassContainer::get_Class, i);
    if (!feature_class) {
      ReportError(StringId::ErrorOpeningFeatureClass, StringId::AddingTopologyLayer, owner);
      break;
    }
    const auto layer = Create<ICorvel>(CLSID_Corvel);
    if (!layer || FAILED(layer->putref_FeatureClass(feature_class))) continue;
    const auto container = Get(feature_class, &IFeatureClass::get_FeatureDataset);
    layer->put_Name(BString{LayerFactoryUtil::GetLayerName(container, feature_class)});
    layers.emplace_back(layer);
  }
  return count;
}

/// All the classes of an extension dataset belong to one topology, so the first speaks for them.
bool BelongsTo(IDataset* extension, ITopology* topology) {
  const auto first = As<ITopologyMember>(Get(As<ITopologyClassList>(extension), &ITopologyClassList::get_Class, 0));
  if (!first) return false;
  // The member is asked first whichever way a compiler evaluates operands.
  const LONG id = Get(first, &ITopologyMember::get_TopologyID);
  return id == Get(topology, &ITopology::get_TopologyID);
}

void AddExtensionLayers(ITopology* topology, Layers& layers) {
  constexpr auto kType = quorDatasetType::ExtensionDataset;
  const auto holder = As<IExtensionDatasets>(Get(topology, &ITopology::get_FeatureDataset));
  const auto container = Get(holder, &IExtensionDatasets::get_Container, kType);
  if (Get(As<IExtensionCount>(container), &IExtensionCount::get_Count, kType) <= 0) return;

  const auto list = As<IExtensionDatasetList>(container);
  for (LONG i = 0, count = Get(list, &IExtensionDatasetList::get_Count, kType); i < count; ++i) {
    const auto dataset = Get(list, &IExtensionDatasetList::get_Item, kType, i);
    const auto extension = As<IExtensionDataset>(dataset);
    if (!extension || !BelongsTo(dataset, topology)) continue;
    const auto layer = Create<ILayer>(CLSID_ExtensionLayer);
    if (FAILED(PassOn(layer, &IExtensionLayer::putref_Dataset, extension))) continue;
    layer->put_Name(BString{DatasetName(dataset)});
    layers.push_back(layer);
  }
}

void OfferParticipants(ITopologyName* name, ITopology* topology, Layers& layers) {
  const auto prompt = Create<IHostPrompt>(CLSID_HostPrompt);
  if (Get(prompt, &IHostPrompt::get_PromptAllowed) != VARIANT_TRUE || !HasParticipants(OpenTopology(name))) return;

  const auto owner = FromOleHandle<HWND>(Get(prompt, &IHostPrompt::get_WindowHandle));
  SetForegroundWindow(owner);
  const String question = Text(StringId::AddTopologyClassesQuestion, TextOf(name));
  if (QvMessageBox(owner, question, Text(StringId::AddingTopologyLayer), MB_YESNO) != IDYES) return;

  const LONG classes = AddClassLayers(topology, owner, layers);
  if (CountParticipants(topology) > classes) AddExtensionLayers(topology, layers);
}

/// A host puts each layer on top of the one before, so areas come first, and within a kind the names run backwards.
void SortForAdding(Layers& layers) {
  std::ranges::stable_sort(layers, std::greater{}, [](ILayer* layer) {
    return std::pair{Get(As<ICorvel2>(layer), &ICorvel2::get_ShapeType), ToUtf16(Get(layer, &ILayer::get_Name))};
  });
}

HRESULT CreateForTopology(ITopologyName* name, IEnumLayer** enumerator) {
  const auto topology = OpenTopology(name);
  const auto layer = MakeTopologyLayer(topology, name);
  if (!layer) return E_FAIL;
  Layers layers;
  OfferParticipants(name, topology, layers);
  layers.push_back(layer);
  SortForAdding(layers);
  return AnswerEnumerator(enumerator, layers);
}

HRESULT CreateForFeatureDataset(IDatasetName* feature_dataset, IEnumLayer** enumerator) {
  Layers layers;
  ForEachTopologyIn(feature_dataset, [&](IName* name) {
    if (const auto layer = MakeTopologyLayer(OpenTopology(name), name)) layers.push_back(layer);
    return true;
  });
  return AnswerEnumerator(enumerator, layers);
}

}  // namespace

HRESULT VanthTopologyLayerFactory::CanCreate(IUnknown* source, VARIANT_BOOL* can) try {
  RETURN_IF_FAILED(Answer(can, false));
  return Answer(can, NameAs<ITopologyName>(source) || HoldsTopology(FeatureDatasetNameOf(source)));
}
CATCH_RETURN()

HRESULT VanthTopologyLayerFactory::Create(IUnknown* source, IEnumLayer** layers) try {
  RETURN_IF_FAILED(Answer(layers, nullptr));
  if (const auto name = NameAs<ITopologyName>(source)) return CreateForTopology(name, layers);
  if (const auto name = FeatureDatasetNameOf(source)) return CreateForFeatureDataset(name, layers);
  return E_UNEXPECTED;
}
CATCH_RETURN()

}  // namespace quor::plotra::topology
