/*
 * Draws a shapefile with one symbol by reading its records directly rather than through a feature
 * cursor. DrawShapefileFast first asks CanDrawShapefileFast whether the layer needs more than a
 * direct read gives; if it does, `drawn` stays false and the caller has to use a cursor. Otherwise
 * it puts the symbol on the display, unless features are only being counted, opens the file and
 * hands the records one by one to a RecordPainter. RecordsNear may first narrow them by the
 * spatial index beside the file. The symbol has to be in place before the first record is painted.
 */
#include "corvel/shapefile_drawing.h"

#include <filesystem>
#include <optional>

#include "corvel/corvel.h"
#include "corvel/record_painter.h"
#include "corvel/selection_sets.h"
#include "orlan/dataset_helpers.h"
#include "orlan/features.h"
#include "qvcore/error_info.h"
#include "resources/draw_log.h"
#include "tamrel/bin_index.h"

namespace quor::plotra::corvel {
namespace {

/// A display with a time turns the file away even from a layer that does not use time.
bool IsTimed(const Corvel& layer, IDisplay* display) {
  return layer.timing.LetsDisplayTimeApply() &&
         Get(As<ISelectionTimeDisplay>(display), &ISelectionTimeDisplay::get_TimeValue);
}

/// The renderer's one symbol, drawn as it is.
bool DrawsAsItIs(IFeatureRenderer* renderer) {
  // A renderer that lacks one of these interfaces passes that test, since Get then answers 0 or an
  // empty text.
  return Get(As<IRotationRenderer2>(renderer), &IRotationRenderer2::get_SymbolRotation3DFlags) == 0 &&
         Get(As<ISizeRenderer>(renderer), &ISizeRenderer::get_SizeRendererFlags) == 0 &&
         Get(As<ITransparencyRenderer>(renderer), &ITransparencyRenderer::get_TransparencyField).empty();
}

// True when shapes can go to the display in their own coordinates: a reference is missing, both
// are one object, either is unknown, or the two match.
bool NeedsNoProjection(IFeatureClass* feature_class, IDisplay* display) {
  const auto map =
      Get(Get(display, &IDisplay::get_DisplayTransformation), &IDisplayTransformation::get_SpatialReference);
  const auto data = Get(As<IGeoDataset>(feature_class), &IGeoDataset::get_SpatialReference);
  if (!map || !data || SameObject(map, data)) return true;
  return Is<IUnknownCoordinateSystem>(map) || Is<IUnknownCoordinateSystem>(data) ||
         Get(As<ISpatialReferenceMatch>(map), &ISpatialReferenceMatch::IsSameAs, data, VARIANT_FALSE);
}

/// A filter can be there without a transparency, and only the cursor's way installs it.
bool IsUnfiltered(const LayerTransparency& transparency) { return transparency.percent == 0 && !transparency.filter; }

/// The tests come in this order, and the first that fails ends them.
bool CanDrawShapefileFast(const Corvel& layer, IDisplay* display) {
  IFeatureClass* feature_class = layer.binding.Class();
  IFeatureRenderer* renderer = layer.symbology.Renderer();
  // Rows come straight from the file, so whatever would leave some out, vary the symbol or
  // reproject the shapes has to rule this way out.
  return layer.binding.IsShapefile() && !IsTimed(layer, display) && layer.effective_definition.empty() &&
         CountOf(layer.definition_selection_set) <= 0 && Is<ISimpleRenderer>(renderer) && !layer.joins.IsInnerJoin() &&
         layer.drawing.MapLevel() == kAllDrawLevels && IsUnfiltered(layer.effects.Transparency()) &&
         DrawsAsItIs(renderer) && NeedsNoProjection(feature_class, display) &&
         !Get(As<IEditStatus>(feature_class), &IEditStatus::get_IsBeingEdited) && !layer.drawing.ExcludedIds();
}

/// Empty for a class without a workspace.
std::filesystem::path ShapefilePathOf(IFeatureClass* feature_class) {
  const auto workspace = WorkspaceOf(feature_class);
  if (!workspace) return {};
  const std::filesystem::path folder{ToUtf16(Get(workspace, &IWorkspace::get_Path))};
  return SiblingFile(folder / ToUtf16(DatasetName(feature_class) + L".shp"), ".shp");
}

/// The line that one pen draws, if the symbol is no more than that.
ComPtr<ILineStyleSymbol> PlainLineOf(ISymbol* symbol) {
  if (auto line = As<ILineStyleSymbol>(symbol)) return line;
  const auto layers = As<IMultiLayerLineSymbol>(symbol);
  // A multi-layer line counts as plain only with exactly one layer. For a symbol of another kind
  // the count is 0, which also ends here.
  if (Get(layers, &IMultiLayerLineSymbol::get_LayerCount) != 1) return nullptr;
  return As<ILineStyleSymbol>(Get(layers, &IMultiLayerLineSymbol::get_Layer, 0));
}

bool Covers(IEnvelope* area, const WKSEnvelope& bounds) {
  const auto extent = Create<IEnvelope>(CLSID_Envelope);
  if (extent) extent->PutCoords(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
  return Get(As<IGeometryRelation>(area), &IGeometryRelation::Contains, extent);
}

/// The numbers, counted from 1, of the records that may meet `area`. Nothing when every record has to be read.
std::optional<RecNumSet> RecordsNear(const ShpFile& file, IEnvelope* area) {
  // An area that holds the whole extent of the file would leave no record out, so the index is not
  // searched.
  if (!area || Covers(area, file.GetExtent())) return std::nullopt;
  const std::filesystem::path index = SiblingFile(file.Path(), ".sbn");
  std::error_code unreadable;
  // An index older than the shapefile may not match its records, so it is passed over. The error
  // code keeps a failed time query from throwing.
  if (!BinIndex::IndexExists(index) || last_write_time(index, unreadable) < last_write_time(file.Path(), unreadable)) {
    return std::nullopt;
  }
  // Record numbers start at 1, so the set needs one place more than there are records: with 3
  // records the highest number is 3, and the size is 4.
  RecNumSet records{file.GetNumRecords() + 1};
  // An unusable index must lead to a full read; returning the set as it is could leave out records
  // that belong in the area.
  if (BinIndex{index}.Search(area, &records) == BinIndex::kUnusable) return std::nullopt;
  return records;
}

HRESULT ReportShapefileDrawError(HRESULT code) {
  // The description of the failed call is taken before FailWith runs, and is appended to the
  // general text.
  return FailWith(code, Text(StringId::ShapefileDrawFailed) + TakeErrorDescription());
}

}  // namespace

HRESULT DrawShapefileFast(Corvel& layer, IEnvelope* area, IDisplay* display, ITrackCancel* cancel, bool& drawn) {
  drawn = false;
  if (!CanDrawShapefileFast(layer, display)) return S_OK;
  const ComPtr<IFeatureClass> feature_class = layer.binding.Class();
  const auto renderer = As<ISimpleRenderer>(layer.symbology.Renderer());
  const LegendCounter& counter = layer.dynamic_legend.Counter();

  const auto type = Get(feature_class, &IFeatureClass::get_ShapeType);
  const auto symbol = Get(renderer, &ISimpleRenderer::get_Symbol);
  if (!counter.IsCounting()) display->SetSymbol(symbol);
  const auto transformation = Get(display, &IDisplay::get_DisplayTransformation);
  const auto map_reference = Get(transformation, &IDisplayTransformation::get_SpatialReference);
  const auto plain_line = PlainLineOf(symbol);
  // A plain line with an empty colour would leave no mark, so the file is not even opened. `drawn`
  // is set to true to keep the caller from starting a cursor.
  if (Get(Get(plain_line, &ILineSymbol::get_Color), &IColor::get_IsEmpty)) {
    display->SetSymbol(nullptr);
    drawn = true;
    return S_OK;
  }

  RecordPainter painter{display,
                        counter,
                        {.type = type,
                         .plain_line = plain_line != nullptr,
                         .point_reference = layer.georeference.SpatialReference(),
                         .renderer = renderer,
                         .transformation = transformation,
                         .map_reference = map_reference}};
  // A file that does not open leaves the drawing to the cursor, with the symbol in place.
  ShpFile file{ShapefilePathOf(feature_class)};
  if (!file.Open()) return S_OK;

  // From here on each way out clears the symbol, be it the end of the file, a cancel or an error.
  const ScopeExit clear_symbol{[&] { display->SetSymbol(nullptr); }};
  // Set before the first record, so a failure or a cancel midway still counts as drawn and the
  // features are not drawn again by a cursor.
  drawn = true;
  const int count = file.GetNumRecords();
  LogFeatureCount(Corvel::kClassName, count);
  const auto nearby = RecordsNear(file, area);
  for (int index = 0; index < count && !painter.IsDone() && !IsCancelled(cancel); ++index) {
    // The loop counts from 0 and the set from 1: index 0 asks for record number 1.
    if (nearby && !nearby->IsMember(index + 1)) continue;
    if (const HRESULT result = painter.Paint(file, index); FAILED(result)) return ReportShapefileDrawError(result);
  }
  return S_OK;
}

}  // namespace quor::plotra::corvel
