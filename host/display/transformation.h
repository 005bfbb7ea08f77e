#pragma once

#include "plotra/host/display.h"
#include "plotra/host/geometry.h"
#include "plotra/host/spatial_reference.h"
#include "qvcore/object.h"

namespace quor::host {

inline constexpr double kPointsPerInch = 72;

/// What a display shows.
struct View {
  LONG width = 100;
  LONG height = 100;
  /// All of it is shown, centred. When it is empty, a pixel is a map unit and the origin is the lower left corner.
  WKSEnvelope extent;
  /// By default a point of a symbol is a pixel.
  double pixels_per_inch = kPointsPerInch;
  ComPtr<ISpatialReference> reference;
};

class DisplayTransformation final : public Object<DisplayTransformation, IDisplayTransformation> {
 public:
  static constexpr const wchar_t* kClassName = L"DisplayTransformation";

  explicit DisplayTransformation(const View& view);

  HRESULT get_Bounds(IEnvelope** bounds) override { return AnswerEnvelope(bounds, bounds_); }
  HRESULT put_Bounds(IEnvelope* bounds) override;
  HRESULT get_VisibleBounds(IEnvelope** bounds) override;
  HRESULT get_DeviceFrame(RECT* frame) override { return Answer(frame, frame_); }
  HRESULT put_DeviceFrame(const RECT* frame) override;
  HRESULT put_ScaleFlag(VARIANT_BOOL flag) override { return Store(scales_symbols_, flag); }
  HRESULT get_ScaleFlag(VARIANT_BOOL* flag) override { return Answer(flag, scales_symbols_); }
  HRESULT put_ScaleValue(double value) override { return value > 0 ? Store(symbol_resolution_, value) : E_INVALIDARG; }
  HRESULT get_ScaleValue(double* value) override { return Answer(value, symbol_resolution_); }
  HRESULT get_Rotation(double* degrees) override { return Answer(degrees, rotation_); }
  HRESULT put_Rotation(double degrees) override;
  HRESULT get_Units(quorUnits* units) override { return Answer(units, units_); }
  HRESULT put_Units(quorUnits units) override { return Store(units_, units); }
  HRESULT get_MapScale(double* scale) override { return Answer(scale, MapScale()); }
  HRESULT get_ReferenceScale(double* scale) override { return Answer(scale, reference_scale_); }
  HRESULT put_ReferenceScale(double scale) override { return Store(reference_scale_, scale); }
  HRESULT get_SpatialReference(ISpatialReference** reference) override { return Answer(reference, reference_); }
  HRESULT putref_SpatialReference(ISpatialReference* reference) override;
  HRESULT TransformCoords(const WKSPoint* map_points, POINT* device_points, LONG count,
                          quorTransformOptions options) override;
  HRESULT TransformRect(IEnvelope* map_rect, RECT* device_rect, quorTransformOptions options) override;
  HRESULT get_PixelSize(double* map_distance) override { return Answer(map_distance, pixel_size_); }
  HRESULT FromPoints(double points, double* map_distance) override {
    return Answer(map_distance, points * PointSize());
  }
  HRESULT ToPoints(double map_distance, double* points) override { return Answer(points, map_distance / PointSize()); }

  /// The device rectangle around `area`, which is not empty.
  RECT ToDevice(const WKSEnvelope& area) const;

 private:
  class ScaleSource final : public Facet<IDisplayScaleSource> {
   public:
    ScaleSource(Unknown& owner, double resolution) : Facet(owner), resolution_(resolution) {}
    HRESULT get_ScaleValue(double* value) override { return Answer(value, resolution_); }
    double Resolution() const { return resolution_; }

   private:
    double resolution_;
  };

  /// From the map to the device: a turn and a scaling about the centres.
  struct Projection {
    WKSPoint map_centre{};
    WKSPoint device_centre{};
    double cosine = 1;  ///< Both in pixels for a map unit.
    double sine = 0;

    POINT ToDevice(const WKSPoint& point) const;
  };

  IUnknown* FindInterface(REFIID iid) override { return FindInterfaceIn(iid, *this, device_); }

  void Fit();
  double MapScale() const;
  /// The map distance that one point of a symbol covers.
  double PointSize() const;
  HRESULT AnswerEnvelope(IEnvelope** envelope, const WKSEnvelope& area) const;

  ScaleSource device_;
  RECT frame_;
  WKSEnvelope bounds_;
  double rotation_ = 0;
  double pixel_size_ = 1;
  Projection projection_;
  ComPtr<ISpatialReference> reference_;
  quorUnits units_ = quorUnits::Unknown;
  double reference_scale_ = 0;
  bool scales_symbols_ = true;
  double symbol_resolution_;
};

}  // namespace quor::host
