#pragma once

#include <vector>

#include "plotra/corvel.h"
#include "tests/support/data.h"

namespace quor::test {

/// One richly filled object of every persistable class, over a database and a shapefile of their own. All the data
/// lies in (0, 0) to (100, 100).
class Specimens {
 public:
  /// Puts the data in `folder`, and has the layers save their paths relative to it.
  explicit Specimens(const TempFolder& folder);

  const std::vector<ComPtr<IUnknown>>& All() const { return all_; }

  /// Points with the fields NAME, POP and ANGLE, which the renderers among the specimens use.
  IFeatureClass* Towns() const { return towns_; }
  /// The shapefile, of lines.
  const String& RoadsPath() const { return roads_path_; }

 private:
  void AddRenderers();
  void AddRecords();
  void AddTemplates(ILayer* layer);
  ComPtr<IGeoCorvel> MakeJoinedLayer();
  ComPtr<ILayer> MakeTopologyLayer();
  static ComPtr<ILayer> MakeGraphicsLayer();

  ComPtr<IWorkspace> database_;
  ComPtr<IFeatureClass> towns_;
  String roads_path_;
  std::vector<ComPtr<IUnknown>> all_;
};

}  // namespace quor::test
