/*
 * Translates between shape records, as shapefiles hold them, and the figures and shapes of the
 * host. Reading goes from the type code through ReadArrays, which only locates the arrays, to a
 * check of the part starts, and copies points after that; heights and measures are stepped over.
 * Writing runs the same code with or without a buffer, so the size that is counted matches the
 * bytes that are written. A multipatch is reduced to flat rings, wound so that outer rings run
 * clockwise and holes anticlockwise.
 */
#include "host/geometry/shape_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "host/geometry/planar.h"

namespace quor::host {
namespace {

static_assert(std::endian::native == std::endian::little, "Records are copied as they are.");

using enum quorGeometryType;

constexpr double kNoData = -1e39;
// Anything below this counts as no data, and kNoData lies well below it.
constexpr double kNoDataBelow = -1e38;

struct ShapeType {
  int32_t code;
  ShapeKind kind;
};

// A type with heights may have measures too; the record's length tells.
constexpr ShapeType kShapeTypes[] = {
    {0, {Null}},
    {1, {Point}},
    {3, {Polyline}},
    {5, {Polygon}},
    {8, {Multipoint}},
    {11, {Point, true}},
    {13, {Polyline, true}},
    {15, {Polygon, true}},
    {18, {Multipoint, true}},
    {21, {Point, false, true}},
    {23, {Polyline, false, true}},
    {25, {Polygon, false, true}},
    {28, {Multipoint, false, true}},
    {31, {Multipatch, true}},
    {32, {Multipatch, true}},
};

// The order gives the numbers stored in the record, 0 to 5, so it must not change.
enum class PatchType : int32_t { TriangleStrip, TriangleFan, OuterRing, InnerRing, FirstRing, Ring };

/// Walks through a record without leaving it.
class RecordReader {
 public:
  explicit RecordReader(std::span<const BYTE> record) : record_{record} {}

  LONG Position() const { return static_cast<LONG>(position_); }
  bool Overran() const { return overran_; }

  /// Where the next `count` values lie, or null (and no step) when they do not all.
  template <class T>
  const BYTE* TryTake(int64_t count) {
    // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
    // overflowing. With 20 bytes left, one 16-byte point fits and two do not.
    if (count < 0 || static_cast<uint64_t>(count) > (record_.size() - position_) / sizeof(T)) return nullptr;
    const BYTE* values = record_.data() + position_;
    position_ += static_cast<size_t>(count) * sizeof(T);
    return values;
  }

  template <class T>
  const BYTE* Take(int64_t count) {
    const BYTE* values = TryTake<T>(count);
    // The flag stays set once a step fails, so callers can take several values and check once at
    // the end.
    overran_ |= values == nullptr;
    return values;
  }

  template <class T>
  T Read() {
    // The value stays zero when the bytes run out, so a zero means something only while Overran()
    // is false.
    T value{};
    if (const BYTE* bytes = Take<T>(1)) std::memcpy(&value, bytes, sizeof value);
    return value;
  }

 private:
  std::span<const BYTE> record_;
  size_t position_ = 0;
  bool overran_ = false;
};

// Without a buffer it only advances its position, which is how the size of a record is found.
class RecordWriter {
 public:
  explicit RecordWriter(BYTE* record) : record_{record} {}

  LONG Position() const { return static_cast<LONG>(position_); }

  template <class T>
  void Write(const T* values, LONG count) {
    const size_t size = static_cast<size_t>(count) * sizeof(T);
    if (record_) std::memcpy(record_ + position_, values, size);
    position_ += size;
  }

  template <class T>
  void Write(const T& value) {
    Write(&value, 1);
  }

