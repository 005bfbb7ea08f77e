#include "module/object_map.h"

#include <algorithm>

#include "companions/display_expression_properties.h"
#include "companions/edit_template.h"
#include "companions/edit_template_factory.h"
#include "companions/edit_template_manager.h"
#include "companions/export_info_generator.h"
#include "companions/feature_cache.h"
#include "companions/feature_hyperlink.h"
#include "companions/feature_id_set.h"
#include "companions/field_info_set.h"
#include "companions/rel_join_info_item.h"
#include "companions/selection_environment.h"
#include "companions/simple_identify_object.h"
#include "corvel/corvel.h"
#include "corvel/corvel_factory.h"
#include "covanno/coverage_annotation_layer.h"
#include "covanno/factory.h"
#include "grouplayers/graphics/composite_graphics_layer.h"
#include "grouplayers/group/group_layer.h"
#include "grouplayers/group/group_layer_factory.h"
#include "module/event_helpers.h"
#include "renderers/attribute_class_helper.h"
#include "renderers/basic_table_histogram.h"
#include "renderers/class_break_info.h"
#include "renderers/class_breaks_renderer.h"
#include "renderers/simple_renderer.h"
#include "renderers/unique_value_info.h"
#include "renderers/unique_value_renderer.h"
#include "topology/topology_info.h"
#include "topology/topology_layer.h"
#include "topology/topology_layer_factory.h"

namespace quor::plotra {

std::span<const ObjectMapEntry> ObjectMap() {
  using Entry = ObjectMapEntry;
  static const Entry kEntries[] = {
      Entry::For<SimpleRenderer>(),
      Entry::For<UniqueValueRenderer>(),
      Entry::For<ClassBreaksRenderer>(),
      Entry::For<CompositeGraphicsLayer>(),
      Entry::For<corvel::Corvel>(),
      Entry::For<CorvelSelectionEventsHelper>(),
      Entry::For<DefinitionExpressionEventsHelper>(),
      Entry::For<FeatureIDSet>(),
      Entry::For<GroupLayer>(),
      Entry::For<FeatureCache>(),
      Entry::For<GraphicsContainerEventsHelper>(),
      Entry::For<SimpleIdentifyObject>(),
      Entry::For<RelJoinInfoItem>(),
      Entry::For<covanno::CoverageAnnotationLayer>(),
      Entry::For<BasicTableHistogram>(),
      Entry::For<topology::TopologyLayer>(),
      Entry::For<topology::TopologyInfo>(),
      Entry::For<ExportInfoGenerator>(),
      Entry::For<FieldInfoSet>(),
      Entry::For<DisplayExpressionProperties>(),
      Entry::For<EditTemplateFactory>(),
      Entry::For<EditTemplateManager>(),
      Entry::For<AttributeClassHelper>(),
      Entry::For<UniqueValueInfo>(),
      Entry::For<UniqueValueInfos>(),
      Entry::For<ClassBreakInfo>(),
      Entry::For<ClassBreakInfos>(),
      Entry::For<CEditTemplate>(),
      Entry::For<FeatureHyperlink>(),
      Entry::For<SelectionEnvironment, SingletonClassFactory>(),
      Entry::For<GroupLayerFactory>(&CATID_LayerFactories),
      Entry::For<corvel::CorvelFactory>(&CATID_LayerFactories),
      Entry::For<topology::VanthTopologyLayerFactory>(&CATID_LayerFactories),
      Entry::For<covanno::VanthCoverageAnnotationLayerFactory>(&CATID_LayerFactories),
  };
  return kEntries;
}

HRESULT FindClassObject(REFCLSID class_id, REFIID iid, void** out) {
  const auto entries = ObjectMap();
  const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.class_id == class_id; });
  return found == entries.end() ? CLASS_E_CLASSNOTAVAILABLE : found->factory->QueryInterface(iid, out);
}

}  // namespace quor::plotra
