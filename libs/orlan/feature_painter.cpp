/*
 * Draws each feature with its symbol fitted to it, then undoes the fitting, so that a symbol
 * shared by many features starts each one unchanged. Transparency goes through a display filter
 * that is touched only when the alpha changes. Both DrawFeature overloads follow one order: read
 * the alpha in force, fit the marker, apply the alpha, set the symbol, paint and restore.
 */
#include "orlan/feature_painter.h"

namespace quor {

FeaturePainter::FeaturePainter(IDisplay* display, const Settings& settings)
    : display_(display),
      settings_(settings),
      fits_markers_(settings.rotation.Rotates() || (settings.size && settings.size->Sizes())),
      filter_(settings.names_transparency_field || settings.filter_value == FilterValue::Asked
                  ? settings.transparency_filter
                  : nullptr) {
  // alpha_ is already kOpaque here, so the filter and the remembered value agree before the first
  // feature.
  if (filter_ && settings.filter_value == FilterValue::Remembered) filter_->put_Transparency(alpha_);
}

FeaturePainter::~FeaturePainter() {
  // In the asked mode the field index decides, not the filter, so the display's filter is cleared
  // even if none was given.
  const bool asked = settings_.filter_value == FilterValue::Asked;
  if (asked ? settings_.transparency_index != kNoField : filter_ != nullptr) display_->putref_Filter(nullptr);
}

void FeaturePainter::DrawFeature(IFeature* feature, ISymbol* symbol) {
  const short current = CurrentTransparency();
  const auto marker = MarkerToFit(symbol);
  // Declared before the fitting, so the marker is restored on every way out, after the painting.
  const ScopeExit restore{[&] { Restore(marker); }};
  Fit(feature, marker);
  ApplyTransparency(feature, current);
  display_->SetSymbol(symbol);
  if (symbol) Paint(feature, symbol);
}

void FeaturePainter::DrawFeature(IFeature* feature, IFeatureDraw* drawable, ISymbol* symbol) {
  const short current = CurrentTransparency();
  const auto marker = MarkerToFit(symbol);
  // The drawing object may be a feature other than the one passed in. Its own values then drive
  // rotation, size and transparency; if it is no feature, the one passed in does.
  const auto own = drawable ? As<IFeature>(drawable) : nullptr;
  IFeature* const fitted = own ? own.Get() : feature;
  const ScopeExit restore{[&] { Restore(marker); }};
  Fit(fitted, marker);
  ApplyTransparency(fitted, current);
  display_->SetSymbol(symbol);
  if (drawable && symbol) PaintWith(fitted, drawable, symbol);
}

void FeaturePainter::FitMarker(IFeature* feature, IMarkerSymbol* marker) {
  settings_.rotation.RotateSymbol(feature, marker);
  if (settings_.size) settings_.size->SizeSymbol(feature, marker);
}

void FeaturePainter::RestoreMarker(IMarkerSymbol* marker) {
  settings_.rotation.ResetAngles(marker);
  if (settings_.size) settings_.size->ResetSize(marker);
}

short FeaturePainter::CurrentTransparency() {
  // Asking anew picks up an alpha that other code has set since the last feature.
  if (filter_ && settings_.filter_value == FilterValue::Asked) {
    alpha_ = Get(filter_, &ITransparencyDisplayFilter::get_Transparency);
  }
  return alpha_;
}

void FeaturePainter::ApplyTransparency(IFeature* feature, short current) {
  if (!filter_) return;
  const short alpha = GetFeatureTransparency(feature, settings_.transparency_index);
  // After a feature of alpha 153, a second one of 153 changes nothing, while an opaque one puts
  // 255 into the filter, which stays on the display. Until the alpha first changes, the painter
  // installs no filter.
  if (alpha == current) return;
  alpha_ = alpha;
  filter_->put_Transparency(alpha);
  // A filter that is asked goes back on the display as whatever it answers for a display filter.
  if (settings_.filter_value == FilterValue::Asked) {
    display_->putref_Filter(As<IDisplayFilter>(filter_));
  } else {
    display_->putref_Filter(filter_);
  }
}

bool FeaturePainter::Paint(IFeature* feature, ISymbol* symbol) {
  const auto drawable = As<IFeatureDraw>(feature);
  if (!drawable) return false;
  PaintWith(feature, drawable, symbol);
  return true;
}

void FeaturePainter::PaintWith(IFeature* feature, IFeatureDraw* drawable, ISymbol* symbol) {
  // The export records enclose the drawing: the opening one comes before it, attributes and links
  // after it, then the closing one. The result of the draw is not looked at, so the record is
  // closed in any case.
  settings_.exports.BeginFeature(feature, display_);
  drawable->Draw(quorDrawPhase::Geography, display_, symbol, VARIANT_TRUE, nullptr, quorDrawStyle::Normal);
  settings_.exports.GenerateExportInfo(feature, display_);
  settings_.exports.EndFeature(display_);
}

}  // namespace quor
