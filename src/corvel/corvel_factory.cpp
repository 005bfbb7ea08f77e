/*
 * Decides whether a name can become feature layers, and makes those layers. CanCreate judges by
 * the name alone, by its type, its workspace factory and its file ending, and opens nothing.
 * Create resolves each name and runs it through three steps, for datasets, feature classes and
 * files, each of which passes over names of another kind. They all add to one LayerEnum, which is
 * handed out at the end. A name that cannot be opened adds no layer and does not hold up the
 * others.
 */
#include "corvel/corvel_factory.h"

#include "corvel/layer_file.h"
#include "orlan/dataset_helpers.h"
#include "orlan/layer_enum.h"
#include "orlan/layer_factory_util.h"
#include "plotra/corvel.h"
#include "plotra/layer_plugins.h"

namespace quor::plotra::corvel {
namespace {

// What a name stands for.

enum class FileKind { Other, Shapefile, LayerFile };

String PathOf(IName* name) { return Get(As<IFileName>(name), &IFileName::get_Path); }

// Goes by the ending alone, in upper or lower case, and does not look at the file: "Roads.SHP"
// counts as a shapefile.
FileKind KindOfFile(const String& path) {
  if (EndsWithNoCase(path, L".shp")) return FileKind::Shapefile;
  return EndsWithNoCase(path, L".lyr") ? FileKind::LayerFile : FileKind::Other;
}

// Follows a proxy one step to its target; any other name comes back as it is.
ComPtr<IName> Resolved(const ComPtr<IName>& name) {
  const auto target = Get(As<IProxyName>(name), &IProxyName::get_TargetName);
  return target ? target : name;
}

/// Whether the class belongs to a part of its feature dataset that a layer of the host's own shows.
bool IsMemberOfTypedSubset(IFeatureClassName* name) {
  const auto container = As<ITypedSubsetNames>(Get(name, &IFeatureClassName::get_ContainerName));
  const auto subsets = Get(container, &ITypedSubsetNames::GetNamesOfType, quorDatasetType::ExtensionDataset);
  const auto numbered = As<INumberedName>(name);
  // Membership is settled by comparing numbers, so a name without one cannot be found in any
  // subset.
  if (!subsets || !numbered) return false;
  const LONG own = Get(numbered, &INumberedName::get_Number);
  bool found = false;
  ForEachItem(subsets, [&](IName* subset) {
    ForEachItem(Get(As<IDatasetName>(subset), &IDatasetName::get_SubsetNames), [&](IName* member) {
      const auto other = As<INumberedName>(member);
      found = other && Get(other, &INumberedName::get_Number) == own;
      // False ends the walk at the match; otherwise the next member would overwrite found.
      return !found;
    });
    // The outer walk has to stop as well. With subsets {3, 7} and {9} and own number 7, the first
    // sets found to true, and going on to the second would set it back to false.
    return !found;
  });
  return found;
}

// For these two factories the dataset is opened and its classes are read from it, instead of going
// through its member names.
bool OpensContainerDirectly(IName* name) {
  const CLSID factory = LayerFactoryUtil::FactoryOfName(As<IDatasetName>(name));
  return factory == CLSID_CoverageWorkspaceFactory || factory == CLSID_CompactCoverageWorkspaceFactory;
}

// A refusal outweighs every reason to claim the name, so CanCreate asks this first.
bool IsRefused(IName* name) {
  if (const auto class_name = As<IFeatureClassName>(name)) {
    const quorFeatureKind kind = Get(class_name, &IFeatureClassName::get_FeatureKind);
    if (kind == quorFeatureKind::CoverageAnnotation || kind == quorFeatureKind::Auxiliary) return true;
    if (IsMemberOfTypedSubset(class_name)) return true;
  }
  return Is<IUnmappableName>(name);
}

bool NamesFeatureData(IName* name) {
  const auto dataset = As<IDatasetName>(name);
  const quorDatasetType type = Get(dataset, &IDatasetName::get_Type);
  const bool is_container = type == quorDatasetType::FeatureDataset || type == quorDatasetType::ClassCollection;
  // Containers pass by their type alone, while a single class must also offer IFeatureClassName.
  if (!is_container && !(type == quorDatasetType::FeatureClass && Is<IFeatureClassName>(name))) return false;
  const CLSID factory = LayerFactoryUtil::FactoryOfName(dataset);
  return factory != CLSID{} && factory != CLSID_ExternalWorkspaceFactory;
}

// The layer for one class.

void AddCoverageAnnotationLayer(IFeatureClass* feature_class, LayerEnum& layers) {
  const auto factory = Create<ILayerFactory>(CLSID_VanthCoverageAnnotationLayerFactory);
  // Without the factory object the class is passed over and no error is reported.
  if (!factory) return;
  const auto name = NameObjectOf(feature_class);
  // Only the first layer that the factory makes is taken.
  layers.Add(Get(Get(factory, &ILayerFactory::Create, name), &IEnumLayer::Next));
}

void AddAnnotationLayer(IFeatureClass* feature_class, LayerEnum& layers) {
  const auto workspace = As<IFeatureWorkspace>(WorkspaceOf(feature_class));
  if (!workspace) return;
  // The maker is made before the class is asked for its name.
  const auto maker = Create<IAnnotationLayerMaker>(CLSID_AnnotationLayerMaker);
  const BString name{DatasetName(feature_class)};
  const auto layer = Get(maker, &IAnnotationLayerMaker::OpenAnnotationLayer, workspace, nullptr, name);
  if (!layer) return;
  const String alias = Get(feature_class, &IFeatureClass::get_AliasName);
  // The alias replaces the maker's own name for the layer only where there is one.
  if (!alias.empty()) layer->put_Name(BString{alias});
  layers.Add(layer);
}

// The preferred layer class comes first, but it must both exist and accept the feature class; if
// either fails, a plain layer of this library takes its place. Dimension classes skip the attempt
// and get their own layer type.
ComPtr<ICorvel> MakeBoundLayer(IFeatureClass* feature_class, quorFeatureKind kind) {
  if (kind != quorFeatureKind::Dimension) {
    const auto preferred = Create<ICorvel>(CLSID_PreferredFeatureLayer);
    if (preferred && SUCCEEDED(preferred->putref_FeatureClass(feature_class))) return preferred;
  }
  const auto layer = Create<ICorvel>(kind == quorFeatureKind::Dimension ? CLSID_DimensionLayer : CLSID_Corvel);
  if (layer) layer->putref_FeatureClass(feature_class);
  return layer;
}

void AddLayerForFeatureClass(IFeatureClass* feature_class, LayerEnum& layers) {
  if (!feature_class) return;
  const quorFeatureKind kind = Get(feature_class, &IFeatureClass::get_FeatureKind);
  // Both annotation kinds leave here, because their layers come from makers of their own and do
  // not get the name and settings given below.
  if (kind == quorFeatureKind::Annotation) return AddAnnotationLayer(feature_class, layers);
  if (kind == quorFeatureKind::CoverageAnnotation) return AddCoverageAnnotationLayer(feature_class, layers);

  const auto layer = MakeBoundLayer(feature_class, kind);
  if (!layer) return;
  const auto container = Get(feature_class, &IFeatureClass::get_FeatureDataset);
  layer->put_Name(BString{LayerFactoryUtil::GetLayerName(container, feature_class)});
  layer->put_Visible(VARIANT_TRUE);
  layer->put_DataSourceType(BString{Get(As<IDataset>(feature_class), &IDataset::get_TypeDescription)});
  layers.Add(layer);
}

// The layers for one name. Each step passes over a name of another kind.

enum class CoverageRank { None, Points, Lines, Polygons };

// The order of the enumerators is the ranking, since the caller compares them with the
// greater-than operator. Shapes outside these groups rank as None and can never be chosen.
CoverageRank RankOf(IFeatureClass* feature_class) {
  switch (Get(feature_class, &IFeatureClass::get_ShapeType)) {
    case quorGeometryType::Point:
    case quorGeometryType::Multipoint: return CoverageRank::Points;
    case quorGeometryType::Polyline: return CoverageRank::Lines;
    case quorGeometryType::Polygon: return CoverageRank::Polygons;
    default: return CoverageRank::None;
  }
}

/// The class of a container goes to the coverage annotation factory by its kind before it is given its layer.
void AddLayerForClassOfContainer(IFeatureClass* feature_class, LayerEnum& layers) {
  if (!feature_class) return;
  if (Get(feature_class, &IFeatureClass::get_FeatureKind) == quorFeatureKind::CoverageAnnotation) {
    return AddCoverageAnnotationLayer(feature_class, layers);
  }
  AddLayerForFeatureClass(feature_class, layers);
}

/// A coverage shows as one layer: the first of its classes of the highest rank.
void AddLayerForCoverage(IFeatureClassContainer* coverage, LayerEnum& layers) {
  ComPtr<IFeatureClass> best;
  CoverageRank best_rank = CoverageRank::None;
  for (LONG i = 0, count = Get(coverage, &IFeatureClassContainer::get_ClassCount); i < count; ++i) {
    const auto candidate = Get(coverage, &IFeatureClassContainer::get_Class, i);
    // Strictly greater, so that the first class of a rank is kept. Classes of points, lines,
    // polygons and polygons again rank 1, 2, 3, 3, and the third one wins.
    if (const CoverageRank rank = RankOf(candidate); rank > best_rank) {
      best = candidate;
      best_rank = rank;
    }
  }
  // Still null if no class had a rank; the callee then adds nothing.
  AddLayerForClassOfContainer(best, layers);
}

// The failure is reported here once, and the callers treat the null they get as nothing to add.
ComPtr<IUnknown> OpenOrReport(IName* name, StringId message) {
  const auto object = Get(name, &IName::Open);
  if (!object) ReportError(message, StringId::OpenFailed);
  return object;
}

void AddLayerForFeatureClassName(IName* name, LayerEnum& layers) {
  const auto class_name = As<IFeatureClassName>(name);
  // Checked here as well as in CanCreate, because the members of a dataset reach this point
  // without having been asked about one by one.
  if (!class_name || IsMemberOfTypedSubset(class_name)) return;
  AddLayerForFeatureClass(As<IFeatureClass>(OpenOrReport(name, StringId::ErrorOpeningFeatureClass)), layers);
}

void AddLayersForContainer(IUnknown* object, LayerEnum& layers) {
  const auto dataset = As<IDataset>(object);
  const auto classes = As<IFeatureClassContainer>(object);
  if (!dataset || !classes) return;
  // A coverage gives a single layer, any other container one for each class that can be shown.
  if (LayerFactoryUtil::IsCoverage(dataset)) return AddLayerForCoverage(classes, layers);
  for (LONG i = 0, count = Get(classes, &IFeatureClassContainer::get_ClassCount); i < count; ++i) {
    AddLayerForClassOfContainer(Get(classes, &IFeatureClassContainer::get_Class, i), layers);
  }
}

void AddLayersForDatasetName(IName* name, LayerEnum& layers) {
  const auto dataset_name = As<IFeatureDatasetName>(name);
  if (!dataset_name && !Is<IClassCollectionName>(name)) return;
  // A class collection offers no member names, so it has to be opened to reach its classes. Other
  // feature datasets are walked by name, and only their classes are opened.
  if (!dataset_name || OpensContainerDirectly(name)) {
    return AddLayersForContainer(OpenOrReport(name, StringId::ErrorOpeningDataset), layers);
  }
  const auto members = Get(dataset_name, &IFeatureDatasetName::get_MemberNames);
  // The enumerator may have been advanced already, and would then leave out its first members.
  if (members) members->Reset();
  ForEachItem(members, [&](IName* member) {
    // Both steps run for each member because each ignores what the other handles. The call to
    // itself covers datasets nested inside this one.
    AddLayersForDatasetName(member, layers);
    AddLayerForFeatureClassName(member, layers);
  });
}

// The folder serves as the workspace and the file name without its ending as the class: for
// roads.shp in the folder data, the workspace is data and the class is roads.
ComPtr<IFeatureClass> OpenShapefile(const FileSystemPath& file) {
  const auto workspace = Get(Create<IWorkspaceFactory>(CLSID_ShapefileWorkspaceFactory),
                             &IWorkspaceFactory::OpenFromFile, BString{PathText(file.parent_path())}, OLE_HANDLE{});
  return Get(As<IFeatureWorkspace>(workspace), &IFeatureWorkspace::OpenFeatureClass, BString{PathText(file.stem())});
}

void AddLayersForFilePath(IName* name, LayerEnum& layers) {
  const String path = PathOf(name);
  const FileKind kind = KindOfFile(path);
  if (kind == FileKind::Other) return;
  // A relative path would mean something else inside the file's folder.
  const FileSystemPath file = std::filesystem::absolute(ToPath(path));
  CSwitchDir directory;
  directory.Switch(file);
  if (kind == FileKind::Shapefile) return AddLayerForFeatureClass(OpenShapefile(file), layers);
  ComPtr<ILayer> layer;
  // Compared with S_OK and not through SUCCEEDED, so a load that ends in S_FALSE adds no layer.
  if (LoadLayerFile(PathText(file).c_str(), layer.Put()) == S_OK) layers.Add(layer);
}

}  // namespace

HRESULT CorvelFactory::CanCreate(IUnknown* source, VARIANT_BOOL* can) try {
  // Sets the answer to false at once, so the early return for a refused name needs no answer of
  // its own.
  RETURN_IF_FAILED(Answer(can, false));
  const auto name = Resolved(As<IName>(source));
  if (IsRefused(name)) return S_OK;
  // An enumeration of names is claimed without looking inside it; Create passes over the entries
  // that it cannot use.
  bool claimed = Is<IEnumName>(source);
  if (NamesFeatureData(name)) claimed = true;
  // The path is read whatever the name's type has decided.
  if (KindOfFile(PathOf(name)) != FileKind::Other) claimed = true;
  return Answer(can, claimed);
}
CATCH_RETURN()

HRESULT CorvelFactory::Create(IUnknown* source, IEnumLayer** layers) try {
  RETURN_IF_NULL(layers);
  *layers = nullptr;
  LayerEnum made;
  // Each name is done with before the next is asked for.
  LayerFactoryUtil::ForEachName(source, [&](IName* given) {
    // Resolved once here, so that all three steps see the target and not the proxy.
    const auto name = Resolved(given);
    AddLayersForDatasetName(name, made);
    AddLayerForFeatureClassName(name, made);
    AddLayersForFilePath(name, made);
  });
  return made.Enumerate(layers);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
