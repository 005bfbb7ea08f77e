#include "tests/fuzz/targets.h"

#include <algorithm>
#include <cstring>

#include "host/data/layer_file.h"
#include "plotra/host/element.h"
#include "plotra/host/serialization.h"
#include "tests/support/annotation.h"
#include "tests/support/classes.h"
#include "tests/support/display.h"
#include "tests/support/files.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

const host::View kView{64, 64, {0, 0, 100, 100}};
constexpr const char* kShapefileParts[] = {"input.shp", "input.shx", "input.sbn", "input.dbf"};

void DrawAllPhases(ILayer* layer) {
  const auto image = Make<host::ImageDisplay>(kView);
  for (const auto phase : {quorDrawPhase::Geography, quorDrawPhase::Annotation, quorDrawPhase::Selection}) {
    layer->Draw(phase, image, nullptr);
  }
}

Bytes JoinedShapefile() {
  return BytesOf([](StreamWriter& out) {
    for (const char* part : kShapefileParts) {
      const Bytes content = BytesOfFile(part);
      out.Short(static_cast<SHORT>(content.size())).Bytes(content.data(), content.size());
    }
  });
}

}  // namespace

std::span<const FuzzBench::Target> FuzzBench::Targets() {
  static constexpr Target kTargets[] = {
      {"load", &FuzzBench::LoadObject, &FuzzBench::ObjectSeeds},
      {"xml", &FuzzBench::ReadRendererXml, &FuzzBench::XmlSeeds},
      {"layer-file", &FuzzBench::OpenLayerFile, &FuzzBench::LayerFileSeeds},
      {"shapefile", &FuzzBench::DrawShapefile, &FuzzBench::ShapefileSeeds},
      {"annotation", &FuzzBench::DrawAnnotation, &FuzzBench::AnnotationSeeds},
  };
  return kTargets;
}

void FuzzBench::Use(IUnknown* object) const {
  if (const auto layer = As<ILayer>(object)) DrawAllPhases(layer);
  if (const auto renderer = As<IFeatureRenderer>(object)) {
    const auto towns = LayerOver(specimens_.Towns());
    towns->putref_Renderer(renderer);
    DrawAllPhases(towns);
  }
  if (const auto persist = As<IPersistStream>(object)) {
    for (const auto version : {quorTelvarVersion1, quorTelvarVersionCurrent})
      persist->Save(Make<TestStream>(Bytes{}, version), FALSE);
  }
}

void FuzzBench::LoadObject(Input input) const {
  if (input.empty()) return;
  const auto object = Create<IUnknown>(kLibraryClasses[input.front() % std::size(kLibraryClasses)].id);
  Load(object, {input.begin() + 1, input.end()});
  Use(object);  // a failed load must leave a usable object too
}

std::vector<Bytes> FuzzBench::ObjectSeeds() const {
  std::vector<Bytes> seeds;
  for (const auto& specimen : specimens_.All()) {
    const CLSID id = Get(As<IClassID>(specimen), &IClassID::GetClassID);
    const auto* row = std::ranges::find_if(kLibraryClasses, [&](const LibraryClass& c) { return c.id == id; });
    for (const auto version : {quorTelvarVersion0, quorTelvarVersion3, quorTelvarVersionCurrent}) {
      Bytes& seed = seeds.emplace_back(Save(specimen, version));
      seed.insert(seed.begin(), static_cast<BYTE>(row - kLibraryClasses));
    }
  }
  return seeds;
}

void FuzzBench::ReadRendererXml(Input input) const {
  const auto serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  const String xml = String::FromUtf8({reinterpret_cast<const char*>(input.data()), input.size()});
  const auto object = Get(serializer, &IXMLSerializer::ReadFromString, BString{xml});
  if (!object) return;
  Use(object);
  Get(serializer, &IXMLSerializer::WriteToString, object, nullptr);
}

std::vector<Bytes> FuzzBench::XmlSeeds() const {
  std::vector<Bytes> seeds;
  for (const auto& specimen : specimens_.All()) {
    if (!Is<IXMLSerialize>(specimen)) continue;
    const std::string xml =
        ToUtf8(Get(Create<IXMLSerializer>(CLSID_XMLSerializer), &IXMLSerializer::WriteToString, specimen, nullptr));
    seeds.emplace_back(xml.begin(), xml.end());
  }
  return seeds;
}

