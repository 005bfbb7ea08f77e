/*
 * Turns one shapefile record at a time into a drawing call or a legend count. Paint fetches the
 * record and skips empty ones, and PaintRecord chooses a path by the layer's geometry type. Points
 * reuse one point object, short plain lines go through a fixed array to the device context, and
 * everything else is imported into a geometry that later records refill. Show is where geometries
 * part between drawing and counting, and it sets the flag that IsDone gives the caller.
 */
#include "corvel/record_painter.h"

#include <cstring>
#include <vector>

#include "corvel/facet.h"

namespace quor::plotra::corvel {
namespace {

/// Importers know multipatches by this type, not by that of the files.
constexpr auto kImportedMultipatch = static_cast<ShapeType>(32);

/// The format's way of saying that there is no value.
double OrNoValue(double coordinate) {
  // Anything below the limit is taken as missing: -1e39 becomes kNoValue, while -1e38 itself is
  // still a coordinate.
  constexpr double kNoDataBelow = -1e38;
  return coordinate < kNoDataBelow ? WKSEnvelope::kNoValue : coordinate;
}

}  // namespace

RecordPainter::RecordPainter(IDisplay* display, const LegendCounter& counter, Settings settings)
    : display_(display),
      counter_(counter),
      settings_(std::move(settings)),
      importer_([&] {
        // Members are built in the order of their declaration, so settings_ and point_ are ready
        // here. Moving importer_ above either of them in the class would make this read an unbuilt
        // member.
        if (point_) point_->putref_SpatialReference(settings_.point_reference);
        return Create<IShapeImporter>(CLSID_ShapeImporter);
      }()),
      dc_(FromOleHandle<HDC>(Get(display, &IDisplay::get_hDC))) {}

HRESULT RecordPainter::Paint(ShpFile& file, int index) {
  file_ = &file;
  const auto record = file.ViewRecord(index);
  if (!record) return E_FAIL;
  // A record with no more than its type has nothing to draw. It succeeds, but does not count
  // towards the progress report.
  if (record->size() <= sizeof(ShapeType)) return S_OK;
  // A shape that was deleted in place leaves its coordinates behind.
  if (ShapeRecord{*record}.Type() != ShapeType::Null) RETURN_IF_FAILED(PaintRecord(index, *record));
  ReportProgress();
  return S_OK;
}

// The choice goes by the layer's type, not by the one in the record. A type without a case draws
// nothing and succeeds.
HRESULT RecordPainter::PaintRecord(int index, Record record) {
  switch (settings_.type) {
    case quorGeometryType::Point: return PaintPoint(record);
    case quorGeometryType::Polyline: return PaintLine(index, record);
    case quorGeometryType::Multipoint: return PaintImported(index, record, ShapeType::Multipoint);
    case quorGeometryType::Polygon: return PaintImported(index, record, ShapeType::Polygon);
    case quorGeometryType::Multipatch: return PaintImported(index, record, kImportedMultipatch);
    default: return S_OK;
  }
}

HRESULT RecordPainter::PaintPoint(Record record) {
  // Only a minimum is asked for, so longer records that carry a height or measure after x and y
  // pass too, with the rest left unread.
  if (record.size() < sizeof(ShapeType) + sizeof(WKSPoint) || !point_) return E_FAIL;
  const auto place = LittleEndian<WKSPoint>(&record[sizeof(ShapeType)]);
  point_->PutCoords(OrNoValue(place.x), OrNoValue(place.y));
  Show(point_);
  return S_OK;
}

HRESULT RecordPainter::PaintLine(int index, Record record) {
  constexpr size_t kSizeWithoutParts = 44;
  const ShapeRecord line{record};
  const LONG parts = line.PartCount();
  const LONG count = line.PointCount();
  if (record.size() <= kSizeWithoutParts || parts <= 0 || count <= 0) return S_OK;
  IDisplayTransformation* transformation = settings_.transformation;
  // The direct way needs a single part, since one Polyline call would join the parts. The limit is
  // also the length of device_points_: 1023 points fit and go directly, 1024 are imported.
  if (!settings_.plain_line || parts > 1 || count >= kDirectLineLimit || !transformation) {
    return PaintImported(index, record, ShapeType::Polyline);
  }

  const BYTE* points = line.Points();
  if (!points) return E_FAIL;
  RETURN_IF_FAILED(transformation->TransformCoords(reinterpret_cast<const WKSPoint*>(points), device_points_.data(),
                                                   count, quorTransformOptions::PositionToDevice));
  // Only lines on this path add to the tally that ReportProgress hands to the display.
  unreported_points_ += count;
  if (counter_.IsCounting()) return CountLine(points, count);
  Polyline(dc_, device_points_.data(), count);
  return S_OK;
}

HRESULT RecordPainter::CountLine(const BYTE* points, LONG count) {
  if (!geometry_) Hold(Create<IGeometry>(CLSID_Polyline));
  // Coordinates in a record need not start at an address fit for doubles, so they are copied
  // first. Three points make six doubles, or 48 bytes.
  std::vector<double> aligned(2 * static_cast<size_t>(count));
  std::memcpy(aligned.data(), points, aligned.size() * sizeof(double));
  RETURN_IF_FAILED(PassOn(geometry_, &IPointCollection::PutCoordinatePairs, count, aligned.data()));
  Show(geometry_);
  return S_OK;
}

HRESULT RecordPainter::PaintImported(int index, Record record, ShapeType type) {
  const BYTE* bytes = record.data();
  if (ShapeRecord{record}.Type() != type) {
    // Under the plain type, the importer leaves heights and measures unread.
    int length = 0;
    // The view of the record is read-only, so the type is overwritten in the buffer from
    // ReadRecord. A polygon with heights, type 15, is then read as type 5.
    BYTE* copy = file_->ReadRecord(index, length);
    if (!copy) return E_FAIL;
    std::memcpy(copy, &type, sizeof type);
    bytes = copy;
  }

  auto size = static_cast<LONG>(record.size());
  // The first shape creates the geometry and the next ones refill it. If the geometry does not
  // offer IShapeImport, refill_ stays null and each record creates a new one.
  if (refill_) {
    RETURN_IF_FAILED(refill_->ImportShape(&size, bytes));
  } else {
    ComPtr<IGeometry> first;
    RETURN_IF_FAILED(PassOn(importer_, &IShapeImporter::CreateFromShape, &size, bytes, first.Put()));
    Hold(first);
  }
  if (size > 0 && geometry_) Show(geometry_);
  return S_OK;
}

void RecordPainter::Hold(IGeometry* geometry) {
  geometry_ = geometry;
  refill_ = As<IShapeImport>(geometry);
  if (geometry) geometry->putref_SpatialReference(settings_.map_reference);
}

void RecordPainter::Show(IGeometry* shape) {
  if (counter_.IsCounting()) {
    // Each counted shape sets the flag anew, so the caller has to ask IsDone after each Paint,
    // before going on to the next record.
    done_ = counter_.CountShape(GetLegendClass(settings_.renderer), shape) && counter_.CountsPresence();
    return;
  }
  switch (settings_.type) {
    case quorGeometryType::Point: display_->DrawPoint(shape); break;
    case quorGeometryType::Multipoint: display_->DrawMultipoint(shape); break;
    case quorGeometryType::Polyline: display_->DrawPolyline(shape); break;
    case quorGeometryType::Polygon: display_->DrawPolygon(shape); break;
    default: PassOn(display_, &IDisplayDrawArea::DrawMultipatch, shape);
  }
}

void RecordPainter::ReportProgress() {
  constexpr int kRecordsPerReport = 1000;
  if (++unreported_records_ < kRecordsPerReport) return;
  unreported_records_ = 0;
  // The exchange clears the tally as it is reported, so no point is reported twice. A thousand
  // lines of five points each report 5000.
  if (unreported_points_ > 0) display_->ReportPointsDrawn(std::exchange(unreported_points_, 0));
}

}  // namespace quor::plotra::corvel
