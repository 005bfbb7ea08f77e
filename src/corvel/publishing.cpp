/*
 * Composes the text that tells a host where the layer's features come from. GetDataDetails writes
 * the prefix and a label, and then adds either the description of the bound class or, when no
 * class is bound, one made from the stored name. ClassDescription picks one of three forms by the
 * kind of workspace, and each form joins labelled lines, mostly leaving out those without a value.
 */
#include "corvel/publishing.h"

#include "corvel/corvel.h"
#include "orlan/dataset_helpers.h"
#include "resources/missing_data.h"
#include "resources/strings.h"

namespace quor::plotra::corvel {
namespace {

/// The description of a bound class. Hosts take these texts apart, so each form stays as it is, down to the prefix that
/// trails the last line of some. Each form reads the class and its workspace as it comes to what they tell.
class ClassDescription {
 public:
  // Joining the break and the prefix once lets each line open the next one: with the prefix "> ",
  // a line ends in a break and "> ". name_ is null when the name is not that of a dataset, which
  // WorkspaceKind allows for.
  ClassDescription(IFeatureClass* feature_class, IName* name, const String& prefix)
      : feature_class_(feature_class),
        name_(As<IDatasetName>(name)),
        workspace_(WorkspaceOf(feature_class)),
        next_line_(kLineBreak + prefix) {}

  // Coverages are tested first, and only with a container, whose name their location needs. A
  // coverage class without one falls through to the two later forms. The source name must match
  // exactly, case included.
  String Compose() const {
    if (Is<ICoverageWorkspace>(workspace_)) {
      if (const auto container = Container()) return OfCoverage(container);
    }
    const bool shapefile = Get(As<IDataset>(workspace_), &IDataset::get_SourceName) == L"Shapefile Data";
    return shapefile ? OfShapefile() : OfWorkspace();
  }

 private:
  String Line(StringId label, const String& value) const { return Text(label) + value + next_line_; }
  String LineIfAny(StringId label, const String& value) const { return value.empty() ? value : Line(label, value); }
  ComPtr<IPropertySet> ConnectionProperties() const { return Get(workspace_, &IWorkspace::get_ConnectionProperties); }
  ComPtr<IDataset> Container() const { return Get(feature_class_, &IFeatureClass::get_FeatureDataset); }
  String ClassName() const { return DatasetName(feature_class_); }

  String OfCoverage(IDataset* container) const {
    const String database = PropertyText(ConnectionProperties(), L"DATABASE");
    String text;
    if (!database.empty()) {
      text =
          Line(StringId::CoverageSource, {}) + Line(StringId::LocationLabel, database + L'\\' + DatasetName(container));
    }
    return text + LineIfAny(StringId::FeatureClassLabel, ClassName());
  }

  String OfShapefile() const {
    const String database = PropertyText(ConnectionProperties(), L"DATABASE");
    String text;
    if (!database.empty()) {
      // The separator is added only where it is missing, so that both "D:\data" and "D:\data\"
      // with the class "roads" give "D:\data\roads". The class name follows in the return below,
      // without a label.
      text = Line(StringId::ShapefileSource, {}) + Text(StringId::LocationLabel) + database +
             (database.ends_with(L'\\') ? L"" : L"\\");
    }
    return text + ClassName() + kLineBreak;
  }

  // The location label is put in front only once some part of the location is known. With just a
  // server and a user, the text runs: kind, location label, server line, user line, and then the
  // names of dataset and class.
  String OfWorkspace() const {
    const String kind = WorkspaceKind();
    const auto properties = ConnectionProperties();
    String location = LineIfAny(StringId::ServerLabel, PropertyText(properties, L"SERVER"));
    location += LineIfAny(StringId::UserLabel, PropertyText(properties, L"USER"));
    location += LineIfAny(StringId::InstanceLabel, PropertyText(properties, L"INSTANCE"));
    if (const String database = PropertyText(properties, L"DATABASE"); !database.empty()) {
      location += database + next_line_;
    }
    if (const auto version = As<IVersionedWorkspace>(workspace_)) {
      // Version and description use Line, not LineIfAny, so a versioned workspace shows both
      // labels even when their values are empty.
      location += Line(StringId::VersionLabel, Get(version, &IVersionedWorkspace::get_VersionName));
      location += Line(StringId::DescriptionLabel, Get(version, &IVersionedWorkspace::get_VersionDescription));
    }
    if (!location.empty()) location.insert(0, Text(StringId::LocationLabel));
    String text = kind + next_line_ + location + LineIfAny(StringId::FeatureDatasetLabel, DatasetName(Container()));
    return text + LineIfAny(StringId::FeatureClassLabel, ClassName());
  }

  String WorkspaceKind() const {
    switch (Get(workspace_, &IWorkspace::get_Type)) {
      case quorWorkspaceType::FileSystem: return Text(StringId::FileSource);
      case quorWorkspaceType::LocalDatabase:
        // The category comes from the stored name, not from the workspace, so a fixed text stands
        // in when there is no dataset name.
        return name_ ? Get(name_, &IDatasetName::get_Category) : Text(StringId::PersonalDatabaseSource);
      case quorWorkspaceType::RemoteDatabase:
        return Text(Is<IEnterpriseWorkspaceFactory>(Get(workspace_, &IWorkspace::get_WorkspaceFactory))
                        ? StringId::EnterpriseDatabaseSource
                        : StringId::FeatureServiceSource);
    }
    return {};
  }

  IFeatureClass* const feature_class_;
  const ComPtr<IDatasetName> name_;
  const ComPtr<IWorkspace> workspace_;
  const String next_line_;
};

}  // namespace

HRESULT Publishing::get_DataValid(VARIANT_BOOL* valid) { return layer_.properties.get_Valid(valid); }

HRESULT Publishing::GetDataDetails(BSTR prefix, BSTR* text) try {
  // The pointer is tested before any text is composed. Exceptions thrown while composing end at
  // CATCH_RETURN and do not reach the COM caller.
  RETURN_IF_NULL(text);
  IFeatureClass* feature_class = layer_.binding.Class();
  IName* name = layer_.data_source.Name();
  const String description = feature_class ? ClassDescription{feature_class, name, prefix}.Compose()
                                           : DescribeMissingData(As<IDatasetName>(name), prefix, L"  ");
  return Answer(text, String{prefix} + Text(StringId::DataTypeLabel) + description);
}
CATCH_RETURN()

}  // namespace quor::plotra::corvel
