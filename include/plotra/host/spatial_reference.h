#pragma once

#include "plotra/com.h"
#include "plotra/host/coordinates.h"

struct IEnvelope;
struct IGeometry;

enum class quorUnits : LONG { Unknown = 0, Meters = 1, Feet = 2, Degrees = 11 };

/// Codes that an `ISpatialReferenceFactory` knows.
inline constexpr LONG kNad1927Code = 4267;
inline constexpr LONG kWgs1984Code = 4326;
inline constexpr LONG kSphericalMercatorCode = 3857;
inline constexpr LONG kPlateCarreeCode = 54001;

/// What coordinates mean. It never changes, so geometries and threads may share one. Every spatial reference also
/// answers `IClone`, `IPersistStream`, `ISpatialReferenceMatch` and `ISpatialReferenceText`.
struct COM_INTERFACE(ISpatialReference, IUnknown, "4434D680-F4DA-11D1-BCA6-0000F875BCCE") {
  virtual HRESULT get_Name(BSTR* name) = 0;
  /// 0 when the factory has no code for it.
  virtual HRESULT get_FactoryCode(LONG* code) = 0;
  virtual HRESULT get_Units(quorUnits* units) = 0;
  /// The grid that coordinates are exact on: its origin, and its steps in one map unit.
  virtual HRESULT GetFalseOriginAndUnits(double* false_x, double* false_y, double* steps_per_unit) = 0;
  /// The range that coordinates can have; empty when that is unknown.
  virtual HRESULT QueryDomain(WKSEnvelope* domain) = 0;
};

/// Marks a spatial reference whose place on the earth is unknown. It agrees with any other.
struct COM_INTERFACE(IUnknownCoordinateSystem, ISpatialReference, "B6EA1E3B-15E5-11D2-AACD-00C04FA33C20") {};

/// Longitude as x and latitude as y.
struct COM_INTERFACE(IGeographicCoordinateSystem, ISpatialReference, "F78B2A38-89C4-11D4-9F9F-00C04F6BC8E8") {
  /// Half a circle and a quarter of one in the system's unit: 180 and 90 for degrees. Either may be null.
  virtual HRESULT QueryCircleFractions(double* half_circle, double* quarter_circle) = 0;
  /// A new envelope of the whole earth.
  virtual HRESULT get_ValidArea(IEnvelope** area) = 0;
};

/// A flat map of a geographic coordinate system. It also answers `IProjectedArea`.
struct COM_INTERFACE(IProjectedCoordinateSystem, ISpatialReference, "F94E4C00-1DD1-11B2-BF4E-08002022F573") {
  virtual HRESULT get_GeographicCoordinateSystem(IGeographicCoordinateSystem** system) = 0;
  /// Turns longitudes and latitudes into map coordinates, in place.
  virtual HRESULT Forward(LONG count, WKSPoint* points) = 0;
  /// Turns map coordinates into longitudes and latitudes, in place.
  virtual HRESULT Inverse(LONG count, WKSPoint* points) = 0;
};

struct COM_INTERFACE(IProjectedArea, IUnknown, "D765FB6B-05D3-4398-86AC-79430DE530E5") {
  /// A new envelope or polygon of the part of the plane that shows the earth; null when there is no such limit.
  virtual HRESULT get_ValidArea(IGeometry** area) = 0;
};

struct COM_INTERFACE(ISpatialReferenceMatch, IUnknown, "75F37757-465C-43B1-AFE8-8A4FDCB02839") {
  /// Whether coordinates mean the same in both; with `compare_names`, the names must be equal as well.
  virtual HRESULT IsSameAs(ISpatialReference* other, VARIANT_BOOL compare_names, VARIANT_BOOL* same) = 0;
};

/// A spatial reference as well-known text.
struct COM_INTERFACE(ISpatialReferenceText, IUnknown, "8CAA27FC-B58D-47BF-9988-DDB77A41EF85") {
  /// In characters, without a terminator; 0 when there is no text.
  virtual HRESULT get_TextLength(LONG* length) = 0;
  /// Fills `text`, a BSTR of at least that length (E_INVALIDARG when it is shorter).
  virtual HRESULT ExportText(BSTR text) = 0;
};

struct COM_INTERFACE(ISpatialReferenceFactory, IUnknown, "6CD10B60-C4F6-11D1-BC92-0000F875BCCE") {
  /// E_INVALIDARG for a code that the host does not know.
  virtual HRESULT CreateGeographicCoordinateSystem(LONG code, IGeographicCoordinateSystem** system) = 0;
  virtual HRESULT CreateProjectedCoordinateSystem(LONG code, IProjectedCoordinateSystem** system) = 0;
  /// From well-known text, as in a .prj file. What the host cannot project becomes an unknown coordinate system that
  /// keeps the text and its units.
  virtual HRESULT CreateFromText(BSTR text, ISpatialReference** reference) = 0;
};

COM_CLASS(SpatialReferenceFactory, "7B5B7020-C4F6-11D1-BC92-0000F875BCCE");
COM_CLASS(UnknownCoordinateSystem, "639F6C73-2B97-463D-9EC6-0EFB31060E4E");
COM_CLASS(GeographicCoordinateSystem, "A4832A2C-FE41-47CF-A09F-ADC18D0270D2");
COM_CLASS(ProjectedCoordinateSystem, "04D8A519-8FB7-46F4-80D1-C3A36E1FA520");
