// How the class-breaks renderer finds the symbol of a feature, and draws.
#include <algorithm>
#include <cmath>

#include "orlan/barriers.h"
#include "renderers/class_breaks_renderer.h"
#include "renderers/symbol_levels.h"

namespace quor::plotra {
namespace {

// The two levels that hold no class symbol.
constexpr LONG kBackgroundLevel = -2;
constexpr LONG kExclusionLevel = -3;

}  // namespace

// Finding the class

std::optional<double> ClassBreaksRenderer::GetFeatureValue(IFeature* feature) const {
  const auto value = ReadQuotient(feature, field_index_, divisor_index_);
  if (value && normalization_.TakesLogarithm()) return std::log10(*value);
  if (value && normalization_.TakesPercentage()) return normalization_.Percentage(*value);
  return value;
}

// Nothing sorts the breaks, so the first that fits decides. None fits the logarithm of a negative value.
std::optional<LONG> ClassBreaksRenderer::FindBreak(double value) const {
  if (value < minimum_) return std::nullopt;
  const auto found = std::ranges::find_if(breaks_, [value](const Break& bounds) { return value <= bounds.maximum; });
  if (found == breaks_.end()) return std::nullopt;
  return static_cast<LONG>(found - breaks_.begin());
}

LegendMatch ClassBreaksRenderer::FindClass(double value) const {
  const auto found = FindBreak(value);
  return found ? MatchOf(LegendClassAt(group_, Paired(*found))) : LegendMatch{};
}

ComPtr<ISymbol> ClassBreaksRenderer::FindClassSymbol(IFeature* feature) const {
  const auto value = GetFeatureValue(feature);
  return value ? FindClass(*value).symbol : nullptr;
}

HRESULT ClassBreaksRenderer::get_SymbolByFeature(IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  *symbol = nullptr;
  const auto own = FindClassSymbol(feature);
  return own && SUCCEEDED(AnswerFittedCopy(symbol, own, feature)) ? S_OK : E_FAIL;
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::LookupSymbol(VARIANT_BOOL /*first_pass*/, IFeature* feature, ISymbol** symbol) try {
  RETURN_IF_NULL(feature, symbol);
  *symbol = nullptr;
  const auto own = FindClassSymbol(feature);
  return own ? AnswerFittedSymbol(symbol, own, feature) : E_FAIL;
}
CATCH_RETURN()

HRESULT ClassBreaksRenderer::LookupLegendClass(IFeature* feature, LONG* group_index, LONG* class_index) try {
  RETURN_IF_NULL(feature, group_index, class_index);
  const auto value = GetFeatureValue(feature);
  if (!value || *value < minimum_) return E_FAIL;
  *group_index = 0;
  if (const auto found = FindBreak(*value)) *class_index = Paired(*found);
  return S_OK;
}
CATCH_RETURN()

// What the layer asks before it draws

HRESULT ClassBreaksRenderer::PrepareFilter(IFeatureClass* feature_class, IQueryFilter* filter) try {
  if (!GetFieldIndex(feature_class, field_, field_index_)) return E_FAIL;
  if (!filter) return S_OK;
  if (graduated_) AddObjectIDField(feature_class, filter);  // for sorted drawing
  filter->AddField(BString{field_});
  divisor_index_ = kNoField;
  if (normalization_.DividesByField()) {
    RETURN_IF_FAILED(RequireField(feature_class, filter, normalization_.field, divisor_index_));
  }
  RETURN_IF_FAILED(PrepareRotationAndSize(feature_class, filter));
  PrepareExclusion(feature_class, filter);
  return PrepareRemainingFields(feature_class, filter);
}
CATCH_RETURN()

bool ClassBreaksRenderer::DrawsIn(quorDrawPhase phase) const {
  return phase == quorDrawPhase::Geography || (phase == quorDrawPhase::Annotation && background_);
}

HRESULT ClassBreaksRenderer::get_DynamicLegendFlags(LONG* phases) {
  const LONG annotation = background_ ? static_cast<LONG>(quorDrawPhase::Annotation) : 0;
  return Answer(phases, static_cast<LONG>(quorDrawPhase::Geography) | annotation);
}

std::set<LONG> ClassBreaksRenderer::SymbolLevels() {
  std::set<LONG> levels;
  if (background_) {
    levels.insert(kBackgroundLevel);
  } else {
    for (LONG index = 0; index < BreakCount(); ++index) CollectLevels(SymbolAt(index), levels);
  }
  if (DrawsExclusionClass()) levels.insert(kExclusionLevel);
  return levels;
}

// Drawing

// Neither a failing cursor nor a failing search for the excluded features fails the draw.
HRESULT ClassBreaksRenderer::Draw(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display,
                                  ITrackCancel* cancel) try {
  RETURN_IF_NULL(cursor, display);
  if (!DrawsIn(phase)) return E_FAIL;
  const bool geography = phase == quorDrawPhase::Geography;
  if (field_index_ == kNoField || breaks_.empty() || (geography && !DrawsCurrentLevel())) return S_OK;

  if (DrawLevel() != kExclusionLevel) DrawFeatures(cursor, phase, display, cancel);
  if (geography && DrawsExclusionClass() && (DrawLevel() == kExclusionLevel || DrawLevel() == kAllDrawLevels)) {
    auto settings = PainterSettings(FeaturePainter::FilterValue::Asked);
    settings.size = nullptr;
    FeaturePainter painter{display, settings};
    ExclusionDraw(painter, Counter(), cancel);
  }
  return S_OK;
}
CATCH_RETURN()

void ClassBreaksRenderer::DrawFeatures(IFeatureCursor* cursor, quorDrawPhase phase, IDisplay* display,
                                       ITrackCancel* cancel) {
  barriers_.clear();
  MakeTransparencyFilterOpaque();
  FeaturePainter painter{display, PainterSettings(FeaturePainter::FilterValue::Asked)};
  LONG count = 0;
  ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    const auto value = GetFeatureValue(feature);
    if (!value) return true;
    if (background_ && phase == quorDrawPhase::Geography) {
      DrawBackground(feature, display);
      return true;
    }
    if (TestExclusion(feature) != Exclusion::Kept) return true;
    ++count;
    // Each feature asks its class, which the host may have changed while it was drawing.
    const LegendMatch match = FindClass(*value);
    if (!match.symbol) return true;
    if (background_) {
      DrawOverBackground(painter, feature, display, match);
    } else if (Counter().IsCounting()) {
      CountFeature(feature, match.legend_class);
    } else {
      DrawAtCurrentLevel(painter, feature, match.symbol);
    }
    return true;
  });
  LogFeatureCount(kClassName, count);
}

