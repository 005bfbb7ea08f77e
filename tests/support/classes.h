/*
 * Pairs the class ids of the library with the names they are registered under, so that tests can
 * loop over the classes instead of listing them again. The table is an inline constant, so the
 * files that include it share one array.
 */
#pragma once

#include "plotra/class_ids.h"

namespace quor::test {

// Entries are filled by position, so the id has to stay the first field and the name the second.
struct LibraryClass {
  CLSID id;
  // Kept apart from the id because it cannot be derived from the constant's name:
  // CLSID_FeatureHyperlink is registered as Hyperlink, without the prefix. The pointers refer to
  // string literals, so they stay valid for the whole run and nobody frees them.
  const wchar_t* registered_name;
};

/// The creatable classes, in the order of the object map.
inline constexpr LibraryClass kLibraryClasses[] = {
    {CLSID_SimpleRenderer, L"SimpleRenderer"},
    {CLSID_UniqueValueRenderer, L"UniqueValueRenderer"},
    {CLSID_ClassBreaksRenderer, L"ClassBreaksRenderer"},
    {CLSID_CompositeGraphicsLayer, L"CompositeGraphicsLayer"},
    {CLSID_Corvel, L"Corvel"},
    {CLSID_CorvelSelectionEventsHelper, L"CorvelSelectionEventsHelper"},
    {CLSID_DefinitionExpressionEventsHelper, L"DefinitionExpressionEventsHelper"},
    {CLSID_FeatureIDSet, L"FeatureIDSet"},
    {CLSID_GroupLayer, L"GroupLayer"},
    {CLSID_FeatureCache, L"FeatureCache"},
    {CLSID_GraphicsContainerEventsHelper, L"GraphicsContainerEventsHelper"},
    {CLSID_SimpleIdentifyObject, L"SimpleIdentifyObject"},
    {CLSID_RelJoinInfoItem, L"RelJoinInfoItem"},
    {CLSID_CoverageAnnotationLayer, L"CoverageAnnotationLayer"},
    {CLSID_BasicTableHistogram, L"BasicTableHistogram"},
    {CLSID_TopologyLayer, L"TopologyLayer"},
    {CLSID_TopologyInfo, L"TopologyInfo"},
    {CLSID_ExportInfoGenerator, L"ExportInfoGenerator"},
    {CLSID_FieldInfoSet, L"FieldInfoSet"},
    {CLSID_DisplayExpressionProperties, L"DisplayExpressionProperties"},
    {CLSID_EditTemplateFactory, L"EditTemplateFactory"},
    {CLSID_EditTemplateManager, L"EditTemplateManager"},
    {CLSID_AttributeClassHelper, L"AttributeClassHelper"},
    {CLSID_UniqueValueInfo, L"UniqueValueInfo"},
    {CLSID_UniqueValueInfos, L"UniqueValueInfos"},
    {CLSID_ClassBreakInfo, L"ClassBreakInfo"},
    {CLSID_ClassBreakInfos, L"ClassBreakInfos"},
    {CLSID_EditTemplate, L"EditTemplate"},
    {CLSID_FeatureHyperlink, L"Hyperlink"},
    {CLSID_SelectionEnvironment, L"SelectionEnvironment"},
    {CLSID_GroupLayerFactory, L"GroupLayerFactory"},
    {CLSID_CorvelFactory, L"CorvelFactory"},
    {CLSID_VanthTopologyLayerFactory, L"VanthTopologyLayerFactory"},
    {CLSID_VanthCoverageAnnotationLayerFactory, L"VanthCoverageAnnotationLayerFactory"},
};

}  // namespace quor::test
