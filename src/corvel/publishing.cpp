#include "corvel/publishing.h"

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "resources/missing_data.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {
namespace {

/// The description of a bound class. Hosts take these texts apart, so each form stays as it is, down to the prefix that
/// trails the last line of some. Each form reads the workspace's settings as it comes to them.
class ClassDescription {
 public:
  ClassDescription(IFeatureClass* feature_class, IName* name, const String& prefix)
      : name_(As<IDatasetName>(name)),
        workspace_(WorkspaceOf(feature_class)),
        container_(Get(feature_class, &IFeatureClass::get_FeatureDataset)),
        properties_(Get(workspace_, &IWorkspace::get_ConnectionProperties)),
        class_name_(DatasetName(feature_class)),
        next_line_(kLineBreak + prefix) {}

  String Compose() const {
    if (Is<ICoverageWorkspace>(workspace_) && container_) return OfCoverage();
    const bool shapefile = Get(As<IDataset>(workspace_), &IDataset::get_SourceName) == L"Shapefile Data";
    return shapefile ? OfShapefile() : OfWorkspace();
  }

 private:
  String Line(StringId label, const String& value) const { return Text(label) + value + next_line_; }
  String LineIfAny(StringId label, const String& value) const { return value.empty() ? value : Line(label, value); }
  String Property(const wchar_t* key) const { return PropertyText(properties_, key); }

  String OfCoverage() const {
    const String database = Property(L"DATABASE");
    String text;
    if (!database.empty()) {
      text = Line(StringId::CoverageSource, {}) +
             Line(StringId::LocationLabel, database + L'\\' + DatasetName(container_));
    }
    return text + LineIfAny(StringId::FeatureClassLabel, class_name_);
  }

  String OfShapefile() const {
    const String database = Property(L"DATABASE");
    if (database.empty()) return class_name_ + kLineBreak;
    return Line(StringId::ShapefileSource, {}) + Text(StringId::LocationLabel) + database +
           (database.ends_with(L'\\') ? L"" : L"\\") + class_name_ + kLineBreak;
  }

  String OfWorkspace() const {
    const String kind = WorkspaceKind();
    String location = LineIfAny(StringId::ServerLabel, Property(L"SERVER"));
    location += LineIfAny(StringId::UserLabel, Property(L"USER"));
    location += LineIfAny(StringId::InstanceLabel, Property(L"INSTANCE"));
    if (const String database = Property(L"DATABASE"); !database.empty()) location += database + next_line_;
    if (const auto version = As<IVersionedWorkspace>(workspace_)) {
      location += Line(StringId::VersionLabel, Get(version, &IVersionedWorkspace::get_VersionName));
      location += Line(StringId::DescriptionLabel, Get(version, &IVersionedWorkspace::get_VersionDescription));
    }
    if (!location.empty()) location.insert(0, Text(StringId::LocationLabel));
    return kind + next_line_ + location + LineIfAny(StringId::FeatureDatasetLabel, DatasetName(container_)) +
           LineIfAny(StringId::FeatureClassLabel, class_name_);
  }

  String WorkspaceKind() const {
    switch (Get(workspace_, &IWorkspace::get_Type)) {
      case quorWorkspaceType::FileSystem: return Text(StringId::FileSource);
      case quorWorkspaceType::LocalDatabase:
        return name_ ? Get(name_, &IDatasetName::get_Category) : Text(StringId::PersonalDatabaseSource);
      case quorWorkspaceType::RemoteDatabase:
        return Text(Is<IEnterpriseWorkspaceFactory>(Get(workspace_, &IWorkspace::get_WorkspaceFactory))
                        ? StringId::EnterpriseDatabaseSource
                        : StringId::FeatureServiceSource);
    }
    return {};
  }

  const ComPtr<IDatasetName> name_;
  const ComPtr<IWorkspace> workspace_;
  const ComPtr<IDataset> container_;
  const ComPtr<IPropertySet> properties_;
  const String class_name_;
  const String next_line_;
};

}  // namespace

HRESULT Publishing::get_DataValid(VARIANT_BOOL* valid) { return layer_.properties.get_Valid(valid); }

HRESULT Publishing::GetDataDetails(BSTR prefix, BSTR* text) try {
  RETURN_IF_NULL(text);
  IFeatureClass* feature_class = layer_.binding.Class();
  IName* name = layer_.data_source.Name();
  const String description = feature_class ? ClassDescription{feature_class, name, prefix}.Compose()
                                           : DescribeMissingData(As<IDatasetName>(name), prefix, L"  ");
  return Answer(text, String{prefix} + Text(StringId::DataTypeLabel) + description);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
