// What a feature layer adds to the cost of reading 595,470 lines, through a cursor and straight from the file.
#include <cstdint>

#include "bench/ratio.h"
#include "plotra/class_ids.h"
#include "plotra/corvel.h"
#include "plotra/layer_drawing.h"
#include "tamrel/file_header.h"
#include "tamrel/shape_record.h"
#include "tests/support/data.h"
#include "tests/support/display.h"

namespace quor::bench {
namespace {

const String kLinesPath = test::kSampleData + L"efas/ExtendedDomain/lines.shp";

/// The whole extent, or while instructions are counted a tenth of its width and height about its middle.
ComPtr<IEnvelope> MapExtent(IFeatureClass* lines) {
  constexpr double kShare = 0.1;
  const auto extent = Get(As<IGeoDataset>(lines), &IGeoDataset::get_Extent);
  if (CountingInstructions()) extent->Expand(kShare, kShare, VARIANT_TRUE);
  return extent;
}

// Members are initialised in the order of their declaration, and later ones read earlier ones: the
// extent comes from the lines, and the display's view from the extent. The constructor body runs
// after all of them, so the layer exists by the time it is given its class.
struct LineMap {
  LineMap() { layer->putref_FeatureClass(lines); }

  ComPtr<IFeatureClass> lines = test::OpenShapefile(kLinesPath);
  ComPtr<IEnvelope> extent = MapExtent(lines);
  ComPtr<test::DiscardingDisplay> display =
      Make<test::DiscardingDisplay>(host::View{2048, 1024, Get(extent, &IGeometry::QueryBounds)});
  ComPtr<IGeoCorvel> layer = Create<IGeoCorvel>(CLSID_Corvel);
};

// Both layer benchmarks share this loop, so they differ only in how the map was set up. The map is
// built by the caller and its cost stays outside the timing.
void DrawLayer(benchmark::State& state, const LineMap& map) {
  for (auto _ : Counted(state)) {
    if (FAILED(map.layer->Draw(quorDrawPhase::Geography, map.display, nullptr))) state.SkipWithError("the draw failed");
  }
}

void LinesBareCursor(benchmark::State& state) {
  const LineMap map;
  const auto filter = test::Meeting(map.extent, quorSpatialRelation::IndexIntersects);
  // Only the shape is asked for, since the loop below uses nothing else of a feature.
  filter->put_FieldList(BString{L"Shape"});
  for (auto _ : Counted(state)) {
    const auto cursor = Get(map.lines, &IFeatureClass::Search, filter, VARIANT_TRUE);
    for (ComPtr<IFeature> feature; cursor->NextFeature(feature.Put()) == S_OK;) {
      map.display->DrawPolyline(Get(feature, &IFeature::get_Shape));
    }
  }
}
BENCHMARK(LinesBareCursor)->Unit(benchmark::kMillisecond);

void LinesThroughCursor(benchmark::State& state) {
  const LineMap map;
  // Symbol levels rule out reading the file directly. The symbol has one level.
  As<ISymbolLevels>(map.layer)->put_UseSymbolLevels(VARIANT_TRUE);
  DrawLayer(state, map);
  // The shapes are not reset between iterations, so zero here means that no draw delivered any.
  // Without this check an empty draw would pass as a very fast one.
  if (map.display->shapes == 0) state.SkipWithError("nothing came through the cursor");
}
BENCHMARK(LinesThroughCursor)->Unit(benchmark::kMillisecond);

void LinesBareFile(benchmark::State& state) {
  // The temporary map is gone after this statement; only the copied envelope is kept.
  const WKSEnvelope extent = Get(LineMap{}.extent, &IGeometry::QueryBounds);
  const double scale = 1024 / extent.Height();
  // This is the state's plain loop, not Counted, so the row that uses this benchmark gives no
  // instruction limit.
  for (auto _ : state) {
    // The file is mapped anew in each iteration, so the mapping is part of the measured time.
    const MappedFile file{ToUtf8(kLinesPath)};
    const auto bytes = BytesOf(file);
    for (size_t at = kFileHeaderSize; at < bytes.size();) {
      // The length sits after the four-byte record number and counts 16-bit words without the
      // record header. A length of 64 words is 128 bytes; a line of one part with five points has
      // its points in the last 80 of them.
      const size_t length = WordsToBytes(&bytes[at + sizeof(int32_t)]);
      const ShapeRecord line{bytes.subspan(at + kRecordHeaderSize, length)};
      // From here on, at is the end of this record as well as the start of the next, and the
      // points are found by counting back from it.
      at += kRecordHeaderSize + length;
      const size_t size = static_cast<size_t>(line.PointCount()) * sizeof(WKSPoint);
      // The points of a line without heights or measures end its record.
      for (size_t offset = at - size; offset < at; offset += sizeof(WKSPoint)) {
        const auto point = LittleEndian<WKSPoint>(&bytes[offset]);
        // Pixel rows run downwards, so y is measured from the top of the extent. With an extent 64
        // units high the scale is 16, and a point 2 units below the top falls in row 32.
        POINT pixel{static_cast<LONG>((point.x - extent.xmin) * scale),
                    static_cast<LONG>((extent.ymax - point.y) * scale)};
        // Nothing else uses the pixel, so without this the compiler could drop the transformation.
        benchmark::DoNotOptimize(pixel);
      }
    }
  }
}
BENCHMARK(LinesBareFile)->Unit(benchmark::kMillisecond);

void LinesFromFile(benchmark::State& state) { DrawLayer(state, LineMap{}); }
BENCHMARK(LinesFromFile)->Unit(benchmark::kMillisecond);

const Ratio kRatios[] = {
    {"Layer: drawing through a cursor / a bare loop over that cursor", "LinesThroughCursor", "LinesBareCursor", 1.3,
     1.1},
    {"Layer: drawing from the shapefile / mapping it and transforming each point", "LinesFromFile", "LinesBareFile", 3},
};

}  // namespace
}  // namespace quor::bench
