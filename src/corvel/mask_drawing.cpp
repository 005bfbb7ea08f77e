#include "corvel/mask_drawing.h"

#include "corvel/drawing.h"
#include "orlan/export_record.h"
#include "orlan/features.h"
#include "orlan/regions.h"
#include "plotra/host/symbol.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {
namespace {

/// A fill that only traces shapes into the open path.
ComPtr<ISymbol> MakeMaskSymbol() {
  const auto fill = Create<IFillSymbol>(CLSID_FillStyleSymbol);
  if (!fill) return nullptr;
  fill->putref_Outline(nullptr);
  PassOn(fill, &IMaskFillSymbol::put_TracesPath, VARIANT_TRUE);
  PassOn(fill, &IMaskFillSymbol::put_DrawsOutline, VARIANT_FALSE);
  return As<ISymbol>(fill);
}

/// Takes the path that was drawn since BeginPath out of the clip region.
bool CutOutPath(HDC dc) {
  bool cut = EndPath(dc);
  if (cut) {
    // Features that overlap must not cancel each other out.
    const int fill_mode = SetPolyFillMode(dc, WINDING);
    // An empty path is refused without an error.
    SetLastError(ERROR_SUCCESS);
    cut = SelectClipPath(dc, RGN_DIFF) || GetLastError() == ERROR_SUCCESS;
    SetPolyFillMode(dc, fill_mode);
  }
  if (!cut) AbortPath(dc);
  return cut;
}

}  // namespace

HRESULT DrawMaskPath(IFeatureCursor* cursor, IDisplay* display, ITrackCancel* cancel, IFeatureIDSet* excluded) {
  constexpr LONG kMaskCode = 103022;
  RETURN_IF_NULL(cursor);
  ServerLogger{}.LogMessage(ServerLogger::kDrawLevel, kDrawLogSource, kMaskCode, Text(StringId::DrawingAsMask));
  display->SetSymbol(MakeMaskSymbol());
  const ScopeExit restore_draw_state{[&] { display->SetSymbol(nullptr); }};
  const HDC dc = FromOleHandle<HDC>(Get(display, &IDisplay::get_hDC));
  const auto area = Get(DrawAreaOf(display), &IGeometry::get_Envelope);

  // Exporters take a metafile's mask one feature at a time; any other context takes all features as one path.
  const bool per_feature = GetObjectType(dc) == OBJ_ENHMETADC;
  if (per_feature) {
    ExportRecord{ExportRecordType::BeginClipPath}.WriteTo(dc);
  } else {
    BeginPath(dc);
  }
  for (ComPtr<IFeature> feature;;) {
    const HRESULT fetched = cursor->NextFeature(feature.Put());
    if (fetched == S_FALSE) break;
    // Every shape that comes is clipped, also one that is then passed over.
    if (feature) PassOn(GetShape(feature), &IGeometryOperator::Clip, area);
    if (IsCancelled(cancel)) break;
    if (fetched == kDataErrorUnreadableRow) continue;
    if (FAILED(fetched) || !feature) break;
    if (ExclusionOf(feature, excluded) == Exclusion::Excluded) continue;
    if (per_feature) BeginPath(dc);
    PassOn(feature, &IFeatureDraw::Draw, quorDrawPhase::Geography, display, nullptr, VARIANT_TRUE, nullptr,
           quorDrawStyle::Normal);
    if (per_feature && !CutOutPath(dc)) return E_FAIL;
  }
  if (!per_feature) return CutOutPath(dc) ? S_OK : E_FAIL;
  ExportRecord{ExportRecordType::EndClipPath}.WriteTo(dc);
  return S_OK;
}

}  // namespace quor::plotra::corvel