 private:
  BYTE* record_;
  size_t position_ = 0;
};

// The comparison is negated so that NaN, which fails every ordered comparison, counts as no data
// too.
bool IsNoData(const WKSPoint& point) { return !(point.x >= kNoDataBelow && point.y >= kNoDataBelow); }

// Copies the bytes because the record need not be aligned for integers.
int32_t IntegerAt(const BYTE* integers, int32_t index) {
  int32_t value;
  std::memcpy(&value, integers + static_cast<size_t>(index) * sizeof value, sizeof value);
  return value;
}

std::optional<ShapeKind> ReadKind(RecordReader& in) {
  const auto* found = std::ranges::find(kShapeTypes, in.Read<int32_t>(), &ShapeType::code);
  // A record too short for its code reads as 0, the code of a null shape; the overrun check keeps
  // the two apart.
  if (in.Overran() || found == std::end(kShapeTypes)) return std::nullopt;
  return found->kind;
}

/// The length of the block of heights or of measures, in doubles: a range, then one for each point.
LONG ExtraValueCount(quorGeometryType type, LONG point_count) { return type == Point ? 1 : 2 + point_count; }

ShapeRecordFacts SkipExtraValues(RecordReader& in, ShapeKind kind, LONG point_count) {
  const LONG count = ExtraValueCount(kind.type, point_count);
  // TryTake leaves the overrun flag alone, so a record that ends before these blocks is still
  // accepted. A point with heights takes 4 + 16 + 8 = 28 bytes; if 8 more follow, they are taken
  // as its measure and has_m becomes true.
  if (kind.has_z || kind.has_m) in.TryTake<double>(count);
  if (kind.has_z) kind.has_m = in.TryTake<double>(count) != nullptr;
  return {kind, in.Position()};
}

/// Adds a patch's ring so that the winding rule fills the footprint. A wall covers nothing and is left out.
void AddFootprintRing(Points ring, bool is_hole, Figure& footprint) {
  const double area = SignedArea(ring);
  if (area == 0) return;
  const std::span<WKSPoint> added = footprint.NewPart(ring.size());
  std::ranges::copy(ring, added.begin());
  // A positive area means anticlockwise. An outer ring with area 4 is reversed to run clockwise,
  // while a hole with area 4 stays as it is.
  if ((area > 0) != is_hole) std::ranges::reverse(added);
}

void AddFootprint(Points patch, PatchType type, bool follows_first_ring, Figure& footprint) {
  if (type != PatchType::TriangleStrip && type != PatchType::TriangleFan) {
    return AddFootprintRing(patch, type == PatchType::InnerRing || (type == PatchType::Ring && follows_first_ring),
                            footprint);
  }
  // Five points give three triangles: a strip yields 0-1-2, 1-2-3 and 2-3-4, a fan 0-1-2, 0-2-3
  // and 0-3-4. The alternating winding of a strip does not matter, as AddFootprintRing turns each
  // triangle. Fewer than three points add nothing.
  for (size_t i = 2; i < patch.size(); ++i) {
    const WKSPoint apex = type == PatchType::TriangleFan ? patch.front() : patch[i - 2];
    const WKSPoint triangle[] = {apex, patch[i - 1], patch[i], apex};
    AddFootprintRing(triangle, false, footprint);
  }
}

/// Where the arrays of a record lie.
struct RecordArrays {
  // Points and multipoints store no parts; this default and the null starts make them one part
  // that begins at 0.
  int32_t part_count = 1;
  int32_t point_count = 0;
  const BYTE* starts = nullptr;
  const BYTE* patch_types = nullptr;
  const BYTE* points = nullptr;

  int32_t Start(int32_t part) const {
    // The end of the last part is not stored. With starts 0 and 3 and seven points, the parts have
    // 3 and 4 points.
    if (part == part_count) return point_count;
    return starts ? IntegerAt(starts, part) : 0;
  }

  bool StartsAscend() const {
    for (int32_t part = 0; part < part_count; ++part) {
      // Comparing with the next start, and at the end with the point count, keeps Size() from
      // going negative and Copy() within the points.
      if (Start(part) < 0 || Start(part) > Start(part + 1)) return false;
    }
    return true;
  }

  size_t Size(int32_t part) const { return static_cast<size_t>(Start(part + 1) - Start(part)); }

