/*
 * Decides whether a dataset is coverage annotation and wraps a suitable one in a new layer. The
 * entry points differ in how they reach the dataset: from an object or its name, through a run of
 * names, or by looking up a class in a container or workspace. Suits then judges what was found,
 * and nothing is kept between calls.
 */
#include "covanno/factory.h"

#include "covanno/writing.h"
#include "orlan/dataset_helpers.h"
#include "orlan/layer_enum.h"
#include "orlan/layer_factory_util.h"
#include "plotra/corvel.h"
#include "plotra/host/name.h"
#include "resources/strings.h"

namespace quor::plotra::covanno {
namespace {

// Reads the name's own properties, so CanCreate need not open a dataset that its name already
// rules out.
bool NamesAnnotation(IUnknown* name) {
  return Get(As<IDatasetName>(name), &IDatasetName::get_Type) == quorDatasetType::FeatureClass &&
         Get(As<IFeatureClassName>(name), &IFeatureClassName::get_FeatureKind) == quorFeatureKind::CoverageAnnotation;
}

bool Suits(IFeatureClass* feature_class) {
  return Get(feature_class, &IFeatureClass::get_FeatureKind) == quorFeatureKind::CoverageAnnotation &&
         WorkspaceFactoryOf(feature_class) != CLSID_ExternalWorkspaceFactory;
}

/// Null when `dataset` does not suit.
ComPtr<ILayer> MakeLayer(IUnknown* dataset) {
  const auto feature_class = As<IFeatureClass>(dataset);
  const auto layer = Suits(feature_class) ? Create<ICorvel>(CLSID_CoverageAnnotationLayer) : nullptr;
  if (!layer) return nullptr;
  layer->put_Name(BString{DatasetName(feature_class)});
  layer->putref_FeatureClass(feature_class);
  return layer;
}

HRESULT AnswerLayer(ILayer** layer, IUnknown* dataset) {
  *layer = MakeLayer(dataset).Detach();
  // The caller now owns the reference that Detach gave up; with E_FAIL the pointer is null.
  return *layer ? S_OK : E_FAIL;
}

}  // namespace

HRESULT VanthCoverageAnnotationLayerFactory::CanCreate(IUnknown* source, VARIANT_BOOL* can) try {
  // The answer starts as false, so later early exits leave it defined. A class that is found but
  // unsuitable gives S_OK with false.
  RETURN_IF_FAILED(Answer(can, false));
  auto feature_class = As<IFeatureClass>(source);
  if (!feature_class && NamesAnnotation(source))
    feature_class = As<IFeatureClass>(Get(As<IName>(source), &IName::Open));
  return feature_class ? Answer(can, Suits(feature_class)) : S_FALSE;
}
CATCH_RETURN()

HRESULT VanthCoverageAnnotationLayerFactory::Create(IUnknown* source, IEnumLayer** layers) try {
  RETURN_IF_NULL(layers);
  LayerEnum made;
  LayerFactoryUtil::ForEachName(source, [&](IName* name) { made.Add(MakeLayer(Get(name, &IName::Open))); });
  return made.Enumerate(layers);
}
CATCH_RETURN()

HRESULT VanthCoverageAnnotationLayerFactory::CreateLayerFromDataset(IUnknown* context, IUnknown* container, BSTR name,
                                                                    ILayer** layer) try {
  RETURN_IF_NULL(context, layer);
  const auto opener = As<IFeatureDatasetOpener>(container);
  return AnswerLayer(layer, Get(opener, &IFeatureDatasetOpener::OpenDataset, quorDatasetType::AnnotationClass, name));
}
CATCH_RETURN()

HRESULT VanthCoverageAnnotationLayerFactory::CreateLayerFromName(IUnknown* workspace, IUnknown* container, BSTR name,
                                                                 ILayer** layer) try {
  RETURN_IF_NULL(workspace, layer);
  const bool in_coverage = Is<IFeatureClassContainer>(container);
  // Within a coverage the container is searched for the prefixed name; otherwise the workspace is
  // searched for the name as given.
  const BString full_name{String::Format(L"%s%s", in_coverage ? kAnnotationPrefix : L"", name)};
  const auto classes = As<IFeatureClassContainer>(in_coverage ? container : workspace);
  return AnswerLayer(layer, Get(classes, &IFeatureClassContainer::get_ClassByName, full_name));
}
CATCH_RETURN()

}  // namespace quor::plotra::covanno
