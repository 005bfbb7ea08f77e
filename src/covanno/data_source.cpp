/*
 * Binds the layer to its data through the inner layer and describes that data as text. A
 * successful connection is followed at once by the setup of the binding, which depends on the
 * bound class. The description comes from the open class if there is one, else from the name that
 * the inner layer gives for its source.
 */
#include "covanno/data_source.h"

#include "covanno/coverage_annotation_layer.h"
#include "orlan/dataset_helpers.h"
#include "orlan/uid.h"
#include "resources/missing_data.h"
#include "resources/strings.h"

namespace quor::plotra::covanno {
namespace {

// The caller has already written the prefix of the first line, so a prefix is added only after a
// line break that another line may follow.
String DescribeClass(IFeatureClass* feature_class, const String& prefix) {
  String text = Text(StringId::CoverageSource) + kLineBreak + prefix;
  const auto connection = Get(WorkspaceOf(feature_class), &IWorkspace::get_ConnectionProperties);
  // Without a location the coverage is not mentioned either. With the location C:\data and the
  // coverage roads the line shows C:\data\roads; without a coverage it shows C:\data, with no
  // backslash at its end.
  if (const String location = PropertyText(connection, L"DATABASE"); !location.empty()) {
    const String coverage = DatasetName(Get(feature_class, &IFeatureClass::get_FeatureDataset));
    text +=
        Text(StringId::LocationLabel) + location + (coverage.empty() ? L"" : L"\\") + coverage + kLineBreak + prefix;
  }
  const String name = DatasetName(feature_class);
  if (!name.empty()) text += Text(StringId::FeatureClassLabel) + name + kLineBreak;
  return text;
}

// Each line but the feature dataset's, which is the last, ends with the prefix of a further line. The name is asked
// for each of its parts once, in the order of the lines.
String DescribeName(IDatasetName* name, const String& prefix) {
  constexpr std::wstring_view kIndent = L"        ";
  if (!name) return Text(StringId::InvalidSource);
  String text = Text(StringId::UnknownSource) + kLineBreak + prefix;
  text += Text(StringId::FeatureClassLabel) + Get(name, &IDatasetName::get_Name) + kLineBreak + prefix;
  const auto workspace = Get(name, &IDatasetName::get_WorkspaceName);
  const auto details = ConnectionDetails(Get(workspace, &IWorkspaceName::get_ConnectionProperties));
  if (!details.empty()) text += Text(StringId::ConnectionDetailsLabel) + kLineBreak + prefix;
  for (const auto& [key, value] : details) {
    // The prefix of this line was added with the line before. A key K with the value V thus gives
    // the prefix, the indent and "K: V".
    text += String::Format(L"%s%s: %s", kIndent, key, value) + kLineBreak + prefix;
  }
  if (const auto container = Get(As<IFeatureClassName>(name), &IFeatureClassName::get_ContainerName)) {
    text += Text(StringId::FeatureDatasetLabel) + Get(container, &IDatasetName::get_Name) + kLineBreak;
  }
  return text;
}

}  // namespace

HRESULT DataSource::Connect(IName* name) try {
  const HRESULT result = Inner()->Connect(name);
  // Only after success: a failed connection leaves the code page and the spatial reference as they
  // were.
  if (SUCCEEDED(result)) layer_.binding.SetUp();
  return result;
}
CATCH_RETURN()

HRESULT DataSource::get_DataSourceSupported(IName* name, VARIANT_BOOL* supported) {
  // Answered first, so that the early return below leaves a defined value.
  RETURN_IF_FAILED(Answer(supported, false));
  const auto feature_class = As<IFeatureClass>(Get(name, &IName::Open));
  if (Get(feature_class, &IFeatureClass::get_FeatureKind) != quorFeatureKind::CoverageAnnotation) return S_OK;
  return Answer(supported,
                ClassIDIn(Get(feature_class, &IClass::get_ClassIDObject)) == CLSID_CoverageAnnotationFeature);
}

// Without a class the call fails instead of answering false, and `valid` is not written.
HRESULT DataSource::get_DataValid(VARIANT_BOOL* valid) { return layer_.inner.Class() ? Answer(valid, true) : E_FAIL; }

HRESULT DataSource::GetDataDetails(BSTR prefix, BSTR* text) try {
  const auto feature_class = layer_.inner.Class();
  const String description =
      feature_class ? DescribeClass(feature_class, prefix)
                    : DescribeName(As<IDatasetName>(Get(Inner(), &IDataLayer::get_DataSourceName)), prefix);
  return Answer(text, String{prefix} + Text(StringId::DataTypeLabel) + description);
}
CATCH_RETURN()

IDataLayer* DataSource::Inner() const { return layer_.inner.data_layer; }

}  // namespace quor::plotra::covanno
