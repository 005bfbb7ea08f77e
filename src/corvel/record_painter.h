#pragma once

#include <array>
#include <span>

#include "orlan/legend.h"
#include "plotra/host/spatial_reference.h"
#include "tamrel/shp_file.h"

namespace quor::plotra::corvel {

/// Draws shapefile records with the display's symbol, or counts them while the counter counts. Records are read in
/// place, and one geometry serves them all.
class RecordPainter {
 public:
  struct Settings {
    quorGeometryType type;
    /// Whether the symbol leaves its pen in the device context, so that short lines need no geometry.
    bool plain_line;
    ComPtr<ISpatialReference> point_reference;
    /// Asked for the class to count in for each record that is counted.
    ComPtr<IUnknown> renderer;
    ComPtr<IDisplayTransformation> transformation;
    /// The map's, which the imported shapes take.
    ComPtr<ISpatialReference> map_reference;
  };

  /// Makes the point and the importer, and then takes the device context.
  RecordPainter(IDisplay* display, const LegendCounter& counter, Settings settings);

  /// Fails for a record that lies outside the file, or that its own counts overrun.
  HRESULT Paint(ShpFile& file, int index);
  /// Whether a count has found the one feature that it needs.
  bool IsDone() const { return done_; }

 private:
  using Record = std::span<const BYTE>;

  /// Lines with fewer points go straight to the device context.
  static constexpr LONG kDirectLineLimit = 1024;

  HRESULT PaintRecord(int index, Record record);
  HRESULT PaintPoint(Record record);
  HRESULT PaintLine(int index, Record record);
  HRESULT CountLine(const BYTE* points, LONG count);
  HRESULT PaintImported(int index, Record record, ShapeType type);
  void Hold(IGeometry* geometry);
  void Show(IGeometry* shape);
  void ReportProgress();

  ShpFile* file_ = nullptr;
  IDisplay* const display_;
  const LegendCounter& counter_;
  const Settings settings_;
  const ComPtr<IPoint> point_ = Create<IPoint>(CLSID_Point);
  const ComPtr<IShapeImporter> importer_;
  const HDC dc_;

  ComPtr<IGeometry> geometry_;
  ComPtr<IShapeImport> refill_;
  std::array<POINT, kDirectLineLimit> device_points_{};

  bool done_ = false;
  int unreported_records_ = 0;
  LONG unreported_points_ = 0;
};

}  // namespace quor::plotra::corvel
