#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tests/support/layer_files.h"
#include "tests/support/specimens.h"

namespace quor::test {

/// What the fuzz targets work on. While it lives, its folder is the current directory, so that an input finds the
/// specimens' data by relative paths in any process.
class FuzzBench {
 public:
  using Input = std::span<const BYTE>;

  struct Target {
    std::string_view name;
    void (FuzzBench::*run)(Input) const;
    std::vector<Bytes> (FuzzBench::*seeds)() const;
  };

  static std::span<const Target> Targets();

 private:
  /// The first byte picks the class, the rest is its stream.
  void LoadObject(Input input) const;
  void ReadRendererXml(Input input) const;
  void OpenLayerFile(Input input) const;
  /// The .shp, .shx, .sbn and .dbf files, each behind its 16-bit length.
  void DrawShapefile(Input input) const;
  /// A record, which zeros fill up.
  void DrawAnnotation(Input input) const;

  std::vector<Bytes> ObjectSeeds() const;
  std::vector<Bytes> XmlSeeds() const;
  std::vector<Bytes> LayerFileSeeds() const;
  std::vector<Bytes> ShapefileSeeds() const;
  std::vector<Bytes> AnnotationSeeds() const;

  /// Draws a layer or a renderer, and saves any object.
  void Use(IUnknown* object) const;

  TempFolder folder_;
  InDirectory inside_{folder_.Path()};
  Specimens specimens_{folder_};
};

}  // namespace quor::test
