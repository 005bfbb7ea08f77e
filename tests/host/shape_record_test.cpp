/*
 * Builds shape records byte by byte and checks how geometries are read from them and written to
 * them. Record lays out the bytes, Import creates a geometry from them, Refill loads them into an
 * existing one and Export writes them out again. Results are compared as parts, as bytes or by
 * saved state, and damaged records must fail and leave the target empty.
 */
#include "tests/host/shapes.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;

/// The header and the arrays of a record with parts.
Bytes Record(LONG type, const std::vector<LONG>& integers, const std::vector<WKSPoint>& points) {
  // The box is fixed at 0, 0, 4, 4, which fits kPoints. The integers are the part count, the point
  // count, the start of each part and, for a multipatch, the kind of each part.
  return BytesOf([&](StreamWriter& out) {
    out.Long(type).Double(0).Double(0).Double(4).Double(4);
    for (const LONG value : integers) out.Long(value);
    for (const WKSPoint& point : points) out.Double(point.x).Double(point.y);
  });
}

Bytes Export(IGeometry* geometry) {
  const auto source = As<IShapeImport>(geometry);
  // The size has to be asked first, because the buffer must exist before ExportShape fills it.
  LONG size = Get(source, &IShapeImport::get_ShapeSize);
  Bytes record(static_cast<size_t>(size));
  EXPECT_OK(source->ExportShape(&size, record.data()));
  return record;
}

HRESULT Refill(IGeometry* geometry, const Bytes& record) {
  LONG size = static_cast<LONG>(record.size());
  return As<IShapeImport>(geometry)->ImportShape(&size, record.data());
}

ComPtr<IGeometry> Import(const Bytes& record) {
  LONG size = static_cast<LONG>(record.size());
  ComPtr<IGeometry> geometry;
  EXPECT_OK(Create<IShapeImporter>(CLSID_ShapeImporter)->CreateFromShape(&size, record.data(), geometry.Put()));
  // The size goes in as the bytes available and comes back as the bytes used, which must be the
  // whole record.
  EXPECT_EQ(size, static_cast<LONG>(record.size()));
  return geometry;
}

// In this zigzag order the points form a square of side 4 when they are read as a triangle strip.
const std::vector<WKSPoint> kPoints = {{0, 0}, {0, 4}, {4, 0}, {4, 4}};

TEST(ShapeRecord, RefillsAGeometryInItsOwnStorage) {
  const Bytes record = Record(3, {2, 4, 0, 2}, kPoints);
  const auto line = Import(record);
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {0, 4}}, {{4, 0}, {4, 4}}}));
  EXPECT_EQ(Export(line), record);

  const WKSPoint* storage = ShapeOf(line).points;
  // Four zero bytes are a record of type 0, the null shape. It empties the line and counts as
  // success.
  ASSERT_OK(Refill(line, Bytes(4)));
  EXPECT_THAT(PartsOf(line), IsEmpty());
  // Three points are counted although four are written, so bytes after the counted points are no
  // error. Three fit where four were before, so the array must not move.
  ASSERT_OK(Refill(line, Record(3, {1, 3, 0}, kPoints)));
  EXPECT_EQ(ShapeOf(line).points, storage);
  EXPECT_EQ(Import(Bytes(4)), nullptr);
}

TEST(ShapeRecord, KeepsEveryKindWithItsHeightAndMeasureFlags) {
  const ComPtr<IGeometry> all[] = {MakePoint(1, 2), MakeMultipoint(kPoints), MakePolyline(kPoints),
                                   MakePolygon(kPoints)};
  for (const ComPtr<IGeometry>& geometry : all) {
    // Bit 1 stands for heights and bit 2 for measures, so 3 switches both on.
    for (const int flags : {0, 1, 2, 3}) {
      ASSERT_OK(As<IGeometryZAware>(geometry)->put_ZAware(ToVariantBool(flags & 1)));
      ASSERT_OK(As<IGeometryMAware>(geometry)->put_MAware(ToVariantBool(flags & 2)));
      EXPECT_EQ(Save(Import(Export(geometry))), Save(geometry)) << flags;
    }
  }
}

TEST(ShapeRecord, ReadsAMultipatchAsItsFootprint) {
  // The floor and the roof of a box as two strips, and a wall as a fan.
  std::vector<WKSPoint> points = kPoints;
  // The roof is the floor in reverse order, hence the same square in plan.
  points.insert(points.end(), kPoints.rbegin(), kPoints.rend());
  points.insert(points.end(), {{0, 0}, {0, 4}, {0, 4}, {0, 0}});
  const auto box = Import(Export(Import(Record(32, {3, 12, 0, 4, 8, 0, 0, 1}, points))));
  // A strip of four points has two triangles, so two strips give four parts. The wall is a mere
  // line in plan and adds none.
  EXPECT_EQ(PartsOf(box).size(), 4U);
  EXPECT_TRUE(Get(As<IGeometryRelation>(box), &IGeometryRelation::Contains, MakePoint(1, 2)));
  // Crosses the seam between the two triangles, which must not count as an edge of the footprint.
  EXPECT_TRUE(Get(As<IGeometryRelation>(box), &IGeometryRelation::Contains, MakePolyline({{1, 1}, {3, 3}})));
  // The four triangles cover 8 each, 32 in all, but floor and roof overlap and count once.
  EXPECT_EQ(Get(As<IAreaShape>(box), &IAreaShape::get_Area), 16);
}

TEST(ShapeRecord, RefusesDamage) {
  const Bytes whole = Record(3, {2, 4, 0, 2}, kPoints);
  // An unknown type, a polygon offered to a line, part and point counts that are negative or far
  // too large, and part starts that lie beyond the points, below zero or out of order.
  std::vector<Bytes> damaged = {
      Record(99, {1, 4, 0}, kPoints),    Record(5, {1, 4, 0}, kPoints),         Record(3, {INT32_MAX, 4, 0}, kPoints),
      Record(3, {-1, 4, 0}, kPoints),    Record(3, {1, INT32_MAX, 0}, kPoints), Record(3, {2, 4, 0, 5}, kPoints),
      Record(3, {2, 4, -1, 2}, kPoints), Record(3, {3, 4, 0, 3, 2}, kPoints),
  };
  // Adds every shorter beginning of the sound record, from one byte up to all but the last.
  for (auto end = whole.begin() + 1; end != whole.end(); ++end) damaged.emplace_back(whole.begin(), end);
  for (const Bytes& record : damaged) {
    // A fresh, filled line for each record, so that its emptiness afterwards is due to the failed
    // import.
    const auto line = MakePolyline(kPoints);
    EXPECT_HR(Refill(line, record), E_FAIL);
    EXPECT_THAT(PartsOf(line), IsEmpty());
  }
}

}  // namespace
}  // namespace quor::test