  void Copy(int32_t part, std::span<WKSPoint> to) const {
    if (to.empty()) return;
    std::memcpy(to.data(), points + static_cast<size_t>(Start(part)) * sizeof(WKSPoint), to.size_bytes());
  }
};

RecordArrays ReadArrays(RecordReader& in, quorGeometryType type) {
  if (type == Point) return {.point_count = 1, .points = in.Take<WKSPoint>(1)};
  RecordArrays arrays;
  // The stored bounds are stepped over and not used.
  in.Take<WKSEnvelope>(1);
  if (type != Multipoint) arrays.part_count = in.Read<int32_t>();
  arrays.point_count = in.Read<int32_t>();
  if (type != Multipoint) arrays.starts = in.Take<int32_t>(arrays.part_count);
  if (type == Multipatch) arrays.patch_types = in.Take<int32_t>(arrays.part_count);
  arrays.points = in.Take<WKSPoint>(arrays.point_count);
  return arrays;
}

void CopyFootprint(const RecordArrays& arrays, Figure& footprint) {
  std::vector<WKSPoint> patch;
  bool follows_first_ring = false;
  for (int32_t part = 0; part < arrays.part_count; ++part) {
    patch.resize(arrays.Size(part));
    arrays.Copy(part, patch);
    const auto type = static_cast<PatchType>(IntegerAt(arrays.patch_types, part));
    AddFootprint(patch, type, follows_first_ring, footprint);
    // A plain ring keeps the state: after a first ring, all the plain rings that follow directly
    // are holes, until a patch of another type ends the run.
    if (type != PatchType::Ring) follows_first_ring = type == PatchType::FirstRing;
  }
}

void WriteArrays(RecordWriter& out, const WKSShape& shape) {
  out.Write(BoundsOf(PointsOf(shape)));
  if (shape.type != Multipoint) out.Write(shape.part_count);
  out.Write(shape.point_count);
  if (shape.type != Multipoint) out.Write(shape.part_starts, shape.part_count);
  for (LONG part = 0; shape.type == Multipatch && part < shape.part_count; ++part) {
    // The first part is written as an outer ring whatever its winding; later parts are holes when
    // they run anticlockwise.
    out.Write(part > 0 && SignedArea(PartOf(shape, part)) > 0 ? PatchType::InnerRing : PatchType::OuterRing);
  }
}

void WriteExtraValues(RecordWriter& out, const WKSShape& shape, double value) {
  // The range at the front of the block gets the same value as the points, so five points take
  // seven doubles.
  for (LONG i = ExtraValueCount(shape.type, shape.point_count); i > 0; --i) out.Write(value);
}

}  // namespace

std::optional<quorGeometryType> ShapeRecordType(std::span<const BYTE> record) {
  RecordReader in{record};
  const auto kind = ReadKind(in);
  return kind ? std::optional{kind->type} : std::nullopt;
}

std::optional<ShapeRecordFacts> ReadShapeRecord(std::span<const BYTE> record, quorGeometryType type, Figure& figure) {
  figure.Clear();
  RecordReader in{record};
  const auto kind = ReadKind(in);
  // A null shape suits a geometry of any type and leaves the figure empty, which is a success.
  if (kind && kind->type == Null) return ShapeRecordFacts{*kind, in.Position()};
  if (!kind || kind->type != type) return std::nullopt;

  const RecordArrays arrays = ReadArrays(in, type);
  // Both checks must pass before a point is copied, since the arrays may be null or the starts out
  // of range until then.
  if (in.Overran() || !arrays.StartsAscend()) return std::nullopt;
  if (type == Multipatch) {
    CopyFootprint(arrays, figure);
  } else {
    figure.Reserve(arrays.point_count);
    for (int32_t part = 0; part < arrays.part_count; ++part) arrays.Copy(part, figure.NewPart(arrays.Size(part)));
  }
  // A point without coordinates is an empty point. The size still counts its bytes, because
  // arrays.point_count remains 1.
  if (type == Point && IsNoData(figure.MutablePoints().front())) figure.Clear();
  return SkipExtraValues(in, *kind, arrays.point_count);
}

LONG WriteShapeRecord(const WKSShape& shape, bool has_z, bool has_m, BYTE* record) {
  RecordWriter out{record};
  if (shape.point_count == 0) {
    out.Write(kShapeTypes[0].code);
    return out.Position();
  }

  // The table has multipatches only with heights, so without this the search below could find no
  // row.
  has_z |= shape.type == Multipatch;
  out.Write(std::ranges::find_if(kShapeTypes, [&](const ShapeType& candidate) {
              const ShapeKind& kind = candidate.kind;
              // With heights the measures are not compared, as no row has both: a polyline with
              // both gets code 13, and the measures simply follow the heights.
              return kind.type == shape.type && kind.has_z == has_z && (has_z || kind.has_m == has_m);
            })->code);
  if (shape.type != Point) WriteArrays(out, shape);
  out.Write(shape.points, shape.point_count);
  if (has_z) WriteExtraValues(out, shape, 0);
  if (has_m) WriteExtraValues(out, shape, kNoData);
  return out.Position();
}

}  // namespace quor::host
