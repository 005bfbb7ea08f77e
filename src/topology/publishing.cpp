/*
 * Builds the text that describes the source, line by line, each line with the caller's prefix. A
 * bound layer is described from its topology, and an unbound one from the name that data_source
 * still holds, so a broken source can be told too.
 */
#include "topology/publishing.h"

#include "orlan/dataset_helpers.h"
#include "plotra/host/system.h"
#include "resources/missing_data.h"
#include "resources/strings.h"
#include "topology/topology_layer.h"

namespace quor::plotra::topology {
namespace {

String Line(const String& prefix, const String& content) { return prefix + content + kLineBreak; }

/// Up to ten decimals, without trailing zeros.
String ToleranceText(double tolerance) {
  // 0.001 becomes 0.0010000000 and is cut to 0.001. 2 becomes 2.0000000000, is cut to "2." and
  // then loses the point. The point also stops the cut, so 100 keeps its zeros.
  String text = String::Format(L"%.10f", tolerance);
  text.erase(text.find_last_not_of(L'0') + 1);
  if (text.ends_with(L'.')) text.pop_back();
  return text;
}

void AppendConnectionProperties(IPropertySet* properties, const String& prefix, String& text) {
  for (const auto& [key, value] : ConnectionDetails(properties)) {
    String label = ToLower(key);
    // Puts back the key's own first letter, so SERVER becomes Server, while a key in small letters
    // stays as it is.
    label.replace(0, 1, key, 0, 1);
    text += Line(prefix, label + L": " + value);
  }
}

void AppendDataSourceDetails(IName* name, const String& prefix, String& text) {
  const auto dataset = As<IDatasetName>(name);
  if (!dataset) {
    text += prefix + Text(StringId::InvalidSource);
    return;
  }
  const auto workspace = Get(dataset, &IDatasetName::get_WorkspaceName);
  const bool remote = Get(workspace, &IWorkspaceName::get_Type) == quorWorkspaceType::RemoteDatabase;
  text += Line(prefix, Text(remote ? StringId::EnterpriseTopologySource : StringId::PersonalTopologySource));
  text += Line(prefix, Text(StringId::TopologyLabel) + Get(dataset, &IDatasetName::get_Name));
  // A name that gives no feature dataset leaves this line out.
  if (const auto container = Get(As<ITopologyName>(name), &ITopologyName::get_FeatureDatasetName)) {
    text += Line(prefix, Text(StringId::FeatureDatasetLabel) + Get(container, &IDatasetName::get_Name));
  }
  AppendConnectionProperties(Get(workspace, &IWorkspaceName::get_ConnectionProperties), prefix, text);
}

}  // namespace

HRESULT Publishing::get_DataValid(VARIANT_BOOL* valid) { return layer_.get_Valid(valid); }

HRESULT Publishing::GetDataDetails(BSTR prefix, BSTR* text) try {
  RETURN_IF_NULL(text);
  // Gathered here and handed over at the end, so an exception on the way leaves the caller's
  // `text` untouched.
  String details;
  if (ITopology* topology = layer_.categories.Topology()) {
    AppendDataSourceDetails(NameObjectOf(topology), prefix, details);
    const double tolerance = Get(topology, &ITopology::get_ClusterTolerance);
    details += Line(prefix, Text(StringId::ClusterToleranceLabel) + ToleranceText(tolerance));
  } else {
    // Without a topology there is no tolerance to tell, and the details end with the source.
    AppendDataSourceDetails(layer_.data_source.Name(), prefix, details);
  }
  return Answer(text, details);
}
CATCH_RETURN()

}  // namespace quor::plotra::topology
