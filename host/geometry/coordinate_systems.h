#pragma once

#include "plotra/host/spatial_reference.h"
#include "qvcore/clone.h"

namespace quor::host {

struct SystemDefinition {
  LONG code = 0;
  String name;
  String text;
  quorUnits units = quorUnits::Unknown;
};

/// What all spatial references share but their main interface.
class CoordinateSystemBase : public Implements<ISpatialReferenceMatch, ISpatialReferenceText, QVClone> {
 public:
  HRESULT IsSameAs(ISpatialReference* other, VARIANT_BOOL compare_names, VARIANT_BOOL* same) final;
  HRESULT get_TextLength(LONG* length) final { return Answer(length, definition_.text.size()); }
  HRESULT ExportText(BSTR text) final;
  HRESULT Load(IStream* stream) final;
  HRESULT Save(IStream* stream, BOOL clear_dirty) final;

 protected:
  /// Whether this kind of system can have that definition.
  virtual bool Accepts(const SystemDefinition& /*definition*/) const { return true; }
  virtual WKSEnvelope Domain() const = 0;
  HRESULT AnswerGrid(double* false_x, double* false_y, double* steps_per_unit) const;

  SystemDefinition definition_;
};

/// Implements ISpatialReference, from which `I` derives.
template <class Self, class I, class... Parts>
class CoordinateSystem : public Object<Self, I, CoordinateSystemBase, Parts...> {
 public:
  explicit CoordinateSystem(const SystemDefinition& definition) { this->definition_ = definition; }

  HRESULT get_Name(BSTR* name) final { return Answer(name, this->definition_.name); }
  HRESULT get_FactoryCode(LONG* code) final { return Answer(code, this->definition_.code); }
  HRESULT get_Units(quorUnits* units) final { return Answer(units, this->definition_.units); }
  HRESULT GetFalseOriginAndUnits(double* false_x, double* false_y, double* steps_per_unit) final {
    return this->AnswerGrid(false_x, false_y, steps_per_unit);
  }
  HRESULT QueryDomain(WKSEnvelope* domain) final { return Answer(domain, this->Domain()); }

  HRESULT Clone(IClone** clone) final try { return Answer(clone, Make<Self>(this->definition_)); }
  CATCH_RETURN()
};

class UnknownSystem final : public CoordinateSystem<UnknownSystem, IUnknownCoordinateSystem> {
 public:
  static constexpr const CLSID& kClassID = CLSID_UnknownCoordinateSystem;

  using CoordinateSystem::CoordinateSystem;
  UnknownSystem();

 private:
  WKSEnvelope Domain() const override { return {}; }
};

class GeographicSystem final : public CoordinateSystem<GeographicSystem, IGeographicCoordinateSystem> {
 public:
  static constexpr const CLSID& kClassID = CLSID_GeographicCoordinateSystem;

  using CoordinateSystem::CoordinateSystem;
  GeographicSystem();

  HRESULT QueryCircleFractions(double* half_circle, double* quarter_circle) override;
  HRESULT get_ValidArea(IEnvelope** area) override;

 private:
  WKSEnvelope Domain() const override;
};

/// One of two cylindrical projections of the sphere: plate carrée or Mercator.
class ProjectedSystem final : public CoordinateSystem<ProjectedSystem, IProjectedCoordinateSystem, IProjectedArea> {
 public:
  static constexpr const CLSID& kClassID = CLSID_ProjectedCoordinateSystem;

  using CoordinateSystem::CoordinateSystem;
  ProjectedSystem();

  HRESULT get_GeographicCoordinateSystem(IGeographicCoordinateSystem** system) override;
  HRESULT Forward(LONG count, WKSPoint* points) override;
  HRESULT Inverse(LONG count, WKSPoint* points) override;
  HRESULT get_ValidArea(IGeometry** area) override;

 private:
  bool Accepts(const SystemDefinition& definition) const override;
  WKSEnvelope Domain() const override;
  bool IsMercator() const { return definition_.code == kSphericalMercatorCode; }
};

class SpatialReferenceFactory final : public Object<SpatialReferenceFactory, ISpatialReferenceFactory> {
 public:
  static constexpr const CLSID& kClassID = CLSID_SpatialReferenceFactory;

  HRESULT CreateGeographicCoordinateSystem(LONG code, IGeographicCoordinateSystem** system) override;
  HRESULT CreateProjectedCoordinateSystem(LONG code, IProjectedCoordinateSystem** system) override;
  HRESULT CreateFromText(BSTR text, ISpatialReference** reference) override;
};

}  // namespace quor::host
