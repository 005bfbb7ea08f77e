/*
 * Turns a dataset name whose data can't be reached into text for the user. DescribeMissingData
 * gathers the lines in order, taking the connection part from ConnectionDetails, and adds prefix
 * and line break only at the end.
 */
#include "resources/missing_data.h"

#include <algorithm>

#include "plotra/host/system.h"
#include "qvcore/property.h"
#include "resources/strings.h"

namespace quor::plotra {

std::vector<ConnectionDetail> ConnectionDetails(IPropertySet* properties) {
  Variant names;
  Variant values;
  if (!properties || FAILED(properties->GetAllProperties(names.Put(), values.Put()))) return {};
  const SafeArray name_array{names};
  const SafeArray value_array{values};
  const auto keys = name_array.Elements<BSTR>(VT_BSTR);
  const auto settings = value_array.Elements<VARIANT>(VT_VARIANT);

  std::vector<ConnectionDetail> details;
  // The two arrays run in parallel, and the shorter one sets the end: five keys with four settings
  // give at most four details.
  for (size_t i = 0; i < std::min(keys.size(), settings.size()); ++i) {
    const String key = keys[i];
    if (EqualsNoCase(key, L"PROVIDERCLSID") || EqualsNoCase(key, L"PASSWORD")) continue;
    // A setting that has no text form is still listed, with an empty value.
    details.push_back({key, ToText(settings[i]).value_or(String{})});
  }
  return details;
}

String DescribeMissingData(IDatasetName* name, const String& prefix, std::wstring_view indent) {
  if (!name) return {};
  StringArray lines{Text(StringId::FeatureClassLabel) + Get(name, &IDatasetName::get_Name)};
  const auto workspace = Get(name, &IDatasetName::get_WorkspaceName);
  const auto details = ConnectionDetails(Get(workspace, &IWorkspaceName::get_ConnectionProperties));
  if (!details.empty()) lines.push_back(Text(StringId::ConnectionDetailsLabel));
  for (const auto& [key, value] : details) lines.push_back(String::Format(L"%s%s: %s", indent, key, value));
  if (const auto container = Get(As<IFeatureClassName>(name), &IFeatureClassName::get_ContainerName)) {
    lines.push_back(Text(StringId::FeatureDatasetLabel) + Get(container, &IDatasetName::get_Name));
  }
  // With a prefix of two spaces and only the name Roads known, the result is "Unknown", then "
  // Feature Class: Roads", each ended by CR LF.
  String text = Text(StringId::UnknownSource) + kLineBreak;
  for (const String& line : lines) text += prefix + line + kLineBreak;
  return text;
}

}  // namespace quor::plotra
