#pragma once

#include "orlan/export_support.h"
#include "orlan/features.h"
#include "orlan/rotation_renderer.h"
#include "orlan/size_renderer.h"

namespace quor {

/// Paints the features of one pass over a cursor, each with its own rotation, size, transparency and export records.
class FeaturePainter {
 public:
  /// Where the painter learns the transparency in force before it gives a feature its own.
  enum class FilterValue {
    /// The filter takes part only while a transparency field is named, found or not, and the painter remembers what
    /// it last set.
    Remembered,
    /// A filter given takes part whatever the field, and is asked before each feature. The caller makes it opaque
    /// before the painter starts.
    Asked,
  };

  struct Settings {
    RotationRenderer& rotation;
    SizeRenderer* size;  ///< null leaves the sizes alone
    const ExportSupport& exports;
    LONG transparency_index;
    ITransparencyDisplayFilter* transparency_filter;  ///< null leaves the features opaque
    FilterValue filter_value = FilterValue::Remembered;
    bool names_transparency_field = false;  ///< whether a field is named, though `transparency_index` may not find it
  };

  FeaturePainter(IDisplay* display, const Settings& settings);
  FeaturePainter(const FeaturePainter&) = delete;
  FeaturePainter& operator=(const FeaturePainter&) = delete;
  /// Takes the transparency filter off the display: a remembered one when it took part, one that was asked when there
  /// is a transparency field.
  ~FeaturePainter();

  /// Fits `symbol` to the feature, sets it on the display, draws and restores it. A null symbol is set, but draws
  /// nothing.
  void DrawFeature(IFeature* feature, ISymbol* symbol);
  /// The same with the object that the caller had the feature give for drawing, before anything else; its feature
  /// is the one fitted, painted and exported. Null draws nothing.
  void DrawFeature(IFeature* feature, IFeatureDraw* drawable, ISymbol* symbol);

  /// Draws with a symbol that is on the display already. False for a feature that cannot draw itself.
  bool DrawWithInstalledSymbol(IFeature* feature, ISymbol* symbol) {
    if (filter_) ApplyTransparency(feature, CurrentTransparency());
    return Paint(feature, symbol);
  }

  /// The symbol as a marker, which it is asked for in any case; null when it is none, or when markers are neither
  /// turned nor sized.
  ComPtr<IMarkerSymbol> MarkerToFit(ISymbol* symbol) const { return ToFit(As<IMarkerSymbol>(symbol)); }
  /// `marker`, or null when markers are neither turned nor sized.
  ComPtr<IMarkerSymbol> ToFit(ComPtr<IMarkerSymbol> marker) const {
    return fits_markers_ ? std::move(marker) : nullptr;
  }
  /// Both take null. A draw calls them for every feature, mostly with null, so that test costs no call.
  void Fit(IFeature* feature, IMarkerSymbol* marker) {
    if (marker) FitMarker(feature, marker);
  }
  void Restore(IMarkerSymbol* marker) {
    if (marker) RestoreMarker(marker);
  }

 private:
  void FitMarker(IFeature* feature, IMarkerSymbol* marker);
  void RestoreMarker(IMarkerSymbol* marker);
  /// The transparency in force before the feature is drawn.
  short CurrentTransparency();
  void ApplyTransparency(IFeature* feature, short current);
  bool Paint(IFeature* feature, ISymbol* symbol);
  void PaintWith(IFeature* feature, IFeatureDraw* drawable, ISymbol* symbol);

  IDisplay* const display_;
  const Settings settings_;
  const bool fits_markers_;
  const ComPtr<ITransparencyDisplayFilter> filter_;  // null when it takes no part
  short alpha_ = kOpaque;
};

}  // namespace quor
