#pragma once
// What a layer tells of data that it knows only by name.

#include <vector>

#include "plotra/host/name.h"
#include "qvcore/string.h"

namespace quor::plotra {

struct ConnectionDetail {
  String key;
  String value;
};

/// The connection properties that the user may see: no password is among them. None for null.
std::vector<ConnectionDetail> ConnectionDetails(IPropertySet* properties);

/// Lines that end with CR LF, all but the first after `prefix`. Empty for a null name.
String DescribeMissingData(IDatasetName* name, const String& prefix, std::wstring_view indent);

}  // namespace quor::plotra
