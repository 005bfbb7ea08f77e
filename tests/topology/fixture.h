// A small topology, and stand-ins for what the reference host never does.
#pragma once

#include <algorithm>
#include <vector>

#include "plotra/host/name.h"
#include "plotra/host/system.h"
#include "plotra/layer_drawing.h"
#include "plotra/topology.h"
#include "qvcore/enumerator.h"
#include "qvcore/registry.h"
#include "tests/support/disguise.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::test {

using RuleType = quorTopologyRuleType;

inline constexpr COLORREF kErrorColor = 0x8080FF;
inline constexpr COLORREF kDirtyColor = 0xFF8080;

/// A list of classes in which a null cannot be opened.
class ClassList final : public Object<ClassList, ITopologyClassList> {
 public:
  explicit ClassList(std::vector<ComPtr<IFeatureClass>> classes) : classes_(std::move(classes)) {}

  HRESULT get_Class(LONG index, IFeatureClass** out) override {
    return classes_.at(index) ? Answer(out, classes_[index]) : kDataErrorStorage;
  }
  HRESULT get_ClassCount(LONG* count) override { return Answer(count, classes_.size()); }

 private:
  std::vector<ComPtr<IFeatureClass>> classes_;
};

/// The topology "survey" in the feature dataset "land", in degrees, over the polygons "parcels" and the lines "roads".
/// Its rules are NoOverlap for each of them, and between the two, that roads lie within parcels.
class TopologyTest : public testing::Test {
 protected:
  TopologyTest() { Build(MakeWorkspace(), L"land"); }
  ~TopologyTest() override { DeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey); }

  /// Makes it all again, elsewhere.
  void Build(IWorkspace* workspace, const String& dataset) {
    workspace_ = workspace;
    dataset_ = MakeFeatureDataset(workspace_, dataset, degrees_);
    parcels_ = AddClass(L"parcels", quorGeometryType::Polygon, {{MakeBox(0, 0, 60, 40, degrees_)}});
    roads_ = AddClass(L"roads", quorGeometryType::Polyline);
    const auto info = NewInfo(L"survey", {parcels_, roads_});
    EXPECT_OK(AddRule(info, RuleOf(RuleType::NoOverlap, parcels_)));
    EXPECT_OK(AddRule(info, RuleOf(RuleType::LiesWithin, roads_, parcels_)));
    EXPECT_OK(AddRule(info, RuleOf(RuleType::NoOverlap, roads_)));
    EXPECT_OK(info->Commit());
    topology_ = Get(info, &ITopologyInfo::get_Topology);
  }

  /// Lets go of the whole database.
  void Close() {
    topology_.Reset();
    roads_.Reset();
    parcels_.Reset();
    dataset_.Reset();
    workspace_.Reset();
  }

  ComPtr<IFeatureClass> AddClass(const String& name, quorGeometryType type, const RowList& rows = {}) {
    const String container = Get(dataset_, &IDataset::get_Name);
    return MakeFeatureClass(workspace_, {.name = name, .shape_type = type, .feature_dataset = container}, rows);
  }

  /// The definition of a new topology in the feature dataset.
  ComPtr<ITopologyInfo> NewInfo(const String& name, const std::vector<IFeatureClass*>& classes = {}) {
    const auto info = Create<ITopologyInfo>(CLSID_TopologyInfo);
    EXPECT_OK(info->putref_FeatureDataset(dataset_));
    EXPECT_OK(info->put_Name(BString{name}));
    for (IFeatureClass* feature_class : classes) EXPECT_OK(info->AddClass(feature_class));
    return info;
  }

  static ComPtr<ITopologyInfo> InfoOf(ITopology* topology) {
    const auto info = Create<ITopologyInfo>(CLSID_TopologyInfo);
    EXPECT_OK(info->putref_Topology(topology));
    return info;
  }

  /// A negative subtype is not given.
  static TopologyRuleRecord RuleOf(RuleType type, IFeatureClass* origin, IFeatureClass* destination = nullptr,
                                   LONG origin_subtype = -1, LONG destination_subtype = -1) {
    return {type,
            origin,
            destination,
            ToVariantBool(origin_subtype >= 0),
            ToVariantBool(destination_subtype >= 0),
            origin_subtype,
            destination_subtype};
  }

  static HRESULT AddRule(ITopologyInfo* info, const TopologyRuleRecord& rule) { return info->AddRule(&rule); }

  /// An error of each kind at y = 10, an exception of each kind at y = 30, and a dirty area around the area error.
  void AddErrors() {
    const auto class_of = [&](quorGeometryType type) {
      return Get(As<ITopologyErrors>(topology_), &ITopologyErrors::get_ErrorClass, type);
    };
    for (const LONG is_exception : {0, 1}) {
      const double y = is_exception ? 30 : 10;
      AddRow(class_of(quorGeometryType::Polygon), {MakeBox(10, y, 20, y + 5, degrees_), is_exception});
      AddRow(class_of(quorGeometryType::Polyline), {MakePolyline({{30, y}, {40, y}}, degrees_), is_exception});
      AddRow(class_of(quorGeometryType::Point), {MakePoint(50, y, degrees_), is_exception});
    }
    AddDirtyArea(MakeBox(10, 10, 20, 15, degrees_));
  }

  void AddDirtyArea(const ComPtr<IPolygon>& area) {
    AddRow(Get(As<ITopologyDirtyAreas>(topology_), &ITopologyDirtyAreas::get_DirtyAreaClass), {area});
  }

  static void ShowDirtyAreas() { CRegKey::Create(HKEY_CURRENT_USER, kSettingsKey).SetNumber(L"ShowDirtyAreas", 1); }

  static ComPtr<ITopologyLayer> LayerOf(ITopology* topology) {
    const auto layer = Create<ITopologyLayer>(CLSID_TopologyLayer);
    if (topology) {
      EXPECT_OK(layer->putref_Topology(topology));
    }
    return layer;
  }

  static ComPtr<IFeatureRenderer> RendererOf(ISymbol* symbol) {
    const auto renderer = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
    renderer->putref_Symbol(symbol);
    return As<IFeatureRenderer>(renderer);
  }

  /// The categories that have a renderer.
  static std::vector<LONG> ShownCategories(IUnknown* layer) {
    std::vector<LONG> shown;
    for (LONG category = 0; category < 7; ++category) {
      if (Get(As<ITopologyLayer>(layer), &ITopologyLayer::get_Renderer, category)) shown.push_back(category);
    }
    return shown;
  }

  static ComPtr<RecordingDisplay> Draw(IUnknown* layer, const host::View& view = {}, ITrackCancel* cancel = nullptr) {
    const auto display = Make<RecordingDisplay>(view);
    EXPECT_OK(As<ILayer>(layer)->Draw(quorDrawPhase::Geography, display, cancel));
    return display;
  }

  static constexpr const wchar_t* kSettingsKey = L"Software\\QUOR\\Ravell";

  const ComPtr<ISpatialReference> degrees_ = MakeSpatialReference(kWgs1984Code);
  ComPtr<IWorkspace> workspace_;
  ComPtr<IDataset> dataset_;
  ComPtr<IFeatureClass> parcels_;
  ComPtr<IFeatureClass> roads_;
  ComPtr<ITopology> topology_;
};

}  // namespace quor::test
