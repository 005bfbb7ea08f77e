/*
 * Serves a feature dataset by passing requests to its workspace, with the dataset's own name as
 * the container to list and a member's name as what to open.
 */
#include "host/data/feature_dataset.h"

namespace quor::host::data {

FeatureDataset::FeatureDataset(Workspace& workspace, const CatalogEntry& entry, ISpatialReference* reference)
    : workspace_(&workspace), reference_(reference) {
  entry_ = entry;
}

HRESULT FeatureDataset::ListMembers(std::vector<CatalogEntry>& members) {
  return workspace_->ListInside(entry_.name, members);
}

HRESULT FeatureDataset::OpenMember(const CatalogEntry& member, IFeatureClass** feature_class) {
  return workspace_->OpenAs(member.name, feature_class);
}

HRESULT FeatureDataset::OpenDataset(quorDatasetType type, BSTR name, IDataset** dataset) try {
  RETURN_IF_FAILED(Answer(dataset, nullptr));
  std::vector<CatalogEntry> members;
  RETURN_IF_FAILED(ListMembers(members));
  for (const CatalogEntry& member : members) {
    const bool annotation =
        type == quorDatasetType::AnnotationClass && member.kind == quorFeatureKind::CoverageAnnotation;
    // Annotation is also known by what follows "annotation." in its name.
    const bool named =
        EqualsNoCase(member.name, String{name}) || (annotation && EqualsNoCase(ColumnPart(member.name), String{name}));
    // Coverage annotation passes on its kind, whatever type its entry states; others must have the
    // type asked for. With "annotation.Roads" listed, the name "Roads" finds it only when the type
    // asked for is AnnotationClass.
    if (named && (annotation || member.type == type)) return workspace_->OpenAs(member.name, dataset);
  }
  return kDataErrorNotFound;
}
CATCH_RETURN()

}  // namespace quor::host::data
