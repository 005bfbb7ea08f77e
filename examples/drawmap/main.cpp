// A small host: layers in, PNG out. All it does to a layer goes through COM.
#include <cstdio>

#include "examples/drawmap/arguments.h"
#include "examples/drawmap/png.h"
#include "host/data/layer_file.h"
#include "host/display/image_display.h"
#include "host/registration.h"
#include "host/symbols/makers.h"
#include "platform/environment.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/class_ids.h"
#include "plotra/corvel.h"
#include "plotra/group_layer.h"
#include "plotra/host/classification.h"
#include "plotra/host/name.h"
#include "plotra/host/query.h"
#include "plotra/host/workspace.h"
#include "plotra/layer_definition.h"
#include "plotra/layer_selection.h"
#include "plotra/unique_value_renderer.h"
#include "qvcore/enumerator.h"
#include "qvcore/error_info.h"
#include "qvcore/file_system_path.h"
#include "qvcore/services.h"

namespace drawmap {
namespace {

using namespace quor;

/// Stops the program on a failure, with the reason that the failing object left behind.
void Check(HRESULT result, const String& what) {
  // S_FALSE passes as well, since it is a success code.
  if (SUCCEEDED(result)) return;
  // Only the first line of the description is kept, so the complaint stays on one line.
  const String reason = Split(TakeErrorDescription(), L"\n").front();
  throw std::runtime_error(ToUtf8(reason.empty() ? what : String::Format(L"%s: %s", what, reason)));
}

/// The program says what went wrong itself, so the library's message boxes stay closed.
class NoMessageBoxes : public HostServices {
  // The caller goes on as if the user had pressed OK.
  int ShowMessage(HWND /*owner*/, const String& /*text*/, const String& /*caption*/, UINT /*flags*/) override {
    return IDOK;
  }
};

ComPtr<ILayer> OpenLayer(const String& path) {
  const auto name = Create<IFileName>(CLSID_FileName);
  name->put_Path(BString{path});
  // The factory may list several layers for one path; only the first is used.
  const auto layers = Drain(Get(Create<ILayerFactory>(CLSID_CorvelFactory), &ILayerFactory::Create, name));
  // This must come before front(), which is undefined on an empty list. Check throws, so the lines
  // below see at least one layer.
  Check(layers.empty() ? E_FAIL : S_OK, L"cannot open " + path);
  // A layer can open and still lack its data, so this is tested apart, with its own message.
  Check(Get(layers.front(), &ILayer::get_Valid) ? S_OK : E_FAIL, L"cannot find the data of " + path);
  return layers.front();
}

// Any shape that is neither points nor a polyline gets a fill.
ComPtr<IUnknown> PlainRenderer(COLORREF color, quorGeometryType shape) {
  constexpr double kMarkerSize = 4;
  const bool points = shape == quorGeometryType::Point || shape == quorGeometryType::Multipoint;
  const auto renderer = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  renderer->putref_Symbol(points                                ? host::MakeMarker(color, kMarkerSize)
                          : shape == quorGeometryType::Polyline ? host::MakeLine(color)
                                                                : host::MakeFill(color));
  return renderer;
}

// Sets only the field and the colours. No values are added here; Symbolize calls Update on the
// result to classify the layer's data.
ComPtr<IUnknown> UniqueValueRenderer(const String& field) {
  const auto renderer = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  renderer->put_FieldCount(1);
  renderer->put_Field(0, BString{field});
  As<IUniqueValueRenderer2>(renderer)->putref_ColorRamp(host::MakeRamp(
      {RGB(110, 160, 205), RGB(100, 170, 120), RGB(230, 180, 80), RGB(200, 100, 90), RGB(160, 200, 225)}));
  return renderer;
}

ComPtr<IUnknown> ClassBreaksRenderer(const String& field, LONG count) {
  const auto method = Create<IUID>(CLSID_UID);
  // The method is named by the text of its class identifier, not by an object of that class.
  method->put_Value(Variant{GuidToText(CLSID_QuantileMethod)});
  const auto renderer = Create<IClassBreaksRenderer>(CLSID_ClassBreaksRenderer);
  renderer->put_Field(BString{field});
  // Only the number of classes is given; where they end is left to Update, called in Symbolize.
  renderer->put_BreakCount(count);
  As<IClassBreaksUIProperties>(renderer)->putref_ClassificationMethod(method);
  As<IClassBreaksUIProperties2>(renderer)->putref_ColorRamp(
      host::MakeRamp({RGB(250, 190, 90), RGB(225, 95, 50), RGB(130, 20, 50)}));
  return renderer;
}

// The parser lets through at most one of the three choices, so no later line replaces the renderer
// of an earlier one. With none of them the layer is not touched, which matters because it is null
// for a layer without features.
void Symbolize(IGeoCorvel* layer, const LayerArguments& options) {
  ComPtr<IUnknown> renderer;
  if (options.color) renderer = PlainRenderer(*options.color, Get(As<ICorvel2>(layer), &ICorvel2::get_ShapeType));
  if (!options.unique_field.empty()) renderer = UniqueValueRenderer(options.unique_field);
  if (!options.breaks_field.empty()) renderer = ClassBreaksRenderer(options.breaks_field, options.break_count);
  // Classifying comes before the renderer is handed over, so a failure leaves the layer with the
  // renderer it had. One that does not offer this interface is set as it is.
  if (const auto thematic = As<IFeatureRendererUpdate>(renderer)) {
    // One of the two field names is empty, so joining them gives the one in use.
    Check(thematic->Update(layer), L"cannot classify by " + options.unique_field + options.breaks_field);
  }
  if (renderer) Check(layer->putref_Renderer(As<IFeatureRenderer>(renderer)), L"cannot set the renderer");
}

// The order counts: the filter is in place before the renderer is classified, and saving comes
// last, so that the file is written from the layer with all options applied.
void ApplyOptions(ILayer* layer, const LayerArguments& options) {
  const auto features = As<IGeoCorvel>(layer);
  // Past this line, features can be null only if no option below needs it.
  if (options.ChangesFeatures()) Check(features ? S_OK : E_FAIL, options.path + L" is no feature layer");
  if (!options.where.empty()) {
    As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{options.where});
    ComPtr<IFeatureCursor> trial;  // the layer takes any text; only a search tries it
    Check(features->SearchDisplayFeatures(nullptr, VARIANT_TRUE, trial.Put()), L"cannot filter by " + options.where);
  }
  Symbolize(features, options);
  if (!options.select.empty()) {
    const auto filter = Create<IQueryFilter>(CLSID_QueryFilter);
    filter->put_WhereClause(BString{options.select});
    Check(As<IFeatureSelection>(layer)->SelectFeatures(filter, quorSelectionMethod::Replace, VARIANT_FALSE),
          L"cannot select " + options.select);
  }
  if (!options.save_path.empty())
    Check(host::SaveLayerFile(layer, options.save_path), L"cannot save " + options.save_path);
}

void DrawMap(const Arguments& arguments) {
  // Declared first, so it exists before the first Create and is destroyed after the layers and the
  // display.
  const host::Registration registration;

  const auto map = Create<IGroupLayer2>(CLSID_GroupLayer);
  for (const LayerArguments& options : arguments.layers) {
    const auto layer = OpenLayer(options.path);
    ApplyOptions(layer, options);
    // Each layer goes in at the top, so the first one named ends up at the bottom: A B C lie as C,
    // B, A from the top down.
    map->Insert(layer, 0);
  }

  // Asked only after all layers are in, so it covers them all.
  const WKSEnvelope whole = Get(Get(As<IGeoDataset>(map), &IGeoDataset::get_Extent), &IGeometry::QueryBounds);
  const auto display =
      Make<host::ImageDisplay>(host::View{arguments.width, arguments.height, arguments.extent.value_or(whole)});
  // Each phase runs through the whole map before the next begins, so the annotation of a lower
  // layer is drawn after the geography of those above it.
  for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Annotation, quorDrawPhase::Selection}) {
    Check(map->Draw(phase, display, nullptr), L"cannot draw the map");
  }
  const auto pixels = display->Pixels();
  const auto width = static_cast<std::size_t>(arguments.width);
  // The rows lie one after another without padding, so row y starts at y * width. The pixels stay
  // in a local variable because the writer reads them through these pointers.
  if (!png::WriteFile(ToPath(String::FromUtf8(arguments.output)), width, static_cast<std::size_t>(arguments.height),
                      [&](std::size_t y) { return pixels.data() + y * width; }))
    throw std::runtime_error("cannot write " + arguments.output);
}

}  // namespace
}  // namespace drawmap

int main(int argc, char** argv) try {
  // Static, because the library is given a pointer to it and may still use it after main has
  // returned.
  static drawmap::NoMessageBoxes services;
  quor::SetServices(&services);
  // The words are parsed before DrawMap registers anything, so a mistake in them ends the program
  // early.
  drawmap::DrawMap(drawmap::ParseArguments(quor::ProgramArguments(argc, argv)));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "drawmap: %s\n", error.what());
  // A wrong command line, or a request for help, ends with 2, and any other failure with 1.
  return dynamic_cast<const drawmap::UsageError*>(&error) ? 2 : 1;
}