void FuzzBench::OpenLayerFile(Input input) const {
  const RecordedServices no_message_boxes;
  WriteBytes("input.lyr", input);
  Use(OpenLayer(folder_ / L"input.lyr"));
}

std::vector<Bytes> FuzzBench::LayerFileSeeds() const {
  std::vector<Bytes> seeds;
  for (const auto& specimen : specimens_.All()) {
    const auto layer = As<ILayer>(specimen);
    if (layer && SUCCEEDED(host::SaveLayerFile(layer, folder_ / L"seed.lyr"))) seeds.push_back(BytesOfFile("seed.lyr"));
  }
  return seeds;
}

void FuzzBench::DrawShapefile(Input input) const {
  for (const char* part : kShapefileParts) {
    const size_t wanted = input.size() < 2 ? 0 : input[0] | input[1] << 8;
    input = input.subspan(std::min<size_t>(2, input.size()));
    const Input content = input.first(std::min(wanted, input.size()));
    WriteBytes(part, content);
    input = input.subspan(content.size());
  }
  const RecordedServices no_message_boxes;
  const auto layer = As<IGeoCorvel>(OpenLayer(folder_ / L"input.shp"));
  if (!layer) return;
  DrawAllPhases(layer);
  const auto corner = Make<host::ImageDisplay>(host::View{16, 16, {0, 0, 10, 10}});
  layer->Draw(quorDrawPhase::Geography, corner, nullptr);  // small enough to go through the index

  As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{L"NAME <> 'x' OR POP > 1"});
  Use(layer);
  const auto cursor = Get(Get(layer, &ICorvel::get_FeatureClass), &IFeatureClass::Search, nullptr, VARIANT_FALSE);
  for (ComPtr<IFeature> feature; cursor && cursor->NextFeature(feature.Put()) == S_OK;) {
    const auto row = As<IRow>(feature);
    Variant value;
    for (LONG field = 0; SUCCEEDED(row->get_Value(field, value.Put()));) ++field;
  }
}

std::vector<Bytes> FuzzBench::ShapefileSeeds() const {
  using enum quorFieldType;
  const Literal shapes[] = {MakePoint(5, 5), MakeMultipoint({{1, 2}, {90, 4}}),
                            MakePolyline({{0, 0}, {5, 7}, {90, 90}}), MakeBox(2, 2, 80, 80)};
  std::vector<Bytes> seeds;
  for (const Literal& shape : shapes) {
    WriteShapefile(folder_ / L"input.shp", {{L"NAME"}, {L"POP", Integer}, {L"AREA", Double}, {L"DAY", Date}},
                   {{shape, L"Ash", 5, 1.5, Variant::Date(36526)}, {shape}});
    WriteBinIndex(folder_ / L"input.shp");
    seeds.push_back(JoinedShapefile());
  }
  return seeds;
}

void FuzzBench::DrawAnnotation(Input input) const {
  AnnotationRecord record{};
  if (!input.empty()) std::memcpy(&record, input.data(), std::min(input.size(), sizeof record));
  const auto labels = MakeAnnotationClass();
  AddAnnotation(labels, record, MakePolyline({{40, 50}, {60, 50}}));
  const auto layer = AnnotationLayerOver(labels);
  Use(layer);
  const auto display = Make<host::ImageDisplay>(kView);
  for (const VARIANT_BOOL with_properties : {VARIANT_FALSE, VARIANT_TRUE}) {
    const auto elements = Get(As<ICoverageAnnotationLayer2>(layer), &ICoverageAnnotationLayer2::GetElements, nullptr,
                              display, with_properties);
    for (const auto& element : Drain(elements)) element->Draw(display, nullptr);
  }
}

std::vector<Bytes> FuzzBench::AnnotationSeeds() const {
  std::vector<Bytes> seeds;
  for (const AnnotationRecord& record : {MakeRecord("Ash", {{10, 60}}), MakeRecord("two\\lines", {{10, 60}, {60, 70}}),
                                         MakeRecord("High Road", {{20, 20}, {50, 35}, {80, 20}})}) {
    seeds.push_back(BytesOf([&](StreamWriter& out) { out.Bytes(&record, sizeof record); }));
  }
  return seeds;
}

}  // namespace quor::test
