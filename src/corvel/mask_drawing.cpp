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

/// Takes what `trace` draws out of the clip region.
template <class Trace>
bool CutOut(HDC dc, Trace trace) {
  BeginPath(dc);
  trace();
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

  const auto is_kept = [&](IFeature* feature) { return ExclusionOf(feature, excluded) != Exclusion::Excluded; };
  const auto trace = [&](IFeature* feature) {
    PassOn(GetShape(feature), &IGeometryOperator::Clip, area);
    PassOn(feature, &IFeatureDraw::Draw, quorDrawPhase::Geography, display, nullptr, VARIANT_TRUE, nullptr,
           quorDrawStyle::Normal);
  };

  if (GetObjectType(dc) != OBJ_ENHMETADC) {
    const auto trace_kept = [&](IFeature* feature) {
      if (is_kept(feature)) trace(feature);
      return true;
    };
    return CutOut(dc, [&] { ForEachFeature(cursor, cancel, trace_kept); }) ? S_OK : E_FAIL;
  }

  // Exporters take a metafile's mask one feature at a time.
  ExportRecord{ExportRecordType::BeginClipPath}.WriteTo(dc);
  bool cut = true;
  ForEachFeature(cursor, cancel, [&](IFeature* feature) {
    cut = !is_kept(feature) || CutOut(dc, [&] { trace(feature); });
    return cut;
  });
  if (!cut) return E_FAIL;
  ExportRecord{ExportRecordType::EndClipPath}.WriteTo(dc);
  return S_OK;
}

}  // namespace quor::plotra::corvel
