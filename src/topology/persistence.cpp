// The stream of a topology layer. It holds the topology's name, not the topology.

#include "orlan/name_paths.h"
#include "orlan/or_fail.h"
#include "topology/datasets.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

/// Documents of every version get the same stream.
constexpr SHORT kStreamVersions[] = {5};

/// The stream version that brought each field.
enum Since : SHORT {
  kRenderers = 2,
  kReservedObject = 3,
  kTransparency = 4,
  kErrorSelection = 5,
};

}  // namespace

HRESULT TopologyLayer::Save(IStream* stream, BOOL clear_dirty) try {
  RETURN_IF_NULL(stream);
  StreamWriter out{stream, kStreamVersions, clear_dirty};
  if (!out.Ok()) return E_FAIL;
  out.Text(settings_.name).Bool(settings_.visible).Bool(settings_.show_tips).Bool(stream_flag_);
  out.Double(settings_.minimum_scale).Double(settings_.maximum_scale);
  out.Then([&] { return SaveDataSourceName(out); });
  for (const auto& renderer : categories.Renderers()) out.Object(renderer);
  out.Object(nullptr);  // reserved
  out.Short(effects.Transparency());
  error_selection.Save(out);
  return out.Result();
}
CATCH_RETURN()

HRESULT TopologyLayer::SaveDataSourceName(const StreamWriter& out) const {
  const SavedNameForm relative{data_source.Name(), data_source.BasePath()};
  return SaveObject(data_source.Name(), out.Stream(), out.ClearsDirty());
}

HRESULT TopologyLayer::Load(IStream* stream) try {
  StreamReader in{stream, kStreamVersions};
  in.Text(settings_.name).Bool(settings_.visible).Bool(settings_.show_tips).Bool(stream_flag_);
  in.Double(settings_.minimum_scale).Double(settings_.maximum_scale);
  LoadTopology(in);
  if (in.Version() >= kRenderers) LoadRenderers(in);
  if (in.Version() >= kReservedObject) {
    // Streams of this version on hold the transparency; one that ends before it leaves none.
    ComPtr<IUnknown> reserved;
    LoadObjectOrFail(in, reserved);
    if (in.Ok()) effects.RestoreTransparency(0);
    SHORT transparency = 0;
    if (in.Version() >= kTransparency && in.Short(transparency).Ok()) effects.RestoreTransparency(transparency);
  }
  if (in.Version() >= kErrorSelection) error_selection.Load(in);
  return in.Result();
}
CATCH_RETURN()

// A name that does not open is no error: the layer stays unbound, and keeps the name to be repaired from.
void TopologyLayer::LoadTopology(StreamReader& in) {
  ComPtr<IName> name;
  LoadObjectOrFail(in, name);
  if (!in.Ok()) return;
  ConvertToFullPath({}, name);
  data_source.SetName(name);
  categories.BuildCategories(OpenTopology(name));
}

void TopologyLayer::LoadRenderers(StreamReader& in) {
  for (LONG category = 0; category < kCategoryCount; ++category) {
    ComPtr<IFeatureRenderer> renderer;
    LoadObjectOrFail(in, renderer);
    if (!in.Ok()) return;
    categories.putref_Renderer(category, renderer);
  }
}

}  // namespace quor::plotra::topology
