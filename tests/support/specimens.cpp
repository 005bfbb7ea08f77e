/*
 * Fills one vector with renderers, small records, layers and edit templates, all set up through
 * their COM interfaces. The database and the towns class come first, because the layers and the
 * template are built on them, and the shapefile and its index are written before the roads layer
 * opens them. The order of the steps in the constructor is the order of the vector. That order
 * matters where two objects share a class: the saved-bytes test takes the first one it finds.
 */
#include "tests/support/specimens.h"

#include "host/elements/makers.h"
#include "plotra/class_breaks_renderer.h"
#include "plotra/display_expression.h"
#include "plotra/edit_template.h"
#include "plotra/feature_id_set.h"
#include "plotra/graphics_layer.h"
#include "plotra/group_layer.h"
#include "plotra/host/expression.h"
#include "plotra/hyperlink.h"
#include "plotra/layer_drawing.h"
#include "plotra/layer_links.h"
#include "plotra/topology.h"
#include "plotra/unique_value_renderer.h"
#include "qvcore/file_system_path.h"
#include "tests/support/annotation.h"
#include "tests/support/display.h"
#include "tests/support/layers.h"

namespace quor::test {
namespace {

using host::AtLevel;
using host::MakeMarker;

// Makes a new link at each call, so the one listed by itself and the one in the joined layer are
// separate objects.
ComPtr<IHyperlink> MakeLink() {
  auto link = Create<IHyperlink>(CLSID_FeatureHyperlink);
  link->put_FeatureID(1);
  link->put_Link(BString{L"ash.pdf"});
  return link;
}

ComPtr<IFeatureRenderer> MakeBreaks(const wchar_t* field) {
  const auto renderer = As<IClassBreaksRenderer>(MakeTwoBreaks(field));
  renderer->put_Symbol(1, AtLevel(1, MakeMarker(kGreen)));
  return As<IFeatureRenderer>(renderer);
}

}  // namespace

// The members are initialized in the order the class declares them, and `towns_` needs `database_`
// to be ready. Fir is given neither POP nor ANGLE.
Specimens::Specimens(const TempFolder& folder)
    : database_(MakeWorkspace(folder / L"data.db")),
      towns_(MakeFeatureClass(
          database_, {L"towns", {{L"NAME"}, {L"POP", quorFieldType::Integer}, {L"ANGLE", quorFieldType::Double}}},
          {{MakePoint(10, 50), L"Ash", 5, 30.0}, {MakePoint(30, 50), L"Elm", 50, 0.0}, {MakePoint(50, 50), L"Fir"}})),
      roads_path_(folder / L"roads.shp") {
  AddRenderers();
  AddRecords();

  WriteShapefile(roads_path_, {{L"NAME"}},
                 {{MakePolyline({{0, 0}, {50, 70}, {90, 90}}), L"High"}, {MakePolyline({{5, 90}, {40, 60}}), L"Low"}});
  // Reads back the .shp just written, so it cannot move above WriteShapefile.
  WriteBinIndex(roads_path_);
  const auto roads = LayerOver(OpenShapefile(roads_path_));
  const auto labels = AnnotationLayerOver(
      MakeAnnotationClass(database_, {.name = L"labels"},
                          {MakeRecord("Ash", {{10, 60}}), MakeRecord("High Road", {{20, 20}, {50, 35}, {80, 20}})}));
  // A braced list is evaluated from left to right, so the joined layer's tables are created in the
  // database before the topology's dataset.
  const std::vector<ComPtr<ILayer>> on_data{roads, MakeJoinedLayer(), labels, MakeTopologyLayer()};
  // Each entry of the list has to support IDataLayer. The layer passed to AddTemplates gets no
  // base path here; the saved-bytes test makes this folder the current one for such layers.
  for (const auto& layer : on_data) As<IDataLayer>(layer)->put_RelativeBasePath(BString{PathText(folder.Path())});

  const auto group = Create<IGroupLayer>(CLSID_GroupLayer);
  // The same roads layer that stands in the list, with its base path already set, and beside it an
  // empty nested group.
  group->Add(roads);
  group->Add(Create<ILayer>(CLSID_GroupLayer));
  As<ILayerEffects>(group)->put_Transparency(25);
  As<ISymbolLevels>(group)->put_UseSymbolLevels(VARIANT_TRUE);

  all_.insert(all_.end(), on_data.begin(), on_data.end());
  all_.emplace_back(group);
  all_.emplace_back(MakeGraphicsLayer());
  AddTemplates(LayerOver(towns_));
}

void Specimens::AddRenderers() {
  const auto simple = Create<ISimpleRenderer>(CLSID_SimpleRenderer);
  // The symbol as a whole has level -1 and its two layers have 0 and 1, so a level that ends up in
  // the wrong place shows.
  simple->putref_Symbol(
      AtLevel(-1, host::MakeLayered({AtLevel(0, MakeMarker(kBlack)), AtLevel(1, MakeMarker(kBlue, 4))})));
  As<IRotationRenderer>(simple)->put_RotationField(BString{L"ANGLE"});
  As<ITransparencyRenderer>(simple)->put_TransparencyField(BString{L"POP"});

  const auto unique = Create<IUniqueValueRenderer>(CLSID_UniqueValueRenderer);
  unique->put_FieldCount(1);
  unique->put_Field(0, BString{L"NAME"});
  unique->putref_DefaultSymbol(MakeMarker(kBlack));
  unique->put_UseDefaultSymbol(VARIANT_TRUE);
  unique->AddValue(BString{L"Ash"}, BString{L"Trees"}, MakeMarker(kRed));
  unique->AddValue(BString{L"Elm"}, BString{L"Trees"}, MakeMarker(kGreen));
  // Ties together two values that must have been added already, so it stays after both AddValue
  // calls.
  unique->put_ReferenceValue(BString{L"Elm"}, BString{L"Ash"});

  const auto breaks = MakeBreaks(L"POP");
  As<IDataExclusion>(breaks)->put_ExclusionClause(BString{L"POP IS NULL"});
  As<IDataExclusion>(breaks)->putref_ExclusionSymbol(MakeMarker(kBlue));
  As<IDataExclusion>(breaks)->put_ShowExclusionClass(VARIANT_TRUE);
  As<IClassBreaksUIProperties2>(breaks)->putref_ColorRamp(host::MakeRamp({kRed, kBlue}));

  // The initializer list turns these differently typed pointers into ComPtr<IUnknown>, the element
  // type of the vector.
  all_.insert(all_.end(), {simple, unique, breaks});
}

// Each item is filled before it goes into its collection, so the collection gets the full item
// whether Add keeps it or copies it. The items are also listed by themselves.
void Specimens::AddRecords() {
  const auto value = Create<IUniqueValueInfo>(CLSID_UniqueValueInfo);
  value->put_Value(BString{L"Ash"});
  value->putref_Symbol(MakeMarker(kRed));
  const auto values = Create<IUniqueValueInfos>(CLSID_UniqueValueInfos);
  values->Add(value);

  const auto range = Create<IClassBreakInfo>(CLSID_ClassBreakInfo);
  range->put_ClassMaximumValue(10);
  range->putref_Symbol(host::MakeFill(kRed, host::MakeLine(kBlack)));
  const auto ranges = Create<IClassBreakInfos>(CLSID_ClassBreakInfos);
  ranges->Add(range);

  const auto ids = Create<IFeatureIDSet>(CLSID_FeatureIDSet);
  ids->Add(7);
  const auto expression = Create<IDisplayExpressionProperties>(CLSID_DisplayExpressionProperties);
  expression->put_Expression(BString{L"[NAME]"});
  // The returned parser is not used, so the line counts only for what the getter itself does.
  Get(expression, &IDisplayExpressionProperties::get_ExpressionParser);

  all_.insert(all_.end(), {value, values, range, ranges, ids, expression, MakeLink(),
                           Create<IUnknown>(CLSID_SelectionEnvironment)});
}

void Specimens::AddTemplates(ILayer* layer) {
  const auto edit_template = Get(Create<IEditTemplateFactory>(CLSID_EditTemplateFactory),
                                 &IEditTemplateFactory::Generate, BString{L"Town"}, layer);
  Variant name{L"New"};
  // Set before the manager receives the template. The layer has to have a field NAME, as the towns
  // do.
  edit_template->SetDefaultValue(BString{L"NAME"}, &name, VARIANT_FALSE);
  const auto manager = Create<IEditTemplateManagerAdmin>(CLSID_EditTemplateManager);
  manager->Add(edit_template);
  all_.insert(all_.end(), {edit_template, manager});
}

// Links the towns to two tables in different ways: census is joined, while events, which has no
// rows, is only added as a related class. The join has to come before the renderer and the
// definition, since both use names qualified by table, census.HOMES and towns.NAME.
ComPtr<IGeoCorvel> Specimens::MakeJoinedLayer() {
  const auto census =
      MakeTable(database_, {L"census", {{L"TOWN"}, {L"HOMES", quorFieldType::Integer}}}, {{L"Ash", 5}, {L"Elm", 50}});
  const auto events = MakeTable(database_, {L"events", {{L"PLACE"}}});
  auto layer = LayerOver(towns_);
  As<IDisplayRelationshipClass>(layer)->DisplayRelationshipClass(MakeRelationship(towns_, L"NAME", census, L"TOWN"),
                                                                 quorJoinOption::Outer);
  As<IRelationshipClassCollectionEdit>(layer)->AddRelationshipClass(
      MakeRelationship(towns_, L"NAME", events, L"PLACE"));
  layer->putref_Renderer(MakeBreaks(L"census.HOMES"));
  // No town is called Oak, so the layer carries a definition that filters out none of them.
  As<ICorvelDefinition>(layer)->put_DefinitionExpression(BString{L"towns.NAME <> 'Oak'"});
  As<IFeatureSelection>(layer)->putref_SelectionSet(SelectionOf(towns_, {2, 3}));
  As<IFeatureSelection>(layer)->put_BufferDistance(3);
  As<IHyperlinkContainer>(layer)->AddHyperlink(MakeLink());
  return layer;
}

// The dataset must exist before the parcels class is created in it, and the class must be added
// before Commit. Only then is the topology fetched for the layer.
ComPtr<ILayer> Specimens::MakeTopologyLayer() {
  const auto info = Create<ITopologyInfo>(CLSID_TopologyInfo);
  info->putref_FeatureDataset(MakeFeatureDataset(database_, L"land"));
  info->put_Name(BString{L"survey"});
  info->AddClass(MakeFeatureClass(
      database_, {.name = L"parcels", .shape_type = quorGeometryType::Polygon, .feature_dataset = L"land"}));
  info->Commit();
  const auto topology = Get(info, &ITopologyInfo::get_Topology);
  // Puts an error straight into the polygon error class. The parcels have no rows, so the error
  // does not come from checking them.
  AddRow(Get(As<ITopologyErrors>(topology), &ITopologyErrors::get_ErrorClass, quorGeometryType::Polygon),
         {MakeBox(60, 60, 80, 80), 0});
  const auto layer = Create<ITopologyLayer>(CLSID_TopologyLayer);
  layer->putref_Topology(topology);
  return As<ILayer>(layer);
}

// Uses two containers: the group element goes into the layer itself, and the box into the sublayer
// that AddLayer returns. Nothing here touches the database, so the method can be static.
ComPtr<ILayer> Specimens::MakeGraphicsLayer() {
  const auto layer = Create<ICompositeGraphicsLayer>(CLSID_CompositeGraphicsLayer);
  const auto text = host::MakeTextElement(MakePoint(20, 80), L"North");
  const auto box = host::MakeShapeElement(MakeBox(70, 5, 90, 15), host::MakeFill(kBlue, host::MakeLine(kBlack, 3)));
  As<IGraphicsContainer>(layer)->AddElement(host::MakeGroupElement({text}), 0);
  As<IGraphicsContainer>(Get(layer, &ICompositeGraphicsLayer::AddLayer, BString{L"boxes"}, nullptr))
      ->AddElement(box, 0);
  return As<ILayer>(layer);
}

}  // namespace quor::test
