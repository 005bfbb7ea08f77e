#pragma once
// What a layer tells of data that it knows only by name.

#include "plotra/host/name.h"
#include "qvcore/string.h"

namespace quor::plotra {

/// A line, starting with `indent`, for each connection property that the user may see.
StringArray ConnectionDetails(IWorkspaceName* workspace, std::wstring_view indent);

/// Lines that end with CR LF, all but the first after `prefix`. Empty for a null name.
String DescribeMissingData(IDatasetName* name, const String& prefix, std::wstring_view indent);

}  // namespace quor::plotra
