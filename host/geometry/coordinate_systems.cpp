/*
 * Provides spatial references and makes them from a code or from a text. Both ways go through a
 * SystemDefinition, from which MakeSystem picks the class: projected for the two codes with
 * formulas here, geographic for other systems in degrees, unknown for the rest. A system keeps
 * that definition for comparing, exporting and streaming. Projected systems convert points in
 * place between degrees and meters.
 */
#include "host/geometry/coordinate_systems.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "host/geometry/makers.h"

#include "host/geometry/planar.h"
#include "qvcore/units.h"

namespace quor::host {
namespace {

constexpr SHORT kStreamVersions[] = {1};

constexpr double kHalfCircle = 180;
constexpr double kQuarterCircle = 90;
constexpr double kMetersPerDegree = MetersPer(quorUnits::Degrees);
/// Where the Mercator map is as high as it is wide.
constexpr double kMercatorLatitudeLimit = 85.0511287798066;

// A step is a billionth of a degree, or a ten-thousandth of a length unit: 0.1 mm in meters.
constexpr double kStepsPerDegree = 1e9;
constexpr double kStepsPerLengthUnit = 1e4;

// A macro and not a constant, because the PROJCS texts below join it to their own literals, which
// works only between literals.
#define WGS_1984_TEXT                                                               \
  LR"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],)" \
  LR"(PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])"

struct KnownSystem {
  LONG code;
  quorUnits units;
  std::wstring_view name;
  std::wstring_view other_name;  ///< How the name ends in many .prj files.
  std::wstring_view text;
};

constexpr KnownSystem kKnownSystems[] = {
    {kWgs1984Code, quorUnits::Degrees, L"WGS 84", L"WGS_1984", WGS_1984_TEXT},
    {kNad1927Code, quorUnits::Degrees, L"NAD27", L"North_American_1927",
     LR"(GEOGCS["NAD27",DATUM["North_American_Datum_1927",SPHEROID["Clarke 1866",6378206.4,294.978698213898]],)"
     LR"(PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])"},
    {kPlateCarreeCode, quorUnits::Meters, L"World Plate Carree", L"World_Plate_Carree",
     LR"(PROJCS["World Plate Carree",)" WGS_1984_TEXT LR"(,PROJECTION["Equirectangular"],UNIT["Meter",1]])"},
    {kSphericalMercatorCode, quorUnits::Meters, L"WGS 84 / Pseudo-Mercator", L"Web_Mercator_Auxiliary_Sphere",
     LR"(PROJCS["WGS 84 / Pseudo-Mercator",)" WGS_1984_TEXT LR"(,PROJECTION["Mercator_1SP"],UNIT["Meter",1]])"},
};

// An unlisted code isn't an error: it gives a definition with code 0 and unknown units.
SystemDefinition DefinitionOf(LONG code) {
  const auto* known = std::ranges::find(kKnownSystems, code, &KnownSystem::code);
  if (known == std::end(kKnownSystems)) return {0, L"Unknown", L"", quorUnits::Unknown};
  return {code, known->name, known->text, known->units};
}

/// The first quoted name from `position` on.
std::wstring_view QuotedName(std::wstring_view text, size_t position) {
  const size_t opening = text.find(L'"', position);
  if (opening == text.npos) return {};
  return text.substr(opening + 1, text.find(L'"', opening + 1) - opening - 1);
}

/// The system's own unit is the last one that its text names.
quorUnits UnitsInText(std::wstring_view text) {
  // A projected text names the degree of its inner GEOGCS first and its own unit last, so the
  // Mercator text above gives `Meter`. Without UNIT[ the name is empty and the units are Unknown.
  const String unit = ToLower(QuotedName(text, text.rfind(L"UNIT[")));
  if (unit.starts_with(L"degree")) return quorUnits::Degrees;
  if (unit.starts_with(L"met")) return quorUnits::Meters;
  return unit.find(L"foot") != unit.npos ? quorUnits::Feet : quorUnits::Unknown;
}

SystemDefinition ParseDefinition(const String& text) {
  const std::wstring_view name = QuotedName(text, 0);
  const quorUnits units = UnitsInText(text);
  const auto* known = std::ranges::find_if(kKnownSystems, [&](const KnownSystem& system) {
    // Both unit and name must fit: `GCS_WGS_1984` in degrees ends with WGS_1984 and gets that
    // code, but a system in meters whose name ends the same way gets 0.
    return system.units == units && (EqualsNoCase(name, system.name) || EndsWithNoCase(name, system.other_name));
  });
  return {known != std::end(kKnownSystems) ? known->code : 0, name, text, units};
}

bool IsProjectionCode(LONG code) { return code == kPlateCarreeCode || code == kSphericalMercatorCode; }

ComPtr<ISpatialReference> MakeSystem(const SystemDefinition& definition) {
  if (IsProjectionCode(definition.code)) return Make<ProjectedSystem>(definition);
  if (definition.units == quorUnits::Degrees) return Make<GeographicSystem>(definition);
  // A system in meters without one of the two codes lands here: its text is kept, but there is no
  // formula for it.
  return Make<UnknownSystem>(definition);
}

template <class I>
HRESULT AnswerSystem(I** system, LONG code) try {
  RETURN_IF_NULL(system);
  // A code of another kind, or an unlisted one, makes an object without interface I: asking for a
  // projected system with the code of WGS 84 gives E_INVALIDARG.
  return SUCCEEDED(AnswerAs(system, MakeSpatialReference(code))) ? S_OK : E_INVALIDARG;
}
CATCH_RETURN()

String TextOf(ISpatialReference* reference) {
  const auto source = As<ISpatialReferenceText>(reference);
  // ExportText fills a buffer that the caller provides, so a string of blanks of the right length
  // is made first.
  const BString text{std::wstring(static_cast<size_t>(Get(source, &ISpatialReferenceText::get_TextLength)), L' ')};
  return source && SUCCEEDED(source->ExportText(text)) ? String{text} : String{};
}

}  // namespace

HRESULT CoordinateSystemBase::IsSameAs(ISpatialReference* other, VARIANT_BOOL compare_names, VARIANT_BOOL* same) try {
  RETURN_IF_NULL(other);
  return Answer(same, Get(other, &ISpatialReference::get_FactoryCode) == definition_.code &&
                          (definition_.code != 0 || TextOf(other) == definition_.text) &&
                          (!compare_names || Get(other, &ISpatialReference::get_Name) == definition_.name));
}
CATCH_RETURN()

HRESULT CoordinateSystemBase::ExportText(BSTR text) {
  // SysStringLen gives 0 for a null string. A longer buffer keeps its own characters after the
  // text.
  if (SysStringLen(text) < definition_.text.size()) return E_INVALIDARG;
  std::ranges::copy(definition_.text, text);
  return S_OK;
}

HRESULT CoordinateSystemBase::Save(IStream* stream, BOOL /*clear_dirty*/) {
  StreamWriter out{stream, kStreamVersions};
  out.Long(definition_.code).Text(definition_.name).Text(definition_.text).Long(definition_.units);
  return out.Result();
}

HRESULT CoordinateSystemBase::Load(IStream* stream) try {
  SystemDefinition loaded;
  StreamReader in{stream, kStreamVersions};
  in.Long(loaded.code).Text(loaded.name).Text(loaded.text).Long(loaded.units);
  // The class must fit the definition, and definition_ changes only once everything has been read
  // and accepted.
  in.Then([&] { return Accepts(loaded) ? Store(definition_, loaded) : E_FAIL; });
  return in.Result();
}
CATCH_RETURN()

HRESULT CoordinateSystemBase::AnswerGrid(double* false_x, double* false_y, double* steps_per_unit) const {
  RETURN_IF_NULL(false_x, false_y, steps_per_unit);
  // The grid starts at the lower left of the domain, so a geographic longitude of 0 is 180 * 1e9 =
  // 1.8e11 steps from it.
  const WKSEnvelope domain = Domain();
  *false_x = domain.IsEmpty() ? 0 : domain.xmin;
  *false_y = domain.IsEmpty() ? 0 : domain.ymin;
  *steps_per_unit = definition_.units == quorUnits::Degrees ? kStepsPerDegree : kStepsPerLengthUnit;
  return S_OK;
}

UnknownSystem::UnknownSystem() : CoordinateSystem(DefinitionOf(0)) {}

GeographicSystem::GeographicSystem() : CoordinateSystem(DefinitionOf(kWgs1984Code)) {}

HRESULT GeographicSystem::QueryCircleFractions(double* half_circle, double* quarter_circle) {
  if (half_circle) *half_circle = kHalfCircle;
  if (quarter_circle) *quarter_circle = kQuarterCircle;
  return S_OK;
}

HRESULT GeographicSystem::get_ValidArea(IEnvelope** area) try { return Answer(area, MakeEnvelope(Domain(), this)); }
CATCH_RETURN()

WKSEnvelope GeographicSystem::Domain() const { return {-kHalfCircle, -kQuarterCircle, kHalfCircle, kQuarterCircle}; }

ProjectedSystem::ProjectedSystem() : CoordinateSystem(DefinitionOf(kPlateCarreeCode)) {}

HRESULT ProjectedSystem::get_GeographicCoordinateSystem(IGeographicCoordinateSystem** system) {
  return AnswerSystem(system, kWgs1984Code);
}

HRESULT ProjectedSystem::Forward(LONG count, WKSPoint* points) {
  RETURN_IF_NULL(points);
  for (WKSPoint& point : std::span{points, points + std::max<LONG>(count, 0)}) {
    if (IsMercator()) {
      // Toward the poles the tangent grows without bound. A latitude of 89 is thus placed at the
      // limit, and Inverse gives back about 85.05.
      const double latitude = std::clamp(point.y, -kMercatorLatitudeLimit, kMercatorLatitudeLimit);
      // The result goes back to degrees so that x and y share one factor below: 45 gives asinh(1)
      // = 0.8814 radians, or about 50.5 degrees.
      point.y = std::asinh(std::tan(latitude * kRadiansPerDegree)) / kRadiansPerDegree;
    }
    point = {point.x * kMetersPerDegree, point.y * kMetersPerDegree};
  }
  return S_OK;
}

HRESULT ProjectedSystem::Inverse(LONG count, WKSPoint* points) {
  RETURN_IF_NULL(points);
  for (WKSPoint& point : std::span{points, points + std::max<LONG>(count, 0)}) {
    point = {point.x / kMetersPerDegree, point.y / kMetersPerDegree};
    // Undoes the steps of Forward in reverse, so y must be in degrees again before this: 50.5
    // gives back about 45.
    if (IsMercator()) point.y = std::atan(std::sinh(point.y * kRadiansPerDegree)) / kRadiansPerDegree;
  }
  return S_OK;
}

HRESULT ProjectedSystem::get_ValidArea(IGeometry** area) try { return Answer(area, MakeEnvelope(Domain(), this)); }
CATCH_RETURN()

bool ProjectedSystem::Accepts(const SystemDefinition& definition) const { return IsProjectionCode(definition.code); }

WKSEnvelope ProjectedSystem::Domain() const {
  const double east = kHalfCircle * kMetersPerDegree;
  // The Mercator map is square; Plate Carree ends at 90 degrees north and is half as high as it is
  // wide.
  const double north = IsMercator() ? east : kQuarterCircle * kMetersPerDegree;
  return {-east, -north, east, north};
}

HRESULT SpatialReferenceFactory::CreateGeographicCoordinateSystem(LONG code, IGeographicCoordinateSystem** system) {
  return AnswerSystem(system, code);
}

HRESULT SpatialReferenceFactory::CreateProjectedCoordinateSystem(LONG code, IProjectedCoordinateSystem** system) {
  return AnswerSystem(system, code);
}

HRESULT SpatialReferenceFactory::CreateFromText(BSTR text, ISpatialReference** reference) try {
  // Unrecognized text doesn't fail here: it gives a system with code 0.
  return Answer(reference, MakeSystem(ParseDefinition(Trim(String{text}))));
}
CATCH_RETURN()

ComPtr<ISpatialReference> MakeSpatialReference(LONG code) { return MakeSystem(DefinitionOf(code)); }

}  // namespace quor::host
