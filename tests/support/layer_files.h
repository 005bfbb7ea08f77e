// What the tests of the layer factory and of layer files share.
#pragma once

#include <filesystem>

#include "plotra/layer.h"
#include "qvcore/enumerator.h"
#include "tests/support/data.h"
#include "tests/support/test.h"

namespace quor::test {

inline ComPtr<ILayerFactory> LayerFactory() { return Create<ILayerFactory>(CLSID_CorvelFactory); }

inline std::vector<ComPtr<ILayer>> LayersFrom(IUnknown* source) {
  ComPtr<IEnumLayer> layers;
  EXPECT_OK(LayerFactory()->Create(source, layers.Put()));
  return Drain(layers);
}

/// The layer of a shapefile or a layer file, or null.
inline ComPtr<ILayer> OpenLayer(const String& path) {
  const auto layers = LayersFrom(MakeFileName(path));
  return layers.empty() ? nullptr : layers.front();
}

/// Makes a folder the current directory while it lives.
class InDirectory {
 public:
  explicit InDirectory(std::filesystem::path folder) : folder_(std::move(folder)) { current_path(folder_); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  ~InDirectory() { current_path(before_); }

  bool IsCurrent() const { return equivalent(std::filesystem::current_path(), folder_); }

 private:
  std::filesystem::path before_ = std::filesystem::current_path();
  std::filesystem::path folder_;
};

}  // namespace quor::test