void ClassBreaksRenderer::DrawBackground(IFeature* feature, IDisplay* display) const {
  if (DrawLevel() > 0 || Counter().IsCounting()) return;
  if (const auto drawable = As<IFeatureDraw>(feature)) {
    drawable->Draw(quorDrawPhase::Geography, display, As<ISymbol>(background_), VARIANT_FALSE, nullptr,
                   quorDrawStyle::Normal);
  }
}

// Over a background the symbols are drawn whole, at any level.
void ClassBreaksRenderer::DrawOverBackground(FeaturePainter& painter, IFeature* feature, IDisplay* display,
                                             const LegendMatch& match) {
  if (barrier_weight_ > 0) AddBarrierEnvelope(feature, display, match.symbol);
  if (Counter().IsCounting()) {
    CountFeature(feature, match.legend_class);
  } else {
    painter.DrawFeature(feature, match.symbol);
  }
}

// The shape is taken before the class is asked whether it counts.
void ClassBreaksRenderer::CountFeature(IFeature* feature, ILegendClass* legend_class) const {
  const auto shape = GetShape(feature);
  const auto counted = As<IDynamicLegendClass>(legend_class);
  Counter().CountShape(counted, shape);
}

// Barriers for labels

void ClassBreaksRenderer::AddBarrierEnvelope(IFeature* feature, IDisplay* display, ISymbol* symbol) {
  const OLE_HANDLE hdc = Get(display, &IDisplay::get_hDC);
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  const auto shape = GetShape(feature);
  // A point is its own anchor; an area has one of its own.
  auto anchor = As<IPoint>(shape);
  if (const auto area = As<IAreaShape>(shape)) anchor = Get(area, &IAreaShape::get_AnchorPoint);
  if (!anchor || FAILED(symbol->QueryBoundary(hdc, transformation, anchor, boundary_))) return;
  barriers_.push_back(Get(Get(boundary_, &IGeometry::get_Envelope), &IEnvelope::QueryWKS));
}

HRESULT ClassBreaksRenderer::GetBarriers(IDisplay* /*display*/, IGeometryCollection* barriers, IGeometry* /*extent*/,
                                         ITrackCancel* cancel) {
  RETURN_IF_NULL(barriers, PreparedClass());
  if (Get(PreparedClass(), &IFeatureClass::get_ShapeType) == quorGeometryType::Point) return S_OK;
  for (LONG index = 0; HasIndex(barriers_, index); ++index) {
    ComPtr<IEnvelope> envelope;
    RETURN_IF_FAILED(QvCreateInstance(CLSID_Envelope, envelope));
    envelope->SetFromWKS(&barriers_[index]);
    AddBarrier(barriers, envelope);
    if (IsCancelled(cancel)) break;
  }
  return S_OK;
}

}  // namespace quor::plotra
