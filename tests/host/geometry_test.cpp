/*
 * Checks geometry objects on small shapes whose results can be worked out by hand: spatial
 * relations and distances, buffering, clipping, editing of points, nesting in bags, cloning,
 * persistence and projection. Operations such as Clip, Move, Scale and Project change the object
 * they are called on, so the tests run them and then read back its parts, bounds or area. Spatial
 * references belong to the geometry and decide whether its coordinates can be converted.
 */
#include <cmath>
#include <numbers>

#include "qvcore/clone.h"
#include "tests/host/shapes.h"
#include "tests/support/test.h"

namespace quor::test {
namespace {

using namespace host;

/// A square from 0 to 10 with a hole from 4 to 6. The hole comes first, and both rings turn the same way.
ComPtr<IGeometry> Frame() {
  // Its area is 10 * 10 - 2 * 2 = 96. Neither the order nor the direction of the rings tells which
  // one is the hole, so code has to find out from their positions.
  return MakeShape(quorGeometryType::Polygon, {{{4, 4}, {4, 6}, {6, 6}, {6, 4}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}});
}

WKSEnvelope BoundsOf(IGeometry* geometry) { return Get(geometry, &IGeometry::QueryBounds); }
double AreaOf(IGeometry* geometry) { return Get(As<IAreaShape>(geometry), &IAreaShape::get_Area); }

TEST(Geometry, RelatesToOthersAlikeWithAndWithoutTheEngine) {
  // A point on the edge counts as contained and as touching at once. The envelope without height
  // behaves like a line. The line past the corner lies on x + y = 22, so it misses the corner at
  // (10, 10) by sqrt(2) although the bounding boxes overlap. An empty shape is infinitely far
  // away.
  const struct {
    const char* name;
    ComPtr<IGeometry> other;
    bool meets, contained, touches;
    double distance;
  } cases[] = {
      {"point inside", MakePoint(1, 1), true, true, false, 0},
      {"point in the hole", MakePoint(5, 5), false, false, false, 1},
      {"point on the edge", MakePoint(10, 3), true, true, true, 0},
      {"envelope inside", MakeEnvelope({1, 1, 2, 2}), true, true, false, 0},
      {"envelope in the hole", MakeEnvelope({4.5, 4.5, 5.5, 5.5}), false, false, false, 0.5},
      {"envelope around", MakeEnvelope({-1, -1, 11, 11}), true, false, false, 0},
      {"envelope without height", MakeEnvelope({-5, 2, 15, 2}), true, false, false, 0},
      {"line past the corner", MakePolyline({{9, 13}, {13, 9}}), false, false, false, std::numbers::sqrt2},
      {"line across", MakePolyline({{-5, 5}, {15, 5}}), true, false, false, 0},
      {"neighbour", MakePolygon({{10, 0}, {10, 10}, {20, 0}}), true, false, true, 0},
      {"bag", MakeBag({MakePoint(1, 1), MakePoint(13, 14)}), true, false, false, 0},
      {"empty", MakeGeometry(quorGeometryType::Polyline), false, false, false, INFINITY},
  };
  const auto frame = Frame();
  const auto relation = As<IGeometryRelation>(frame);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // VARIANT_TRUE is -1, so a plain bool has to be converted before it is compared.
    EXPECT_EQ(Get(relation, &IGeometryRelation::RelationTest, c.other), ToVariantBool(c.meets));
    // The question is also put the other way round, so each kind of geometry has to answer for
    // itself.
    EXPECT_EQ(Get(As<IGeometryRelation>(c.other), &IGeometryRelation::IsDisjoint, frame), ToVariantBool(!c.meets));
    EXPECT_EQ(Get(relation, &IGeometryRelation::Contains, c.other), ToVariantBool(c.contained));
    EXPECT_EQ(Get(relation, &IGeometryRelation::Touches, c.other), ToVariantBool(c.touches));
    EXPECT_DOUBLE_EQ(Get(As<IProximityOperator>(frame), &IProximityOperator::ReturnDistance, c.other), c.distance);
  }
  const auto box = As<IGeometryRelation>(MakeEnvelope({0, 0, 10, 10}));
  // The first line lies on x + y = 22 and misses the box; the second lies on x + y = 20 and meets
  // its corner. Comparing bounds would call both of them meeting.
  EXPECT_TRUE(Get(box, &IGeometryRelation::IsDisjoint, MakePolyline({{9, 13}, {13, 9}})));
  EXPECT_FALSE(Get(box, &IGeometryRelation::IsDisjoint, MakePolyline({{7, 13}, {13, 7}})));
}

TEST(Geometry, BuffersClipsAndMends) {
  const auto disc = Get(As<IGeometryOperator>(MakePoint(3, 4)), &IGeometryOperator::Buffer, 2.0);
  // The disc is a polygon, so its area only comes near that of the circle, while its bounds are
  // exact.
  EXPECT_NEAR(AreaOf(disc), 4 * std::numbers::pi, 0.05);
  EXPECT_EQ(BoundsOf(disc), (WKSEnvelope{1, 2, 5, 6}));

  const auto area = MakeEnvelope({-5, -5, 5, 20});
  const auto frame = Frame();
  const auto line = MakePolyline({{0, 0}, {10, 0}, {10, 2}, {0, 2}});
  const auto points = MakeMultipoint({{6, 0}, {5, 0}});
  const auto outside = MakePoint(6, 0);
  // Clipping the bag changes its members in place. The frame is cut through the middle of its
  // hole, which leaves 96 / 2 = 48. The line leaves the area and comes back, so it falls into two
  // parts. A point right on the border stays.
  ASSERT_OK(As<IGeometryOperator>(MakeBag({frame, line, points, outside}))->Clip(area));
  EXPECT_EQ(AreaOf(frame), 48);
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {5, 0}}, {{5, 2}, {0, 2}}}));
  EXPECT_EQ(PartsOf(points), (Parts{{{5, 0}}}));
  EXPECT_TRUE(Get(outside, &IGeometry::get_IsEmpty));

  // The outline crosses itself at (1, 1). Simplify splits it there into two triangles of area 1;
  // taken as one ring, their signed areas would cancel out.
  const auto bow_tie = MakePolygon({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  ASSERT_OK(As<IGeometryOperator>(bow_tie)->Simplify());
  EXPECT_EQ(PartsOf(bow_tie).size(), 2U);
  EXPECT_EQ(AreaOf(bow_tie), 2);

  ComPtr<IGeometry> buffer;
  EXPECT_HR(As<IGeometryOperator>(MakePolyline({{0, 0}, {INFINITY, 0}}))->Buffer(1, buffer.Put()), E_FAIL);
}

TEST(Geometry, HasItsAnchorAtTheCentreOfGravity) {
  // Of the hole's corners only (2, 1) lies strictly inside the outer ring, the others lie on it,
  // so testing a single corner may not settle which ring is the hole. The area is 32 - 14 = 18.
  const auto holed = MakeShape(quorGeometryType::Polygon,
                               {{{0, 0}, {0, 4}, {8, 4}, {8, 0}}, {{0, 0}, {2, 1}, {4, 0}, {4, 4}, {0, 4}}});
  const auto anchor = Get(As<IAreaShape>(MakePolygon({{0, 0}, {0, 3}, {6, 0}})), &IAreaShape::get_AnchorPoint);
  EXPECT_EQ(PartsOf(anchor), (Parts{{{2, 1}}}));
  EXPECT_EQ(AreaOf(holed), 18);
}

TEST(Envelope, GrowsShrinksAndTurns) {
  const auto envelope = Create<IEnvelope>(CLSID_Envelope);
  EXPECT_OK(envelope->Expand(1, 1, VARIANT_FALSE));
  EXPECT_TRUE(Get(envelope, &IGeometry::get_IsEmpty));
  // Setting a width makes the empty envelope a real one that starts at 0. Expanding it before had
  // no effect.
  EXPECT_OK(envelope->put_Width(4));
  EXPECT_OK(envelope->Union(MakeEnvelope({2, 1, 3, 2})));
  EXPECT_OK(envelope->Union(MakeEnvelope({})));
  EXPECT_EQ(BoundsOf(envelope), (WKSEnvelope{0, 0, 4, 2}));

  // Scaling about the centre (2, 1) gives 2 - 4 to 2 + 4 and 1 - 3 to 1 + 3. The negative factor
  // mirrors the envelope, so its minimum and maximum must be put in order again.
  EXPECT_OK(As<IShapeTransform>(envelope)->Scale(Get(As<IAreaShape>(envelope), &IAreaShape::get_AnchorPoint), 2, -3));
  EXPECT_EQ(BoundsOf(envelope), (WKSEnvelope{-2, -2, 6, 4}));
  // CombineWith keeps the common area, in contrast to Union. Without one, as further down, the
  // envelope ends up empty.
  EXPECT_OK(envelope->CombineWith(MakeEnvelope({0, 0, 9, 2})));
  EXPECT_EQ(BoundsOf(envelope), (WKSEnvelope{0, 0, 6, 2}));
  // A quarter turn counterclockwise takes the corner (6, 2) to (-2, 6).
  EXPECT_OK(As<IShapeTransform>(envelope)->Rotate(MakePoint(0, 0), std::numbers::pi / 2));
  EXPECT_NEAR(BoundsOf(envelope).xmin, -2, 1e-12);
  EXPECT_NEAR(BoundsOf(envelope).ymax, 6, 1e-12);
  EXPECT_OK(envelope->CombineWith(MakeEnvelope({20, 0, 30, 2})));
  EXPECT_TRUE(Get(envelope, &IGeometry::get_IsEmpty));
}

TEST(PointCollection, EditsAcrossParts) {
  const auto line = MakeShape(quorGeometryType::Polyline, {{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, {{4, 0}, {5, 0}}});
  const auto points = As<IPointCollection>(line);
  // Indices run on through all parts. Points 1 to 3 go, which empties the second part, and that
  // part disappears. The new points join the part where the range began.
  EXPECT_OK(points->ReplacePoints(1, 3, As<IPointCollection>(MakePolyline({{7, 7}, {8, 8}}))));
  EXPECT_OK(points->AddPoint(MakePoint(6, 0)));
  EXPECT_EQ(PartsOf(line), (Parts{{{0, 0}, {7, 7}, {8, 8}}, {{4, 0}, {5, 0}, {6, 0}}}));

  // Six points are left, so 3 from index 4 would run past the end. The call must fail without
  // removing any, as the next one still finds all six.
  EXPECT_HR(points->RemovePoints(4, 3), E_INVALIDARG);
  EXPECT_OK(points->RemovePoints(0, 6));
  EXPECT_THAT(PartsOf(line), IsEmpty());
  // With no part left to extend, the point starts a new one.
  EXPECT_OK(points->AddPoint(MakePoint(1, 2)));
  EXPECT_EQ(PartsOf(line), (Parts{{{1, 2}}}));
}

TEST(GeometryBag, ListsItsMembersAndNeverHoldsItself) {
  const auto point = MakePoint(9, 9);
  const auto bag = MakeBag({MakePolyline({{0, 0}, {1, 1}})});
  const auto members = As<IGeometryCollection>(bag);
  const Variant first{LONG{0}};
  // The variant names the member to insert before. The bag keeps the very object it was given, not
  // a copy.
  EXPECT_OK(members->AddGeometry(point, &first, nullptr));
  EXPECT_TRUE(SameObject(Get(As<IPointCollection>(bag), &IPointCollection::get_Geometry, 0), point));
  EXPECT_EQ(Get(As<IPointCollection>(bag), &IPointCollection::get_PointCount), 3);
  // The bag would contain itself through the bag in between.
  EXPECT_HR(members->AddGeometry(MakeBag({bag}), nullptr, nullptr), E_INVALIDARG);
}

TEST(Geometry, ClonesDeeplyAndPersists) {
  const auto reference = MakeSpatialReference(kSphericalMercatorCode);
  const ComPtr<IGeometry> all[] = {MakePoint(1, 2), MakeEnvelope({1, 2, 3, 4}), MakeMultipoint({{1, 2}, {3, 4}}),
                                   Frame(), MakeBag({MakePolyline({{1, 2}, {3, 4}})})};
  for (const ComPtr<IGeometry>& geometry : all) {
    ASSERT_OK(geometry->putref_SpatialReference(reference));
    const auto copy = CloneOf(geometry);
    const WKSEnvelope bounds = BoundsOf(geometry);
    EXPECT_EQ(Save(Reload(copy)), Save(geometry));
    EXPECT_EQ(BoundsOf(As<IGeometry>(Reload(copy))), bounds);
    // Moving the copy must leave the original where it was; this fails if the two share any
    // points.
    EXPECT_OK(As<IShapeTransform>(copy)->Move(5, 0));
    EXPECT_EQ(BoundsOf(geometry), bounds);
    EXPECT_FALSE(Get(As<IClone>(copy), &IClone::IsEqual, As<IClone>(geometry)));
  }
  ExpectStreamFailuresReported(MakeBag({Frame()}, MakeSpatialReference(0)));

  const Bytes huge = BytesOf([](StreamWriter& out) {
    // The stream ends one double after two values of INT32_MAX. Loading must report an error
    // instead of relying on such values for the amount of data.
    out.Short(1).Object(nullptr).Bool(false).Bool(false).Long(INT32_MAX).Long(INT32_MAX).Double(1);
  });
  EXPECT_TRUE(FAILED(Load(Frame(), huge)));
}

TEST(SpatialReference, ProjectsThereAndBack) {
  const auto degrees = MakeSpatialReference(kWgs1984Code);
  const auto mercator = MakeSpatialReference(kSphericalMercatorCode);
  const auto point = MakePoint(90, 45, degrees);
  ASSERT_OK(point->Project(mercator));
  EXPECT_NEAR(BoundsOf(point).xmin, 10018754.171, 1e-3);
  EXPECT_NEAR(BoundsOf(point).ymin, 5621521.486, 1e-3);
  // The envelope is in degrees and the point in metres by now, so the relation has to convert
  // between them.
  EXPECT_TRUE(Get(As<IGeometryRelation>(MakeEnvelope({89, 44, 91, 46}, degrees)), &IGeometryRelation::Contains, point));

  ASSERT_OK(point->Project(MakeSpatialReference(kPlateCarreeCode)));
  EXPECT_NEAR(BoundsOf(point).ymin, 5009377.086, 1e-3);
  // A null target changes nothing, and the point keeps its reference, or the way back to degrees
  // would be lost.
  ASSERT_OK(point->Project(nullptr));
  ASSERT_OK(point->Project(degrees));
  // The reference of code 0 takes the place of the degrees without touching the numbers. From
  // there no conversion is possible, so the last Project leaves 45 as it is.
  ASSERT_OK(point->Project(MakeSpatialReference(0)));
  ASSERT_OK(point->Project(mercator));
  EXPECT_NEAR(BoundsOf(point).ymin, 45, 1e-9);
}

TEST(SpatialReference, ComesFromACodeOrAText) {
  const auto factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceFactory);
  const auto from_text = [&](const wchar_t* text) {
    return Get(factory, &ISpatialReferenceFactory::CreateFromText, BString{text});
  };
  ComPtr<IGeographicCoordinateSystem> geographic;
  // This code stands for a projected system, so it is no valid geographic one.
  EXPECT_HR(factory->CreateGeographicCoordinateSystem(kPlateCarreeCode, geographic.Put()), E_INVALIDARG);

  for (const LONG code : {kNad1927Code, kWgs1984Code, kPlateCarreeCode, kSphericalMercatorCode}) {
    const auto source = As<ISpatialReferenceText>(MakeSpatialReference(code));
    // ExportText writes into the caller's string, which must therefore have its full length
    // beforehand.
    const BString text{std::wstring(static_cast<size_t>(Get(source, &ISpatialReferenceText::get_TextLength)), L' ')};
    ASSERT_OK(source->ExportText(text));
    EXPECT_EQ(Get(from_text(text), &ISpatialReference::get_FactoryCode), code);
  }

  // No projection is given, so the system is unknown, but its unit still counts. It must come from
  // the outer UNIT and not from the degrees of the nested GEOGCS.
  const auto grid = from_text(LR"(PROJCS["Grid",GEOGCS["WGS 84",UNIT["Degree",0.01745]],UNIT["Foot_US",0.3048]])");
  EXPECT_TRUE(Is<IUnknownCoordinateSystem>(grid));
  EXPECT_EQ(Get(grid, &ISpatialReference::get_Units), quorUnits::Feet);
  // The name and the rounded degree factor differ from the usual text, yet the system must be
  // recognised.
  const auto match = As<ISpatialReferenceMatch>(from_text(LR"(GEOGCS["GCS_WGS_1984",UNIT["Degree",0.01745]])"));
  EXPECT_TRUE(Get(match, &ISpatialReferenceMatch::IsSameAs, MakeSpatialReference(kWgs1984Code), VARIANT_FALSE));
  EXPECT_FALSE(Get(match, &ISpatialReferenceMatch::IsSameAs, MakeSpatialReference(kNad1927Code), VARIANT_FALSE));
}

}  // namespace
}  // namespace quor::test
